#pragma once
// Gives the items of a dashboard their control windows: each item's control
// is made through the control-class registry of its control type, in the
// order the control base expects (type id, window, configuration with the
// item's style, settings and texts, then the data binding of a presentation
// control). A container item's panel gets the layout its layout kind names;
// a docked item inside a border layout gets its splitter. An item whose
// kind is not built keeps no control and is placed on its rectangles.

#include "platform/base/WinTypes.h"

#include <memory>

class CMOMVX_Dashboard;
class CMOMVX_DashboardItem;
class CMOMVX_Layout;
class CMorvexControl;
class CWnd;

class CDashboardControlFactory {
public:
    // The layout a container item's layout kind names; any other kind
    // places by anchors. Kind 2 keeps the handles off the children, which
    // suits docked items: their splitters size them.
    enum LayoutKind : int {
        kLayoutAnchors = 0,
        kLayoutProportional = 1,
        kLayoutBorder = 2,
    };

    // Controls for every item that has none yet, parents before children,
    // all children of pParent; then the dashboard binds its root item and
    // root control to the host (Attach) and numbers its items. Answers the
    // number of controls made. A dashboard without items makes nothing and
    // stays unbound.
    static int CreateControls(CMOMVX_Dashboard& dashboard, CWnd* pParent, BOOL bSample);

    // The item's control, given to the item (which owns it), or null when
    // the registry has no control class for the item's type or the window
    // cannot be made.
    static CMorvexControl* CreateItemControl(CMOMVX_DashboardItem& item, CWnd* pParent, BOOL bSample);

    // A control object of the type's registered class with its type set
    // (before its window: it loads caption, settings and default style by
    // it); null for a type without a class.
    static std::unique_ptr<CMorvexControl> MakeControl(int nTypeId);

    // A new layout object for the kind (the caller owns it).
    static CMOMVX_Layout* CreateLayout(int nLayoutKind);

    // Docked to a side (not the client) inside a border-layout container.
    static BOOL NeedsSplitter(const CMOMVX_DashboardItem& item);
};
