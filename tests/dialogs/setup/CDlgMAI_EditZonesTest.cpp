// The zones editor run modally on the headless display over copies of the
// staged databases and the real configuration root: what it shows of a
// family's lists and zones, the edits of bounds, the locks of wrong input,
// the autoplacement, and what OK and Cancel leave in the configuration and
// the parameters database.

#include "dialogs/setup/CDlgMAI_EditZones.h"

#include "config/CMOMVX_WorkingModes.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "config/CMOMorvex.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/generated/ParametersSets.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORoot.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CWinApp.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using CScriptedZones = testsupport::CScriptedDialog<CDlgMAI_EditZones>;

// SetUp makes this sub-device current, while Family and the SQL below name it by its type,
// SDE_ZENTROVA. Number and type have to stay in step, or the tests would look at one device's
// families and edit another's.
constexpr int kModelASubDevice = 3;

// Empties the message queue, so that whatever an input has posted is handled before the test reads
// the result.
void Pump()
{
    user::PumpMessagesUntilIdle();
}

// The dialog works on a copy of the zones families, so a test has two views. Family and FirstList
// reach the configuration, and the dialog's GetCurrentFamily and GetCurrentZones reach the copy
// under edit. Expectations inside a script mostly read the copy, those after Run the
// configuration.
class EditZonesTest : public SystemDatabasesTest {
protected:
    // Builds the state the dialog reads from globals, in order: databases, application, error
    // list, root, sub-device, working mode, families. An ASSERT that fails here keeps the test
    // body from running.
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        m_app = std::make_unique<CWinApp>("Morvex");
        // Boxes go to the recorder from here on. A question takes its reply from questionAnswers,
        // and the tests count the calls and compare their texts.
        AfxSetUiServices(&m_ui);
        m_errors = std::unique_ptr<CMorvexObj>(CreateObjectByTypeId(CMOMVX_Errors::kTypeId));
        m_errors->Init();
        m_root.reset(CreateObjectByTypeId(CMORoot::TypeId));
        m_root->Init();
        static_cast<CMORoot*>(m_root.get())->LoadAll();
        ASSERT_NE(g_pMOMorvex, nullptr);
        SetCurrentSubdevice(kModelASubDevice, FALSE);
        ASSERT_NE(g_pMOMVX_WorkingModes, nullptr);
        // Modes are loaded just when LoadAll has left none, so a filled list is not loaded a
        // second time.
        if (g_pMOMVX_WorkingModes->GetChildCount() == 0)
            g_pMOMVX_WorkingModes->ReloadModes(FALSE);
        // Family searches the standard mode alone, so the dialog has to open in that mode for both
        // to mean the same families.
        CurrentWorkingMode = WORKINGMODE_STANDARD;
        ASSERT_NE(g_pMOMVX_ZonesFamilies, nullptr);
        g_pMOMVX_ZonesFamilies->ReloadFamilies(FALSE);
        ASSERT_NE(Family(1), nullptr) << "the staged family of the model-A bike";
    }
    void TearDown() override
    {
        // Windows go first, while the configuration they show still exists. The pump then handles
        // what their destruction posted, and the temporary CWnd wrappers are dropped before the
        // application object goes.
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        m_root.reset();
        // A null global once the root is gone means that the error list has been destroyed
        // already. The pointer is then released without a delete, since the reset below would
        // destroy the object a second time.
        if (g_pMOMVX_Errors == nullptr)
            (void)m_errors.release();
        m_errors.reset();
        m_app.reset();
        user::ResetInputState();
        SystemDatabasesTest::TearDown();
    }

    // Opens the dialog modally, runs the script inside its message loop and returns the ID that
    // ended it, such as IDCANCEL. The scripts close the dialog themselves with OK or Cancel. An
    // ASSERT that fails in a script leaves the script, not the test around it.
    INT_PTR Run(const std::function<void(CScriptedZones&)>& script, int nFamily = 1)
    {
        CScriptedZones dialog(nFamily, nullptr);
        // The pump lets the dialog finish what its opening has posted before the script touches a
        // control. The cast gives the script the full scripted type, whose dialog members it uses.
        dialog.script = [script](auto& d) {
            Pump();
            script(static_cast<CScriptedZones&>(d));
        };
        return dialog.DoModal();
    }

    // The configuration's family of the model-A bike in standard mode.
    static CMOMVX_ZonesFamily* Family(int nId)
    {
        // Walks the tree from device to working mode to family and gives null when nothing
        // matches. It starts at the global on each call, because OK puts another collection there
        // and a reload rebuilds the families. A family pointer kept across either must not be used
        // again.
        for (int d = 0; d < g_pMOMVX_ZonesFamilies->GetChildCount(); ++d) {
            auto* pDevice = dynamic_cast<CMOMVX_ZonesDevice*>(g_pMOMVX_ZonesFamilies->ChildAt(d));
            if (pDevice == nullptr || pDevice->GetSubDeviceType() != "SDE_ZENTROVA")
                continue;
            for (int m = 0; m < pDevice->GetChildCount(); ++m) {
                auto* pMode = dynamic_cast<CMOMVX_ZonesWorkingMode*>(pDevice->ChildAt(m));
                if (pMode == nullptr || pMode->GetModeNumber() != WORKINGMODE_STANDARD)
                    continue;
                for (int f = 0; f < pMode->GetChildCount(); ++f) {
                    auto* pFamily = dynamic_cast<CMOMVX_ZonesFamily*>(pMode->ChildAt(f));
                    if (pFamily != nullptr && pFamily->GetZonesId() == nId)
                        return pFamily;
                }
            }
        }
        return nullptr;
    }
    // A copy of the staged family as family 7, "Second".
    static void AddSecondFamily()
    {
        CDaoDatabase& db = *g_pMOTablesMorvexParameters->GetDatabase();
        CByteArray bytes;
        {
            // The block closes the recordset before the INSERT below runs on the same database.
            // The zone bytes are copied out first because they belong to the recordset.
            CMPA_ZonesFamiliesSet set(&db);
            ASSERT_GT(set.OpenSql("SELECT * FROM [ZONESFAMILIES] WHERE ZonesID = 1 AND SubDeviceType = "
                                  "'SDE_ZENTROVA' AND ZonesType = 'ZONESTYPE_STANDARD'"),
                      0);
            bytes.Copy(set.m_Zones);
        }
        // The bytes go in as a bound parameter, unchanged, so family 7 starts with the same lists
        // and zones as family 1. Its Default flag is false, and the tests rely on family 1 staying
        // the preselected one.
        db.Execute("INSERT INTO [ZONESFAMILIES] ([SubDeviceType], [ZonesType], [Name], [ZonesID], [Zones], [Comment], "
                   "[Default]) VALUES ('SDE_ZENTROVA', 'ZONESTYPE_STANDARD', 'Second', 7, ?1, '', ?2)",
                   {COleVariant(bytes), COleVariant(static_cast<short>(0), VT_BOOL)});
        // The new row is known to the tables alone until the families are read again. The reload
        // also replaces the families in memory, so a change made to them earlier and not saved
        // would be lost.
        g_pMOMVX_ZonesFamilies->ReloadFamilies(FALSE);
        ASSERT_NE(Family(7), nullptr);
    }
    // The first zones list of family 1 in the configuration, not in the dialog's copy. Family 1
    // has to exist, which SetUp asserts and which a test checks again after a reload.
    static CMOMVX_Zones* FirstList() { return dynamic_cast<CMOMVX_Zones*>(Family(1)->ChildAt(0)); }
    // The first list made a range of 0 to 400 with one zone of 0.25 to 0.5.
    static void OneZoneFrom100To200()
    {
        // The change is made in memory. A test that compares table rows with it has to call Save
        // first.
        CMOMVX_Zones* pList = FirstList();
        ASSERT_NE(pList, nullptr);
        pList->DeleteAllChildren();
        pList->SetRangeX(0.0, 400.0);
        auto* pZone = CreateTypedNode<CMOMVX_Zone>(CMOMVX_Zone::kTypeId, "Tempo");
        pZone->Init(nullptr);
        // Bounds are stored as fractions of the range, not as values: 0.25 * 400 = 100 and 0.5 *
        // 400 = 200.
        pZone->SetBounds(0.25, 0.5);
        pList->InsertChild(pZone, -1, TRUE);
    }

    // Replaces the whole text in one change, so the dialog never sees the "3" and "30" on the way
    // to "300". The text also reaches a disabled field, which a user could not type into.
    static void Type(CWnd& dialog, int nId, LPCTSTR lpszText)
    {
        dialog.SetDlgItemText(nId, lpszText);
        Pump();
    }
    // Sends the click straight to the dialog, past the button. The handler is thus reached even
    // when the button is disabled, and a check box does not change its mark by it.
    static void Press(CWnd& dialog, int nId)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0);
        Pump();
    }
    static std::string Text(CWnd& dialog, int nId)
    {
        CString strText;
        dialog.GetDlgItemText(nId, strText);
        return strText.str();
    }
    static bool Enabled(CWnd& dialog, int nId) { return dialog.GetDlgItem(nId)->IsWindowEnabled() != FALSE; }
    // Row -1 is the heading. Column 0 holds the name, 1 and 2 the lower bound as value and
    // percentage, 3 and 4 the upper bound likewise.
    static std::string Cell(const CMorvexUCGrid& grid, int nCol, long nRow)
    {
        return CString(grid.QuickGetText(nCol, nRow)).str();
    }
    static void SelectZone(CDlgMAI_EditZones& dialog, long nRow)
    {
        dialog.m_gridZones.GotoRow(nRow, FALSE, -1);
        Pump();
    }
    // SetCurSel sends no CBN_SELCHANGE, so the notification that a user's choice would cause is
    // sent by hand.
    static void ChooseFamily(CDlgMAI_EditZones& dialog, int nIndex)
    {
        dialog.m_comboFamily.SetCurSel(nIndex);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAI_EZ_FAMILY, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.m_comboFamily.GetSafeHwnd()));
        Pump();
    }
    // The mark is set before the click is sent, because Press does not toggle it and the dialog
    // would otherwise find the old state.
    static void SetInputInPercent(CDlgMAI_EditZones& dialog, bool bPercent)
    {
        dialog.CheckDlgButton(IDC_MAI_EZ_IN_PERCENT, bPercent ? BST_CHECKED : BST_UNCHECKED);
        Press(dialog, IDC_MAI_EZ_IN_PERCENT);
    }
    std::vector<std::string> InfoTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text.str());
        return texts;
    }
    // Puts the rows of the families table into one text, so that two calls can be compared for
    // "nothing was written". The fixed sort order keeps equal tables equal as text. ZonesID and
    // the Default flag are not part of it, so a change of those alone would not show.
    static std::string FamilyRowsBlob()
    {
        std::string rows;
        CMPA_ZonesFamiliesSet set(g_pMOTablesMorvexParameters->GetDatabase());
        if (set.OpenSql("SELECT * FROM [ZONESFAMILIES] ORDER BY ZONESTYPE, SUBDEVICETYPE, ZONESID") > 0)
            for (; !set.IsEOF(); set.MoveNext()) {
                // The byte count stands before the bytes, so a zone list that grew or shrank shows
                // at once in a failure message.
                rows += set.m_SubDeviceType.str() + "|" + set.m_Name.str() + "|" + set.m_Comment.str() + "|" +
                        std::to_string(set.m_Zones.GetSize()) + "|";
                for (INT_PTR i = 0; i < set.m_Zones.GetSize(); ++i)
                    rows += std::to_string(set.m_Zones[i]) + ",";
                rows += "\n";
            }
        return rows;
    }

    // Stands in for the main frame and counts its refills, by which a test sees that OK has
    // refreshed it.
    CRecordingMainFrame m_frame;
    std::unique_ptr<CWinApp> m_app;
    // Held apart from the root, although the root's destruction may take the object along;
    // TearDown settles which of the two deletes it.
    std::unique_ptr<CMorvexObj> m_errors;
    std::unique_ptr<CMorvexObj> m_root;
};

