#pragma once
// Writes the recorded signals of one interval of a personal file into a
// tab-separated text file: one row per exported sample, one column per
// checked signal. The tree picks the interval; the file is not changed.

#include "dialogs/exports/CExportTextDialog.h"
#include "platform/afx/CTreeCtrl.h"
#include "res/resource.h"

class CMOPFL;
class CMOPFL_Interval;
class CMOPFL_Session;
class CMOPFL_SignalContainer;

class CDlgPFL_ExportSignals : public CExportTextDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EXPORT_SIGNALS };
    static constexpr UINT_PTR kExportTimer = 16;

    // Session and interval may be null; the interval wins.
    CDlgPFL_ExportSignals(CMOPFL* pFile, CMOPFL_Session* pSession, CMOPFL_Interval* pInterval, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void FillTree();
    // One checked item per container of the export interval's session.
    void FillSignalList();
    // Writes the file at the path; FALSE (after its message) when nothing
    // or only part of it could be written, and then no file is left.
    BOOL WriteExportFile(const CString& strPath);
    // Base samples per exported row, 0 when the device's rates give none.
    int GetSampleStep() const;

    CMOPFL_Interval* GetExportInterval() const { return m_pInterval; }

    CTreeCtrl m_tree;

protected:
    afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnExport();
    afx_msg void OnTimer(UINT_PTR nIDEvent);

private:
    void UpdateExportButton();

    CMOPFL* m_pFile;
    CMOPFL_Session* m_pPresetSession;
    CMOPFL_Interval* m_pInterval;
    CString m_strPath;
};
