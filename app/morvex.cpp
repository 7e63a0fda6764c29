// Program entry: one instance per machine, the program's services, then
// the application object's start-up and message loop.
#include "app/CMorvexApp.h"
#include "dialogs/messages/CMorvexUiServices.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CStatusProgressBar.h"

int main(int argc, char** argv)
{
    // Before the application object runs, so that a second copy ends
    // before it makes any window.
    CreateSingleInstanceMutex();
    CMorvexApp app;
    if (!IsAnotherInstanceRunning()) {
        // The program's boxes, with the progress in the status bar.
        InstallMorvexUiServices().SetProgressSink(&AfxGetStatusBarProgressSink());
    }
    return AfxWinMain(argc, argv);
}
