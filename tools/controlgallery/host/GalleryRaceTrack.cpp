/*
 * Puts races with fixed racer positions on a race track control, so that its pictures can be
 * repeated. A scene function has BoundRace build the race and hand its model to the track, then
 * moves the racers, sets the pointer and returns the race. The track is given the model's address,
 * so the race must live until the picture is taken. The headless pointer is shared between scenes
 * and stays where the last one put it, which is why Finish and TooLow move it away.
 */
#include "tools/controlgallery/host/GalleryRaceTrack.h"

#include "controls/drawing/ControlDrawing.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CMorvexRaceTrack.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMorvexObj.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Windows.h"
#include "session/CMOPerson.h"

namespace {

// ARGB, fully opaque. Riders take them in turn and start over: the 13th (index 12) gets the first
// colour again.
constexpr DWORD kRiderColors[] = {0xFFD62728, 0xFF1F77B4, 0xFF2CA02C, 0xFFFF7F0E, 0xFF9467BD, 0xFF8C564B,
                                  0xFFE377C2, 0xFF7F7F7F, 0xFFBCBD22, 0xFF17BECF, 0xFF393B79, 0xFFAD494A};

// Null for another kind of control. Scenes dereference it unchecked only after BoundRace has
// returned a race, which proves the cast works.
CMorvexRaceTrack* TrackOf(CMorvexControl& control)
{
    return dynamic_cast<CMorvexRaceTrack*>(&control);
}

// A race of 12 riders bound to the track, spread over the road.
std::unique_ptr<CGalleryRace> BoundRace(CMorvexControl& control, int nDistance)
{
    CMorvexRaceTrack* pTrack = TrackOf(control);
    if (pTrack == nullptr)
        return nullptr;
    auto pRace = std::make_unique<CGalleryRace>(12, nDistance);
    pTrack->SetRaceModel(&pRace->Model(), true);
    pTrack->RefreshSplitMarks();
    return pRace;
}

// A point on the racer's jersey, in the track's client coordinates.
POINT RacerPoint(const CMorvexRaceTrack& track, int nPlace)
{
    // nPlace counts from 0 and isn't checked, so the race needs more racers than that.
    const CMRaceTrackItem* pItem = track.GetItems().m_places[static_cast<size_t>(nPlace)];
    const Gdiplus::RectF& image = pItem->m_image;
    // The picture's rectangle lacks the layout offset, so it is added: X 100, width 50 and offset
    // 8 give 100 + 24 + 8 = 132.
    return POINT{static_cast<LONG>(image.X + image.Width * 0.48f + track.GetLayoutParams().m_fOffsetX),
                 static_cast<LONG>(image.Y + image.Height * 0.27f + track.GetLayoutParams().m_fOffsetY)};
}

// The pointer over that point of the track: what it shows stays while
// the picture is taken.
void PointAt(const CMorvexRaceTrack& track, POINT client)
{
    POINT screen = client;
    ::ClientToScreen(track.GetSafeHwnd(), &screen);
    CHeadlessDisplay::MoveTo(screen);
}

void PointAway()
{
    CHeadlessDisplay::MoveTo(POINT{-100, -100});
}

std::unique_ptr<CObject> Racing(CMorvexControl& control)
{
    std::unique_ptr<CGalleryRace> pRace = BoundRace(control, 1000);
    if (pRace == nullptr)
        return nullptr;
    pRace->Move({620, 585, 540, 530, 470, 402, 390, 300, 255, 120, 0, 0});
    CMorvexRaceTrack& track = *TrackOf(control);
    // The third racer clicked, the first under the mouse.
    const POINT pressed = RacerPoint(track, 2);
    track.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pressed.x, pressed.y));
    PointAt(track, RacerPoint(track, 0));
    return pRace;
}

std::unique_ptr<CObject> Finish(CMorvexControl& control)
{
    std::unique_ptr<CGalleryRace> pRace = BoundRace(control, 300);
    if (pRace == nullptr)
        return nullptr;
    pRace->Move({300, 296, 290, 281, 270, 250, 244, 230, 201, 180, 150, 30});
    PointAway();
    return pRace;
}

std::unique_ptr<CObject> SplitHovered(CMorvexControl& control)
{
    std::unique_ptr<CGalleryRace> pRace = BoundRace(control, 1000);
    if (pRace == nullptr)
        return nullptr;
    // BoundRace has already refreshed the marks for the earlier splits, so they are refreshed
    // again after this.
    pRace->GiveSplits({250, 500, 1000});
    TrackOf(control)->RefreshSplitMarks();
    pRace->Move({180, 150, 120, 90, 60, 40, 30, 20, 10, 5, 0, 0});
    CMorvexRaceTrack& track = *TrackOf(control);
    // Points at the first mark with a label of its own, midway across its hit area and 2 pixels
    // above the bottom. With no such mark the pointer stays put.
    for (const CMRaceSplitMark& mark : track.GetLayoutParams().m_splitMarks) {
        if (mark.bOwnLabel) {
            const auto& params = track.GetLayoutParams();
            PointAt(track, POINT{(mark.hit.left + mark.hit.right) / 2 + static_cast<int>(params.m_fOffsetX),
                                 mark.hit.bottom - 2 + static_cast<int>(params.m_fOffsetY)});
            break;
        }
    }
    return pRace;
}

