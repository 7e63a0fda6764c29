/*
 * Plays short scripts of pointer input and clock steps on a menu, a toolbar and an auto-hide bar,
 * so that each stops in a fixed state. A scene gets a control that already exists, fills it with
 * items, then drives it through the headless display, pumping messages after each input so that
 * its effects are in place before the next. Whatever must outlive the scene, such as the command
 * owner a toolbar points to, is returned to the caller; null means there is nothing to keep or the
 * control did not fit. The tables at the end of each section name the scenes, and the three
 * getters hand them out.
 */
#include "tools/controlgallery/host/GalleryAnimControls.h"

#include "config/controls/CMOMVX_ControlFamilies.h"
#include "controls/animmenu/CMorvexAnimMenu.h"
#include "controls/animtoolbar/CMCS_AnimToolbar.h"
#include "controls/animtoolbar/CMorvexAnimToolbar.h"
#include "controls/autohidebar/CMorvexAutohideBar.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/menu/CMorvexMenu.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "res/resource.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/CGalleryCommandOwner.h"
#include "tools/controlgallery/host/CGalleryGauge.h"

#include <memory>
#include <vector>

namespace {

// The clock moves only when a scene steps it, so that every picture shows
// the same moment of a slide.
class ManualClock {
public:
    // The manual clock is one switch for the whole message system, so it is tied to a scope: every
    // return from a scene turns it off again. Copying is barred because the first copy destroyed
    // would turn it off for the others.
    ManualClock() { user::SetManualMessageClock(true); }
    ~ManualClock() { user::SetManualMessageClock(false); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    static void Step(DWORD ms, int nTimes = 1)
    {
        // Time advances in small steps with the queue emptied after each one, so a timer set while
        // handling one step can fire in the next. A single large jump would not give such chains
        // their turns.
        for (int i = 0; i < nTimes; ++i) {
            user::AdvanceMessageClock(ms);
            user::PumpMessagesUntilIdle();
        }
    }
};

// The point is a copy, so converting it leaves the caller's client point unchanged.
POINT Screen(const CWnd& wnd, POINT client)
{
    ::ClientToScreen(wnd.GetSafeHwnd(), &client);
    return client;
}
void MoveTo(const CWnd& wnd, POINT client)
{
    CHeadlessDisplay::MoveTo(Screen(wnd, client));
    user::PumpMessagesUntilIdle();
}
// The press is handled completely before the release is sent, so that what the control does on a
// press, such as a repaint or a capture, is in place by then.
void Click(const CWnd& wnd, POINT client)
{
    CHeadlessDisplay::PressAt(Screen(wnd, client));
    user::PumpMessagesUntilIdle();
    CHeadlessDisplay::ReleaseAt(Screen(wnd, client));
    user::PumpMessagesUntilIdle();
}

// --- The menu ----------------------------------------------------------------------------------

constexpr UINT kGalleryPick = WM_APP + 90;

AnimMenuRecord MenuRecord(int nKind, UINT nCaption, UINT nFirstIcon = 0, BOOL bChecked = FALSE)
{
    AnimMenuRecord record{};
    record.nSubdevice = 255;
    record.nKind = nKind;
    record.nCaptionId = nCaption;
    // Four icons with consecutive ids follow from the first: 2215 gives 2215 to 2218. With 0 the
    // loop does not run and the ids stay 0 from the initialiser.
    for (int i = 0; i < 4 && nFirstIcon != 0; ++i)
        record.nIcons[i] = nFirstIcon + static_cast<UINT>(i);
    record.nMessage = kGalleryPick;
    record.bChecked = bChecked;
    record.nRadioGroup = 1;
    record.fSeparatorHeight = -1.0f;
    return record;
}

// A device command, the three working modes as a radio group, a check
// item and the exit command.
std::vector<AnimMenuRecord> MenuTable(int nRepeats)
{
    std::vector<AnimMenuRecord> table;
    // Each repeat adds eight records, separators included, so the device command has index 0 and
    // the exit command index 7. The scenes address items by these positions; changing the order
    // here moves their clicks.
    for (int n = 0; n < nRepeats; ++n) {
        table.push_back(MenuRecord(1, IDS_CTRL_DEVICE, 2215));
        table.push_back(MenuRecord(2, 0));
        table.push_back(MenuRecord(4, IDS_WORKINGMODE_STANDARD, 0, TRUE));
        table.push_back(MenuRecord(4, IDS_WORKINGMODE_SCIENTIFIC));
        table.push_back(MenuRecord(4, IDS_WORKINGMODE_RACE));
        table.push_back(MenuRecord(2, 0));
        table.push_back(MenuRecord(3, IDS_UNITS_METRIC, 0, TRUE));
        table.push_back(MenuRecord(1, IDS_EXIT, 2219));
    }
    return table;
}

// A control of another class gives null, which the scenes take as a reason to stop without drawing
// input.
CMorvexAnimMenu* FilledMenu(CMorvexControl& control, int nRepeats, int nSlideState = 1)
{
    auto* pMenu = dynamic_cast<CMorvexAnimMenu*>(&control);
    if (pMenu == nullptr)
        return nullptr;
    const std::vector<AnimMenuRecord> table = MenuTable(nRepeats);
    pMenu->CreateItems(nullptr, table.data(), static_cast<int>(table.size()), nullptr, nSlideState);
    return pMenu;
}

// The middle of an item's row in the menu's parent.
POINT ItemPoint(const CMorvexAnimMenu& menu, int nIndex)
{
    // The hit rectangle is relative to the menu, so the menu's own corner is added: a menu at left
    // 10 with a hit from 20 to 120 gives x = 10 + 70 = 80.
    const RECT& hit = menu.GetItem(nIndex)->m_rcHit1;
    const RECT& at = menu.GetLayoutParams().m_rcWindow;
    return POINT{at.left + (hit.left + hit.right) / 2, at.top + (hit.top + hit.bottom) / 2};
}

// The device command selected, the pointer on the exit command.
std::unique_ptr<CObject> MenuItems(CMorvexControl& control)
{
    CMorvexAnimMenu* pMenu = FilledMenu(control, 1);
    if (pMenu == nullptr || pMenu->GetParent() == nullptr)
        return nullptr;
    const CWnd& host = *pMenu->GetParent();
    // ItemPoint answers in the parent's coordinates, so the input goes through the parent and not
    // the menu. The click comes first, as the later move must leave the pointer on the other item.
    Click(host, ItemPoint(*pMenu, 0));
    MoveTo(host, ItemPoint(*pMenu, 7));
    return nullptr;
}

// More items than fit: the scroll buttons, a wheel notch down.
std::unique_ptr<CObject> MenuScrolled(CMorvexControl& control)
{
    CMorvexAnimMenu* pMenu = FilledMenu(control, 2);
    if (pMenu == nullptr || pMenu->GetParent() == nullptr)
        return nullptr;
    const CWnd& host = *pMenu->GetParent();
    // The pointer has to be over the menu before the wheel turns; -120 is one notch towards the
    // user.
    MoveTo(host, ItemPoint(*pMenu, 3));
    CHeadlessDisplay::Wheel(-120);
    user::PumpMessagesUntilIdle();
    return nullptr;
}

// Half way out to the left, and half way in from the left.
template <int nState, int nFrom, int nTicks>
std::unique_ptr<CObject> MenuSliding(CMorvexControl& control)
{
    // The clock is taken over before the menu is filled and the slide started, so no real time
    // passes into the animation. nFrom is the state the items are created in and nState the slide
    // that leads away from it.
    ManualClock clock;
    CMorvexAnimMenu* pMenu = FilledMenu(control, 1, nFrom);
    if (pMenu == nullptr)
        return nullptr;
    pMenu->StartSlide(nState);
    // The number of ticks fixes the frame that is shown: 5 or 11 slide periods in the two scenes
    // below.
    ManualClock::Step(CMorvexAnimMenu::kSlidePeriod, nTicks);
    return nullptr;
}

const GalleryScene kAnimMenuScenes[] = {
    {"items_x1", 1, FALSE, MenuItems},
    {"items_x2", 2, FALSE, MenuItems},
    {"scrolled_x1", 1, FALSE, MenuScrolled},
    {"slideout_x1", 1, FALSE, MenuSliding<CAnimMenuLayoutParams::kOutToLeft, CAnimMenuLayoutParams::kShown, 5>},
    {"slidein_x1", 1, FALSE, MenuSliding<CAnimMenuLayoutParams::kInFromLeft, CAnimMenuLayoutParams::kOutLeft, 11>},
};

// --- The toolbar ----------------------------------------------------------------------------------

constexpr UINT kFirstCommand = WM_APP + 100;

// Eight commands of the session toolbar with their tooltips, on the
// toolbar's background picture when asked.
void FillCommands(CMorvexAnimToolbar& toolbar, bool bBackground)
{
    const struct {
        UINT nPicture;
        const char* pszTitle;
        const char* pszText;
    } commands[] = {
        {2250, "Start", "Starts the session"}, {2251, "Stop", "Ends the session"},
        {2248, "Save", "Saves the session"},   {2245, "Print", "Prints the dashboard"},
        {2252, "Zoom in", "Larger values"},    {2253, "Zoom out", "Smaller values"},
        {2249, "Settings", "Session settings"}, {2240, "Exit", "Closes the dashboard"},
    };
    std::vector<AnimToolbarIcon> icons;
    UINT nMessage = kFirstCommand;
    // Message numbers follow the table's order: Start is kFirstCommand, Stop is one more and Save
    // two more. ToolbarIcons switches commands off by these offsets, so a row moved here needs the
    // same change there.
    for (const auto& command : commands)
        icons.push_back({nMessage++, LoadBitmapFromResource(command.nPicture, "PNG"), nullptr, command.pszTitle,
                         command.pszText});
    toolbar.FillIcons(icons.data(), static_cast<int>(icons.size()),
                      bBackground ? LoadBitmapFromResource(2236, "PNG") : nullptr, FALSE, FALSE);
}

// The owner answers the toolbar's questions; those in the set are off.
std::unique_ptr<CGalleryCommandOwner> MakeOwner(std::initializer_list<UINT> disabled)
{
    auto pOwner = std::make_unique<CGalleryCommandOwner>();
    // The owner needs a real window, created hidden and without a parent; if that fails there is
    // no owner and the scene stops.
    if (!pOwner->CreateHost(nullptr, RECT{0, 0, 10, 10}, FALSE))
        return nullptr;
    pOwner->disabled = disabled;
    return pOwner;
}

POINT CellPoint(const CMorvexAnimToolbar& toolbar, int k)
{
    // The place of a cell depends on the number of icons, so the toolbar must be filled before
    // this is asked. The result is in the parent's coordinates, at the middle of the icon.
    const CATBLayoutParams& layout = toolbar.GetLayoutParams();
    const Gdiplus::PointF at = layout.CellAt(k, toolbar.GetIconCount());
    return POINT{layout.m_rcWindow.left + static_cast<LONG>(at.X + layout.m_fIconWidth / 2),
                 layout.m_rcWindow.top + static_cast<LONG>(at.Y + layout.m_fIconHeight / 2)};
}

// The pointer on the fourth icon; with bDisabled the stop and save
// commands are off.
template <bool bDisabled>
std::unique_ptr<CObject> ToolbarIcons(CMorvexControl& control)
{
    auto* pToolbar = dynamic_cast<CMorvexAnimToolbar*>(&control);
    // The disabled set is filled before the toolbar gets to know its owner, so its first question
    // already finds the right answer.
    std::unique_ptr<CGalleryCommandOwner> pOwner =
        bDisabled ? MakeOwner({kFirstCommand + 1, kFirstCommand + 2}) : MakeOwner({});
    if (pToolbar == nullptr || !pOwner || pToolbar->GetParent() == nullptr)
        return nullptr;
    pToolbar->SetPopupOwner(pOwner.get());
    FillCommands(*pToolbar, true);
    // Index 2 is Save, one of the two commands switched off, so that scene shows the pointer on a
    // disabled icon; index 3 is Print.
    MoveTo(*pToolbar->GetParent(), CellPoint(*pToolbar, bDisabled ? 2 : 3));
    // The toolbar keeps a plain pointer to the owner, so the owner is returned to the caller and
    // not destroyed here.
    return pOwner;
}

const GalleryScene kAnimToolbarScenes[] = {
    {"icons_x1", 1, FALSE, ToolbarIcons<false>},
    {"icons_x2", 2, FALSE, ToolbarIcons<false>},
    {"disabled_x1", 1, FALSE, ToolbarIcons<true>},
};

// --- The auto-hide bar ------------------------------------------------------------------------------

// The bar's place: its design size on the left edge of the host, half
// way down.
constexpr RECT kBarRect{0, 184, 200, 584};

// The stages build on each other: Open first runs through Collapsed, and Menu and Clicked both go
// on from Open.
enum class BarStage { Collapsed, Open, Menu, Clicked };

// A vertical toolbar of the session commands under the bar, its icons on
// the bar's middle line and their tooltips to their right.
CMorvexAnimToolbar* MakeHostedToolbar(CControlHostWnd& host, CGalleryCommandOwner& owner)
{
    std::unique_ptr<CMorvexControl> pMade = CDashboardControlFactory::MakeControl(CMorvexAnimToolbar::kTypeId);
    auto* pToolbar = dynamic_cast<CMorvexAnimToolbar*>(pMade.get());
    if (pToolbar == nullptr || !pToolbar->CreateControlWindow(&host, &kBarRect))
        return nullptr;
    // The owner takes the toolbar before pMade lets go of it, so there is no moment without an
    // owner. On the failed path above, pMade still holds the control and deletes it.
    owner.pToolbar.reset(pToolbar);
    pMade.release();
    owner.pToolbarSettings = std::make_unique<CMCS_AnimToolbar>();
    CMOMVX_ControlStyle* pStyle = g_pMOMVX_ControlFamilies != nullptr
                                      ? g_pMOMVX_ControlFamilies->GetDefaultStyle(CMorvexAnimToolbar::kTypeId)
                                      : nullptr;
    pToolbar->AttachConfiguration(pStyle, owner.pToolbarSettings.get(), nullptr, "", "", FALSE);
    // These values go into the style the control holds after attaching, so they must come after
    // AttachConfiguration and before ApplyStyle, which makes them count.
    CGalleryGauge::SetStyleFloat(pToolbar, "MarginX", 80.0f);
    CGalleryGauge::SetStyleInt(pToolbar, "TooltipSide", 2);
    pToolbar->ApplyStyle();
    pToolbar->SetOrientationOverride(2);
    pToolbar->SetPopupOwner(&owner);
    FillCommands(*pToolbar, false);
    pToolbar->MoveToRect(&kBarRect, FALSE);
    return pToolbar;
}

template <BarStage stage>
std::unique_ptr<CObject> BarScene(CMorvexControl& control)
{
    // Declared first, so that the timers of the toolbar and the bar run on the manual clock from
    // the start, and released last.
    ManualClock clock;
    auto* pBar = dynamic_cast<CMorvexAutohideBar*>(&control);
    auto* pHost = pBar != nullptr ? dynamic_cast<CControlHostWnd*>(pBar->GetParent()) : nullptr;
    std::unique_ptr<CGalleryCommandOwner> pOwner = MakeOwner({});
    if (pHost == nullptr || !pOwner)
        return nullptr;
    CMorvexAnimToolbar* pToolbar = MakeHostedToolbar(*pHost, *pOwner);
    if (pToolbar == nullptr)
        return nullptr;
    pBar->SetHostedControl(pToolbar);
    CMorvexMenu& menu = *pBar->GetContextMenu();
    menu.AddItem("Dock left", nullptr, kGalleryPick, 0, nullptr);
    menu.AddItem("Dock right", nullptr, kGalleryPick, 1, nullptr);
    menu.AddSeparator();
    menu.AddCheckItem("Show tooltips", kGalleryPick, 2, nullptr, TRUE, TRUE);
    menu.RecalcLayout();
    pHost->MoveControl(0, kBarRect);
    user::PumpMessagesUntilIdle();

    // The pointer passes over the open bar and leaves it: it slides shut.
    MoveTo(*pHost, POINT{100, 384});
    // x = 600 lies well outside the bar, which ends at 200, so this move counts as leaving it.
    MoveTo(*pHost, POINT{600, 384});
    // The steps are counted in the bar's own slide periods, 40 here, to give the slide time to
    // finish before the picture.
    ManualClock::Step(CMorvexAutohideBar::kSlidePeriod, 40);
    if (stage == BarStage::Collapsed)
        return pOwner;

    // It rests on the tab: after the show delay the bar slides open and,
    // a moment later, shows the toolbar; the pointer moves on to an icon.
    MoveTo(*pHost, POINT{3, 384});
    // More steps than for closing, since the show delay, the slide and the wait for the toolbar
    // all have to pass.
    ManualClock::Step(CMorvexAutohideBar::kSlidePeriod, 60);
    MoveTo(*pHost, CellPoint(*pToolbar, 3));
    ManualClock::Step(CMorvexAutohideBar::kSlidePeriod, 2);
    if (stage == BarStage::Open)
        return pOwner;
    if (stage == BarStage::Menu) {
        const Gdiplus::RectF& button = pBar->GetMenuButtonRect();
        const RECT& at = kBarRect;
        // The button's rectangle is relative to the bar; kBarRect's corner turns its middle into
        // host coordinates.
        Click(*pHost, POINT{at.left + static_cast<LONG>(button.X + button.Width / 2),
                            at.top + static_cast<LONG>(button.Y + button.Height / 2)});
        // The pointer then rests 20 pixels left of the button's edge and 50 below the bar's top,
        // off the button itself.
        MoveTo(*pHost, POINT{at.left + static_cast<LONG>(button.X) - 20, at.top + 50});
        return pOwner;
    }
    // Picks the icon the pointer is already on, Print, and leaves the bar. The clock is not
    // stepped again, so the picture shows the moment right after leaving.
    Click(*pHost, CellPoint(*pToolbar, 3));
    MoveTo(*pHost, POINT{600, 384});
    return pOwner;
}

const GalleryScene kAutohideBarScenes[] = {
    {"collapsed", 1, FALSE, BarScene<BarStage::Collapsed>},
    {"open", 1, FALSE, BarScene<BarStage::Open>},
    {"menu", 1, FALSE, BarScene<BarStage::Menu>},
    {"clicked", 1, FALSE, BarScene<BarStage::Clicked>},
};

}  // namespace

// The spans point into tables with static lifetime, so callers may keep them for as long as the
// program runs.
std::span<const GalleryScene> GetAnimMenuScenes()
{
    return kAnimMenuScenes;
}

std::span<const GalleryScene> GetAnimToolbarScenes()
{
    return kAnimToolbarScenes;
}

std::span<const GalleryScene> GetAutohideBarScenes()
{
    return kAutohideBarScenes;
}
