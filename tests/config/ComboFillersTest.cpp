/*
 * Checks the functions that fill combo boxes, comparing the row texts, the item data and the
 * selection they leave behind. The tree tests build collections in memory and expect object
 * pointers as item data; the database tests put rows of their own into the parameters tables and
 * expect numeric ids. Some fillers read the global CurrentSubdeviceId to choose a row, so the
 * database fixture resets it before and after a test. One test goes the other way: a key press in
 * a real list travels through the message map to SetCurrentSubdevice, the stored setting and the
 * main frame's broadcast.
 */
#include "config/ComboFillers.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "db/generated/ParametersSets.h"
#include "config/CMOMVX_ComputerRaces.h"
#include "config/CMOMVX_Units.h"
#include "config/CMOMVX_WorkingModes.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "config/CurrentSubdevice.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/AfxMsgMap.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/user/MessageQueue.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/ComboTestWindow.h"
#include "tests/support/ParametersComboTest.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using Data = std::vector<DWORD_PTR>;

// Item data is an integer as wide as a pointer, so a filler that stores objects can be checked by
// comparing addresses as numbers.
DWORD_PTR Ptr(const void* p)
{
    return reinterpret_cast<DWORD_PTR>(p);
}

TEST(ComboItemLookup, FindsAndSelectsTheFirstItemWithTheData)
{
    testsupport::ComboTestWindow<> window;
    CComboBox& combo = window.combo;
    // Data 0 is looked up on purpose in an empty list: the answer has to be "not found", not a row
    // that happens to read as 0.
    EXPECT_EQ(FindComboItemByData(&combo, 0), -1);
    EXPECT_FALSE(SelectComboItemByData(&combo, 0));

    // The value 7 sits in rows 0 and 2, so a search that ran from the end or kept the last hit
    // would give 2 instead of 0.
    for (DWORD_PTR data : {DWORD_PTR{7}, DWORD_PTR{9}, DWORD_PTR{7}})
        combo.SetItemData(combo.AddString("item"), data);
    // Row 1 is chosen beforehand so that both outcomes show: a failed select must leave 1
    // standing, and the successful one for data 7 must move it to 0.
    combo.SetCurSel(1);
    EXPECT_EQ(FindComboItemByData(&combo, 7), 0);
    EXPECT_EQ(FindComboItemByData(&combo, 8), -1);

    EXPECT_FALSE(SelectComboItemByData(&combo, 8));
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_TRUE(SelectComboItemByData(&combo, 7));
    EXPECT_EQ(combo.GetCurSel(), 0);
}

// Fillers over the object tree, with the collections built as the
// configuration root builds them.
class TreeCombosTest : public ::testing::Test {
protected:
    CMORuntimeClasses m_registry;
    testsupport::ComboTestWindow<> m_window;
    // A reference into m_window, so it has to be declared after it; members are initialised in the
    // order of declaration.
    CComboBox& m_combo = m_window.combo;
};

