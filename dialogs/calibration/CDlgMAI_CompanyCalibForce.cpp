/*
 * Runs a table with one force, an average and eight samples per row, fits a polynomial to it and
 * charts the result. A single value edit mirrors the current cell; a change goes through
 * TakeValueEdit into the grid and on to Recompute, which averages, fits and redraws in that order.
 * LoadCalibration and Apply move the table and the coefficients between the grid and the stored
 * arrays. m_bLoading keeps text set by code from being taken for typing. PreTranslateMessage lets
 * the whole table be filled from the keyboard.
 */
#include "dialogs/calibration/CDlgMAI_CompanyCalibForce.h"

#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/MorvexGlobals.h"
#include "model/MorvexHelpers.h"
#include "model/gui/CMyMemDC.h"
#include "model/gui/MessageBoxes.h"
#include "platform/afx/CPaintDC.h"
#include "platform/base/UiServices.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/UserTypes.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>

// Indexed by grid column, not by sample number: the 9 entries cover columns 0 to 8. The grid cells
// and the deviation lines use the same entry, which ties a line to its column.
const COLORREF CDlgMAI_CompanyCalibForce::SampleColours[9] = {
    RGB(0, 0, 0),   RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),  RGB(255, 0, 255),
    RGB(128, 0, 0), RGB(0, 128, 0), RGB(0, 0, 128), RGB(128, 128, 0),
};

BEGIN_MESSAGE_MAP(CDlgMAI_CompanyCalibForce, CCalibForceBase)
    ON_BN_CLICKED(IDC_CALIB_FORCE_SET, &CDlgMAI_CompanyCalibForce::OnSet)
    ON_BN_CLICKED(IDC_CALIB_FORCE_ADD, &CDlgMAI_CompanyCalibForce::OnAdd)
    ON_BN_CLICKED(IDC_CALIB_FORCE_CLEAR_ALL, &CDlgMAI_CompanyCalibForce::OnClearAll)
END_MESSAGE_MAP()

CDlgMAI_CompanyCalibForce::CDlgMAI_CompanyCalibForce() : CCalibForceBase(IDD_MAI_COMPANY_CALIB_FORCE)
{
}

BOOL CDlgMAI_CompanyCalibForce::OnInitDialog()
{
    CCalibForceBase::OnInitDialog();
    m_grid.AttachToDialog(this, IDC_CALIB_FORCE_GRID, FALSE, FALSE, 1, FALSE, FALSE, FALSE);
    UpdateControls();
    return TRUE;
}

// Yields null when there is no owner or when the owner is not a company calibration, so the caller
// has to test the result.
CDlgMAI_CompanyCalibGridOwner* CDlgMAI_CompanyCalibForce::GetCompanyCalib()
{
    return dynamic_cast<CDlgMAI_CompanyCalibGridOwner*>(m_pCalibOwner);
}

BOOL CDlgMAI_CompanyCalibForce::CellIsNumber(int nColumn, long nRow) const
{
    return IsNumberText(m_grid.QuickGetText(nColumn, nRow), FALSE);
}

// Meant for a cell that CellIsNumber has accepted; the callers here test that first.
double CDlgMAI_CompanyCalibForce::Cell(int nColumn, long nRow) const
{
    return NumberOf(m_grid.QuickGetText(nColumn, nRow));
}

