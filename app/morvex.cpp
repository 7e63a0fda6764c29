// Program entry: one instance per machine, the program's services, then
// the application object's start-up and message loop.
#include "app/CMorvexApp.h"
#include "app/CMorvexShellDialogs.h"
#include "dialogs/CMorvexPFLDialogs.h"
#include "dialogs/messages/CMorvexUiServices.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CStatusProgressBar.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

int main(int argc, char** argv)
{
    // Without a screen the program would run unseen until killed: say so,
    // unless a display (headless among them) was asked for by name.
    if (!IsSet("MORVEX_DISPLAY") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "morvex: no screen: DISPLAY is not set (MORVEX_DISPLAY=headless runs without one)\n");
        return 1;
    }
    // Before the application object runs, so that a second copy ends
    // before it makes any window.
    CreateSingleInstanceMutex();
    CMorvexApp app;
    if (!IsAnotherInstanceRunning()) {
        // The program's boxes, with the progress in the status bar.
        InstallMorvexUiServices().SetProgressSink(&AfxGetStatusBarProgressSink());
        InstallMorvexShellDialogs();
        InstallMorvexPFLDialogs();
    }
    return AfxWinMain(argc, argv);
}