TEST_F(EditZonesTest, BoundsShowAsValuesOfTheRangeAndAsPercentagesInTheGridAndTheFields)
{
    OneZoneFrom100To200();
    Run([&](CScriptedZones& dialog) {
        EXPECT_EQ(Text(dialog, IDC_MAI_EZ_MIN), "0.00000");
        EXPECT_EQ(Text(dialog, IDC_MAI_EZ_MAX), "400.00000");
        const CGrid_MAI_EditZones& grid = dialog.m_gridZones;
        ASSERT_EQ(grid.GetNumberRows(), 1);
        EXPECT_EQ(Cell(grid, 0, 0), "Tempo");
        // 0 + 0.25 * 400 = 100, with the stored fraction shown beside it as 25 percent.
        EXPECT_EQ(Cell(grid, 1, 0), "100");
        EXPECT_EQ(Cell(grid, 2, 0), "25");
        EXPECT_EQ(Cell(grid, 3, 0), "200");
        EXPECT_EQ(Cell(grid, 4, 0), "50");
        EXPECT_EQ(Cell(grid, 1, -1), "[" + FirstList()->GetUnit().str() + "]");
        EXPECT_EQ(Cell(grid, 2, -1), "[%]");
        // Nothing selected: the zone fields are empty and shut.
        EXPECT_FALSE(Enabled(dialog, IDC_MAI_EZ_ZONE_NAME));
        EXPECT_FALSE(Enabled(dialog, IDC_MAI_EZ_DELETE));
        // Nothing has been changed yet. The same button is open at the end of the script, after
        // the edits.
        EXPECT_FALSE(Enabled(dialog, IDOK));

        SelectZone(dialog, 0);
        EXPECT_EQ(Text(dialog, IDC_MAI_EZ_ZONE_NAME), "Tempo");
        EXPECT_EQ(Text(dialog, IDC_MAI_EZ_FROM_VALUE), "100");
        EXPECT_EQ(Text(dialog, IDC_MAI_EZ_FROM_PERCENT), "25");
        EXPECT_EQ(Text(dialog, IDC_MAI_EZ_TILL_VALUE), "200");
        EXPECT_EQ(Text(dialog, IDC_MAI_EZ_TILL_PERCENT), "50");
        EXPECT_TRUE(Enabled(dialog, IDC_MAI_EZ_DELETE));
        EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(IDC_MAI_EZ_ZONE_NAME)->GetSafeHwnd());
        // Value and percentage fields take turns by input mode. The mode the dialog opens in comes
        // from a stored setting, so the test ties visibility to the mode instead of expecting one
        // of them.
        EXPECT_EQ(dialog.GetDlgItem(IDC_MAI_EZ_FROM_VALUE)->IsWindowVisible() != FALSE,
                  !dialog.IsInputInPercent());
        // The picture is for a person to look at; nothing compares it.
        GetHeadlessDisplay()->Screenshot(dialog.GetSafeHwnd(), (::testing::TempDir() + "edit_zones.png").c_str());

        // A value typed is placed in the range; a new maximum moves every value.
        Type(dialog, IDC_MAI_EZ_TILL_VALUE, "300");
        // 300 / 400 = 0.75. The typed value is turned back into a fraction before it is stored.
        EXPECT_DOUBLE_EQ(dialog.GetCurrentZones()->GetZone(0)->GetTill(), 0.75);
        EXPECT_EQ(Cell(grid, 4, 0), "75");
        // The fractions stay and the values follow: 0.25 * 800 = 200 and 0.75 * 800 = 600.
        Type(dialog, IDC_MAI_EZ_MAX, "800");
        EXPECT_EQ(Cell(grid, 1, 0), "200");
        EXPECT_EQ(Cell(grid, 3, 0), "600");
        EXPECT_EQ(Text(dialog, IDC_MAI_EZ_TILL_VALUE), "600");
        EXPECT_TRUE(Enabled(dialog, IDOK));
        Press(dialog, IDCANCEL);
    });
}

