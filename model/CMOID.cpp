/*
 * Builds the CMOID family: small records made of a class tag and the ids, numbers, names or dates
 * given to them. Each derived constructor passes the runtime class of its own type to the CMOID
 * base and then puts its arguments into its members. IMPLEMENT_DYNCREATE registers each type and
 * lets an object be made from its runtime class through the default constructor; the other
 * constructor is for callers that already have the values. No constructor here checks an argument,
 * so the caller answers for what a record contains.
 */
#include "model/CMOID.h"

// CObject is the parent here, while each class below names CMOID, so
// IsKindOf(RUNTIME_CLASS(CMOID)) holds for the whole family. The macro creates objects with the
// default constructor, which is why each class keeps one beside its value constructor.
IMPLEMENT_DYNCREATE(CMOID, CObject)

CMOID::CMOID() : m_pClassTag(RUNTIME_CLASS(CMOID)) {}

// Tags the object as plain CMOID, unlike the value constructors below. Both arguments are int, so
// exchanged values still compile: CMOID(100, 20) keeps 100 as the first type id and 20 as the
// range.
CMOID::CMOID(int nFirstTypeId, int nRange)
    : m_nFirstTypeId(nFirstTypeId), m_nRange(nRange), m_pClassTag(RUNTIME_CLASS(CMOID))
{
}

// The class is handed up explicitly because a virtual call made inside the base constructor would
// still see a CMOID. The macro and both constructors must name the same class; another class in
// RUNTIME_CLASS would compile and give the record a foreign tag.
IMPLEMENT_DYNCREATE(CMOID_MVX_ColorsType, CMOID)
CMOID_MVX_ColorsType::CMOID_MVX_ColorsType() : CMOID(RUNTIME_CLASS(CMOID_MVX_ColorsType)) {}
CMOID_MVX_ColorsType::CMOID_MVX_ColorsType(int nType, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_ColorsType)), m_nType(nType), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Color, CMOID)
CMOID_MVX_Color::CMOID_MVX_Color() : CMOID(RUNTIME_CLASS(CMOID_MVX_Color)) {}
// Takes the same argument types as CMOID_MVX_ColorsType, but the number goes to m_nId instead of
// m_nType. With equal arguments the two records differ by their class, not by their values.
CMOID_MVX_Color::CMOID_MVX_Color(int nId, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_Color)), m_nId(nId), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_DashboardWndType, CMOID)
CMOID_MVX_DashboardWndType::CMOID_MVX_DashboardWndType() : CMOID(RUNTIME_CLASS(CMOID_MVX_DashboardWndType)) {}
// The two window type numbers keep their order, so (1, 2, name) and (2, 1, name) are different
// records and the compiler cannot notice an exchange.
CMOID_MVX_DashboardWndType::CMOID_MVX_DashboardWndType(int nWndType1, int nWndType2, LPCTSTR lpszWndTypeName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_DashboardWndType)), m_nWndType1(nWndType1), m_nWndType2(nWndType2),
      m_strWndTypeName(lpszWndTypeName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_DashboardTheme, CMOID)
CMOID_MVX_DashboardTheme::CMOID_MVX_DashboardTheme() : CMOID(RUNTIME_CLASS(CMOID_MVX_DashboardTheme)) {}
// The number comes before the name here; CMOID_MVX_Control below has them the other way round.
CMOID_MVX_DashboardTheme::CMOID_MVX_DashboardTheme(int nNumber, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_DashboardTheme)), m_nNumber(nNumber), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_DashboardGroup, CMOID)
CMOID_MVX_DashboardGroup::CMOID_MVX_DashboardGroup() : CMOID(RUNTIME_CLASS(CMOID_MVX_DashboardGroup)) {}
// A group is given by its number alone and carries no name.
CMOID_MVX_DashboardGroup::CMOID_MVX_DashboardGroup(int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_DashboardGroup)), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Dashboard, CMOID)
CMOID_MVX_Dashboard::CMOID_MVX_Dashboard() : CMOID(RUNTIME_CLASS(CMOID_MVX_Dashboard)) {}
// The id and the number are two separate values on either side of the name: (7, name, 2) keeps 7
// in m_nId and 2 in m_nNumber.
CMOID_MVX_Dashboard::CMOID_MVX_Dashboard(int nId, LPCTSTR lpszName, int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_Dashboard)), m_nId(nId), m_strName(lpszName), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_DashboardItem, CMOID)
CMOID_MVX_DashboardItem::CMOID_MVX_DashboardItem() : CMOID(RUNTIME_CLASS(CMOID_MVX_DashboardItem)) {}
// Holds an id and a name but no reference to a dashboard, so the record alone does not tell which
// dashboard the item belongs to.
CMOID_MVX_DashboardItem::CMOID_MVX_DashboardItem(int nId, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_DashboardItem)), m_nId(nId), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Layout, CMOID)
CMOID_MVX_Layout::CMOID_MVX_Layout() : CMOID(RUNTIME_CLASS(CMOID_MVX_Layout)) {}
// Same single number as CMOID_MVX_DashboardGroup and CMOID_MVX_ControlFamily; number 3 in each of
// them gives three records that only the class tells apart.
CMOID_MVX_Layout::CMOID_MVX_Layout(int nNumber) : CMOID(RUNTIME_CLASS(CMOID_MVX_Layout)), m_nNumber(nNumber) {}

