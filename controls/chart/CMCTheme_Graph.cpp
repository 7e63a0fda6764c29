/*
 * Feeds a live chart from dashboard refreshes and from the notifications of other items. A refresh
 * passes the count of new values to the series container, which recalculates the visible window,
 * and then brings the scroll bar into line and drops the chart's content cache. Whether the view
 * may move is asked of IsHeld before anything changes, because the answer rests on the scroll
 * bar's old maximum. The derived themes choose among the value, zone and person refresh and
 * between the two notification handlers.
 */
#include "controls/chart/CMCTheme_Graph.h"

#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/chart/CMorvexGraph.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "session/CMOModule.h"

// The second argument has to name the direct base: the GRP and PCM zone themes hang below the PER
// zone theme and inherit its refresh and its handler.
IMPLEMENT_DYNCREATE(CMCTheme_Graph, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_PER_AM_Revolutions, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_PER_AM_Zones, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_GRP_AM_Revolutions, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_GRP_AM_Zones, CMCTheme_Graph_PER_AM_Zones)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_PCM_AM_Zones, CMCTheme_Graph_PER_AM_Zones)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_PER_AM_XY, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_PER_SM_Trainings, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_PER_SM_Zones, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_PER_SM_XY, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_GRP_AM_XY, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_GRP_SM_Training, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_GRP_SM_TSM_Training, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_GRP_SM_Zones, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_GRP_SM_XY, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_PCM_SM, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_GCM_SM, CMCTheme_Graph)
IMPLEMENT_DYNCREATE(CMCTheme_Graph_GCM_SM_TSM, CMCTheme_Graph)

namespace {

constexpr int kCodeHover = 102;
constexpr int kCodeModule = 104;
constexpr int kCodeSessionCell = 106;
constexpr int kCodeTrainingCell = 107;
constexpr int kCodeItemOther = 112;

bool IsModuleCode(int nCode)
{
    return nCode == kCodeModule || nCode == kCodeSessionCell || nCode == kCodeTrainingCell;
}

}  // namespace

// Sets the two pointers the rest works from; the methods below test m_pGraph for null before they
// use it.
void CMCTheme_Graph::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pGraph, m_pStyle);
}

// The cache is dropped whatever the base returns, and the base's result is passed on.
int CMCTheme_Graph::UpdateData(int nFlag)
{
    const int nResult = CMCTheme::UpdateData(nFlag);
    if (m_pGraph != nullptr)
        m_pGraph->DropContentCache();
    return nResult;
}

bool CMCTheme_Graph::IsHeld() const
{
    if (m_pGraph == nullptr)
        return true;
    if (m_pGraph->IsFollowLocked())
        return true;
    // At the right end position and page size add up to the maximum: 40 + 60 against 100 follows,
    // 30 + 60 is held. Without a scroll bar there is nothing to scroll back, so the view follows.
    const CMorvexScrollbar* pBar = m_pGraph->GetScrollbar();
    return pBar != nullptr &&
           (pBar->IsTracking() || pBar->GetPosition() + pBar->GetPageSize() != pBar->GetMaximum());
}

bool CMCTheme_Graph::RefreshValues()
{
    if (m_pGraph == nullptr)
        return false;
    CMGraphItems& items = m_pGraph->GetItems();
    const int n = items.GetNewValueCount();
    if (n <= 0)
        return false;
    // Asked before SetMaximum below: once the maximum has grown from 100 to 105, a bar resting at
    // its end would look scrolled back and the view would stop following.
    const bool bFollow = !IsHeld();
    items.RecalcVisiblePoints(n, m_pGraph->GetRescale(), bFollow);
    const CMGraphXAxis& xAxis = items.GetXAxisRef();
    if (CMorvexScrollbar* pBar = m_pGraph->GetScrollbar()) {
        pBar->SetMaximum(static_cast<float>(items.GetPointCount()));
        pBar->SetPageSize(static_cast<float>(xAxis.GetVisiblePointCount()));
        if (bFollow)
            pBar->SetPosition(static_cast<float>(xAxis.GetFirstVisiblePoint()));
    }
    // With 100 points of which 5 are new, the new ones start at index 95. A window ending at 93
    // shows none of them and keeps its cache; one ending at 94 is redrawn, since the line runs on
    // to the point after the window.
    if (xAxis.m_nLastVisible < xAxis.m_nPointTotal - n - 1)
        return false;
    m_pGraph->DropContentCache();
    return true;
}

