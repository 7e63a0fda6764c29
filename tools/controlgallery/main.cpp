// Draws every control kind of the gallery's table in each of its states,
// through the dashboard host on the headless display, one PNG file per kind
// and state ("<Kind>_<state>.png"), for a person to look at. Input kinds
// also show the looks that input gives them, at the design size and at
// twice it ("<Kind>_<look>_x1.png", "<Kind>_<look>_x2.png"); kinds with
// parts show the pointer on each part ("<Kind>_<look>.png"), and kinds
// with scenes each scene ("<Kind>_<scene>.png").
// Usage: morvex_controlgallery <output folder>

#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "controls/base/CMorvexControl.h"
#include "controls/dashboard/CMorvexDashboardWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/gdi/Gdiplus.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tools/controlgallery/GalleryGridPage.h"
#include "tools/controlgallery/GalleryChartPages.h"
#include "tools/controlgallery/GalleryGraphPages.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"
#include "tools/controlgallery/host/GalleryKinds.h"
#include "tools/controlgallery/host/GalleryReadouts.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// One picture that each kind gets, whatever its flags are; WriteShot reads the fields.
struct GalleryState {
    const char* pszName;
    // A bit mask for the host: 0x7 is 0x1, 0x2 and 0x4 together, the three layers that "layer1",
    // "layer2" and "layer4" draw singly.
    UINT nLayers;
    BOOL bSample;
    BOOL bSelected;
    BOOL bKeepAspect;   // fitted into a rectangle twice the design width
};

// Each row after "normal" changes a single thing, so a difference between two pictures points to
// its cause. The names become part of the file names and must differ from those of the kind's
// scenes and pointer looks, or one picture overwrites another.
const GalleryState kStates[] = {
    {"normal", 0x7, FALSE, FALSE, FALSE},
    {"layer1", 0x1, FALSE, FALSE, FALSE},
    {"layer2", 0x2, FALSE, FALSE, FALSE},
    {"layer4", 0x4, FALSE, FALSE, FALSE},
    {"sample", 0x7, TRUE, FALSE, FALSE},
    {"selected", 0x7, FALSE, TRUE, FALSE},
    {"keepaspect", 0x7, FALSE, FALSE, TRUE},
};

// What input does to an input kind, for one picture each.
struct GalleryLook {
    const char* pszName;
    bool bPointerOver;   // the pointer over the control's centre
    bool bButtonDown;    // and the left button held down there
    bool bDisabled;      // not usable
    bool bFocused;
};

// "pressed" sets the pointer flag as well, because a button goes down where the pointer already
// is.
const GalleryLook kLooks[] = {
    {"normal", false, false, false, false},
    {"hot", true, false, false, false},
    {"pressed", true, true, false, false},
    {"disabled", false, false, true, false},
    {"focused", false, false, false, true},
};

// Where the pointer waits between pictures: over no host.
constexpr POINT kPointerAway{1900, 1060};

// Room around the control for what reaches outside it (the foreground,
// the selection handles).
constexpr int kMargin = 16;

// Takes the size from the first source that has one: the kind's own row, the default style of its
// family, then 200 by 100. Both sides must be above zero for a source to count, so a row with 0 by
// 50 is passed over as a whole.
SIZE DesignSizeOf(const GalleryKind& kind)
{
    if (kind.designSize.cx > 0 && kind.designSize.cy > 0)
        return kind.designSize;
    // The families may not be loaded; that is treated like a kind without a default style.
    const CMOMVX_ControlStyle* pStyle =
        g_pMOMVX_ControlFamilies != nullptr ? g_pMOMVX_ControlFamilies->GetDefaultStyle(kind.nStyleTypeId) : nullptr;
    if (pStyle == nullptr || pStyle->GetDesignWidth() <= 0 || pStyle->GetDesignHeight() <= 0)
        return SIZE{200, 100};
    return SIZE{pStyle->GetDesignWidth(), pStyle->GetDesignHeight()};
}

