#pragma once
// The report page of a recalled race: the race report one printed page at a
// time on a scroll view of the default printer's paper (0.1 mm), paged with
// the keyboard or the report panel, printed and previewed. It is a scroll
// view and no race page: it hears the broadcast itself, keeps its own key,
// menu and toolbar, and hands the race commands of its menu (save,
// comment) to the frame's race page.
//
// The report ranks the racers itself, by their final times: the race
// page's finished and disqualified lists belong to the race and are not
// touched.

#include "model/BroadcastUpdate.h"
#include "platform/afx/CScrollView.h"
#include "views/documents/CReportPageLink.h"
#include "views/reports/race/CRaceReportSource.h"

#include <vector>

class CCmdUI;
class CMORFL_AnalyseModule;
class CMORFL_Person;
class CRFL_CldFrm;
class CRFL_Document;
class CRFL_View;
class CReport;
struct CPrintPreviewState;

// The racer's RAM_TIME module, whether or not its module references were
// collected yet; null without one.
const CMORFL_AnalyseModule* FindRacerTimeModule(const CMORFL_Person& racer);

class CRFL_View_Report : public CScrollView, public CBroadcastReceiver, public CReportPageLink {
    DECLARE_DYNCREATE(CRFL_View_Report)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr ULONGLONG ViewType = 256;
    // The report panel's group word on the frame.
    static constexpr DWORD ReportPageBars = 16;

    CRFL_View_Report();
    ~CRFL_View_Report() override;

    // --- Operations of the race report pages, in slot order ---
    virtual void RebuildReport(INT_PTR nFlag);
    // The update codes of the frame's pages (and of message 0x83FE).
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    virtual void OnViewSize(UINT nType, int cx, int cy);
    // (-2, -1): only while the report is the active frame's current page.
    virtual void ShowReportBars(DWORD dwWord1, DWORD dwWord2);
    virtual void BindFrame();

    CRFL_Document* GetRaceDocument() const;
    // The document's report; null without a race document.
    CReport* GetReport() const;
    CRFL_CldFrm* GetRaceFrame() const { return m_pFrame; }
    // The racers as the report lists them: by final time (the RAM_TIME
    // module's last stored value), equal times and racers without a time
    // in document order, those without one after all others.
    static std::vector<CMORFL_Person*> SortRacersForReport(const CRFL_Document* pDocument);
    const std::vector<CMORFL_Person*>& GetReportRacers() const { return m_reportRacers; }

    // --- CReportPageLink ---
    UINT GetPageMenuId() const override { return m_nMenuId; }
    void ReloadReportPage(LONGLONG nSelector) override;
    void PreviousPageCommand() override;
    void NextPageCommand() override;
    CString GetPageLabel() const override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
    // Save and comment go to the frame's race page.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    afx_msg void OnFilePrintPreview();

    ULONGLONG m_nDocumentKind = 0;
    ULONGLONG m_nViewType = ViewType;
    // The main frame's menu while a print preview runs.
    HMENU m_hSavedMenu = nullptr;
    CRFL_CldFrm* m_pFrame = nullptr;
    UINT m_nMenuId = 0;
    UINT m_nToolbarId = 0;
    BOOL m_bInitialised = FALSE;
    BOOL m_bActive = FALSE;

protected:
    // The framework's preview; a seam for a preview that cannot start.
    virtual BOOL RunPrintPreview(CPrintPreviewState* pState);
    void RestoreAfterPreview();
    CRFL_View* GetRacePage() const;
    // The page keys; FALSE for the others.
    BOOL HandlePageKey(UINT nKey);
    // Scrolls to the depth d (0 at the page's top); TRUE when it moved.
    BOOL ScrollToDepth(int nDepth);
    // The current page, shown from its top or its bottom.
    void ShowCurrentPage(BOOL bBottom);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnViewBroadcast(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRefresh();
    afx_msg void OnTogglePultBar();
    afx_msg void OnUpdateTogglePultBar(CCmdUI* pCmdUI);
    afx_msg void OnToggleToolbar();
    afx_msg void OnUpdateToggleToolbar(CCmdUI* pCmdUI);

    // The racers of the last build, in the report's order.
    std::vector<CMORFL_Person*> m_reportRacers;
};

class CRFL_View_Report_Recall : public CRFL_View_Report {
    DECLARE_DYNCREATE(CRFL_View_Report_Recall)
    DECLARE_MESSAGE_MAP()
public:
    CRFL_View_Report_Recall();

    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void RebuildReport(INT_PTR nFlag) override;
    void ShowReportBars(DWORD dwWord1, DWORD dwWord2) override;
    CPoint ClientToScreenPoint(CPoint point);
    // The setup dialog does not open while the report is the active view.
    virtual void OnReportSetup() {}
    // Printed to a file, the report is proposed under the race file's name.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

protected:
    afx_msg void OnSetupCommand() { OnReportSetup(); }
};
