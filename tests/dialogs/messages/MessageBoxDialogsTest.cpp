// The information and question boxes shown for real through the program's
// services: texts, visible buttons, keys, the answers for all in a real
// parameters database, the settings-changed broadcast on close, and the
// key filter of the about and intro dialogs.

#include "dialogs/messages/CMorvexUiServices.h"
#include "dialogs/EscapeOnlyPreTranslateMessage.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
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

constexpr UINT WM_RUN_BOX_SCRIPT = WM_APP + 23;
constexpr UINT WM_CHECK_BOX_ENDED = WM_APP + 24;

void Pump()
{
    user::PumpMessagesUntilIdle();
}

void Press(int vk)
{
    CHeadlessDisplay::PressKey(vk);
    Pump();
}

CString WindowText(HWND hwnd)
{
    char text[512] = {};
    ::GetWindowText(hwnd, text, sizeof(text));
    return text;
}

CString ItemText(HWND box, int id)
{
    return WindowText(::GetDlgItem(box, id));
}

bool IsShown(HWND box, int id)
{
    return ::IsWindowVisible(::GetDlgItem(box, id)) != FALSE;
}

void Click(HWND box, int id)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(box, id), &r);
    CHeadlessDisplay::ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
}

// Runs a script once the box with the caption is the active window, from
// inside the box's modal loop.
class CBoxScript : public CWnd {
public:
    void Arm(const char* caption, std::function<void(HWND)> fn)
    {
        m_caption = caption;
        m_script = std::move(fn);
        m_tries = 0;
        ++m_generation;
        PostMessage(WM_RUN_BOX_SCRIPT);
    }
    int runs = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHECK_BOX_ENDED) {
            // Still open after its script: end it, so the test fails instead of waiting.
            const HWND box = reinterpret_cast<HWND>(lParam);
            if (static_cast<int>(wParam) == m_generation && ::IsWindow(box)) {
                ADD_FAILURE() << "the box \"" << m_caption << "\" stayed open";
                ::EndDialog(box, -2);
            }
            return 0;
        }
        if (message != WM_RUN_BOX_SCRIPT)
            return CWnd::WindowProc(message, wParam, lParam);
        if (!m_script)
            return 0;
        const HWND box = ::GetActiveWindow();
        if (box == nullptr || !::IsWindowVisible(box) || WindowText(box) != m_caption) {
            // Bounded: a box that never comes up must not keep the queue
            // busy, and a wrong window in front is closed, not waited on.
            if (++m_tries < 100) {
                PostMessage(WM_RUN_BOX_SCRIPT);
            } else {
                ADD_FAILURE() << "no box \"" << m_caption << "\" came up";
                m_script = nullptr;
                if (box != nullptr && box != m_hWnd)
                    ::PostMessage(box, WM_CLOSE, 0, 0);
            }
            return 0;
        }
        auto run = std::move(m_script);
        m_script = nullptr;
        ++runs;
        run(box);
        PostMessage(WM_CHECK_BOX_ENDED, static_cast<WPARAM>(m_generation), reinterpret_cast<LPARAM>(box));
        return 0;
    }

private:
    CString m_caption;
    std::function<void(HWND)> m_script;
    int m_tries = 0;
    int m_generation = 0;
};

// The program's boxes for real; a system-style box (a database error, say)
// is recorded instead, so that a failure cannot leave a test waiting.
class CBoxServices : public CMorvexUiServices {
public:
    explicit CBoxServices(CRecordingUiServices& recorder) : m_recorder(recorder) {}
    int MessageBox(const CString& text, const CString& caption, UINT type) override
    {
        return m_recorder.MessageBox(text, caption, type);
    }

private:
    CRecordingUiServices& m_recorder;
};

class MessageBoxDialogsTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        m_app = std::make_unique<CWinApp>("Morvex");
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
        AfxSetUiServices(&m_services);
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(40, 40, 900, 700),
                                     nullptr, 0));
        m_owner.SetActiveWindow();
        Pump();
    }
    void TearDown() override
    {
        // No system-style box came up on the way.
        EXPECT_TRUE(m_ui.CallsOf(CRecordingUiServices::Kind::MessageBox).empty());
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        AfxSetUiServices(&m_ui);
        m_tables.reset();
        m_app.reset();
        user::SetManualMessageClock(false);
        user::ResetInputState();
        SystemDatabasesTest::TearDown();
    }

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

    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CMOTables> m_tables;
    CBoxServices m_services{m_ui};
    CRecordingMainFrame m_frame;
    CBoxScript m_owner;
};

