#pragma once
// The devices waiting to be connected. The application keeps one for the
// whole run (made at start-up with an empty list, destroyed at exit); the
// list does not own the devices.

#include "platform/base/CList.h"

class CDevicesToConnect {
public:
    CDevicesToConnect();
    virtual ~CDevicesToConnect();
    CDevicesToConnect(const CDevicesToConnect&) = delete;
    CDevicesToConnect& operator=(const CDevicesToConnect&) = delete;

    CPtrList m_devices;
};
