#pragma once
// The demonstration's resource ids and its resource module: menus,
// accelerators and strings built in code, so the demo needs no script of
// its own and leaves the program's resources alone.

#include "platform/base/WinTypes.h"

enum : UINT {
    IDR_MAINFRAME = 128,     // the frame without documents: menu, accelerators, title
    IDR_DEMOTYPE = 129,      // the document kind: menu, accelerators, document string
    IDS_ABOUT_TEXT = 130,
};

// The demo's own commands.
enum : UINT {
    ID_EDIT_ADD_LINE = 32771,   // handled by the views: appends a line to the document
    ID_DEMO_TRACE = 32772,      // handled (with pass-through) on every level of the route
    ID_DEMO_FRAME_ONLY = 32773, // handled by the child frame alone: greyed without a child
};

// Makes the module on first use (it lives until the process ends) and points
// the resource handle at it; the framework's own strings still come from the
// program's table behind it. Returns the previous resource handle.
HINSTANCE DemoInstallResources();
HINSTANCE DemoResourceModule();
