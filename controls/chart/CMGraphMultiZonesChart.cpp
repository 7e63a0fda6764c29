/*
 * Turns each series' zone hit counts into a stacked column of shares and shows the selected column
 * in detail in a pop-up. A rebuild makes the columns, takes their colours, counts the hits and
 * then lays out axes and columns; new values go through AddValues, which recounts into the
 * existing columns and lays them out again. Drawing and hit testing read the geometry left by the
 * last layout. Column i stands for series i of the container throughout. The detail chart keeps
 * pointers into the shown column, so its lock is held while entries change, and it must be emptied
 * before columns are destroyed.
 */
#include "controls/chart/CMGraphMultiZonesChart.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/properties/CColorGradient.h"
#include "controls/chart/CGraphLayoutParams.h"
#include "controls/chart/CMGraphItem.h"
#include "controls/chart/CMGraphItems.h"
#include "controls/chart/CMGraphXAxis.h"
#include "controls/chart/CMorvexGraph.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/panel/CMorvexPanel.h"
#include "controls/static/CMorvexStatic.h"
#include "model/MorvexHelpers.h"
#include "platform/base/CSingleLock.h"
#include "session/CMOModule.h"
#include "session/CMOPerson.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Takes a fraction, not a percentage, and keeps one decimal: 0.125 becomes "12.5%".
CString ShareText(float fShare)
{
    CString text;
    text.Format("%2.1f%%", static_cast<double>(fShare) * 100.0);
    return text;
}

// Climbs from the module's parent until an object's type id lies in 3450 to 3489. The walk ends at
// that object even if the cast fails, so the result can be null there as well as when no ancestor
// matches or the module is null.
const CMOPerson* PersonOf(const CMOModule* pModule)
{
    for (const CMorvexObj* p = pModule != nullptr ? pModule->GetParent() : nullptr; p != nullptr; p = p->GetParent()) {
        if (p->GetTypeId() >= 3450 && p->GetTypeId() < 3490)
            return dynamic_cast<const CMOPerson*>(p);
    }
    return nullptr;
}

// The old stops are removed first, since the gradient may still hold those of the previously
// hovered module. Equal colours at both ends give one flat colour.
void SetSolid(CColorGradient& gradient, ARGB colour)
{
    gradient.RemoveAll();
    gradient.SetType(CColorGradient::typeSolid);
    gradient.AddStopArgb(0.0f, colour);
    gradient.AddStopArgb(1.0f, colour);
}

// The right and bottom edges are truncated from the sums, not from the sizes, so the width can
// differ by a pixel from the truncated one: x 10.6 and w 5.6 give 10 to 16, a width of 6.
RECT ToRect(float x, float y, float w, float h)
{
    return RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + w), static_cast<LONG>(y + h)};
}

}  // namespace

CMGraphMultiZonesChart::CMGraphMultiZonesChart() = default;

CMGraphMultiZonesChart::~CMGraphMultiZonesChart() = default;

// The three pointers are borrowed and must outlive their use here. Columns are not made yet; that
// takes a rebuild.
void CMGraphMultiZonesChart::Attach(CMGraphItems* pContainer, CMGraphXAxis* pXAxis, CGraphLayoutParams* pLayout)
{
    m_pContainer = pContainer;
    m_pXAxis = pXAxis;
    m_pLayout = pLayout;
    m_yAxis.Attach(nullptr, pLayout);
    m_yAxis.ResetRange();
    m_detail.Attach(pLayout);
}

void CMGraphMultiZonesChart::SetPopupControls(std::unique_ptr<CMorvexPanel> pPanel,
                                              std::unique_ptr<CMorvexStatic> pTitle,
                                              std::unique_ptr<CMorvexStatic> pSecond)
{
    m_pPanel = std::move(pPanel);
    m_pTitle = std::move(pTitle);
    m_pSecond = std::move(pSecond);
}

// Without the controls Hover still selects a column, but PlacePopup and DrawPopup return at once.
// The selection itself is left as it is.
void CMGraphMultiZonesChart::DestroyPopupControls()
{
    m_pSecond.reset();
    m_pTitle.reset();
    m_pPanel.reset();
}

