/*
 * Keeps a polynomial that turns a raw sample into a force, for force calibration pages to build
 * on. The order and m_a are the working state: LoadCoefficients fills them from the coefficient
 * object, typing or Fit changes them, and StoreCoefficients writes them back while
 * m_bHasCoefficients is set. A derived page supplies the table, the charts and Recompute, which
 * the spin and the Calculate button trigger. Edits filled by the program raise the same change
 * messages as typing, so OnCommand ignores them while m_bLoading is set.
 */
#include "dialogs/calibration/CCalibForceBase.h"

#include "controls/grid/CMorvexUCGrid.h"
#include "device/FitPolynomial.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CPaintDC.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/UserTypes.h"
#include "platform/user/controls/CommCtrl.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

BEGIN_MESSAGE_MAP(CCalibForceBase, CCalibSubDlg)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_NOTIFY(UDN_DELTAPOS, IDC_CALIB_FORCE_ORDER_SPIN, &CCalibForceBase::OnOrderDeltaPos)
    ON_BN_CLICKED(IDC_CALIB_FORCE_CALCULATE, &CCalibForceBase::OnCalculate)
    ON_BN_CLICKED(IDC_CALIB_FORCE_DELETE, &CCalibForceBase::OnDeleteRow)
    ON_BN_CLICKED(IDC_CALIB_FORCE_DELETE_ALL, &CCalibForceBase::OnDeleteAllRows)
END_MESSAGE_MAP()

namespace {

constexpr int kCoefficientEdits[4] = {IDC_CALIB_FORCE_A0, IDC_CALIB_FORCE_A1, IDC_CALIB_FORCE_A2, IDC_CALIB_FORCE_A3};
constexpr int kPowerLabels[4] = {0, IDC_CALIB_FORCE_X1_LABEL, IDC_CALIB_FORCE_X2_LABEL, IDC_CALIB_FORCE_X3_LABEL};

} // namespace

CCalibForceBase::CCalibForceBase(UINT nIDTemplate) : CCalibSubDlg(nIDTemplate, "CCalibrationForce")
{
}

BOOL CCalibForceBase::IsNumberText(const CString& strText, BOOL bAllowEmpty)
{
    const double dNoBound = static_cast<double>(NoValueFloat);
    return CheckFloatText(strText, 0, 0, bAllowEmpty, dNoBound, dNoBound);
}

// strtod reads up to the first character it cannot use and gives 0 for an empty text, so the text
// should have passed a check first. For example " 12,5 " is trimmed, turned into "12.5" and
// returned as 12.5.
double CCalibForceBase::NumberOf(const CString& strText)
{
    CString strNumber(strText);
    strNumber.Trim();
    strNumber.Replace(',', '.');
    return std::strtod(strNumber, nullptr);
}

CString CCalibForceBase::CellText(double dValue)
{
    CString strText;
    if (std::isfinite(dValue))
        strText.Format("%.1f", dValue);
    return strText;
}

double CCalibForceBase::CalibratedValue(int nRaw, int nOffset)
{
    const double dValue = CCalibSubDlg::CalibratedValue(nRaw, nOffset);
    return m_bHasCoefficients ? dValue : std::numeric_limits<double>::quiet_NaN();
}

double CCalibForceBase::Polynomial(double dX) const
{
    return m_a[3] * dX * dX * dX + m_a[2] * dX * dX + m_a[1] * dX + m_a[0];
}

void CCalibForceBase::LoadCoefficients()
{
    std::fill(std::begin(m_a), std::end(m_a), 0.0);
    // A null object counts as empty. With 3 coefficients the order is 2 and m_a[3] stays 0; with 6
    // the order is held at 3 and the last two are not read.
    const int nCount = m_pCoefs != nullptr ? static_cast<int>(m_pCoefs->GetCount()) : 0;
    m_bHasCoefficients = nCount > 0;
    // A stored gain (one coefficient) shows as order 0 until the next fit.
    m_nOrder = nCount > 0 ? std::min(nCount - 1, MaxFitOrder) : MinFitOrder;
    for (int i = 0; i < std::min(nCount, 4); ++i)
        m_a[i] = m_pCoefs->GetAt(i);
    ShowCoefficients();
}

void CCalibForceBase::StoreCoefficients()
{
    if (!m_bHasCoefficients)
        return;
    // The length follows the order: order 2 stores a0, a1 and a2. The order must stay within 0 to
    // 3, or the range would run past m_a.
    Replace(m_pCoefs, std::vector<double>(m_a, m_a + m_nOrder + 1));
}

void CCalibForceBase::TakeCoefficientEdits()
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i <= m_nOrder; ++i) {
        CString strText;
        GetDlgItemText(kCoefficientEdits[i], strText);
        const double dNoBound = static_cast<double>(NoValueFloat);
        // A text that is unchanged or fails the check leaves the former value in force.
        if (strText != m_shownCoefficients[i] && CheckFloatText(strText, 1, 0, 0, dNoBound, dNoBound)) {
            m_a[i] = NumberOf(strText);
            m_shownCoefficients[i] = strText;
        }
    }
}

