/*
 * Tests CMOID and its subclasses, small keys that carry a type id range, a class tag and, in the
 * subclasses, fields such as a name or number. The subclasses are created by name through the
 * runtime class factory as well as by their constructors, and both ways must give the same
 * defaults. The class tag ties the tests together: it has to name the object's own class, and As
 * converts a pointer only on an exact class match.
 */
#include "model/CMOID.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// Held as text because the factory looks classes up by name. A new subclass needs an entry here
// and a higher count in the test that walks the list.
const char* const kSubclasses[] = {
    "CMOID_MVX_ColorsType", "CMOID_MVX_Color", "CMOID_MVX_DashboardWndType", "CMOID_MVX_DashboardTheme",
    "CMOID_MVX_DashboardGroup", "CMOID_MVX_Dashboard", "CMOID_MVX_DashboardItem", "CMOID_MVX_Layout",
    "CMOID_MVX_ControlFamily", "CMOID_MVX_ControlFamilyItem", "CMOID_MVX_ControlTheme", "CMOID_MVX_Control",
    "CMOID_MVX_ControlStyle", "CMOID_MVX_Property", "CMOID_MVX_Device", "CMOID_MVX_DashboardsSet",
    "CMOID_MVX_TrainingDevice", "CMOID_MVX_Training", "CMOID_MVX_TrainingSession",
    "CMOID_MVX_ComputerRaceDevice", "CMOID_MVX_ComputerRace", "CMOID_MVX_Level", "CMOID_MVX_Unit",
    "CMOID_MVX_SoftwarePackage", "CMOID_MVX_WorkingMode", "CMOID_MVX_WndType", "CMOID_MVX_SplitsWorkingMode",
    "CMOID_MVX_SplitsFamily", "CMOID_MVX_ZonesWorkingMode", "CMOID_MVX_ZonesFamily", "CMOID_MVX_WorkoutsUnit",
    "CMOID_MVX_Splits", "CMOID_MVX_Zones", "CMOID_MVX_ZonesDevice", "CMOID_MAI_File", "CMOID_MAI_TSM",
    "CMOID_MAI_SM", "CMOID_MAI_SMItem", "CMOID_MAI_AnalyseModule", "CMOID_PFL_Recall", "CMOID_PFL_Monitor",
    "CMOID_RFL_Recall", "CMOID_RFL_Monitor", "CMOID_PFL_Person", "CMOID_PFL_GroupPeriodes",
    "CMOID_PFL_SubGroupPeriodes", "CMOID_PFL_AnalyseModules", "CMOID_PFL_Sessions", "CMOID_PFL_Signals",
    "CMOID_PFL_Intervals", "CMOID_PFL_Videos", "CMOID_PFL_Session", "CMOID_PFL_Interval", "CMOID_PFL_Video",
    "CMOID_PFL_Signal", "CMOID_PFL_SignalContainer", "CMOID_RFL_Person", "CMOID_AFL_Person",
    "CMOID_AFL_Session", "CMOID_AFL_AnalyseModule",
};

// The caller owns the result. It is empty when the factory returns no object or the object is not
// an ID.
template <class ID>
std::unique_ptr<ID> MakeByName(const char* pszName)
{
    CObject* pObject = CRuntimeClass::CreateObject(pszName);
    return std::unique_ptr<ID>(dynamic_cast<ID*>(pObject));
}

} // namespace

