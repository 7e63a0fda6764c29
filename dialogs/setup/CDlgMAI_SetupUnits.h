#pragma once
// The units page: each visualised signal of the dialog's device with its
// range, display unit and side. A unit pick rescales the row's range by the
// two units' factors; nothing is written before Apply.

#include "controls/grid/tables/mai/CGrid_MAI_SetupUnits.h"
#include "dialogs/setup/CSetupSubDlg.h"
#include "res/resource.h"

#include <vector>

class CDlgMAI_SetupUnits : public CSetupSubDlg, public CDlgMAI_SetupUnitsGridOwner {
    DECLARE_DYNCREATE(CDlgMAI_SetupUnits)

public:
    CDlgMAI_SetupUnits();

    int OnOwnerCommand(int nCommand, INT_PTR nValue) override;
    BOOL Validate() override;
    BOOL Apply() override;

    void FillGrid() override;
    void ApplyUnitChange(int col, long row) override;
    // Min and Max follow the row's new unit. A factor that is 0 or not
    // finite leaves them as they are: there is no ratio to take.
    void RescaleRow(long row);

    CGrid_MAI_SetupUnits& GetGrid() { return m_grid; }
    double GetRowFactor(long row) const;

protected:
    BOOL OnInitDialog() override;

private:
    CGrid_MAI_SetupUnits m_grid;
    std::vector<double> m_factors;
};
