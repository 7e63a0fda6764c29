#pragma once
// The order in which a bike model's analysis modules are listed and
// computed: the Sort column of the key-table rows of the file's sub-device
// type. OK writes the listed rows' order in one transaction; "Default"
// writes the order of the row IDs at once.

#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/pfl/CGrid_PFL_EditPAMs.h"
#include "platform/gdi/CGdiObject.h"
#include "res/resource.h"

#include <vector>

class CMOPFL;

class CDlgPFL_EditPAMsOrder : public CMorvexDialog, public CGridControlsOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EDIT_PAMS_ORDER };

    CDlgPFL_EditPAMsOrder(CMOPFL* pFile, CWnd* pParent);

    BOOL OnInitDialog() override;
    void UpdateControls() override;

    void FillOrderList();
    // The selected rows to the top (bAll) or up by one.
    void MoveRowsUp(BOOL bAll);
    void MoveRowsDown(BOOL bAll);
    // After the question: Sort by ID written at once.
    void ResetOrder();
    // FALSE, with nothing written and the error shown, when a write fails.
    BOOL SaveOrder();

    CGrid_PFL_EditPAMsOrder m_grid;

protected:
    void OnOK() override;
    afx_msg void OnTop() { MoveRowsUp(TRUE); }
    afx_msg void OnUp() { MoveRowsUp(FALSE); }
    afx_msg void OnDown() { MoveRowsDown(FALSE); }
    afx_msg void OnBottom() { MoveRowsDown(TRUE); }
    afx_msg void OnDefault() { ResetOrder(); }

private:
    // The selection again on the moved rows, the given one current.
    void Reselect(const std::vector<long>& rows, long nCurrent);

    CMOPFL* m_pFile;
    CBitmap m_pictures[4];
};
