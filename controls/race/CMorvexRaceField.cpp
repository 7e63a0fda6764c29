/*
 * Draws a race as one lane per racer and lets the user scroll, zoom and follow a racer. Model
 * events update the item list, the layout turns items and ruler into boxes, and the paint methods
 * read those boxes only. Lanes, names and ruler go into a cached content bitmap, while pictures
 * and rank labels are drawn over it on each paint, so a plain position change need not drop the
 * bitmap. Code that changes the scroll offset, zoom, order or size must drop that cache and keep
 * the scrollbars in step. Geometry is kept with the race running along X, and the layout's Screen
 * and Race convert to and from window coordinates in both orientations.
 */
#include "controls/race/CMorvexRaceField.h"

#include "config/controls/ControlStyleClasses.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/race/CMCTheme_RaceView.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "controls/themes/ContentThemeTables.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMORuntimeClasses.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Input.h"
#include "session/CGdiplusPersonImage.h"
#include "session/CMOPerson.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexRaceField, CMorvexPresentationControl)

namespace {

// One colour per sample racer, indexed by the racer's number. The array takes its size from
// kSampleRacerCount, so raising that count without adding colours would leave zero entries, which
// are fully transparent.
constexpr ARGB kSampleColors[CMorvexRaceField::kSampleRacerCount] = {
    0xFFE53935, 0xFF43A047, 0xFF1E88E5, 0xFFFDD835, 0xFF8E24AA, 0xFF00ACC1,
    0xFFFB8C00, 0xFF6D4C41, 0xFF3949AB, 0xFFC0CA33, 0xFFD81B60, 0xFF546E7A,
};
// Made-up first and family names of the sample racers.
constexpr const char* kSampleFirst[6] = {"Ilva", "Tomek", "Sanna", "Jorin", "Maelle", "Okko"};
constexpr const char* kSampleLast[6] = {"Brandt", "Oskarsen", "Velde", "Kaminer", "Dufrais", "Lindqvist"};

// Upper limit for the doubling in OnZoomIn: from 8 the factor goes 16, 32 and so on to 512, and
// the next step is cut from 1024 to 1000.
constexpr float kMaxZoom = 1000.0f;

}  // namespace

BEGIN_MESSAGE_MAP(CMorvexRaceField, CMorvexPresentationControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_CTRL_SCROLL_CHANGED, &CMorvexRaceField::OnScrollChanged)
    ON_MESSAGE(WM_CTRL_ZOOM_IN, &CMorvexRaceField::OnZoomIn)
    ON_MESSAGE(WM_CTRL_ZOOM_OUT, &CMorvexRaceField::OnZoomOut)
    ON_MESSAGE(WM_CTRL_ZOOM_RESET, &CMorvexRaceField::OnZoomReset)
    ON_MESSAGE(WM_CTRL_RACE_IGNORED_1, &CMorvexRaceField::OnIgnoredMessage)
    ON_MESSAGE(WM_CTRL_RACE_IGNORED_2, &CMorvexRaceField::OnIgnoredMessage)
END_MESSAGE_MAP()

CMorvexRaceField::CMorvexRaceField() : CMorvexPresentationControl("")
{
    m_pParams = &m_layout;
    // Layout, item list and ruler are members that hold pointers to each other, so they are wired
    // here, before a style or model can start a layout.
    m_layout.Bind(&m_items, &m_ruler);
    m_items.m_pLayout = &m_layout;
    // Start value for the ruler. ReadRaceDistance and SetRaceModel replace it only with a distance
    // above zero.
    m_ruler.m_fRaceDistance = static_cast<float>(kSampleDistance);
    m_bNotify = TRUE;
}

CMorvexRaceField::~CMorvexRaceField()
{
    // This also unregisters from a model that is not the sample, so no model keeps a listener
    // pointer to a destroyed field.
    DropSample();
    // The layout holds plain pointers to the bars, so they are cleared before the bars are
    // destroyed.
    m_layout.m_pAlongBar = nullptr;
    m_layout.m_pAcrossBar = nullptr;
    m_bars.Destroy();
}

BOOL CMorvexRaceField::CreateControlWindow(CWnd* pParent, const RECT* pRect)
{
    if (!CMorvexPresentationControl::CreateControlWindow(pParent, pRect))
        return FALSE;
    SetWindowText("RaceField");
    // A failure to create the bars does not fail the window. The layout's bar pointers then stay
    // null, which is why the other methods test them before use.
    if (m_bars.Create(*this)) {
        CMorvexScrollbar* pH = m_bars.GetHorizontal();
        CMorvexScrollbar* pV = m_bars.GetVertical();
        // "Along" means in race direction and "across" means from lane to lane. In horizontal
        // orientation the along bar is the horizontal one, in vertical orientation it is the
        // vertical one.
        m_layout.m_pAlongBar = m_layout.IsVertical() ? pV : pH;
        m_layout.m_pAcrossBar = m_layout.IsVertical() ? pH : pV;
    }
    return TRUE;
}

// --- Model binding -----------------------------------------------------------------------

std::array<CMRaceModelHelper::Subscription, 7> CMorvexRaceField::Subscriptions()
{
    // Each cast selects the listener base that belongs to the event. Register and Unregister share
    // this table, so exactly what was added is removed; a new event needs its entry only here.
    return {{
        {RACELIST_PRERACE, static_cast<CMRMPreRaceEventListener*>(this)},
        {RACELIST_PREREPLAY, static_cast<CMRMPreReplayEventListener*>(this)},
        {RACELIST_POSITIONS_CHANGED, static_cast<CMRMPositionsChangedEventListener*>(this)},
        {RACELIST_RANKINGS_CHANGED, static_cast<CMRMRankingsChangedEventListener*>(this)},
        {RACELIST_FOCUS_CONTESTANT, static_cast<CMRMFocusContestantEventListener*>(this)},
        {RACELIST_RACER_REMOVED, static_cast<CMRMRacerRemovedEventListener*>(this)},
        {RACELIST_MODEL_DESTROY, static_cast<CMRMModelDestroyEventListener*>(this)},
    }};
}

void CMorvexRaceField::Register()
{
    if (m_pModel != nullptr)
        m_pModel->AddListeners(Subscriptions());
}

void CMorvexRaceField::Unregister()
{
    if (m_pModel != nullptr)
        m_pModel->RemoveListeners(Subscriptions());
}

// Focus and hover point at entries of the item list, so they are reset together with it and cannot
// outlive the items.
void CMorvexRaceField::ForgetItems()
{
    m_pFocused = nullptr;
    m_pHovered = nullptr;
    m_nHoveredSplit = -1;
    m_items.Clear();
}

