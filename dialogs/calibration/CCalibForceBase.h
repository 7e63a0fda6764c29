#pragma once
// What the force pages share: the polynomial (order 1 to 3, a0 .. a3) with
// its edits and spin, the least-squares fit from the raw value to the
// force, the chart of the points with the fitted curve, and the numbers of
// their tables (digits and a decimal mark, no sign).
//
// An order-0 fit would store one coefficient, which the force conversion
// reads as a gain; the fits therefore run from order 1. A stored single
// coefficient from elsewhere still loads, as order 0, and converts as the
// gain it is until the user fits again.

#include "dialogs/calibration/CCalibSubDlg.h"
#include "platform/gdi/CRect.h"

#include <vector>

class CDC;
class CMorvexUCGrid;

struct CalibForcePoint {
    double dForce;
    double dSample;
};

class CCalibForceBase : public CCalibSubDlg {
    DECLARE_MESSAGE_MAP()
public:
    // Selects the focused edit's text after a move.
    static constexpr UINT_PTR SelectTextTimer = 4;
    static constexpr int MinFitOrder = 1;
    static constexpr int MaxFitOrder = 3;

    explicit CCalibForceBase(UINT nIDTemplate);

    BOOL Validate() override { return TRUE; }
    // No value while the component has no coefficients yet.
    double CalibratedValue(int nRaw, int nOffset) override;

    // A table's number: surrounding blanks ignored, ',' read as '.', no
    // sign; an empty text only where allowed.
    static BOOL IsNumberText(const CString& strText, BOOL bAllowEmpty);
    static double NumberOf(const CString& strText);
    // A cell's text of a stored value: "%.1f", empty for a value that is not finite.
    static CString CellText(double dValue);

    // Fits the polynomial of the order through the points (raw sample to
    // force); a0 .. a3 are 0 without points or when the fit fails. The
    // coefficient object becomes [a0 .. a_order].
    void Fit(const std::vector<CalibForcePoint>& points);
    // The chart in a rectangle: border and axes, with bCurve the scale
    // texts, the points and the fitted curve. A scale that is not defined
    // (no point, one force, one sample) leaves out texts and curve.
    static void DrawForceChart(CDC* pDC, const CRect& area, const std::vector<CalibForcePoint>& points,
                               const double a[4], BOOL bCurve);
    // The polynomial's value.
    double Polynomial(double dX) const;

    int m_nOrder = MinFitOrder;
    double m_a[4] = {};
    // Whether the coefficient object holds the page's coefficients; a
    // component stored without any shows no value until a fit.
    BOOL m_bHasCoefficients = FALSE;
    // The coefficients' texts as shown: an edit still showing its text
    // keeps the exact value behind it.
    CString m_shownCoefficients[4];

protected:
    // Order and a0 .. a3 from the coefficient object.
    void LoadCoefficients();
    // The edits' coefficients into the object (when it holds any).
    void StoreCoefficients();
    void TakeCoefficientEdits();
    void ShowCoefficients();
    // The coefficient edits and labels by the order.
    void ShowCoefficientControls(BOOL bShow);
    // A hidden frame's rectangle in client coordinates.
    CRect FrameRect(int nId) const;
    // Averages, fit and charts anew.
    virtual void Recompute() = 0;
    // The page's charts; drawn on paint and after every change.
    virtual void DrawCharts(CDC* pDC) = 0;
    virtual BOOL ShowsCharts() const { return TRUE; }
    void RedrawCharts();
    // The table's rows numbered from 1 (and coloured) anew.
    virtual void RenumberRows(CMorvexUCGrid& grid);
    // The table and the edits that show its current row or cell.
    virtual CMorvexUCGrid& TableGrid() = 0;
    virtual void ShowCurrentValues() = 0;
    // "Delete" and "Delete all": each asks first.
    afx_msg void OnDeleteRow();
    afx_msg void OnDeleteAllRows();
    void SelectTextLater() { SetTimer(SelectTextTimer, 20, nullptr); }

    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    afx_msg void OnOrderDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCalculate();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