TEST(MOIDTest, TypeRangeIncludesBothEnds)
{
    // The second argument is the distance to the last id, not a count: 3400 + 39 gives 3439, so 40
    // ids match. A range of 0 therefore matches exactly one id.
    const CMOID modules(3400, 39);
    EXPECT_FALSE(modules.ContainsTypeId(3399));
    EXPECT_TRUE(modules.ContainsTypeId(3400));
    EXPECT_TRUE(modules.ContainsTypeId(3439));
    EXPECT_FALSE(modules.ContainsTypeId(3440));

    const CMOID exact(3010, 0);
    EXPECT_TRUE(exact.ContainsTypeId(3010));
    EXPECT_FALSE(exact.ContainsTypeId(3011));

    // The upper end does not wrap around.
    const CMOID top(INT_MAX - 1, 10);
    // First id plus range would be INT_MAX + 9, which an int cannot hold. INT_MIN is the first
    // value a wrapped sum would reach.
    EXPECT_TRUE(top.ContainsTypeId(INT_MAX));
    EXPECT_FALSE(top.ContainsTypeId(INT_MIN));

    const CMOID made;
    EXPECT_EQ(made.m_nFirstTypeId, 0);
    EXPECT_EQ(made.m_nRange, 0);
    EXPECT_EQ(made.m_pClassTag, RUNTIME_CLASS(CMOID));
}

TEST(MOIDTest, EverySubclassIsCreatableAndTagsItsOwnClass)
{
    EXPECT_EQ(std::size(kSubclasses), 60u);
    for (const char* pszName : kSubclasses) {
        std::unique_ptr<CMOID> pId = MakeByName<CMOID>(pszName);
        // Ends the test at the first class that cannot be created, since the checks below
        // dereference the pointer.
        ASSERT_NE(pId, nullptr) << pszName;
        EXPECT_STREQ(pId->m_pClassTag->m_lpszClassName, pszName);
        EXPECT_EQ(pId->m_pClassTag, pId->GetRuntimeClass()) << pszName;
        // Each subclass derives directly from CMOID; a class placed in between would fail here.
        EXPECT_EQ(pId->m_pClassTag->m_pBaseClass, RUNTIME_CLASS(CMOID)) << pszName;
        EXPECT_EQ(pId->m_nFirstTypeId, 0) << pszName;
        EXPECT_EQ(pId->m_nRange, 0) << pszName;
        // IsClass does not accept a base class, although every object here derives from CMOID.
        EXPECT_FALSE(pId->IsClass(RUNTIME_CLASS(CMOID))) << pszName;
    }
}

TEST(MOIDTest, DefaultKeysAreMinusOneOrZeroWhereTheClassSaysSo)
{
    // These keys start at 0, unlike the -1 of the group further down, so code that tests for an
    // unset key cannot use one value for all classes.
    EXPECT_EQ(CMOID_MVX_DashboardGroup().m_nNumber, 0);
    EXPECT_EQ(CMOID_MVX_Property().m_nStringId, 0);
    EXPECT_EQ(CMOID_MVX_SplitsWorkingMode().m_nNumber, 0);
    EXPECT_EQ(CMOID_MVX_SplitsFamily().m_nNumber, 0);
    EXPECT_EQ(CMOID_MVX_ZonesWorkingMode().m_nNumber, 0);
    EXPECT_EQ(CMOID_MVX_ZonesFamily().m_nNumber, 0);
    EXPECT_EQ(CMOID_MAI_SMItem().m_dStartDate, 0.0);
    const CMOID_MVX_Device device;
    EXPECT_EQ(device.m_wVendorId, 0);
    EXPECT_EQ(device.m_wProductId, 0);
    EXPECT_TRUE(device.m_strDeviceName.IsEmpty());

    EXPECT_EQ(CMOID_MVX_WorkoutsUnit().m_nNumber, -1);
    const CMOID_MVX_Dashboard dashboard;
    EXPECT_EQ(dashboard.m_nId, -1);
    EXPECT_EQ(dashboard.m_nNumber, -1);
    EXPECT_TRUE(dashboard.m_strName.IsEmpty());
    const CMOID_MAI_AnalyseModule module;
    EXPECT_EQ(module.m_nNumber, -1);
    EXPECT_EQ(module.m_nGroup, -1);
    EXPECT_EQ(module.m_nSubGroup, -1);
    EXPECT_EQ(CMOID_AFL_Session().m_nId, -1);
    EXPECT_EQ(CMOID_PFL_Session().m_nId, -1);
    EXPECT_TRUE(CMOID_PFL_SignalContainer().m_strName.IsEmpty());

    // Dynamic creation gives the same defaults.
    EXPECT_EQ(MakeByName<CMOID_MVX_DashboardGroup>("CMOID_MVX_DashboardGroup")->m_nNumber, 0);
    // One class from each group is created by name, as the factory takes a different path to the
    // default constructor.
    EXPECT_EQ(MakeByName<CMOID_PFL_Person>("CMOID_PFL_Person")->m_nNumber, -1);
}