// Swaps the model and rebuilds everything derived from it. Passing the current model again does
// nothing, so this cannot be used to force a rebuild. A null model is allowed and leaves the
// ruler's distance as it was.
void CMorvexRaceField::SetRaceModel(CMRaceModelHelper* pModel, bool bDetachFirst)
{
    if (pModel == m_pModel)
        return;
    // Must run while m_pModel still names the old model, since Unregister works on that member.
    // Callers pass false when there is nothing left to detach from.
    if (bDetachFirst)
        Unregister();
    ForgetItems();
    m_pModel = pModel;
    m_items.m_pModel = pModel;
    m_items.Build();
    m_items.SyncOrder();
    if (pModel != nullptr && pModel->m_nDistance > 0)
        m_ruler.m_fRaceDistance = static_cast<float>(pModel->m_nDistance);
    Relayout(false);
    UpdateScrollBars();
    PlaceScrollBars();
    DropContentCache();
    // Registered last, so that the first event finds items, layout and scrollbars already built
    // for the new model.
    Register();
}

void CMorvexRaceField::RefreshSplitMarks()
{
    // Only the inner ticks get grid lines. PaintLane draws the finish line itself, without asking
    // the tick's flags.
    m_ruler.ShowGridLines(1, CMRaceRuler::kIntervals - 1);
    m_layout.BuildSplitMarks();
    // The hovered split is an index into the marks just rebuilt and could now name a different
    // mark.
    m_nHoveredSplit = -1;
    DropContentCache();
}

void CMorvexRaceField::OnPreRace()
{
    m_layout.UpdateMarkerPositions();
    m_layout.PlaceLabels(true);
    RefreshSplitMarks();
}

// Works out a new scroll offset for the follow mode and returns whether the view has to move.
// Leader mode takes the first entry of the rankings at the time of the call, so the view changes
// over when the lead does; focused mode stays with m_pFocused. In manual mode nothing is scrolled.
bool CMorvexRaceField::Follow()
{
    if (m_nFollowMode == kFollowLeader) {
        const CMRacerItem* pLeader =
            m_pModel != nullptr && !m_pModel->m_rankings.empty() ? m_pModel->m_rankings.front() : nullptr;
        return pLeader != nullptr && m_layout.ComputeFollowScroll(pLeader->m_pFieldItem, true);
    }
    if (m_nFollowMode == kFollowFocused)
        return m_layout.ComputeFollowScroll(m_pFocused, false);
    return false;
}

// Second half of Follow: lays out the lanes and the ruler band for the new offset and moves the
// scrollbar to it. Markers and labels are not updated here, so callers do that afterwards.
void CMorvexRaceField::AfterFollow(bool bMoved)
{
    if (!bMoved)
        return;
    m_layout.Layout(false, false);
    m_layout.PlaceRulerBand();
    DropContentCache();
    if (CMorvexScrollbar* pBar = m_layout.m_pAlongBar)
        pBar->SetPosition(m_layout.m_fScrollAlong);
}

// Handles the frequent event of a running race. The order is synced only when bTexts is set;
// otherwise, if the view does not have to follow, just markers and labels move and the cached
// lanes are reused.
void CMorvexRaceField::OnPositionsChanged(BOOL bTexts)
{
    const bool bReordered = bTexts && m_items.SyncOrder();
    const bool bMoved = Follow();
    // AfterFollow already lays out the lanes, which covers a changed order as well, so the second
    // branch runs only when the view stayed where it was.
    if (bMoved) {
        AfterFollow(true);
    } else if (bReordered) {
        m_layout.Layout(false, false);
        DropContentCache();
    }
    m_layout.UpdateMarkerPositions();
    m_layout.PlaceLabels(bTexts != FALSE);
}

// Only the lane order is brought up to date here. The view itself is not scrolled, so a new leader
// is followed from the next OnPositionsChanged on.
void CMorvexRaceField::OnRankingsChanged()
{
    if (m_items.SyncOrder()) {
        m_layout.Layout(false, false);
        DropContentCache();
    }
    m_layout.UpdateMarkerPositions();
    m_layout.PlaceLabels(true);
}

void CMorvexRaceField::OnFocusContestant(void* pRacer)
{
    // The event carries an untyped pointer that is cast straight to CMRacerItem, so the sender has
    // to pass exactly that type.
    auto* pItem = pRacer != nullptr ? static_cast<CMRacerItem*>(pRacer)->m_pFieldItem : nullptr;
    // Only the items of this field's model are focused.
    if (pItem != nullptr && std::find(m_items.m_items.begin(), m_items.m_items.end(), pItem) != m_items.m_items.end())
        FocusRacer(pItem);
}

// Makes an item the focused one and brings its lane and its place along the race into view. Null
// clears the focus and leaves the follow mode unchanged.
void CMorvexRaceField::FocusRacer(CMRaceFieldItem* pItem)
{
    m_pFocused = pItem;
    if (pItem == nullptr)
        return;
    // Focusing the racer with rank 1 means following the lead, not this racer: once overtaken, it
    // is no longer the one the view follows.
    m_nFollowMode = pItem->m_pRacer != nullptr && pItem->m_pRacer->m_result.m_nRank == 1 ? kFollowLeader : kFollowFocused;
    const int nIndex = pItem->m_nIndex;
    if (nIndex < 0 || nIndex >= m_items.GetCount())
        return;
    const CRaceFieldLayoutParams& p = m_layout;
    // Scrolls by as few lanes as possible. With lanes 2 to 6 visible, lane 8 gives 2 + (8 - 6) = 4
    // as first lane, lane 1 gives 1, and lane 5 changes nothing.
    int nFirst = p.m_nFirstLane;
    if (nIndex < p.m_nFirstLane)
        nFirst = nIndex;
    else if (nIndex > p.m_nLastLane)
        nFirst = std::max(p.m_nFirstLane + (nIndex - p.m_nLastLane), 0);
    bool bMoved = nFirst != p.m_nFirstLane && m_layout.ScrollToLane(nFirst);
    // Followed at once, so that the racer is seen along the race too.
    const bool bFollowed = Follow();
    AfterFollow(bFollowed);
    m_layout.UpdateMarkerPositions();
    m_layout.PlaceLabels(false);
    // AfterFollow drops the cache only for a move along the race, so a move across the lanes needs
    // this as well.
    if (bMoved || bFollowed)
        DropContentCache();
}

// Focus and hover are compared through their items' m_pRacer, so both checks must come before
// RemoveRacer takes the item out of the list.
void CMorvexRaceField::OnRacerRemoved(void* pRacer)
{
    const auto* pGone = static_cast<const CMRacerItem*>(pRacer);
    if (m_pFocused != nullptr && m_pFocused->m_pRacer == pGone)
        m_pFocused = nullptr;
    if (m_pHovered != nullptr && m_pHovered->m_pRacer == pGone)
        m_pHovered = nullptr;
    m_items.RemoveRacer(pGone);
    // Read before the new layout, so that a view resting at the end of the race is kept there by
    // Relayout.
    const bool bAtEnd = CScrollbarPair::IsAtEnd(m_layout.m_pAlongBar);
    Relayout(bAtEnd);
    m_layout.BuildSplitMarks();
    UpdateScrollBars();
    PlaceScrollBars();
    DropContentCache();
}