TEST_F(EditZonesTest, BoundsAreNotTakenAsValuesWhileTheRangeIsEmpty)
{
    OneZoneFrom100To200();
    // The zone keeps its fractions 0.25 and 0.5, but the range now has no width. Turning a value
    // into a fraction would divide by 400 - 400 in effect, that is by zero.
    FirstList()->SetRangeX(0.0, 0.0);
    Run([&](CScriptedZones& dialog) {
        SelectZone(dialog, 0);
        // Every value is the minimum: a typed value has no place in the range.
        EXPECT_FALSE(Enabled(dialog, IDC_MAI_EZ_FROM_VALUE));
        EXPECT_FALSE(Enabled(dialog, IDC_MAI_EZ_TILL_VALUE));
        // The field is disabled, yet the text arrives. This checks that the change itself is
        // ignored, not merely that the field is shut: 50 over a width of zero would be infinite.
        Type(dialog, IDC_MAI_EZ_FROM_VALUE, "50");
        const CMOMVX_Zone* pZone = dialog.GetCurrentZones()->GetZone(0);
        EXPECT_DOUBLE_EQ(pZone->GetFrom(), 0.25);
        // The percentages still take input.
        EXPECT_TRUE(Enabled(dialog, IDC_MAI_EZ_FROM_PERCENT));
        Type(dialog, IDC_MAI_EZ_FROM_PERCENT, "10");
        EXPECT_DOUBLE_EQ(pZone->GetFrom(), 0.1);
        // With a range the values take input again.
        Type(dialog, IDC_MAI_EZ_MAX, "100");
        EXPECT_TRUE(Enabled(dialog, IDC_MAI_EZ_FROM_VALUE));
        // With the width back at 100 the value can be placed: 20 / 100 = 0.2.
        Type(dialog, IDC_MAI_EZ_FROM_VALUE, "20");
        EXPECT_DOUBLE_EQ(pZone->GetFrom(), 0.2);
        // The upper bound was not typed in this test, so it must have come through the empty range
        // as a finite number.
        EXPECT_TRUE(std::isfinite(pZone->GetTill()));
        Press(dialog, IDCANCEL);
    });
}

