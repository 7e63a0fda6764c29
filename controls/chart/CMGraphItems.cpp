/*
 * Turns a list of modules into series and, by theme, hands taking values, layout, drawing and hit
 * tests to the series' own charts, the multi-zone chart or the multi-person chart. Attach stores
 * the layout and chart kind that series and drawings read later, so it comes first. In each
 * rebuild the X axis gets its point total before values are laid out, and points are placed after
 * the plot's horizontal pass. SetSeries, ScrollTo, ResetAll and the destructor take the lock
 * themselves and Recalc does so on request; the other functions take none.
 */
#include "controls/chart/CMGraphItems.h"

#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphItem.h"
#include "controls/chart/CMGraphTitle.h"
#include "controls/chart/CMorvexGraph.h"
#include "platform/base/CException.h"
#include "platform/base/CSingleLock.h"
#include "session/CMOModule.h"

#include <algorithm>
#include <strings.h>

using namespace Gdiplus;

namespace {

// The left and top edges belong to the rectangle, the right and bottom ones do not, so neighbours
// sharing an edge never both match. With left 10 and right 20, x = 10 hits and x = 20 misses; an
// all-zero rectangle matches nothing.
bool InRect(const RECT& r, const POINT& p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Ignores case, so two different module objects with equal names match. A null on either side
// never matches, not even two nulls.
bool SameName(const CMOModule* a, const CMOModule* b)
{
    return a != nullptr && b != nullptr && strcasecmp(a->GetName().GetString(), b->GetName().GetString()) == 0;
}

}  // namespace

CMGraphItems::CMGraphItems() = default;

CMGraphItems::~CMGraphItems()
{
    // Waits for a thread that still paints or rebuilds under the lock.
    CSingleLock lock(&m_lock, TRUE);
    // Destroys the series while the X axis and the two shared drawings still exist. Left to member
    // destruction they would go last, since m_items is declared first.
    m_items.clear();
}

// Without a graph the theme is 0, which is neither a zone, person nor session theme, so callers
// take their value-chart branch.
int CMGraphItems::GetThemeId() const
{
    return m_pGraph != nullptr ? m_pGraph->GetThemeId() : 0;
}

void CMGraphItems::Attach(CMorvexGraph* pGraph, CGraphLayoutParams* pLayout)
{
    m_pGraph = pGraph;
    m_pLayout = pLayout;
    // Set before m_multiPersons.Attach below, which reads it back through GetSeriesChartKind.
    m_nChartKind = pLayout != nullptr ? pLayout->m_style.nDefaultChartKind : 1;
    m_xAxis.Attach(pLayout);
    // With all points shown the window is the whole point count, which is 0 as long as there are
    // no series.
    m_xAxis.m_nConfiguredVisible =
        m_xAxis.m_bShowAll ? GetPointCount() : (pLayout != nullptr ? pLayout->m_style.nVisiblePointCount : 0);
    m_multiZones.Attach(this, &m_xAxis, pLayout);
    m_multiPersons.Attach(this, &m_xAxis, pLayout);
}

// The lock spans clearing and adding, so a painter holding it never meets a half-filled list. Null
// entries fail the cast and are skipped; a module listed twice gives two series.
void CMGraphItems::SetSeries(const std::vector<CMorvexObj*>& modules, bool bClearFirst)
{
    CSingleLock lock(&m_lock, TRUE);
    if (bClearFirst)
        Clear();
    for (CMorvexObj* pObject : modules) {
        if (auto* pModule = dynamic_cast<CMOModule*>(pObject))
            AddSeries(pModule);
    }
    // Counts the whole list, including series kept when bClearFirst is false. AddSeries and Clear
    // leave this flag alone.
    m_bSeveralSeries = m_items.size() > 1;
}

// The container owns the series. The returned pointer survives later additions, because the vector
// moves only the unique_ptrs, and ends with Clear.
CMGraphItem* CMGraphItems::AddSeries(CMOModule* pModule)
{
    m_items.push_back(std::make_unique<CMGraphItem>(pModule, this, &m_xAxis));
    CMGraphItem* pItem = m_items.back().get();
    // Grows only; Clear sets it back to 0.
    m_fTallestUnitLabel = std::max(m_fTallestUnitLabel, pItem->GetChart().GetYAxis().m_rcUnit.Height);
    // The person chart takes its zones, colours and Y axis from the first series, so it is
    // attached again once that one exists. Later series do not change it.
    if (m_items.size() == 1)
        m_multiPersons.Attach(this, &m_xAxis, m_pLayout);
    return pItem;
}

void CMGraphItems::Clear()
{
    m_fTallestUnitLabel = 0.0f;
    // Both shared drawings let go before the series are destroyed: the person chart holds a raw
    // pointer to the hovered series, and its SetHover still walks the living ones.
    m_multiZones.ForgetColumns();
    m_multiPersons.SetHover(-1, nullptr);
    m_items.clear();
}

// An empty list gives null for any index, before the range check. With three series, -1 and 3 both
// throw.
CMGraphItem* CMGraphItems::GetItem(int nIndex) const
{
    if (m_items.empty())
        return nullptr;
    if (nIndex < 0 || nIndex >= static_cast<int>(m_items.size()))
        AfxThrowInvalidArgException();
    return m_items[static_cast<size_t>(nIndex)].get();
}

// Unlike GetItem, answers null for an index out of range instead of throwing.
CMGraphSeriesSource* CMGraphItems::GetSeriesSource(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetSeriesCount() ? m_items[static_cast<size_t>(nIndex)].get() : nullptr;
}

// Compares addresses, whereas FindYAxis compares names.
bool CMGraphItems::ContainsModule(const CMOModule* pModule) const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [pModule](const auto& pItem) { return pItem->GetModule() == pModule; });
}