void CDlgMAI_CompanyCalibForce::ColourSampleColumns()
{
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow)
        for (int nColumn = FirstSampleColumn; nColumn <= LastSampleColumn; ++nColumn) {
            const COLORREF crBack = SampleColours[nColumn];
            m_grid.QuickSetBackColor(nColumn, nRow, crBack);
            // The text turns white on dark backgrounds such as black, so that the number stays
            // readable.
            m_grid.QuickSetTextColor(nColumn, nRow, IsDarkColor(crBack) ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
}

// Colours belong to the cells, so a newly appended row has none until this runs; both loading and
// adding go through here.
void CDlgMAI_CompanyCalibForce::RenumberRows(CMorvexUCGrid& grid)
{
    CCalibForceBase::RenumberRows(grid);
    ColourSampleColumns();
}

BOOL CDlgMAI_CompanyCalibForce::Apply()
{
    if (m_pCoefs == nullptr)
        return FALSE;
    TakeCoefficientEdits();
    StoreCoefficients();
    const long nRows = m_grid.GetSafeHwnd() != nullptr ? m_grid.GetNumberRows() : 0;
    // A row takes ten values, so two rows give 22 numbers: the two counts and twenty cells.
    std::vector<double> definitions{static_cast<double>(nRows), 10.0};
    const double dNoValue = static_cast<double>(NoValueFloat);
    for (long nRow = 0; nRow < nRows; ++nRow) {
        // This order is the storage format: force, average, then the samples. LoadCalibration maps
        // positions back in the same order, so both have to change together.
        for (const int nColumn : {ForceColumn, AverageColumn, 1, 2, 3, 4, 5, 6, 7, 8})
            definitions.push_back(CellIsNumber(nColumn, nRow) ? Cell(nColumn, nRow) : dNoValue);
    }
    Replace(m_pDefs, definitions);
    return TRUE;
}

void CDlgMAI_CompanyCalibForce::LoadCalibration()
{
    // Keeps OnCommand from treating loaded text as typed and UpdateControls from reading the
    // coefficient edits before they are filled.
    m_bLoading = TRUE;
    LoadCoefficients();
    m_grid.RemoveAllRows();
    if (m_pDefs != nullptr && m_pDefs->GetCount() >= 2) {
        const int nRows = static_cast<int>(m_pDefs->GetAt(0));
        const int nColumns = static_cast<int>(m_pDefs->GetAt(1));
        INT_PTR nAt = 2;
        // Stops at the stored row count or at the end of the data, whichever comes first, so a
        // shortened array leaves the last row partly empty.
        for (int nRow = 0; nRow < nRows && nColumns > 0 && nAt < m_pDefs->GetCount(); ++nRow) {
            const long nGridRow = m_grid.AppendEmptyRow();
            // Position 0 is the force, 1 the average, and 2 to 9 are the samples, so k = 9 lands
            // seven columns after the first sample. Later positions are skipped, yet nAt still
            // counts them to keep the rows aligned.
            for (int k = 0; k < nColumns && nAt < m_pDefs->GetCount(); ++k, ++nAt) {
                const CString strCell = CellText(m_pDefs->GetAt(nAt));
                if (k == 0) {
                    m_grid.QuickSetText(ForceColumn, nGridRow, strCell);
                } else if (k == 1) {
                    m_grid.QuickSetText(AverageColumn, nGridRow, strCell);
                    // The force page's table: its sample is the only one.
                    if (nColumns == 2)
                        m_grid.QuickSetText(FirstSampleColumn, nGridRow, strCell);
                } else if (k <= 9) {
                    m_grid.QuickSetText(FirstSampleColumn + k - 2, nGridRow, strCell);
                }
            }
        }
    }
    RenumberRows(m_grid);
    if (m_grid.GetNumberRows() > 0)
        m_grid.GotoCell(FirstSampleColumn, 0);
    m_grid.RedrawGrid();
    // Cleared before the display is brought up to date, so that UpdateControls works as it does
    // after typing.
    m_bLoading = FALSE;
    // The stored coefficients stay until the user fits again; only the
    // averages and the charts follow the table.
    ComputeAverages();
    UpdateControls();
    ShowCurrentCell();
    RedrawCharts();
    if (CWnd* pValue = GetDlgItem(IDC_CALIB_FORCE_VALUE))
        pValue->SetFocus();
}

// Everything hangs on the one value edit: invalid text locks the grid, Add and both deletes, so
// the user cannot leave the cell through the grid with unusable text in the edit. Set stays
// enabled while there is a row, because it replaces that text.
void CDlgMAI_CompanyCalibForce::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_grid.GetSafeHwnd() == nullptr)
        return;
    if (!m_bLoading)
        TakeCoefficientEdits();
    ShowCoefficientControls(TRUE);
    const BOOL bRow = m_grid.GetNumberRows() > 0 && m_grid.GetCurrentRow() >= 0;
    CString strValue;
    GetDlgItemText(IDC_CALIB_FORCE_VALUE, strValue);
    const BOOL bValid = IsNumberText(strValue, TRUE);
    defeditor::SetGridEnabled(m_grid, bValid);
    EnableControl(IDC_CALIB_FORCE_ADD, bValid);
    EnableControl(IDC_CALIB_FORCE_DELETE_ALL, bValid);
    EnableControl(IDC_CALIB_FORCE_DELETE, bValid && bRow);
    EnableControl(IDC_CALIB_FORCE_SET, bRow);
    EnableControl(IDC_CALIB_FORCE_VALUE, bRow);
}