TEST_F(EditZonesTest, WrongInputLocksEverythingButTheFieldsThatPutItRight)
{
    OneZoneFrom100To200();
    // These controls are locked in both correction states. The loops below add the ones that
    // differ: minimum, maximum and count are shut while a lower bound is wrong, but open while the
    // count is wrong.
    const std::vector<int> others = {IDC_MAI_EZ_FAMILY, IDC_MAI_EZ_ADD,       IDC_MAI_EZ_DELETE, IDC_MAI_EZ_DELETE_ALL,
                                     IDC_MAI_EZ_IN_PERCENT, IDC_MAI_EZ_AUTOPLACE, static_cast<int>(IDOK)};
    Run([&](CScriptedZones& dialog) {
        // Percent mode comes first, so that the field given the wrong text is the one in use, and
        // it must stay open for the correction.
        SetInputInPercent(dialog, true);
        SelectZone(dialog, 0);
        Type(dialog, IDC_MAI_EZ_FROM_PERCENT, "120");
        EXPECT_EQ(dialog.GetState(), CDlgMAI_EditZones::StateFromCorrection);
        for (int nId : others)
            EXPECT_FALSE(Enabled(dialog, nId)) << nId;
        for (int nId : {IDC_MAI_EZ_MIN, IDC_MAI_EZ_MAX, IDC_MAI_EZ_COUNT, IDC_MAI_EZ_ZONE_NAME, IDC_MAI_EZ_TILL_PERCENT})
            EXPECT_FALSE(Enabled(dialog, nId)) << nId;
        EXPECT_FALSE(dialog.m_gridZones.IsWindowEnabled());
        EXPECT_FALSE(dialog.m_gridModules.IsWindowEnabled());
        EXPECT_TRUE(Enabled(dialog, IDC_MAI_EZ_FROM_PERCENT));
        EXPECT_DOUBLE_EQ(dialog.GetCurrentZones()->GetZone(0)->GetFrom(), 0.25) << "the wrong text is not taken";
        // A readable percentage ends the correction state, and just then is the fraction replaced,
        // from 0.25 to 0.3.
        Type(dialog, IDC_MAI_EZ_FROM_PERCENT, "30");
        EXPECT_EQ(dialog.GetState(), CDlgMAI_EditZones::StateNormal);
        EXPECT_DOUBLE_EQ(dialog.GetCurrentZones()->GetZone(0)->GetFrom(), 0.3);
        EXPECT_TRUE(Enabled(dialog, IDOK));

        // An unreadable zone count leaves the range and the count usable.
        Type(dialog, IDC_MAI_EZ_COUNT, "x5");
        EXPECT_EQ(dialog.GetState(), CDlgMAI_EditZones::StateRangeCorrection);
        for (int nId : others)
            EXPECT_FALSE(Enabled(dialog, nId)) << nId;
        for (int nId : {IDC_MAI_EZ_MIN, IDC_MAI_EZ_MAX, IDC_MAI_EZ_MIN_COLOR, IDC_MAI_EZ_COUNT})
            EXPECT_TRUE(Enabled(dialog, nId)) << nId;
        Type(dialog, IDC_MAI_EZ_COUNT, "5");
        EXPECT_EQ(dialog.GetState(), CDlgMAI_EditZones::StateNormal);
        EXPECT_EQ(dialog.GetCurrentZones()->GetZoneNumber(), 5);
        Press(dialog, IDCANCEL);
    });
}

