/*
 * Builds the init records that carry a parent's arguments to a new child object. Each constructor
 * does nothing but copy its arguments into public members: texts into CString members, numbers and
 * pointers as they are. The receiving object gets the record through a CMOInitInfo pointer, finds
 * out its real type and picks the fields from it, so a record is filled once and then read. No
 * argument is checked here.
 */
#include "model/CMOInitInfo.h"

// The other records name CMOInitInfo as their base in this macro, so MFC run-time checks such as
// IsKindOf see them as one family. The base named here must agree with the class declaration.
IMPLEMENT_DYNCREATE(CMOInitInfo, CObject)

IMPLEMENT_DYNCREATE(CMOII_MVX_AMStat, CMOInitInfo)

IMPLEMENT_DYNCREATE(CMOII_MVX_AMStatTypes, CMOInitInfo)
CMOII_MVX_AMStatTypes::CMOII_MVX_AMStatTypes(int nNumber) : m_nNumber(nNumber) {}

IMPLEMENT_DYNCREATE(CMOII_MVX_AMStatType, CMOInitInfo)
CMOII_MVX_AMStatType::CMOII_MVX_AMStatType(int nNumber) : m_nNumber(nNumber) {}

IMPLEMENT_DYNCREATE(CMOII_MVX_AMStatSubType, CMOInitInfo)
CMOII_MVX_AMStatSubType::CMOII_MVX_AMStatSubType(int nNumber) : m_nNumber(nNumber) {}

IMPLEMENT_DYNCREATE(CMOII_MVX_TrainingDevice, CMOInitInfo)
CMOII_MVX_TrainingDevice::CMOII_MVX_TrainingDevice(LPCTSTR lpszDeviceName) : m_strDeviceName(lpszDeviceName) {}

IMPLEMENT_DYNCREATE(CMOII_MVX_Training, CMOInitInfo)
CMOII_MVX_Training::CMOII_MVX_Training(int nId, LPCTSTR lpszName) : m_nId(nId), m_strName(lpszName) {}

IMPLEMENT_DYNCREATE(CMOII_MVX_TrainingSession, CMOInitInfo)
CMOII_MVX_TrainingSession::CMOII_MVX_TrainingSession(int nNumber1, int nNumber2)
    : m_nNumber1(nNumber1), m_nNumber2(nNumber2)
{
}

// Same content as the training device record but a type of its own:
// CMOMVX_ComputerRaceDevice::Init accepts this one by dynamic_cast and would take nothing from the
// other.
IMPLEMENT_DYNCREATE(CMOII_MVX_ComputerRaceDevice, CMOInitInfo)
CMOII_MVX_ComputerRaceDevice::CMOII_MVX_ComputerRaceDevice(LPCTSTR lpszDeviceName) : m_strDeviceName(lpszDeviceName)
{
}

IMPLEMENT_DYNCREATE(CMOII_MVX_ComputerRace, CMOInitInfo)
CMOII_MVX_ComputerRace::CMOII_MVX_ComputerRace(int nId, LPCTSTR lpszName) : m_nId(nId), m_strName(lpszName) {}

// The pointer is stored as given, so the opened file must outlive every use of the record.
IMPLEMENT_DYNCREATE(CMOII_PFL, CMOInitInfo)
CMOII_PFL::CMOII_PFL(COpenFile *pOpenFile) : m_pOpenFile(pOpenFile) {}

// Both texts are copied, so the caller's buffers may go once the constructor has returned.
IMPLEMENT_DYNCREATE(CMOII_PFL_Person, CMOInitInfo)
CMOII_PFL_Person::CMOII_PFL_Person(LPCTSTR lpszPath, LPCTSTR lpszSubDeviceType, int nGroup)
    : m_strPath(lpszPath), m_strSubDeviceType(lpszSubDeviceType), m_nGroup(nGroup)
{
}

IMPLEMENT_DYNCREATE(CMOII_PFL_GroupPeriodes, CMOInitInfo)
CMOII_PFL_GroupPeriodes::CMOII_PFL_GroupPeriodes(int nGroup) : m_nGroup(nGroup) {}

// Group comes first, then subgroup. Both are int, so swapped arguments would compile without a
// word.
IMPLEMENT_DYNCREATE(CMOII_PFL_SubGroupPeriodes, CMOInitInfo)
CMOII_PFL_SubGroupPeriodes::CMOII_PFL_SubGroupPeriodes(int nGroup, int nSubGroup)
    : m_nGroup(nGroup), m_nSubGroup(nSubGroup)
{
}

