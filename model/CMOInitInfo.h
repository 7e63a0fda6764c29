/*
 * Declares a flat family of small data carriers, nearly all derived directly from CMOInitInfo, so
 * that one Init signature can bring different arguments to different kinds of object. The receiver
 * casts the base pointer to the record type it knows and reads the public fields; the race objects
 * use dynamic_cast for this and keep their own values when the type doesn't fit. The type of a
 * record therefore counts as much as its content, and records with equal fields are not
 * interchangeable. Each type can be made without arguments, as run-time creation requires, and
 * most also have a constructor that fills the fields at once.
 */
#pragma once
// Init records: what a parent tells a child it has just created about where
// the child's data lie (an opened file, a database, a record number, a
// group). Made on the stack and passed to the child's Init; a child that
// needs a field later keeps its own copy. Texts are owned, references are
// not. Numbers of a default-made record are -1, texts empty, references
// null.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// Forward declarations are enough because the records hold bare pointers; code that uses the file
// or database through them must include the full class itself.
class CDaoDatabase;
class COpenFile;

// Adds no data of its own. Its use is as the common pointer type of Init, and the virtual
// functions inherited from CObject are what make dynamic_cast on that pointer possible.
class CMOInitInfo : public CObject {
    DECLARE_DYNCREATE(CMOInitInfo)

public:
    // Needed by DECLARE_DYNCREATE, whose CreateObject calls new without arguments. The same goes
    // for the default constructors of the derived records.
    CMOInitInfo() = default;
};

// Has no fields, so its type is all the receiver can learn from it.
class CMOII_MVX_AMStat : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_MVX_AMStat)

public:
    CMOII_MVX_AMStat() = default;
};

class CMOII_MVX_AMStatTypes : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_MVX_AMStatTypes)

public:
    CMOII_MVX_AMStatTypes() = default;
    // Explicit, so that a plain number is never turned into a record by an implicit conversion.
    // The other constructors with one argument follow the same rule.
    explicit CMOII_MVX_AMStatTypes(int nNumber);

    int m_nNumber = -1;
};

class CMOII_MVX_AMStatType : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_MVX_AMStatType)

public:
    CMOII_MVX_AMStatType() = default;
    explicit CMOII_MVX_AMStatType(int nNumber);

    int m_nNumber = -1;
};

class CMOII_MVX_AMStatSubType : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_MVX_AMStatSubType)

public:
    CMOII_MVX_AMStatSubType() = default;
    explicit CMOII_MVX_AMStatSubType(int nNumber);

    int m_nNumber = -1;
};

class CMOII_MVX_TrainingDevice : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_MVX_TrainingDevice)

public:
    CMOII_MVX_TrainingDevice() = default;
    explicit CMOII_MVX_TrainingDevice(LPCTSTR lpszDeviceName);

    CString m_strDeviceName;
};

class CMOII_MVX_Training : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_MVX_Training)

public:
    CMOII_MVX_Training() = default;
    CMOII_MVX_Training(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

// Carries two plain numbers that are told apart by position alone, so callers must keep their
// order.
class CMOII_MVX_TrainingSession : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_MVX_TrainingSession)

public:
    CMOII_MVX_TrainingSession() = default;
    CMOII_MVX_TrainingSession(int nNumber1, int nNumber2);

    int m_nNumber1 = -1;
    int m_nNumber2 = -1;
};

class CMOII_MVX_ComputerRaceDevice : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_MVX_ComputerRaceDevice)

public:
    CMOII_MVX_ComputerRaceDevice() = default;
    explicit CMOII_MVX_ComputerRaceDevice(LPCTSTR lpszDeviceName);

    // CMOMVX_ComputerRaces::LoadForSubDevice puts the sub-device type here, the key used in the
    // database query, and not the readable name, which goes to the object as its caption.
    CString m_strDeviceName;
};

class CMOII_MVX_ComputerRace : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_MVX_ComputerRace)

public:
    CMOII_MVX_ComputerRace() = default;
    CMOII_MVX_ComputerRace(int nId, LPCTSTR lpszName);

    // The ID column of the race's COMPUTERRACES row; the race later reads its whole row by this
    // number.
    int m_nId = -1;
    // For a race this holds the sub-device type and not the name of the race: the device object
    // fills it from the SubDeviceType column, and CMOMVX_ComputerRace::Init stores it as such.
    CString m_strName;
};

class CMOII_PFL : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL)

public:
    CMOII_PFL() = default;
    explicit CMOII_PFL(COpenFile* pOpenFile);

    // Not owned: the record never closes or deletes the file. A default-made record leaves it
    // null, so a receiver must be ready for that.
    COpenFile* m_pOpenFile = nullptr;
};

class CMOII_PFL_Person : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_Person)

public:
    CMOII_PFL_Person() = default;
    CMOII_PFL_Person(LPCTSTR lpszPath, LPCTSTR lpszSubDeviceType, int nGroup);

    CString m_strPath;
    CString m_strSubDeviceType;
    // Stays -1 in a default-made record, which keeps an unset group distinct from group 0.
    int m_nGroup = -1;
};