TEST_F(EditZonesTest, AutoplaceDividesTheRangeIntoEvenZonesWithStepColours)
{
    // One count typed into the dialog and the list expected after autoplacement. A refused count
    // is expected to leave the single zone set up before, with its bounds and colour.
    struct Case {
        const char* count;
        std::vector<std::pair<double, double>> bounds;
        std::vector<COLORREF> colours;
        bool refused;
    };
    // With n zones, zone i runs from i/n to (i+1)/n. The colour goes from the first to the last in
    // n-1 steps with the fraction dropped: for n = 5, 255 - 255 * 1/4 = 191.25 gives 191. One zone
    // takes the first colour, a count of 0 empties the list, and 101 is one above the limit.
    const Case cases[] = {
        {"5",
         {{0.0, 0.2}, {0.2, 0.4}, {0.4, 0.6}, {0.6, 0.8}, {0.8, 1.0}},
         {RGB(255, 255, 255), RGB(191, 191, 191), RGB(127, 127, 127), RGB(63, 63, 63), RGB(0, 0, 0)},
         false},
        {"1", {{0.0, 1.0}}, {RGB(255, 255, 255)}, false},
        {"0", {}, {}, false},
        {"101", {{0.25, 0.5}}, {RGB(1, 2, 3)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        OneZoneFrom100To200();
        // This colour is neither end of the colour range, so a zone left alone can be told from
        // one that autoplacement made.
        FirstList()->GetZone(0)->SetColor(RGB(1, 2, 3));
        FirstList()->SetColors(RGB(255, 255, 255), RGB(0, 0, 0));
        // The recorder is emptied for each case, because the counts of boxes below are meant per
        // case.
        m_ui.Clear();
        Run([&](CScriptedZones& dialog) {
            Type(dialog, IDC_MAI_EZ_COUNT, c.count);
            Press(dialog, IDC_MAI_EZ_AUTOPLACE);
            const CMOMVX_Zones* pList = dialog.GetCurrentZones();
            ASSERT_EQ(pList->GetChildCount(), static_cast<int>(c.bounds.size()));
            for (int i = 0; i < pList->GetChildCount(); ++i) {
                // Fractions such as 0.6 have no exact binary form, and the way they are computed
                // may differ in the last digits, hence a tolerance.
                EXPECT_NEAR(pList->GetZone(i)->GetFrom(), c.bounds[i].first, 1e-12) << i;
                EXPECT_NEAR(pList->GetZone(i)->GetTill(), c.bounds[i].second, 1e-12) << i;
                EXPECT_EQ(pList->GetZone(i)->GetColor(), c.colours[i]) << i;
            }
            EXPECT_EQ(dialog.m_gridZones.GetNumberRows(), pList->GetChildCount());
            if (c.refused) {
                EXPECT_EQ(InfoTexts(), std::vector<std::string>{"Maximum 100 zones allowed!"});
                EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(IDC_MAI_EZ_COUNT)->GetSafeHwnd());
            } else {
                EXPECT_EQ(Cell(dialog.m_gridZones, 0, 0).substr(0, 4), c.bounds.empty() ? "" : "Zone");
            }
            Press(dialog, IDCANCEL);
        });
        // Exactly one question is raised per case, in the refused one as well.
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox).size(), 1U);
    }
}

