// A dialog bar made from a template resource, docked at the top of a frame:
// its size is the template's, the view gets the rest, the frame's update
// handlers enable, check and title its controls at idle (a button without a
// handler is disabled), its buttons send their commands to the frame and
// Tab moves among its controls.

#include "platform/afx/CDialogBar.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CDockBar.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/ControlTypes.h"
#include "tests/support/DialogTemplates.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr UINT IDD_BAR = 950;
// The id of the bar's own window, by which the frame finds it; IDD_BAR names the template resource
// instead.
constexpr UINT ID_BAR = 960;
constexpr UINT ID_GO = 1001;         // disabled by its handler
constexpr UINT ID_CHECK = 1002;      // checked by its handler
constexpr UINT ID_LABEL = 1003;      // titled by its handler
constexpr UINT ID_RUN = 1004;        // enabled, and its command counted
constexpr UINT ID_NOHANDLER = 1005;  // a push button nobody handles
constexpr UINT ID_EDIT = 1006;       // an edit nobody handles stays enabled

// An empty view to fill the space the bar leaves. It needs dynamic creation because the frame
// makes it from the runtime class in the create context.
class CPlainView : public CView {
    DECLARE_DYNCREATE(CPlainView)
protected:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

class CBarFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    int runs = 0;

protected:
    afx_msg void OnUpdateGo(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateCheck(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateLabel(CCmdUI* pCmdUI) { pCmdUI->SetText("Ready"); }
    afx_msg void OnUpdateRun(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    afx_msg void OnRun() { ++runs; }
};

// ID_NOHANDLER has neither an update nor a command entry, and that is what makes the idle update
// disable its button. Adding either one here would change what the tests see.
BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(ID_GO, &CBarFrame::OnUpdateGo)
    ON_UPDATE_COMMAND_UI(ID_CHECK, &CBarFrame::OnUpdateCheck)
    ON_UPDATE_COMMAND_UI(ID_LABEL, &CBarFrame::OnUpdateLabel)
    ON_UPDATE_COMMAND_UI(ID_RUN, &CBarFrame::OnUpdateRun)
    ON_COMMAND(ID_RUN, &CBarFrame::OnRun)
END_MESSAGE_MAP()

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// Gives wnd's rectangle in the client coordinates of frame, so a window flush with the client
// area's top left corner starts at (0, 0).
CRect InFrame(CWnd& frame, CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    return rect;
}

class CDialogBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        // Kept so that TearDown can put the earlier services back; ui_ dies with the fixture and
        // must not stay installed.
        previousUi_ = &AfxGetUiServices();
        AfxSetUiServices(&ui_);
        app_ = std::make_unique<CWinApp>("Dialog Bar Test");

        using testsupport::Item;
        DialogTemplate t;
        // A popup with a caption in the script: the bar makes it a child.
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
        // Width and height are in dialog units, not pixels; the docking test compares the bar's
        // pixel size with these two numbers.
        t.cx = 240;
        t.cy = 20;
        t.hasFont = true;
        t.font.pointSize = 8;
        t.font.face = "MS Shell Dlg";
        t.caption = "Bar";
        t.items = {
            Item("BUTTON", "Go", ID_GO, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 4, 4, 30, 12),
            Item("BUTTON", "Check", ID_CHECK, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP, 40, 4, 40, 12),
            Item("STATIC", "label", ID_LABEL, 0, 84, 6, 40, 8),
            Item("BUTTON", "Run", ID_RUN, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 128, 4, 30, 12),
            Item("BUTTON", "Other", ID_NOHANDLER, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 162, 4, 30, 12),
            Item("EDIT", "", ID_EDIT, DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP, 196, 4, 40, 12),
        };
        bytes_ = WriteDialogTemplate(t);
        // The entry points into bytes_ and does not own the data. Both members must therefore stay
        // unchanged and alive until TearDown has freed the module.
        entries_[0] = {RT_DIALOG_ID, nullptr, IDD_BAR, nullptr, 0, bytes_.data(), bytes_.size()};
        module_ = AfxCreateResourceModule(entries_, 1);
        ASSERT_NE(module_, nullptr);
        AfxSetResourceHandle(module_);
    }
    void TearDown() override
    {
        // The order matters. Windows go first, while the bar and the application objects they
        // refer to still exist. The resource handle is reset before its module is freed, and the
        // services are restored last of the shared pointers.
        user::DestroyAllWindows();
        Pump();
        MSG msg;
        // Destroying the main window can leave a WM_QUIT behind, which would end the message loop
        // of a later test.
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        AfxDeleteTempMaps();
        bar_.reset();
        app_.reset();
        AfxSetResourceHandle(nullptr);
        AfxFreeResourceModule(module_);
        AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    CBarFrame* MakeFrame()
    {
        // Not owned by the fixture: as usual for MFC frame windows, the object deletes itself when
        // its window is destroyed. On failure the function returns null, so callers assert on the
        // result first.
        auto* frame = new CBarFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPlainView);
        if (!frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 450), nullptr,
                           nullptr, 0, &context))
            return nullptr;
        // The idle pass starts from the application's main window, so without this the update
        // handlers would not be reached.
        app_->m_pMainWnd = frame;
        bar_ = std::make_unique<CDialogBar>();
        if (!bar_->Create(frame, IDD_BAR, WS_VISIBLE | CBRS_TOP, ID_BAR))
            return nullptr;
        // Both sides have to allow docking before DockControlBar: the bar names the edges it
        // accepts, and the frame gets the dock bars that receive it.
        bar_->EnableDocking(CBRS_ALIGN_ANY);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar_.get(), AFX_IDW_DOCKBAR_TOP);
        frame->RecalcLayout();
        Pump();
        return frame;
    }
    // Looks in the bar, since the controls are its children and not the frame's. Inside SetUp the
    // using-declaration hides this member, so Item there builds a template entry.
    HWND Item(UINT id) { return ::GetDlgItem(bar_->m_hWnd, static_cast<int>(id)); }

    std::unique_ptr<CWinApp> app_;
    std::unique_ptr<CDialogBar> bar_;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    std::vector<unsigned char> bytes_;
    AFX_RESOURCE_ENTRY entries_[1]{};
    HINSTANCE module_ = nullptr;
};