// Shows the current cell, or nothing when there is none. The previous flag is restored, not
// cleared, so that calls can nest inside a load.
void CDlgMAI_CompanyCalibForce::ShowCurrentCell()
{
    const long nRow = m_grid.GetCurrentRow();
    const int nColumn = m_grid.GetCurrentCol();
    const BOOL bCell = nRow >= 0 && nRow < m_grid.GetNumberRows() && nColumn >= 0;
    const BOOL bLoading = m_bLoading;
    m_bLoading = TRUE;
    SetDlgItemText(IDC_CALIB_FORCE_VALUE, bCell ? m_grid.QuickGetText(nColumn, nRow) : "");
    m_bLoading = bLoading;
}

// UpdateControls comes before the check so that invalid text greys the controls even though
// nothing is stored. Valid text goes into the cell and leads straight to a new fit, so the
// coefficients follow each accepted keystroke.
void CDlgMAI_CompanyCalibForce::TakeValueEdit()
{
    UpdateControls();
    CString strText;
    GetDlgItemText(IDC_CALIB_FORCE_VALUE, strText);
    const long nRow = m_grid.GetCurrentRow();
    const int nColumn = m_grid.GetCurrentCol();
    if (!IsNumberText(strText, TRUE) || nRow < 0 || nRow >= m_grid.GetNumberRows() || nColumn < 0)
        return;
    m_grid.QuickSetText(nColumn, nRow, strText);
    m_grid.RedrawGrid();
    Recompute();
}

BOOL CDlgMAI_CompanyCalibForce::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == EN_CHANGE && !m_bLoading && LOWORD(wParam) == IDC_CALIB_FORCE_VALUE)
        TakeValueEdit();
    return CCalibForceBase::OnCommand(wParam, lParam);
}

void CDlgMAI_CompanyCalibForce::OnSet()
{
    const int nColumn = m_grid.GetCurrentCol();
    // A measured value belongs in a sample column only; with the force or the average column
    // current nothing changes.
    if (nColumn < FirstSampleColumn || nColumn > LastSampleColumn)
        return;
    const CString strSample = m_pCalibOwner != nullptr ? m_pCalibOwner->GetSampleText() : CString();
    const BOOL bLoading = m_bLoading;
    // Silences the edit's change notification, so the explicit TakeValueEdit below is the single
    // place that stores the sample and fits once, not twice.
    m_bLoading = TRUE;
    SetDlgItemText(IDC_CALIB_FORCE_VALUE, strSample);
    m_bLoading = bLoading;
    TakeValueEdit();
}

void CDlgMAI_CompanyCalibForce::OnAdd()
{
    const long nRow = m_grid.AppendEmptyRow();
    // Besides numbering the rows this colours the new row's sample cells.
    RenumberRows(m_grid);
    // Entry starts at the force; the cell has to be current before ShowCurrentCell reads it.
    m_grid.GotoCell(ForceColumn, nRow);
    m_grid.RedrawGrid();
    ShowCurrentCell();
    if (CWnd* pValue = GetDlgItem(IDC_CALIB_FORCE_VALUE))
        pValue->SetFocus();
    UpdateControls();
}

void CDlgMAI_CompanyCalibForce::OnClearAll()
{
    if (AskQuestionById(IDS_CALIB_ASK_CLEAR_VALUES, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    // Forces stay; only the samples are emptied, and Recompute then empties the averages that
    // depended on them.
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow)
        for (int nColumn = FirstSampleColumn; nColumn <= LastSampleColumn; ++nColumn)
            m_grid.QuickSetText(nColumn, nRow, "");
    Recompute();
    if (m_grid.GetNumberRows() > 0)
        m_grid.GotoCell(FirstSampleColumn, 0);
    // Needed after the move, because the edit would otherwise keep showing a value that has just
    // been cleared.
    ShowCurrentCell();
    m_grid.RedrawGrid();
}

// Averages the samples that are numbers and ignores the others: 10, 12 and six empty cells give
// 11. A row without samples gets an empty average, which keeps it out of the fit. The column is
// rewritten on each call, so a stored or typed average does not last.
void CDlgMAI_CompanyCalibForce::ComputeAverages()
{
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
        double dSum = 0.0;
        int nCount = 0;
        for (int nColumn = FirstSampleColumn; nColumn <= LastSampleColumn; ++nColumn)
            if (CellIsNumber(nColumn, nRow)) {
                dSum += Cell(nColumn, nRow);
                ++nCount;
            }
        m_grid.QuickSetText(AverageColumn, nRow, nCount > 0 ? CellText(dSum / nCount) : CString());
    }
    m_grid.RedrawGrid();
}