TEST_F(EditZonesTest, AddAppendsAFifthOfTheRangeAndDeleteAsksFirst)
{
    OneZoneFrom100To200();
    Run([&](CScriptedZones& dialog) {
        for (int i = 0; i < 4; ++i)
            Press(dialog, IDC_MAI_EZ_ADD);
        Press(dialog, IDC_MAI_EZ_ADD);
        const CMOMVX_Zones* pList = dialog.GetCurrentZones();
        ASSERT_EQ(pList->GetChildCount(), 6);
        // The sixth zone lies beyond the range, as the rider may want.
        EXPECT_EQ(pList->GetZone(5)->GetName(), "New");
        // The new zone starts at 5 * 0.2 = 1.0, by the five zones already there. It does not join
        // on to the zone before it: four steps of 0.2 from 0.5 would have led to 1.3.
        EXPECT_DOUBLE_EQ(pList->GetZone(5)->GetFrom(), 1.0);
        EXPECT_DOUBLE_EQ(pList->GetZone(5)->GetTill(), 1.2);
        EXPECT_EQ(pList->GetZone(5)->GetColor(), RGB(0, 0, 0));

        SelectZone(dialog, 0);
        // One scripted answer serves one question. The second delete below finds none left and is
        // expected to go ahead.
        m_ui.questionAnswers = {QuestionAnswer::No};
        Press(dialog, IDC_MAI_EZ_DELETE);
        EXPECT_EQ(pList->GetChildCount(), 6);
        SelectZone(dialog, 0);
        Press(dialog, IDC_MAI_EZ_DELETE);
        ASSERT_EQ(pList->GetChildCount(), 5);
        // The first zone, "Tempo", is gone and an added one has moved up to row 0. The empty name
        // field shows that the selection does not pass to it.
        EXPECT_EQ(pList->GetZone(0)->GetName(), "New");
        EXPECT_EQ(Text(dialog, IDC_MAI_EZ_ZONE_NAME), "");
        m_ui.questionAnswers = {QuestionAnswer::No};
        Press(dialog, IDC_MAI_EZ_DELETE_ALL);
        EXPECT_EQ(pList->GetChildCount(), 5);
        Press(dialog, IDC_MAI_EZ_DELETE_ALL);
        EXPECT_EQ(pList->GetChildCount(), 0);
        EXPECT_FALSE(Enabled(dialog, IDC_MAI_EZ_DELETE_ALL));
        // Read before Cancel, so the four are the two refused and the two accepted deletions, in
        // that order for one zone and then for all.
        const std::vector<CRecordingUiServices::Call> questions = m_ui.CallsOf(CRecordingUiServices::Kind::QuestionBox);
        ASSERT_EQ(questions.size(), 4U);
        EXPECT_EQ(questions[0].text, "Are You sure that You want to delete selected Zone?");
        EXPECT_EQ(questions[3].text, "Are You sure that You want to delete all Zones?");
        Press(dialog, IDCANCEL);
    });
}