// The single-module themes count the longest series, the others the series added last. With
// modules of 120 and 80 values, theme 50 gives 120 and theme 1 gives 80. A null module counts as
// 0.
int CMGraphItems::GetPointCount() const
{
    if (m_items.empty())
        return 0;
    if (IsSingleModuleTheme(GetThemeId())) {
        int nLongest = 0;
        for (const auto& pItem : m_items)
            nLongest = std::max(nLongest, pItem->GetModule() != nullptr ? pItem->GetModule()->GetValueCount() : 0);
        return nLongest;
    }
    const CMOModule* pLast = m_items.back()->GetModule();
    return pLast != nullptr ? pLast->GetValueCount() : 0;
}

int CMGraphItems::GetNewValueCount() const
{
    if (m_items.empty())
        return 0;
    // The multi-zone chart only knows whether something changed, so 1 is a flag here and not a
    // number of values.
    if (ShowsMultiZones())
        return m_multiZones.HasChanged() ? 1 : 0;
    // The last series speaks for all, as in GetPointCount for the value themes.
    return m_items.back()->GetPendingCount();
}

float CMGraphItems::GetUnitLabelHeight() const
{
    const int nTheme = GetThemeId();
    // A zone theme with no series also ends at the multi-zone chart's axis, as only exactly one
    // series uses its own. The const_casts serve reading a height, nothing is altered through
    // them.
    if (IsZoneTheme(nTheme)) {
        if (m_items.size() == 1)
            return m_items.front()->GetZoneChart().GetYAxis().m_rcUnit.Height;
        return const_cast<CMGraphMultiZonesChart&>(m_multiZones).GetYAxis().m_rcUnit.Height;
    }
    if (nTheme == 50)
        return const_cast<CMGraphMultiPersonsChart&>(m_multiPersons).GetYAxis().m_rcUnit.Height;
    return m_fTallestUnitLabel;
}

// True while a legend entry is hovered or the graph has a hot Y axis.
bool CMGraphItems::HasLabelFocus() const
{
    const CMGraphTitle* pLegend = m_pLayout != nullptr ? m_pLayout->GetLegend() : nullptr;
    return (pLegend != nullptr && pLegend->m_nHovered >= 0) || (m_pGraph != nullptr && m_pGraph->GetHotYAxis() != nullptr);
}

void CMGraphItems::PlaceScrollBar()
{
    if (m_pGraph != nullptr)
        m_pGraph->PlaceScrollBar();
}

// With several series in a zone theme neither n nor bRescale is used: the multi-zone chart works
// out itself what to add. bFollow matters only to the value themes, whose X axis has a point total
// to set.
void CMGraphItems::RecalcVisiblePoints(int n, bool bRescale, bool bFollow)
{
    if (m_items.empty() || m_pLayout == nullptr)
        return;
    if (IsZoneTheme(GetThemeId())) {
        if (m_items.size() == 1)
            m_items.front()->TakeZoneValues(n, bRescale);
        else
            m_multiZones.AddValues();
    } else {
        // The total goes in before the values are taken and laid out, as the points are placed by
        // the axis' window.
        m_xAxis.SetPointTotal(GetPointCount(), bFollow);
        for (const auto& pItem : m_items)
            pItem->TakeValues(n, bRescale);
        LayoutValueCharts(false);
    }
    PlaceScrollBar();
}