// Clearing destroys the entry and colour lists the detail chart may point to, so that chart has to
// be emptied beforehand, as RebuildWith does. The new columns have no entries until CountZones
// runs.
void CMGraphMultiZonesChart::BuildColumns()
{
    m_columns.clear();
    const int n = m_pContainer != nullptr ? m_pContainer->GetSeriesCount() : 0;
    for (int i = 0; i < n; ++i) {
        auto pColumn = std::make_unique<CMGraphMultiZonesItem>();
        if (m_pLayout != nullptr)
            pColumn->m_table.SetFont(m_pLayout->m_pTooltipFont.get(), m_pLayout->m_fTooltipPadding);
        m_columns.push_back(std::move(pColumn));
    }
}

// Needs the columns from BuildColumns. The colours follow the order of the series' zone list, the
// same order CountZones gives the entries, so one index serves both.
void CMGraphMultiZonesChart::BuildColours()
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const CMGraphItem* pSeries = m_pContainer->GetItem(static_cast<int>(i));
        m_columns[i]->m_colours = CMGraphChart::BuildZoneColours(
            pSeries->GetZones(), m_pLayout != nullptr ? m_pLayout->m_style.fDarkColorFactor : 0.25f);
    }
}

void CMGraphMultiZonesChart::ForgetColumns()
{
    // The detail chart lets go of its pointers before the columns they lead into are destroyed,
    // both under one lock.
    CSingleLock lock(&m_detail.GetLock(), TRUE);
    m_detail.Empty();
    m_columns.clear();
    m_nColumnsLaidOut = 0;
    m_nSelected = -1;
}

void CMGraphMultiZonesChart::FillColumnTable(CMGraphMultiZonesItem& column)
{
    // The shares from the top zone down, beside the segments they name.
    const int nZones = static_cast<int>(column.m_entries.size());
    // One row per zone, filled in reverse: with 5 zones, row 0 shows entry 4 and row 4 shows entry
    // 0.
    column.m_table.SetSize(nZones, 1);
    const ARGB ground = m_pLayout != nullptr ? m_pLayout->StyleArgb("MultiZoneColor1", 0xFFD6E4F5) : 0xFFD6E4F5;
    const ARGB text = m_pLayout != nullptr ? m_pLayout->m_textOnLight : 0xFF000000;
    for (int r = 0; r < nZones; ++r)
        column.m_table.SetCell(r, 0, column.m_entries[static_cast<size_t>(nZones - 1 - r)].strShare, ground, text);
    // LayoutColumnTable decides from the measured size whether the table fits, so measuring must
    // follow every change of the texts.
    column.m_table.Measure(m_pLayout != nullptr ? m_pLayout->GetMeasure() : nullptr);
}

void CMGraphMultiZonesChart::CountZones()
{
    // Held for the whole recount, because the entries being cleared and refilled may be the ones
    // the detail chart is showing.
    CSingleLock lock(&m_detail.GetLock(), TRUE);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        CMGraphItem* pSeries = m_pContainer->GetItem(static_cast<int>(i));
        // A default zone list counts the values as its series takes them.
        pSeries->TakeRemainingValues();
        CMGraphMultiZonesItem& column = *m_columns[i];
        const CMOMVX_Zones* pZones = pSeries->GetZones();
        const int nValues = pSeries->GetModule() != nullptr ? pSeries->GetModule()->GetValueCount() : 0;
        // Compares addresses: the entry list is a member of the column and stays where it is when
        // cleared, so the detail chart can be recognised as showing this column and repointed once
        // the list is full again.
        const bool bShown = m_detail.GetEntries() == &column.m_entries;
        column.m_entries.clear();
        // Running sum that stacks the zones: shares of 0.2, 0.5 and 0.3 span 0 to 0.2, 0.2 to 0.7
        // and 0.7 to 1. If the zones hold fewer hits than there are values, the column ends below
        // 100 %.
        float fStart = 0.0f;
        for (int z = 0; pZones != nullptr && z < pZones->GetChildCount(); ++z) {
            const CMOMVX_Zone* pZone = pZones->GetZone(z);
            GraphShareEntry entry;
            entry.nHits = static_cast<int>(pZone->GetHits());
            // A series without values gets zero shares instead of a division by zero.
            entry.fShare = nValues > 0 ? static_cast<float>(entry.nHits) / static_cast<float>(nValues) : 0.0f;
            entry.fStart = fStart;
            entry.fEnd = fStart + entry.fShare;
            fStart = entry.fEnd;
            entry.strZone = pZone->GetName();
            // A zone without a name is called by its place in the list, counted from 1.
            if (entry.strZone.IsEmpty())
                entry.strZone.Format("%d", z + 1);
            entry.strShare = ShareText(entry.fShare);
            column.m_entries.push_back(entry);
        }
        // HasChanged compares this number with the module's current count.
        column.m_nCountedValues = nValues;
        FillColumnTable(column);
        if (bShown)
            m_detail.Repoint(&column.m_entries);
    }
}

