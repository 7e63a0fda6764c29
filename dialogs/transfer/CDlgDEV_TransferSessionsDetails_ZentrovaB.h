#pragma once
// One rider's session files on the model-B medium, those whose names are
// a recording date and time: the marked ones (or all) can be imported by
// the owning import dialog, or deleted from the medium.

#include "config/CMOMVX_Transfer.h"
#include "controls/dialogbase/CMorvexDialog.h"
#include "controls/grid/tables/dev/CGrid_DEV_TransferSessionsDetails_ZentrovaB.h"
#include "res/resource.h"

#include <functional>

class CDlgDEV_TransferSessionsDetails_ZentrovaB : public CMorvexDialog,
                                                  public CDlgDEV_TransferSessionsDetails_ZentrovaBGridOwner {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_DEV_TRANSFER_DETAILS_B };

    CDlgDEV_TransferSessionsDetails_ZentrovaB(CMOMVX_TransferPerson* pPerson, const CString& strRoot,
                                              CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void UpdateControls() override;
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;

    void FillGrid();

    CMOMVX_TransferPerson* m_pPerson = nullptr;
    CString m_strRoot;
    int m_nSource = 1;
    int m_nAllSessions = 0;
    int m_nImportRequested = 0;
    CGrid_DEV_TransferSessionsDetails_ZentrovaB m_grid;
    // Whether a removed device is the import's bike (the broadcast's device).
    std::function<BOOL(INT_PTR)> isImportBike;

protected:
    afx_msg void OnImport();
    afx_msg void OnImportAll();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();

private:
    void DeleteRows(BOOL bAll);
};