// Takes what is pending from each series but lays out only those that had something. With 100, 105
// and 90 values of which 0, 5 and 0 are pending, nLargest becomes 105 and only series 1 is laid
// out. nLargest is set even when false is returned after the loop; with a wrong theme or no layout
// it is 0.
bool CMGraphItems::AddPersonValues(int& nLargest, bool bRescale, bool bFollow)
{
    nLargest = 0;
    if (!IsSingleModuleTheme(GetThemeId()) || m_pLayout == nullptr)
        return false;
    std::vector<int> taken;
    CMGraphMultiPersonYAxis& axis = m_multiPersons.GetYAxis();
    for (size_t i = 0; i < m_items.size(); ++i) {
        CMGraphItem& item = *m_items[i];
        CMOModule* pModule = item.GetModule();
        if (pModule == nullptr)
            continue;
        // Done before the pending check, so series without new values still count towards the
        // longest.
        nLargest = std::max(nLargest, pModule->GetValueCount());
        const int nPending = item.GetPendingCount();
        if (nPending <= 0)
            continue;
        const CMODoubleArray& values = pModule->GetValues();
        // Runs over all values of the module, not just the pending ones, so the shared range
        // covers the series whole even if it was reset in between. The range can only widen here.
        for (int v = 0; v < pModule->GetValueCount(); ++v) {
            axis.m_dDataMin = std::min(axis.m_dDataMin, values[v]);
            axis.m_dDataMax = std::max(axis.m_dDataMax, values[v]);
        }
        item.TakeValuesQuiet(nPending);
        taken.push_back(static_cast<int>(i));
    }
    if (taken.empty())
        return false;
    // The order matters: point total, then Y axis strip and zone bar, then the plot's horizontal
    // extent, then X labels, and last the points, which depend on all of these.
    m_xAxis.SetPointTotal(nLargest, bFollow);
    m_multiPersons.Rebuild(bRescale);
    m_pLayout->LayoutPlotHorizontal();
    m_xAxis.LayoutIndexLabels();
    for (int i : taken)
        m_multiPersons.LayoutSeries(i);
    PlaceScrollBar();
    return true;
}

// Needs a layout, which Recalc has checked. All charts are rebuilt before the common layout pass,
// because they share one plot width and one X axis.
void CMGraphItems::RecalcValueCharts(bool bFollow, bool bSessions)
{
    if (bSessions)
        m_xAxis.SetPointTotalForSessions(bFollow);
    else
        m_xAxis.SetPointTotalFromSeries(bFollow);
    for (const auto& pItem : m_items) {
        pItem->TakeRemainingValues();
        pItem->UpdateCurrentZone();
        CMGraphYAxis& axis = pItem->GetChart().GetYAxis();
        // A scale mode chosen by the user wins; 0 means none was chosen and the style's default
        // applies.
        axis.m_nScaleMode = axis.m_nUserScaleMode != 0 ? axis.m_nUserScaleMode : m_pLayout->m_style.nDefaultScaleMode;
        pItem->GetChart().Rebuild();
    }
    LayoutValueCharts(bSessions);
    PlaceScrollBar();
}

// The plot's width and the X labels are settled once, then each chart places its own labels and
// points in them. Points placed before the horizontal pass would keep the old width.
void CMGraphItems::LayoutValueCharts(bool bSessions)
{
    m_pLayout->LayoutPlotHorizontal();
    m_xAxis.LayoutIndexLabels();
    for (const auto& pItem : m_items) {
        pItem->GetChart().GetYAxis().LayoutLabels();
        if (bSessions)
            pItem->GetChart().LayoutSessionPoints();
        else
            pItem->GetChart().LayoutPoints();
    }
}