IMPLEMENT_DYNCREATE(CMOID_MVX_ControlFamily, CMOID)
CMOID_MVX_ControlFamily::CMOID_MVX_ControlFamily() : CMOID(RUNTIME_CLASS(CMOID_MVX_ControlFamily)) {}
CMOID_MVX_ControlFamily::CMOID_MVX_ControlFamily(int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_ControlFamily)), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_ControlFamilyItem, CMOID)
CMOID_MVX_ControlFamilyItem::CMOID_MVX_ControlFamilyItem() : CMOID(RUNTIME_CLASS(CMOID_MVX_ControlFamilyItem)) {}
// Both numbers are needed and their order counts: (1, 4) is not the same record as (4, 1).
CMOID_MVX_ControlFamilyItem::CMOID_MVX_ControlFamilyItem(int nNumber1, int nNumber2)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_ControlFamilyItem)), m_nNumber1(nNumber1), m_nNumber2(nNumber2)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_ControlTheme, CMOID)
CMOID_MVX_ControlTheme::CMOID_MVX_ControlTheme() : CMOID(RUNTIME_CLASS(CMOID_MVX_ControlTheme)) {}
// The number is kept in m_nTheme, not in m_nNumber as in the neighbouring control classes.
CMOID_MVX_ControlTheme::CMOID_MVX_ControlTheme(int nTheme)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_ControlTheme)), m_nTheme(nTheme)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Control, CMOID)
CMOID_MVX_Control::CMOID_MVX_Control() : CMOID(RUNTIME_CLASS(CMOID_MVX_Control)) {}
// The name comes first and the number second, the reverse of CMOID_MVX_ControlStyle.
CMOID_MVX_Control::CMOID_MVX_Control(LPCTSTR lpszName, int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_Control)), m_strName(lpszName), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_ControlStyle, CMOID)
CMOID_MVX_ControlStyle::CMOID_MVX_ControlStyle() : CMOID(RUNTIME_CLASS(CMOID_MVX_ControlStyle)) {}
CMOID_MVX_ControlStyle::CMOID_MVX_ControlStyle(int nNumber, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_ControlStyle)), m_nNumber(nNumber), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Property, CMOID)
CMOID_MVX_Property::CMOID_MVX_Property() : CMOID(RUNTIME_CLASS(CMOID_MVX_Property)) {}
// Keeps the number of a string and not its text; no string is loaded here.
CMOID_MVX_Property::CMOID_MVX_Property(int nStringId)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_Property)), m_nStringId(nStringId)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Device, CMOID)
CMOID_MVX_Device::CMOID_MVX_Device() : CMOID(RUNTIME_CLASS(CMOID_MVX_Device)) {}
// WORD has 16 bits, so a wider value is cut before it is stored: 65537 arrives as 1. The vendor id
// comes before the product id, and an exchange of the two compiles.
CMOID_MVX_Device::CMOID_MVX_Device(LPCTSTR lpszDeviceName, WORD wVendorId, WORD wProductId)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_Device)), m_strDeviceName(lpszDeviceName), m_wVendorId(wVendorId),
      m_wProductId(wProductId)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_DashboardsSet, CMOID)
