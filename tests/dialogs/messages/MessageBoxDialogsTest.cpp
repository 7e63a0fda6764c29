// The information and question boxes shown for real through the program's
// services: texts, visible buttons, keys, the answers for all in a real
// parameters database, the settings-changed broadcast on close, and the
// key filter of the about and intro dialogs.

#include "dialogs/messages/CMorvexUiServices.h"
#include "dialogs/EscapeOnlyPreTranslateMessage.h"
#include "tests/dialogs/BoxScript.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMorvexDB.h"
#include "db/CMPA_ParametersSet.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace boxtest;

// Each test arms m_owner with a caption and a script, then makes a call that blocks in the box's
// modal loop. The script gets the live box, checks it and ends it, so arming has to come before
// the call.
class MessageBoxDialogsTest : public SystemDatabasesTest, protected CBoxStage {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        OpenStage(CRect(40, 40, 900, 700));
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a null
        // parameters set.
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
        // From here on the program's boxes go through m_services, while m_ui still records the
        // plain message boxes that TearDown looks for.
        AfxSetUiServices(&m_services);
    }
    void TearDown() override
    {
        // No system-style box came up on the way.
        EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
        CloseStage();
        // m_services dies with the fixture, so the global pointer is turned back to m_ui before
        // that.
        AfxSetUiServices(&m_ui);
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }

    // Tests start from TRUE, TRUE, a pair that neither answer for all writes: "Yes to all" gives
    // TRUE, FALSE and "No to all" gives FALSE, TRUE. A stray write therefore shows up in Rows().
    void SetRows(BOOL bYesToAll, BOOL bNoToAll)
    {
        g_pMPA_ParametersSet->SetParameterBool("YesToAll", bYesToAll);
        g_pMPA_ParametersSet->SetParameterBool("NoToAll", bNoToAll);
    }
    std::pair<BOOL, BOOL> Rows()
    {
        return {g_pMPA_ParametersSet->GetParameterBool("YesToAll"), g_pMPA_ParametersSet->GetParameterBool("NoToAll")};
    }

    void Screenshot(HWND box, const char* name)
    {
        const std::string path = ::testing::TempDir() + name;
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(box, path.c_str())) << path;
    }

    std::unique_ptr<CMOTables> m_tables;
    // m_ui belongs to a base class, so it is already built when this member takes its reference.
    CBoxServices m_services{m_ui};
    CRecordingMainFrame m_frame;
};

TEST_F(MessageBoxDialogsTest, InfoBoxShowsTheTextWithOkFocusedAndEndsWithOk)
{
    // Both rows expect IDOK below: with a single button, Esc is no cancel and ends the box just as
    // Enter does.
    const struct {
        const char* what;
        int key;
        BOOL modified;
    } cases[] = {
        {"Enter, modified", VK_RETURN, TRUE},
        {"Esc, not modified", VK_ESCAPE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // m_frame lives through the whole test, so the first case's broadcast would otherwise be
        // counted in the second.
        m_frame.broadcasts.clear();
        m_owner.Arm(" INFO", [&](HWND box) {
            EXPECT_EQ(ItemText(box, IDC_MAI_TEXT), "The workout was saved.");
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDOK);
            EXPECT_EQ(ItemText(box, IDOK), "OK");
            if (c.modified)
                Screenshot(box, "mai_info.png");
            Press(c.key);
        });
        EXPECT_EQ(ShowInfoMessage("The workout was saved.", &m_owner, c.modified), IDOK);
        // The checks inside the script count only if it ran. Without this line, a box that did not
        // come up under this caption could go unnoticed.
        EXPECT_EQ(m_owner.runs, 1);
        m_owner.runs = 0;
        // Only a modified box announces the settings change, once.
        if (c.modified)
            EXPECT_EQ(m_frame.BroadcastCodes(), std::vector<int>{UPD_SETUP_CHANGED});
        else
            EXPECT_TRUE(m_frame.broadcasts.empty());
    }
}