// Pass bLock as false when the lock is already held, as ScrollTo does. The lock object starts
// unlocked and releases on return only what it took itself.
void CMGraphItems::Recalc(bool bFollow, bool bLock)
{
    CSingleLock lock(&m_lock, FALSE);
    if (bLock)
        lock.Lock();
    if (m_items.empty() || m_pLayout == nullptr)
        return;
    const int nTheme = GetThemeId();
    if (IsZoneTheme(nTheme)) {
        if (m_items.size() == 1) {
            m_items.front()->TakeRemainingValues();
            m_items.front()->UpdateCurrentZone();
            m_items.front()->GetZoneChart().Rebuild();
        } else if (nTheme == 2) {
            // Theme 2 has its own rebuild; 51 and 251 are built per person.
            m_multiZones.Rebuild();
        } else {
            m_multiZones.RebuildPerPerson();
        }
        PlaceScrollBar();
    } else if (nTheme == 4) {
        RecalcValueCharts(bFollow, true);
    } else if (nTheme == 50) {
        // Every series takes its values before the shared Y axis is rebuilt. The X labels follow
        // Rebuild because that runs the horizontal pass they depend on.
        m_xAxis.SetPointTotalFromSeries(bFollow);
        for (const auto& pItem : m_items)
            pItem->TakeRemainingValues();
        m_multiPersons.Rebuild();
        m_xAxis.LayoutIndexLabels();
        PlaceScrollBar();
    } else {
        RecalcValueCharts(bFollow, false);
    }
}

// A full recalculation, so scrolling also takes values still pending in the value and person
// themes.
void CMGraphItems::ScrollTo(int nFirst)
{
    CSingleLock lock(&m_lock, TRUE);
    m_xAxis.SetFirstVisible(nFirst);
    Recalc(false, false);
}

void CMGraphItems::ResetAll()
{
    CSingleLock lock(&m_lock, TRUE);
    if (m_items.empty() || m_pLayout == nullptr)
        return;
    // Zone themes stop here, leaving the X axis and the scroll bar as they are.
    if (IsZoneTheme(GetThemeId())) {
        if (m_items.size() == 1)
            m_items.front()->ResetZoneValues();
        else
            m_multiZones.Reset();
        return;
    }
    m_xAxis.Reset();
    for (const auto& pItem : m_items)
        pItem->ResetValues();
    // After the axis reset the total is written directly from the series. The label step comes
    // before the labels, and the vertical plot pass before the charts are rebuilt in it.
    m_xAxis.m_nPointTotal = GetPointCount();
    m_xAxis.GetLabelStep(m_pLayout->m_rcPlot.Width);
    m_xAxis.BuildIndexLabels();
    m_pLayout->LayoutPlotVertical();
    for (const auto& pItem : m_items)
        pItem->GetChart().Rebuild();
    LayoutValueCharts(false);
    PlaceScrollBar();
}

// Lighter than ResetAll: it lays nothing out for the value themes, leaves the X axis and scroll
// bar alone and takes no lock, so a rebuild has to follow before the points are right again.
void CMGraphItems::Reset()
{
    if (m_items.empty())
        return;
    if (IsZoneTheme(GetThemeId())) {
        if (m_items.size() == 1) {
            m_items.front()->ResetValues();
        } else {
            // Columns first, then their colours, then the reset.
            m_multiZones.BuildColumns();
            m_multiZones.BuildColours();
            m_multiZones.Reset();
        }
        return;
    }
    for (const auto& pItem : m_items) {
        pItem->ResetValues();
        pItem->GetChart().GetYAxis().ResetRange();
    }
}

void CMGraphItems::Draw(Graphics* g, const CMGraphItem* pOnly)
{
    if (m_items.empty() || g == nullptr || m_pLayout == nullptr)
        return;
    const int nTheme = GetThemeId();
    if (IsZoneTheme(nTheme)) {
        if (m_items.size() == 1)
            m_items.front()->DrawZoneChart(g);
        else
            m_multiZones.Draw(g);
        return;
    }
    if (nTheme == 50) {
        m_multiPersons.Draw(g);
        return;
    }
    m_xAxis.DrawLabels(g, nTheme == 4 ? m_pLayout->m_pVertical.get() : m_pLayout->m_pCentred.get());
    // One set of grid lines is enough, so the first series' axis supplies it for all.
    m_items.front()->GetChart().GetYAxis().DrawGridLines(g);
    // pOnly is looked up by address and not dereferenced here, so a pointer to a series that has
    // since been removed simply leads to all series being drawn.
    const bool bValid = std::any_of(m_items.begin(), m_items.end(),
                                    [pOnly](const auto& pItem) { return pItem.get() == pOnly; });
    for (const auto& pItem : m_items)
        pItem->GetChart().DrawFor(g, bValid ? pOnly : nullptr);
}

