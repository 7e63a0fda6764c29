/*
 * Draws a race as one band on which each racer's picture moves from start to finish, and shows
 * details of the marker or split mark under the mouse. The race model calls the listener handlers;
 * these sync the items, let the layout compute positions, drop the affected cached bitmap and post
 * a redraw to the parent. Painting has three layers: frames, band and ruler in a cached
 * background, split lines and racers in a cached content bitmap, and labels drawn fresh on top.
 * The pressed and hovered pointers refer to entries of the item array, so they are cleared before
 * that array is cleared or rebuilt.
 */
#include "controls/race/CMorvexRaceTrack.h"

#include "config/controls/ControlStyleClasses.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/race/CMCTheme_RaceView.h"
#include "controls/race/CMRaceModelHelper.h"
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

IMPLEMENT_DYNCREATE(CMorvexRaceTrack, CMorvexPresentationControl)

namespace {

// One sample person is made per colour. The array size is tied to the racer count: too many
// entries do not compile, while missing ones would become 0, a fully transparent colour.
constexpr ARGB kSampleColors[CMorvexRaceTrack::kSampleRacerCount] = {
    0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF,
    0xFF0FFFFF, 0xFFF0FFFF, 0xFFFF0FFF, 0xFFFFF0FF, 0xFFFFFF0F, 0xFFFFFFF0,
};

}  // namespace

BEGIN_MESSAGE_MAP(CMorvexRaceTrack, CMorvexPresentationControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_CTRL_RACE_IGNORED_1, &CMorvexRaceTrack::OnIgnoredMessage)
    ON_MESSAGE(WM_CTRL_RACE_IGNORED_2, &CMorvexRaceTrack::OnIgnoredMessage)
END_MESSAGE_MAP()

CMorvexRaceTrack::CMorvexRaceTrack() : CMorvexPresentationControl("")
{
    // The base class gets the address of the layout member, so both views of the parameters are
    // the same object.
    m_pParams = &m_layout;
    // The layout receives the addresses of the items and the ruler and works on these members
    // directly. Changes to either show up at the next layout call without being passed again.
    m_layout.Bind(&m_items, &m_ruler);
    m_bNotify = TRUE;
}

CMorvexRaceTrack::~CMorvexRaceTrack()
{
    // Despite its name this also leaves the lists of a model that came from outside. Without it
    // that model would later call a destroyed listener.
    DropSample();
}

BOOL CMorvexRaceTrack::CreateControlWindow(CWnd* pParent, const RECT* pRect)
{
    if (!CMorvexPresentationControl::CreateControlWindow(pParent, pRect))
        return FALSE;
    SetWindowText("RaceTrack");
    return TRUE;
}

// --- Model binding -----------------------------------------------------------------------

std::array<CMRaceModelHelper::Subscription, 6> CMorvexRaceTrack::Subscriptions()
{
    // This one table serves both joining and leaving, so the two cannot drift apart. Each cast
    // picks the listener base belonging to that list; with several bases in one object their
    // addresses can differ, so a plain pointer to the control would not do.
    return {{
        {RACELIST_PRERACE, static_cast<CMRMPreRaceEventListener*>(this)},
        {RACELIST_PREREPLAY, static_cast<CMRMPreReplayEventListener*>(this)},
        {RACELIST_POSITIONS_CHANGED, static_cast<CMRMPositionsChangedEventListener*>(this)},
        {RACELIST_RANKINGS_CHANGED, static_cast<CMRMRankingsChangedEventListener*>(this)},
        {RACELIST_RACER_REMOVED, static_cast<CMRMRacerRemovedEventListener*>(this)},
        {RACELIST_MODEL_DESTROY, static_cast<CMRMModelDestroyEventListener*>(this)},
    }};
}

void CMorvexRaceTrack::Register()
{
    if (m_pModel != nullptr)
        m_pModel->AddListeners(Subscriptions());
}

void CMorvexRaceTrack::Unregister()
{
    if (m_pModel != nullptr)
        m_pModel->RemoveListeners(Subscriptions());
}

// Must run before the items are cleared or rebuilt, since painting dereferences both pointers. The
// split index goes too, because it counts into a list the layout may build anew.
void CMorvexRaceTrack::ForgetMarkers()
{
    m_pPressed = nullptr;
    m_pHovered = nullptr;
    m_nHoveredSplit = -1;
}