CMOID_MVX_DashboardsSet::CMOID_MVX_DashboardsSet() : CMOID(RUNTIME_CLASS(CMOID_MVX_DashboardsSet)) {}
CMOID_MVX_DashboardsSet::CMOID_MVX_DashboardsSet(int nId, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_DashboardsSet)), m_nId(nId), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_TrainingDevice, CMOID)
CMOID_MVX_TrainingDevice::CMOID_MVX_TrainingDevice() : CMOID(RUNTIME_CLASS(CMOID_MVX_TrainingDevice)) {}
// The name is the one value stored, so two devices with the same name give records with equal
// contents.
CMOID_MVX_TrainingDevice::CMOID_MVX_TrainingDevice(LPCTSTR lpszDeviceName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_TrainingDevice)), m_strDeviceName(lpszDeviceName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Training, CMOID)
CMOID_MVX_Training::CMOID_MVX_Training() : CMOID(RUNTIME_CLASS(CMOID_MVX_Training)) {}
// Identified by id and name, while the sessions in the next class carry two numbers and no name.
CMOID_MVX_Training::CMOID_MVX_Training(int nId, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_Training)), m_nId(nId), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_TrainingSession, CMOID)
CMOID_MVX_TrainingSession::CMOID_MVX_TrainingSession() : CMOID(RUNTIME_CLASS(CMOID_MVX_TrainingSession)) {}
// The two numbers have the same type and no check ties them together, so the caller must keep
// their order.
CMOID_MVX_TrainingSession::CMOID_MVX_TrainingSession(int nNumber1, int nNumber2)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_TrainingSession)), m_nNumber1(nNumber1), m_nNumber2(nNumber2)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_ComputerRaceDevice, CMOID)
CMOID_MVX_ComputerRaceDevice::CMOID_MVX_ComputerRaceDevice() : CMOID(RUNTIME_CLASS(CMOID_MVX_ComputerRaceDevice)) {}
// Has the same contents as CMOID_MVX_TrainingDevice; the separate class keeps a race device
// distinct from a training device of the same name.
CMOID_MVX_ComputerRaceDevice::CMOID_MVX_ComputerRaceDevice(LPCTSTR lpszDeviceName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_ComputerRaceDevice)), m_strDeviceName(lpszDeviceName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_ComputerRace, CMOID)
CMOID_MVX_ComputerRace::CMOID_MVX_ComputerRace() : CMOID(RUNTIME_CLASS(CMOID_MVX_ComputerRace)) {}
CMOID_MVX_ComputerRace::CMOID_MVX_ComputerRace(int nId, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_ComputerRace)), m_nId(nId), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Level, CMOID)
CMOID_MVX_Level::CMOID_MVX_Level() : CMOID(RUNTIME_CLASS(CMOID_MVX_Level)) {}
// This class and the two after it, for units and software packages, have the same layout of id and
// name. A change to how one of them is built does not reach the others, as each has its own
// members.
CMOID_MVX_Level::CMOID_MVX_Level(int nId, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_Level)), m_nId(nId), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Unit, CMOID)
CMOID_MVX_Unit::CMOID_MVX_Unit() : CMOID(RUNTIME_CLASS(CMOID_MVX_Unit)) {}
CMOID_MVX_Unit::CMOID_MVX_Unit(int nId, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_Unit)), m_nId(nId), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_SoftwarePackage, CMOID)
CMOID_MVX_SoftwarePackage::CMOID_MVX_SoftwarePackage() : CMOID(RUNTIME_CLASS(CMOID_MVX_SoftwarePackage)) {}
CMOID_MVX_SoftwarePackage::CMOID_MVX_SoftwarePackage(int nId, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_SoftwarePackage)), m_nId(nId), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_WorkingMode, CMOID)
CMOID_MVX_WorkingMode::CMOID_MVX_WorkingMode() : CMOID(RUNTIME_CLASS(CMOID_MVX_WorkingMode)) {}
// Stores the id as given; the program's current working mode is neither read nor changed.
CMOID_MVX_WorkingMode::CMOID_MVX_WorkingMode(int nId, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_WorkingMode)), m_nId(nId), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_WndType, CMOID)
CMOID_MVX_WndType::CMOID_MVX_WndType() : CMOID(RUNTIME_CLASS(CMOID_MVX_WndType)) {}
// Three int arguments stand in a row before the name: working modes, first view, second view. A
// call such as (2, 5, 0, name) keeps 2, 5 and 0 in that order, and a wrong order goes unnoticed by
// the compiler.
CMOID_MVX_WndType::CMOID_MVX_WndType(int nWorkingModes, int nView1, int nView2, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_WndType)), m_nWorkingModes(nWorkingModes), m_nView1(nView1), m_nView2(nView2),
      m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_SplitsWorkingMode, CMOID)
