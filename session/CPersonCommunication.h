#pragma once
// The device communication of a monitored rider, as the person sees it.
// The device layer's communication holder reaches the person wrapped in
// one of these (the monitor file that connects the rider makes the
// wrapper); the person owns it and takes it down when the person goes.
// Until the device layer is there, no person has one.

#include "platform/base/WinTypes.h"

class CPersonCommunication {
public:
    virtual ~CPersonCommunication() = default;
    // Raises the communication object's detaching flag: the worker threads
    // drop every message that arrives after it. Must not throw: the person
    // calls it from its destructor.
    virtual void SetDetaching() = 0;
    // Stops the device and closes its transport (takes the communications
    // mutex, then the device mutex).
    virtual void Close() = 0;
};

// The part of the communications collection a person needs: its entry,
// keyed by the device serial number, goes with the person. The collection
// installs itself; without one there is no entry to remove.
class CPersonWorkerRegistry {
public:
    virtual ~CPersonWorkerRegistry() = default;
    // Nothing when the serial number has no entry. Must not throw: the
    // person calls it from its destructor.
    virtual void RemoveWorkerOfPerson(int nSerialNumber) = 0;

    // The installed collection, or null.
    static CPersonWorkerRegistry* Get();
    // Installs (or with null removes) the collection; returns the previous one.
    static CPersonWorkerRegistry* Set(CPersonWorkerRegistry* pRegistry);
};
