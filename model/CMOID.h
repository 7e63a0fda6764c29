#pragma once
// Identifiers of the model-tree searches. A CMOID selects nodes by a range
// of type ids; each subclass selects nodes of one class by that class's own
// keys, and only that class knows how to test them (its Matches). The class
// tag says which keys follow, so a node tests it before it reads them.
//
// Identifiers are made on the stack by the caller, passed by pointer and
// never kept in the tree.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMOID : public CObject {
    DECLARE_DYNCREATE(CMOID)

public:
    // Every identifier class answers its own run-time class here (for As).
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID); }
    CMOID();
    CMOID(int nFirstTypeId, int nRange);

    // The type ids first to first + range, both ends included.
    BOOL ContainsTypeId(int nTypeId) const
    {
        const long long first = m_nFirstTypeId;
        return nTypeId >= first && nTypeId <= first + m_nRange;
    }
    BOOL IsClass(const CRuntimeClass* pClass) const { return m_pClassTag == pClass; }

    // The identifier as ID when its class tag is exactly ID's class, else
    // null: what a node's Matches asks before it reads the keys.
    template <class ID>
    static const ID* As(const CMOID* pId)
    {
        if (pId == nullptr || pId->m_pClassTag != ID::ThisClass())
            return nullptr;
        return static_cast<const ID*>(pId);
    }

    int m_nFirstTypeId = 0;
    int m_nRange = 0;
    const CRuntimeClass* m_pClassTag;

protected:
    // Subclasses: first and range 0, the tag names the subclass.
    explicit CMOID(const CRuntimeClass* pClassTag) : m_pClassTag(pClassTag) {}
};

// Keys in the order of the constructors. Number keys of a default-made
// identifier are -1 unless noted by their initialiser; texts are empty.

class CMOID_MVX_ColorsType : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_ColorsType)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_ColorsType); }
    CMOID_MVX_ColorsType();
    CMOID_MVX_ColorsType(int nType, LPCTSTR lpszName);

    int m_nType = -1;
    CString m_strName;
};

class CMOID_MVX_Color : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Color)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Color); }
    CMOID_MVX_Color();
    CMOID_MVX_Color(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOID_MVX_DashboardWndType : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_DashboardWndType)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_DashboardWndType); }
    CMOID_MVX_DashboardWndType();
    CMOID_MVX_DashboardWndType(int nWndType1, int nWndType2, LPCTSTR lpszWndTypeName);

    int m_nWndType1 = -1;
    int m_nWndType2 = -1;
    CString m_strWndTypeName;
};

class CMOID_MVX_DashboardTheme : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_DashboardTheme)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_DashboardTheme); }
    CMOID_MVX_DashboardTheme();
    CMOID_MVX_DashboardTheme(int nNumber, LPCTSTR lpszName);

    int m_nNumber = -1;
    CString m_strName;
};

class CMOID_MVX_DashboardGroup : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_DashboardGroup)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_DashboardGroup); }
    CMOID_MVX_DashboardGroup();
    explicit CMOID_MVX_DashboardGroup(int nNumber);

    int m_nNumber = 0;
};

class CMOID_MVX_Dashboard : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Dashboard)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Dashboard); }
    CMOID_MVX_Dashboard();
    CMOID_MVX_Dashboard(int nId, LPCTSTR lpszName, int nNumber);

    int m_nId = -1;
    CString m_strName;
    int m_nNumber = -1;
};

class CMOID_MVX_DashboardItem : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_DashboardItem)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_DashboardItem); }
    CMOID_MVX_DashboardItem();
    CMOID_MVX_DashboardItem(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOID_MVX_Layout : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Layout)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Layout); }
    CMOID_MVX_Layout();
    explicit CMOID_MVX_Layout(int nNumber);

    int m_nNumber = -1;
};

class CMOID_MVX_ControlFamily : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_ControlFamily)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_ControlFamily); }
    CMOID_MVX_ControlFamily();
    explicit CMOID_MVX_ControlFamily(int nNumber);

    int m_nNumber = -1;
};

class CMOID_MVX_ControlFamilyItem : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_ControlFamilyItem)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_ControlFamilyItem); }
    CMOID_MVX_ControlFamilyItem();
    CMOID_MVX_ControlFamilyItem(int nNumber1, int nNumber2);

    int m_nNumber1 = -1;
    int m_nNumber2 = -1;
};

