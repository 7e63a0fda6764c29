#pragma once
// The communication definitions, one per USB type. The definitions
// themselves (FTDI for model A, HID for model B) belong to the device
// layer and are made by type id; the rest of this collection comes with it.

#include "model/CMorvexObj.h"

class CMOMVX_Communications : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Communications)

public:
    enum : int { TypeId = 1130 };

    CMOMVX_Communications();
    ~CMOMVX_Communications() override;

    void Load(int nFlags) override;

    // Deletes every definition and makes them again from the definitions
    // table (a definition whose class is not built is left out); with the
    // flag the configuration tree is refilled.
    virtual void ReloadCommunications(BOOL bRefillTree);

    struct DefinitionRow {
        LPCTSTR lpszName;
        int nUsbType;
        int nTypeId;
    };
    static const DefinitionRow Definitions[2];
};

extern CMOMVX_Communications* g_pMOMVX_Communications;