bool WriteShot(const std::filesystem::path& folder, const GalleryKind& kind, const GalleryState& state)
{
    const SIZE design = DesignSizeOf(kind);
    // A design of 200 by 100 gets a rectangle of 400 by 100 here, so the fitting has spare width
    // to deal with. The host is then 432 by 132.
    const int width = state.bKeepAspect ? 2 * design.cx : design.cx;
    const RECT rect{kMargin, kMargin, kMargin + width, kMargin + design.cy};

    // Every picture has a host of its own, so layers, options and selection do not carry over to
    // the next one.
    CControlHostWnd host;
    if (!host.CreateHost(nullptr, RECT{0, 0, width + 2 * kMargin, design.cy + 2 * kMargin})) {
        std::fprintf(stderr, "morvex_controlgallery: cannot create the host window\n");
        return false;
    }
    host.SetLayers(state.nLayers);
    // The selected picture needs both halves: the host's option to draw selections here, and the
    // control's own selected state further down.
    if (state.bSelected)
        host.SetOptions(CControlHostWnd::kDrawSelection);
    CMorvexControl* pControl = host.CreateControl(kind.nTypeId, rect, state.bSample);
    if (pControl == nullptr) {
        std::fprintf(stderr, "morvex_controlgallery: cannot make a control of the kind %s\n", kind.pszName);
        return false;
    }
    // The control was placed before it was told to keep its aspect, so the same rectangle is given
    // once more to lay it out under the new setting. Index 0 is the host's only control.
    if (state.bKeepAspect) {
        pControl->SetKeepAspect(TRUE);
        host.MoveControl(0, rect);
    }
    if (state.bSelected)
        pControl->SetSelected(TRUE);
    user::PumpMessagesUntilIdle();

    const std::string path = (folder / (std::string(kind.pszName) + "_" + state.pszName + ".png")).string();
    const std::unique_ptr<Gdiplus::Bitmap> pShot = host.RenderToBitmap();
    if (!CControlHostWnd::SavePng(*pShot, path))
        return false;
    std::printf("%s\n", path.c_str());
    return true;
}

// Writes the host's picture of an input look, then takes the input away:
// nothing of it is left for the next picture.
bool SaveLook(CControlHostWnd& host, const std::string& path, bool bButtonDown)
{
    // The picture must come first: the steps below undo the very look it shows.
    const std::unique_ptr<Gdiplus::Bitmap> pShot = host.RenderToBitmap();
    // The result is held back until the input is gone, so a failed save does not leave a button
    // down or the pointer over a host.
    const bool bSaved = CControlHostWnd::SavePng(*pShot, path);
    // The button comes up at the waiting point, away from the control, so the release is not made
    // on the control itself.
    if (bButtonDown)
        CHeadlessDisplay::ReleaseAt(kPointerAway);
    CHeadlessDisplay::MoveTo(kPointerAway);
    // Pumped while the host still exists, so that its windows get the release and the pointer's
    // leaving.
    user::PumpMessagesUntilIdle();
    if (!bSaved)
        return false;
    std::printf("%s\n", path.c_str());
    return true;
}

// Draws one input look by giving the control real input on the headless display. With a design of
// 200 by 100 and scale 2, the control takes 400 by 200 in a host of 432 by 232.
bool WriteLook(const std::filesystem::path& folder, const GalleryKind& kind, const GalleryLook& look, int scale)
{
    const SIZE design = DesignSizeOf(kind);
    const int width = scale * design.cx;
    const int height = scale * design.cy;
    const RECT rect{kMargin, kMargin, kMargin + width, kMargin + height};

    CControlHostWnd host;
    if (!host.CreateHost(nullptr, RECT{0, 0, width + 2 * kMargin, height + 2 * kMargin})) {
        std::fprintf(stderr, "morvex_controlgallery: cannot create the host window\n");
        return false;
    }
    CMorvexControl* pControl = host.CreateControl(kind.nTypeId, rect, FALSE);
    if (pControl == nullptr) {
        std::fprintf(stderr, "morvex_controlgallery: cannot make a control of the kind %s\n", kind.pszName);
        return false;
    }
    // The look scales with the control, as in a dashboard that keeps it.
    pControl->SetKeepAspect(TRUE);
    host.MoveControl(0, rect);
    // The control settles in its place before any input reaches it.
    user::PumpMessagesUntilIdle();
    // The disabled look is reached by taking away the control's ability to get the focus, not by
    // disabling its window.
    if (look.bDisabled)
        pControl->SetFocusable(FALSE);
    if (look.bFocused)
        pControl->SetFocus();
    // Worked out in the host's client area and then converted, because the headless display takes
    // screen points.
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(host.GetSafeHwnd(), &centre);
    // The move is pumped before the press, so the control sees the pointer arrive before the
    // button goes down, as with a real mouse.
    if (look.bPointerOver) {
        CHeadlessDisplay::MoveTo(centre);
        user::PumpMessagesUntilIdle();
    }
    if (look.bButtonDown) {
        CHeadlessDisplay::PressAt(centre);
        user::PumpMessagesUntilIdle();
    }

    const std::string path = (folder / (std::string(kind.pszName) + "_" + look.pszName + "_x" +
                                        std::to_string(scale) + ".png"))
                                 .string();
    // Tells SaveLook whether a button is still down, so that each press gets its release.
    return SaveLook(host, path, look.bButtonDown);
}