void CMorvexRaceField::OnModelDestroy()
{
    if (m_pModel == nullptr)
        return;
    // The dying model is not called again, not even to leave its lists.
    m_pModel = nullptr;
    m_items.m_pModel = nullptr;
    ForgetItems();
    Relayout(false);
    DropContentCache();
}

// Lets go of whichever model is bound and frees the sample objects. The order matters: unregister
// while the model still exists, drop the items that point to its racers, then free the sample
// model, and last the container holding the persons its racers refer to. A model that is not the
// sample is only released, not deleted.
void CMorvexRaceField::DropSample()
{
    Unregister();
    ForgetItems();
    m_pModel = nullptr;
    m_items.m_pModel = nullptr;
    m_pSampleModel.reset();
    m_pSampleContainer.reset();
}

// --- Configuration -------------------------------------------------------------------------

void CMorvexRaceField::SetUpLayout()
{
    const int nOld = m_layout.m_nOrientation;
    m_layout.ApplyStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    // After a change of orientation the two bars swap roles. Before the bars exist nothing is
    // assigned here; CreateControlWindow then picks the roles from the orientation already set.
    if (m_layout.m_nOrientation != nOld && m_bars.GetHorizontal() != nullptr) {
        m_layout.m_pAlongBar = m_layout.IsVertical() ? m_bars.GetVertical() : m_bars.GetHorizontal();
        m_layout.m_pAcrossBar = m_layout.IsVertical() ? m_bars.GetHorizontal() : m_bars.GetVertical();
    }
    m_layout.Refit();
}

// Takes the distance from the global parameters, if there are any. Zero, negative, NaN and
// infinite values are ignored and the ruler keeps its former distance. NaN already fails the
// comparison with zero, so the second test is there for infinity.
void CMorvexRaceField::ReadRaceDistance()
{
    const double dDistance = g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterDouble("Race_Distance") : 0.0;
    if (dDistance > 0.0 && std::isfinite(dDistance))
        m_ruler.m_fRaceDistance = static_cast<float>(dDistance);
}

void CMorvexRaceField::Relayout(bool bKeepEnd)
{
    m_layout.Relayout(bKeepEnd);
}

void CMorvexRaceField::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                           LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The new style is handed only to the base, and SetUpLayout reads m_pStyle, so the base call
    // has to come first.
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    SetUpLayout();
    ReadRaceDistance();
    Relayout(false);
    UpdateScrollBars();
    PlaceScrollBars();
    EnableSampleContent(bSample);
}

void CMorvexRaceField::ApplyStyle()
{
    SetUpLayout();
    Relayout(false);
    UpdateScrollBars();
    PlaceScrollBars();
    // Both bitmaps were painted with gradients and colours of the layout, so a new style makes
    // both stale.
    DropBackgroundCache();
    DropContentCache();
}

BOOL CMorvexRaceField::SupportsTheme(int nThemeId)
{
    return FindThemeRow(ThemeTableKind::RaceField, nThemeId) != nullptr;
}

// Returns null for every id other than these two, so callers have to test the result.
const CRuntimeClass* CMorvexRaceField::GetThemeClass(int nThemeId)
{
    if (nThemeId == 59)
        return RUNTIME_CLASS(CMCTheme_RaceField_Race);
    if (nThemeId == 60)
        return RUNTIME_CLASS(CMCTheme_RaceField_Replay);
    return nullptr;
}

void CMorvexRaceField::SetText(const CString& text)
{
    m_strCaption = text;
    Relayout(false);
    DropContentCache();
}

void CMorvexRaceField::SetOwnerWindow(CWnd* pOwner)
{
    CMorvexPresentationControl::SetOwnerWindow(pOwner);
    for (CMorvexScrollbar* pBar : {m_bars.GetHorizontal(), m_bars.GetVertical()}) {
        if (pBar != nullptr)
            pBar->SetOwnerWindow(pOwner);
    }
}

// A drag on one of the scrollbars counts as the field's own capture.
BOOL CMorvexRaceField::IsCapturingMouse() const
{
    if (CMorvexPresentationControl::IsCapturingMouse())
        return TRUE;
    for (const CMorvexScrollbar* pBar : {m_bars.GetHorizontal(), m_bars.GetVertical()}) {
        if (pBar != nullptr && pBar->IsCapturingMouse())
            return TRUE;
    }
    return FALSE;
}

// Copies the layout's state into the bars. The along bar counts in layout units, the across bar in
// whole lanes: with 12 racers and room for 5 its range is 0 to 12 with a page of 5.
// OnScrollChanged relies on these units when it reads the positions back.
void CMorvexRaceField::UpdateScrollBars()
{
    CRaceFieldLayoutParams& p = m_layout;
    if (CMorvexScrollbar* pBar = p.m_pAlongBar) {
        pBar->SetMinimum(0.0f);
        pBar->SetMaximum(p.GetContentLength());
        pBar->SetPageSize(p.m_lanes.Width);
        pBar->SetLineStep(5.0f);
        pBar->SetPosition(p.m_fScrollAlong);
    }
    if (CMorvexScrollbar* pBar = p.m_pAcrossBar) {
        pBar->SetMinimum(0.0f);
        pBar->SetMaximum(static_cast<float>(m_items.GetCount()));
        pBar->SetPageSize(static_cast<float>(p.GetFittingLanes()));
        pBar->SetLineStep(1.0f);
        // The first lane can be negative when no lane is shown, hence the lower limit.
        pBar->SetPosition(static_cast<float>(std::max(p.m_nFirstLane, 0)));
    }
}

void CMorvexRaceField::PlaceScrollBars()
{
    if (m_bars.GetHorizontal() == nullptr || GetSafeHwnd() == nullptr)
        return;
    const CRaceFieldLayoutParams& p = m_layout;
    const RectF area = p.Screen(p.m_barArea);
    // The bars are placed in the same coordinates as m_rcPlaced, not relative to the field, so the
    // field's own position is added.
    const float fLeft = static_cast<float>(m_rcPlaced.left) + p.m_fOffsetX;
    const float fTop = static_cast<float>(m_rcPlaced.top) + p.m_fOffsetY;
    // Rounded outwards so that no partly covered pixel is left out: an area from 10.4 to 20.2
    // becomes 10 to 21.
    const RECT rect{static_cast<LONG>(std::floor(area.X + fLeft)), static_cast<LONG>(std::floor(area.Y + fTop)),
                    static_cast<LONG>(std::ceil(area.GetRight() + fLeft)),
                    static_cast<LONG>(std::ceil(area.GetBottom() + fTop))};
    const BOOL bHorizontal = p.IsVertical() ? p.m_bAcrossBarShown : p.m_bAlongBarShown;
    const BOOL bVertical = p.IsVertical() ? p.m_bAlongBarShown : p.m_bAcrossBarShown;
    m_bars.Place(rect, static_cast<int>(std::ceil(p.m_metrics.fBarThickness)), bHorizontal, bVertical);
}

