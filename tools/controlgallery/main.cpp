// Draws every control kind of the gallery's table in each of its states,
// through the dashboard host on the headless display, one PNG file per kind
// and state ("<Kind>_<state>.png"), for a person to look at. The looks that
// input brings (hover, pressed, clicked) come from the pointer moved and
// pressed over the control; the disabled look from its usable flag off,
// the focused one from the keyboard focus; each of the looks also at twice
// the design size ("<Kind>_large_<state>.png").
// Usage: morvex_controlgallery <output folder>

#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/CMorvexControl.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/GalleryKinds.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// What the pointer does over the control before the picture is taken.
enum class Pointer {
    Away,      // nowhere near
    Over,      // moved onto its centre
    Held,      // pressed on its centre and held
    Clicked,   // pressed and released on its centre, then moved away
};

struct GalleryState {
    const char* pszName;
    UINT nLayers;
    BOOL bSample;
    BOOL bSelected;
    BOOL bKeepAspect;   // fitted into a rectangle twice the design width
    int nSize = 1;      // 2: kept aspect in twice the design width and height
    Pointer pointer = Pointer::Away;
    BOOL bDisabled = FALSE;   // the usable flag off
    BOOL bFocused = FALSE;    // the keyboard focus on it
};

const GalleryState kStates[] = {
    {"normal", 0x7, FALSE, FALSE, FALSE},
    {"layer1", 0x1, FALSE, FALSE, FALSE},
    {"layer2", 0x2, FALSE, FALSE, FALSE},
    {"layer4", 0x4, FALSE, FALSE, FALSE},
    {"sample", 0x7, TRUE, FALSE, FALSE},
    {"selected", 0x7, FALSE, TRUE, FALSE},
    {"keepaspect", 0x7, FALSE, FALSE, TRUE},
    {"hover", 0x7, FALSE, FALSE, FALSE, 1, Pointer::Over},
    {"pressed", 0x7, FALSE, FALSE, FALSE, 1, Pointer::Held},
    {"clicked", 0x7, FALSE, FALSE, FALSE, 1, Pointer::Clicked},
    {"disabled", 0x7, FALSE, FALSE, FALSE, 1, Pointer::Away, TRUE},
    {"focused", 0x7, FALSE, FALSE, FALSE, 1, Pointer::Away, FALSE, TRUE},
    {"large_normal", 0x7, FALSE, FALSE, FALSE, 2},
    {"large_hover", 0x7, FALSE, FALSE, FALSE, 2, Pointer::Over},
    {"large_pressed", 0x7, FALSE, FALSE, FALSE, 2, Pointer::Held},
    {"large_clicked", 0x7, FALSE, FALSE, FALSE, 2, Pointer::Clicked},
    {"large_disabled", 0x7, FALSE, FALSE, FALSE, 2, Pointer::Away, TRUE},
};

// Room around the control for what reaches outside it (the foreground,
// the selection handles).
constexpr int kMargin = 16;

// A screen point no host window covers.
constexpr POINT kAway{1900, 1060};

// Moves and presses the pointer over the control's centre as the state
// asks (host client coordinates to the screen).
void DrivePointer(CControlHostWnd& host, const RECT& rect, Pointer pointer)
{
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(host.GetSafeHwnd(), &centre);
    switch (pointer) {
    case Pointer::Away:
        return;
    case Pointer::Over:
        CHeadlessDisplay::MoveTo(centre);
        break;
    case Pointer::Held:
        CHeadlessDisplay::PressAt(centre);
        break;
    case Pointer::Clicked:
        CHeadlessDisplay::ClickAt(centre);
        user::PumpMessagesUntilIdle();
        CHeadlessDisplay::MoveTo(kAway);
        break;
    }
    user::PumpMessagesUntilIdle();
}

SIZE DesignSizeOf(const GalleryKind& kind)
{
    const CMOMVX_ControlStyle* pStyle =
        g_pMOMVX_ControlFamilies != nullptr ? g_pMOMVX_ControlFamilies->GetDefaultStyle(kind.nStyleTypeId) : nullptr;
    if (pStyle == nullptr || pStyle->GetDesignWidth() <= 0 || pStyle->GetDesignHeight() <= 0)
        return SIZE{200, 100};
    return SIZE{pStyle->GetDesignWidth(), pStyle->GetDesignHeight()};
}

bool WriteShot(const std::filesystem::path& folder, const GalleryKind& kind, const GalleryState& state)
{
    const SIZE design = DesignSizeOf(kind);
    const int width = (state.bKeepAspect ? 2 : state.nSize) * design.cx;
    const int height = state.nSize * design.cy;
    const RECT rect{kMargin, kMargin, kMargin + width, kMargin + height};

    // Each picture starts with the pointer away and no button held.
    CHeadlessDisplay::MoveTo(kAway);
    CControlHostWnd host;
    if (!host.CreateHost(nullptr, RECT{0, 0, width + 2 * kMargin, height + 2 * kMargin})) {
        std::fprintf(stderr, "morvex_controlgallery: cannot create the host window\n");
        return false;
    }
    host.SetLayers(state.nLayers);
    if (state.bSelected)
        host.SetOptions(CControlHostWnd::kDrawSelection);
    CMorvexControl* pControl = host.CreateControl(kind.nTypeId, rect, state.bSample);
    if (pControl == nullptr) {
        std::fprintf(stderr, "morvex_controlgallery: cannot make a control of the kind %s\n", kind.pszName);
        return false;
    }
    if (state.bKeepAspect || state.nSize != 1) {
        pControl->SetKeepAspect(TRUE);
        host.MoveControl(0, rect);
    }
    if (state.bSelected)
        pControl->SetSelected(TRUE);
    if (state.bDisabled)
        pControl->SetFocusable(FALSE);
    if (state.bFocused)
        pControl->SetFocus();
    user::PumpMessagesUntilIdle();
    DrivePointer(host, rect, state.pointer);

    const std::string path = (folder / (std::string(kind.pszName) + "_" + state.pszName + ".png")).string();
    const std::unique_ptr<Gdiplus::Bitmap> pShot = host.RenderToBitmap();
    // A held button goes up away from every control.
    if (state.pointer == Pointer::Held) {
        CHeadlessDisplay::ReleaseAt(kAway);
        user::PumpMessagesUntilIdle();
    }
    if (!CControlHostWnd::SavePng(*pShot, path))
        return false;
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argc > 0 ? argv[0] : "morvex_controlgallery");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "morvex_controlgallery: cannot create the folder %s: %s\n", folder.string().c_str(),
                     ec ? ec.message().c_str() : "a file of that name is in the way");
        return 1;
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        std::fprintf(stderr, "morvex_controlgallery: cannot write into the folder %s: %s\n", folder.string().c_str(),
                     std::strerror(errno));
        return 1;
    }

    SetDisplay(std::make_unique<CHeadlessDisplay>());
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        std::fprintf(stderr, "morvex_controlgallery: the drawing library did not start\n");
        return 1;
    }
    int result = 0;
    {
        CGalleryRegistry registry;
        for (const GalleryKind& kind : GetGalleryKinds()) {
            for (const GalleryState& state : kStates) {
                if (!WriteShot(folder, kind, state)) {
                    result = 1;
                    break;
                }
            }
            if (result != 0)
                break;
        }
        user::PumpMessagesUntilIdle();
    }
    Gdiplus::GdiplusShutdown(token);
    return result;
}
