#pragma once
// The dialogs of the file-properties commands: the framework's file
// dialog and the properties dialog over the main window. Installed at
// start-up.

#include "session/FileProperties.h"

class CMorvexFilePropertiesDialogs : public CFilePropertiesDialogs {
public:
    BOOL ChooseFile(const CString& filter, const CString& title, CString& path) override;
    INT_PTR ShowProperties(int nKind, CMorvexObj* pPerson, int nDisplayValue) override;
};

// The program's instance, installed (and returned).
CMorvexFilePropertiesDialogs& InstallMorvexFilePropertiesDialogs();