TEST_F(MessageBoxDialogsTest, InfoBoxBreaksLinesOnlyAtLineBreaksAndAnIdWithoutTextIsEmpty)
{
    // A multi-line edit that wraps counts each wrapped piece in EM_GETLINECOUNT, so a count of 1
    // for this text shows that it was not wrapped.
    const CString longLine("This line is far longer than the box is wide, so it runs past the right edge of the "
                           "text and is cut there rather than wrapped onto a second line.");
    const struct {
        CString text;
        LRESULT lines;
    } cases[] = {
        {longLine, 1},
        {"First line\r\nSecond line", 2},
    };
    for (const auto& c : cases) {
        m_owner.Arm(" INFO", [&](HWND box) {
            const HWND edit = ::GetDlgItem(box, IDC_MAI_TEXT);
            EXPECT_EQ(WindowText(edit), c.text);
            EXPECT_EQ(::SendMessage(edit, EM_GETLINECOUNT, 0, 0), c.lines) << c.text;
            Press(VK_RETURN);
        });
        EXPECT_EQ(ShowInfoMessage(c.text, &m_owner, FALSE), IDOK);
    }

    m_owner.Arm(" INFO", [&](HWND box) {
        EXPECT_EQ(ItemText(box, IDC_MAI_TEXT), "");
        Press(VK_RETURN);
    });
    // An id that has no string still brings up a box with an empty text, which has to be dismissed
    // like the others.
    EXPECT_EQ(ShowInfoMessageById(19999, &m_owner, FALSE), IDOK);
    // Two texts from the table and the box by id make 3.
    EXPECT_EQ(m_owner.runs, 3);
}

TEST_F(MessageBoxDialogsTest, QuestionWithoutAnswersForAllTakesEnterAsYesAndEscAsNo)
{
    // Both stored answers are set, and still the box comes up for each case: the rows do not
    // answer a question in advance.
    SetRows(TRUE, TRUE);
    const struct {
        int key;
        int result;
    } cases[] = {
        {VK_ESCAPE, IDCANCEL},
        {VK_RETURN, IDOK},
    };
    for (const auto& c : cases) {
        m_frame.broadcasts.clear();
        // With both "for all" arguments FALSE the two extra buttons are hidden, and the focus
        // starts on "Yes", where Enter finds it.
        m_owner.Arm(" QUESTION", [&](HWND box) {
            EXPECT_EQ(ItemText(box, IDC_MAI_TEXT), "Are You sure that You want to change device ?");
            EXPECT_TRUE(IsShown(box, IDC_MAI_YES));
            EXPECT_TRUE(IsShown(box, IDC_MAI_NO));
            EXPECT_FALSE(IsShown(box, IDC_MAI_YESTOALL));
            EXPECT_FALSE(IsShown(box, IDC_MAI_NOTOALL));
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_MAI_YES);
            Press(c.key);
        });
        EXPECT_EQ(AskQuestionById(IDS_ASK_CHANGE_DEVICE, FALSE, FALSE, &m_owner, TRUE), c.result) << c.key;
        // The last argument was TRUE, so the settings change is announced after Esc as well as
        // after Enter.
        EXPECT_EQ(m_frame.BroadcastCodes(), std::vector<int>{UPD_SETUP_CHANGED});
    }
    EXPECT_EQ(m_owner.runs, 2);
    // Plain answers leave the answers for all as they were.
    EXPECT_EQ(Rows(), std::make_pair(TRUE, TRUE));
}