// Fits the field into a new rectangle and keeps a view that was scrolled to an end at that end.
// Null is ignored. The steps build on each other: size, text measures, ruler band, areas, scroll
// offsets, lanes, and then whatever is placed on the lanes.
void CMorvexRaceField::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    CRaceFieldLayoutParams& p = m_layout;
    const int nOldWidth = p.m_nDrawWidth;
    const int nOldHeight = p.m_nDrawHeight;
    // Both end states are taken from the old layout and the bars' old ranges, so they have to be
    // read before FitToRect.
    const bool bAlongAtEnd = CScrollbarPair::IsAtEnd(p.m_pAlongBar);
    // A position above the minimum is required, because a field that shows all its lanes also has
    // the last one visible without having been scrolled there.
    const bool bAcrossAtEnd = p.m_pAcrossBar != nullptr && p.m_pAcrossBar->GetPosition() > p.m_pAcrossBar->GetMinimum() &&
                              p.m_nLastLane == m_items.GetCount() - 1;
    m_rcPlaced = *pRect;
    p.FitToRect(pRect);
    m_items.Measure();
    p.ReserveRulerBand();
    p.ComputeAreas();
    if (bAlongAtEnd)
        p.SetScrollAlong(std::max(p.GetContentLength() - p.m_lanes.Width, 0.0f));
    if (bAcrossAtEnd) {
        // Puts the last lane at the edge of the new size. With 12 racers, room for 5 and a pitch
        // of 30 the offset is (12 - 5) * 30 = 210; if all lanes fit, it is 0.
        const int nFit = p.GetFittingLanes();
        if (nFit >= m_items.GetCount())
            p.SetScrollAcross(0.0f);
        else
            p.m_fScrollAcross = static_cast<float>((m_items.GetCount() - nFit) * p.m_nPitch);
    }
    p.Layout(true, bAlongAtEnd);
    p.PlaceRulerBand();
    p.UpdateMarkerPositions();
    p.PlaceLabels(true);
    p.PlaceSplitMarks();
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    UpdateScrollBars();
    PlaceScrollBars();
    DropBackgroundCache();
    // The content bitmap is drawn relative to the field, so a mere move to another place keeps it.
    if (p.m_nDrawWidth != nOldWidth || p.m_nDrawHeight != nOldHeight || bAlongAtEnd || bAcrossAtEnd)
        DropContentCache();
}

// Builds a small made-up race, so that the field has something to show without a real model. If
// the container cannot be created, the field is left without racers.
void CMorvexRaceField::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    // Detaches and frees an earlier sample first. It also sets m_pModel to null, which is why
    // SetRaceModel is called below without detaching.
    DropSample();
    m_pSampleContainer.reset(CreateObjectByTypeId(3450, "Parent"));
    if (m_pSampleContainer == nullptr)
        return;
    std::vector<CMOPerson*> persons;
    for (int i = 0; i < kSampleRacerCount; ++i) {
        auto* pPerson = dynamic_cast<CMOPerson*>(CreateObjectByTypeId(3450));
        if (pPerson == nullptr)
            continue;
        pPerson->m_dwColor = kSampleColors[i];
        m_pSampleContainer->InsertChild(pPerson, -1, FALSE);
        persons.push_back(pPerson);
    }
    AssignPersonIcons(m_pSampleContainer.get());
    const COleDateTime today = COleDateTime::GetCurrentTime();
    m_pSampleModel = std::make_unique<CMRaceModelHelper>("", &today, kSampleDistance, FALSE);
    for (CMOPerson* pPerson : persons)
        m_pSampleModel->AddRacer(pPerson, nullptr);
    // Names, distances and rank texts are written after this call, so that nothing it sets up
    // replaces them.
    m_pSampleModel->PrepareRace(TRUE);
    for (size_t i = 0; i < m_pSampleModel->m_racers.size(); ++i) {
        CMRacerItem& racer = *m_pSampleModel->m_racers[i];
        // Twelve racers share six first and six last names without a repeated pair: the extra i /
        // 6 shifts the last name in the second round. Racer 0 is Ilva Brandt, racer 6 is Ilva
        // Oskarsen.
        racer.m_strName.Format("%s %s", kSampleFirst[i % 6], kSampleLast[(i + i / 6) % 6]);
        // Spreads the field from 0.9 of the distance for the first racer down to 0.9 - 0.06 * 11 =
        // 0.24 for the twelfth, so everyone is on the track and nobody has finished.
        racer.m_dDistance = kSampleDistance * (0.9 - 0.06 * static_cast<double>(i));
        // Format takes variable arguments, so the duration has to be passed as a plain character
        // pointer; the temporary string lives until the call is done.
        racer.m_strRankText.Format("%u. +%s", static_cast<unsigned>(i + 1),
                                   FormatDurationMs(static_cast<double>(i) * 1.5, true).GetString());
    }
    m_ruler.m_fRaceDistance = static_cast<float>(kSampleDistance);
    SetRaceModel(m_pSampleModel.get(), false);
    // SetRaceModel does not build the split marks, so they are made here.
    RefreshSplitMarks();
}

// --- Zoom --------------------------------------------------------------------------------

LRESULT CMorvexRaceField::OnZoomIn(WPARAM, LPARAM)
{
    CRaceFieldLayoutParams& p = m_layout;
    const float fOld = p.m_fZoom;
    if (fOld >= kMaxZoom)
        return 0;
    static constexpr float kFactors[6] = {0.0f, 1.0f, 1.5f, 2.0f, 4.0f, 8.0f};
    if (p.m_nZoomState < 5) {
        ++p.m_nZoomState;
        p.m_fZoom = kFactors[p.m_nZoomState];
    } else if (fOld < 1.5f) {
        p.m_nZoomState = 2;
        p.m_fZoom = 1.5f;
    } else if (fOld < 2.0f) {
        p.m_nZoomState = 3;
        p.m_fZoom = 2.0f;
    } else if (fOld < 4.0f) {
        p.m_nZoomState = 4;
        p.m_fZoom = 4.0f;
    } else {
        p.m_fZoom = std::min(fOld * 2.0f, kMaxZoom);
    }
    ApplyZoom(fOld);
    return 0;
}

// Reverses OnZoomIn, but factors above 8 are halved, so the way down from the limit differs from
// the way up: 1000, 500, 250 and on to 15.625 and 7.8125, from where the table takes over with 4.
// State 1 is the lower end.
LRESULT CMorvexRaceField::OnZoomOut(WPARAM, LPARAM)
{
    CRaceFieldLayoutParams& p = m_layout;
    const float fOld = p.m_fZoom;
    if (p.m_nZoomState == 1)
        return 0;
    static constexpr float kFactors[6] = {0.0f, 1.0f, 1.5f, 2.0f, 4.0f, 8.0f};
    if (p.m_nZoomState < 5) {
        --p.m_nZoomState;
        p.m_fZoom = kFactors[p.m_nZoomState];
    } else if (fOld > 8.0f) {
        p.m_fZoom = fOld * 0.5f;
    } else {
        p.m_nZoomState = fOld > 4.0f ? 4 : fOld > 2.0f ? 3 : fOld > 1.5f ? 2 : 1;
        p.m_fZoom = kFactors[p.m_nZoomState];
    }
    ApplyZoom(fOld);
    return 0;
}