class CMOII_PFL_GroupPeriodes : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_GroupPeriodes)

public:
    CMOII_PFL_GroupPeriodes() = default;
    explicit CMOII_PFL_GroupPeriodes(int nGroup);

    int m_nGroup = -1;
};

// Names a subgroup by the pair of group and subgroup. CMOII_AM has the same two fields, but a cast
// to one type does not accept the other.
class CMOII_PFL_SubGroupPeriodes : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_SubGroupPeriodes)

public:
    CMOII_PFL_SubGroupPeriodes() = default;
    CMOII_PFL_SubGroupPeriodes(int nGroup, int nSubGroup);

    int m_nGroup = -1;
    int m_nSubGroup = -1;
};

class CMOII_PFL_Sessions : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_Sessions)

public:
    CMOII_PFL_Sessions() = default;
    explicit CMOII_PFL_Sessions(int nGroup);

    int m_nGroup = -1;
};

class CMOII_PFL_Session : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_Session)

public:
    CMOII_PFL_Session() = default;
    CMOII_PFL_Session(int nGroup, int nSessionId);

    // The group is carried along with the session id, so the receiver has both without asking its
    // parent.
    int m_nGroup = -1;
    int m_nSessionId = -1;
};

class CMOII_PFL_Signals : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_Signals)

public:
    CMOII_PFL_Signals() = default;
    explicit CMOII_PFL_Signals(int nGroup);

    int m_nGroup = -1;
};

class CMOII_PFL_Signal : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_Signal)

public:
    CMOII_PFL_Signal() = default;
    CMOII_PFL_Signal(int nNumber, LPCTSTR lpszName);

    int m_nNumber = -1;
    CString m_strName;
};

class CMOII_PFL_SignalContainer : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_SignalContainer)

public:
    CMOII_PFL_SignalContainer() = default;
    CMOII_PFL_SignalContainer(int nNumber, LPCTSTR lpszText1, LPCTSTR lpszText2);

    int m_nNumber = -1;
    CString m_strText1;
    CString m_strText2;
};

class CMOII_PFL_Intervals : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_Intervals)

public:
    CMOII_PFL_Intervals() = default;
    explicit CMOII_PFL_Intervals(int nGroup);

    int m_nGroup = -1;
};

class CMOII_PFL_Interval : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_Interval)

public:
    CMOII_PFL_Interval() = default;
    CMOII_PFL_Interval(int nIntervalId, int nSort);

    int m_nIntervalId = -1;
    // Separate from the id, so the order of intervals need not follow their ids.
    int m_nSort = -1;
};

class CMOII_PFL_Videos : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_PFL_Videos)

public:
    CMOII_PFL_Videos() = default;
    explicit CMOII_PFL_Videos(int nGroup);

    int m_nGroup = -1;
};

class CMOII_RFL : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_RFL)

public:
    CMOII_RFL() = default;
    explicit CMOII_RFL(COpenFile* pOpenFile);

    COpenFile* m_pOpenFile = nullptr;
};

class CMOII_RFL_Person : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_RFL_Person)

public:
    CMOII_RFL_Person() = default;
    CMOII_RFL_Person(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOII_AFL : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_AFL)

public:
    CMOII_AFL() = default;
    explicit CMOII_AFL(COpenFile* pOpenFile);

    COpenFile* m_pOpenFile = nullptr;
};

class CMOII_AFL_Person : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_AFL_Person)

public:
    CMOII_AFL_Person() = default;
    CMOII_AFL_Person(int nId, LPCTSTR lpszName);

    int m_nId = -1;
    CString m_strName;
};

class CMOII_MAI_Module : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_MAI_Module)

public:
    CMOII_MAI_Module() = default;
    // Value and flag may be left out: a record made from 4 and a name has number 4 and -1 in both
    // remaining fields, the same as a default-made record has there.
    CMOII_MAI_Module(int nNumber, LPCTSTR lpszName, int nValue = -1, int nFlag = -1);

    int m_nNumber = -1;
    CString m_strName;
    int m_nValue = -1;
    int m_nFlag = -1;
};

class CMOII_AnalyseModules : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_AnalyseModules)

public:
    CMOII_AnalyseModules() = default;
    explicit CMOII_AnalyseModules(int nNumber);

    int m_nNumber = -1;
};

class CMOII_AM : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_AM)

public:
    CMOII_AM() = default;
    CMOII_AM(int nGroup, int nSubGroup);

    int m_nGroup = -1;
    int m_nSubGroup = -1;
};

class CMOII_TA_Table : public CMOInitInfo {
    DECLARE_DYNCREATE(CMOII_TA_Table)

public:
    CMOII_TA_Table() = default;
    explicit CMOII_TA_Table(CDaoDatabase* pDatabase);

    // Borrowed from the caller like the file pointers above; the database has to stay alive as
    // long as the record or a copy of this pointer is used.
    CDaoDatabase* m_pDatabase = nullptr;
};