TEST_F(TreeCombosTest, WorkingModesAndUnitsSelectByNumber)
{
    CMOMVX_WorkingModes modes;
    modes.ReloadModes(FALSE);
    // This row must be gone after the fill: the expected texts below hold the three modes and
    // nothing else.
    m_combo.AddString("stale");

    CMOMVX_WorkingMode* pRace = FillWorkingModeCombo(&m_combo, WORKINGMODE_RACE);
    EXPECT_EQ(m_window.Texts(), (Texts{"Standard mode", "Scientific mode", "Race mode"}));
    // The rows carry the addresses of the mode objects, so they mean something only as long as
    // modes is alive and unchanged.
    EXPECT_EQ(m_window.Data(), (Data{Ptr(modes.ChildAt(0)), Ptr(modes.ChildAt(1)), Ptr(modes.ChildAt(2))}));
    EXPECT_EQ(pRace, modes.ChildAt(2));
    EXPECT_EQ(m_combo.GetCurSel(), 2);
    // No mode has the number 3. The result is null and the selection, which stood at 2, is
    // cleared; unlike the unit list below, there is no fallback to the first row.
    EXPECT_EQ(FillWorkingModeCombo(&m_combo, 3), nullptr);
    EXPECT_EQ(m_combo.GetCurSel(), -1);

    CMOMVX_Units units;
    units.ReloadUnits(FALSE);
    // The result is the unit number, not the row: unit 2 is in row 1 and 2 comes back.
    EXPECT_EQ(FillUnitCombo(&m_combo, 2), 2);
    EXPECT_EQ(m_window.Texts(), (Texts{"Metric", "Imperial"}));
    EXPECT_EQ(m_window.Selected(), "Imperial");
    // An unknown unit falls back to the first.
    EXPECT_EQ(FillUnitCombo(&m_combo, 5), 1);
    EXPECT_EQ(m_window.Selected(), "Metric");

    // With no units left there is no first one to fall back to, so the result is -1, and the rows
    // of the previous fill must have been removed.
    units.RemoveAllChildren(FALSE);
    EXPECT_EQ(FillUnitCombo(&m_combo, 1), -1);
    EXPECT_EQ(m_combo.GetCount(), 0);
}

TEST_F(TreeCombosTest, ComputerRacesOfEverySubDeviceSelectTheGivenOne)
{
    CMOMVX_ComputerRaces races;
    std::vector<CMorvexObj*> made;
    // Two device nodes with one race below each. The filler has to go down both levels and list
    // the races of the two devices one after the other.
    for (const char* device : {"SDE_A", "SDE_B"}) {
        auto* pDevice = new CMOMVX_ComputerRaceDevice;
        races.InsertChild(pDevice, -1, FALSE);
        auto* pRace = new CMOMVX_ComputerRace;
        pRace->SetName(CString("Race of ") + device);
        pDevice->InsertChild(pRace, -1, FALSE);
        made.push_back(pRace);
    }
    // The race to select is given as an object, not as a number: made[1] is in row 1. Null selects
    // nothing but, as the call after this shows, is a permitted argument.
    FillComputerRaceCombo(&m_combo, made[1]);
    EXPECT_EQ(m_window.Texts(), (Texts{"Race of SDE_A", "Race of SDE_B"}));
    EXPECT_EQ(m_window.Data(), (Data{Ptr(made[0]), Ptr(made[1])}));
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    FillComputerRaceCombo(&m_combo, nullptr);
    EXPECT_EQ(m_combo.GetCurSel(), -1);
}

// Fillers over the parameters database: a copy of the staged one whose
// tables a test fills with its own rows.
class DatabaseCombosTest : public testsupport::ParametersComboTest<> {
protected:
    void SetUp() override
    {
        // The value -1 means no current sub-device. It is a global, so an id left by another test
        // would change what the select-current fills pick.
        CurrentSubdeviceId = -1;
        ParametersComboTest::SetUp();
    }
    void TearDown() override
    {
        ParametersComboTest::TearDown();
        CurrentSubdeviceId = -1;
        // The type key is emptied as well, since the test that goes through SetCurrentSubdevice
        // leaves "SDE_ON2" in it.
        CurrentSubdeviceTypeKey.Empty();
    }