CMOID_MVX_SplitsWorkingMode::CMOID_MVX_SplitsWorkingMode() : CMOID(RUNTIME_CLASS(CMOID_MVX_SplitsWorkingMode)) {}
// The first of five classes in a row that store one number in m_nNumber: working mode and family
// for splits, the same two for zones, and the workouts unit. Since the numbers may coincide, the
// class is part of what identifies the record.
CMOID_MVX_SplitsWorkingMode::CMOID_MVX_SplitsWorkingMode(int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_SplitsWorkingMode)), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_SplitsFamily, CMOID)
CMOID_MVX_SplitsFamily::CMOID_MVX_SplitsFamily() : CMOID(RUNTIME_CLASS(CMOID_MVX_SplitsFamily)) {}
CMOID_MVX_SplitsFamily::CMOID_MVX_SplitsFamily(int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_SplitsFamily)), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_ZonesWorkingMode, CMOID)
CMOID_MVX_ZonesWorkingMode::CMOID_MVX_ZonesWorkingMode() : CMOID(RUNTIME_CLASS(CMOID_MVX_ZonesWorkingMode)) {}
CMOID_MVX_ZonesWorkingMode::CMOID_MVX_ZonesWorkingMode(int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_ZonesWorkingMode)), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_ZonesFamily, CMOID)
CMOID_MVX_ZonesFamily::CMOID_MVX_ZonesFamily() : CMOID(RUNTIME_CLASS(CMOID_MVX_ZonesFamily)) {}
CMOID_MVX_ZonesFamily::CMOID_MVX_ZonesFamily(int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_ZonesFamily)), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_WorkoutsUnit, CMOID)
CMOID_MVX_WorkoutsUnit::CMOID_MVX_WorkoutsUnit() : CMOID(RUNTIME_CLASS(CMOID_MVX_WorkoutsUnit)) {}
CMOID_MVX_WorkoutsUnit::CMOID_MVX_WorkoutsUnit(int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_WorkoutsUnit)), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Splits, CMOID)
CMOID_MVX_Splits::CMOID_MVX_Splits() : CMOID(RUNTIME_CLASS(CMOID_MVX_Splits)) {}
// Known by name alone, as is CMOID_MVX_Zones; a splits record and a zones record may therefore
// carry the same text.
CMOID_MVX_Splits::CMOID_MVX_Splits(LPCTSTR lpszName) : CMOID(RUNTIME_CLASS(CMOID_MVX_Splits)), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MVX_Zones, CMOID)
CMOID_MVX_Zones::CMOID_MVX_Zones() : CMOID(RUNTIME_CLASS(CMOID_MVX_Zones)) {}
CMOID_MVX_Zones::CMOID_MVX_Zones(LPCTSTR lpszName) : CMOID(RUNTIME_CLASS(CMOID_MVX_Zones)), m_strName(lpszName) {}

IMPLEMENT_DYNCREATE(CMOID_MVX_ZonesDevice, CMOID)
CMOID_MVX_ZonesDevice::CMOID_MVX_ZonesDevice() : CMOID(RUNTIME_CLASS(CMOID_MVX_ZonesDevice)) {}
// Adds a number in front of the name, which the training and race device classes do not have.
CMOID_MVX_ZonesDevice::CMOID_MVX_ZonesDevice(int nNumber, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MVX_ZonesDevice)), m_nNumber(nNumber), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MAI_File, CMOID)
CMOID_MAI_File::CMOID_MAI_File() : CMOID(RUNTIME_CLASS(CMOID_MAI_File)) {}
// The file name is kept as a value: no file is opened here, and its existence is not tested.
CMOID_MAI_File::CMOID_MAI_File(LPCTSTR lpszFileName)
    : CMOID(RUNTIME_CLASS(CMOID_MAI_File)), m_strFileName(lpszFileName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MAI_TSM, CMOID)
CMOID_MAI_TSM::CMOID_MAI_TSM() : CMOID(RUNTIME_CLASS(CMOID_MAI_TSM)) {}
// Two texts follow the id, and the compiler accepts them in either order; the first goes to
// m_strName and the second to m_strName2.
CMOID_MAI_TSM::CMOID_MAI_TSM(int nId, LPCTSTR lpszName, LPCTSTR lpszName2)
    : CMOID(RUNTIME_CLASS(CMOID_MAI_TSM)), m_nId(nId), m_strName(lpszName), m_strName2(lpszName2)
{
}