void CCalibForceBase::ShowCoefficients()
{
    for (int i = 0; i < 4; ++i) {
        ShowNumber(kCoefficientEdits[i], m_a[i]);
        // Read back from the control, because TakeCoefficientEdits later compares against exactly
        // what the edit holds.
        if (GetSafeHwnd() != nullptr)
            GetDlgItemText(kCoefficientEdits[i], m_shownCoefficients[i]);
    }
    CString strOrder;
    strOrder.Format("%d", m_nOrder);
    // The former flag is put back rather than cleared, so a call made during a load does not end
    // that load's protection.
    const BOOL bLoading = m_bLoading;
    m_bLoading = TRUE;
    SetDlgItemText(IDC_CALIB_FORCE_ORDER, strOrder);
    m_bLoading = bLoading;
}

void CCalibForceBase::ShowCoefficientControls(BOOL bShow)
{
    ShowControl(IDC_CALIB_FORCE_A0, bShow);
    for (int i = 1; i < 4; ++i) {
        ShowControl(kCoefficientEdits[i], bShow && m_nOrder >= i);
        ShowControl(kPowerLabels[i], bShow && m_nOrder >= i);
    }
}

void CCalibForceBase::Fit(const std::vector<CalibForcePoint>& points)
{
    std::fill(std::begin(m_a), std::end(m_a), 0.0);
    m_nOrder = std::clamp(m_nOrder, MinFitOrder, MaxFitOrder);
    if (!points.empty()) {
        CCalibrationValues x;
        CCalibrationValues y;
        for (const CalibForcePoint& point : points) {
            x.Add(point.dSample);
            y.Add(point.dForce);
        }
        CCalibrationValues coefficients;
        if (FitPolynomial(m_nOrder, x, y, coefficients, FALSE))
            for (INT_PTR i = 0; i < std::min<INT_PTR>(coefficients.GetSize(), 4); ++i)
                m_a[i] = coefficients[i];
    }
    // The flag must be set before storing, since StoreCoefficients does nothing without it. This
    // also happens with no points or a failed fit: at order 1 the object then becomes [0, 0].
    m_bHasCoefficients = TRUE;
    StoreCoefficients();
    ShowCoefficients();
}