    void AddDevice(int nId, const char* type, const char* name, bool bEnabled)
    {
        // Values are bound to numbered parameters, with the type of each COleVariant chosen by the
        // cast: the id goes in as a 16-bit number, and VT_BOOL marks the last one as a Boolean
        // rather than a number.
        Exec("INSERT INTO [DEVICES] ([ID], [Type], [Name], [Enabled]) VALUES (?1, ?2, ?3, ?4)",
             {COleVariant(static_cast<short>(nId)), COleVariant(type), COleVariant(name),
              COleVariant(static_cast<short>(bEnabled), VT_BOOL)});
    }
    void AddSubDevice(int nId, const char* deviceType, const char* type, const char* name)
    {
        // The id is bound as a LONG here, while AddDevice binds its id as a short.
        Exec("INSERT INTO [SUBDEVICES] ([ID], [DeviceType], [Type], [Name]) VALUES (?1, ?2, ?3, ?4)",
             {COleVariant(LONG{nId}), COleVariant(deviceType), COleVariant(type), COleVariant(name)});
    }
    // Two devices of which the second is disabled, and a sub-device of each.
    void AddDevicesAndSubDevices()
    {
        // Both tables are emptied first, so the expected lists depend on the rows below and not on
        // the staged ones.
        Exec("DELETE FROM [DEVICES]");
        Exec("DELETE FROM [SUBDEVICES]");
        AddDevice(3, "DE_ON", "On bike", true);
        AddDevice(1, "DE_OFF", "Off bike", false);
        AddDevice(7, "DE_ON2", "Second bike", true);
        // Sub-device 20 goes in before 10, yet the tests expect 10 before 20: a filler that relied
        // on insertion order would fail.
        AddSubDevice(20, "DE_ON2", "SDE_ON2", "Second rower");
        AddSubDevice(10, "DE_ON", "SDE_ON", "On rower");
        AddSubDevice(15, "DE_OFF", "SDE_OFF", "Off rower");
        // There is no device of type DE_MISSING. This row checks that a sub-device without a
        // device is left out, just like one whose device is disabled.
        AddSubDevice(16, "DE_MISSING", "SDE_MISSING", "Orphan rower");
    }
};

TEST_F(DatabaseCombosTest, DevicesListOnlyEnabledOnesAndSelectTheCurrentDevice)
{
    AddDevicesAndSubDevices();

    // Without select-current the list is filled but nothing is chosen, and the result is -1.
    EXPECT_EQ(FillDeviceCombo(&m_combo, FALSE), -1);
    EXPECT_EQ(m_window->Texts(), (Texts{"On bike", "Second bike"}));
    EXPECT_EQ(m_window->Data(), (Data{3, 7}));
    EXPECT_EQ(m_combo.GetCurSel(), -1);

    // The device is found by way of the sub-device: id 20 has the device type DE_ON2, which is the
    // device with id 7, so 7 is returned and its row selected.
    CurrentSubdeviceId = 20;
    EXPECT_EQ(FillDeviceCombo(&m_combo, TRUE), 7);
    EXPECT_EQ(m_window->Selected(), "Second bike");
    // Without select-current the current device is not selected.
    FillDeviceCombo(&m_combo, FALSE);
    EXPECT_EQ(m_combo.GetCurSel(), -1);

    // The current sub-device belongs to the disabled device: no selection.
    CurrentSubdeviceId = 15;
    FillDeviceCombo(&m_combo, TRUE);
    // The count shows that the missing selection does not come from an empty list: both enabled
    // devices are still there.
    EXPECT_EQ(m_combo.GetCount(), 2);
    EXPECT_EQ(m_combo.GetCurSel(), -1);
}

TEST_F(DatabaseCombosTest, SubDevicesOfEnabledDevicesOnly)
{
    AddDevicesAndSubDevices();

    EXPECT_EQ(FillSubdeviceCombo(&m_combo, FALSE), -1);
    EXPECT_EQ(m_window->Texts(), (Texts{"On rower", "Second rower"}));
    EXPECT_EQ(m_window->Data(), (Data{10, 20}));
    EXPECT_EQ(m_combo.GetCurSel(), -1);

    CurrentSubdeviceId = 20;
    EXPECT_EQ(FillSubdeviceCombo(&m_combo, TRUE), 20);
    EXPECT_EQ(m_window->Selected(), "Second rower");

    CurrentSubdeviceId = 15;
    // The result is the current id, 15, even though no row carries it. A caller that needs to know
    // whether a row was selected has to ask the combo, not look at the result.
    EXPECT_EQ(FillSubdeviceCombo(&m_combo, TRUE), 15);
    EXPECT_EQ(m_combo.GetCurSel(), -1);
}

