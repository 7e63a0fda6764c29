#pragma once
// The demonstration's resource ids and its resource module: menus,
// accelerators, strings, the toolbar with its bitmap and the dialog bar's
// template built in code, so the demo needs no script of its own and leaves
// the program's resources alone.

#include "platform/afx/AfxRes.h"
#include "platform/base/WinTypes.h"

#include <cstddef>

enum : UINT {
    IDR_MAINFRAME = 128,     // the frame without documents: menu, accelerators, title, toolbar
    IDR_DEMOTYPE = 129,      // the document kind: menu, accelerators, document string
    IDS_ABOUT_TEXT = 130,
    IDR_CONTEXT = 131,       // the drawing's context menu (its first pop-up)
    IDD_INPUT_BAR = 132,     // the dialog bar docked at the bottom
};

// The demo's own commands.
enum : UINT {
    ID_EDIT_ADD_LINE = 32771,   // handled by the views: appends a line to the document
    ID_DEMO_TRACE = 32772,      // handled (with pass-through) on every level of the route
    ID_DEMO_FRAME_ONLY = 32773, // handled by the child frame alone: greyed without a child
    ID_DEMO_COUNT = 32774,      // counts to ten in the status bar's progress pane
    ID_DEMO_RULER = 32775,      // shows or hides the drawing's ruler (checked while shown)
    ID_DEMO_ADD_NAMED = 32776,  // the input bar's button: adds the typed name
    ID_DEMO_SEND = 32777,       // not in this demo: the application greys it everywhere
    ID_DEMO_COLOUR_FIRST = 32780,   // the owner-drawn colour swatches, one id each
    ID_DEMO_COLOUR_LAST = 32785,
};

// The bars' ids (and the View menu's commands that show and hide them).
enum : UINT {
    IDW_SHAPES_BAR = 0xE820,    // left: a sizing bar listing the active document's shapes
    IDW_LOG_BAR = 0xE821,       // right: a sizing bar listing what the demo did
    IDW_INPUT_BAR = 0xE822,     // bottom: the dialog bar with a name and an Add button
};

// The input bar's controls.
enum : UINT {
    IDC_SHAPE_NAME = 1001,
    IDC_SHAPE_LABEL = 1002,
};

// The colours of the swatches, in command order.
inline constexpr COLORREF kDemoColours[] = {RGB(31, 119, 180), RGB(214, 39, 40),  RGB(44, 160, 44),
                                            RGB(255, 127, 14), RGB(148, 103, 189), RGB(140, 86, 75)};
inline constexpr std::size_t kDemoColourCount = sizeof kDemoColours / sizeof kDemoColours[0];
static_assert(kDemoColourCount == ID_DEMO_COLOUR_LAST - ID_DEMO_COLOUR_FIRST + 1);

// The toolbar's buttons (0 a separator), as its resource lists them.
inline constexpr UINT kDemoToolbarIds[] = {ID_FILE_NEW,   ID_FILE_OPEN,  0,             ID_EDIT_ADD_LINE, ID_DEMO_TRACE, 0,
                                           ID_DEMO_RULER, ID_DEMO_COUNT, 0,             ID_FILE_PRINT,    ID_DEMO_SEND,  ID_APP_ABOUT};
// The size of one button image in the toolbar's bitmap.
inline constexpr int kDemoToolbarImageWidth = 16;
inline constexpr int kDemoToolbarImageHeight = 15;

// Makes the module on first use (it lives until the process ends) and points
// the resource handle at it; the framework's own strings still come from the
// program's table behind it. Returns the previous resource handle.
HINSTANCE DemoInstallResources();
HINSTANCE DemoResourceModule();