void CMorvexRaceTrack::SetRaceModel(CMRaceModelHelper* pModel, bool bDetachFirst)
{
    // Setting the same model again would otherwise clear the items and add the listeners a second
    // time.
    if (pModel == m_pModel)
        return;
    // Leaving uses the old pointer, so it has to happen before m_pModel is replaced. The caller
    // decides whether the old model may still be called.
    if (bDetachFirst)
        Unregister();
    // The items go with the racers of the model they were made for.
    ForgetMarkers();
    m_items.Clear();
    m_pModel = pModel;
    m_items.m_pModel = pModel;
    // Build takes no argument, so the items need their model pointer beforehand. With a null model
    // the ruler also keeps its previous distance.
    m_items.Build();
    // The ruler spans the race it shows.
    if (pModel != nullptr && pModel->m_nDistance > 0)
        m_ruler.m_fRaceDistance = static_cast<float>(pModel->m_nDistance);
    // The layout comes after the new ruler distance, as it places ticks and markers by it.
    m_layout.Layout();
    DropContentCache();
    Redraw();
    Register();
}

void CMorvexRaceTrack::RefreshSplitMarks()
{
    // Switches on the grid lines of the inner intervals only; the two end ticks are left out,
    // matching the loop in PaintBackground.
    m_ruler.ShowGridLines(1, CMRaceRuler::kIntervals - 1);
    m_layout.BuildSplitMarks();
    // The marks were just rebuilt, so the old index could now mean a different mark. The next
    // mouse move finds it again.
    m_nHoveredSplit = -1;
    DropContentCache();
    Redraw();
}

// Also called for a replay and at the end of FillSampleContent. The draw order is synced first
// because the layout then works on the ordered items.
void CMorvexRaceTrack::OnPreRace()
{
    m_items.SyncOrder();
    m_ruler.ShowGridLines(1, CMRaceRuler::kIntervals - 1);
    m_layout.Layout();
    DropContentCache();
    Redraw();
}

void CMorvexRaceTrack::OnPositionsChanged(BOOL bTexts)
{
    // The order of these steps matters: places first, then marker positions, then the labels that
    // sit beside the markers, and the hover test last, so that it hits the markers where they are
    // now.
    m_items.SyncPlaces();
    m_layout.UpdateMarkerPositions();
    m_layout.PlaceLabels(bTexts != FALSE);
    RecheckHover();
    DropContentCache();
    Redraw();
}

void CMorvexRaceTrack::OnRankingsChanged()
{
    // Labels are placed with the text flag set here, since new rankings change the ranking texts
    // the labels show.
    m_items.SyncPlaces();
    m_layout.UpdateMarkerPositions();
    m_layout.PlaceLabels(true);
    DropContentCache();
    Redraw();
}

void CMorvexRaceTrack::OnRacerRemoved(void*)
{
    // The removed racer is not looked up. All markers are forgotten and the items rebuilt, so no
    // pointer to its item remains, whichever racer it was.
    ForgetMarkers();
    m_items.Build();
    m_layout.Layout();
    DropContentCache();
    Redraw();
}

void CMorvexRaceTrack::OnModelDestroy()
{
    if (m_pModel == nullptr)
        return;
    // The dying model is not called again: not even to leave its lists.
    // (The sample model never dies so: the track leaves it first.)
    m_pModel = nullptr;
    m_items.m_pModel = nullptr;
    ForgetMarkers();
    m_items.Clear();
    m_layout.Layout();
    DropContentCache();
    Redraw();
}

// Takes the track off whatever model it is bound to and frees the sample race if there is one.
// Unregister needs the model alive and goes first; the items go before the model whose racers they
// point to, and the model before the container holding the persons its racers use.
void CMorvexRaceTrack::DropSample()
{
    Unregister();
    ForgetMarkers();
    m_items.Clear();
    m_pModel = nullptr;
    m_items.m_pModel = nullptr;
    m_pSampleModel.reset();
    m_pSampleContainer.reset();
}

// --- Configuration -------------------------------------------------------------------------