TEST_F(DatabaseCombosTest, GroupsAndSubGroupsOfTheSubDeviceType)
{
    Exec("DELETE FROM [GROUPSNAME]");
    Exec("DELETE FROM [SUBGROUPSNAME]");
    const struct {
        int nGroup;
        const char* name;
    } groups[] = {{2, "Juniors"}, {1, "Seniors"}, {3, "Masters"}};
    // The groups go in as 2, 1, 3 and must come out by number. Sorting by name would put Masters
    // before Seniors, so the expected order rules that out too.
    for (const auto& g : groups)
        Exec("INSERT INTO [GROUPSNAME] ([SubDeviceType], [Group], [Name]) VALUES ('SDE_X', ?1, ?2)",
             {COleVariant(static_cast<short>(g.nGroup)), COleVariant(g.name)});
    // Group 1 exists for a second type as well; if the filter on the type were lost, "Other" would
    // show up in the list below.
    Exec("INSERT INTO [GROUPSNAME] ([SubDeviceType], [Group], [Name]) VALUES ('SDE_Y', 1, 'Other')");

    FillGroupCombo(&m_combo, "SDE_X", 2);
    EXPECT_EQ(m_window->Texts(), (Texts{"Seniors", "Juniors", "Masters"}));
    EXPECT_EQ(m_window->Data(), (Data{1, 2, 3}));
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    // An unknown group falls back to the first row, while a type without any groups gives an empty
    // list.
    FillGroupCombo(&m_combo, "SDE_X", 9);
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    FillGroupCombo(&m_combo, "SDE_NONE", 1);
    EXPECT_EQ(m_combo.GetCount(), 0);

    const struct {
        int nId;
        int nGroup;
        int nFilter;
        const char* name;
    } subGroups[] = {{12, 1, 40, "Light"}, {11, 1, 30, "Heavy"}, {13, 2, 50, "Open"}};
    // The row id becomes the item data, but the row to select is looked up by Filter. The two are
    // kept apart here: filter 40 belongs to id 12 and filter 30 to id 11.
    for (const auto& s : subGroups)
        Exec("INSERT INTO [SUBGROUPSNAME] ([ID], [SubDeviceType], [Group], [Filter], [Name]) "
             "VALUES (?1, 'SDE_X', ?2, ?3, ?4)",
             {COleVariant(LONG{s.nId}), COleVariant(static_cast<short>(s.nGroup)),
              COleVariant(static_cast<short>(s.nFilter)), COleVariant(s.name)});

    struct Case {
        int nGroup;
        int nFilter;
        BOOL bAll;
        Texts texts;
        Data data;
        int nSelected;
    };
    // Group -1 takes the sub-groups of all groups. In the first case "All" stands in row 0 with
    // data 0, then Heavy, Light and Open; filter 40 is Light, so row 2 is selected. In the second
    // case filter 99 matches nothing and row 0 is taken. Group 5 has no rows: the list stays empty
    // even though "All" is asked for, and the selection is -1.
    const Case cases[] = {
        {-1, 40, TRUE, {"All", "Heavy", "Light", "Open"}, {0, 11, 12, 13}, 2},
        {-1, 99, FALSE, {"Heavy", "Light", "Open"}, {11, 12, 13}, 0},
        {1, 30, TRUE, {"All", "Heavy", "Light"}, {0, 11, 12}, 1},
        // A single row gets no "All".
        {2, 99, TRUE, {"Open"}, {13}, 0},
        {5, 30, TRUE, {}, {}, -1},
    };
    // The cases share one combo, so each fill must also clear what the case before it left.
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.nGroup) + ", filter " + std::to_string(c.nFilter));
        FillSubGroupCombo(&m_combo, "SDE_X", c.nGroup, c.nFilter, c.bAll);
        EXPECT_EQ(m_window->Texts(), c.texts);
        EXPECT_EQ(m_window->Data(), c.data);
        EXPECT_EQ(m_combo.GetCurSel(), c.nSelected);
    }
}