void CMCTheme_Graph::FillContent()
{
    RefreshValues();
}

void CMCTheme_Graph::RefreshZones()
{
    if (m_pGraph == nullptr)
        return;
    CMGraphItems& items = m_pGraph->GetItems();
    const int n = items.GetNewValueCount();
    if (n <= 0)
        return;
    // The false keeps the window from following the newest value, whatever IsHeld would say.
    items.RecalcVisiblePoints(n, m_pGraph->GetRescale(), false);
    m_pGraph->DropContentCache();
}

void CMCTheme_Graph::RefreshPersons()
{
    if (m_pGraph == nullptr)
        return;
    // Taken before AddPersonValues and the new maximum, for the same reason as in RefreshValues.
    const bool bFollow = !IsHeld();
    CMGraphItems& items = m_pGraph->GetItems();
    int nLargest = 0;
    if (!items.AddPersonValues(nLargest, m_pGraph->GetRescale(), bFollow))
        return;
    if (CMorvexScrollbar* pBar = m_pGraph->GetScrollbar()) {
        // The bar spans the count that AddPersonValues hands back in nLargest, not GetPointCount
        // as in the value refresh.
        pBar->SetMaximum(static_cast<float>(nLargest));
        pBar->SetPageSize(static_cast<float>(items.GetXAxisRef().GetVisiblePointCount()));
        if (bFollow)
            pBar->SetPosition(static_cast<float>(items.GetXAxisRef().GetFirstVisiblePoint()));
    }
    m_pGraph->DropContentCache();
}

BOOL CMCTheme_Graph::OnObjectNotify(const CMODashboardMessage& message)
{
    if (m_pGraph == nullptr)
        return TRUE;
    if (message.nCode == kCodeHover) {
        // A module that isn't found goes on as null here, while the module codes below leave the
        // chart as it is in that case.
        auto* pModule = dynamic_cast<CMOModule*>(m_pGraph->FindModuleFor(message));
        m_pGraph->SetHoverPoint(pModule, message.nIndex);
    } else if (IsModuleCode(message.nCode)) {
        if (auto* pModule = dynamic_cast<CMOModule*>(m_pGraph->FindModuleFor(message))) {
            m_pGraph->BindModule(pModule, nullptr);
            m_pGraph->SetHoverPoint(pModule, message.nIndex);
        }
    } else if (message.nCode == kCodeItemOther) {
        if (const auto* pItem = dynamic_cast<const CMOMVX_DashboardItem*>(message.pObject))
            m_pGraph->SetDataNames(pItem->GetDataNames());
    }
    return TRUE;
}

BOOL CMCTheme_Graph::OnZoneNotify(const CMODashboardMessage& message)
{
    if (m_pGraph == nullptr)
        return TRUE;
    // The call names the class on purpose: the zone themes override OnObjectNotify to come here,
    // so a virtual call would recurse without end.
    if (!IsModuleCode(message.nCode))
        return CMCTheme_Graph::OnObjectNotify(message);
    if (auto* pModule = dynamic_cast<CMOModule*>(m_pGraph->FindModuleFor(message)))
        m_pGraph->BindModule(pModule, nullptr);
    return TRUE;
}

void CMCTheme_Graph_PER_AM_Revolutions::FillContent()
{
    // New values outside the window leave the picture as it was, so the hover is looked up again
    // only when RefreshValues reports true.
    if (RefreshValues() && m_pGraph != nullptr)
        m_pGraph->UpdateHoverFromCursor();
}

void CMCTheme_Graph_PER_AM_Zones::FillContent()
{
    RefreshZones();
}

BOOL CMCTheme_Graph_PER_AM_Zones::OnObjectNotify(const CMODashboardMessage& message)
{
    return OnZoneNotify(message);
}

void CMCTheme_Graph_GRP_AM_Revolutions::FillContent()
{
    RefreshPersons();
}

BOOL CMCTheme_Graph_GRP_AM_Revolutions::OnObjectNotify(const CMODashboardMessage& message)
{
    return OnZoneNotify(message);
}
