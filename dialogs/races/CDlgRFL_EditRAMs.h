#pragma once
// The race analysis modules of a race's bike type: which of them the race
// pages show (at most six), with their decimal places and colours. The
// editor works on the module list it is given (the race page hands it a
// copy) and on OK stores the choice in the sub-device type's
// [RAMSTODEVICE] rows, in one transaction: a failed write keeps the
// editor open and the table as it was.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/rfl/CGrid_RFL_EditRAMs.h"
#include "platform/base/CString.h"
#include "res/resource.h"

#include <vector>

class CMORFL_AnalyseModule;
class CMorvexObj;

class CDlgRFL_EditRAMs : public CMorvexDialog, public CDlgRFL_EditRAMsGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_RFL_EDIT_RAMS };
    static constexpr int MaxChosenModules = 6;

    CDlgRFL_EditRAMs(CMorvexObj* pModules, LPCTSTR lpszSubDeviceType, CWnd* pParent);

    BOOL OnInitDialog() override;
    void UpdateControls() override;
    void SetModifiedFlag() override { m_bModified = TRUE; }

    // The race modules below the given object, in tree order.
    std::vector<CMORFL_AnalyseModule*> Modules() const;
    void FillGrids();
    // ">" and ">>": chosen until six are; then string 10305.
    void ChooseModules(BOOL bAll);
    // "<" and "<<".
    void DropModules(BOOL bAll);
    // The choice into [RAMSTODEVICE]; FALSE, with the error shown, when it
    // could not be stored.
    BOOL StoreChoice();

    CGrid_RFL_EditRAMsLeft m_free;
    CGrid_RFL_EditRAMsRight m_chosen;

protected:
    void OnOK() override;
    afx_msg void OnMoveButton(UINT nId);

private:
    CMorvexObj* m_pModules;
    CString m_strSubDeviceType;
};
