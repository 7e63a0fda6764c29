/*
 * Brings a time slider or a radio toolbar into the state that one picture shows. Each table row
 * pairs a picture with a function that is handed the finished, placed control; the caller renders
 * after the function returns. The functions drive the control by window messages, by its own
 * methods and by the headless pointer, and pump the queue so that later steps read a settled
 * layout. They return null because they leave nothing that must be kept alive for the picture.
 */
#include "tools/controlgallery/host/GalleryTimeSlider.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/radiotoolbar/CMorvexRadioToolbar.h"
#include "controls/timeslider/CMorvexTimeSlider.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <vector>

namespace {

// The pointer at a point of the host's client area.
POINT OnScreen(const CWnd& host, POINT client)
{
    ::ClientToScreen(host.GetSafeHwnd(), &client);
    // The parameter is a copy, converted in place, so the caller's point stays as it was.
    return client;
}

// --- The slider ------------------------------------------------------------------------------------

// The sample opens at level 1; each step zooms in once more.
template <int nLevel>
std::unique_ptr<CObject> SliderAtLevel(CMorvexControl& control)
{
    auto* pSlider = dynamic_cast<CMorvexTimeSlider*>(&control);
    if (pSlider == nullptr)
        return nullptr;
    // SendMessage returns after the slider has handled the message, so the level read next is the
    // new one: from level 1, SliderAtLevel<3> sends two messages and SliderAtLevel<1> none. Only
    // the level ends the loop, so nLevel must be one the slider can reach.
    while (pSlider->GetLayoutParams().ZoomLevel < nLevel)
        pSlider->SendMessage(WM_TIMESLIDER_ZOOM_IN, 0, 0);
    user::PumpMessagesUntilIdle();
    return nullptr;
}

// At level 3, a click on the last marker of the window.
std::unique_ptr<CObject> SliderClicked(CMorvexControl& control)
{
    // Called for its effect alone; it also pumps the queue, so the markers read below are those of
    // level 3.
    SliderAtLevel<3>(control);
    auto* pSlider = dynamic_cast<CMorvexTimeSlider*>(&control);
    const CTimeSliderLayoutParams& l = pSlider->GetLayoutParams();
    // Without a marker to click, the picture shows the plain level 3.
    if (l.m_hits.empty() || pSlider->GetParent() == nullptr)
        return nullptr;
    const RECT& hit = l.m_hits.back();
    const RECT& at = l.m_rcWindow;
    // The hit rectangle counts from the slider's own corner and m_rcWindow from the parent's
    // client area, so both are added before the parent converts the point. With at.left 16 and a
    // hit from 100 to 110, x is 16 + 105 = 121.
    CHeadlessDisplay::ClickAt(OnScreen(*pSlider->GetParent(), POINT{at.left + (hit.left + hit.right) / 2,
                                                                   at.top + (hit.top + hit.bottom) / 2}));
    user::PumpMessagesUntilIdle();
    return nullptr;
}

// At level 2, the last item selected: nothing follows it.
std::unique_ptr<CObject> SliderLast(CMorvexControl& control)
{
    SliderAtLevel<2>(control);
    auto* pSlider = dynamic_cast<CMorvexTimeSlider*>(&control);
    pSlider->SelectItem(pSlider->GetItems().GetCount() - 1);
    user::PumpMessagesUntilIdle();
    return nullptr;
}

// The number is the scale of the design size and TRUE asks for the sample content, on which the
// levels, markers and items here depend.
const GalleryScene kTimeSliderScenes[] = {
    {"level1", 1, TRUE, SliderAtLevel<1>}, {"level2", 1, TRUE, SliderAtLevel<2>},
    {"level3", 1, TRUE, SliderAtLevel<3>}, {"level4", 1, TRUE, SliderAtLevel<4>},
    {"clicked", 1, TRUE, SliderClicked},   {"last", 1, TRUE, SliderLast},
    {"level3_x2", 2, TRUE, SliderAtLevel<3>},
};

// --- The radio toolbar -------------------------------------------------------------------------------

constexpr UINT kGalleryChoice = WM_APP + 120;

// Fourteen of the session commands, the second selected, the fifth off;
// tooltips shown, scrolled twice and the pointer on a button.
std::unique_ptr<CObject> RadioScrolled(CMorvexControl& control)
{
    auto* pBar = dynamic_cast<CMorvexRadioToolbar*>(&control);
    if (pBar == nullptr || pBar->GetParent() == nullptr)
        return nullptr;
    if (CMOMVX_ControlStyle* pStyle = pBar->GetControlStyle()) {
        const int nIndex = pStyle->GetRecordDef().IndexOf("ShowTooltips");
        // A style without this entry is left as it is, and the rest of the scene still runs.
        if (nIndex >= 0)
            pStyle->SetValue(nIndex, StyleValue(1));
        pBar->ApplyStyle();
    }
    const char* titles[] = {"Dashboard", "Modules", "Zones", "Exit", "Monitor", "Recall", "Landscape",
                            "Portrait",  "Print",   "Close", "Report", "Save", "Settings", "Start"};
    std::vector<RadioToolbarButton> buttons;
    // The count, the titles and the run of picture resources go together: button i takes picture
    // 2237 + i and titles[i], so a new title needs its picture at the same place in the run. The
    // index 4 is "Monitor", the one turned off.
    for (int i = 0; i < 14; ++i)
        buttons.push_back({LoadBitmapFromResource(2237 + static_cast<UINT>(i), "PNG"), kGalleryChoice,
                           i, i != 4, titles[i], "Shows this view", titles[i], "The view shown now"});
    pBar->SetButtons(buttons.data(), static_cast<int>(buttons.size()), nullptr, 1);
    pBar->ScrollForward();
    pBar->ScrollForward();
    // Read after the scrolling, since that moves the first visible button: if the bar now begins
    // at button 5, the pointer goes to 7. When there is no such button the pointer stays where it
    // was.
    const CRTBButton* pButton = pBar->GetButton(pBar->GetLayoutParams().m_nFirstVisible + 2);
    const RECT& at = pBar->GetLayoutParams().m_rcWindow;
    if (pButton != nullptr)
        CHeadlessDisplay::MoveTo(OnScreen(*pBar->GetParent(),
                                          POINT{at.left + (pButton->m_rcHit.left + pButton->m_rcHit.right) / 2,
                                                at.top + (pButton->m_rcHit.top + pButton->m_rcHit.bottom) / 2}));
    // Lets the bar handle the pointer's arrival before the picture is taken.
    user::PumpMessagesUntilIdle();
    return nullptr;
}

// No sample is asked for, because RadioScrolled brings its own buttons.
const GalleryScene kRadioToolbarScenes[] = {
    {"scrolled", 1, FALSE, RadioScrolled},
};

}  // namespace

std::span<const GalleryScene> GetTimeSliderScenes()
{
    // The span views a table that lives as long as the program, so callers may keep it.
    return kTimeSliderScenes;
}

std::span<const GalleryScene> GetRadioToolbarScenes()
{
    return kRadioToolbarScenes;
}
