#pragma once
// A message of the sport connection; no data of its own, and nothing in
// this program creates one yet.

#include "platform/base/CObject.h"

class CSportConnMsg : public CObject {
    DECLARE_DYNCREATE(CSportConnMsg)

public:
    CSportConnMsg();
    ~CSportConnMsg() override;
};