// Zeroes the figures but keeps the columns, their colours and the zone names, so no rebuild is
// needed before new values arrive. With the counted values at 0, HasChanged reports a change as
// soon as a module has a value.
void CMGraphMultiZonesChart::Reset()
{
    {
        CSingleLock lock(&m_detail.GetLock(), TRUE);
        m_nSelected = -1;
        m_nColumnsLaidOut = 0;
        m_detail.SetBarCount(0);
        for (size_t i = 0; i < m_columns.size(); ++i) {
            CMGraphMultiZonesItem& column = *m_columns[i];
            for (GraphShareEntry& entry : column.m_entries) {
                entry.nHits = 0;
                entry.fShare = entry.fStart = entry.fEnd = 0.0f;
                entry.strShare = ShareText(0.0f);
            }
            column.m_nCountedValues = 0;
            FillColumnTable(column);
        }
    }
    // Called after the inner block has released the detail chart's lock.
    LayoutColumns();
}

void CMGraphMultiZonesChart::Rebuild()
{
    RebuildWith(false);
}

void CMGraphMultiZonesChart::RebuildPerPerson()
{
    RebuildWith(true);
}

// Shared by both kinds of rebuild; the flag chooses the labels under the columns. If any of the
// three attached objects is missing, the old state stays untouched.
void CMGraphMultiZonesChart::RebuildWith(bool bPerPerson)
{
    CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_pContainer == nullptr || m_pXAxis == nullptr)
        return;
    {
        CSingleLock lock(&m_detail.GetLock(), TRUE);
        // Must come before BuildColumns, which destroys the lists the detail chart points into.
        m_detail.Empty();
    }
    BuildColumns();
    BuildColours();
    CountZones();
    const int n = m_pContainer->GetSeriesCount();
    m_pXAxis->ShowAll(n);
    if (bPerPerson)
        m_pXAxis->BuildSeriesLabels();
    else
        m_pXAxis->BuildLegendLabels();
    // From here the order matters: the plot is laid out in both directions and the percent scale
    // is built before LayoutColumns, which reads the plot rectangle, the pitch and the scale
    // limits.
    L->LayoutPlotVertical();
    m_yAxis.RebuildPercentLabels();
    m_yAxis.LayoutStrip();
    m_yAxis.PlaceUnitLabel();
    L->LayoutPlotHorizontal();
    m_pXAxis->LayoutCategoryLabels();
    m_yAxis.LayoutLabels();
    LayoutColumns();
    // The selection survives a rebuild as long as its index still exists: index 4 is dropped when
    // only 3 columns remain.
    if (m_nSelected >= static_cast<int>(m_columns.size()))
        m_nSelected = -1;
}

// Works on the columns of the last rebuild; a changed number of series needs a new one. Colours
// and axes are not touched.
void CMGraphMultiZonesChart::AddValues()
{
    CountZones();
    LayoutColumns();
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_columns.size()))
        return;
    const SizeF before = m_zoneTable.GetContentSize();
    FillZoneTable(m_nSelected);
    const SizeF after = m_zoneTable.GetContentSize();
    // The pop-up is moved only if the table's size changed, for example when "9.9%" grows to
    // "10.0%". Whether it has the person line is derived from the theme, since the hover call's
    // flag is not stored.
    if (before.Width != after.Width || before.Height != after.Height)
        PlacePopup(m_pLayout != nullptr && m_pLayout->GetThemeId() != 2);
    // Needed even when the pop-up stays in place, because the shares behind the bars have changed.
    m_detail.LayoutBars();
}