void CMGraphItems::DrawZoneBackgrounds(Graphics* g)
{
    for (const auto& pItem : m_items)
        pItem->GetChart().DrawZoneBackground(g);
}

// The multi-zone popup needs a plot with height and a selected column; a column index below 0
// means none.
void CMGraphItems::DrawOverlays(Graphics* g)
{
    if (m_items.empty() || m_pLayout == nullptr)
        return;
    const int nTheme = GetThemeId();
    if (IsZoneTheme(nTheme)) {
        if (m_items.size() == 1)
            m_items.front()->GetZoneChart().DrawLabels(g);
        else if (m_pLayout->m_bPlotHasHeight && m_multiZones.GetSelectedColumn() >= 0)
            m_multiZones.DrawPopup(g);
    } else if (nTheme == 50) {
        m_multiPersons.DrawTooltips(g);
    } else {
        for (const auto& pItem : m_items)
            pItem->GetChart().DrawTooltip(g);
    }
}

void CMGraphItems::DrawHoverFrames(Graphics* g)
{
    const int nTheme = GetThemeId();
    if (IsZoneTheme(nTheme))
        m_multiZones.DrawHoverFrame(g);
    else if (nTheme == 50)
        m_multiPersons.DrawHoverFrame(g);
    else {
        for (const auto& pItem : m_items)
            pItem->GetChart().DrawHoverFrame(g);
    }
}

// The result is a point index, a bar index or the multi-zone chart's own hit, depending on the
// theme, and -1 for a miss. The series pointer is cleared first, so a miss never leaves an old one
// behind.
int CMGraphItems::HitTest(const POINT& point, CMGraphItem** ppSeries) const
{
    if (ppSeries != nullptr)
        *ppSeries = nullptr;
    if (m_items.empty() || m_pLayout == nullptr)
        return -1;
    const int nTheme = GetThemeId();
    if (nTheme == 50)
        return m_multiPersons.HitTest(point, ppSeries);
    const RectF& r = m_pLayout->m_rcPlotHit;
    const float x = static_cast<float>(point.x);
    const float y = static_cast<float>(point.y);
    // All four edges count as inside, unlike in InRect. The person theme has returned before this
    // check.
    if (x < r.X || x > r.X + r.Width || y < r.Y || y > r.Y + r.Height)
        return -1;
    if (IsZoneTheme(nTheme)) {
        // No series is reported here, as a hit in the multi-zone chart belongs to no single one.
        if (m_items.size() > 1)
            return m_multiZones.HitTest(point);
        const int nBar = m_items.front()->GetZoneChart().HitTest(point);
        if (nBar >= 0 && ppSeries != nullptr)
            *ppSeries = m_items.front().get();
        return nBar;
    }
    // Where points of several series overlap, the one added first wins.
    for (const auto& pItem : m_items) {
        const int nIndex = pItem->GetChart().HitTest(point);
        if (nIndex >= 0) {
            if (ppSeries != nullptr)
                *ppSeries = pItem.get();
            return nIndex;
        }
    }
    return -1;
}

// A zone theme offers an axis only with exactly one series, and only by its strip; value charts
// can also be hit on the unit label.
CMGraphYAxis* CMGraphItems::HitYAxis(const POINT& point)
{
    const int nTheme = GetThemeId();
    if (IsZoneTheme(nTheme)) {
        if (m_items.size() != 1)
            return nullptr;
        CMGraphYAxis& axis = m_items.front()->GetZoneChart().GetYAxis();
        return InRect(axis.m_rcStripHit, point) ? &axis : nullptr;
    }
    if (nTheme == 50)
        return m_multiPersons.HitYAxis(point) ? &m_multiPersons.GetYAxis() : nullptr;
    for (const auto& pItem : m_items) {
        CMGraphYAxis& axis = pItem->GetChart().GetYAxis();
        if (InRect(axis.m_rcStripHit, point) || InRect(axis.m_rcUnitHit, point))
            return &axis;
    }
    return nullptr;
}

