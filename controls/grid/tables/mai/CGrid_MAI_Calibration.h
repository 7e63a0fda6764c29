#pragma once
// The calibration grids: the components of a bike and the force samples
// of a component, in the user's calibration and in the company's.

#include "controls/grid/CMorvexUCGrid.h"

// What the calibration dialog offers its components grid.
class CDlgMAI_CalibGridOwner {
public:
    virtual void SelectComponentRow() = 0;

protected:
    ~CDlgMAI_CalibGridOwner() = default;
};

// What the force page of the calibration dialog offers its samples grid.
class CDlgMAI_CalibForceGridOwner {
public:
    virtual void UpdateControls() = 0;
    virtual void ShowCurrentSample() = 0;

protected:
    ~CDlgMAI_CalibForceGridOwner() = default;
};

// What the company calibration dialog offers its components grid and its force page's grid.
class CDlgMAI_CompanyCalibGridOwner {
public:
    virtual void SelectComponentRow() = 0;
    virtual void ApplyPageValues() = 0;

protected:
    ~CDlgMAI_CompanyCalibGridOwner() = default;
};

// What the force page of the company calibration offers its grid; the page
// belongs to a company calibration dialog (null when none).
class CDlgMAI_CompanyCalibForceGridOwner {
public:
    virtual void UpdateControls() = 0;
    virtual void ShowCurrentCell() = 0;
    virtual CDlgMAI_CompanyCalibGridOwner* GetCompanyCalib() = 0;

protected:
    ~CDlgMAI_CompanyCalibForceGridOwner() = default;
};

class CGrid_MAI_Calibration : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_Calibration)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgMAI_CalibGridOwner* m_dialog = nullptr;
};

class CGrid_MAI_CompanyCalibration : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_CompanyCalibration)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgMAI_CompanyCalibGridOwner* m_dialog = nullptr;
};

class CGrid_MAI_CalibForce : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_CalibForce)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgMAI_CalibForceGridOwner* m_dialog = nullptr;
};

class CGrid_MAI_CompanyCalibForce : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_CompanyCalibForce)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnCellChange(int oldcol, int newcol, long oldrow, long newrow) override;

    CDlgMAI_CompanyCalibForceGridOwner* m_dialog = nullptr;
};