void CMGraphMultiZonesChart::LayoutColumns()
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || m_pXAxis == nullptr)
        return;
    // With no plot area the laid-out count drops to 0, which makes Draw and HitTest pass over the
    // columns. The return for an empty window further down leaves the previous layout in force
    // instead.
    if (L->m_rcPlot.Width <= 0.0f || L->m_rcPlot.Height <= 0.0f) {
        m_nColumnsLaidOut = 0;
        return;
    }
    if (m_pXAxis->m_nPointsInWindow <= 0)
        return;
    m_nColumnsLaidOut = static_cast<int>(m_columns.size());
    m_rcClip = RectF(L->m_rcPlot.X, L->m_rcPlotArea.Y, L->m_rcPlot.Width, L->m_fPlotBottom - L->m_rcPlotArea.Y);
    const double dMin = m_yAxis.GetScaleMin();
    // Pixels per percent: a plot 200 high on a scale from 0 to 100 gives 2.
    const float k = static_cast<float>(L->m_rcPlot.Height / (m_yAxis.GetScaleMax() - dMin));
    const float pitch = L->m_fPointPitch;
    const float p = std::max(1.0f, pitch);
    // The gap fraction is taken off on both sides. A pitch of 50 and a fraction of 0.1 give a
    // column 40 wide, starting 5 to the right of its slot.
    const float cw = p * (1.0f - 2.0f * L->m_fBarGapFraction);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        CMGraphMultiZonesItem& column = *m_columns[i];
        const float x = L->m_rcPlot.X + static_cast<float>(i) * pitch + p * L->m_fBarGapFraction;
        column.m_rcColumn = RectF(x, L->m_rcPlot.Y, cw, L->m_rcPlot.Height);
        column.m_rcHoverFrame = CGraphLayoutParams::Inflate(column.m_rcColumn, L->m_fHoverMargin);
        // The hit area includes the layout's offset, unlike the drawing rectangles, and covers the
        // whole slot with its gaps, so the pointer need not be exactly on the column.
        column.m_rcHit.left =
            static_cast<LONG>(std::floor(L->m_rcPlot.X + static_cast<float>(i) * pitch + L->m_fOffsetX));
        column.m_rcHit.right = column.m_rcHit.left + static_cast<LONG>(std::ceil(p));
        column.m_rcHit.top = static_cast<LONG>(std::floor(L->m_rcPlot.Y + L->m_fOffsetY));
        column.m_rcHit.bottom = column.m_rcHit.top + static_cast<LONG>(std::ceil(L->m_rcPlot.Height));
        column.m_segments.clear();
        for (const GraphShareEntry& entry : column.m_entries) {
            // Shares are fractions while the scale is in percent. With 2 pixels per percent, a
            // minimum of 0 and the plot's bottom at 220, a share of 0.3 starting at 0.5 gives h =
            // 60 and y = 220 - 60 - 100 + 0.5 = 60.5. The height of h - 1 ends it at 119.5, and
            // the segment below begins at 120.5, which leaves a pixel between them.
            const float h = k * static_cast<float>(entry.fShare * 100.0 - dMin);
            const float y = L->m_fPlotBottom - h - k * static_cast<float>(entry.fStart * 100.0 - dMin) + 0.5f;
            GraphBarShape segment;
            segment.rcOuter = RectF(x + 0.5f, y, cw - 1.0f, h - 1.0f);
            segment.pOuterPath = std::make_shared<GraphicsPath>();
            AddRoundRectPath(*segment.pOuterPath, segment.rcOuter, L->m_fBarCornerRadius);
            segment.rcInner = CGraphLayoutParams::Inflate(segment.rcOuter, -L->m_fBarInset);
            segment.pInnerPath = std::make_shared<GraphicsPath>();
            AddRoundRectPath(*segment.pInnerPath, segment.rcInner, L->m_fBarCornerRadius);
            // The rectangles grow by a pixel on each side after the paths are built from them, so
            // the paths lie wholly inside the rectangles passed to DrawBar.
            for (RectF* r : {&segment.rcOuter, &segment.rcInner}) {
                r->X -= 1.0f;
                r->Y -= 1.0f;
                r->Width += 2.0f;
                r->Height += 2.0f;
            }
            column.m_segments.push_back(segment);
        }
        LayoutColumnTable(static_cast<int>(i));
    }
}