TEST(MOIDTest, ConstructorsTakeTheKeysInOrderAndOwnTheirTexts)
{
    const CMOID_MVX_Device device("Bike", 0x0403, 0x6001);
    EXPECT_STREQ(device.m_strDeviceName, "Bike");
    EXPECT_EQ(device.m_wVendorId, 0x0403);
    EXPECT_EQ(device.m_wProductId, 0x6001);

    // Three different numbers, so that two swapped parameters would show.
    const CMOID_MVX_WndType wndType(3, 16, 0, "WNDTYPE_PFL_DIALOG");
    EXPECT_EQ(wndType.m_nWorkingModes, 3);
    EXPECT_EQ(wndType.m_nView1, 16);
    EXPECT_EQ(wndType.m_nView2, 0);
    EXPECT_STREQ(wndType.m_strName, "WNDTYPE_PFL_DIALOG");

    const CMOID_MVX_Control control("Start", 7);
    EXPECT_STREQ(control.m_strName, "Start");
    EXPECT_EQ(control.m_nNumber, 7);

    // The filters may be left out: they then accept any module.
    const CMOID_MAI_AnalyseModule byName(-1, "Power");
    EXPECT_EQ(byName.m_nGroup, -1);
    EXPECT_EQ(byName.m_nSubGroup, -1);
    // A null name becomes an empty text, and the two numbers after it are group and subgroup in
    // that order.
    const CMOID_MAI_AnalyseModule full(12, nullptr, 1, 2);
    EXPECT_TRUE(full.m_strName.IsEmpty());
    EXPECT_EQ(full.m_nSubGroup, 2);

    const CMOID_AFL_Person person(-1, "Anna", "Berg");
    EXPECT_STREQ(person.m_strFirstName, "Anna");
    EXPECT_STREQ(person.m_strSecondName, "Berg");

    char buffer[] = "Force";
    const CMOID_PFL_Signal signal(buffer);
    // Changing the caller's buffer after construction shows that the key holds a copy and does not
    // depend on the buffer's lifetime.
    buffer[0] = 'X';
    EXPECT_STREQ(signal.m_strName, "Force");

    // With only a start date given, the end date stays 0.0.
    EXPECT_EQ(CMOID_MAI_SMItem(45000.5).m_dEndDate, 0.0);
    EXPECT_EQ(CMOID_MAI_SMItem(45000.5, 45001.0).m_dEndDate, 45001.0);
}

TEST(MOIDTest, AsAnswersOnlyForTheExactClass)
{
    const CMOID_PFL_Signal signal("Force");
    const CMOID range(3400, 39);
    EXPECT_EQ(CMOID::As<CMOID_PFL_Signal>(&signal), &signal);
    // CMOID_PFL_SignalContainer is also keyed by m_strName, but similar fields do not count, only
    // the class.
    EXPECT_EQ(CMOID::As<CMOID_PFL_SignalContainer>(&signal), nullptr);
    EXPECT_EQ(CMOID::As<CMOID_PFL_Signal>(&range), nullptr);
    // Null is a valid argument and gives null back, so callers need no check of their own before
    // As.
    EXPECT_EQ(CMOID::As<CMOID_PFL_Signal>(nullptr), nullptr);
    EXPECT_EQ(CMOID::As<CMOID>(&range), &range);
    // An ordinary cast to the base class would succeed here. As refuses it, so code that asks for
    // a plain CMOID range is not handed a more specific key by mistake.
    EXPECT_EQ(CMOID::As<CMOID>(&signal), nullptr);
}
