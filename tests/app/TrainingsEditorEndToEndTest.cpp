// "Edit training programs" (command 2770) in the program started as it
// starts, with its own shell dialogs: a programme added in the editor and
// given a value is written to the parameters database of the working
// directory, above the other sub-device's programme, and the next run of
// the command lists it.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTables.h"
#include "dialogs/trainings/CDlgPFL_EditTrainings.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Silences the dialogs that the start-up would run and that would wait for a user. Whatever is not
// overridden, the programmes editor among it, stays the program's own.
class CTrainingsStartupDialogs : public CMorvexShellDialogs {
public:
    void RunInitialization() override {}
    int RunPersonalFileIntro() override { return -1; }
    int RunRaceIntro() override { return -1; }
};

void ClickItem(HWND dialog, int id)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    user::PumpMessagesUntilIdle();
}

// Returns at most 255 characters; the zeroed buffer makes the result empty when no text is written
// to it.
CString ItemText(HWND dialog, int id)
{
    char text[256] = {};
    ::GetWindowText(::GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

class TrainingsEditorEndToEndTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        // The parameters are written before InitInstance, so the start-up already finds them.
        SetParameter("NewInstallation", "0");
        SetParameter("Setup_IntroDialog", "0");
        SetParameter("Morvex_CurrentSubdevice", "3");
        CShellDialogs::Set(&m_dialogs);
        // A programme of model B, the highest ID in the table.
        Exec("INSERT INTO [TRAININGS] (ID, Name, SubDeviceType, Comment) VALUES (6, 'B plan', 'SDE_ZENTROVA_B', '')");
    }
    void TearDown() override
    {
        StartedAppTest::TearDown();
        // These globals outlive the program object, so they are reset here, or the next test would
        // begin with sub-device 3 chosen.
        CurrentSubdeviceId = -1;
        CurrentSubdeviceTypeKey.Empty();
    }

    // Works on a connection of its own, as SetUp needs it before the program has started, and
    // closes it again so that the program can open the file.
    void Exec(const char* sql)
    {
        CDaoDatabase db;
        // TRUE asks for exclusive access, FALSE for a writable database.
        db.Open(ParametersDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        db.Execute(sql);
        db.Close();
    }
    // Read through the program's own connection, which holds the file.
    static Rows Query(const char* sql)
    {
        Rows rows;
        CDaoRecordset set(g_pMOTablesMorvexParameters->GetDatabase());
        set.Open(dbOpenSnapshot, sql);
        for (; !set.IsEOF(); set.MoveNext()) {
            std::string row;
            // The bar goes before each field but the first, so a row reads like "6|B
            // plan|SDE_ZENTROVA_B".
            for (short i = 0; i < set.GetFieldCount(); ++i)
                row += (i > 0 ? "|" : "") + std::string(set.GetFieldValue(i).AsString().GetString());
            rows.push_back(row);
        }
        set.Close();
        return rows;
    }
    // Returns after the modal editor has ended, so the driver must be armed before the call.
    void RunCommand()
    {
        m_app->m_pMainWnd->SendMessage(WM_COMMAND, ID_EDIT_TRAININGS);
        user::PumpMessagesUntilIdle();
    }

    CTrainingsStartupDialogs m_dialogs;
};

TEST_F(TrainingsEditorEndToEndTest, AProgrammeAddedWithAValueIsStoredAndListedByTheNextRun)
{
    ASSERT_TRUE(m_app->InitInstance()) << InfoTexts().size() << " information boxes";
    ASSERT_EQ(CurrentSubdeviceId, 3);
    AfxSetUiServices(&m_ui);

    m_driver.Arm(" Edit training programs", [&](HWND hDlg) {
        auto* pEditor = dynamic_cast<CDlgPFL_EditTrainings*>(CWnd::FromHandlePermanent(hDlg));
        ASSERT_NE(pEditor, nullptr);
        EXPECT_EQ(ItemText(hDlg, IDC_PFL_ET_DEVICE), "Zentrova model A");
        // Model B's programme is in the table, but the editor lists only those of the current
        // sub-device.
        EXPECT_EQ(pEditor->m_gridTrainings.GetNumberRows(), 0);
        // Adding a programme also gives it a first session, whose fields are filled at once.
        ClickItem(hDlg, IDC_PFL_ET_ADD_TRAINING);
        EXPECT_EQ(CString(pEditor->m_gridTrainings.QuickGetText(0, 0)), "New");
        EXPECT_EQ(ItemText(hDlg, IDC_PFL_ET_SESSION_NAME), "New1");
        EXPECT_EQ(ItemText(hDlg, IDC_PFL_ET_SESSION_TYPE), "Distance");
        EXPECT_EQ(ItemText(hDlg, IDC_PFL_ET_SESSION_VALUE), "0.00");
        ::SetFocus(::GetDlgItem(hDlg, IDC_PFL_ET_SESSION_VALUE));
        ::SendDlgItemMessage(hDlg, IDC_PFL_ET_SESSION_VALUE, EM_SETSEL, 0, -1);
        // The whole text was selected just before, so the typing replaces "0.00" instead of adding
        // to it.
        CHeadlessDisplay::TypeText("12.5");
        user::PumpMessagesUntilIdle();
        const std::string shot = ::testing::TempDir() + "trainings_editor_command_2770.png";
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hDlg, shot.c_str()));
        ClickItem(hDlg, IDOK);
    });
    RunCommand();
    EXPECT_TRUE(m_driver.Ran());
    // The new ID is one above the highest in the whole table, 6 + 1 = 7, not the first one free
    // for model A. The other model's row must come through the save unchanged.
    EXPECT_EQ(Query("SELECT ID, Name, SubDeviceType FROM [TRAININGS] ORDER BY ID"),
              (Rows{"6|B plan|SDE_ZENTROVA_B", "7|New|SDE_ZENTROVA"}));
    // Sessions are numbered from 1 within their programme, and TrainingID carries the 7 given by
    // the save.
    EXPECT_EQ(Query("SELECT TrainingID, ID, Name, Type, Value FROM [TRAININGSESSIONS] ORDER BY TrainingID, ID"),
              (Rows{"7|1|New1|TT_DISTANCE|12.5"}));

    // The second run reads back what the first one stored, and Cancel leaves it so.
    m_driver.Arm(" Edit training programs", [&](HWND hDlg) {
        auto* pEditor = dynamic_cast<CDlgPFL_EditTrainings*>(CWnd::FromHandlePermanent(hDlg));
        ASSERT_NE(pEditor, nullptr);
        ASSERT_EQ(pEditor->m_gridTrainings.GetNumberRows(), 1);
        EXPECT_EQ(CString(pEditor->m_gridTrainings.QuickGetText(0, 0)), "New");
        ClickItem(hDlg, IDCANCEL);
    });
    RunCommand();
    EXPECT_TRUE(m_driver.Ran());
    // Covers both runs: neither the save nor the cancel may have asked or reported anything.
    EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
}

}  // namespace
