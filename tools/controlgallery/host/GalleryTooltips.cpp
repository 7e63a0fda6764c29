/*
 * Fills a scene with push-pin buttons and the tooltips that belong to them. A scene function gets
 * one tooltip that the host has already placed; SpotsScene ties it to one table of spots, and
 * ShowSpots turns the fractions of each spot into an anchor inside that tooltip's rectangle. The
 * given tooltip serves the first spot, and the host makes the buttons and the other tooltips.
 * Since positions are fractions, a table holds for any scene size, while the buttons keep their
 * size in pixels.
 */
#include "tools/controlgallery/host/GalleryTooltips.h"

#include "controls/button/CMorvexButton.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/tooltip/CMorvexTooltip.h"
#include "res/resource.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/CGalleryGauge.h"

#include <memory>
#include <span>

namespace {

// CreateControl has to make a CMorvexButton for this id; otherwise the cast in ShowSpots gives
// null and the anchors stay without buttons.
constexpr int kButtonTypeId = 13105;
constexpr int kButtonSize = 32;

// A tooltip at a button: the button's centre as a fraction of the scene's
// rectangle, where the balloon stands, and what it shows.
struct TooltipSpot {
    float fX;
    float fY;
    // 1 below the button, 2 left of it, 3 above, 4 right, as the titles in kSides say.
    int nPlacement;
    // 1 start, 2 centre, 3 end, as in kAlignments.
    int nAlignment;
    const char* pszTitle;
    const char* pszBody;
    int nPicturePosition;   // 0: no picture
};

// All four spots share one anchor, so a single button carries a tooltip on each side.
const TooltipSpot kSides[] = {
    {0.5f, 0.5f, 1, 2, "Below", "Placement 1,\ncentred", 0},
    {0.5f, 0.5f, 2, 2, "Left", "Placement 2,\ncentred", 0},
    {0.5f, 0.5f, 3, 2, "Above", "Placement 3,\ncentred", 0},
    {0.5f, 0.5f, 4, 2, "Right", "Placement 4,\ncentred", 0},
};

// The upper row opens downwards and the lower row upwards, so the balloons stay in the space
// between the two rows of buttons.
const TooltipSpot kAlignments[] = {
    {0.2f, 0.2f, 1, 1, "Start", "Begins before\nthe anchor", 0},
    {0.5f, 0.2f, 1, 2, "Centre", "Centred on\nthe anchor", 0},
    {0.8f, 0.2f, 1, 3, "End", "Ends past\nthe anchor", 0},
    {0.2f, 0.8f, 3, 1, "Start", "Above, from\nthe anchor on", 0},
    {0.5f, 0.8f, 3, 2, "Centre", "Above, centred", 0},
    {0.8f, 0.8f, 3, 3, "End", "Above, up to\nthe anchor", 0},
};

const TooltipSpot kPictures[] = {
    {0.25f, 0.12f, 1, 2, "Picture above", "Pin the panel\nin its place", 1},
    {0.75f, 0.12f, 1, 2, "Picture right", "Pin the panel\nin its place", 2},
    {0.25f, 0.55f, 1, 2, "Picture below", "Pin the panel\nin its place", 3},
    {0.75f, 0.55f, 1, 2, "Picture left", "Pin the panel\nin its place", 4},
};

void Show(CMorvexTooltip& tooltip, const TooltipSpot& spot, POINT anchor)
{
    // A position of 0 leaves both the style and the picture of the tooltip untouched.
    if (spot.nPicturePosition != 0) {
        CGalleryGauge::SetStyleInt(&tooltip, "PicturePosition", spot.nPicturePosition);
        tooltip.ApplyStyle();
        const std::unique_ptr<Gdiplus::Bitmap> pPicture(LoadBitmapFromResource(IDR_PUSHPIN_PNG, "PNG"));
        tooltip.SetPicture(pPicture.get());
    }
    tooltip.SetText(spot.pszTitle);
    tooltip.SetBodyText(spot.pszBody);
    tooltip.SetPlacement(spot.nPlacement);
    tooltip.SetAlignment(spot.nAlignment);
    tooltip.SetAnchor(anchor.x, anchor.y);
}

// The scene's tooltip takes the first spot; the host makes the others and
// the buttons, one per anchor.
std::unique_ptr<CObject> ShowSpots(CMorvexControl& control, std::span<const TooltipSpot> spots)
{
    auto* pFirst = dynamic_cast<CMorvexTooltip*>(&control);
    auto* pHost = dynamic_cast<CControlHostWnd*>(control.GetParent());
    if (pFirst == nullptr || pHost == nullptr)
        return nullptr;
    // Buttons, tooltips and anchors all use the coordinates of this rectangle, those of the host's
    // client area. It is a copy, so every spot is measured against the same rectangle.
    const RECT area = pFirst->GetLayoutParams().m_rcWindow;
    // For an area from 16 to 416 across, fX 0.25 gives 16 + 100 = 116; fractions of a pixel are
    // cut off.
    const auto anchorOf = [&area](const TooltipSpot& spot) {
        return POINT{area.left + static_cast<LONG>(spot.fX * static_cast<float>(area.right - area.left)),
                     area.top + static_cast<LONG>(spot.fY * static_cast<float>(area.bottom - area.top))};
    };
    POINT lastButton{-1, -1};
    for (const TooltipSpot& spot : spots) {
        const POINT anchor = anchorOf(spot);
        // Only the spot just before is compared, so spots that share a button must stand next to
        // each other in their table. kSides makes one button this way, kAlignments six.
        if (anchor.x != lastButton.x || anchor.y != lastButton.y) {
            const RECT button{anchor.x - kButtonSize / 2, anchor.y - kButtonSize / 2, anchor.x + kButtonSize / 2,
                              anchor.y + kButtonSize / 2};
            if (auto* pButton = dynamic_cast<CMorvexButton*>(pHost->CreateControl(kButtonTypeId, button))) {
                pButton->SetText("");
                pButton->SetPicture(LoadBitmapFromResource(IDR_PUSHPIN_PNG, "PNG"), 16, 16);
            }
            lastButton = anchor;
        }
        // The first spot is known by its address, not by its content. The others get tooltips over
        // the same area, and one that cannot be made is skipped without ending the scene.
        CMorvexTooltip* pTooltip = &spot == spots.data()
                                       ? pFirst
                                       : dynamic_cast<CMorvexTooltip*>(pHost->CreateControl(CMorvexTooltip::kTypeId, area));
        if (pTooltip != nullptr)
            Show(*pTooltip, spot, anchor);
    }
    return nullptr;
}

// Taking the table as a template argument makes a separate plain function for each table, which is
// what a scene row can point to; the array's length is kept for the span.
template <const auto& spots>
std::unique_ptr<CObject> SpotsScene(CMorvexControl& control)
{
    return ShowSpots(control, spots);
}

}  // namespace

// The extern declaration in the header makes this const table visible to other files. Its length
// is fixed there too, so a further row needs a higher kGalleryTooltipSceneCount to compile.
const GalleryScene kGalleryTooltipScenes[kGalleryTooltipSceneCount] = {
    {"sides_x2", 2, FALSE, SpotsScene<kSides>},
    {"alignments_x2", 2, FALSE, SpotsScene<kAlignments>},
    {"pictures_x2", 2, FALSE, SpotsScene<kPictures>},
};