TEST_F(DatabaseCombosTest, TheStagedDatabaseNamesTheRiderGroupAndItsSubGroupOfBothBikes)
{
    // No rows are added or deleted in this test: the expected names come from the staged database
    // itself.
    for (const char* type : {"SDE_ZENTROVA", "SDE_ZENTROVA_B"}) {
        SCOPED_TRACE(type);
        FillGroupCombo(&m_combo, type, 1);
        EXPECT_EQ(m_window->Texts(), (Texts{"Rider"}));
        EXPECT_EQ(m_window->Data(), (Data{1}));
        // Every module of the bikes is in sub-group 0 with filter 0: one
        // row, so no "All".
        FillSubGroupCombo(&m_combo, type, 1, 0, TRUE);
        EXPECT_EQ(m_window->Texts(), (Texts{"Pedal stroke"}));
        EXPECT_EQ(m_combo.GetCurSel(), 0);
    }
}

TEST_F(DatabaseCombosTest, ZoneFamiliesOfOneSubDeviceAndMode)
{
    CMOMVX_WorkingModes modes;
    modes.ReloadModes(FALSE);
    CMOMVX_ZonesFamilies families;
    // Builds one branch of the tree, sub-device to working mode to families, and returns the
    // families so that the test can compare addresses. The mode is given by its position in modes:
    // 0 is the standard mode and 2 the race mode.
    auto addFamilies = [&](const char* sub, int nModeIndex, std::vector<std::pair<const char*, int>> rows) {
        auto* pDevice = new CMOMVX_ZonesDevice;
        pDevice->LoadFromRecord(sub);
        families.InsertChild(pDevice, -1, FALSE);
        auto* pMode = new CMOMVX_ZonesWorkingMode;
        pMode->LoadFromRecord(dynamic_cast<const CMOMVX_WorkingMode*>(modes.ChildAt(nModeIndex)));
        pDevice->InsertChild(pMode, -1, FALSE);
        std::vector<CMOMVX_ZonesFamily*> out;
        for (const auto& [name, nId] : rows) {
            // The record set only carries values here: it is bound to the database, but the test
            // opens no query and sets the two fields by hand.
            CMPA_ZonesFamiliesSet row(g_pMOTablesMorvexParameters->GetDatabase());
            row.m_ZonesID = nId;
            row.m_ZonesType = "ZONESTYPE_STANDARD";
            auto* pFamily = new CMOMVX_ZonesFamily;
            pFamily->LoadFromRecord(row, FALSE);
            // The name is set after the load, so the text in the list is the one from rows
            // whatever the load has put there.
            pFamily->SetName(name);
            pMode->InsertChild(pFamily, -1, FALSE);
            out.push_back(pFamily);
        }
        return out;
    };
    // The branches around the wanted one are there to be mistaken for it: another sub-device in
    // the same mode, and the same sub-device in race mode with a family that also has the id 4. Id
    // 4 alone is therefore ambiguous; the filler has to match sub-device and mode first.
    addFamilies("SDE_OTHER", 0, {{"Other", 1}});
    const auto standard = addFamilies("SDE_ZENTROVA", 0, {{"Easy", 3}, {"Hard", 4}});
    addFamilies("SDE_ZENTROVA", 2, {{"Regatta", 4}});

    EXPECT_EQ(FillZonesFamilyCombo(&m_combo, "SDE_ZENTROVA", &families, WORKINGMODE_STANDARD, 4), standard[1]);
    EXPECT_EQ(m_window->Texts(), (Texts{"Easy", "Hard"}));
    EXPECT_EQ(m_window->Data(), (Data{Ptr(standard[0]), Ptr(standard[1])}));
    EXPECT_EQ(m_combo.GetCurSel(), 1);

    // No standard family has the id 9, so the first one is both selected and returned.
    EXPECT_EQ(FillZonesFamilyCombo(&m_combo, "SDE_ZENTROVA", &families, WORKINGMODE_STANDARD, 9), standard[0]);
    EXPECT_EQ(m_combo.GetCurSel(), 0);

    // No zones of that mode (or sub-device): an empty list and no family.
    EXPECT_EQ(FillZonesFamilyCombo(&m_combo, "SDE_ZENTROVA", &families, WORKINGMODE_SCIENTIFIC, 4), nullptr);
    EXPECT_EQ(m_combo.GetCount(), 0);
    EXPECT_EQ(FillZonesFamilyCombo(&m_combo, "SDE_NONE", &families, WORKINGMODE_STANDARD, 1), nullptr);
    EXPECT_EQ(m_combo.GetCount(), 0);
}