// Reads the column's rectangle, so that must be set first. The table stands on the plot's bottom,
// to the right of the column if it fits, else to the left, else it is not shown. In a plot from 0
// to 300 with a column from 240 to 280, a gap of 2 and a table 40 wide, the right side would reach
// 322, so the table goes to 198.
void CMGraphMultiZonesChart::LayoutColumnTable(int nIndex)
{
    const CGraphLayoutParams* L = m_pLayout;
    CMGraphMultiZonesItem& column = *m_columns[static_cast<size_t>(nIndex)];
    const SizeF size = column.m_table.GetContentSize();
    // Cleared first so that each early return leaves the table undrawn.
    column.m_bTableLaidOut = false;
    if (size.Width <= 0.0f || size.Height > L->m_rcPlot.Height)
        return;
    const float gap = std::max(1.0f, L->m_fHoverMargin);
    const float right = column.m_rcColumn.X + column.m_rcColumn.Width + gap;
    const float left = column.m_rcColumn.X - gap - size.Width;
    const float y = L->m_fPlotBottom - size.Height;
    if (right + size.Width <= L->m_rcPlot.X + L->m_rcPlot.Width)
        column.m_table.PlaceAt(PointF(right, y));
    else if (left >= L->m_rcPlot.X)
        column.m_table.PlaceAt(PointF(left, y));
    else
        return;
    column.m_bTableLaidOut = true;
}

void CMGraphMultiZonesChart::SetHoverZone(int nColumn)
{
    Hover(nColumn, false);
}

void CMGraphMultiZonesChart::SetHoverPerson(int nColumn)
{
    Hover(nColumn, true);
}

// An index outside the columns removes the selection. The pop-up is filled only when the column
// differs from the selected one and the controls exist; otherwise just the selection changes.
void CMGraphMultiZonesChart::Hover(int nColumn, bool bPerPerson)
{
    const bool bValid = nColumn >= 0 && nColumn < static_cast<int>(m_columns.size());
    const int nOld = m_nSelected;
    if (bValid && nColumn != m_nSelected && m_pPanel && m_pTitle) {
        CMGraphItem* pSeries = m_pContainer->GetItem(nColumn);
        const CMOModule* pModule = pSeries->GetModule();
        CString title;
        if (pModule != nullptr)
            title.Format("%s [%s]", pModule->m_strModuleName.GetString(), pModule->m_strUnit.GetString());
        m_pTitle->SetText(title);
        const ARGB colour = CMGraphSeriesSource::ModuleArgb(pModule);
        SetSolid(m_pTitle->GetBackgroundGradient(), colour);
        m_pTitle->GetTextBrush()->SetColor(Color(IsDarkArgb(colour) ? 0xFFFFFFFF : 0xFF000000));
        // The gradient was changed in place, so a background cached with the previous colour must
        // not be used again.
        m_pTitle->DropBackgroundCache();
        if (bPerPerson && m_pSecond) {
            CString second;
            // If no person is found the text is set empty, which removes the name left by the
            // column hovered before.
            if (const CMOPerson* pPerson = PersonOf(pModule))
                second.Format("%s %s", pPerson->m_strFirstName.GetString(), pPerson->m_strLastName.GetString());
            m_pSecond->SetText(second);
        }
        {
            // The detail chart receives the addresses of the column's lists, not copies, so the
            // switch happens under its lock.
            CSingleLock lock(&m_detail.GetLock(), TRUE);
            CMGraphMultiZonesItem& column = *m_columns[static_cast<size_t>(nColumn)];
            m_detail.Show(pSeries, &column.m_entries, &column.m_colours);
        }
        // The table is filled and measured before PlacePopup, which derives the panel's size from
        // it.
        FillZoneTable(nColumn);
        m_tableSize = m_zoneTable.GetContentSize();
        m_nSelected = nColumn;
        PlacePopup(bPerPerson);
    }
    m_nSelected = bValid ? nColumn : -1;
    // A redraw is requested here when a selection appears or disappears; going from column 1 to
    // column 2 requests none.
    if ((nOld < 0) != (m_nSelected < 0) && m_pContainer != nullptr && m_pContainer->GetGraph() != nullptr)
        m_pContainer->GetGraph()->RequestRedraw();
}

