// The computer-races editor as the program runs it: command 2771 in the
// started main frame opens it on the current sub-device; times and names
// are typed key by key, and OK writes the races and the start time delay
// into the parameters database, where the next command finds them.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"
#include "config/CMOMVX_ComputerRaces.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ComputerRacesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/races/CDlgPFL_EditComputerRaces.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ModalDriver.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using apptest::Pump;

void ClickItem(HWND dialog, int id)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
}

void Retype(HWND dialog, int id, const char* text)
{
    ClickItem(dialog, id);
    ::SendMessage(::GetDlgItem(dialog, id), EM_SETSEL, 0, -1);
    if (*text == '\0')
        CHeadlessDisplay::PressKey(VK_DELETE);
    else
        CHeadlessDisplay::TypeText(text);
    Pump();
}

bool Enabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

// The controls that are usable, of those the editor switches.
std::vector<int> UsableControls(HWND dialog)
{
    std::vector<int> ids;
    for (int id : std::initializer_list<int>{IDC_PFL_CR_GRID, IDC_PFL_CR_ADD, IDC_PFL_CR_DELETE, IDC_PFL_CR_DELETE_ALL, IDC_PFL_CR_NAME,
                   IDC_PFL_CR_RACE_TYPE, IDC_PFL_CR_VALUE, IDC_PFL_CR_TIME, IDC_PFL_CR_START_DELAY,
                   IDC_PFL_CR_DEVICE, IDOK})
        if (Enabled(dialog, id))
            ids.push_back(id);
    return ids;
}

struct Row {
    LONG id;
    CString name;
    CString subDevice;
    double value;
    CString time;
};

std::vector<Row> StoredRows()
{
    std::vector<Row> rows;
    CMPA_ComputerRacesSet* pSet = g_pMPA_ComputerRacesSet;
    for (int n = pSet->OpenSql("SELECT * FROM [COMPUTERRACES] ORDER BY ID"); n > 0 && !pSet->IsEOF(); pSet->MoveNext())
        rows.push_back({pSet->m_ID, pSet->m_Name, pSet->m_SubDeviceType, pSet->m_Value, pSet->m_Time});
    return rows;
}

class EditComputerRacesEndToEndTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        SetParameter("Morvex_CurrentSubdevice", "3");
        CShellDialogs::Set(&m_dialogs);
        ASSERT_TRUE(m_app->InitInstance());
        m_pFrame = m_app->GetMorvexMainFrame();
        ASSERT_NE(m_pFrame, nullptr);
        ASSERT_NE(g_pMPA_ComputerRacesSet, nullptr);
    }
    void TearDown() override
    {
        StartedAppTest::TearDown();
        CurrentSubdeviceId = -1;
        CurrentSubdeviceTypeKey.Empty();
    }

    // Command 2771 with the script run on the editor once it is in front.
    void RunCommand(const std::function<void(HWND, CDlgPFL_EditComputerRaces&)>& script)
    {
        m_driver.Arm(" Edit computer races", [&](HWND hDialog) {
            auto* pEditor = dynamic_cast<CDlgPFL_EditComputerRaces*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pEditor, nullptr);
            script(hDialog, *pEditor);
        });
        m_pFrame->SendMessage(WM_COMMAND, ID_EDIT_COMPUTER_RACES, 0);
        EXPECT_TRUE(m_driver.Ran());
    }

    apptest::CProgramShellDialogs m_dialogs;
    CMainFrame* m_pFrame = nullptr;
};