LRESULT CMorvexRaceField::OnZoomReset(WPARAM, LPARAM)
{
    CRaceFieldLayoutParams& p = m_layout;
    const float fOld = p.m_fZoom;
    p.m_nZoomState = 1;
    p.m_fZoom = 1.0f;
    p.m_fScrollAlong = 0.0f;
    ApplyZoom(fOld);
    return 0;
}

// Lays the field out for the factor already stored in the layout. Without racers it returns at
// once and the factor stays stored.
void CMorvexRaceField::ApplyZoom(float)
{
    CRaceFieldLayoutParams& p = m_layout;
    if (m_items.GetCount() == 0)
        return;
    const RaceFieldMetrics& m = p.m_metrics;
    const float fPadAlong = p.IsVertical() ? m.fLanePadY : m.fLanePadX;
    const float fMarginAlong = p.IsVertical() ? m.fRulerMarginY : m.fRulerMarginX;
    // Track length that just fills the visible lanes at factor 1. With a width of 800, picture 30,
    // gap 4, margin 6, border 1 and padding 2 it is 800 - (40 + 2 * 3) = 754, so factor 2 gives a
    // track of 1508.
    const float fBase = std::floor(p.m_lanes.Width - (m.fImageWidth + m.fGap + fMarginAlong + 2.0f * (m.fLaneBorder + fPadAlong)));
    const float fNew = std::floor(fBase * p.m_fZoom);
    const bool bShownBefore = p.m_bAlongBarShown;
    // Catches each factor that adds no whole unit of length, and also lanes so narrow that the
    // base length is zero or negative. The view then goes back to the unzoomed state.
    if (fNew <= fBase) {
        p.m_nZoomState = 1;
        p.m_fZoom = 1.0f;
        p.m_fScrollAlong = 0.0f;
    } else {
        // The race's point at the visible start of the lanes stays there.
        const float r = static_cast<float>(p.m_nFirstTrackStart) + m.fImageWidth;
        const float fScrolledOrigin = p.m_lanes.X - p.m_fScrollAlong;
        const float fOldLength = static_cast<float>(std::max(p.m_nTrackLength, 1));
        p.m_fScrollAlong = std::max(r - fScrolledOrigin + fNew * ((p.m_lanes.X - r) / fOldLength), 0.0f);
        // Set only after the offset, which still needs the old length.
        p.m_nTrackLength = static_cast<int>(fNew);
    }
    const bool bAtEnd = CScrollbarPair::IsAtEnd(p.m_pAlongBar);
    // From here on the order is the same as in MoveToRect, since each step reads what the one
    // before has set.
    p.ScaleToFit();
    m_items.Measure();
    p.ReserveRulerBand();
    p.ComputeAreas();
    p.Layout(true, bAtEnd);
    p.PlaceRulerBand();
    p.UpdateMarkerPositions();
    p.PlaceLabels(true);
    p.PlaceSplitMarks();
    UpdateScrollBars();
    // The bars need a new place only when the along bar has appeared or vanished.
    if (bShownBefore != p.m_bAlongBarShown)
        PlaceScrollBars();
    DropContentCache();
}

// --- Scrolling -----------------------------------------------------------------------------

LRESULT CMorvexRaceField::OnScrollChanged(WPARAM, LPARAM lParam)
{
    // The sender passes its own address, which tells the two bars apart.
    auto* pSender = reinterpret_cast<CMorvexScrollbar*>(lParam);
    if (pSender == nullptr)
        return 0;
    if (pSender == m_layout.m_pAlongBar) {
        if (m_layout.SetScrollAlong(pSender->GetPosition())) {
            // Scrolling along the race by hand ends the automatic following; scrolling across the
            // lanes leaves it on.
            m_nFollowMode = kManual;
            DropContentCache();
        }
    } else if (pSender == m_layout.m_pAcrossBar) {
        // The bar can rest between two lanes, so its position is rounded to the nearest one: 3.6
        // shows lane 4 first.
        if (m_layout.ScrollToLane(static_cast<int>(std::lround(pSender->GetPosition()))))
            DropContentCache();
    }
    return 0;
}

// Answers with 0 and does not call Default, so these messages end here.
LRESULT CMorvexRaceField::OnIgnoredMessage(WPARAM, LPARAM)
{
    return 0;
}

UINT CMorvexRaceField::OnGetDlgCode()
{
    // Without this flag a dialog would use the arrow keys to move the focus, and
    // PreTranslateMessage could not hand them to the scrollbars for scrolling.
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS;
}

// Passes scroll keys and the wheel on to the scrollbars. The bar gets a posted copy, and the
// message itself still goes through the base. A bar that is not shown receives nothing.
BOOL CMorvexRaceField::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_MOUSEWHEEL)) {
        const CRaceFieldLayoutParams& p = m_layout;
        CMorvexScrollbar* pH = p.IsVertical() ? p.m_pAcrossBar : p.m_pAlongBar;
        CMorvexScrollbar* pV = p.IsVertical() ? p.m_pAlongBar : p.m_pAcrossBar;
        const bool bH = pH != nullptr && (p.IsVertical() ? p.m_bAcrossBarShown : p.m_bAlongBarShown);
        const bool bV = pV != nullptr && (p.IsVertical() ? p.m_bAlongBarShown : p.m_bAcrossBarShown);
        // Across the lanes first in horizontal orientation, along the race
        // first in vertical orientation.
        CMorvexScrollbar* pPaging = p.IsVertical() ? (bH ? pH : bV ? pV : nullptr) : (bV ? pV : bH ? pH : nullptr);
        // For the wheel and the paging keys the bar across the lanes is chosen if it is shown,
        // otherwise the one along the race. Arrow keys go only to the bar of their own direction.
        CMorvexScrollbar* pTarget = nullptr;
        if (pMsg->message == WM_MOUSEWHEEL) {
            pTarget = pPaging;
        } else {
            switch (pMsg->wParam) {
            case VK_UP:
            case VK_DOWN:
                pTarget = bV ? pV : nullptr;
                break;
            case VK_LEFT:
            case VK_RIGHT:
                pTarget = bH ? pH : nullptr;
                break;
            case VK_PRIOR:
            case VK_NEXT:
            case VK_HOME:
            case VK_END:
                pTarget = pPaging;
                break;
            default:
                break;
            }
        }
        if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
            pTarget->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    }
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}

// --- Mouse ----------------------------------------------------------------------------------