void CMGraphMultiZonesChart::FillZoneTable(int nColumn)
{
    if (nColumn < 0 || nColumn >= static_cast<int>(m_columns.size()))
        return;
    const CMGraphMultiZonesItem& column = *m_columns[static_cast<size_t>(nColumn)];
    const int nZones = static_cast<int>(column.m_entries.size());
    m_zoneTable.SetFont(m_pLayout != nullptr ? m_pLayout->m_pTooltipFont.get() : nullptr,
                        m_pLayout != nullptr ? m_pLayout->m_fTooltipPadding : 2.0f);
    m_zoneTable.SetSize(nZones, 4);
    CString text;
    for (int r = 0; r < nZones; ++r) {
        // Rows run from the last zone to the first, and the number in the first cell counts rows:
        // with 5 zones, entry 4 is numbered "1.".
        const int z = nZones - 1 - r;
        const GraphShareEntry& entry = column.m_entries[static_cast<size_t>(z)];
        // A zone without a matching colour gets a white row, and the text colour follows from the
        // fill.
        const ARGB fill = z < static_cast<int>(column.m_colours.size()) ? column.m_colours[static_cast<size_t>(z)].line
                                                                         : 0xFFFFFFFF;
        const ARGB ink = IsDarkArgb(fill) ? 0xFFFFFFFF : 0xFF000000;
        text.Format("%d.", r + 1);
        m_zoneTable.SetCell(r, 0, text, fill, ink);
        m_zoneTable.SetCell(r, 1, entry.strZone, fill, ink);
        text.Format("%d", entry.nHits);
        m_zoneTable.SetCell(r, 2, text, fill, ink);
        m_zoneTable.SetCell(r, 3, entry.strShare, fill, ink);
    }
    m_zoneTable.Measure(m_pLayout != nullptr ? m_pLayout->GetMeasure() : nullptr);
}

