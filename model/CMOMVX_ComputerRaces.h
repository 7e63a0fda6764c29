#pragma once
// Prepared races against a computer opponent, for one sub-device: the
// collection holds one device object, which holds the races. Built like the
// trainings (model/CMOMVX_Trainings.h), one level shallower; read from the
// parameters database, never written here.

#include "model/CMorvexObj.h"

#include "platform/base/CArray.h"

class CMOMVX_ComputerRaces : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ComputerRaces)

public:
    enum : int { TypeId = 2220 };

    CMOMVX_ComputerRaces();
    ~CMOMVX_ComputerRaces() override;

    // Frozen (the collection is never marked modified), then initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Only clears the modified marks; LoadForSubDevice fills the collection.
    void Load(int nFlags) override;

    // Replaces the contents with one device object, named after the
    // sub-device, holding that sub-device's races; refills the
    // configuration tree.
    void LoadForSubDevice(LPCTSTR lpszSubDeviceType);
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_ComputerRaces* g_pMOMVX_ComputerRaces;

class CMOMVX_ComputerRaceDevice : public CMorvexObj {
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
    BOOL FillPropertyGrid(CMFCPropertyGridCtrl* pGrid) override;
    int CopyValues(const CMorvexObj* pSource, INT_PTR nIgnored = 0) override;

    CString m_strSubDeviceType;
};

class CMOMVX_ComputerRace : public CMorvexObj {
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

    int m_nId = -1;
    CString m_strSubDeviceType;
    // The row's Name column; the object name is only the tree caption.
    CString m_strRecordName;
    CString m_strRaceType;
    CString m_strRaceTypeName;
    CString m_strAnalyseModulesList;
    CString m_strGroupsList;
    CString m_strSubGroupsList;
    CString m_strUnit;
    double m_dValue = 0.0;
    CString m_strTime;
    BOOL m_bActive = FALSE;
    // The three lists split at their commas (SplitCommaList).
    CStringArray m_analyseModules;
    CStringArray m_groups;
    CStringArray m_subGroups;
    // Filled and owned by the users of the race; only copied here.
    CPtrArray m_modules;
};
