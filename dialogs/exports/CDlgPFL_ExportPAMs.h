#pragma once
// Writes the per-stroke values the analysis modules of an open personal
// file hold after the last analysis run into a tab-separated text file:
// one row per stroke, one column per checked module.

#include "dialogs/exports/CExportTextDialog.h"
#include "res/resource.h"

class CMOPFL;

class CDlgPFL_ExportPAMs : public CExportTextDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_PFL_EXPORT_PAMS };

    CDlgPFL_ExportPAMs(CMOPFL* pFile, CWnd* pParent);

    BOOL OnInitDialog() override;

    // One checked item per analysis module, in tree order.
    void FillModuleList();
    // Writes the file at the path; FALSE (after its message) when it
    // could not be written whole, and then no file is left.
    BOOL WriteExportFile(const CString& strPath);

protected:
    afx_msg void OnExport();

private:
    CMOPFL* m_pFile;
};