// Works in two coordinate systems: the controls are moved in those of the graph's parent window,
// the table and the detail chart are placed in the chart's drawing coordinates. The title, table
// and chart rectangles are relative to the panel's corner.
void CMGraphMultiZonesChart::PlacePopup(bool bPerPerson)
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || !m_pPanel || !m_pTitle)
        return;
    const float px = L->m_fPopupPaddingX;
    const float py = L->m_fPopupPaddingY;
    const CSize title = m_pTitle->GetPreferredSize();
    const CSize second = bPerPerson && m_pSecond ? m_pSecond->GetPreferredSize() : CSize(0, 0);
    m_tableSize = m_zoneTable.GetContentSize();
    // The table plus at least 500 for the bars, or more if the title or the person's name is
    // wider. With a table of 120, a title of 300 and a padding of 10, W is 620 and the panel 650;
    // the bars then run from 140 to 640, leaving one padding at the right.
    float W = std::max(m_tableSize.Width + 500.0f, static_cast<float>(title.cx));
    if (bPerPerson)
        W = std::max(W, static_cast<float>(second.cx));
    const float panelW = W + 3.0f * px;
    // The paddings lie below the title, below the person line if there is one, and below the
    // table.
    const float panelH = bPerPerson ? 3.0f * py + static_cast<float>(title.cy + second.cy) + m_tableSize.Height
                                    : 2.0f * py + static_cast<float>(title.cy) + m_tableSize.Height;
    LONG left = static_cast<LONG>(std::floor(L->m_fOffsetX + L->m_rcPlot.X + (L->m_rcPlot.Width - panelW) / 2.0f)) +
                L->m_rcWindow.left;
    LONG top = static_cast<LONG>(std::floor(L->m_fOffsetY + L->m_rcPlot.Y + (L->m_rcPlot.Height - m_tableSize.Height) /
                                                                                2.0f)) +
               L->m_rcWindow.top;
    const LONG w = static_cast<LONG>(std::ceil(panelW));
    const LONG h = static_cast<LONG>(std::ceil(panelH));
    // Kept inside the parent's client area.
    CMorvexGraph* pGraph = m_pContainer != nullptr ? m_pContainer->GetGraph() : nullptr;
    CWnd* pParent = pGraph != nullptr && pGraph->GetSafeHwnd() != nullptr ? pGraph->GetParent() : nullptr;
    if (pParent != nullptr) {
        RECT client{0, 0, 0, 0};
        pParent->GetClientRect(&client);
        // Shifts the panel back inside: in a client area 800 wide, a panel of 650 at 200 would end
        // at 850 and moves to 150. One as wide as the client area or wider is pinned to the left
        // edge; the vertical direction works alike.
        if (left < client.left || w >= client.right - client.left)
            left = client.left;
        else if (left + w > client.right)
            left = client.right - w;
        if (top < client.top || h >= client.bottom - client.top)
            top = client.top;
        else if (top + h > client.bottom)
            top = client.bottom - h;
    }
    const RECT panel{left, top, left + w, top + h};
    m_pPanel->MoveToRect(&panel, FALSE);
    const float fTitleH = static_cast<float>(title.cy);
    m_rcTitle = RectF(0.0f, 0.0f, panelW, fTitleH);
    const RECT titleRect = ToRect(static_cast<float>(left), static_cast<float>(top), panelW, fTitleH);
    m_pTitle->MoveToRect(&titleRect, FALSE);
    float textBottom = fTitleH;
    if (bPerPerson && m_pSecond) {
        const float y = fTitleH + py;
        const RECT secondRect =
            ToRect(static_cast<float>(left), static_cast<float>(top) + y, panelW - 2.0f, static_cast<float>(second.cy));
        m_pSecond->MoveToRect(&secondRect, FALSE);
        textBottom = y + static_cast<float>(second.cy);
    }
    m_rcTable = RectF(px, py + textBottom, m_tableSize.Width, m_tableSize.Height);
    m_rcChart = RectF(px + m_rcTable.X + m_rcTable.Width, m_rcTable.Y, W - m_tableSize.Width, m_tableSize.Height);
    // Into the chart's own drawing coordinates.
    const float dx = static_cast<float>(left - L->m_rcWindow.left) - L->m_fOffsetX;
    const float dy = static_cast<float>(top - L->m_rcWindow.top) - L->m_fOffsetY;
    m_rcPopup = RECT{static_cast<LONG>(dx), static_cast<LONG>(dy), static_cast<LONG>(dx) + w, static_cast<LONG>(dy) + h};
    m_zoneTable.PlaceAt(PointF(dx + m_rcTable.X, dy + m_rcTable.Y));
    m_detail.Place(RectF(dx + m_rcChart.X, dy + m_rcChart.Y, m_rcChart.Width, m_rcChart.Height));
}

void CMGraphMultiZonesChart::Draw(Graphics* g)
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || g == nullptr || m_pXAxis == nullptr)
        return;
    // Has to match the labels the rebuild made: legend labels for theme 2, series labels for the
    // per-person themes.
    if (L->GetThemeId() == 2)
        m_pXAxis->DrawLegendLabels(g);
    else
        m_pXAxis->DrawCategoryLabels(g);
    m_yAxis.DrawGridLines(g);
    if (L->m_style.nYAxesShown == 1)
        m_yAxis.Draw(g);
    const GraphicsState state = g->Save();
    g->IntersectClip(m_rcClip);
    // The laid-out count can differ from the number of columns between a change and the next
    // layout, so both limit the loop.
    for (int i = 0; i < m_nColumnsLaidOut && i < static_cast<int>(m_columns.size()); ++i) {
        const CMGraphMultiZonesItem& column = *m_columns[static_cast<size_t>(i)];
        for (size_t j = 0; j < column.m_segments.size() && j < column.m_colours.size(); ++j) {
            const GraphBarShape& s = column.m_segments[j];
            CMGraphChart::DrawBar(g, *L, *s.pOuterPath, s.rcOuter, *s.pInnerPath, s.rcInner, column.m_colours[j].line,
                                  column.m_colours[j].dark);
        }
    }
    // The share tables are left out while a column is selected. They get a loop of their own so
    // that no later column is painted over a table.
    if (m_nSelected < 0) {
        for (int i = 0; i < m_nColumnsLaidOut && i < static_cast<int>(m_columns.size()); ++i) {
            CMGraphMultiZonesItem& column = *m_columns[static_cast<size_t>(i)];
            if (column.m_bTableLaidOut)
                column.m_table.Draw(g);
        }
    }
    g->Restore(state);
}

