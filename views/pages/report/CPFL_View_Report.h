#pragma once
// The report page of a recalled personal file: the training report of the
// frame's own file one printed page at a time, in 0.1 mm, paged with the
// keyboard or the report control panel, printed and previewed. It is a
// scroll view and no person-file page: it keeps its own key, menu and
// toolbar, hears the broadcast itself and hands the person-file commands
// of its menu to the frame's signals page.
//
// The screen, the preview and the printer draw through one path: the
// scroll view's context preparation moves the origin on screen, and the
// page is drawn at offsets (0, 0) everywhere.

#include "model/BroadcastUpdate.h"
#include "views/documents/CReportScrollView.h"
#include "views/bars/CReportPageText.h"
#include "views/documents/CReportPageLink.h"

class CCmdUI;
class CPFL_CldFrm;
class CPFL_View;
class CReport;

class CPFL_View_Report : public CReportScrollView, public CBroadcastReceiver, public CReportPageText, public CReportPageLink {
    DECLARE_DYNCREATE(CPFL_View_Report)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr ULONGLONG ViewType = 2;
    // The frame's bars of the report page.
    static constexpr DWORD ReportPageBars = 15;
    static constexpr UINT ContextSubMenu = 8;
    static constexpr UINT SetupStartPage = 2330;
    static constexpr int UPD_REPORT_REBUILD = 500;
    static constexpr int UPD_REPORT_PAGE_CHANGED = 501;

    CPFL_View_Report();
    ~CPFL_View_Report() override;

    // --- Operations of the report pages, in slot order ---
    virtual void RebuildReport(INT_PTR nArgument);
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    virtual void OnViewSize(UINT nType, int cx, int cy);
    virtual void ReloadData(LONGLONG nSelector);
    // "Setup_Report_PultBar" into the report control panel's shown flag.
    virtual void ApplySetup();
    virtual void BindObjects();
    virtual void ShowContextMenu(CPoint point);

    // The document's report; null without a person-file document.
    CReport* GetReport() const override;
    // What the report is built from changed: it is built again when next
    // shown or printed, not at every menu close.
    void MarkReportStale() { m_bReportStale = TRUE; }
    BOOL IsReportStale() const { return m_bReportStale; }
    // The stale report built again; TRUE when it was stale.
    BOOL RebuildIfStale();
    CPFL_CldFrm* GetPageFrame() const { return m_pFrame; }

    // --- CReportPageLink ---
    UINT GetPageMenuId() const override { return m_nMenuId; }
    void ReloadReportPage(LONGLONG nSelector) override { ReloadData(nSelector); }
    void PreviousPageCommand() override;
    void NextPageCommand() override;
    CString GetPageLabel() const override { return FormatPageLabel(); }
    // --- CReportPageText ---
    CString GetReportPageText() const override { return GetPageLabel(); }

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The forwarded person-file commands go to the frame's signals page.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CPFL_CldFrm* m_pFrame = nullptr;
    // Nothing is built before the page is first shown.
    BOOL m_bReportStale = TRUE;

protected:
    CMorvexCldFrm* GetReportFrame() const override;
    void ShowPageBarsAgain() override { ReloadData(-2); }
    void OnReportPageActivated() override;
    // The page turned: the view at that position, repainted, and told.
    void Flip(int y);
    // The page keys; FALSE for the others.
    BOOL HandlePageKey(UINT nKey);
    CPFL_View* GetSignalsPage() const;
    // The page is the one its frame shows.
    BOOL IsShown() const;
    // The stale report built again while the page is shown.
    void RebuildIfShown();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnViewBroadcast(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetup();
    afx_msg void OnRefresh();
    afx_msg void OnToggleInfoBar();
    afx_msg void OnUpdateToggleInfoBar(CCmdUI* pCmdUI);
    afx_msg void OnTogglePultBar();
    afx_msg void OnUpdateTogglePultBar(CCmdUI* pCmdUI);
    afx_msg void OnCloseAll();
};

class CPFL_View_Report_Recall : public CPFL_View_Report {
    DECLARE_DYNCREATE(CPFL_View_Report_Recall)
public:
    CPFL_View_Report_Recall();

    void RebuildReport(INT_PTR nArgument) override;
    void ReloadData(LONGLONG nSelector) override;
    void ShowContextMenu(CPoint point) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // Printed to a file, the report is proposed under the personal file's
    // own name and folder.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
};
