#pragma once
// The dashboard the gallery pictures and the bench repaints: a root panel
// that docks a panel of buttons and check boxes on the left (with a
// splitter) and gives the rest to a second panel of buttons, check boxes
// and a scroll bar, twenty controls in all, each of a built kind.

#include "platform/base/WinTypes.h"
#include "platform/gdi/CRect.h"

#include <memory>

class CMOMVX_Dashboard;
class CMOMVX_DashboardItem;
class CMorvexObj;

class CGalleryDashboard {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    static constexpr int kControls = 20;

    // The items only: the controls come when a dashboard window shows it.
    // Needs the registries (CGalleryRegistry) for the items' styles.
    static std::unique_ptr<CMOMVX_Dashboard> Make();

    // An item of the control type key (its settings made and its style
    // looked up as loading does) with the caption as its caption text,
    // appended to the parent.
    static CMOMVX_DashboardItem* AddItem(CMorvexObj& parent, LPCTSTR lpszType, LPCTSTR lpszCaption);
    // The same, placed by anchors at the design rectangle from the
    // top-left corner.
    static CMOMVX_DashboardItem* AddPlaced(CMorvexObj& parent, LPCTSTR lpszType, LPCTSTR lpszCaption,
                                          const CRect& rect);
};
