#pragma once
// The setup dialog: a tree of setup pages, the chosen page beside it, the
// device whose settings the pages show below the tree. The pages work on
// their own members and write only on OK (and before a device change);
// the change mask tells the caller what to broadcast afterwards.

#include "controls/dialogbase/CMorvexMultipageDlg.h"
#include "dialogs/setup/CDlgMAI_SetupAnalysis.h"
#include "dialogs/setup/CDlgMAI_SetupCalibration.h"
#include "dialogs/setup/CDlgMAI_SetupLanguages.h"
#include "dialogs/setup/CDlgMAI_SetupParameters.h"
#include "dialogs/setup/CDlgMAI_SetupRace.h"
#include "dialogs/setup/CDlgMAI_SetupSignals.h"
#include "dialogs/setup/CDlgMAI_SetupUnits.h"
#include "dialogs/setup/CDlgMAI_SetupViewParameters.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CImageList.h"
#include "platform/afx/CTreeCtrl.h"
#include "res/resource.h"

class CMOFile;
class CMorvexObj;

class CDlgMAI_Setup : public CMorvexMultipageDlg {
    DECLARE_DYNAMIC(CDlgMAI_Setup)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_MAI_SETUP };
    enum : DWORD {
        SETUP_CHANGED_VIEWS = 0x01,
        SETUP_CHANGED_ANALYSIS = 0x02,
        SETUP_CHANGED_LANGUAGE = 0x10,
        SETUP_CHANGED_WORKINGMODE = 0x20,
    };
    enum : int { kSetupTypeId = 2300 };

    // pFile: the file whose setup it is (null from the main window). The two
    // option values are kept and not read; nInitialPage -1 selects none.
    CDlgMAI_Setup(CMOFile* pFile, int nOption1, int nOption2, int nInitialPage, CWnd* pParent);
    ~CDlgMAI_Setup() override;

    INT_PTR DoModal() override;

    DWORD GetChanges() const { return m_dwChanges; }
    void AddChanges(DWORD dwBits) { m_dwChanges |= dwBits; }
    CMOFile* GetFileObject() const { return m_pFile; }
    int GetDeviceId() const { return m_nDeviceId; }
    // The [DEVICES].Type of the device shown, empty without one.
    CString GetDeviceType() const;
    CMorvexObj* GetSetupObject() const { return m_pSetupObject; }
    CTreeCtrl& GetTree() { return m_tree; }
    CComboBox& GetDeviceCombo() { return m_deviceCombo; }
    // True while the main frame has no child frame: only then the language
    // and working-mode pages exist.
    BOOL HasChoicePages() const { return m_bChoicePages; }

    void RebuildSetupTree();
    void ApplyAllPages();
    void OnDeviceChanged();
    void OnErrors();

    // The pages, in the order they are added.
    CDlgMAI_SetupMonitorSignals m_monitorSignals;
    CDlgMAI_SetupRecallSignals m_recallSignals;
    CDlgMAI_SetupParameters m_parameters;
    CDlgMAI_SetupSignalsParameters m_signalsParameters;
    CDlgMAI_SetupReportParameters m_reportParameters;
    CDlgMAI_SetupAMGraphParameters m_amGraphParameters;
    CDlgMAI_SetupAMXYplotParameters m_amXYplotParameters;
    CDlgMAI_SetupAMStatParameters m_amStatParameters;
    CDlgMAI_SetupPolarParameters m_polarParameters;
    CDlgMAI_SetupXYplotParameters m_xyPlotParameters;
    CDlgMAI_SetupUnits m_units;
    CDlgMAI_SetupCalibration m_calibration;
    CDlgMAI_SetupRace m_race;
    CDlgMAI_SetupAnalysis m_analysis;
    CDlgMAI_SetupLanguages m_languages;
    CDlgMAI_SetupWorkingMode m_workingMode;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDestroy();
    afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeviceSelChange();
    afx_msg void OnErrorsClicked();

private:
    void RemoveSetupObjects();
    void FillDevices();
    void FillTree(CMorvexObj* pNode, HTREEITEM hParent);
    HTREEITEM FindItemOfPage(HTREEITEM hItem, int nPageId) const;

    CMOFile* m_pFile = nullptr;
    int m_nOption1 = 0;
    int m_nOption2 = 0;
    int m_nInitialPage = -1;
    int m_nDeviceId = -1;
    DWORD m_dwChanges = 0;
    BOOL m_bChoicePages = TRUE;
    CTreeCtrl m_tree;
    CImageList m_images;
    CComboBox m_deviceCombo;
    CMorvexObj* m_pSetupObject = nullptr;
    CMorvexObj* m_pChosenPage = nullptr;
};