TEST_F(EditComputerRacesEndToEndTest, TypedRacesAreCheckedAndOkStoresThemWithTheDelay)
{
    const std::string shot = ::testing::TempDir() + "pfl_edit_computer_races_time_refused.png";
    ASSERT_TRUE(StoredRows().empty());
    RunCommand([&](HWND hDialog, CDlgPFL_EditComputerRaces& d) {
        EXPECT_EQ(d.GetSubDeviceId(), 3);
        EXPECT_EQ(d.m_grid.GetNumberRows(), 0);
        ClickItem(hDialog, IDC_PFL_CR_ADD);
        CMOMVX_ComputerRace* pRace = d.GetSelectedRace();
        ASSERT_NE(pRace, nullptr);
        EXPECT_EQ(pRace->m_nId, 1);

        const std::vector<int> timeOnly{IDC_PFL_CR_TIME};
        const struct {
            const char* typed;
            bool accepted;
        } times[] = {{"1:00:00", false}, {"01:60:00", false}, {"01:00:00", true}, {"01:00:00.50", true}};
        for (const auto& t : times) {
            SCOPED_TRACE(t.typed);
            Retype(hDialog, IDC_PFL_CR_TIME, t.typed);
            if (t.accepted) {
                EXPECT_TRUE(Enabled(hDialog, IDC_PFL_CR_GRID));
                EXPECT_TRUE(Enabled(hDialog, IDOK));
                EXPECT_EQ(pRace->m_strTime, t.typed);
                EXPECT_STREQ(d.m_grid.QuickGetText(3, 0), t.typed);
            } else {
                EXPECT_EQ(UsableControls(hDialog), timeOnly);
            }
            if (std::string(t.typed) == "01:60:00") {
                EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDialog, shot.c_str()));
            }
        }

        Retype(hDialog, IDC_PFL_CR_NAME, "");
        EXPECT_EQ(UsableControls(hDialog), std::vector<int>{IDC_PFL_CR_NAME});
        Retype(hDialog, IDC_PFL_CR_NAME, "Sprint");
        EXPECT_TRUE(Enabled(hDialog, IDC_PFL_CR_GRID));
        EXPECT_TRUE(Enabled(hDialog, IDOK));
        EXPECT_STREQ(d.m_grid.QuickGetText(0, 0), "Sprint");

        ClickItem(hDialog, IDC_PFL_CR_ADD);
        ASSERT_EQ(d.m_grid.GetNumberRows(), 2);
        EXPECT_EQ(d.GetSelectedRace()->m_nId, 2);
        // More digits than "%g" keeps.
        Retype(hDialog, IDC_PFL_CR_VALUE, "1234.5678");
        Retype(hDialog, IDC_PFL_CR_START_DELAY, "9");
        ClickItem(hDialog, IDOK);
    });
    std::vector<Row> rows = StoredRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].name, "Sprint");
    EXPECT_EQ(rows[0].subDevice, "SDE_ZENTROVA");
    EXPECT_EQ(rows[0].time, "01:00:00.50");
    EXPECT_EQ(rows[1].id, 2);
    EXPECT_DOUBLE_EQ(rows[1].value, 1234.57);
    EXPECT_EQ(g_pMPA_ParametersSet->GetParameter("ComputerRace_StartTimeDelay"), "9");

    // Beside another device's row: the next command lists them, and a save
    // numbers them after the highest ID.
    g_pMOTablesMorvexParameters->GetDatabase()->Execute(
        "INSERT INTO [COMPUTERRACES] (ID, Name, SubDeviceType, RaceType, Value, Time) "
        "VALUES (5, 'B race', 'SDE_ZENTROVA_B', 'CR_DISTANCE', 100, '00:00:30')");
    RunCommand([&](HWND hDialog, CDlgPFL_EditComputerRaces& d) {
        ASSERT_EQ(d.m_grid.GetNumberRows(), 2);
        EXPECT_STREQ(d.m_grid.QuickGetText(0, 0), "Sprint");
        EXPECT_STREQ(d.m_grid.QuickGetText(2, 1), "1234.57");
        EXPECT_EQ(::GetDlgItemInt(hDialog, IDC_PFL_CR_START_DELAY, nullptr, FALSE), 9u);
        ClickItem(hDialog, IDC_PFL_CR_ADD);
        EXPECT_EQ(d.GetSelectedRace()->m_nId, 6);
        ClickItem(hDialog, IDOK);
    });
    rows = StoredRows();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<LONG> ids;
    for (const Row& row : rows)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<LONG>{5, 6, 7, 8}));
    EXPECT_EQ(rows[1].name, "Sprint");
    EXPECT_EQ(rows[3].name, "New");

    RunCommand([&](HWND hDialog, CDlgPFL_EditComputerRaces& d) {
        EXPECT_EQ(d.m_grid.GetNumberRows(), 3);
        ClickItem(hDialog, IDCANCEL);
    });
}

}  // namespace
