#pragma once
// The company's force page: eight samples (S1 .. S8) for every reference
// force, their average, the polynomial fitted from the average to the
// force, the force curve and how far each sample lies off the fit. It
// stores the coefficients and the table [rows, 10, then per row force,
// average, S1 .. S8], a cell that is no number as the no-value marker.
//
// A row without samples has no average: it stays out of the fit and the
// charts (an average of 0 would pull the fit through (0, force)).

#include "controls/grid/tables/mai/CGrid_MAI_Calibration.h"
#include "dialogs/calibration/CCalibForceBase.h"

class CDlgMAI_CompanyCalibForce : public CCalibForceBase, public CDlgMAI_CompanyCalibForceGridOwner {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int ForceColumn = 0;
    static constexpr int FirstSampleColumn = 1;
    static constexpr int LastSampleColumn = 8;
    static constexpr int AverageColumn = 9;
    // Numpad keys of the test bench.
    static constexpr UINT KeySetZero = 106;
    static constexpr UINT KeySet = 109;
    static constexpr UINT KeyExport = 111;

    CDlgMAI_CompanyCalibForce();

    BOOL OnInitDialog() override;
    BOOL Apply() override;
    void LoadCalibration() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void UpdateControls() override;
    void ShowCurrentCell() override;
    CDlgMAI_CompanyCalibGridOwner* GetCompanyCalib() override;
    void Recompute() override;

    // The averages of the rows' samples into "Avr." (empty without samples).
    void ComputeAverages();
    // Down the rows; from the last row to the first of the next column.
    void Advance();
    // (force, average) of the rows where both are numbers, last row first.
    std::vector<CalibForcePoint> FitPoints() const;
    // The largest positive and negative deviation of the samples from the
    // fit, in newtons (0 when none).
    void Deviations(double& dPlus, double& dMinus) const;
    void DrawCharts(CDC* pDC) override;
    // The deviation chart in a rectangle.
    void DrawDeviationChart(CDC* pDC, const CRect& area) const;

    static const COLORREF SampleColours[9];

    CGrid_MAI_CompanyCalibForce m_grid;

protected:
    CMorvexUCGrid& TableGrid() override { return m_grid; }
    void ShowCurrentValues() override { ShowCurrentCell(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    afx_msg void OnSet();
    afx_msg void OnAdd();
    afx_msg void OnClearAll();
    void ColourSampleColumns();
    void TakeValueEdit();
    void FocusValueLater();
    void RenumberRows(CMorvexUCGrid& grid) override;
    BOOL CellIsNumber(int nColumn, long nRow) const;
    double Cell(int nColumn, long nRow) const;
};
