#pragma once
// The signal view's tool dialogs over a real recall frame of a recorded
// personal file (three sessions; "Ride" holds 12 000 samples of a slow
// wave): the program's dialogs installed, the boxes answered from a queue,
// and a plain window standing in for the view where a test steers the
// zoom and the session's length itself.

#include "dialogs/CMorvexPFLDialogs.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CEdit.h"
#include "platform/base/UiServices.h"
#include "tests/support/ModalDriver.h"
#include "tests/views/bars/RecallBarsFixture.h"
#include "views/CSignalViewTools.h"

#include <functional>
#include <vector>

namespace recallbars {

// A view that answers fixed values and records what the dialogs do to it.
class CToolsTestView : public CWnd, public CSignalViewTools {
public:
    CWnd* GetToolsWnd() override { return this; }
    CMOPFL* GetToolsFile() const override { return file; }
    CMOPFL_Session* GetToolsSession() const override { return session; }
    int GetZoomStep() const override { return zoom; }
    int GetScrollPosition() const override { return position; }
    int GetLargestScrollPosition() const override { return largest; }
    void SetScrollPosition(int nPosition) override
    {
        position = nPosition;
        moves.push_back(nPosition);
    }
    void RepaintSignals() override { ++repaints; }

    CMOPFL* file = nullptr;
    CMOPFL_Session* session = nullptr;
    int zoom = 1;
    int position = 0;
    int largest = 1000;
    std::vector<int> moves;
    int repaints = 0;
};

class SignalViewToolsTest : public RecallBarsTest {
protected:
    void SetUp() override
    {
        RecallBarsTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pPreviousDialogs = CPFLDialogs::Set(&m_dialogs);
        m_pPreviousUi = AfxSetUiServices(&m_ui);
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        ASSERT_TRUE(m_view.CreateEx(0, nullptr, "View", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
        m_view.file = file_;
        m_view.session = Session(0);
    }
    void TearDown() override
    {
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_driver), static_cast<CWnd*>(&m_view)})
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->DestroyWindow();
        AfxSetUiServices(m_pPreviousUi);
        CPFLDialogs::Set(m_pPreviousDialogs);
        RecallBarsTest::TearDown();
    }

    // fn runs inside the dialog of that caption and must end it.
    template <class Dialog>
    void Drive(const char* pszCaption, std::function<void(Dialog&)> fn)
    {
        m_driver.Arm(pszCaption, [fn](HWND hDialog) {
            auto* pDialog = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(hDialog));
            ASSERT_NE(pDialog, nullptr);
            fn(*pDialog);
        });
    }

    static void Click(CWnd& dialog, UINT nId)
    {
        CWnd* pItem = dialog.GetDlgItem(nId);
        ASSERT_NE(pItem, nullptr) << nId;
        CRect rect;
        pItem->GetWindowRect(&rect);
        CHeadlessDisplay::ClickAt(rect.CenterPoint());
        Pump();
    }
    // The edit's whole text replaced by typing.
    static void Type(CWnd& dialog, UINT nId, const char* pszText)
    {
        auto* pEdit = static_cast<CEdit*>(dialog.GetDlgItem(nId));
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetFocus();
        pEdit->SetSel(0, -1);
        if (*pszText == '\0')
            CHeadlessDisplay::PressKey(VK_DELETE);
        else
            CHeadlessDisplay::TypeText(pszText);
        Pump();
    }
    static CString Text(CWnd& dialog, UINT nId)
    {
        CString text;
        dialog.GetDlgItem(nId)->GetWindowText(text);
        return text;
    }
    static bool Enabled(CWnd& dialog, UINT nId) { return dialog.GetDlgItem(nId)->IsWindowEnabled() != FALSE; }

    CMorvexPFLDialogs m_dialogs;
    CPFLDialogs* m_pPreviousDialogs = nullptr;
    CRecordingUiServices m_ui;
    CUiServices* m_pPreviousUi = nullptr;
    testsupport::CModalDriver m_driver;
    CToolsTestView m_view;
};

}  // namespace recallbars