class CMOID_MVX_ControlTheme : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_ControlTheme)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_ControlTheme); }
    CMOID_MVX_ControlTheme();
    explicit CMOID_MVX_ControlTheme(int nTheme);

    int m_nTheme = -1;
};

class CMOID_MVX_Control : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Control)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Control); }
    CMOID_MVX_Control();
    CMOID_MVX_Control(LPCTSTR lpszName, int nNumber);

    CString m_strName;
    int m_nNumber = -1;
};

class CMOID_MVX_ControlStyle : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_ControlStyle)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_ControlStyle); }
    CMOID_MVX_ControlStyle();
    CMOID_MVX_ControlStyle(int nNumber, LPCTSTR lpszName);

    int m_nNumber = -1;
    CString m_strName;
};

class CMOID_MVX_Property : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Property)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Property); }
    CMOID_MVX_Property();
    explicit CMOID_MVX_Property(int nStringId);

    int m_nStringId = 0;
};

class CMOID_MVX_Device : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Device)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Device); }
    CMOID_MVX_Device();
    CMOID_MVX_Device(LPCTSTR lpszDeviceName, WORD wVendorId, WORD wProductId);

    CString m_strDeviceName;
    WORD m_wVendorId = 0;
    WORD m_wProductId = 0;
};

class CMOID_MVX_DashboardsSet : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_DashboardsSet)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_DashboardsSet); }
    CMOID_MVX_DashboardsSet();
    CMOID_MVX_DashboardsSet(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOID_MVX_TrainingDevice : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_TrainingDevice)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_TrainingDevice); }
    CMOID_MVX_TrainingDevice();
    explicit CMOID_MVX_TrainingDevice(LPCTSTR lpszDeviceName);

    CString m_strDeviceName;
};

class CMOID_MVX_Training : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Training)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Training); }
    CMOID_MVX_Training();
    CMOID_MVX_Training(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOID_MVX_TrainingSession : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_TrainingSession)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_TrainingSession); }
    CMOID_MVX_TrainingSession();
    CMOID_MVX_TrainingSession(int nNumber1, int nNumber2);

    int m_nNumber1 = -1;
    int m_nNumber2 = -1;
};

class CMOID_MVX_ComputerRaceDevice : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_ComputerRaceDevice)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_ComputerRaceDevice); }
    CMOID_MVX_ComputerRaceDevice();
    explicit CMOID_MVX_ComputerRaceDevice(LPCTSTR lpszDeviceName);

    CString m_strDeviceName;
};

class CMOID_MVX_ComputerRace : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_ComputerRace)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_ComputerRace); }
    CMOID_MVX_ComputerRace();
    CMOID_MVX_ComputerRace(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOID_MVX_Level : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Level)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Level); }
    CMOID_MVX_Level();
    CMOID_MVX_Level(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOID_MVX_Unit : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Unit)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Unit); }
    CMOID_MVX_Unit();
    CMOID_MVX_Unit(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOID_MVX_SoftwarePackage : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_SoftwarePackage)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_SoftwarePackage); }
    CMOID_MVX_SoftwarePackage();
    CMOID_MVX_SoftwarePackage(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOID_MVX_WorkingMode : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_WorkingMode)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_WorkingMode); }
    CMOID_MVX_WorkingMode();
    CMOID_MVX_WorkingMode(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOID_MVX_WndType : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_WndType)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_WndType); }
    CMOID_MVX_WndType();
    CMOID_MVX_WndType(int nWorkingModes, int nView1, int nView2, LPCTSTR lpszName);

    int m_nWorkingModes = -1;
    int m_nView1 = -1;
    int m_nView2 = -1;
    CString m_strName;
};

class CMOID_MVX_SplitsWorkingMode : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_SplitsWorkingMode)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_SplitsWorkingMode); }
    CMOID_MVX_SplitsWorkingMode();
    explicit CMOID_MVX_SplitsWorkingMode(int nNumber);

    int m_nNumber = 0;
};

class CMOID_MVX_SplitsFamily : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_SplitsFamily)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_SplitsFamily); }
    CMOID_MVX_SplitsFamily();
    explicit CMOID_MVX_SplitsFamily(int nNumber);

    int m_nNumber = 0;
};

class CMOID_MVX_ZonesWorkingMode : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_ZonesWorkingMode)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_ZonesWorkingMode); }
    CMOID_MVX_ZonesWorkingMode();
    explicit CMOID_MVX_ZonesWorkingMode(int nNumber);

    int m_nNumber = 0;
};