std::vector<CalibForcePoint> CDlgMAI_CompanyCalibForce::FitPoints() const
{
    std::vector<CalibForcePoint> points;
    // Rows lacking a force or an average are left out; the rest go in from the last row to the
    // first.
    for (long nRow = m_grid.GetNumberRows() - 1; nRow >= 0; --nRow)
        if (CellIsNumber(ForceColumn, nRow) && CellIsNumber(AverageColumn, nRow))
            points.push_back({Cell(ForceColumn, nRow), Cell(AverageColumn, nRow)});
    return points;
}

// The averages must be renewed before FitPoints reads them, and the fit must be done before the
// charts are drawn from its coefficients.
void CDlgMAI_CompanyCalibForce::Recompute()
{
    TakeCoefficientEdits();
    ComputeAverages();
    Fit(FitPoints());
    RedrawCharts();
    UpdateControls();
}

// Walks down a column and then to the top of the next. With 3 rows, row 2 of column 1 leads to row
// 0 of column 2; in the last cell of the last column it stays where it is.
void CDlgMAI_CompanyCalibForce::Advance()
{
    long nRow = m_grid.GetCurrentRow();
    int nColumn = m_grid.GetCurrentCol();
    if (m_grid.GetNumberRows() == 0)
        return;
    if (nRow + 1 < m_grid.GetNumberRows()) {
        ++nRow;
    } else if (nColumn + 1 < m_grid.GetNumberCols()) {
        ++nColumn;
        nRow = 0;
    }
    m_grid.GotoCell(nColumn, nRow);
}

// Returns the focus to the value edit and selects its text, so the next number replaces the one
// shown.
void CDlgMAI_CompanyCalibForce::FocusValueLater()
{
    if (CWnd* pValue = GetDlgItem(IDC_CALIB_FORCE_VALUE))
        pValue->SetFocus();
    SelectTextLater();
}

BOOL CDlgMAI_CompanyCalibForce::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CCalibForceBase::PreTranslateMessage(pMsg);
    // The position is read before any key acts; the KeySet branch judges by the cell that was
    // filled.
    const long nRow = m_grid.GetCurrentRow();
    const int nColumn = m_grid.GetCurrentCol();
    switch (pMsg->wParam) {
    case VK_RETURN:
        Advance();
        FocusValueLater();
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
        // Left and Right are clamped at the first and last column, so at an edge the cell stays
        // and the key is still consumed. The keys move between cells, not within the edit's text.
        if (nRow >= 0)
            m_grid.GotoCell(std::clamp(nColumn + (pMsg->wParam == VK_RIGHT ? 1 : -1), 0, m_grid.GetNumberCols() - 1),
                            nRow);
        FocusValueLater();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // Up and Down are clamped in the same way and do not wrap into the next column as Advance
        // does.
        if (nRow >= 0)
            m_grid.GotoCell(nColumn, std::clamp<long>(nRow + (pMsg->wParam == VK_DOWN ? 1 : -1), 0,
                                                      m_grid.GetNumberRows() - 1));
        FocusValueLater();
        return TRUE;
    case KeySetZero:
        // The key is consumed even without an owner, so it never ends up as a character in the
        // value edit.
        if (m_pCalibOwner != nullptr)
            m_pCalibOwner->RunSetZero();
        return TRUE;
    case KeyExport:
        if (m_pCalibOwner != nullptr)
            m_pCalibOwner->RunExportToDevice();
        return TRUE;
    case KeySet: {
        OnSet();
        // In the bottom cell of the last sample column the table is full, and the cursor stays so
        // that the next KeySet measures the same cell again.
        const BOOL bLastCell = nColumn == LastSampleColumn && nRow == m_grid.GetNumberRows() - 1;
        // In the force and average columns OnSet stored nothing, so there is no reason to move on.
        if (nColumn != ForceColumn && nColumn != AverageColumn && !bLastCell) {
            Advance();
            FocusValueLater();
        }
        return TRUE;
    }
    default:
        return CCalibForceBase::PreTranslateMessage(pMsg);
    }
}

