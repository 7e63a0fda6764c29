/*
 * Computes where the child items of a dashboard container go and moves their controls there. The
 * caller sets the area and the item list first (for the proportional layout the design size too),
 * then calls Arrange; the setters only store their values. Each Arrange writes an item's placed
 * rectangle before PlaceControl reads it back to move and raise the control. The anchor and
 * proportional layouts place each item independently of the others, while the border layout cuts
 * items off a shrinking rectangle, so there the list order decides the result.
 */
#include "config/dashboards/CMOMVX_Layout.h"

#include "config/dashboards/CMODashboardControl.h"
#include "model/CMOID.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/properties/ConfigurationGridRows.h"
#include "platform/base/CException.h"

#include <algorithm>
#include <cmath>
#include <limits>

IMPLEMENT_DYNCREATE(CMOMVX_Layout, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_LayoutXY, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_LayoutXYProportional, CMorvexObj)
IMPLEMENT_DYNCREATE(CMOMVX_LayoutBorder, CMorvexObj)

namespace {

// floor(v) as an int; a scale from an empty area or design can make v
// infinite or undefined, which places at 0 rather than anywhere.
int FloorToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Floor rather than the truncation of a cast, so that rounding goes the same way on both sides
    // of zero: -0.5 becomes -1, not 0. The range tests must precede the cast, because converting a
    // double that does not fit an int is undefined.
    const double f = std::floor(v);
    if (f <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (f >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}

int PositiveOrZero(int n)
{
    return n > 0 ? n : 0;
}

// Centred in [nLow, nHigh] when the size fits with room to spare, else the
// whole span.
void CentreOnAxis(LONG nLow, LONG nHigh, int nSize, LONG& nPlacedLow, LONG& nPlacedHigh)
{
    // In a span from 0 to 100 a size of 40 is placed from 30 to 70; a size of 100 or more gets 0
    // to 100. An odd remainder leaves the extra pixel on the high side.
    if (nHigh - nLow > nSize) {
        nPlacedLow = nLow + (nHigh - nLow - nSize) / 2;
        nPlacedHigh = nPlacedLow + nSize;
    } else {
        nPlacedLow = nLow;
        nPlacedHigh = nHigh;
    }
}

// The values an item's alignment is compared with. IsDocked tests a range, so the four sides must
// stay contiguous with the client value outside them.
enum Side { SideLeft = 1, SideTop = 2, SideRight = 3, SideBottom = 4, SideClient = 5 };

bool IsDocked(int nAlignment)
{
    return nAlignment >= SideLeft && nAlignment <= SideBottom;
}

bool IsHorizontalSide(int nAlignment)
{
    return nAlignment == SideLeft || nAlignment == SideRight;
}

// The base control's minimum size stands in for an item without a control.
int MinimumOnAxis(const CMOMVX_DashboardItem& item, bool bHorizontal)
{
    const CMODashboardControl* pControl = item.GetControl();
    if (pControl == nullptr)
        return CMOMVX_LayoutBorder::kMinimumSize;
    return bHorizontal ? pControl->GetMinWidth() : pControl->GetMinHeight();
}

// Without a splitter the thickness is 0, so the size sums below need no special case.
int SplitterThickness(const CMOMVX_DashboardItem& item)
{
    const CMODashboardSplitter* pSplitter = item.GetSplitter();
    return pSplitter != nullptr ? pSplitter->GetThickness() : 0;
}

} // namespace

// --- CMOMVX_Layout -------------------------------------------------------------

CMOMVX_Layout::CMOMVX_Layout()
    : CMOMVX_Layout(0)
{
}

// The type id goes to the base class only; m_nType, which Matches compares, stays 0 until SetId is
// called.
CMOMVX_Layout::CMOMVX_Layout(int nTypeId)
    : CMorvexObj(nTypeId)
{
    SetImages(56, 57);
}

void CMOMVX_Layout::SetId(const int* pId)
{
    if (pId != nullptr)
        m_nType = *pId;
}

void CMOMVX_Layout::SetRect(const RECT& rect)
{
    m_rcArea = rect;
}

void CMOMVX_Layout::SetItems(CMOMVX_DashboardItemList* pItems)
{
    // Only the pointer is kept, so the list and its items must outlive every later Arrange, or be
    // replaced here first.
    m_pItems = pItems;
}

const CRect* CMOMVX_Layout::GetClientRect() const
{
    // Points at the member itself, so what the caller sees through it changes with the next border
    // Arrange.
    return &m_rcClient;
}

double CMOMVX_Layout::GetScale() const
{
    return 1.0;
}

void CMOMVX_Layout::Arrange()
{
}

BOOL CMOMVX_Layout::Matches(const CMOID* pId) const
{
    if (const auto* pLayoutId = CMOID::As<CMOID_MVX_Layout>(pId))
        return pLayoutId->m_nNumber == m_nType;
    return CMorvexObj::Matches(pId);
}

BOOL CMOMVX_Layout::FillPropertyGrid(CMFCPropertyGridCtrl* pGrid)
{
    CMorvexObj::FillPropertyGrid(pGrid);
    AddConfigurationTextRow(pGrid, "Name", m_strName);
    AddConfigurationNumberRow(pGrid, "Type", m_nType);
    ExpandConfigurationRows(pGrid);
    return TRUE;
}

CMOMVX_DashboardItem* CMOMVX_Layout::ItemAt(INT_PTR nIndex) const
{
    if (m_pItems == nullptr)
        AfxThrowInvalidArgException();
    CMOMVX_DashboardItem* pItem = m_pItems->GetAt(nIndex);
    if (pItem == nullptr)
        AfxThrowInvalidArgException();
    return pItem;
}

void CMOMVX_Layout::PlaceControl(const CMOMVX_DashboardItem& item)
{
    // An item without a control still keeps its placed rectangle. Since each control is raised as
    // it is moved, the order of the calls becomes the stacking order.
    if (CMODashboardControl* pControl = item.GetControl()) {
        pControl->MoveToRect(item.GetPlacedRect(), 0);
        pControl->BringToTop();
    }
}

// --- CMOMVX_LayoutXY -------------------------------------------------------------

CMOMVX_LayoutXY::CMOMVX_LayoutXY()
    : CMOMVX_Layout(kTypeId)
{
}

void CMOMVX_LayoutXY::Arrange()
{
    const CRect area = m_rcArea;
    // Without an item list the count is 0, so the loop needs no null test of its own.
    for (INT_PTR i = 0; i < ItemCount(); ++i) {
        CMOMVX_DashboardItem& item = *ItemAt(i);
        const CRect& design = item.GetDesignRect();
        const int nDesignWidth = design.right - design.left;
        const int nDesignHeight = design.bottom - design.top;
        CRect placed;

        switch (item.GetHorizontalAnchor()) {
        case 1:
            placed.left = area.left + design.left;
            placed.right = placed.left + nDesignWidth;
            break;
        case 2:
            CentreOnAxis(area.left, area.right, nDesignWidth, placed.left, placed.right);
            break;
        case 3:
            // With a right edge at 300, a margin of 20 and a design width of 100 the item spans
            // 180 to 280. With the edge at 50 it spans 0 to 30: the left side stops at 0 and the
            // item gets narrower.
            placed.right = PositiveOrZero(area.right - item.GetRightMargin());
            placed.left = PositiveOrZero(placed.right - nDesignWidth);
            break;
        default:
            // The left side keeps its design distance and the right side its margin, so the width
            // follows the area and the design width is not used.
            placed.left = area.left + design.left;
            placed.right = PositiveOrZero(area.right - item.GetRightMargin());
            break;
        }

        switch (item.GetVerticalAnchor()) {
        case 1:
            placed.top = area.top + design.top;
            placed.bottom = area.top + design.bottom;
            break;
        case 2:
            CentreOnAxis(area.top, area.bottom, nDesignHeight, placed.top, placed.bottom);
            break;
        case 3:
            // Unlike the right edge, the bottom edge may go negative.
            placed.bottom = area.bottom - item.GetBottomMargin();
            placed.top = PositiveOrZero(placed.bottom - nDesignHeight);
            break;
        default:
            placed.top = area.top + design.top;
            placed.bottom = area.bottom - item.GetBottomMargin();
            break;
        }

        item.SetPlacedRect(placed);
        PlaceControl(item);
    }
}

// --- CMOMVX_LayoutXYProportional -------------------------------------------------

CMOMVX_LayoutXYProportional::CMOMVX_LayoutXYProportional()
    : CMOMVX_Layout(kTypeId)
{
}

double CMOMVX_LayoutXYProportional::GetScale() const
{
    return m_dScale;
}

void CMOMVX_LayoutXYProportional::SetDesignSize(int nWidth, int nHeight)
{
    m_nDesignWidth = nWidth;
    m_nDesignHeight = nHeight;
}

void CMOMVX_LayoutXYProportional::GetOffset(int* pValues) const
{
    // A null pointer is ignored; otherwise the array must have room for four values.
    if (pValues == nullptr)
        return;
    pValues[0] = m_nOffsetX;
    pValues[1] = m_nOffsetY;
    pValues[2] = m_nScaledWidth;
    pValues[3] = m_nScaledHeight;
}

void CMOMVX_LayoutXYProportional::Arrange()
{
    // Returning here leaves the scale and offsets of the previous run in place.
    if (m_pItems == nullptr)
        return;
    const int nWidth = m_rcArea.right - m_rcArea.left;
    const int nHeight = m_rcArea.bottom - m_rcArea.top;
    // Doubles keep the ratios below from being integer divisions, where 200 / 300 would give 0.
    const double w = nWidth;
    const double h = nHeight;
    const double wd = m_nDesignWidth;
    const double hd = m_nDesignHeight;

    // The smaller of the two possible scales wins, so neither axis overflows. A 200 x 300 area
    // with a 100 x 100 design takes this branch: scale 2, scaled height 200, vertical offset 50. A
    // 400 x 200 area takes the other: scale 2 and horizontal offset 100. An area with width but no
    // height also goes there and gets scale 0.
    if (w / h < wd / hd) {
        // Narrower than the design: full width, centred vertically.
        m_dScale = w / wd;
        m_nOffsetX = 0;
        m_nOffsetY = FloorToInt((h - hd * m_dScale) * 0.5);
        m_nScaledWidth = nWidth;
        m_nScaledHeight = FloorToInt(hd * m_dScale);
    } else {
        m_dScale = h / hd;
        m_nOffsetX = FloorToInt((w - wd * m_dScale) * 0.5);
        m_nOffsetY = 0;
        m_nScaledWidth = FloorToInt(wd * m_dScale);
        m_nScaledHeight = nHeight;
    }

    const int nLeft = m_rcArea.left + m_nOffsetX;
    const int nTop = m_rcArea.top + m_nOffsetY;
    for (INT_PTR i = 0; i < ItemCount(); ++i) {
        CMOMVX_DashboardItem& item = *ItemAt(i);
        const CRect& design = item.GetDesignRect();
        // Each edge is scaled on its own instead of scaling the size, so items that touch in the
        // design still touch. At scale 1.5 a shared edge at 33 lands on 49 for both neighbours,
        // although their widths may then differ by a pixel.
        item.SetPlacedRect(CRect(FloorToInt(design.left * m_dScale) + nLeft, FloorToInt(design.top * m_dScale) + nTop,
                                 FloorToInt(design.right * m_dScale) + nLeft,
                                 FloorToInt(design.bottom * m_dScale) + nTop));
        PlaceControl(item);
    }
}

// --- CMOMVX_LayoutBorder ---------------------------------------------------------

CMOMVX_LayoutBorder::CMOMVX_LayoutBorder()
    : CMOMVX_Layout(kTypeId)
{
}

int CMOMVX_LayoutBorder::SumFollowingSides(INT_PTR nIndex, bool bHorizontal) const
{
    // The starting 10 is kept for whatever remains after the last docked item.
    int nSum = kMinimumSize;
    for (INT_PTR i = nIndex + 1; i < ItemCount(); ++i) {
        const CMOMVX_DashboardItem& item = *ItemAt(i);
        const int nAlignment = item.GetAlignment();
        // Items docked on the other axis do not compete for this length: a top item never makes a
        // left one narrower.
        if (!IsDocked(nAlignment) || IsHorizontalSide(nAlignment) != bHorizontal)
            continue;
        const int nMinimum = MinimumOnAxis(item, bHorizontal);
        const int nThickness = SplitterThickness(item);
        // With a control minimum of 50 and a splitter of 4, a resizable item needs 54, its bar
        // lying beside it; a fixed one needs 50, its bar lying within its own size.
        nSum += item.GetResizable() ? nMinimum + nThickness : std::max(nMinimum, nThickness);
    }
    return nSum;
}

// Walks the list once, giving each docked item a strip of the remaining rectangle and then
// shrinking that rectangle. A left item before a top one gets the full height and the top item
// only the width left over; in the opposite order the top item gets the full width.
void CMOMVX_LayoutBorder::ComputeSides()
{
    CRect rest = m_rcArea;
    CMOMVX_DashboardItem* pClient = nullptr;

    for (INT_PTR i = 0; i < ItemCount(); ++i) {
        CMOMVX_DashboardItem& item = *ItemAt(i);
        // A hidden item takes no space here and keeps the rectangles it had.
        if (!item.GetVisible())
            continue;
        const int nAlignment = item.GetAlignment();
        if (nAlignment == SideClient) {
            pClient = &item;
            continue;
        }
        if (!IsDocked(nAlignment))
            continue;

        // Measured anew for each item, so a relative dimension is a share of what is left: two
        // left items of 0.25 in a width of 400, without splitters, want 100 and then 75.
        const int nWidth = rest.right - rest.left;
        const int nHeight = rest.bottom - rest.top;
        const bool bHorizontal = IsHorizontalSide(nAlignment);
        const int nAxis = bHorizontal ? nWidth : nHeight;
        const int nWanted = item.GetAutoscaleDimension()
                                ? FloorToInt(static_cast<double>(item.GetRelativeDimension()) * nAxis)
                                : item.GetDimension();
        const int nFollowing = SumFollowingSides(i, bHorizontal);
        const int nThickness = SplitterThickness(item);
        const BOOL bResizable = item.GetResizable();

        int nReserve = nFollowing;
        int nLimit = 0;
        if (bResizable) {
            // A resizable item pays for its bar on top of its own size: with 200 available, a bar
            // of 4 and 64 for later items it may take up to 132.
            nLimit = nAxis - nThickness - nFollowing;
        } else {
            nReserve = std::max(nFollowing, nThickness);
            nLimit = nAxis - nReserve;
        }
        // The wanted size is cut to the limit, and the limit never falls below 10. With a limit of
        // 132, 150 becomes 132 and 80 stays; with a limit of 5, 80 becomes 10.
        const int nSize = std::min(std::max(nLimit, static_cast<int>(kMinimumSize)), nWanted);

        switch (nAlignment) {
        case SideLeft:
            item.SetPlacedRect(CRect(rest.left, rest.top, rest.left + nSize, rest.bottom));
            break;
        case SideTop:
            item.SetPlacedRect(CRect(rest.left, rest.top, rest.right, rest.top + nSize));
            break;
        case SideRight:
            item.SetPlacedRect(CRect(rest.right - nSize, rest.top, rest.right, rest.bottom));
            break;
        default:
            item.SetPlacedRect(CRect(rest.left, rest.bottom - nSize, rest.right, rest.bottom));
            break;
        }

        // Must come before the rectangle shrinks: the splitter covers the item together with
        // everything still to be placed beyond it.
        item.SetSplitterRect(rest);
        if (CMODashboardSplitter* pSplitter = item.GetSplitter()) {
            const int nOrientation = bHorizontal ? 2 : 1;
            const int nMinimum = MinimumOnAxis(item, bHorizontal);
            // The item's size without the bar. For a size of 80 and a bar of 4, a resizable item
            // passes 80 and takes 84 from the rest; a fixed one passes 76 and takes 80.
            const int nItemSize = bResizable ? nSize : nSize - nThickness;
            // The two calls swap the item's own minimum and the reserve for the others, because a
            // right or bottom item lies on the far side of its bar.
            if (nAlignment == SideLeft || nAlignment == SideTop)
                pSplitter->ConfigureLeading(nOrientation, nWidth, nHeight, nMinimum, nReserve, nItemSize);
            else
                pSplitter->ConfigureTrailing(nOrientation, nWidth, nHeight, nReserve, nMinimum, nItemSize);
        }

        const int nTaken = bResizable ? nSize + nThickness : nSize;
        switch (nAlignment) {
        case SideLeft:
            rest.left += nTaken;
            break;
        case SideTop:
            rest.top += nTaken;
            break;
        case SideRight:
            rest.right -= nTaken;
            break;
        default:
            rest.bottom -= nTaken;
            break;
        }
    }

    if (pClient != nullptr) {
        pClient->SetPlacedRect(rest);
        // The client item has used up the rest, so the free rectangle becomes an empty one at its
        // lower left corner.
        m_rcClient = CRect(rest.left, rest.bottom, rest.left, rest.bottom);
    } else {
        m_rcClient = rest;
    }
}

void CMOMVX_LayoutBorder::Arrange()
{
    if (m_pItems == nullptr)
        return;
    // All rectangles are computed before anything moves; the passes below only read them.
    ComputeSides();
    // Client items first: the docked controls go on top of them.
    for (INT_PTR i = 0; i < ItemCount(); ++i) {
        if (ItemAt(i)->GetAlignment() == SideClient)
            PlaceControl(*ItemAt(i));
    }
    for (INT_PTR i = 0; i < ItemCount(); ++i) {
        if (ItemAt(i)->GetAlignment() != SideClient)
            PlaceControl(*ItemAt(i));
    }
    // Splitters are raised last, so they end above the controls, and a later one ends above the
    // earlier one whose area it was cut from.
    for (INT_PTR i = 0; i < ItemCount(); ++i) {
        const CMOMVX_DashboardItem& item = *ItemAt(i);
        if (CMODashboardSplitter* pSplitter = item.GetSplitter()) {
            pSplitter->MoveToRect(item.GetSplitterRect(), 0);
            pSplitter->BringToTop();
        }
    }
}