TEST_F(CDialogBarTest, DockedAtTheTopWithTheTemplatesSizeAsAChildOfTheDockBar)
{
    CBarFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    // Masking three style bits and finding just WS_CHILD shows that the template's popup and
    // caption styles were removed.
    EXPECT_EQ((bar_->GetStyle() & (WS_CHILD | WS_POPUP | WS_CAPTION)), static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(bar_->GetDlgCtrlID(), static_cast<int>(ID_BAR));
    EXPECT_EQ(frame->GetControlBar(ID_BAR), bar_.get());
    EXPECT_EQ(bar_->m_pDockBar, AfxGetDockBar(frame, AFX_IDW_DOCKBAR_TOP));
    // A horizontal unit is a quarter of the font's base width and a vertical one an eighth of its
    // height. Base units of 6 by 16, for example, would turn 240 by 20 into 360 by 40 pixels.
    ASSERT_GT(bar_->m_sizeDefault.cx, 240);   // dialog units to pixels
    ASSERT_GT(bar_->m_sizeDefault.cy, 20);
    const CRect rect = InFrame(*frame, *bar_);
    EXPECT_EQ(rect, CRect(CPoint(0, 0), bar_->m_sizeDefault));
    // The view begins exactly where the bar ends, with no gap or overlap.
    EXPECT_EQ(InFrame(*frame, *frame->GetDlgItem(AFX_IDW_PANE_FIRST)).top, bar_->m_sizeDefault.cy);
    EXPECT_NE(Item(ID_EDIT), nullptr);
}

TEST_F(CDialogBarTest, IdleUpdateRunsTheFramesHandlersOnTheControls)
{
    CBarFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    // Still enabled after creation and pumping, so the change seen below comes from the idle pass.
    ASSERT_TRUE(::IsWindowEnabled(Item(ID_GO)));
    app_->OnIdle(0);
    EXPECT_FALSE(::IsWindowEnabled(Item(ID_GO)));
    EXPECT_EQ(::SendMessage(Item(ID_CHECK), BM_GETCHECK, 0, 0), BST_CHECKED);
    char text[32] = {};
    ::GetWindowText(Item(ID_LABEL), text, sizeof text);
    EXPECT_STREQ(text, "Ready");
    EXPECT_TRUE(::IsWindowEnabled(Item(ID_RUN)));
    EXPECT_FALSE(::IsWindowEnabled(Item(ID_NOHANDLER)));
    EXPECT_TRUE(::IsWindowEnabled(Item(ID_EDIT)));

    // A hidden bar is left alone.
    frame->ShowControlBar(bar_.get(), FALSE, FALSE);
    ::EnableWindow(Item(ID_GO), TRUE);
    // Go was enabled by hand just before; had the hidden bar been updated, its handler would have
    // disabled it again.
    app_->OnIdle(0);
    EXPECT_TRUE(::IsWindowEnabled(Item(ID_GO)));
}

TEST_F(CDialogBarTest, ButtonsCommandTheFrameAndTabMovesAmongTheControls)
{
    CBarFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    // Run first because it disables the Other button, which sits between Run and the edit in tab
    // order and gives Tab something to skip.
    app_->OnIdle(0);
    CRect run;
    ::GetWindowRect(Item(ID_RUN), &run);
    CHeadlessDisplay::ClickAt(run.CenterPoint());
    Pump();
    EXPECT_EQ(frame->runs, 1);

    // From Run, Tab skips the disabled button and goes on to the edit.
    ::SetFocus(Item(ID_RUN));
    CHeadlessDisplay::PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(::GetFocus(), Item(ID_EDIT));
}

}  // namespace