// A settings page whose sub-device list makes its choice current.
class CSubdeviceForm : public CWnd {
public:
    CComboBox combo;

protected:
    afx_msg void OnSelChange()
    {
        // GetCurSel gives -1 when nothing is selected. Item data read for that row would not be a
        // sub-device id, so such a notification is ignored.
        const int nSel = combo.GetCurSel();
        if (nSel >= 0)
            SetCurrentSubdevice(static_cast<int>(combo.GetItemData(nSel)), TRUE);
    }
    DECLARE_MESSAGE_MAP()
};

// The map ties the selection change of control 401 to the handler; the combo must be created with
// the same id, or the choice never reaches SetCurrentSubdevice.
BEGIN_MESSAGE_MAP(CSubdeviceForm, CWnd)
    ON_CBN_SELCHANGE(401, &CSubdeviceForm::OnSelChange)
END_MESSAGE_MAP()

TEST_F(DatabaseCombosTest, ChoosingASubDeviceMakesItCurrentAndAnnouncesItOnce)
{
    AddDevicesAndSubDevices();
    // The frame has to be in place before the choice is made, because it is what collects the
    // broadcasts.
    CRecordingMainFrame frame;
    CSubdeviceForm form;
    ASSERT_TRUE(form.CreateEx(0, nullptr, "Sub-device", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(form.combo.Create(DWORD{WS_CHILD | WS_VISIBLE | WS_VSCROLL} | CBS_DROPDOWNLIST,
                                  CRect(10, 10, 200, 150), &form, 401));
    // The global is set directly, which announces nothing. Id 10 is in row 0, so one step down
    // leads to id 20 in row 1.
    CurrentSubdeviceId = 10;
    ASSERT_EQ(FillSubdeviceCombo(&form.combo, TRUE), 10);
    ASSERT_EQ(form.combo.GetCurSel(), 0);

    // Keys go to the window with the focus. The queue is emptied once before the key, so that what
    // follows comes from the key press alone.
    form.combo.SetFocus();
    user::PumpMessagesUntilIdle();
    CHeadlessDisplay::PressKey(VK_DOWN);
    user::PumpMessagesUntilIdle();

    EXPECT_EQ(CurrentSubdeviceId, 20);
    // The setting is stored as text, hence "20" and not 20.
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("Morvex_CurrentSubdevice"), "20");
    EXPECT_EQ(CurrentSubdeviceTypeKey, "SDE_ON2");
    EXPECT_EQ(frame.BroadcastCodes(), std::vector<int>{UPD_DATABASE_CHANGED});

    // At the end of the list the choice stays: nothing more is announced.
    CHeadlessDisplay::PressKey(VK_DOWN);
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(frame.BroadcastCodes(), std::vector<int>{UPD_DATABASE_CHANGED});
    // The window is destroyed explicitly while form and its combo are still complete objects, not
    // left to their destructors.
    form.DestroyWindow();
}

}  // namespace