void CMorvexRaceTrack::SetUpLayout()
{
    // Null when the style is of another class. The layout gets the uncast style in either case.
    m_pTrackStyle = dynamic_cast<CMOMVX_ControlStyleRaceTrack*>(m_pStyle);
    // A Graphics for the window can only be made once the window exists; before that the layout is
    // given null.
    m_layout.ApplyStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
}

void CMorvexRaceTrack::ReadRaceDistance()
{
    // A distance never entered (or not above 0) keeps the ruler's.
    const double dDistance = g_pMPA_ParametersSet != nullptr ? g_pMPA_ParametersSet->GetParameterDouble("Race_Distance") : 0.0;
    // NaN already fails the comparison with 0, so the finite test is there to keep out infinity.
    if (dDistance > 0.0 && std::isfinite(dDistance))
        m_ruler.m_fRaceDistance = static_cast<float>(dDistance);
}

void CMorvexRaceTrack::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                           LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // The distance is read before the layout is set up, which depends on the ruler, and before
    // sample content is switched on, since the sample race takes its length from the ruler.
    ReadRaceDistance();
    SetUpLayout();
    EnableSampleContent(bSample);
}

void CMorvexRaceTrack::ApplyStyle()
{
    SetUpLayout();
    DropBackgroundCache();
    DropContentCache();
}

BOOL CMorvexRaceTrack::SupportsTheme(int nThemeId)
{
    return FindThemeRow(ThemeTableKind::RaceTrack, nThemeId) != nullptr;
}

const CRuntimeClass* CMorvexRaceTrack::GetThemeClass(int nThemeId)
{
    return nThemeId == 0 ? RUNTIME_CLASS(CMCTheme_RaceTrack) : nullptr;
}

void CMorvexRaceTrack::SetText(const CString& text)
{
    m_strCaption = text;
    m_layout.ScaleToFit();
    DropContentCache();
}

void CMorvexRaceTrack::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The old size is kept because FitToRect overwrites it; the comparison at the end decides
    // whether the content bitmap still fits.
    const int nOldWidth = m_layout.m_nDrawWidth;
    const int nOldHeight = m_layout.m_nDrawHeight;
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    if (CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr) {
        CRect host;
        pParent->GetClientRect(&host);
        // Expresses the parent's client area in the track's drawing coordinates, so labels can be
        // placed with regard to the parent's space. With a parent 800 wide, the track at left 100
        // and an offset of 20, the area runs from -120 to 680. The offsets are read after
        // FitToRect has updated them.
        host.OffsetRect(-pRect->left - static_cast<int>(m_layout.m_fOffsetX),
                        -pRect->top - static_cast<int>(m_layout.m_fOffsetY));
        m_layout.SetHostRect(host);
        m_layout.PlaceLabels(false);
    }
    DropBackgroundCache();
    // A mere move keeps the content bitmap, as it is drawn relative to the control. It is only
    // painted anew when the drawing size changes.
    if (m_layout.m_nDrawWidth != nOldWidth || m_layout.m_nDrawHeight != nOldHeight)
        DropContentCache();
}

void CMorvexRaceTrack::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    // Leaves the current model, sample or not, so calling this again does not leave two
    // registrations or two sample races.
    DropSample();
    m_pSampleContainer.reset(CreateObjectByTypeId(3450, "Parent"));
    if (m_pSampleContainer == nullptr)
        return;
    std::vector<CMOPerson*> persons;
    for (ARGB color : kSampleColors) {
        // A person that cannot be made is skipped, so the sample may hold fewer racers than there
        // are colours. The loop over m_racers below therefore counts what the model really has.
        auto* pPerson = dynamic_cast<CMOPerson*>(CreateObjectByTypeId(3450));
        if (pPerson == nullptr)
            continue;
        pPerson->m_dwColor = color;
        m_pSampleContainer->InsertChild(pPerson, -1, FALSE);
        persons.push_back(pPerson);
    }
    AssignPersonIcons(m_pSampleContainer.get());
    const COleDateTime today = COleDateTime::GetCurrentTime();
    // The model wants whole units, so the ruler distance is rounded to the nearest: 299.6 becomes
    // 300 and 300.4 stays 300.
    m_pSampleModel = std::make_unique<CMRaceModelHelper>(
        "", &today, static_cast<int>(std::floor(m_ruler.m_fRaceDistance + 0.5f)), FALSE);
    for (CMOPerson* pPerson : persons)
        m_pSampleModel->AddRacer(pPerson, nullptr);
    m_pSampleModel->PrepareRace(TRUE);
    for (size_t i = 0; i < m_pSampleModel->m_racers.size(); ++i) {
        CMRacerItem& racer = *m_pSampleModel->m_racers[i];
        CString name;
        name.Format(kSampleRacerName, static_cast<int>(i) + 1);
        const CString time = FormatDurationMs(static_cast<double>(i), true);
        // The index stands in for a result: the racer at index 2 gets number 3 in its name, rank
        // 3, and a time and gap both formatted from the value 2.
        racer.m_strRankingText.Format("%s\n%s %u\n%s\n+%s", name.GetString(), "", static_cast<unsigned>(i + 1),
                                      time.GetString(), time.GetString());
    }
    // Bound by hand rather than through SetRaceModel, because DropSample has already cleared the
    // old state and OnPreRace does the layout and redraw.
    m_pModel = m_pSampleModel.get();
    m_items.m_pModel = m_pModel;
    m_items.Build();
    Register();
    OnPreRace();
}