void CMorvexRaceField::TrackLeave()
{
    if (m_bTrackMouseLeave && !m_bTrackingMouseLeave)
        m_bTrackingMouseLeave = RequestMouseLeave() != FALSE;
}

// Gives the window coordinate that runs along the race, without offset or scroll. That is enough
// for dragging, which uses differences only.
float CMorvexRaceField::Along(CPoint point) const
{
    return m_layout.IsVertical() ? static_cast<float>(point.y) : static_cast<float>(point.x);
}

float CMorvexRaceField::Across(CPoint point) const
{
    return m_layout.IsVertical() ? static_cast<float>(point.x) : static_cast<float>(point.y);
}

// Starts a drag whose kind depends on the place: the lanes move both ways, the header only from
// lane to lane, and a separate ruler band only along the race. The state at the press is stored,
// and OnMouseMove works out each position from it.
void CMorvexRaceField::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    const CRaceFieldLayoutParams& p = m_layout;
    // The areas are kept in race coordinates, so the point is converted before the tests.
    const PointF r = p.Race(static_cast<float>(point.x), static_cast<float>(point.y));
    bool bStarted = false;
    if (p.m_lanes.Contains(r)) {
        m_fPressAlong = Along(point);
        m_fPressAcross = Across(point);
        m_fScrollAtPress = p.m_fScrollAlong;
        m_nFirstLaneAtPress = p.m_nFirstLane;
        m_bPanning = m_bDraggingLanes = bStarted = true;
    } else if (p.m_header.Contains(r)) {
        m_fPressAcross = Across(point);
        m_nFirstLaneAtPress = p.m_nFirstLane;
        m_bDraggingLanes = bStarted = true;
    } else if (!p.m_bRulerInLanes && p.m_rulerBand.Contains(r)) {
        m_fPressAlong = Along(point);
        m_fScrollAtPress = p.m_fScrollAlong;
        m_bPanning = bStarted = true;
    }
    if (bStarted)
        SetCapture();
    Default();
}

void CMorvexRaceField::OnLButtonUp(UINT, CPoint)
{
    TrackLeave();
    // The capture is released only if a drag of this field was running.
    if (m_bPanning || m_bDraggingLanes) {
        m_bPanning = m_bDraggingLanes = false;
        ReleaseCapture();
    }
    Default();
}

void CMorvexRaceField::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    CRaceFieldLayoutParams& p = m_layout;
    if (m_bPanning) {
        const float fLast = std::max(p.GetContentLength() - p.m_lanes.Width, 0.0f);
        // Counted from the press and not from the last move, so pulling past an end adds nothing
        // up. Pressed at 400 with scroll 100, a move to 350 gives 150; the result is limited to 0
        // and the last full view.
        const float fOffset = std::min(std::max(m_fScrollAtPress + (m_fPressAlong - Along(point)), 0.0f), fLast);
        if (fOffset != p.m_fScrollAlong) {
            m_nFollowMode = kManual;
            if (p.SetScrollAlong(fOffset)) {
                if (p.m_pAlongBar != nullptr)
                    p.m_pAlongBar->SetPosition(fOffset);
                DropContentCache();
            }
        }
    }
    if (m_bDraggingLanes) {
        const int d = static_cast<int>(m_fPressAcross - Across(point));
        // The lanes react only from half a pitch on, and the second test guards the division below
        // against a pitch of zero. With a pitch of 30, a distance of 14 does nothing and 15 moves
        // one lane; ceil rounds upwards, so 31 gives 2 and -31 gives -1.
        if (std::abs(d) >= p.m_nPitch / 2 && p.m_nPitch > 0) {
            const int nSteps = static_cast<int>(std::ceil(static_cast<double>(d) / p.m_nPitch));
            const int nFirst = std::min(std::max(nSteps + m_nFirstLaneAtPress, 0),
                                        std::max(m_items.GetCount() - p.m_nVisibleCount, 0));
            if (p.ScrollToLane(nFirst))
                DropContentCache();
        }
    }
    // Hover is looked up only while nothing is dragged. A point that hits no lane leaves the last
    // hover in place, and OnMouseLeave clears it.
    if (!m_bPanning && !m_bDraggingLanes && p.m_bHasLanes) {
        const int nLane = p.HitTestLane(point);
        if (CMRaceFieldItem* pItem = nLane >= 0 ? m_items.At(nLane) : nullptr) {
            m_pHovered = pItem;
            m_nHoveredSplit = p.HitTestSplitMark(point, *pItem);
        }
    }
    Default();
}

// Follows the racer whose lane was hit. Unlike FocusRacer it does not scroll across the lanes,
// since a lane that can be hit is already in view.
void CMorvexRaceField::OnLButtonDblClk(UINT, CPoint point)
{
    TrackLeave();
    const int nLane = m_layout.HitTestLane(point);
    if (CMRaceFieldItem* pItem = nLane >= 0 ? m_items.At(nLane) : nullptr) {
        const int nMode =
            pItem->m_pRacer != nullptr && pItem->m_pRacer->m_result.m_nRank == 1 ? kFollowLeader : kFollowFocused;
        // After panning by hand the mode is manual, so a double click on the racer already focused
        // takes up the following again.
        if (pItem != m_pFocused || nMode != m_nFollowMode) {
            m_pFocused = pItem;
            m_nFollowMode = nMode;
            AfterFollow(Follow());
            m_layout.UpdateMarkerPositions();
            m_layout.PlaceLabels(false);
        }
    }
    Default();
}

void CMorvexRaceField::OnMouseLeave()
{
    // Lets TrackLeave make a new request when the mouse comes back.
    m_bTrackingMouseLeave = false;
    for (CMorvexScrollbar* pBar : {m_bars.GetHorizontal(), m_bars.GetVertical()}) {
        // A bar that is being dragged keeps its state, although the mouse is outside.
        if (pBar != nullptr && !pBar->IsTracking())
            pBar->OnMouseLeave();
    }
    m_pHovered = nullptr;
    m_nHoveredSplit = -1;
    Default();
}

// --- Drawing ---------------------------------------------------------------------------------

void CMorvexRaceField::FillBox(Graphics& g, const RectF& rect, float fBorder, float fRadius,
                               const CColorGradient& interior, const CColorGradient& frame) const
{
    // Boxes without an extent are skipped, so a part whose box the layout leaves empty is not
    // drawn.
    if (rect.Width <= 0.0f || rect.Height <= 0.0f)
        return;
    DrawFramedBackground(&g, m_layout.Screen(rect), false, fBorder, fRadius, interior, frame);
}

void CMorvexRaceField::DrawText(Graphics& g, const CString& text, const Font& font, const RectF& rect,
                                const StringFormat* pFormat, ARGB color, ARGB shadow, float fShadow) const
{
    if (text.IsEmpty())
        return;
    const SolidBrush main{Color(color)};
    const SolidBrush back{Color(shadow)};
    RectF box = m_layout.Screen(rect);
    // Added after the conversion, so the box grows to the right and downwards on the screen in
    // both orientations. It gives the text a little room beyond its measured size.
    box.Width += 1.0f;
    box.Height += 1.0f;
    DrawTextWithShadow(&g, text, font, box, fShadow, fShadow, pFormat, &main, &back);
}

