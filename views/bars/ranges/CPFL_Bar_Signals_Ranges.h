#pragma once
// The ranges bar above the signals page: a row per analysis module chosen
// for it, each stroke a block in the colour of the zone its value falls
// into, in the page's x coordinates. Its height follows the number of
// chosen modules; its menu edits the choice.

#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"

class CMOPFL_AnalyseModules;
class CPFL_View_Signals;

class CPFL_Bar_Signals_Ranges : public CPFL_Bar, public CRangesBarLink {
    DECLARE_DYNAMIC(CPFL_Bar_Signals_Ranges)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr ULONGLONG BarBit = 0x1000;
    static constexpr int ContextSubMenu = 22;
    static constexpr int RowHeight = 12;
    static constexpr int MessageHeight = 20;
    // The ranges editor's mode when the bar opens it.
    static constexpr int EditorMode = 4096;

    CPFL_Bar_Signals_Ranges();

    // A row of RowHeight per module, the message's height without one.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    BOOL CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    BOOL IsShownForPage(ULONGLONG nPage) override;

    void DrawRanges(CDC* pDC);
    void DrawRows(CDC* pDC);
    // Counts the chosen modules; a new count (or one after an edit) lays
    // the frame out again.
    void UpdateModuleCount();
    // --- CRangesBarLink ---
    void EditRanges() override;

    CPFL_View_Signals* GetSignalsPage() const;
    // The file's analysis-module collection; null without one.
    CMOPFL_AnalyseModules* GetModules() const;

    int m_nModuleCount = 0;
    BOOL m_bDirty = FALSE;

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
};

class CPFL_Bar_Signals_Ranges_Monitor : public CPFL_Bar_Signals_Ranges {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_Ranges_Monitor)
};

class CPFL_Bar_Signals_Ranges_Recall : public CPFL_Bar_Signals_Ranges {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_Ranges_Recall)
};
