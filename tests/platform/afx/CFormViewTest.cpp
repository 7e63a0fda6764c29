// Form views: a child dialog made from a template as a frame's view,
// joined to its document, loaded by DDX on the initial update, Tab moving
// between its controls, its controls' notifications and the frame's
// commands reaching the form first, and a form without a document.

#include "platform/afx/CDocument.h"
#include "platform/afx/CFormView.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/DDX.h"
#include "platform/base/Resources.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/DialogManager.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "tests/support/DialogTemplates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum : UINT {
    IDD_FORM = 4100,
    IDC_NAME = 1001,
    IDC_ACTIVE = 1002,
    IDC_APPLY = 1003,
    // Form and document both handle ID_FORM_COMMAND, which shows who is asked first.
    // ID_DOC_COMMAND is the document's alone and has to get past the form.
    ID_FORM_COMMAND = 32900,
    ID_DOC_COMMAND = 32901,
};

using testsupport::Item;

// Builds the template in memory, so the test needs no resource file. The order of the items is the
// Tab order the keyboard test walks: name, check box, button, then back to the name.
DialogTemplate FormTemplate()
{
    DialogTemplate t;
    // WS_VISIBLE is not set, yet the first test expects the form to be visible once the frame has
    // made it.
    t.style = DWORD{WS_CHILD} | DS_SETFONT;
    // These are dialog units, not pixels. The first test maps the same 160 by 80 to check the
    // scroll size, so change both together.
    t.cx = 160;
    t.cy = 80;
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Sans Serif";
    t.items = {
        Item("EDIT", "", IDC_NAME, DWORD{WS_BORDER} | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 100, 14),
        Item("BUTTON", "&Active", IDC_ACTIVE, DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP, 7, 26, 80, 10),
        Item("BUTTON", "Apply", IDC_APPLY, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 7, 42, 50, 14),
    };
    return t;
}

// Points at the fixture's log_ from SetUp to TearDown and is null otherwise. The handlers use it
// unchecked, so commands may be sent only while a test runs.
std::vector<std::string>* g_log = nullptr;