TEST_F(EditZonesTest, CancelAfterEditingSeveralFamiliesLeavesTheConfigurationAsItWas)
{
    AddSecondFamily();
    const std::string rowsBefore = FamilyRowsBlob();
    // The address is kept to be compared, since OK puts another object in this place and Cancel
    // must not.
    const CMOMVX_ZonesFamilies* pCollection = g_pMOMVX_ZonesFamilies;
    const int nZonesBefore = FirstList()->GetChildCount();
    const std::string strSetting = g_pMPA_ParametersSet->GetParameter(CDlgMAI_EditZones::InputInPercentKey).str();

    EXPECT_EQ(Run([&](CScriptedZones& dialog) {
                  ASSERT_EQ(dialog.m_comboFamily.GetCount(), 2);
                  Type(dialog, IDC_MAI_EZ_NAME, "Renamed");
                  Press(dialog, IDC_MAI_EZ_DELETE_ALL);
                  // Changes family while edits of the first are pending, so that Cancel has to
                  // drop edits of two families. The name typed for the first must not turn up in
                  // the second.
                  ChooseFamily(dialog, 1);
                  EXPECT_NE(dialog.GetCurrentFamily()->GetName(), "Renamed");
                  Type(dialog, IDC_MAI_EZ_COMMENT, "changed");
                  Press(dialog, IDC_MAI_EZ_ADD);
                  SetInputInPercent(dialog, !dialog.IsInputInPercent());
                  Press(dialog, IDCANCEL);
              }),
              IDCANCEL);

    // Three places are checked in turn: the collection in memory, the rows of the table and the
    // stored input mode.
    EXPECT_EQ(g_pMOMVX_ZonesFamilies, pCollection);
    EXPECT_NE(Family(1)->GetName(), "Renamed");
    EXPECT_EQ(FirstList()->GetChildCount(), nZonesBefore);
    EXPECT_NE(Family(7)->GetComment(), "changed");
    EXPECT_EQ(FamilyRowsBlob(), rowsBefore);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter(CDlgMAI_EditZones::InputInPercentKey).str(), strSetting);
}

TEST_F(EditZonesTest, OkSavesTheFamiliesAndTheSubDevicesFamilyAndPutsTheCopyInPlace)
{
    OneZoneFrom100To200();
    // The table now holds the single zone up to 0.5, so the 0.6 read back at the end can come from
    // nowhere but OK.
    g_pMOMVX_ZonesFamilies->Save();
    const int nRefills = m_frame.refills;
    EXPECT_EQ(Run([&](CScriptedZones& dialog) {
                  Type(dialog, IDC_MAI_EZ_NAME, "My zones");
                  SetInputInPercent(dialog, true);
                  SelectZone(dialog, 0);
                  Type(dialog, IDC_MAI_EZ_TILL_PERCENT, "60");
                  Press(dialog, IDOK);
              }),
              IDOK);

    // The configuration holds the editor's copy, and the root holds it.
    ASSERT_NE(g_pMOMVX_ZonesFamilies, nullptr);
    // The copy must be hung into the tree under the root, not just be reached through the global.
    EXPECT_EQ(g_pMOMVX_ZonesFamilies->GetParent(), g_pMOMorvex);
    EXPECT_EQ(Family(1)->GetName(), "My zones");
    EXPECT_GT(m_frame.refills, nRefills);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter(CDlgMAI_EditZones::InputInPercentKey), "1");
    EXPECT_EQ(g_pMPA_SubDevicesSet->GetZonesFamily("SDE_ZENTROVA"), 1);

    // What was written loads back.
    g_pMOMVX_ZonesFamilies->ReloadFamilies(FALSE);
    ASSERT_NE(Family(1), nullptr);
    EXPECT_EQ(Family(1)->GetName(), "My zones");
    ASSERT_EQ(FirstList()->GetChildCount(), 1);
    EXPECT_DOUBLE_EQ(FirstList()->GetZone(0)->GetTill(), 0.6);
    EXPECT_DOUBLE_EQ(FirstList()->GetMaxX(), 400.0);
}