// Finds the largest error of the fitted polynomial above and below the known force, over single
// samples and not averages. For force 100, samples fitted to 101.5 and 99.2 give 1.5 and -0.8.
// dPlus never falls below 0 and dMinus never rises above it; without usable samples both stay 0.
void CDlgMAI_CompanyCalibForce::Deviations(double& dPlus, double& dMinus) const
{
    dPlus = 0.0;
    dMinus = 0.0;
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
        if (!CellIsNumber(ForceColumn, nRow))
            continue;
        const double dForce = Cell(ForceColumn, nRow);
        for (int nColumn = FirstSampleColumn; nColumn <= LastSampleColumn; ++nColumn)
            if (CellIsNumber(nColumn, nRow)) {
                const double d = Polynomial(Cell(nColumn, nRow)) - dForce;
                if (d >= 0.0)
                    dPlus = std::max(dPlus, d);
                else
                    dMinus = std::min(dMinus, d);
            }
    }
}

// Plots each sample's fitted value less its force over the force, one coloured line per sample
// column. The zero line runs through the middle, and the scale is symmetric around it.
void CDlgMAI_CompanyCalibForce::DrawDeviationChart(CDC* pDC, const CRect& area) const
{
    const int L = area.left, T = area.top, R = area.right, B = area.bottom;
    CPen black;
    black.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush white;
    white.CreateSolidBrush(RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&black);
    CBrush* pOldBrush = pDC->SelectObject(&white);
    pDC->Rectangle(L, T, R, B);
    pDC->MoveTo(L + 50, T + 20);
    pDC->LineTo(L + 50, B - 20);
    // The margins are 20 above and below, 50 on the left for the scale and 20 on the right. An
    // area of 420 by 240 gives W = 350, H = 200 and Q = 100.
    const int H = B - T - 40;
    const int Q = H / 2;
    const int W = R - L - 70;
    pDC->MoveTo(L + 50, T + 20 + Q);
    pDC->LineTo(R - 20, T + 20 + Q);

    // The start values are reversed, so without a complete row the maximum stays below the minimum
    // and no force scale is made.
    double dFmin = 1000000.0, dFmax = -1000000.0;
    long nFirstRow = -1;
    // Once the averages are computed, a row with a force and a sample also has an average, so the
    // forces plotted below lie within this range.
    for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow)
        if (CellIsNumber(ForceColumn, nRow) && CellIsNumber(AverageColumn, nRow)) {
            // This row gets no tick or label in the loop below. It is the first complete row in
            // table order, which need not be the one with the lowest force.
            if (nFirstRow < 0)
                nFirstRow = nRow;
            dFmin = std::min(dFmin, Cell(ForceColumn, nRow));
            dFmax = std::max(dFmax, Cell(ForceColumn, nRow));
        }
    // One force (or none) has no width: everything sits on the axis.
    const BOOL bForceScale = dFmax > dFmin;
    auto xOf = [&](double dForce) {
        // Forces from 100 to 300 on a width of 350 put 200 at 175. Without a scale the result is
        // 0, which also avoids dividing by zero.
        return bForceScale ? static_cast<int>((dForce - dFmin) / (dFmax - dFmin) * W) : 0;
    };
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    if (bForceScale)
        for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow)
            if (nRow != nFirstRow && CellIsNumber(ForceColumn, nRow) && CellIsNumber(AverageColumn, nRow)) {
                const double dForce = Cell(ForceColumn, nRow);
                // The zero line lies at T + Q + 20, so the tick crosses it and the label sits just
                // below.
                pDC->MoveTo(L + 50 + xOf(dForce), T + Q + 18);
                pDC->LineTo(L + 50 + xOf(dForce), T + Q + 23);
                pDC->TextOut(L + 50 + xOf(dForce), T + Q + 28, CellText(dForce));
            }

    double dPlus = 0.0, dMinus = 0.0;
    Deviations(dPlus, dMinus);
    // The larger of the two errors sets both halves of the scale, so no point can leave the plot
    // vertically.
    const double D = std::max(std::fabs(dPlus), std::fabs(dMinus));
    if (D > 0.0) {
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        for (int i = 0; i <= 4; ++i) {
            CString strScale;
            // Five labels from D down to -D: for D = 2 they read 2.00, 1.00, 0.00, -1.00 and
            // -2.00, each a quarter of the height apart.
            strScale.Format("%.2f", D - i * D * 0.5);
            pDC->TextOut(L + 42, T + 14 + i * (H / 4), strScale);
            pDC->MoveTo(L + 48, T + 21 + i * (H / 4));
            pDC->LineTo(L + 53, T + 21 + i * (H / 4));
        }
    }

    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    for (int nColumn = FirstSampleColumn; nColumn <= LastSampleColumn; ++nColumn) {
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, SampleColours[nColumn]);
        CBrush brush;
        brush.CreateSolidBrush(SampleColours[nColumn]);
        pDC->SelectObject(&pen);
        BOOL bPrevious = FALSE;
        for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow) {
            // A missing number breaks the line: the next valid row starts afresh with MoveTo
            // instead of being joined across the gap.
            if (!CellIsNumber(ForceColumn, nRow) || !CellIsNumber(nColumn, nRow)) {
                bPrevious = FALSE;
                continue;
            }
            const double dForce = Cell(ForceColumn, nRow);
            const double d = Polynomial(Cell(nColumn, nRow)) - dForce;
            const int x = L + 50 + xOf(dForce);
            // Screen y grows downwards, so a positive error is subtracted. With Q = 100 and D = 2,
            // an error of 1 lies 50 pixels above the zero line. When D is 0 the points sit on that
            // line.
            const int y = T + 20 + Q - (D > 0.0 ? static_cast<int>(d / D * Q) : 0);
            const CRect square(x - 1, y - 1, x + 2, y + 2);
            pDC->FillRect(&square, &brush);
            const COLORREF crOld = pDC->SetTextColor(SampleColours[nColumn]);
            // The alignment does not include TA_UPDATECP, so the text leaves the pen position
            // alone and the LineTo below still starts at the previous point.
            pDC->TextOut(x, y + 5, CellText(d));
            pDC->SetTextColor(crOld);
            if (bPrevious)
                pDC->LineTo(x, y);
            else
                pDC->MoveTo(x, y);
            bPrevious = TRUE;
        }
        // The column's pen is destroyed at the end of this pass and must not be selected in the DC
        // then; black outlives the loop.
        pDC->SelectObject(&black);
    }

    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    CString strText;
    strText.Format(GetResourceString(IDS_CALIB_MAX_PLUS_DEVIATION), CellText(dPlus).GetString());
    pDC->TextOut(R - 10, T + 6, strText);
    strText.Format(GetResourceString(IDS_CALIB_MAX_MINUS_DEVIATION), CellText(dMinus).GetString());
    pDC->TextOut(R - 10, T + 22, strText);
    // The DC's earlier state is restored before black and white are destroyed, because a selected
    // pen or brush must not be deleted.
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Draws two independent charts, each in its own memory DC and skipped if its frame is empty. The
// force chart plots the first sample column alone, although Recompute fits the curve to the
// averages; points may therefore lie off the curve even where the averages match it.
void CDlgMAI_CompanyCalibForce::DrawCharts(CDC* pDC)
{
    const CRect chart = FrameRect(IDC_CALIB_FORCE_CHART);
    if (!chart.IsRectEmpty()) {
        std::vector<CalibForcePoint> points;
        for (long nRow = 0; nRow < m_grid.GetNumberRows(); ++nRow)
            if (CellIsNumber(ForceColumn, nRow) && CellIsNumber(FirstSampleColumn, nRow))
                points.push_back({Cell(ForceColumn, nRow), Cell(FirstSampleColumn, nRow)});
        CMyMemDC memory(pDC, &chart, FALSE);
        CFont* pOldFont = memory.SelectObject(GetFont());
        // The fixed TRUE keeps this chart on; the force page's F12 switch has no effect here.
        DrawForceChart(&memory, chart, points, m_a, TRUE);
        memory.SelectObject(pOldFont);
    }
    const CRect deviation = FrameRect(IDC_CALIB_FORCE_DEVIATION);
    if (!deviation.IsRectEmpty()) {
        CMyMemDC memory(pDC, &deviation, FALSE);
        CFont* pOldFont = memory.SelectObject(GetFont());
        DrawDeviationChart(&memory, deviation);
        memory.SelectObject(pOldFont);
    }
}