void CMGraphMultiZonesChart::DrawHoverFrame(Graphics* g) const
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || L->m_style.nHoverFramesShown == 0 || m_nSelected < 0 ||
        m_nSelected >= static_cast<int>(m_columns.size()))
        return;
    g->DrawRectangle(L->m_pHoverPen.get(), m_columns[static_cast<size_t>(m_nSelected)]->m_rcHoverFrame);
}

void CMGraphMultiZonesChart::DrawPopup(Graphics* g)
{
    const CGraphLayoutParams* L = m_pLayout;
    if (L == nullptr || g == nullptr || m_nSelected < 0 || !L->m_bPlotHasHeight || !m_pPanel || !m_pTitle)
        return;
    const GraphicsState state = g->Save();
    // Keeps everything below inside the panel; the saved state brings the former clip back at the
    // end.
    g->IntersectClip(RectF(static_cast<REAL>(m_rcPopup.left), static_cast<REAL>(m_rcPopup.top),
                           static_cast<REAL>(m_rcPopup.right - m_rcPopup.left),
                           static_cast<REAL>(m_rcPopup.bottom - m_rcPopup.top)));
    constexpr UINT kLayers = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT;
    m_pPanel->Draw(g, FALSE, kLayers);
    m_pTitle->Draw(g, FALSE, kLayers);
    if (m_pSecond && L->GetThemeId() != 2)
        m_pSecond->Draw(g, FALSE, kLayers);
    m_zoneTable.Draw(g);
    const RectF& bg = m_detail.GetBackground();
    // The grid goes down before the labels and bars so that they lie on top. Six lines divide the
    // height into fifths: 200 high puts them 40 apart. An empty area gets no grid.
    if (bg.Width > 0.0f && bg.Height > 0.0f) {
        if (L->m_pMultiZoneBrush2)
            g->FillRectangle(L->m_pMultiZoneBrush2.get(), bg);
        Pen* pPen = L->m_pMultiZonePen.get();
        g->DrawLine(pPen, bg.X, bg.Y, bg.X, bg.Y + bg.Height);
        g->DrawLine(pPen, bg.X + bg.Width, bg.Y, bg.X + bg.Width, bg.Y + bg.Height);
        for (int i = 0; i <= 5; ++i) {
            const float y = bg.Y + bg.Height * static_cast<float>(i) / 5.0f;
            g->DrawLine(pPen, bg.X, y, bg.X + bg.Width, y);
        }
    }
    m_detail.GetXAxis().DrawDetailLabels(g);
    m_detail.Draw(g);
    g->Restore(state);
}

// Expects a point that includes the layout's offset, as the hit areas do. Right and bottom edges
// are exclusive. With a fractional pitch neighbours can share a pixel, and the lower index wins:
// from 0 with a pitch of 20.5, column 0 covers 0 to 20 and column 1 begins at 20.
int CMGraphMultiZonesChart::HitTest(const POINT& point) const
{
    if (m_pContainer == nullptr || m_pContainer->GetPointCount() <= 0)
        return -1;
    for (int i = 0; i < m_nColumnsLaidOut && i < static_cast<int>(m_columns.size()); ++i) {
        const RECT& r = m_columns[static_cast<size_t>(i)]->m_rcHit;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return i;
    }
    return -1;
}

// Compares value counts, not values, so a value altered without a change in the count goes
// unnoticed. A different number of series also counts as a change.
bool CMGraphMultiZonesChart::HasChanged() const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const CMGraphItem* pSeries = m_pContainer->GetItem(static_cast<int>(i));
        const int n = pSeries->GetModule() != nullptr ? pSeries->GetModule()->GetValueCount() : 0;
        if (n != m_columns[i]->m_nCountedValues)
            return true;
    }
    return m_columns.size() != static_cast<size_t>(m_pContainer != nullptr ? m_pContainer->GetSeriesCount() : 0);
}
