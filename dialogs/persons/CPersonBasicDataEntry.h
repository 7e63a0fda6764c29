#pragma once
// The basic-data dialog for the callers below the dialogs: a logger
// transfer asks it for the riders of the new personal files, dated with
// the session's start. Installed with CPersonBasicDataDialog::Set.

#include "session/CPersonBasicDataDialog.h"

class CWnd;

class CPersonBasicDataEntry : public CPersonBasicDataDialog {
public:
    explicit CPersonBasicDataEntry(CWnd* pParent = nullptr) : m_pParent(pParent) {}

    // Mode 1: on IDOK each crew member's new file is made and registered,
    // and persons holds one person per member naming the file's path.
    int Run(LPCTSTR lpszSubDeviceType, const COleDateTime& dtFiles, CNewMonitorPersons& persons) override;

    // The shell's monitor command: the path of the first new file.
    static BOOL RunForNewFile(LPCTSTR lpszSubDeviceType, int nMode, CString& strNewFile, CWnd* pParent);

private:
    CWnd* m_pParent;
};