TEST_F(MessageBoxDialogsTest, InfoBoxShowsTheTextWithOkFocusedAndEndsWithOk)
{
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
    EXPECT_EQ(ShowInfoMessageById(19999, &m_owner, FALSE), IDOK);
    EXPECT_EQ(m_owner.runs, 3);
}

TEST_F(MessageBoxDialogsTest, QuestionWithoutAnswersForAllTakesEnterAsYesAndEscAsNo)
{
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
        EXPECT_EQ(m_frame.BroadcastCodes(), std::vector<int>{UPD_SETUP_CHANGED});
    }
    EXPECT_EQ(m_owner.runs, 2);
    // Plain answers leave the answers for all as they were.
    EXPECT_EQ(Rows(), std::make_pair(TRUE, TRUE));
}

TEST_F(MessageBoxDialogsTest, EachButtonGivesItsAnswerAndOnlyAnswersForAllWriteTheRows)
{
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
            if (c.answer == QuestionAnswer::Yes)
                Screenshot(box, "mai_question.png");
            if (c.button != 0)
                Click(box, c.button);
            else
                ::SendMessage(box, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(AfxGetUiServices().QuestionBox("Overwrite the file?", TRUE, TRUE, &m_owner, FALSE), c.answer);
        EXPECT_EQ(Rows(), std::make_pair(c.yesToAll, c.noToAll));
        EXPECT_TRUE(m_frame.broadcasts.empty());
    }
    EXPECT_EQ(m_owner.runs, 5);
}

TEST_F(MessageBoxDialogsTest, AnswersForAllAreSkippedWithoutASettingsStore)
{
    CMPA_ParametersSet* pSet = g_pMPA_ParametersSet;
    g_pMPA_ParametersSet = nullptr;
    m_owner.Arm(" QUESTION", [&](HWND box) { Click(box, IDC_MAI_NOTOALL); });
    const int result = AskQuestion("Delete all?", TRUE, FALSE, &m_owner, FALSE);
    g_pMPA_ParametersSet = pSet;
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Rows(), std::make_pair(FALSE, FALSE));
}

TEST_F(MessageBoxDialogsTest, BothBoxesAreCentredOverTheirOwnerAndKeptOnTheScreen)
{
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const struct {
        const char* name;
        CRect owner;
        bool heldRight;   // else centred across the owner
    } owners[] = {
        {"over the owner", CRect(300, 200, 1000, 700), false},
        {"owner off to the right", CRect(work.right - 200, 200, work.right + 500, 700), true},
    };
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
            m_owner.Arm(b.caption, [&](HWND box) {
                ::GetWindowRect(box, &placed);
                Press(VK_ESCAPE);
            });
            b.show();
            ASSERT_FALSE(placed.IsRectEmpty());
            if (o.heldRight)
                EXPECT_EQ(placed.right, work.right);
            else
                EXPECT_NEAR(placed.CenterPoint().x, o.owner.CenterPoint().x, 1);
            EXPECT_NEAR(placed.CenterPoint().y, o.owner.CenterPoint().y, 1);
            EXPECT_GE(placed.left, work.left);
            EXPECT_GE(placed.top, work.top);
            EXPECT_LE(placed.bottom, work.bottom);
        }
    }
}

TEST_F(MessageBoxDialogsTest, StartUpInstallsTheProgramsBoxes)
{
    CMorvexUiServices& services = InstallMorvexUiServices();
    EXPECT_EQ(&AfxGetUiServices(), &services);
    EXPECT_EQ(&InstallMorvexUiServices(), &services);
}

// --- The key filter ------------------------------------------------------

class CEscapeOnlyDialog : public CDialog {
public:
    using CDialog::CDialog;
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
    t.items = {
        Item("EDIT", "", 100, DWORD{WS_BORDER} | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 100, 14),
        Item("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, 100, 40, 50, 14),
    };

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
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    // The mouse is not filtered.
    CEscapeOnlyDialog clicked(UINT{0}, &m_owner);
    ASSERT_TRUE(clicked.InitModalIndirect(t, &m_owner));
    m_owner.Arm("About", [&](HWND box) { Click(box, IDOK); });
    EXPECT_EQ(clicked.DoModal(), IDOK);
    EXPECT_EQ(m_owner.runs, 2);
}

} // namespace