// --- Mouse ----------------------------------------------------------------------------------

void CMorvexRaceTrack::TrackLeave()
{
    // One request is enough until the leave message arrives. A failed request leaves the flag
    // false, so the next mouse event tries again.
    if (m_bTrackMouseLeave && !m_bTrackingMouseLeave)
        m_bTrackingMouseLeave = RequestMouseLeave() != FALSE;
}

// The reverse of ItemAt: a linear search through the draw order, giving -1 for null and for an
// item that is not in it.
int CMorvexRaceTrack::IndexOf(const CMRaceTrackItem* pItem) const
{
    if (pItem == nullptr)
        return -1;
    const auto& order = m_items.m_drawOrder;
    const auto it = std::find(order.begin(), order.end(), pItem);
    return it != order.end() ? static_cast<int>(it - order.begin()) : -1;
}

// Turns a hit test result into an item. Any index outside the draw order, such as -1 for no hit,
// gives null, so callers need no check of their own.
CMRaceTrackItem* CMorvexRaceTrack::ItemAt(int nIndex) const
{
    const auto& order = m_items.m_drawOrder;
    return nIndex >= 0 && nIndex < static_cast<int>(order.size()) ? order[static_cast<size_t>(nIndex)] : nullptr;
}

void CMorvexRaceTrack::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    // A press beside all markers gives null and so releases the pressed one. The message map has
    // no button-up entry, so a marker stays pressed after the button is let go.
    CMRaceTrackItem* pPressed = ItemAt(m_layout.HitTestMarker(point));
    if (pPressed != m_pPressed) {
        m_pPressed = pPressed;
        DropContentCache();
        Redraw();
    }
}

void CMorvexRaceTrack::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    CMRaceTrackItem* pHovered = ItemAt(m_layout.HitTestMarker(point));
    // A marker wins over a split mark beneath it: while one is hovered the split index is -1, and
    // only one of the two kinds shows a hover label.
    const int nSplit = pHovered == nullptr ? m_layout.HitTestSplitMark(point) : -1;
    if (pHovered != m_pHovered) {
        m_pHovered = pHovered;
        // The hover frame is part of the content bitmap, so that must be painted anew. A split
        // label belongs to the foreground layer, and a redraw alone is enough for it below.
        DropContentCache();
        Redraw();
    }
    if (nSplit != m_nHoveredSplit) {
        m_nHoveredSplit = nSplit;
        Redraw();
    }
}

void CMorvexRaceTrack::OnMouseLeave()
{
    // Windows ends the tracking when it sends this message. Clearing the flag lets the next mouse
    // move ask for it again.
    m_bTrackingMouseLeave = false;
    if (m_pHovered != nullptr) {
        m_pHovered = nullptr;
        DropContentCache();
        Redraw();
    }
    if (m_nHoveredSplit != -1) {
        m_nHoveredSplit = -1;
        Redraw();
    }
}