IMPLEMENT_DYNCREATE(CMOID_MAI_SM, CMOID)
CMOID_MAI_SM::CMOID_MAI_SM() : CMOID(RUNTIME_CLASS(CMOID_MAI_SM)) {}
CMOID_MAI_SM::CMOID_MAI_SM(int nId, LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_MAI_SM)), m_nId(nId), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_MAI_SMItem, CMOID)
CMOID_MAI_SMItem::CMOID_MAI_SMItem() : CMOID(RUNTIME_CLASS(CMOID_MAI_SMItem)) {}
// The two dates are stored without being compared, so an end before the start is kept as it came.
// Being double, they may differ in the last digits when the same date was calculated in two ways.
CMOID_MAI_SMItem::CMOID_MAI_SMItem(double dStartDate, double dEndDate)
    : CMOID(RUNTIME_CLASS(CMOID_MAI_SMItem)), m_dStartDate(dStartDate), m_dEndDate(dEndDate)
{
}

IMPLEMENT_DYNCREATE(CMOID_MAI_AnalyseModule, CMOID)
CMOID_MAI_AnalyseModule::CMOID_MAI_AnalyseModule() : CMOID(RUNTIME_CLASS(CMOID_MAI_AnalyseModule)) {}
// The name stands between the module number and the two group numbers: (5, name, 2, 1) means
// number 5, group 2, subgroup 1.
CMOID_MAI_AnalyseModule::CMOID_MAI_AnalyseModule(int nNumber, LPCTSTR lpszName, int nGroup, int nSubGroup)
    : CMOID(RUNTIME_CLASS(CMOID_MAI_AnalyseModule)), m_nNumber(nNumber), m_strName(lpszName), m_nGroup(nGroup),
      m_nSubGroup(nSubGroup)
{
}

IMPLEMENT_DYNCREATE(CMOID_PFL_Recall, CMOID)
CMOID_PFL_Recall::CMOID_PFL_Recall() : CMOID(RUNTIME_CLASS(CMOID_PFL_Recall)) {}
// Needs just the sub-device type, while the CMOID_RFL_Recall constructor takes a text in front of
// it.
CMOID_PFL_Recall::CMOID_PFL_Recall(LPCTSTR lpszSubDeviceType)
    : CMOID(RUNTIME_CLASS(CMOID_PFL_Recall)), m_strSubDeviceType(lpszSubDeviceType)
{
}

IMPLEMENT_DYNCREATE(CMOID_PFL_Monitor, CMOID)
CMOID_PFL_Monitor::CMOID_PFL_Monitor() : CMOID(RUNTIME_CLASS(CMOID_PFL_Monitor)) {}
// Same contents as CMOID_PFL_Recall; the class tag is what separates a monitor from a recall
// record for the same sub-device type.
CMOID_PFL_Monitor::CMOID_PFL_Monitor(LPCTSTR lpszSubDeviceType)
    : CMOID(RUNTIME_CLASS(CMOID_PFL_Monitor)), m_strSubDeviceType(lpszSubDeviceType)
{
}

IMPLEMENT_DYNCREATE(CMOID_RFL_Recall, CMOID)
CMOID_RFL_Recall::CMOID_RFL_Recall() : CMOID(RUNTIME_CLASS(CMOID_RFL_Recall)) {}
// Both arguments are strings, so a call with the sub-device type first would compile and fill the
// wrong members.
CMOID_RFL_Recall::CMOID_RFL_Recall(LPCTSTR lpszText, LPCTSTR lpszSubDeviceType)
    : CMOID(RUNTIME_CLASS(CMOID_RFL_Recall)), m_strText(lpszText), m_strSubDeviceType(lpszSubDeviceType)
{
}

IMPLEMENT_DYNCREATE(CMOID_RFL_Monitor, CMOID)
CMOID_RFL_Monitor::CMOID_RFL_Monitor() : CMOID(RUNTIME_CLASS(CMOID_RFL_Monitor)) {}
// Keeps the argument order of CMOID_RFL_Recall, text first and sub-device type second.
CMOID_RFL_Monitor::CMOID_RFL_Monitor(LPCTSTR lpszText, LPCTSTR lpszSubDeviceType)
    : CMOID(RUNTIME_CLASS(CMOID_RFL_Monitor)), m_strText(lpszText), m_strSubDeviceType(lpszSubDeviceType)
{
}