class CMOID_MVX_ZonesFamily : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_ZonesFamily)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_ZonesFamily); }
    CMOID_MVX_ZonesFamily();
    explicit CMOID_MVX_ZonesFamily(int nNumber);

    int m_nNumber = 0;
};

class CMOID_MVX_WorkoutsUnit : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_WorkoutsUnit)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_WorkoutsUnit); }
    CMOID_MVX_WorkoutsUnit();
    explicit CMOID_MVX_WorkoutsUnit(int nNumber);

    int m_nNumber = -1;
};

class CMOID_MVX_Splits : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Splits)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Splits); }
    CMOID_MVX_Splits();
    explicit CMOID_MVX_Splits(LPCTSTR lpszName);

    CString m_strName;
};

class CMOID_MVX_Zones : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_Zones)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_Zones); }
    CMOID_MVX_Zones();
    explicit CMOID_MVX_Zones(LPCTSTR lpszName);

    CString m_strName;
};

class CMOID_MVX_ZonesDevice : public CMOID {
    DECLARE_DYNCREATE(CMOID_MVX_ZonesDevice)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MVX_ZonesDevice); }
    CMOID_MVX_ZonesDevice();
    CMOID_MVX_ZonesDevice(int nNumber, LPCTSTR lpszName);

    int m_nNumber = -1;
    CString m_strName;
};

class CMOID_MAI_File : public CMOID {
    DECLARE_DYNCREATE(CMOID_MAI_File)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MAI_File); }
    CMOID_MAI_File();
    explicit CMOID_MAI_File(LPCTSTR lpszFileName);

    CString m_strFileName;
};

class CMOID_MAI_TSM : public CMOID {
    DECLARE_DYNCREATE(CMOID_MAI_TSM)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MAI_TSM); }
    CMOID_MAI_TSM();
    CMOID_MAI_TSM(int nId, LPCTSTR lpszName, LPCTSTR lpszName2);

    int m_nId = -1;
    CString m_strName;
    CString m_strName2;
};

class CMOID_MAI_SM : public CMOID {
    DECLARE_DYNCREATE(CMOID_MAI_SM)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MAI_SM); }
    CMOID_MAI_SM();
    CMOID_MAI_SM(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOID_MAI_SMItem : public CMOID {
    DECLARE_DYNCREATE(CMOID_MAI_SMItem)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MAI_SMItem); }
    CMOID_MAI_SMItem();
    explicit CMOID_MAI_SMItem(double dStartDate, double dEndDate = 0.0);

    double m_dStartDate = 0.0;
    double m_dEndDate = 0.0;
};

class CMOID_MAI_AnalyseModule : public CMOID {
    DECLARE_DYNCREATE(CMOID_MAI_AnalyseModule)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_MAI_AnalyseModule); }
    CMOID_MAI_AnalyseModule();
    CMOID_MAI_AnalyseModule(int nNumber, LPCTSTR lpszName, int nGroup = -1, int nSubGroup = -1);

    int m_nNumber = -1;
    CString m_strName;
    int m_nGroup = -1;
    int m_nSubGroup = -1;
};

class CMOID_PFL_Recall : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Recall)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Recall); }
    CMOID_PFL_Recall();
    explicit CMOID_PFL_Recall(LPCTSTR lpszSubDeviceType);

    CString m_strSubDeviceType;
};

class CMOID_PFL_Monitor : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Monitor)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Monitor); }
    CMOID_PFL_Monitor();
    explicit CMOID_PFL_Monitor(LPCTSTR lpszSubDeviceType);

    CString m_strSubDeviceType;
};

class CMOID_RFL_Recall : public CMOID {
    DECLARE_DYNCREATE(CMOID_RFL_Recall)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_RFL_Recall); }
    CMOID_RFL_Recall();
    CMOID_RFL_Recall(LPCTSTR lpszText, LPCTSTR lpszSubDeviceType);

    CString m_strText;
    CString m_strSubDeviceType;
};

class CMOID_RFL_Monitor : public CMOID {
    DECLARE_DYNCREATE(CMOID_RFL_Monitor)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_RFL_Monitor); }
    CMOID_RFL_Monitor();
    CMOID_RFL_Monitor(LPCTSTR lpszText, LPCTSTR lpszSubDeviceType);

    CString m_strText;
    CString m_strSubDeviceType;
};

