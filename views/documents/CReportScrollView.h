#pragma once
// What the report pages of the personal files and of the races share: a
// scroll view of the report's printed pages, its page label, printing page
// by page from the report, the print preview with the menu, toolbars and
// bars it hides and gives back, and the switch of the page's own toolbar.

#include "platform/afx/CScrollView.h"
#include "platform/base/CString.h"

class CCmdUI;
class CMorvexCldFrm;
class CReport;
struct CPrintPreviewState;

class CReportScrollView : public CScrollView {
    DECLARE_DYNAMIC(CReportScrollView)
    DECLARE_MESSAGE_MAP()
public:
    // The document's report; null without one.
    virtual CReport* GetReport() const = 0;
    // "Page %d/%d".
    CString FormatPageLabel() const;

    // The current page at offsets (0, 0): on screen the scroll view's
    // context preparation has moved the origin.
    void OnDraw(CDC* pDC) override;
    // Activated: the page's toolbars, title, own step and docking bars.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Laid out on the default printer already: only the page is chosen.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;

    afx_msg void OnFilePrintPreview();

    ULONGLONG m_nDocumentKind = 0;
    ULONGLONG m_nViewType = 0;
    // The main frame's menu while a print preview runs.
    HMENU m_hSavedMenu = nullptr;
    UINT m_nMenuId = 0;
    UINT m_nToolbarId = 0;
    BOOL m_bInitialised = FALSE;
    BOOL m_bActive = FALSE;

protected:
    explicit CReportScrollView(ULONGLONG nViewType);

    // The menu and toolbar of the page's key in the main frame's table.
    void LookUpMenuAndToolbar();
    void ShowToolbarsForKey();
    // What the page does of its own when activated, before the docking bars.
    virtual void OnReportPageActivated() {}
    // Scrolls to y (0 or below); TRUE when the position changed.
    BOOL ScrollToY(int y);
    // The frame whose bars the preview hides.
    virtual CMorvexCldFrm* GetReportFrame() const = 0;
    // The page's bars shown again after a preview.
    virtual void ShowPageBarsAgain() = 0;
    // The framework's preview; a seam for a preview that cannot start.
    virtual BOOL RunPrintPreview(CPrintPreviewState* pState);
    // Menu, toolbars and bars back as at the end of a preview.
    void RestoreAfterPreview();

    afx_msg void OnToggleToolbar();
    afx_msg void OnUpdateToggleToolbar(CCmdUI* pCmdUI);
};
