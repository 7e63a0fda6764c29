#pragma once
// CFormView: a scroll view whose window is a child dialog made from a
// template. Its controls take part in DDX (UpdateData), Tab and the arrows
// move between them as in a dialog, and their notifications come to the
// form's own map first (then its document, as for any view command).
// The scroll sizes are the template's size in pixels.

#include "platform/afx/CScrollView.h"
#include "platform/base/ResourceFormats.h"

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
    DECLARE_MESSAGE_MAP()
public:
    // Made as a child of pParentWnd from the template; the style's WS_BORDER
    // (as WS_EX_CLIENTEDGE) and WS_VISIBLE are the caller's, the caption and
    // pop-up bits of the template are dropped. pContext joins the document.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwRequestedStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    using CScrollView::Create;

    // Loads the controls (UpdateData(FALSE)), then the view's initial update.
    void OnInitialUpdate() override;
    // Dialog keys (Tab, arrows, mnemonics) for the form's controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsDialogMessage(LPMSG lpMsg);

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;

protected:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);

    // A form draws nothing: its controls are child windows.
    void OnDraw(CDC* pDC) override;

    // The control that had the focus when the form was last deactivated.
    HWND m_hWndFocus = nullptr;

    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) override;
    afx_msg void OnSetFocus(CWnd* pOldWnd);

private:
    bool FindTemplate(DialogTemplate& out) const;
    bool SaveFocusControl();

    // The form's dialog procedure: hands the new window to the form.
    static INT_PTR FormDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
