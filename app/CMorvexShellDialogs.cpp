#include "app/CMorvexShellDialogs.h"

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
    return FALSE;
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