IMPLEMENT_DYNCREATE(CMOII_PFL_Sessions, CMOInitInfo)
CMOII_PFL_Sessions::CMOII_PFL_Sessions(int nGroup) : m_nGroup(nGroup) {}

IMPLEMENT_DYNCREATE(CMOII_PFL_Session, CMOInitInfo)
CMOII_PFL_Session::CMOII_PFL_Session(int nGroup, int nSessionId) : m_nGroup(nGroup), m_nSessionId(nSessionId) {}

IMPLEMENT_DYNCREATE(CMOII_PFL_Signals, CMOInitInfo)
CMOII_PFL_Signals::CMOII_PFL_Signals(int nGroup) : m_nGroup(nGroup) {}

IMPLEMENT_DYNCREATE(CMOII_PFL_Signal, CMOInitInfo)
CMOII_PFL_Signal::CMOII_PFL_Signal(int nNumber, LPCTSTR lpszName) : m_nNumber(nNumber), m_strName(lpszName) {}

IMPLEMENT_DYNCREATE(CMOII_PFL_SignalContainer, CMOInitInfo)
CMOII_PFL_SignalContainer::CMOII_PFL_SignalContainer(int nNumber, LPCTSTR lpszText1, LPCTSTR lpszText2)
    : m_nNumber(nNumber), m_strText1(lpszText1), m_strText2(lpszText2)
{
}

IMPLEMENT_DYNCREATE(CMOII_PFL_Intervals, CMOInitInfo)
CMOII_PFL_Intervals::CMOII_PFL_Intervals(int nGroup) : m_nGroup(nGroup) {}

// The id comes before the sort number; as both are int, the compiler can't catch a mix-up.
IMPLEMENT_DYNCREATE(CMOII_PFL_Interval, CMOInitInfo)
CMOII_PFL_Interval::CMOII_PFL_Interval(int nIntervalId, int nSort) : m_nIntervalId(nIntervalId), m_nSort(nSort) {}

IMPLEMENT_DYNCREATE(CMOII_PFL_Videos, CMOInitInfo)
CMOII_PFL_Videos::CMOII_PFL_Videos(int nGroup) : m_nGroup(nGroup) {}

IMPLEMENT_DYNCREATE(CMOII_RFL, CMOInitInfo)
CMOII_RFL::CMOII_RFL(COpenFile *pOpenFile) : m_pOpenFile(pOpenFile) {}

IMPLEMENT_DYNCREATE(CMOII_RFL_Person, CMOInitInfo)
CMOII_RFL_Person::CMOII_RFL_Person(int nId, LPCTSTR lpszName) : m_nId(nId), m_strName(lpszName) {}

IMPLEMENT_DYNCREATE(CMOII_AFL, CMOInitInfo)
CMOII_AFL::CMOII_AFL(COpenFile *pOpenFile) : m_pOpenFile(pOpenFile) {}

IMPLEMENT_DYNCREATE(CMOII_AFL_Person, CMOInitInfo)
CMOII_AFL_Person::CMOII_AFL_Person(int nId, LPCTSTR lpszName) : m_nId(nId), m_strName(lpszName) {}

// The defaults for the last two arguments stand in the header and must not be repeated here.
IMPLEMENT_DYNCREATE(CMOII_MAI_Module, CMOInitInfo)
CMOII_MAI_Module::CMOII_MAI_Module(int nNumber, LPCTSTR lpszName, int nValue, int nFlag)
    : m_nNumber(nNumber), m_strName(lpszName), m_nValue(nValue), m_nFlag(nFlag)
{
}

IMPLEMENT_DYNCREATE(CMOII_AnalyseModules, CMOInitInfo)
CMOII_AnalyseModules::CMOII_AnalyseModules(int nNumber) : m_nNumber(nNumber) {}

IMPLEMENT_DYNCREATE(CMOII_AM, CMOInitInfo)
CMOII_AM::CMOII_AM(int nGroup, int nSubGroup) : m_nGroup(nGroup), m_nSubGroup(nSubGroup) {}

// Keeps a reference to the database; the record neither opens nor closes it.
IMPLEMENT_DYNCREATE(CMOII_TA_Table, CMOInitInfo)
CMOII_TA_Table::CMOII_TA_Table(CDaoDatabase *pDatabase) : m_pDatabase(pDatabase) {}