class CMOID_PFL_Person : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Person)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Person); }
    CMOID_PFL_Person();
    explicit CMOID_PFL_Person(int nNumber);

    int m_nNumber = -1;
};

class CMOID_PFL_GroupPeriodes : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_GroupPeriodes)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_GroupPeriodes); }
    CMOID_PFL_GroupPeriodes();
    explicit CMOID_PFL_GroupPeriodes(int nGroup);

    int m_nGroup = -1;
};

class CMOID_PFL_SubGroupPeriodes : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_SubGroupPeriodes)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_SubGroupPeriodes); }
    CMOID_PFL_SubGroupPeriodes();
    CMOID_PFL_SubGroupPeriodes(int nGroup, int nSubGroup);

    int m_nGroup = -1;
    int m_nSubGroup = -1;
};

class CMOID_PFL_AnalyseModules : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_AnalyseModules)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_AnalyseModules); }
    CMOID_PFL_AnalyseModules();
    explicit CMOID_PFL_AnalyseModules(int nNumber);

    int m_nNumber = -1;
};

class CMOID_PFL_Sessions : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Sessions)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Sessions); }
    CMOID_PFL_Sessions();
    explicit CMOID_PFL_Sessions(int nNumber);

    int m_nNumber = -1;
};

class CMOID_PFL_Signals : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Signals)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Signals); }
    CMOID_PFL_Signals();
    explicit CMOID_PFL_Signals(int nNumber);

    int m_nNumber = -1;
};

class CMOID_PFL_Intervals : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Intervals)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Intervals); }
    CMOID_PFL_Intervals();
    explicit CMOID_PFL_Intervals(int nNumber);

    int m_nNumber = -1;
};

class CMOID_PFL_Videos : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Videos)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Videos); }
    CMOID_PFL_Videos();
    explicit CMOID_PFL_Videos(int nNumber);

    int m_nNumber = -1;
};

class CMOID_PFL_Session : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Session)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Session); }
    CMOID_PFL_Session();
    explicit CMOID_PFL_Session(int nId);

    int m_nId = -1;
};

class CMOID_PFL_Interval : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Interval)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Interval); }
    CMOID_PFL_Interval();
    explicit CMOID_PFL_Interval(int nId);

    int m_nId = -1;
};

class CMOID_PFL_Video : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Video)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Video); }
    CMOID_PFL_Video();
    explicit CMOID_PFL_Video(int nId);

    int m_nId = -1;
};

class CMOID_PFL_Signal : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_Signal)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_Signal); }
    CMOID_PFL_Signal();
    explicit CMOID_PFL_Signal(LPCTSTR lpszName);

    CString m_strName;
};

class CMOID_PFL_SignalContainer : public CMOID {
    DECLARE_DYNCREATE(CMOID_PFL_SignalContainer)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_PFL_SignalContainer); }
    CMOID_PFL_SignalContainer();
    explicit CMOID_PFL_SignalContainer(LPCTSTR lpszName);

    CString m_strName;
};

class CMOID_RFL_Person : public CMOID {
    DECLARE_DYNCREATE(CMOID_RFL_Person)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_RFL_Person); }
    CMOID_RFL_Person();
    explicit CMOID_RFL_Person(int nNumber);

    int m_nNumber = -1;
};

class CMOID_AFL_Person : public CMOID {
    DECLARE_DYNCREATE(CMOID_AFL_Person)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_AFL_Person); }
    CMOID_AFL_Person();
    CMOID_AFL_Person(int nId, LPCTSTR lpszFirstName, LPCTSTR lpszSecondName);

    int m_nId = -1;
    CString m_strFirstName;
    CString m_strSecondName;
};

class CMOID_AFL_Session : public CMOID {
    DECLARE_DYNCREATE(CMOID_AFL_Session)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_AFL_Session); }
    CMOID_AFL_Session();
    CMOID_AFL_Session(int nId, double dDate);

    int m_nId = -1;
    double m_dDate = -1.0;
};

class CMOID_AFL_AnalyseModule : public CMOID {
    DECLARE_DYNCREATE(CMOID_AFL_AnalyseModule)

public:
    static const CRuntimeClass* ThisClass() { return RUNTIME_CLASS(CMOID_AFL_AnalyseModule); }
    CMOID_AFL_AnalyseModule();
    explicit CMOID_AFL_AnalyseModule(int nNumber);

    int m_nNumber = -1;
};