TEST_F(EditZonesTest, OkRecordsTheChosenFamilyForTheSubDevice)
{
    AddSecondFamily();
    Run([&](CScriptedZones& dialog) {
        EXPECT_EQ(dialog.GetCurrentFamily()->GetZonesId(), 1) << "the preselected family";
        ChooseFamily(dialog, 1);
        EXPECT_EQ(Text(dialog, IDC_MAI_EZ_NAME), "Second");
        EXPECT_TRUE(Enabled(dialog, IDOK));
        Press(dialog, IDOK);
    });
    // The sub-device's record holds the ZonesID, 7, and not the index 1 of the combo box.
    EXPECT_EQ(g_pMPA_SubDevicesSet->GetZonesFamily("SDE_ZENTROVA"), 7);
}

TEST_F(EditZonesTest, ADatabaseErrorOnOkIsShownAndNothingIsWrittenOrReplaced)
{
    OneZoneFrom100To200();
    // The table is brought level with the memory first, so that a difference in the rows later can
    // come from OK alone.
    ASSERT_EQ(g_pMOMVX_ZonesFamilies->Save(), 1);
    const std::string rowsBefore = FamilyRowsBlob();
    const CMOMVX_ZonesFamilies* pCollection = g_pMOMVX_ZonesFamilies;
    const CString strSetting = g_pMPA_ParametersSet->GetParameter(CDlgMAI_EditZones::InputInPercentKey);
    {
        // The trigger makes SQLite abort the insert of a row named "Refused", so the failure
        // strikes in the middle of saving. The block ends the statement before the dialog uses the
        // database.
        CDaoStatement trigger(g_pMOTablesMorvexParameters->GetDatabase()->Connection().Handle(),
                              "CREATE TRIGGER refuse BEFORE INSERT ON ZonesFamilies WHEN NEW.Name = 'Refused' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        trigger.Step();
    }
    // Has to be taken inside the script, between OK and Cancel: once DoModal has returned, the
    // window is gone either way.
    bool bStillOpen = false;
    EXPECT_EQ(Run([&](CScriptedZones& dialog) {
                  Type(dialog, IDC_MAI_EZ_NAME, "Refused");
                  SetInputInPercent(dialog, !dialog.IsInputInPercent());
                  Press(dialog, IDOK);
                  bStillOpen = dialog.GetSafeHwnd() != nullptr && dialog.IsWindowVisible();
                  // The failed OK has not closed the dialog, so it is this press that ends it and
                  // gives IDCANCEL as the result.
                  Press(dialog, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1U);
    EXPECT_EQ(FamilyRowsBlob(), rowsBefore);
    EXPECT_EQ(g_pMOMVX_ZonesFamilies, pCollection);
    EXPECT_NE(Family(1)->GetName(), "Refused");
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter(CDlgMAI_EditZones::InputInPercentKey), strSetting)
        << "the setting is rolled back with the families";
}

TEST_F(EditZonesTest, WithoutZonesForTheSubDeviceOnlyCancelIsLeft)
{
    // The switch comes before the loop, because the loop compares with CurrentSubdeviceTypeKey,
    // which has to name the new sub-device by then.
    SetCurrentSubdevice(28, FALSE);
    // The model-B bike's families are dropped from the configuration.
    for (int d = 0; d < g_pMOMVX_ZonesFamilies->GetChildCount(); ++d) {
        auto* pDevice = dynamic_cast<CMOMVX_ZonesDevice*>(g_pMOMVX_ZonesFamilies->ChildAt(d));
        if (pDevice != nullptr && pDevice->GetSubDeviceType() == CurrentSubdeviceTypeKey)
            pDevice->RemoveAllChildren(TRUE);
    }
    Run([&](CScriptedZones& dialog) {
        EXPECT_EQ(dialog.m_comboFamily.GetCount(), 0);
        EXPECT_EQ(dialog.GetCurrentFamily(), nullptr);
        for (int nId : {IDC_MAI_EZ_FAMILY, IDC_MAI_EZ_NAME, IDC_MAI_EZ_MIN, IDC_MAI_EZ_COUNT, IDC_MAI_EZ_AUTOPLACE,
                        IDC_MAI_EZ_ADD, IDC_MAI_EZ_IN_PERCENT, static_cast<int>(IDOK)})
            EXPECT_FALSE(Enabled(dialog, nId)) << nId;
        EXPECT_TRUE(Enabled(dialog, IDCANCEL));
        // Both buttons are disabled, but Press reaches their handlers all the same. With no
        // current family they must do nothing, and OK must leave the dialog open for the Cancel
        // that follows.
        Press(dialog, IDC_MAI_EZ_ADD);
        Press(dialog, IDOK);
        Press(dialog, IDCANCEL);
    });
}

}  // namespace