// Markers also move while the mouse rests, and no mouse message comes then. This repeats the
// marker test at the current cursor position, but only while the mouse is known to be over the
// track. It does not post a redraw; OnPositionsChanged does so right after.
void CMorvexRaceTrack::RecheckHover()
{
    if (!m_bTrackingMouseLeave || GetSafeHwnd() == nullptr)
        return;
    POINT point{};
    if (!::GetCursorPos(&point) || !::ScreenToClient(m_hWnd, &point))
        return;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return;
    CMRaceTrackItem* pHovered = ItemAt(m_layout.HitTestMarker(point));
    if (pHovered != m_pHovered) {
        m_pHovered = pHovered;
        DropContentCache();
    }
}

LRESULT CMorvexRaceTrack::OnIgnoredMessage(WPARAM, LPARAM)
{
    // Answering 0 here ends the handling of both messages, so they do not reach handlers of the
    // base class.
    return 0;
}

void CMorvexRaceTrack::Redraw()
{
    // The parent does the painting, so the request goes there. Without a window there is nothing
    // to post from, and model handlers may run that early.
    if (GetSafeHwnd() != nullptr)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}

// --- Drawing -------------------------------------------------------------------------------

void CMorvexRaceTrack::PaintBackground(Graphics& g)
{
    const CRaceTrackLayoutParams& p = m_layout;
    const RaceTrackMetrics& m = p.m_metrics;
    DrawFramedBackground(&g, p.m_whole, false, m.fBorderWidth, m.fCornerRadius, p.m_frameGradient,
                         p.m_frameBorderGradient);
    DrawFramedBackground(&g, p.m_inner, false, m.fPanelBorder, m.fPanelRadius, p.m_panelGradient,
                         p.m_panelBorderGradient);
    // The clip for the content layer is worked out here, so the background has to be painted
    // first. It stays valid as long as the cached background does. The size is held at 0 or more:
    // an inner width of 5 with borders of 3 would otherwise give -1.
    m_contentClip = RectF(p.m_inner.X + m.fPanelBorder, p.m_inner.Y + m.fPanelBorder,
                          std::max(p.m_inner.Width - 2.0f * m.fPanelBorder, 0.0f),
                          std::max(p.m_inner.Height - 2.0f * m.fPanelBorder, 0.0f));
    // Below the minimum size only the two frames are drawn; the other layers make the same test.
    if (!p.m_bLargeEnough)
        return;
    FillRectGradient(&g, p.m_band, p.m_bandGradient);
    g.DrawLine(p.m_pBandPen.get(), p.m_band.X, p.m_fTopLine, p.m_band.X + p.m_band.Width, p.m_fTopLine);
    g.DrawLine(p.m_pBandPen.get(), p.m_band.X, p.m_fBottomLine, p.m_band.X + p.m_band.Width, p.m_fBottomLine);
    g.DrawLine(p.m_pCentrePen.get(), p.m_centreStart, p.m_centreEnd);
    g.DrawLine(p.m_pStartPen.get(), p.m_fStartX, p.m_fTopLine, p.m_fStartX, p.m_fBottomLine);
    // The hatch colour is fully transparent and the finish colour is the background of the
    // pattern, so the band shows through every other square.
    HatchBrush checker(HatchStyleLargeCheckerBoard, Color(0, 0, 0, 0), Color(p.m_colors.finish));
    g.FillRectangle(&checker, p.m_finish);

    // The ruler in control coordinates.
    const PointF o = p.m_rulerOrigin;
    const CMRaceRuler& r = m_ruler;
    g.DrawLine(p.m_pRulerPen.get(), o.X + r.m_baselineStart.X, o.Y + r.m_baselineStart.Y, o.X + r.m_baselineEnd.X,
               o.Y + r.m_baselineEnd.Y);
    for (const CMRaceRulerTick& tick : r.m_ticks) {
        if (tick.bLine)
            g.DrawLine(p.m_pRulerPen.get(), o.X + tick.lineStart.X, o.Y + tick.lineStart.Y, o.X + tick.lineEnd.X,
                       o.Y + tick.lineEnd.Y);
        if (tick.bLabel && p.m_rulerFont.pFont != nullptr) {
            // Tick positions are relative to the ruler, hence the added origin. The width is
            // rounded up with one pixel to spare, so that the text does not wrap or get cut: 23.4
            // gives 25.
            const RectF box(o.X + tick.labelPos.X, o.Y + tick.labelPos.Y, std::ceil(tick.fLabelWidth) + 1.0f,
                            std::ceil(tick.fLabelHeight));
            DrawTextWithShadow(&g, tick.strLabel, *p.m_rulerFont.pFont, box, m.fRulerShadow, m.fRulerShadow,
                               p.m_pCentredFormat.get(), p.m_pRulerBrush.get(), p.m_pRulerShadowBrush.get());
        }
    }
    // Leaves out the first and last tick. The ruler must hold at least kIntervals ticks for this
    // index to stay in range.
    for (int i = 1; i < CMRaceRuler::kIntervals; ++i) {
        const CMRaceRulerTick& tick = r.m_ticks[static_cast<size_t>(i)];
        if (tick.bLine && tick.bGridLine)
            g.DrawLine(p.m_pGridPen.get(), o.X + tick.lineEnd.X, p.m_fTopLine, o.X + tick.lineEnd.X, p.m_fBottomLine);
    }
}

