#pragma once
// A multipage dialog with three pages for the page tests: the owner's
// template (an edit, the placeholder 1007 with a black frame, OK and
// Cancel) and two page templates served as resources, an application so
// that keys walk the PreTranslateMessage chain as in the program, recording
// box services, the global error list and no errors dialog installed.
//
// The dialog creates pages A and B in OnInitDialog and shows A; page C
// (on B's template) is added but never created.

#include "controls/dialogbase/CMorvexMultipageDlg.h"
#include "controls/dialogbase/CSubDlg.h"
#include "db/CMorvexDB.h"
#include "model/CMOMVX_Errors.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/base/UiServices.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Windows.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessAfxTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pagestest {

enum : UINT {
    IDD_OWNER = 7100,
    IDD_PAGE_A = 7101,
    IDD_PAGE_B = 7102,
    IDC_OWNER_EDIT = 1001,
    // Page A, in tab order.
    IDC_FIRST = 2001,
    IDC_NOTES = 2002,        // multi-line, wants returns
    IDC_PLAIN_LINES = 2003,  // multi-line, no returns
    IDC_FIND = 2004,         // push button
    IDC_LAST = 2005,
    // Page B.
    IDC_B_EDIT = 2101,
};

enum : int { PAGE_A = 11, PAGE_B = 22, PAGE_C = 33 };

constexpr UINT WM_RUN_SCRIPT = WM_APP + 7;
constexpr UINT WM_PING = WM_APP + 8;

using testsupport::Item;

inline DialogTemplate WithFont(DialogTemplate t)
{
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Sans Serif";
    return t;
}

inline DialogTemplate OwnerTemplate()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 10;
    t.y = 10;
    t.cx = 240;
    t.cy = 170;
    t.caption = "Pages";
    t.items.push_back(Item("EDIT", "", IDC_OWNER_EDIT, DWORD{WS_BORDER} | WS_TABSTOP, 7, 7, 120, 14));
    t.items.push_back(Item("STATIC", "", IDC_PAGE_PLACEHOLDER, SS_BLACKFRAME, 7, 26, 226, 112));
    t.items.push_back(Item("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP, 127, 148, 50, 14));
    t.items.push_back(Item("BUTTON", "Cancel", IDCANCEL, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 183, 148, 50, 14));
    return WithFont(t);
}

inline DialogTemplate PageTemplate()
{
    DialogTemplate t;
    t.style = DWORD{WS_CHILD} | DS_CONTROL | DS_SETFONT;
    t.cx = 200;
    t.cy = 100;
    const DWORD edit = DWORD{WS_BORDER} | WS_TABSTOP;
    const DWORD lines = edit | ES_MULTILINE | ES_AUTOVSCROLL;
    t.items.push_back(Item("EDIT", "", IDC_FIRST, edit, 6, 6, 100, 14));
    t.items.push_back(Item("EDIT", "", IDC_NOTES, lines | ES_WANTRETURN, 6, 24, 90, 30));
    t.items.push_back(Item("EDIT", "", IDC_PLAIN_LINES, lines, 102, 24, 90, 30));
    t.items.push_back(Item("BUTTON", "Find", IDC_FIND, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 6, 60, 50, 14));
    t.items.push_back(Item("EDIT", "", IDC_LAST, edit, 6, 80, 100, 14));
    return WithFont(t);
}

inline DialogTemplate SecondPageTemplate()
{
    DialogTemplate t;
    t.style = DWORD{WS_CHILD} | DS_CONTROL | DS_SETFONT;
    t.cx = 200;
    t.cy = 100;
    t.items.push_back(Item("EDIT", "", IDC_B_EDIT, DWORD{WS_BORDER} | WS_TABSTOP, 6, 6, 100, 14));
    return WithFont(t);
}

// Counts what the owner asks of it; a finding to report makes Validate
// add it to the global error list.
class CRecordingPage : public CSubDlg {
public:
    explicit CRecordingPage(UINT nTemplate) : CSubDlg(nTemplate, nullptr, FALSE) {}

    int validates = 0;
    int applies = 0;
    int beforeShows = 0;
    int cancels = 0;
    int pings = 0;
    BOOL validAnswer = TRUE;
    std::string finding;
    std::string findingAction;
    std::vector<UINT> clicks;   // commands of buttons, menus and keys, not notifications
    COLORREF fill = CLR_INVALID;

    BOOL Validate() override
    {
        ++validates;
        if (!finding.empty())
            MorvexReportError(0, MVX_ERROR_BLOCKING, finding.c_str(), findingAction.c_str());
        return validAnswer;
    }
    BOOL Apply() override
    {
        ++applies;
        return TRUE;
    }
    void BeforeShow() override { ++beforeShows; }
    void OnCancel() override
    {
        ++cancels;
        CSubDlg::OnCancel();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            clicks.push_back(LOWORD(wParam));
        return CSubDlg::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PING) {
            ++pings;
            return 0;
        }
        return CSubDlg::WindowProc(message, wParam, lParam);
    }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        if (fill == CLR_INVALID)
            return CSubDlg::OnEraseBkgnd(pDC);
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, fill);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