// Its entry for ID_FORM_COMMAND writes "doc-form-command", a text that shows up in the log only if
// the form failed to take the command first.
class CRiderDoc : public CDocument {
public:
    afx_msg void OnDocCommand() { g_log->push_back("doc"); }
    afx_msg void OnFormCommand() { g_log->push_back("doc-form-command"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRiderDoc, CDocument)
    ON_COMMAND(ID_DOC_COMMAND, &CRiderDoc::OnDocCommand)
    ON_COMMAND(ID_FORM_COMMAND, &CRiderDoc::OnFormCommand)
END_MESSAGE_MAP()

class CRiderForm : public CFormView {
    // The frame makes the view from its runtime class alone, which needs this macro and a
    // constructor without arguments.
    DECLARE_DYNCREATE(CRiderForm)
public:
    CRiderForm() : CFormView(IDD_FORM) {}

    // These values are set before there is a window. The initial update copies them into the
    // controls, so the test expects "Ada" and a checked box without setting either.
    CString m_name = "Ada";
    int m_active = BST_CHECKED;
    int applied = 0;

protected:
    // Runs in both directions: the initial update loads the controls from the members, and
    // UpdateData(TRUE) in OnApply stores the controls back.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NAME, m_name);
        DDX_Check(pDX, IDC_ACTIVE, m_active);
    }
    // Typing and toggling change only the controls; the members follow when this handler runs. The
    // counter shows that one key press gives one click.
    afx_msg void OnApply()
    {
        ++applied;
        UpdateData(TRUE);
    }
    afx_msg void OnFormCommand() { g_log->push_back("form"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRiderForm, CFormView)
BEGIN_MESSAGE_MAP(CRiderForm, CFormView)
    ON_BN_CLICKED(IDC_APPLY, &CRiderForm::OnApply)
    ON_COMMAND(ID_FORM_COMMAND, &CRiderForm::OnFormCommand)
END_MESSAGE_MAP()

void Pump()
{
    user::PumpMessagesUntilIdle();
}

// Pumping after the key lets the focus change or click it causes finish before the next check.
void Press(int vk)
{
    CHeadlessDisplay::PressKey(vk);
    Pump();
}

CString Text(HWND hWnd)
{
    char text[256] = {};
    ::GetWindowText(hWnd, text, sizeof(text));
    return text;
}

// Installs a recording UI, an application and a resource module holding the form's template, then
// puts the former state back. MakeFrame gives each test its frame and form.
class CFormViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        user::SetManualMessageClock(true);
        previousUi_ = &AfxGetUiServices();
        AfxSetUiServices(&ui_);
        app_ = std::make_unique<CWinApp>("Form Test");
        g_log = &log_;

        bytes_ = WriteDialogTemplate(FormTemplate());
        // entry_ points into bytes_, so bytes_ must not be changed or resized while the entry is
        // in use. Both are members to outlive SetUp.
        entry_ = AFX_RESOURCE_ENTRY{RT_DIALOG_ID, nullptr, IDD_FORM, nullptr, 0, bytes_.data(), bytes_.size()};
        module_ = AfxCreateResourceModule(&entry_, 1);
        ASSERT_NE(module_, nullptr);
        // Kept for TearDown, and also used by the last test to take the template away.
        previousResources_ = AfxGetResourceHandle();
        AfxSetResourceHandle(module_);
    }
    void TearDown() override
    {
        // The windows go first, while the module, the application and g_log are still there for
        // handlers that run during destruction.
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        AfxSetResourceHandle(previousResources_);
        AfxFreeResourceModule(module_);
        app_.reset();
        g_log = nullptr;
        AfxSetUiServices(previousUi_);
        user::SetManualMessageClock(false);
        user::ResetInputState();
    }

    // A frame whose pane is the form, joined to pDoc (may be null).
    CRiderForm* MakeFrame(CDocument* pDoc)
    {
        // Not deleted anywhere in the tests: a CFrameWnd deletes itself when its window is
        // destroyed. frame_ therefore dangles after DestroyWindow.
        frame_ = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CRiderForm);
        context.m_pCurrentDoc = pDoc;
        if (!frame_->Create(nullptr, "Form", WS_OVERLAPPEDWINDOW, CRect(80, 80, 520, 400), nullptr, nullptr, 0,
                            &context))
            return nullptr;
        // Null if the pane is missing or of another class, which the callers catch with ASSERT_NE.
        auto* form = dynamic_cast<CRiderForm*>(frame_->GetDlgItem(AFX_IDW_PANE_FIRST));
        // Sends the initial update on which the form loads its controls, so it has to come after
        // the view exists and before a test reads them.
        frame_->InitialUpdateFrame(pDoc, TRUE);
        // Makes the frame active so that injected keys reach its controls.
        frame_->SetActiveWindow();
        Pump();
        return form;
    }

    std::unique_ptr<CWinApp> app_;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    std::vector<unsigned char> bytes_;
    AFX_RESOURCE_ENTRY entry_{};
    HINSTANCE module_ = nullptr;
    HINSTANCE previousResources_ = nullptr;
    std::vector<std::string> log_;
    CFrameWnd* frame_ = nullptr;
};