// The pointer on one part of the control at the design size.
bool WritePointerLook(const std::filesystem::path& folder, const GalleryKind& kind, const GalleryPointerLook& look)
{
    const SIZE design = DesignSizeOf(kind);
    const RECT rect{kMargin, kMargin, kMargin + design.cx, kMargin + design.cy};
    // The kind can ask for a larger host, for example for something that opens beside the control.
    // A design width of 200 needs 232; a lookHostSize.cx of 300 makes it 300, and one of 0 leaves
    // it at 232.
    const LONG hostWidth = std::max(design.cx + 2 * kMargin, kind.lookHostSize.cx);
    const LONG hostHeight = std::max(design.cy + 2 * kMargin, kind.lookHostSize.cy);

    CControlHostWnd host;
    if (!host.CreateHost(nullptr, RECT{0, 0, hostWidth, hostHeight})) {
        std::fprintf(stderr, "morvex_controlgallery: cannot create the host window\n");
        return false;
    }
    // The control is only checked, not kept: all the rest is done through the pointer.
    if (host.CreateControl(kind.nTypeId, rect, look.bSample ? TRUE : FALSE) == nullptr) {
        std::fprintf(stderr, "morvex_controlgallery: cannot make a control of the kind %s\n", kind.pszName);
        return false;
    }
    user::PumpMessagesUntilIdle();
    // Turns fractions of the control into a screen point: fX 0.25 of a width of 200 is 16 + 50 =
    // 66 in the host, before the conversion to the screen.
    const auto screenAt = [&](float fX, float fY) {
        POINT point{rect.left + static_cast<LONG>(fX * static_cast<float>(design.cx)),
                    rect.top + static_cast<LONG>(fY * static_cast<float>(design.cy))};
        ::ClientToScreen(host.GetSafeHwnd(), &point);
        return point;
    };
    CHeadlessDisplay::MoveTo(screenAt(look.fX, look.fY));
    user::PumpMessagesUntilIdle();
    if (look.bPress) {
        CHeadlessDisplay::PressAt(screenAt(look.fX, look.fY));
        user::PumpMessagesUntilIdle();
        // A negative target on either axis means a press without a drag. Otherwise the pointer
        // moves with the button still down, and the picture shows the drag in progress.
        if (look.fToX >= 0.0f && look.fToY >= 0.0f) {
            CHeadlessDisplay::MoveTo(screenAt(look.fToX, look.fToY));
            user::PumpMessagesUntilIdle();
        }
    }

    const std::string path = (folder / (std::string(kind.pszName) + "_" + look.pszName + ".png")).string();
    return SaveLook(host, path, look.bPress);
}

// The control as its row sets it up for one picture.
bool WriteScene(const std::filesystem::path& folder, const GalleryKind& kind, const GalleryScene& scene)
{
    const SIZE design = DesignSizeOf(kind);
    const RECT rect{kMargin, kMargin, kMargin + scene.nScale * design.cx, kMargin + scene.nScale * design.cy};
    // Room for what opens beside the control, as for the pointer looks.
    const LONG hostWidth = std::max(rect.right + kMargin, kind.lookHostSize.cx);
    // Unlike the width for pointer looks, rect already holds one margin, so only the far one is
    // added: a height of 100 at scale 2 ends at 216 and needs 232.
    const LONG hostHeight = std::max(rect.bottom + kMargin, kind.lookHostSize.cy);
    CControlHostWnd host;
    if (!host.CreateHost(nullptr, RECT{0, 0, hostWidth, hostHeight})) {
        std::fprintf(stderr, "morvex_controlgallery: cannot create the host window\n");
        return false;
    }
    CMorvexControl* pControl = host.CreateControl(kind.nTypeId, rect, scene.bSample);
    if (pControl == nullptr) {
        std::fprintf(stderr, "morvex_controlgallery: cannot make a control of the kind %s\n", kind.pszName);
        return false;
    }
    pControl->SetKeepAspect(TRUE);
    host.MoveControl(0, rect);
    // Holds what the scene made for the control until the picture is done. A row without a
    // function is drawn as the control was created.
    const std::unique_ptr<CObject> pKept = scene.pfnPrepare != nullptr ? scene.pfnPrepare(*pControl) : nullptr;
    user::PumpMessagesUntilIdle();
    const std::string path = (folder / (std::string(kind.pszName) + "_" + scene.pszName + ".png")).string();
    // Passes false as no button is held for a scene; the pointer is still taken away, since a
    // scene may have moved it.
    const bool bSaved = SaveLook(host, path, false);
    // The control goes before what it was given.
    host.RemoveAll();
    return bSaved;
}