class CPagesDlg : public CMorvexMultipageDlg {
public:
    CPagesDlg() : CMorvexMultipageDlg(IDD_OWNER, nullptr, FALSE)
    {
        for (CRecordingPage* page : {&a, &b, &c})
            page->SetOwnerDialog(this);
        AddPage(&a, PAGE_A, "A", 1);
        AddPage(&b, PAGE_B, "B", 2);
        AddPage(&c, PAGE_C, "C", 3);
    }

    CRecordingPage a{IDD_PAGE_A};
    CRecordingPage b{IDD_PAGE_B};
    CRecordingPage c{IDD_PAGE_B};
    int oks = 0;
    int cancels = 0;
    std::vector<UINT> clicks;
    std::function<void(CPagesDlg&)> script;

    // OK as a program dialog does it: stays open while a page has findings.
    void OnOK() override
    {
        ++oks;
        if (!ValidatePages())
            return;
        ApplyPages();
        CMorvexMultipageDlg::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        CMorvexMultipageDlg::OnCancel();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            clicks.push_back(LOWORD(wParam));
        return CMorvexMultipageDlg::OnCommand(wParam, lParam);
    }

protected:
    BOOL OnInitDialog() override
    {
        CMorvexMultipageDlg::OnInitDialog();
        CreatePage(0);
        CreatePage(1);
        ShowPage(PAGE_A);
        PostMessage(WM_RUN_SCRIPT);
        // The page has the focus.
        return FALSE;
    }
    afx_msg LRESULT OnRunScript(WPARAM, LPARAM)
    {
        auto run = std::move(script);
        script = nullptr;
        if (run)
            run(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

class PagesTest : public testsupport::HeadlessAfxTest {
protected:
    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        previousUi_ = &AfxGetUiServices();
        app_ = std::make_unique<CWinApp>("PagesTest");
        AfxSetUiServices(&ui_);

        const std::pair<UINT, DialogTemplate> templates[] = {
            {IDD_OWNER, OwnerTemplate()}, {IDD_PAGE_A, PageTemplate()}, {IDD_PAGE_B, SecondPageTemplate()}};
        for (const auto& [id, t] : templates)
            bytes_.push_back(WriteDialogTemplate(t));
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            entries_.push_back(
                AFX_RESOURCE_ENTRY{RT_DIALOG_ID, nullptr, templates[i].first, nullptr, 0, bytes_[i].data(), bytes_[i].size()});
        module_ = AfxCreateResourceModule(entries_.data(), entries_.size());
        ASSERT_NE(module_, nullptr);
        previousResources_ = AfxGetResourceHandle();
        AfxSetResourceHandle(module_);

        if (g_pMOMVX_Errors == nullptr)
            errors_ = std::make_unique<CMOMVX_Errors>();
        previousPresenter_ = SetErrorsDialogPresenter({});
    }
    void TearDown() override
    {
        HeadlessAfxTest::TearDown();
        SetErrorsDialogPresenter(previousPresenter_);
        if (g_pMOMVX_Errors != nullptr)
            g_pMOMVX_Errors->RemoveAll();
        errors_.reset();
        if (module_ != nullptr) {
            AfxSetResourceHandle(previousResources_);
            AfxFreeResourceModule(module_);
        }
        app_.reset();
        AfxSetUiServices(previousUi_);
    }

    // Runs the dialog modally with the script run from inside, once it is up.
    static INT_PTR RunModal(CPagesDlg& dlg, std::function<void(CPagesDlg&)> script)
    {
        dlg.script = std::move(script);
        return dlg.DoModal();
    }

    // A modeless one, shown and active.
    static void Open(CPagesDlg& dlg)
    {
        ASSERT_TRUE(dlg.Create(IDD_OWNER));
        dlg.ShowWindow(SW_SHOW);
        dlg.SetActiveWindow();
        Pump();
    }

    static HWND Control(const CWnd& page, int id) { return page.GetDlgItem(id)->GetSafeHwnd(); }

    // The id of the focused control when it lies on the page, else -1.
    static int FocusOn(const CWnd& page)
    {
        const HWND focus = ::GetFocus();
        return focus != nullptr && ::GetParent(focus) == page.m_hWnd ? ::GetDlgCtrlID(focus) : -1;
    }

    static RECT RectIn(const CWnd& wnd, const CWnd& parent)
    {
        RECT r{};
        wnd.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r;
    }

    static std::string Str(const RECT& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }

    std::unique_ptr<CWinApp> app_;
    CRecordingUiServices ui_;
    CUiServices* previousUi_ = nullptr;
    std::vector<std::vector<unsigned char>> bytes_;
    std::vector<AFX_RESOURCE_ENTRY> entries_;
    HINSTANCE module_ = nullptr;
    HINSTANCE previousResources_ = nullptr;
    std::unique_ptr<CMOMVX_Errors> errors_;
    std::function<void()> previousPresenter_;
};

}  // namespace pagestest