TEST_F(MessageBoxDialogsTest, EachButtonGivesItsAnswerAndOnlyAnswersForAllWriteTheRows)
{
    // The last two columns are the rows expected after a start from TRUE, TRUE. An answer for all
    // sets its own row and clears the opposite one, so "No to all" ends as FALSE, TRUE. Closing
    // the box counts as a plain "No" and writes nothing.
    const struct {
        const char* what;
        int button;  // 0: closed from the caption
        QuestionAnswer answer;
        BOOL yesToAll;
        BOOL noToAll;
    } cases[] = {
        {"Yes", IDC_MAI_YES, QuestionAnswer::Yes, TRUE, TRUE},
        {"Yes to all", IDC_MAI_YESTOALL, QuestionAnswer::YesToAll, TRUE, FALSE},
        {"No to all", IDC_MAI_NOTOALL, QuestionAnswer::NoToAll, FALSE, TRUE},
        {"No", IDC_MAI_NO, QuestionAnswer::No, TRUE, TRUE},
        {"closed", 0, QuestionAnswer::No, TRUE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRows(TRUE, TRUE);
        m_owner.Arm(" QUESTION", [&](HWND box) {
            for (int id : {IDC_MAI_YES, IDC_MAI_YESTOALL, IDC_MAI_NOTOALL, IDC_MAI_NO})
                EXPECT_TRUE(IsShown(box, id)) << id;
            // One picture is enough, so only the "Yes" case takes it.
            if (c.answer == QuestionAnswer::Yes)
                Screenshot(box, "mai_question.png");
            if (c.button != 0)
                Click(box, c.button);
            else
                ::SendMessage(box, WM_CLOSE, 0, 0);
        });
        // Asked through the services directly, because QuestionAnswer tells "No" from "No to all",
        // while AskQuestion returns a plain int such as IDCANCEL.
        EXPECT_EQ(AfxGetUiServices().QuestionBox("Overwrite the file?", TRUE, TRUE, &m_owner, FALSE), c.answer);
        EXPECT_EQ(Rows(), std::make_pair(c.yesToAll, c.noToAll));
        EXPECT_TRUE(m_frame.broadcasts.empty());
    }
    EXPECT_EQ(m_owner.runs, 5);
}

TEST_F(MessageBoxDialogsTest, AnswersForAllAreSkippedWithoutASettingsStore)
{
    CMPA_ParametersSet* pSet = g_pMPA_ParametersSet;
    // The global is null just for the one call. It has to be back before Rows(), which reads
    // through it.
    g_pMPA_ParametersSet = nullptr;
    m_owner.Arm(" QUESTION", [&](HWND box) { Click(box, IDC_MAI_NOTOALL); });
    const int result = AskQuestion("Delete all?", TRUE, FALSE, &m_owner, FALSE);
    g_pMPA_ParametersSet = pSet;
    // "No to all" still counts as a no for this one question, although it could not be stored.
    EXPECT_EQ(result, IDCANCEL);
    // A write would have turned the second value to TRUE.
    EXPECT_EQ(Rows(), std::make_pair(FALSE, FALSE));
}

TEST_F(MessageBoxDialogsTest, BothBoxesAreCentredOverTheirOwnerAndKeptOnTheScreen)
{
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The second owner is 700 wide and starts 200 before the right edge of the work area. Its
    // centre lies 150 beyond that edge, so a box centred on it would stick out and must be held at
    // work.right instead.
    const struct {
        const char* name;
        CRect owner;
        bool heldRight;   // else centred across the owner
    } owners[] = {
        {"over the owner", CRect(300, 200, 1000, 700), false},
        {"owner off to the right", CRect(work.right - 200, 200, work.right + 500, 700), true},
    };
    // The calls are wrapped so that the loop can arm the owner first and open the box afterwards.
    const struct {
        const char* caption;
        std::function<void()> show;
    } boxes[] = {
        {" INFO", [this] { ShowInfoMessage("The workout was saved.", &m_owner, FALSE); }},
        {" QUESTION", [this] { AskQuestion("Overwrite the file?", TRUE, TRUE, &m_owner, FALSE); }},
    };
    for (const auto& o : owners) {
        m_owner.MoveWindow(&o.owner);
        for (const auto& b : boxes) {
            SCOPED_TRACE(std::string(o.name) + "," + b.caption);
            CRect placed;
            // The rectangle has to be read inside the script, because the box's window is gone
            // once the call returns.
            m_owner.Arm(b.caption, [&](HWND box) {
                ::GetWindowRect(box, &placed);
                Press(VK_ESCAPE);
            });
            b.show();
            // Still empty means that the script did not measure a box, and the comparisons below
            // would say nothing.
            ASSERT_FALSE(placed.IsRectEmpty());
            if (o.heldRight)
                EXPECT_EQ(placed.right, work.right);
            else
                EXPECT_NEAR(placed.CenterPoint().x, o.owner.CenterPoint().x, 1);
            // One pixel of slack covers the rounding when the box and its owner differ by an odd
            // size.
            EXPECT_NEAR(placed.CenterPoint().y, o.owner.CenterPoint().y, 1);
            EXPECT_GE(placed.left, work.left);
            EXPECT_GE(placed.top, work.top);
            EXPECT_LE(placed.bottom, work.bottom);
        }
    }
}

TEST_F(MessageBoxDialogsTest, StartUpInstallsTheProgramsBoxes)
{
    // The installation also takes over the errors presenter; later tests
    // must not meet a real dialog through it.
    const std::function<void()> previous = SetErrorsDialogPresenter({});
    // This replaces the m_services set in SetUp; TearDown puts m_ui in its place again.
    CMorvexUiServices& services = InstallMorvexUiServices();
    EXPECT_EQ(&AfxGetUiServices(), &services);
    // A second installation hands back the same object rather than another one.
    EXPECT_EQ(&InstallMorvexUiServices(), &services);
    EXPECT_TRUE(HasErrorsDialogPresenter());
    SetErrorsDialogPresenter(previous);
}

// --- The key filter ------------------------------------------------------

class CEscapeOnlyDialog : public CDialog {
public:
    using CDialog::CDialog;
    // A nonzero result means that the message was dealt with and is not dispatched to the control.
    BOOL PreTranslateMessage(MSG* pMsg) override { return EscapeOnlyPreTranslateMessage(this, pMsg); }
};

TEST_F(MessageBoxDialogsTest, EscapeOnlyFilterSwallowsKeysAndEscCancels)
{
    using testsupport::Item;
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 160;
    t.cy = 60;
    t.caption = "About";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Sans Serif";
    // Without the filter each key would leave a mark: a letter in the edit, Tab moving the focus
    // to "OK", and Enter pressing "OK" as the default button.
    t.items = {
        Item("EDIT", "", 100, DWORD{WS_BORDER} | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 100, 14),
        Item("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, 100, 40, 50, 14),
    };

    // Id 0 names no template resource; InitModalIndirect supplies the one built above.
    CEscapeOnlyDialog dlg(UINT{0}, &m_owner);
    ASSERT_TRUE(dlg.InitModalIndirect(t, &m_owner));
    m_owner.Arm("About", [&](HWND box) {
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), 100);
        Press('A');
        Press(VK_TAB);
        Press(VK_RETURN);
        // Neither typing, Tab nor Enter did anything.
        EXPECT_TRUE(::IsWindowVisible(box));
        EXPECT_EQ(ItemText(box, 100), "");
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), 100);
        Press(VK_ESCAPE);
    });
    // Esc is the one key of the four that gets through, and it ends the dialog as a cancel.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    // The mouse is not filtered.
    CEscapeOnlyDialog clicked(UINT{0}, &m_owner);
    ASSERT_TRUE(clicked.InitModalIndirect(t, &m_owner));
    // A click on the same "OK" that Enter could not press ends the dialog with IDOK.
    m_owner.Arm("About", [&](HWND box) { Click(box, IDOK); });
    EXPECT_EQ(clicked.DoModal(), IDOK);
    EXPECT_EQ(m_owner.runs, 2);
}

} // namespace
