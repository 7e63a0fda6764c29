#pragma once
// The command owner of the gallery's animated controls: a hidden window
// that answers the animated toolbar's question before each paint (every
// icon enabled but those named), and keeps the toolbar an auto-hide bar
// of the gallery hosts, so that only the bar draws it.

#include "controls/animtoolbar/CMorvexAnimToolbar.h"
#include "tools/controlgallery/host/CControlHostWnd.h"

#include <memory>
#include <set>

class CGalleryCommandOwner : public CControlHostWnd {
public:
    CGalleryCommandOwner();
    ~CGalleryCommandOwner() override;

    std::set<UINT> disabled;
    std::unique_ptr<CMorvexAnimToolbar> pToolbar;
    std::unique_ptr<CMCSettings> pToolbarSettings;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
