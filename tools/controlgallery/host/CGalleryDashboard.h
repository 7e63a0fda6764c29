#pragma once
// The dashboard the gallery pictures and the bench repaints: a root panel
// that docks a panel of buttons and check boxes on the left (with a
// splitter) and gives the rest to a second panel of buttons, check boxes
// and a scroll bar, twenty controls in all, each of a built kind.

#include <memory>

class CMOMVX_Dashboard;

class CGalleryDashboard {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    static constexpr int kControls = 20;

    // The items only: the controls come when a dashboard window shows it.
    // Needs the registries (CGalleryRegistry) for the items' styles.
    static std::unique_ptr<CMOMVX_Dashboard> Make();
};
