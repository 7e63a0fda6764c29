// Program entry: one instance per working directory, the program's
// services, then the application object's start-up and message loop.
#include "app/CMorvexApp.h"
#include "app/CMorvexShellDialogs.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/CMorvexRFLDialogs.h"
#include "dialogs/files/CMorvexFilePropertiesDialogs.h"
#include "dialogs/files/CMorvexMaintenanceDialogs.h"
#include "dialogs/messages/CMorvexUiServices.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CStatusProgressBar.h"
#include "platform/base/CException.h"
#include "platform/base/FileSystem.h"
#include "platform/dao/DaoKeys.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/display/Display.h"
#include "platform/user/MessageBox.h"
#include "plot3d/COpenGLSurfacePlot.h"
#include "res/resource.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The second copy ends before it makes any window of its own, but not
// unseen: a start that seems to do nothing would be tried again and again.
void TellAnotherInstanceRuns(const CString& workingDirectory)
{
    CString format;
    format.LoadString(IDS_ALREADY_RUNNING);
    CString text;
    text.Format(format, workingDirectory.GetString());
    std::fprintf(stderr, "morvex: %s\n", text.GetString());
    if (dynamic_cast<CHeadlessDisplay*>(GetDisplay()) == nullptr)
        MessageBox(nullptr, text, "Morvex", MB_OK | MB_ICONINFORMATION);
}

// The shared drawing resources open the display and its fonts while the
// program's statics are made, tens of milliseconds before main. Stretching
// the system databases' password goes on beside that, first of all
// statics, so its key is ready when they open; the application asks again
// (a key asked for twice is stretched once).
__attribute__((constructor(101))) void PrepareSystemDatabaseKeys()
{
    try {
        for (const MorvexDatabaseKind kind : {MorvexDatabaseKind::Parameters, MorvexDatabaseKind::Personals})
            AfxDaoPrepareKey(GetDatabasePassword(kind).str());
    } catch (CException* e) {
        // The application's own request stretches it then.
        e->Delete();
    } catch (...) {
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The keys prepared before main are stretched on threads of their own:
    // each way out of main waits for them, before the crypto library's own
    // end at exit takes away what those threads still use.
    struct PreparedKeysJoined {
        ~PreparedKeysJoined() { AfxDaoForgetKeys(); }
    } preparedKeysJoined;
    // Without a screen the program would run unseen until killed: say so,
    // unless a display (headless among them) was asked for by name.
    if (!IsSet("MORVEX_DISPLAY") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "morvex: no screen: DISPLAY is not set (MORVEX_DISPLAY=headless runs without one)\n");
        return 1;
    }
    // Before the application object runs, so that a second copy ends
    // before it makes any window.
    char folder[4096] = {};
    const DWORD length = GetCurrentDirectory(sizeof folder, folder);
    const CString workingDirectory = length > 0 && length < sizeof folder ? CString(folder) : CString();
    CreateSingleInstanceMutex(MakeSingleInstanceMutexName(workingDirectory));
    CMorvexApp app;
    if (IsAnotherInstanceRunning()) {
        TellAnotherInstanceRuns(workingDirectory);
        return 0;
    }
    // The program's boxes, with the progress in the status bar.
    InstallMorvexUiServices().SetProgressSink(&AfxGetStatusBarProgressSink());
    InstallMorvexShellDialogs();
    InstallMorvexMaintenanceDialogs();
    InstallMorvexFilePropertiesDialogs();
    InstallMorvexPFLDialogs();
    InstallMorvexRFLDialogs();
    InstallOpenGLSurfacePlot();
    return AfxWinMain(argc, argv);
}