// Compares addresses and writes the flag both ways, so the former axis loses its highlight in the
// same pass and null clears them all.
void CMGraphItems::SetHotYAxis(const CMGraphYAxis* pAxis)
{
    const int nTheme = GetThemeId();
    if (IsZoneTheme(nTheme)) {
        if (m_items.size() == 1) {
            CMGraphYAxis& axis = m_items.front()->GetZoneChart().GetYAxis();
            axis.m_bHighlighted = &axis == pAxis;
        }
    } else if (nTheme == 50) {
        m_multiPersons.GetYAxis().m_bHighlighted = &m_multiPersons.GetYAxis() == pAxis;
    } else {
        for (const auto& pItem : m_items) {
            CMGraphYAxis& axis = pItem->GetChart().GetYAxis();
            axis.m_bHighlighted = &axis == pAxis;
        }
    }
}

// Finds the axis by module name, first match first. The person theme returns its one shared axis
// whatever the module, even for null.
CMGraphYAxis* CMGraphItems::FindYAxis(const CMOModule* pModule)
{
    const int nTheme = GetThemeId();
    if (IsZoneTheme(nTheme)) {
        if (m_items.size() == 1 && SameName(m_items.front()->GetModule(), pModule))
            return &m_items.front()->GetZoneChart().GetYAxis();
        return nullptr;
    }
    if (nTheme == 50)
        return &m_multiPersons.GetYAxis();
    for (const auto& pItem : m_items) {
        if (SameName(pItem->GetModule(), pModule))
            return &pItem->GetChart().GetYAxis();
    }
    return nullptr;
}

// An index matching no series, such as -1, removes every highlight.
void CMGraphItems::SelectSeries(int nIndex)
{
    const int nTheme = GetThemeId();
    if (nTheme != 1 && nTheme != 4)
        return;
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->GetChart().GetYAxis().m_bHighlighted = static_cast<int>(i) == nIndex;
}

void CMGraphItems::SetHoverPoint(int nIndex, const CMGraphItem* pSeries)
{
    const int nTheme = GetThemeId();
    if (nTheme == 2) {
        if (m_items.size() == 1)
            m_items.front()->GetZoneChart().SetHoveredBar(m_items.front().get() == pSeries ? nIndex : -1);
        else
            m_multiZones.SetHoverZone(nIndex);
    } else if (nTheme == 50) {
        m_multiPersons.SetHover(nIndex, pSeries);
    } else if (nTheme == 51 || nTheme == 251) {
        if (m_items.size() > 1)
            m_multiZones.SetHoverPerson(nIndex);
    } else {
        // Each other series gets -1, so the old hover disappears in the same pass. A null pSeries
        // clears all of them here, whereas the person chart's SetHover takes null to mean every
        // series.
        for (const auto& pItem : m_items)
            pItem->GetChart().SetHoveredPoint(pItem.get() == pSeries ? nIndex : -1);
    }
}

// A null module hovers the same index in every series; otherwise the series of other modules are
// cleared.
void CMGraphItems::SetHoverIndex(int nIndex, const CMOModule* pModule)
{
    for (const auto& pItem : m_items)
        pItem->GetChart().SetHoveredPoint(pModule == nullptr || pItem->GetModule() == pModule ? nIndex : -1);
}

void CMGraphItems::SetChartKind(int nKind)
{
    const int nTheme = GetThemeId();
    if (IsZoneTheme(nTheme))
        return;
    // Kept besides being passed on, because the person chart reads it when it is attached again.
    m_nChartKind = nKind;
    if (nTheme == 50) {
        m_multiPersons.SetChartKind(nKind);
        return;
    }
    for (const auto& pItem : m_items)
        pItem->GetChart().SetChartKind(nKind);
}

// Gives 0 for a zone theme, for no series and for mixed kinds. With a default of 1, kinds 0 and 1
// both count as 1 and give 1, while kinds 2 and 0 differ and give 0.
int CMGraphItems::GetChartKind() const
{
    const int nTheme = GetThemeId();
    const int nDefault = m_pLayout != nullptr ? m_pLayout->m_style.nDefaultChartKind : 1;
    if (IsZoneTheme(nTheme))
        return 0;
    if (nTheme == 50) {
        const int nKind = m_multiPersons.GetOwnChartKind();
        return nKind != 0 ? nKind : nDefault;
    }
    int nCommon = 0;
    for (const auto& pItem : m_items) {
        const int nKind = pItem->GetChart().m_nChartKind != 0 ? pItem->GetChart().m_nChartKind : nDefault;
        if (nCommon != 0 && nKind != nCommon)
            return 0;
        nCommon = nKind;
    }
    return nCommon;
}