IMPLEMENT_DYNCREATE(CMOID_PFL_Person, CMOID)
CMOID_PFL_Person::CMOID_PFL_Person() : CMOID(RUNTIME_CLASS(CMOID_PFL_Person)) {}
// Holds a number in m_nNumber, as CMOID_RFL_Person does; CMOID_AFL_Person uses an id and two names
// instead.
CMOID_PFL_Person::CMOID_PFL_Person(int nNumber) : CMOID(RUNTIME_CLASS(CMOID_PFL_Person)), m_nNumber(nNumber) {}

IMPLEMENT_DYNCREATE(CMOID_PFL_GroupPeriodes, CMOID)
CMOID_PFL_GroupPeriodes::CMOID_PFL_GroupPeriodes() : CMOID(RUNTIME_CLASS(CMOID_PFL_GroupPeriodes)) {}
CMOID_PFL_GroupPeriodes::CMOID_PFL_GroupPeriodes(int nGroup)
    : CMOID(RUNTIME_CLASS(CMOID_PFL_GroupPeriodes)), m_nGroup(nGroup)
{
}

IMPLEMENT_DYNCREATE(CMOID_PFL_SubGroupPeriodes, CMOID)
CMOID_PFL_SubGroupPeriodes::CMOID_PFL_SubGroupPeriodes() : CMOID(RUNTIME_CLASS(CMOID_PFL_SubGroupPeriodes)) {}
// Repeats the group in front of the subgroup, so the record is complete without a
// CMOID_PFL_GroupPeriodes: (2, 1) is subgroup 1 of group 2.
CMOID_PFL_SubGroupPeriodes::CMOID_PFL_SubGroupPeriodes(int nGroup, int nSubGroup)
    : CMOID(RUNTIME_CLASS(CMOID_PFL_SubGroupPeriodes)), m_nGroup(nGroup), m_nSubGroup(nSubGroup)
{
}

IMPLEMENT_DYNCREATE(CMOID_PFL_AnalyseModules, CMOID)
CMOID_PFL_AnalyseModules::CMOID_PFL_AnalyseModules() : CMOID(RUNTIME_CLASS(CMOID_PFL_AnalyseModules)) {}
// This class and the next four, for sessions, signals, intervals and videos, each store a single
// number. These plural classes use m_nNumber, whereas the singular session, interval and video
// classes further down use m_nId.
CMOID_PFL_AnalyseModules::CMOID_PFL_AnalyseModules(int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_PFL_AnalyseModules)), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_PFL_Sessions, CMOID)
CMOID_PFL_Sessions::CMOID_PFL_Sessions() : CMOID(RUNTIME_CLASS(CMOID_PFL_Sessions)) {}
CMOID_PFL_Sessions::CMOID_PFL_Sessions(int nNumber) : CMOID(RUNTIME_CLASS(CMOID_PFL_Sessions)), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_PFL_Signals, CMOID)
CMOID_PFL_Signals::CMOID_PFL_Signals() : CMOID(RUNTIME_CLASS(CMOID_PFL_Signals)) {}
CMOID_PFL_Signals::CMOID_PFL_Signals(int nNumber) : CMOID(RUNTIME_CLASS(CMOID_PFL_Signals)), m_nNumber(nNumber) {}

IMPLEMENT_DYNCREATE(CMOID_PFL_Intervals, CMOID)
CMOID_PFL_Intervals::CMOID_PFL_Intervals() : CMOID(RUNTIME_CLASS(CMOID_PFL_Intervals)) {}
CMOID_PFL_Intervals::CMOID_PFL_Intervals(int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_PFL_Intervals)), m_nNumber(nNumber)
{
}

IMPLEMENT_DYNCREATE(CMOID_PFL_Videos, CMOID)
CMOID_PFL_Videos::CMOID_PFL_Videos() : CMOID(RUNTIME_CLASS(CMOID_PFL_Videos)) {}
CMOID_PFL_Videos::CMOID_PFL_Videos(int nNumber) : CMOID(RUNTIME_CLASS(CMOID_PFL_Videos)), m_nNumber(nNumber) {}

IMPLEMENT_DYNCREATE(CMOID_PFL_Session, CMOID)
CMOID_PFL_Session::CMOID_PFL_Session() : CMOID(RUNTIME_CLASS(CMOID_PFL_Session)) {}
// Session, interval and video records hold nothing but an id, so id 12 in each of them gives three
// records that differ by class alone.
CMOID_PFL_Session::CMOID_PFL_Session(int nId) : CMOID(RUNTIME_CLASS(CMOID_PFL_Session)), m_nId(nId) {}

