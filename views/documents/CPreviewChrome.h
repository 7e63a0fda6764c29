#pragma once
// What a page's print preview takes from the main frame and the page's own
// frame while it runs (menu, toolbars, docking bars, frame bars) and gives
// back at its end, or when it could not start.

#include "platform/base/WinTypes.h"

class CMorvexCldFrm;

class CPreviewChrome {
public:
    // The main frame's menu goes into hSavedMenu.
    static void Hide(HMENU& hSavedMenu, CMorvexCldFrm* pFrame);
    // The saved menu back (and forgotten), the toolbars and docking bars
    // of the page's key shown again.
    static void Restore(HMENU& hSavedMenu, ULONGLONG nDocumentKind, ULONGLONG nViewType);
};
