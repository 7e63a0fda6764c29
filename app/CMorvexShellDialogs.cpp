#include "app/CMorvexShellDialogs.h"

#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"
#include "platform/afx/CWinApp.h"

// ---- The devices list ---------------------------------------------------

BOOL CMorvexShellDialogs::RunDevicesList()
{
    // Until the list is part of the program the step is skipped.
    return TRUE;
}

// ---- The first-start initialisation -------------------------------------

void CMorvexShellDialogs::RunInitialization()
{
    // Until the wizard is part of the program "NewInstallation" stays.
}

// ---- The device autodetection -------------------------------------------

BOOL CMorvexShellDialogs::RunDeviceAutodetect()
{
    CDlgMAI_DeviceAutodetect dialog(nullptr, 1, 0, AfxGetMainWnd());
    return dialog.DoModal() == IDOK;
}

// ---- The device selection -----------------------------------------------

BOOL CMorvexShellDialogs::RunSelectDevice()
{
    return FALSE;
}

// ---- Installation ---------------------------------------------------------

CMorvexShellDialogs& InstallMorvexShellDialogs()
{
    static CMorvexShellDialogs dialogs;
    CShellDialogs::Set(&dialogs);
    return dialogs;
}