IMPLEMENT_DYNCREATE(CMOID_PFL_Interval, CMOID)
CMOID_PFL_Interval::CMOID_PFL_Interval() : CMOID(RUNTIME_CLASS(CMOID_PFL_Interval)) {}
CMOID_PFL_Interval::CMOID_PFL_Interval(int nId) : CMOID(RUNTIME_CLASS(CMOID_PFL_Interval)), m_nId(nId) {}

IMPLEMENT_DYNCREATE(CMOID_PFL_Video, CMOID)
CMOID_PFL_Video::CMOID_PFL_Video() : CMOID(RUNTIME_CLASS(CMOID_PFL_Video)) {}
CMOID_PFL_Video::CMOID_PFL_Video(int nId) : CMOID(RUNTIME_CLASS(CMOID_PFL_Video)), m_nId(nId) {}

IMPLEMENT_DYNCREATE(CMOID_PFL_Signal, CMOID)
CMOID_PFL_Signal::CMOID_PFL_Signal() : CMOID(RUNTIME_CLASS(CMOID_PFL_Signal)) {}
// Signals are identified by name, not by an id as sessions, intervals and videos are.
CMOID_PFL_Signal::CMOID_PFL_Signal(LPCTSTR lpszName) : CMOID(RUNTIME_CLASS(CMOID_PFL_Signal)), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_PFL_SignalContainer, CMOID)
CMOID_PFL_SignalContainer::CMOID_PFL_SignalContainer() : CMOID(RUNTIME_CLASS(CMOID_PFL_SignalContainer)) {}
// May carry the same name as a CMOID_PFL_Signal, so the name by itself does not say which of the
// two is meant.
CMOID_PFL_SignalContainer::CMOID_PFL_SignalContainer(LPCTSTR lpszName)
    : CMOID(RUNTIME_CLASS(CMOID_PFL_SignalContainer)), m_strName(lpszName)
{
}

IMPLEMENT_DYNCREATE(CMOID_RFL_Person, CMOID)
CMOID_RFL_Person::CMOID_RFL_Person() : CMOID(RUNTIME_CLASS(CMOID_RFL_Person)) {}
CMOID_RFL_Person::CMOID_RFL_Person(int nNumber) : CMOID(RUNTIME_CLASS(CMOID_RFL_Person)), m_nNumber(nNumber) {}

IMPLEMENT_DYNCREATE(CMOID_AFL_Person, CMOID)
CMOID_AFL_Person::CMOID_AFL_Person() : CMOID(RUNTIME_CLASS(CMOID_AFL_Person)) {}
// The first name comes before the second name; both are strings, so the order is up to the caller.
CMOID_AFL_Person::CMOID_AFL_Person(int nId, LPCTSTR lpszFirstName, LPCTSTR lpszSecondName)
    : CMOID(RUNTIME_CLASS(CMOID_AFL_Person)), m_nId(nId), m_strFirstName(lpszFirstName),
      m_strSecondName(lpszSecondName)
{
}

IMPLEMENT_DYNCREATE(CMOID_AFL_Session, CMOID)
CMOID_AFL_Session::CMOID_AFL_Session() : CMOID(RUNTIME_CLASS(CMOID_AFL_Session)) {}
// Keeps a date next to the id, which CMOID_PFL_Session does not. An id passed as a double, or a
// date as an int, would be converted implicitly, so the argument order needs care.
CMOID_AFL_Session::CMOID_AFL_Session(int nId, double dDate)
    : CMOID(RUNTIME_CLASS(CMOID_AFL_Session)), m_nId(nId), m_dDate(dDate)
{
}

IMPLEMENT_DYNCREATE(CMOID_AFL_AnalyseModule, CMOID)
CMOID_AFL_AnalyseModule::CMOID_AFL_AnalyseModule() : CMOID(RUNTIME_CLASS(CMOID_AFL_AnalyseModule)) {}
// Holds the module number without the name and groups that CMOID_MAI_AnalyseModule stores.
CMOID_AFL_AnalyseModule::CMOID_AFL_AnalyseModule(int nNumber)
    : CMOID(RUNTIME_CLASS(CMOID_AFL_AnalyseModule)), m_nNumber(nNumber)
{
}