TEST_F(CFormViewTest, FormFromTheTemplateJoinsItsDocumentAndLoadsByDDX)
{
    CRiderDoc doc;
    // The document is on the stack. By default a CDocument deletes itself when its last view goes,
    // which must not happen to this one.
    doc.m_bAutoDelete = FALSE;
    CRiderForm* form = MakeFrame(&doc);
    ASSERT_NE(form, nullptr);

    // A plain child of the frame: no caption, no frame of its own.
    EXPECT_EQ(form->GetParent(), frame_);
    EXPECT_NE(form->GetStyle() & WS_CHILD, 0u);
    EXPECT_EQ(form->GetStyle() & (WS_CAPTION | WS_POPUP | WS_THICKFRAME), 0u);
    EXPECT_TRUE(form->IsWindowVisible());
    EXPECT_EQ(form->GetDocument(), &doc);
    // GetNextView moves pos on, so it needs a variable of its own.
    POSITION pos = doc.GetFirstViewPosition();
    EXPECT_EQ(doc.GetNextView(pos), form);

    // The initial update loaded the controls.
    EXPECT_EQ(Text(form->GetDlgItem(IDC_NAME)->m_hWnd), "Ada");
    EXPECT_EQ(form->IsDlgButtonChecked(IDC_ACTIVE), static_cast<UINT>(BST_CHECKED));

    // The scroll size is the template's size in pixels.
    RECT du{0, 0, 160, 80};
    ::MapDialogRect(form->m_hWnd, &du);
    // Both sides come from the form's own font, so the check holds whatever pixel size the dialog
    // units have.
    EXPECT_EQ(form->GetTotalSize(), CSize(du.right, du.bottom));
    EXPECT_EQ(form->GetMapMode(), MM_TEXT);

    // The form goes with its parent frame and leaves the document's view list, which is then
    // empty.
    frame_->DestroyWindow();
    Pump();
    EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
}

TEST_F(CFormViewTest, TabMovesBetweenControlsAndTheirNotificationsReachTheForm)
{
    CRiderDoc doc;
    doc.m_bAutoDelete = FALSE;
    CRiderForm* form = MakeFrame(&doc);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(frame_->GetActiveView(), form);

    HWND name = form->GetDlgItem(IDC_NAME)->m_hWnd;
    ::SetFocus(name);
    ::SendMessage(name, EM_SETSEL, 0, -1);
    // All of "Ada" is selected by now, so the typed text replaces it instead of being added to it.
    CHeadlessDisplay::TypeText("Grace");
    Pump();
    Press(VK_TAB);
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), static_cast<int>(IDC_ACTIVE));
    // The box starts checked, so one Space clears it.
    Press(VK_SPACE);
    EXPECT_EQ(form->IsDlgButtonChecked(IDC_ACTIVE), static_cast<UINT>(BST_UNCHECKED));
    Press(VK_TAB);
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), static_cast<int>(IDC_APPLY));
    // Space clicks the focused button, and OnApply then stores both controls in the members.
    Press(VK_SPACE);
    EXPECT_EQ(form->applied, 1);
    EXPECT_EQ(form->m_name, "Grace");
    EXPECT_EQ(form->m_active, BST_UNCHECKED);
    // Tab from the last control wraps to the first.
    Press(VK_TAB);
    EXPECT_EQ(::GetFocus(), name);

    // A frame command goes to the form (the active view) before its document.
    frame_->SendMessage(WM_COMMAND, ID_FORM_COMMAND, 0);
    frame_->SendMessage(WM_COMMAND, ID_DOC_COMMAND, 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"form", "doc"}));
}

TEST_F(CFormViewTest, AFormWithoutADocumentAndAMissingTemplate)
{
    CRiderForm* form = MakeFrame(nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetDocument(), nullptr);
    EXPECT_EQ(Text(form->GetDlgItem(IDC_NAME)->m_hWnd), "Ada");

    // No template: Create fails and the view is gone with it (as a view
    // whose window cannot be made).
    AfxSetResourceHandle(previousResources_);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CRiderForm);
    // The first pane id is taken by the working form, so this attempt uses the next one. The
    // second check makes sure no half-made child stays under that id.
    EXPECT_EQ(frame_->CreateView(&context, AFX_IDW_PANE_FIRST + 1), nullptr);
    EXPECT_EQ(frame_->GetDlgItem(AFX_IDW_PANE_FIRST + 1), nullptr);
}

}  // namespace
