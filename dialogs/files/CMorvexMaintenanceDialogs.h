#pragma once
// The dialogs the maintenance commands of the database layer open: the
// framework's file dialog, the files-with-errors dialog and the database
// properties. Installed at start-up.

#include "db/DatabaseMaintenance.h"

class CMorvexMaintenanceDialogs : public CMaintenanceDialogs {
public:
    BOOL ChooseFiles(const CString& strFilter, const CString& strTitle, const CString& strFolder, BOOL bMultiple,
                     std::vector<CString>& paths) override;
    void ShowBadFiles(const std::vector<CString>& paths, int nKind) override;
    void ShowDatabaseProperties() override;
};

// The program's instance, installed (and returned).
CMorvexMaintenanceDialogs& InstallMorvexMaintenanceDialogs();
