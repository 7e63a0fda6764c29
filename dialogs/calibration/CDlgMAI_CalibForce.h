#pragma once
// The force page: a table of known forces and the averaged raw value taken
// for each, the polynomial fitted from the raw value to the force, and a
// chart of both. It stores the coefficients and the table [rows, 2, then
// force and sample per row], a cell that is no number as the no-value
// marker.

#include "controls/grid/tables/mai/CGrid_MAI_Calibration.h"
#include "dialogs/calibration/CCalibForceBase.h"

class CDlgMAI_CalibForce : public CCalibForceBase, public CDlgMAI_CalibForceGridOwner {
    DECLARE_MESSAGE_MAP()
public:
    CDlgMAI_CalibForce();

    BOOL OnInitDialog() override;
    BOOL Apply() override;
    void LoadCalibration() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void UpdateControls() override;
    void ShowCurrentSample() override;
    void Recompute() override;

    // The rows whose force and sample are both numbers, last row first.
    std::vector<CalibForcePoint> TablePoints() const;
    // The table's chart on this page; off (one switch for every force
    // page of the program) it shows the axis and a middle line only.
    void DrawCharts(CDC* pDC) override;
    BOOL ShowsCharts() const override { return OwnerMode() == 0; }
    static BOOL s_bShowChart;

    CGrid_MAI_CalibForce m_grid;

protected:
    CMorvexUCGrid& TableGrid() override { return m_grid; }
    void ShowCurrentValues() override { ShowCurrentSample(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    afx_msg void OnSet();
    afx_msg void OnAdd();
    // A typed force or sample into the current row.
    void TakeCellEdit(int nEditId, int nColumn);
    BOOL RowComplete(long nRow) const;
};
