#include "app/CMorvexShellDialogs.h"

#include "dialogs/devices/CDlgMAI_DeviceAutodetect.h"
#include "dialogs/devices/CDlgMAI_DevicesList.h"
#include "dialogs/devices/CDlgMAI_SelectDevice.h"
#include "platform/afx/CWinApp.h"

// ---- The devices list ---------------------------------------------------

BOOL CMorvexShellDialogs::RunDevicesList()
{
    CDlgMAI_DevicesList dialog(CDlgMAI_DevicesList::StartupParams());
    return dialog.DoModal() == IDOK;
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
    CDlgMAI_SelectDevice dialog;
    return dialog.DoModal() == IDOK;
}

// ---- Installation ---------------------------------------------------------

CMorvexShellDialogs& InstallMorvexShellDialogs()
{
    static CMorvexShellDialogs dialogs;
    CShellDialogs::Set(&dialogs);
    return dialogs;
}
