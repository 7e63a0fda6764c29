#include "app/CMorvexShellDialogs.h"

#include "config/CMOMVX_WorkingModes.h"
#include "dialogs/initialization/CDlgMAI_Initialization.h"
#include "model/MorvexGlobals.h"

// ---- The devices list ---------------------------------------------------

BOOL CMorvexShellDialogs::RunDevicesList()
{
    // Until the list is part of the program the step is skipped.
    return TRUE;
}

// ---- The first-start initialisation -------------------------------------

void CMorvexShellDialogs::RunInitialization()
{
    const int nModeBefore = CurrentWorkingMode;
    CDlgMAI_Initialization dialog(nullptr);
    dialog.DoModal();
    // The wizard, or the earlier installation's settings, may have stored
    // another working mode: start-up shows the frame in the stored one.
    CMOMVX_WorkingModes::ApplyWorkingMode(FALSE, FALSE);
    if (CurrentWorkingMode != nModeBefore)
        CMOMVX_WorkingModes::ApplyWorkingMode(TRUE, FALSE);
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
