#pragma once
// Prepared races against a computer opponent, for one sub-device: the
// collection holds one device object, which holds the races. Built like the
// trainings (config/CMOMVX_Trainings.h), one level shallower; read from the
// parameters database, never written here.

#include "config/CMOMVX_PreparedItems.h"

class CMOMVX_ComputerRaces : public CMOMVX_PreparedItems {
    DECLARE_DYNCREATE(CMOMVX_ComputerRaces)

public:
    enum : int { TypeId = 2220 };

    CMOMVX_ComputerRaces();
    ~CMOMVX_ComputerRaces() override;

protected:
    void InitDevice(CMorvexObj& device, LPCTSTR lpszSubDeviceType) override;
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_ComputerRaces* g_pMOMVX_ComputerRaces;

class CMOMVX_ComputerRaceDevice : public CMOMVX_PreparedItemsDevice {
    DECLARE_DYNCREATE(CMOMVX_ComputerRaceDevice)

public:
    enum : int { TypeId = 2221 };

    CMOMVX_ComputerRaceDevice();

    // Takes the sub-device type of a CMOII_MVX_ComputerRaceDevice.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Rebuilds the races of the sub-device type in ID order.
    void Load(int nFlags) override;
    // CMOID_MVX_ComputerRaceDevice: its name equals the sub-device type, any case.
    BOOL Matches(const CMOID* pId) const override;
};

class CMOMVX_ComputerRace : public CMOMVX_ComponentItem {
    DECLARE_DYNCREATE(CMOMVX_ComputerRace)

public:
    enum : int { TypeId = 2222 };

    CMOMVX_ComputerRace();

    // Takes id and sub-device type of a CMOII_MVX_ComputerRace.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Reads its COMPUTERRACES row and the components of its race type.
    void Load(int nFlags) override;
    // CMOID_MVX_ComputerRace: equal id and a name equal to the sub-device
    // type, any case.
    BOOL Matches(const CMOID* pId) const override;
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    // Takes race type name, the three lists and the unit from the first
    // COMPUTERRACECOMPONENTSTODEVICE row (by ID) of its sub-device type and
    // race type; with no such row they all become empty.
    void LoadComponents();
    // The editor's name for it: after a race-type change the type's data
    // follow the new key.
    void RefreshRaceType() { LoadComponents(); }

    int m_nId = -1;
    CString m_strRaceType;
    CString m_strRaceTypeName;
    CString m_strTime;
    BOOL m_bActive = FALSE;
};