CRect CCalibForceBase::FrameRect(int nId) const
{
    CRect rect;
    if (CWnd* pFrame = GetDlgItem(nId)) {
        pFrame->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

void CCalibForceBase::DrawForceChart(CDC* pDC, const CRect& area, const std::vector<CalibForcePoint>& points,
                                     const double a[4], BOOL bCurve)
{
    // The plot area is inset by 40 on the left, 20 on the right, 15 above and 20 below, hence the
    // R - L - 60 and B - T - 35 further down. An area of 300 by 200 leaves 240 by 165 pixels.
    const int L = area.left, T = area.top, R = area.right, B = area.bottom;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush;
    brush.CreateSolidBrush(RGB(255, 255, 255));
    // Both exits select the old objects again, as the pen and brush are destroyed on return and
    // must not be selected in the DC then.
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(L, T, R, B);
    pDC->MoveTo(L + 40, T + 15);
    pDC->LineTo(L + 40, B - 20);
    if (!bCurve) {
        const int y = T + 15 + (B - T - 35) / 2;
        pDC->MoveTo(L + 40, y);
        pDC->LineTo(R - 20, y);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
        return;
    }
    pDC->MoveTo(L + 40, B - 20);
    pDC->LineTo(R - 20, B - 20);

    // With no points the maximum stays below the minimum, and with equal values they meet; either
    // way bScaled is false and the divisions are skipped.
    double dFmin = 1000000.0, dFmax = -1000000.0, dSmin = 1000000.0, dSmax = -1000000.0;
    for (const CalibForcePoint& point : points) {
        dFmin = std::min(dFmin, point.dForce);
        dFmax = std::max(dFmax, point.dForce);
        dSmin = std::min(dSmin, point.dSample);
        dSmax = std::max(dSmax, point.dSample);
    }
    const BOOL bScaled = dFmax > dFmin && dSmax > dSmin;
    const double sx = bScaled ? (R - L - 60) / (dFmax - dFmin) : 0.0;
    const double sy = bScaled ? (B - T - 35) / (dSmax - dSmin) : 0.0;
    if (bScaled) {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const UINT nOldAlign = pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        pDC->TextOut(L + 38, T + 8, CellText(dSmax));
        pDC->TextOut(L + 38, B - 27, CellText(dSmin));
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        pDC->TextOut(L + 40, B - 17, CellText(dFmin));
        pDC->TextOut(R - 20, B - 17, CellText(dFmax));
        pDC->SetTextAlign(nOldAlign);
        pDC->SetBkMode(nOldMode);
    }
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    for (const CalibForcePoint& point : points) {
        // Without a scale every point sits at the axes' corner.
        const int x = L + 40 + (bScaled ? static_cast<int>((point.dForce - dFmin) * sx) : 0);
        // Device y grows downwards, so a larger sample is subtracted from the bottom. Along x,
        // forces from 0 to 100 over 240 pixels give an sx of 2.4, and a force of 50 lies 120
        // pixels right of the axis.
        const int y = B - 20 - (bScaled ? static_cast<int>((point.dSample - dSmin) * sy) : 0);
        const CRect square(x, y, x + 2, y + 2);
        pDC->FillRect(&square, &black);
    }
    if (bScaled) {
        const int nSteps = B - T - 35;
        // The curve is traced by pixel rows from the bottom, because the sample is on the vertical
        // axis: each row gives a sample and the polynomial gives its x. Going by columns would
        // need the inverse of the polynomial.
        for (int j = 0; j <= nSteps - 1; ++j) {
            const double w = dSmin + j * (dSmax - dSmin) / nSteps;
            const double p = a[3] * w * w * w + a[2] * w * w + a[1] * w + a[0];
            // The clamp below also keeps the cast defined, as a double beyond the range of int has
            // no defined conversion.
            const double dx = (p - dFmin) * sx;
            // Far off the chart the curve is cut at its edge.
            const int x = L + 41 + static_cast<int>(std::clamp(dx, -100000.0, 100000.0));
            if (j == 0)
                pDC->MoveTo(x, B - j - 20);
            else
                pDC->LineTo(x, B - j - 20);
        }
    }
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CCalibForceBase::OnOrderDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int nDelta = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    // Taken before the order changes, as the order decides how many edits are read.
    TakeCoefficientEdits();
    // A positive delta lowers the order, and a loaded order 0 goes to 1 in either direction. The
    // result 1 stops the control from moving its own position, so m_nOrder alone holds the order.
    if (nDelta > 0)
        m_nOrder = std::max(MinFitOrder, m_nOrder - 1);
    else if (nDelta < 0)
        m_nOrder = std::min(MaxFitOrder, std::max(MinFitOrder, m_nOrder + 1));
    *pResult = 1;
    UpdateControls();
    Recompute();
}

void CCalibForceBase::OnCalculate()
{
    Recompute();
}

BOOL CCalibForceBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    if (HIWORD(wParam) == EN_CHANGE && !m_bLoading &&
        std::find(std::begin(kCoefficientEdits), std::end(kCoefficientEdits), nId) != std::end(kCoefficientEdits)) {
        // A typed coefficient is the page's from now on.
        TakeCoefficientEdits();
        // The first typed coefficient turns the flag on, and the whole set up to the order is then
        // stored, the untouched ones with their present values.
        m_bHasCoefficients = TRUE;
        StoreCoefficients();
    }
    return CCalibSubDlg::OnCommand(wParam, lParam);
}

void CCalibForceBase::RedrawCharts()
{
    if (GetSafeHwnd() == nullptr || !ShowsCharts())
        return;
    CDC* pDC = GetDC();
    if (pDC == nullptr)
        return;
    DrawCharts(pDC);
    ReleaseDC(pDC);
}

void CCalibForceBase::OnPaint()
{
    // Created even when no charts show: it validates the update region, and without that Windows
    // would keep sending paint messages.
    CPaintDC dc(this);
    if (ShowsCharts())
        DrawCharts(&dc);
}

void CCalibForceBase::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != SelectTextTimer) {
        CCalibSubDlg::OnTimer(nIDEvent);
        return;
    }
    // Stopped at once to make it a single shot, or the text would be selected again and again
    // while the user types.
    KillTimer(SelectTextTimer);
    const HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && IsEditWindow(hFocus))
        ::SendMessage(hFocus, EM_SETSEL, 0, -1);
}

void CCalibForceBase::RenumberRows(CMorvexUCGrid& grid)
{
    for (long nRow = 0; nRow < grid.GetNumberRows(); ++nRow)
        grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
}

void CCalibForceBase::OnDeleteRow()
{
    CMorvexUCGrid& grid = TableGrid();
    const long nRow = grid.GetCurrentRow();
    // The row is tested first, so no question appears when no row is current.
    if (nRow < 0 || AskQuestionById(IDS_CALIB_ASK_DELETE_ROW, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    grid.DeleteRow(nRow);
    RenumberRows(grid);
    grid.RedrawGrid();
    // No row is current after the reset: the edits show none.
    grid.ClearSelection(TRUE);
    ShowCurrentValues();
    UpdateControls();
}

void CCalibForceBase::OnDeleteAllRows()
{
    if (AskQuestionById(IDS_CALIB_ASK_DELETE_ALL_ROWS, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    CMorvexUCGrid& grid = TableGrid();
    // No row remains, so unlike after a single deletion there is nothing to renumber.
    grid.RemoveAllRows();
    grid.RedrawGrid();
    // No row is current after the reset: the edits show none.
    grid.ClearSelection(TRUE);
    ShowCurrentValues();
    UpdateControls();
}
