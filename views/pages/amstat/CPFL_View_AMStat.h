#pragma once
// The statistics page: how the per-stroke values of one analysis module
// spread over the module's training zones, one column per zone as high as
// the zone's share of the strokes. The module is the one the page's
// control panel chose; the zones are the module's own zone list, counted
// again on every paint. The page's axis and ranges bars place their
// scales by this page's margins. The recalled leaf draws the columns and
// the header.

#include "views/documents/CPFL_View.h"

#include <vector>

class CMOAM;
class CMOMVX_Zones;
class CMOPFL_AnalyseModule;

// One zone's column as the page draws it.
struct AMStatColumn {
    int nZone;
    UINT nCount;
    double dShare;   // percent of the module's strokes
    int nHeight;     // 0: no column (none counted, or the column is too narrow)
    CRect rcBar;     // empty without a column
    CPoint ptCount;  // where "%d" of the count goes (centred)
    CPoint ptShare;  // where the share goes
};

class CPFL_View_AMStat : public CPFL_View {
    DECLARE_DYNAMIC(CPFL_View_AMStat)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr ULONGLONG ViewType = 4;
    static constexpr int GridDivisions = 10;
    static constexpr int SideMargin = 10;
    static constexpr int TopMargin = 43;
    static constexpr int BottomMargin = 18;

    ~CPFL_View_AMStat() override;

    // As the statistics panel sets it; the caller broadcasts
    // UPD_AMSTAT_CHANGED after. Null clears the choice.
    void SetCurrentModule(CMOPFL_AnalyseModule* pModule);
    // Without a module, the file's first one switched on for the page; TRUE
    // when one was taken.
    BOOL ChooseFirstStatModule();
    // The chosen module while it is still one of the file's modules: a
    // recreated list gives the module of the same key, a vanished one none.
    CObject* GetCurrentModule() override;
    CMOPFL_AnalyseModule* GetStatModule() const;
    // The module's parameter object; null without one.
    CMOAM* GetStatParameter() const;
    // The module's zone list with its values counted in, when it has a
    // usable range for the file; null otherwise.
    CMOMVX_Zones* GetUsableZones() const;
    // The columns DrawBars draws in the plot rectangle; empty when the
    // zones are not usable.
    std::vector<AMStatColumn> CollectColumns() const;
    // The rectangle the page and its bars lay the zones out in: the client
    // area on screen, the printed plot while a page prints.
    CRect GetLayoutRect() const;
    // The texts of the header: the title, the average (empty when not
    // shown) and the right-hand stroke count (empty when not shown).
    CString FormatTitle() const;
    CString FormatAverage() const;
    CString FormatStrokeCount() const;

    // --- Overrides of the view base ---
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void OnViewSize(UINT nType, int cx, int cy) override;
    void ApplySetup() override;
    void BindObjects() override;
    void OnDraw(CDC* pDC) override;

    // --- Added operations, in slot order ---
    virtual void DrawGrid(CDC* pDC);
    virtual void DrawHeader(CDC* pDC);
    virtual void DrawBars(CDC* pDC);
    virtual void OnPageMouseMove(UINT nFlags, CPoint point);
    virtual void OnPageRButtonDown(UINT nFlags, CPoint point);
    virtual void OnPageLButtonDown(UINT nFlags, CPoint point);
    virtual void OnPageKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetup() override;
    virtual void OnUpdateSetup(CCmdUI* pCmdUI);
    virtual void OnPageSetFocus(CWnd* pOldWnd);
    virtual void OnUpdatePrint(CCmdUI* pCmdUI);
    virtual void OnUpdatePrintPreview(CCmdUI* pCmdUI);

    CPFL_Bar* m_pPultBar = nullptr;

protected:
    CPFL_View_AMStat(ULONGLONG nDocumentKind = 0);

    // The printed page's layout: header, bars and the plot's origin; the
    // plot rectangle becomes the printed one until RestorePlot.
    void PrintLayout(CDC* pDC);
    // The focus to the panel's module list while this page is shown.
    void FocusPultModules();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSetupCmd() { OnSetup(); }
    afx_msg void OnUpdateSetupCmd(CCmdUI* pCmdUI) { OnUpdateSetup(pCmdUI); }
    afx_msg void OnUpdatePrintCmd(CCmdUI* pCmdUI) { OnUpdatePrint(pCmdUI); }
    afx_msg void OnUpdatePrintPreviewCmd(CCmdUI* pCmdUI) { OnUpdatePrintPreview(pCmdUI); }

    // The chosen module and its key: the list is rebuilt on a change of
    // configuration, and a rebuilt list has new modules of the same keys.
    CMOPFL_AnalyseModule* m_pModule = nullptr;
    CString m_strModuleKey;
    // The screen's plot while a printed page is laid out.
    CRect m_rcScreenPlot;
    BOOL m_bPrintLayout = FALSE;
};