void CMorvexRaceTrack::DrawBackgroundLayer(Graphics* pGraphics)
{
    DrawCachedBackground(pGraphics, [this](Graphics& g) { PaintBackground(g); });
}

void CMorvexRaceTrack::DrawRacer(Graphics& g, const CMRaceTrackItem& item) const
{
    const CMOPerson* pPerson = item.m_pRacer != nullptr ? item.m_pRacer->m_pPerson : nullptr;
    if (pPerson == nullptr)
        return;
    // Each picture lasts two counter steps: counters 0 and 1 give picture 0, 2 and 3 give picture
    // 1. A counter outside the person's pictures falls back to picture 0.
    int nImage = item.m_pRacer->m_nImageCounter / 2;
    if (nImage < 0 || nImage >= CMOPerson::ImageCount)
        nImage = 0;
    const auto* pImage = dynamic_cast<const CGdiplusPersonImage*>(pPerson->GetPersonImage(nImage));
    if (pImage != nullptr && pImage->GetBitmap() != nullptr)
        g.DrawImage(pImage->GetBitmap(), item.m_image);
}

void CMorvexRaceTrack::PaintContent(Graphics& g)
{
    const CRaceTrackLayoutParams& p = m_layout;
    const RaceTrackMetrics& m = p.m_metrics;
    for (const CMRaceSplitMark& mark : p.m_splitMarks) {
        if (mark.fPosition > 0.0f)
            g.DrawLine(p.m_pSplitPen.get(), mark.fPosition, p.m_fTopLine, mark.fPosition, p.m_fBottomLine);
    }
    // Without a distance the racers have no place on the track, but the split lines above are
    // still drawn.
    if (p.GetRaceDistance() <= 0)
        return;
    for (const CMRaceTrackItem* pItem : m_items.m_drawOrder) {
        // The marked racers are held back and drawn afterwards, so others cannot cover them.
        if (pItem != m_pPressed && pItem != m_pHovered)
            DrawRacer(g, *pItem);
    }
    // A marker that is both pressed and hovered is drawn once, with the hover look. Otherwise the
    // hovered one comes last and lies on top.
    if (m_pPressed != nullptr && m_pPressed != m_pHovered) {
        DrawFramedBackground(&g, m_pPressed->m_highlight, false, m.fHighlightBorder, m.fHighlightRadius,
                             p.m_pressedGradient, p.m_pressedBorderGradient);
        DrawRacer(g, *m_pPressed);
    }
    if (m_pHovered != nullptr) {
        DrawFramedBackground(&g, m_pHovered->m_highlight, false, m.fHighlightBorder, m.fHighlightRadius,
                             p.m_hoverGradient, p.m_hoverBorderGradient);
        DrawRacer(g, *m_pHovered);
    }
}