void CMorvexRaceField::PaintBackground(Graphics& g)
{
    SetHighQualityRendering(&g);
    const CRaceFieldLayoutParams& p = m_layout;
    DrawFramedBackground(&g, p.Screen(p.m_whole), false, p.m_metrics.fFrameBorder, p.m_metrics.fFrameRadius,
                         p.m_frameGradient, p.m_frameBorderGradient);
}

void CMorvexRaceField::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawCachedBackground(pGraphics, [this](Graphics& g) { PaintBackground(g); });
}

// The ticks are stored relative to an origin, so the same ruler can be drawn once in its own band
// or again in every lane.
void CMorvexRaceField::PaintRuler(Graphics& g, PointF o)
{
    const CRaceFieldLayoutParams& p = m_layout;
    const CMRaceRuler& r = m_ruler;
    auto line = [&](const Pen* pPen, PointF a, PointF b) {
        g.DrawLine(pPen, p.Screen(PointF(o.X + a.X, o.Y + a.Y)), p.Screen(PointF(o.X + b.X, o.Y + b.Y)));
    };
    line(p.m_pRulerPen.get(), r.m_baselineStart, r.m_baselineEnd);
    const StringFormat* pFormat = p.IsVertical() ? p.m_pCentredVertical.get() : p.m_pCentredFormat.get();
    for (const CMRaceRulerTick& tick : r.m_ticks) {
        if (tick.bLine)
            line(p.m_pRulerPen.get(), tick.lineStart, tick.lineEnd);
        if (tick.bLabel)
            DrawText(g, tick.strLabel, *p.m_rulerFont.pFont,
                     RectF(o.X + tick.labelPos.X, o.Y + tick.labelPos.Y, std::ceil(tick.fLabelWidth), std::ceil(tick.fLabelHeight)),
                     pFormat, p.m_rulerTextColor, p.m_rulerShadowColor, p.m_metrics.fRulerShadow);
    }
}

// Draws the parts of a lane that stand still, first the header and then the track, each under its
// own clip, because the scrolled track would otherwise run over the header. A return added after
// the clip is saved has to restore it first.
void CMorvexRaceField::PaintLane(Graphics& g, const CMRaceFieldItem& item)
{
    const CRaceFieldLayoutParams& p = m_layout;
    const RaceFieldMetrics& m = p.m_metrics;
    const bool bVertical = p.IsVertical();
    const StringFormat* pFar = bVertical ? p.m_pFarVertical.get() : p.m_pFarFormat.get();
    const StringFormat* pNear = bVertical ? p.m_pNearVertical.get() : p.m_pNearFormat.get();
    const CMRacerItem* pRacer = item.m_pRacer;
    if (pRacer == nullptr)
        return;
    Region saved;
    g.GetClip(&saved);
    g.SetClip(p.Screen(p.m_header));
    FillBox(g, item.m_header, m.fLaneBorder, m.fLaneRadius, p.m_laneGradient, p.m_laneBorderGradient);
    FillBox(g, item.m_numberBox, m.fNumberBorder, m.fNumberRadius, p.m_numberGradient, p.m_numberBorderGradient);
    DrawText(g, pRacer->m_strNumber, *p.m_numberFont.pFont, item.m_numberText, pFar, p.m_numberColor,
             p.m_numberShadowColor, m.fNumberShadow);
    if (!p.m_bNamesInTrack) {
        FillBox(g, item.m_nameBox, m.fNameBorder, m.fNameRadius, p.m_nameGradient, p.m_nameBorderGradient);
        DrawText(g, pRacer->m_strName, *p.m_nameFont.pFont, item.m_nameText, pFar, p.m_nameColor, p.m_nameShadowColor,
                 m.fNameShadow);
    }
    g.SetClip(p.Screen(p.m_lanes));
    FillBox(g, item.m_body, m.fLaneBorder, m.fLaneRadius, p.m_laneGradient, p.m_laneBorderGradient);
    FillBox(g, item.m_track, m.fTrackBorder, m.fTrackRadius, p.m_trackGradient, p.m_trackBorderGradient);
    if (p.m_bRulerInLanes) {
        PaintRuler(g, item.m_rulerOrigin);
    } else {
        // With the ruler in its own band a lane shows only lines: inner grid, finish and split
        // marks.
        const float fTop = item.m_fGridTop;
        const float fBottom = fTop + item.m_fGridHeight;
        const float x0 = item.m_rulerOrigin.X;
        for (int i = 1; i < CMRaceRuler::kIntervals; ++i) {
            const CMRaceRulerTick& tick = m_ruler.m_ticks[static_cast<size_t>(i)];
            if (tick.bLine && tick.bGridLine)
                g.DrawLine(p.m_pGridPen.get(), p.Screen(PointF(x0 + tick.lineEnd.X, fTop)),
                           p.Screen(PointF(x0 + tick.lineEnd.X, fBottom)));
        }
        // Drawn whatever the tick's flags say. The index requires m_ticks to hold at least
        // kIntervals + 1 entries.
        const float fFinish = x0 + m_ruler.m_ticks[CMRaceRuler::kIntervals].lineEnd.X;
        g.DrawLine(p.m_pGridPen.get(), p.Screen(PointF(fFinish, fTop)), p.Screen(PointF(fFinish, fBottom)));
        for (const CMRaceSplitMark& mark : p.m_splitMarks)
            g.DrawLine(p.m_pSplitPen.get(), p.Screen(PointF(x0 + mark.fPosition, fTop)),
                       p.Screen(PointF(x0 + mark.fPosition, fBottom)));
    }
    // Drawn after track and ruler so that the name lies on top of them, and clipped to the lanes.
    if (p.m_bNamesInTrack)
        DrawText(g, pRacer->m_strName, *p.m_nameFont.pFont, item.m_nameText, pNear, p.m_nameColor,
                 p.m_nameShadowColor, m.fNameShadow);
    g.SetClip(&saved);
}

// Paints what goes into the content bitmap, so it runs only when that has to be rebuilt;
// m_nContentRenders counts these runs. Racers are left out because they move between rebuilds.
void CMorvexRaceField::PaintContent(Graphics& g)
{
    ++m_nContentRenders;
    const CRaceFieldLayoutParams& p = m_layout;
    if (!p.m_bHasLanes)
        return;
    if (!p.m_bRulerInLanes) {
        Region saved;
        g.GetClip(&saved);
        g.SetClip(p.Screen(p.m_rulerBand));
        PaintRuler(g, p.m_rulerOrigin);
        g.SetClip(&saved);
    }
    for (int i = p.m_nFirstLane; i <= p.m_nLastLane; ++i) {
        if (const CMRaceFieldItem* pItem = m_items.At(i))
            PaintLane(g, *pItem);
    }
}