// Stretched to a band too low for it: frame and panel only.
std::unique_ptr<CObject> TooLow(CMorvexControl& control)
{
    std::unique_ptr<CGalleryRace> pRace = BoundRace(control, 1000);
    if (pRace == nullptr)
        return nullptr;
    pRace->Move({620, 585, 540, 530, 470, 402, 390, 300, 255, 120, 0, 0});
    CRect rect;
    control.GetWindowRect(&rect);
    control.GetParent()->ScreenToClient(&rect);
    // Turned off before the move, so that the rectangle is applied without the aspect being kept.
    control.SetKeepAspect(FALSE);
    control.MoveToRect(&rect, TRUE);
    PointAway();
    return pRace;
}

}  // namespace

CGalleryRace::CGalleryRace(int nRacers, int nDistance)
{
    m_pRiders.reset(CreateObjectByTypeId(3450, "Parent"));
    // Made before the check below, so that Model() is valid even when the riders' parent could not
    // be created; the race is then empty.
    m_pModel = std::make_unique<CMRaceModelHelper>("", nullptr, nDistance, FALSE);
    if (m_pRiders == nullptr)
        return;
    std::vector<CMOPerson*> riders;
    for (int i = 0; i < nRacers; ++i) {
        auto* pRider = dynamic_cast<CMOPerson*>(CreateObjectByTypeId(3450));
        if (pRider == nullptr)
            continue;
        pRider->m_strFirstName = "Rider";
        pRider->m_strLastName.Format("%d", i + 1);
        pRider->m_dwColor = kRiderColors[static_cast<size_t>(i) % std::size(kRiderColors)];
        m_pRiders->InsertChild(pRider, -1, FALSE);
        riders.push_back(pRider);
    }
    // Runs over the whole parent, so every rider must be inserted by now.
    AssignPersonIcons(m_pRiders.get());
    for (CMOPerson* pRider : riders)
        m_pModel->AddRacer(pRider, nullptr);
    m_pModel->PrepareRace(TRUE);
}

CGalleryRace::~CGalleryRace()
{
    m_pModel.reset();
    m_pRiders.reset();
}

void CGalleryRace::GiveSplits(const std::vector<double>& splits)
{
    for (double dSplit : splits)
        m_pModel->AddSplit(dSplit);
    m_pModel->PrepareRace(TRUE);
}

// Extra distances or racers are ignored. Racer 1 at 585 m gets 9.75 m/s and a time of 60 s. The
// speed stays positive up to index 39 (0.25 m/s).
void CGalleryRace::Move(const std::vector<double>& distances)
{
    for (size_t i = 0; i < distances.size() && i < m_pModel->m_racers.size(); ++i) {
        CMRacerItem& racer = *m_pModel->m_racers[i];
        const double dVelocity = 10.0 - 0.25 * static_cast<double>(i);
        racer.m_dDistance = distances[i];
        // A racer at 0 stands still, but its time is still divided by the nominal speed, giving 0
        // and not a division by zero.
        racer.m_dVelocity = distances[i] > 0.0 ? dVelocity : 0.0;
        racer.m_dTime = distances[i] / dVelocity;
        racer.m_nImageCounter = (racer.m_nImageCounter + 1) % 6;
    }
    // Ranked before the events go out, so that listeners find the new order.
    m_pModel->UpdateRankings();
    int nTexts = 1;
    m_pModel->FireEventWithArgs(RACELIST_POSITIONS_CHANGED, nullptr, &nTexts, 0);
    m_pModel->FireEvent(RACELIST_RANKINGS_CHANGED, nullptr);
}

// The header's extern declaration gives this const array external linkage; without it the array
// would be local to this source.
const GalleryScene kGalleryRaceTrackScenes[kGalleryRaceTrackSceneCount] = {
    {"sample_x1", 1, TRUE, nullptr},
    {"sample_x2", 2, TRUE, nullptr},
    {"racing_x1", 1, FALSE, Racing},
    {"racing_x2", 2, FALSE, Racing},
    {"split_x1", 1, FALSE, SplitHovered},
    // Last: the pointer goes away again.
    {"finish_x1", 1, FALSE, Finish},
};

const GalleryScene kGalleryRaceTrackLowScenes[kGalleryRaceTrackLowSceneCount] = {
    {"toolow_x1", 1, FALSE, TooLow},
};