void CMorvexRaceTrack::DrawContentLayer(Graphics* pGraphics)
{
    FillContent();
    if (!m_layout.m_bLargeEnough)
        return;
    if (GetContentCache() == nullptr) {
        std::unique_ptr<Bitmap> pCache = NewContentBitmap(m_layout.m_nDrawWidth, m_layout.m_nDrawHeight);
        if (pCache) {
            Graphics g(pCache.get());
            SetHighQualityRendering(&g);
            PaintContent(g);
        }
        // The cache takes over the bitmap. If none could be made it stays null, nothing is drawn
        // this time and the next paint tries again.
        SetContentCache(pCache.release());
    }
    if (Bitmap* pContent = GetContentCache()) {
        Region saved;
        pGraphics->GetClip(&saved);
        // Keeps racers off the panel border. The Graphics belongs to the caller, so its former
        // clip is put back afterwards.
        pGraphics->IntersectClip(m_contentClip);
        // Giving the size in pixels stops GDI+ from scaling the bitmap by its resolution.
        pGraphics->DrawImage(pContent, 0, 0, static_cast<INT>(pContent->GetWidth()),
                             static_cast<INT>(pContent->GetHeight()));
        pGraphics->SetClip(&saved);
    }
}

void CMorvexRaceTrack::DrawLabel(Graphics& g, const CMRaceTrackItem& item) const
{
    // A racer without a ranking text gets no empty frame.
    if (item.m_pRacer == nullptr || item.m_pRacer->m_strRankingText.IsEmpty())
        return;
    const CRaceTrackLayoutParams& p = m_layout;
    const RaceTrackMetrics& m = p.m_metrics;
    DrawFramedBackground(&g, item.m_label, false, m.fLabelBorder, m.fLabelRadius, p.m_labelGradient,
                         p.m_labelBorderGradient);
    const RectF text(item.m_textPos.X, item.m_textPos.Y, std::ceil(item.m_textSize.Width) + 1.0f,
                     std::ceil(item.m_textSize.Height));
    DrawTextWithShadow(&g, item.m_pRacer->m_strRankingText, *p.m_labelFont.pFont, text, m.fLabelShadow,
                       m.fLabelShadow, p.m_pFarFormat.get(), p.m_pLabelBrush.get(), p.m_pLabelShadowBrush.get());
}

void CMorvexRaceTrack::DrawSplitLabel(Graphics& g, const CMRaceSplitMark& mark) const
{
    const CRaceTrackLayoutParams& p = m_layout;
    const RaceTrackMetrics& m = p.m_metrics;
    // Half a pixel above the lower edge of the ruler: an origin of 10 and a height of 24 give
    // 33.5. With a gap of 6 the short line then runs up to 30.5.
    const float fBaseline = p.m_rulerOrigin.Y + static_cast<float>(m_ruler.m_nHeight) - 0.5f;
    g.DrawLine(p.m_pRulerPen.get(), mark.fPosition, fBaseline, mark.fPosition, fBaseline - m.fSplitLabelGap * 0.5f);
    DrawFramedBackground(&g, mark.labelBox, false, m.fSplitLabelBorder, m.fSplitLabelRadius, p.m_splitLabelGradient,
                         p.m_splitLabelBorderGradient);
    if (p.m_splitFont.pFont != nullptr)
        DrawTextWithShadow(&g, mark.strLabel, *p.m_splitFont.pFont, mark.textRect, m.fSplitLabelShadow,
                           m.fSplitLabelShadow, p.m_pCentredFormat.get(), p.m_pSplitBrush.get(),
                           p.m_pSplitShadowBrush.get());
}

void CMorvexRaceTrack::DrawForegroundLayer(Graphics* pGraphics)
{
    if (!m_layout.m_bLargeEnough)
        return;
    const auto& marks = m_layout.m_splitMarks;
    // The index is checked against the current list, as the layout can rebuild the marks between a
    // mouse move and this paint. Marks without a label of their own show nothing.
    if (m_nHoveredSplit >= 0 && m_nHoveredSplit < static_cast<int>(marks.size()) &&
        marks[static_cast<size_t>(m_nHoveredSplit)].bOwnLabel)
        DrawSplitLabel(*pGraphics, marks[static_cast<size_t>(m_nHoveredSplit)]);
    if (m_layout.GetRaceDistance() <= 0)
        return;
    // Same precedence as in PaintContent: one label for a marker both pressed and hovered, and the
    // hovered label on top. Labels are drawn outside the content clip, so they may reach past the
    // panel.
    if (m_pPressed != nullptr && m_pPressed != m_pHovered)
        DrawLabel(*pGraphics, *m_pPressed);
    if (m_pHovered != nullptr)
        DrawLabel(*pGraphics, *m_pHovered);
}