// Draws the moving part of a lane: the picture and the label with the rank text. DrawContentLayer
// calls it on each paint and has already clipped to the lanes.
void CMorvexRaceField::DrawRacer(Graphics& g, const CMRaceFieldItem& item) const
{
    const CRaceFieldLayoutParams& p = m_layout;
    const RaceFieldMetrics& m = p.m_metrics;
    const CMRacerItem* pRacer = item.m_pRacer;
    if (pRacer == nullptr)
        return;
    if (const CMOPerson* pPerson = pRacer->m_pPerson) {
        // Two counts share a picture, so 0 and 1 show picture 0, and 2 and 3 show picture 1. A
        // value out of range falls back to the first picture.
        int nImage = pRacer->m_nImageCounter / 2;
        if (nImage < 0 || nImage >= CMOPerson::ImageCount)
            nImage = 0;
        const auto* pImage = dynamic_cast<const CGdiplusPersonImage*>(pPerson->GetPersonImage(nImage));
        if (pImage != nullptr && pImage->GetBitmap() != nullptr)
            g.DrawImage(pImage->GetBitmap(), p.Screen(RectF(item.m_image, item.m_imageSize)));
    }
    if (pRacer->m_strRankText.IsEmpty())
        return;
    const StringFormat* pFar = p.IsVertical() ? p.m_pFarVertical.get() : p.m_pFarFormat.get();
    if (pRacer->m_result.m_nState == RACER_FINISHED) {
        // With the ruler in its own band, grid and split lines run through the lane, and the plate
        // covers them behind the text.
        if (!p.m_bRulerInLanes) {
            const SolidBrush plate{Color(p.m_finishedBackground)};
            g.FillRectangle(&plate, p.Screen(item.m_labelBox));
        }
        DrawText(g, pRacer->m_strRankText, *p.m_nameFont.pFont, item.m_labelBox, pFar, p.m_nameColor,
                 p.m_nameShadowColor, m.fNameShadow);
        // Finished racers get neither the framed label nor an arrow.
        return;
    }
    FillBox(g, item.m_labelBox, m.fLabelBorder, m.fLabelRadius, p.m_labelGradient, p.m_labelBorderGradient);
    DrawText(g, pRacer->m_strRankText, *p.m_labelFont.pFont, RectF(item.m_labelTextPos, item.m_labelTextSize), pFar,
             p.m_labelColor, p.m_labelShadowColor, m.fLabelShadow);
    if (item.m_bArrowBefore || item.m_bArrowAfter) {
        // A triangle towards the picture, along the race.
        const RectF a(item.m_arrowPos, item.m_arrowSize);
        const float tip = item.m_bArrowAfter ? a.GetRight() : a.X;
        const float base = item.m_bArrowAfter ? a.X : a.GetRight();
        // Each corner is converted on its own, so the arrow turns with the orientation.
        const PointF points[3] = {p.Screen(PointF(base, a.Y)), p.Screen(PointF(tip, a.Y + a.Height * 0.5f)),
                                  p.Screen(PointF(base, a.GetBottom()))};
        const SolidBrush brush{Color(p.m_labelColor)};
        g.FillPolygon(&brush, points, 3);
    }
}

// Rebuilds the content bitmap if it was dropped, then draws the racers over it and the scrollbars
// last, so that they stay on top. If no bitmap can be made, racers and bars are still drawn.
void CMorvexRaceField::DrawContentLayer(Graphics* pGraphics)
{
    FillContent();
    const CRaceFieldLayoutParams& p = m_layout;
    if (GetContentCache() == nullptr) {
        std::unique_ptr<Bitmap> pCache = NewContentBitmap(p.m_nDrawWidth, p.m_nDrawHeight);
        if (pCache) {
            Graphics g(pCache.get());
            SetHighQualityRendering(&g);
            PaintContent(g);
        }
        // The cache takes over ownership here. The Graphics above has already gone out of scope,
        // so nothing is still drawing into the bitmap.
        SetContentCache(pCache.release());
    }
    if (Bitmap* pContent = GetContentCache())
        pGraphics->DrawImage(pContent, 0, 0, static_cast<INT>(pContent->GetWidth()), static_cast<INT>(pContent->GetHeight()));
    if (p.m_bHasLanes) {
        Region saved;
        pGraphics->GetClip(&saved);
        // Intersecting, not replacing, keeps the clip that the caller has set.
        pGraphics->IntersectClip(p.Screen(p.m_lanes));
        for (int i = p.m_nFirstLane; i <= p.m_nLastLane; ++i) {
            if (const CMRaceFieldItem* pItem = m_items.At(i))
                DrawRacer(*pGraphics, *pItem);
        }
        pGraphics->SetClip(&saved);
    }
    m_bars.Draw(pGraphics);
}

// Draws the label of the split mark under the mouse, for marks that have a label of their own. It
// is not part of the cached content, so hovering needs no rebuild.
void CMorvexRaceField::DrawForegroundLayer(Graphics* pGraphics)
{
    const CRaceFieldLayoutParams& p = m_layout;
    // The index is checked against the current marks, because they may have been rebuilt since the
    // mouse last moved.
    if (m_pHovered == nullptr || m_nHoveredSplit < 0 || m_nHoveredSplit >= static_cast<int>(p.m_splitMarks.size()))
        return;
    const CMRaceSplitMark& mark = p.m_splitMarks[static_cast<size_t>(m_nHoveredSplit)];
    if (!mark.bOwnLabel)
        return;
    const RaceFieldMetrics& m = p.m_metrics;
    // Along the race the label follows the hovered lane's origin; its height comes from that lane
    // if the ruler is drawn in it, otherwise from the ruler band.
    const PointF o = p.m_bRulerInLanes ? m_pHovered->m_rulerOrigin : PointF(m_pHovered->m_rulerOrigin.X, p.m_rulerOrigin.Y);
    const float fBase = o.Y + static_cast<float>(m_ruler.m_nHeight);
    pGraphics->DrawLine(p.m_pRulerPen.get(), p.Screen(PointF(o.X + mark.fPosition, fBase)),
                        p.Screen(PointF(o.X + mark.fPosition, fBase - m.fSplitLabelGap * 0.5f)));
    // Both rectangles are copies, so the shift does not add up in the stored mark from one paint
    // to the next.
    RectF box = mark.labelBox;
    box.Offset(o.X, fBase);
    RectF text = mark.textRect;
    text.Offset(o.X, fBase);
    Graphics& g = *pGraphics;
    FillBox(g, box, m.fSplitLabelBorder, m.fSplitLabelRadius, p.m_splitGradient, p.m_splitBorderGradient);
    DrawText(g, mark.strLabel, *p.m_splitFont.pFont, text, p.IsVertical() ? p.m_pCentredVertical.get() : p.m_pCentredFormat.get(),
             p.m_splitTextColor, p.m_splitShadowColor, m.fSplitLabelShadow);
}
