// The MDI demonstration on the display MORVEX_DISPLAY chooses ("gtk" on a
// desktop, "headless" without a screen).
#include "tools/mdidemo/DemoApp.h"

int main(int argc, char** argv)
{
    CDemoApp app;
    return AfxRunApplication(app, argc, argv);
}