// Writes all pictures of one kind and stops at the first that fails, so false can leave part of
// them in the folder.
bool WriteKind(const std::filesystem::path& folder, const GalleryKind& kind)
{
    for (const GalleryScene& scene : kind.scenes) {
        if (!WriteScene(folder, kind, scene))
            return false;
    }
    for (const GalleryState& state : kStates) {
        if (!WriteShot(folder, kind, state))
            return false;
    }
    for (const GalleryPointerLook& look : kind.pointerLooks) {
        if (!WritePointerLook(folder, kind, look))
            return false;
    }
    // Has to stand before the test of the input looks, which returns early; a kind may carry
    // either flag or both.
    if ((kind.nFlags & kGalleryReadoutLooks) != 0 && !WriteReadoutLooks(folder, kind))
        return false;
    // A kind without input looks is finished here, and that is a success.
    if ((kind.nFlags & kGalleryInputLooks) == 0)
        return true;
    // Two scales of five looks make ten pictures.
    for (const int scale : {1, 2}) {
        for (const GalleryLook& look : kLooks) {
            if (!WriteLook(folder, kind, look, scale))
                return false;
        }
    }
    return true;
}

}  // namespace

// The gallery's dashboard with its real controls ("Dashboard.png").
static bool WriteDashboard(const std::filesystem::path& folder)
{
    // Declared before the host, so it is destroyed after it and the host never outlives the
    // dashboard it shows.
    std::unique_ptr<CMOMVX_Dashboard> pDashboard = CGalleryDashboard::Make();
    CMorvexDashboardWnd host;
    if (!host.CreateHost(nullptr, RECT{0, 0, CGalleryDashboard::kWidth, CGalleryDashboard::kHeight})) {
        std::fprintf(stderr, "morvex_controlgallery: cannot make the dashboard window\n");
        return false;
    }
    host.SetBackground(CControlHostWnd::kDefaultBackground);
    // Missing controls are only reported: the picture is still written and the exit code does not
    // change.
    if (host.SetDashboard(pDashboard.get()) != CGalleryDashboard::kControls)
        std::fprintf(stderr, "morvex_controlgallery: the dashboard lacks some of its controls\n");
    user::PumpMessagesUntilIdle();
    const std::unique_ptr<Gdiplus::Bitmap> pShot = host.RenderToBitmap();
    const bool bSaved = CControlHostWnd::SavePng(*pShot, (folder / "Dashboard.png").string()) != FALSE;
    // Takes the dashboard from the window while both still exist.
    host.SetDashboard(nullptr);
    return bSaved;
}

// Exits with 0 when every picture was written, 2 for a wrong command line and 1 for any other
// failure.
int main(int argc, char** argv)
{
    if (argc != 2) {
        // argc can be 0, and then there is no program name to print.
        std::fprintf(stderr, "usage: %s <output folder>\n", argc > 0 ? argv[0] : "morvex_controlgallery");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    // A folder that already exists is no error here, so the tool can run into the same one again.
    // With ec passed in, a failure is reported there instead of thrown.
    std::filesystem::create_directories(folder, ec);
    // The second test covers a path that exists but is no folder without ec being set; the message
    // has a text of its own for that case.
    if (ec || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "morvex_controlgallery: cannot create the folder %s: %s\n", folder.string().c_str(),
                     ec ? ec.message().c_str() : "a file of that name is in the way");
        return 1;
    }
    // Creating files in a folder takes both the write and the search permission. Asking now ends
    // the run before anything is drawn, not at the first save.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        std::fprintf(stderr, "morvex_controlgallery: cannot write into the folder %s: %s\n", folder.string().c_str(),
                     std::strerror(errno));
        return 1;
    }

    // Has to be in place before the first window is made and the pointer first moved.
    SetDisplay(std::make_unique<CHeadlessDisplay>());
    // As the program's loops do: a pop-up's opener relays the mouse there.
    user::SetPreTranslateHook([](MSG* pMsg) { return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE; });
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    // Needed before any picture is loaded or drawn; the token is what the shutdown at the end
    // takes.
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        std::fprintf(stderr, "morvex_controlgallery: the drawing library did not start\n");
        return 1;
    }
    int result = 0;
    {
        // The inner block ends the registry's life before GdiplusShutdown, since GDI+ objects must
        // be gone by then.
        CGalleryRegistry registry;
        // Parks the pointer before the first host appears, so that the first pictures show no
        // hover look.
        CHeadlessDisplay::MoveTo(kPointerAway);
        for (const GalleryKind& kind : GetGalleryKinds()) {
            // One failed kind ends the run; the pages below are then skipped too, because each
            // asks for a result of 0.
            if (!WriteKind(folder, kind)) {
                result = 1;
                break;
            }
        }
        if (result == 0 && !WriteDashboard(folder))
            result = 1;
        if (result == 0 && !WriteGridPage(folder))
            result = 1;
        if (result == 0 && !WriteChartPages(folder))
            result = 1;
        if (result == 0 && !WriteGraphPages(folder))
            result = 1;
        // Handles what the last windows left in the queue while the registry still exists.
        user::PumpMessagesUntilIdle();
    }
    Gdiplus::GdiplusShutdown(token);
    return result;
}
