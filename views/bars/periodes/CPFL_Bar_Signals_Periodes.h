#pragma once
// A period strip above the signals page: the periods (strokes) the detector
// found for one group and sub-group, numbered, and under each the part of
// the stroke every analysis module evaluated, in the module's colour. The
// strip draws in the page's x coordinates. The periods-bars helper binds it
// to its sub-group record; hovering a period marks it in the page and
// selects it in the analysis table.

#include "session/analysis/CPeriodesStrip.h"
#include "views/bars/CPFLBarLinks.h"
#include "views/bars/CPFL_Bar.h"

class CGrid_PFL_Analysis;
class CMOPFL_SubGroupPeriodes;
class CPFL_View_Signals;
class CPeriodeInfo;

class CPFL_Bar_Signals_Periodes : public CPFL_Bar, public CPeriodesStrip, public CPeriodesBarLink {
    DECLARE_DYNAMIC(CPFL_Bar_Signals_Periodes)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr ULONGLONG BarBit = 0x80;
    static constexpr int DetailsHeight = 10;
    static constexpr int PlainHeight = 6;

    CPFL_Bar_Signals_Periodes();

    // Double buffer, the background, the periods, the analysis table's
    // selected period framed, then the hover again.
    void DoPaint(CDC* pDC) override;
    BOOL CreatePlain(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    void ResetContent() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    void BindView(CMorvexCldFrm* pFrame) override;
    // The signals page in its signals mode, with the analysis on and a
    // bound record that has periods.
    BOOL IsShownForPage(ULONGLONG nPage) override;
    void OnBarMouseMove(UINT nFlags, CPoint point) override;

    void DrawPeriodes(CDC* pDC);
    // XOR: a second call with the same period takes the frame away.
    void DrawPeriodeFrame(CDC* pDC, int nPeriode);

    // --- CPeriodesBarLink ---
    void ToggleDetails() override;
    BOOL GetDetails() const override { return m_bDetails; }

    // --- CPeriodesStrip ---
    int GetPeriodesGroup() const override { return m_nGroup; }
    int GetPeriodesSubGroup() const override { return m_nSubGroup; }
    CMOPFL_SubGroupPeriodes* GetSubGroupPeriodes() const override { return m_pPeriodes; }
    void SetPeriodes(int nGroup, int nSubGroup, CMOPFL_SubGroupPeriodes* pRecord) override;
    void ResetPeriodes() override { ResetContent(); }
    CRect GetPeriodesRect() const override { return CRect(); }
    CWnd* GetPeriodesStripWindow() const override { return const_cast<CPFL_Bar_Signals_Periodes*>(this); }
    // nFlag -1: the strip's periods over its background; a period index:
    // that period's frame over what the strip shows.
    void DrawPeriodes(CDC* pDC, int nFlag) override;

    CPFL_View_Signals* GetSignalsPage() const;
    int GetHotPeriode() const { return m_nHotPeriode; }

    CMOPFL_SubGroupPeriodes* m_pPeriodes = nullptr;
    int m_nGroup = -1;
    int m_nSubGroup = -1;
    int m_nHotPeriode = -1;
    BOOL m_bDetails = FALSE;

protected:
    // The period's mark in the page (and its frame here), drawn or taken away.
    void HighlightInPage(int nPeriode);
    void LeaveHover();
    static CGrid_PFL_Analysis* AnalysisTable();
    // The colour of the module of that key in this strip's group and sub-group.
    BOOL ModuleColour(LPCTSTR lpszKey, COLORREF& colour) const;
    // The x of a period's start and end in the strip (see DrawPeriodes);
    // FALSE when the period is not drawn.
    BOOL PeriodeSpan(const CPeriodeInfo& periode, int nRight, int& c, int& e) const;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
};

class CPFL_Bar_Signals_Periodes_Monitor : public CPFL_Bar_Signals_Periodes {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_Periodes_Monitor)
};

class CPFL_Bar_Signals_Periodes_Recall : public CPFL_Bar_Signals_Periodes {
    DECLARE_DYNCREATE(CPFL_Bar_Signals_Periodes_Recall)
};
