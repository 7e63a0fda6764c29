/*
 * Paints a short text as seven-segment characters and tries to touch as few pixels as possible.
 * SetText lays out the old and new text and invalidates just the changed cells when both sit
 * alike. OnPaint passes the clipped part to Draw, which fills the background and then, cell by
 * cell, copies a kept picture or draws the polygons. The kept pictures are a mutable cache shared
 * by the const drawing methods: they belong to one layout and one set of colours, so the colour
 * setters drop them and UseCellPictures rebuilds them when the geometry changes.
 */
#include "controls/digistatic/CDigiStatic.h"

#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CRect.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

IMPLEMENT_DYNAMIC(CDigiStatic, CStatic)

BEGIN_MESSAGE_MAP(CDigiStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Measures of a cell in fractions of the digit height.
constexpr double kDigitWidth = 0.5;
constexpr double kNarrowWidth = 0.2;
constexpr double kGap = 0.12;
constexpr double kThickness = 0.12;
constexpr double kMargin = 0.1;

// Positions are fractions, so one table serves digits of any size; SegmentCorners maps them to
// pixels.
struct Segment {
    unsigned bit;
    bool horizontal;
    // The centre line in fractions of the cell: from (x0, y0) to (x1, y1).
    double x0, y0, x1, y1;
};

constexpr Segment kSegments[] = {
    {CDigiStatic::SegTop, true, 0.0, 0.0, 1.0, 0.0},
    {CDigiStatic::SegUpperLeft, false, 0.0, 0.0, 0.0, 0.5},
    {CDigiStatic::SegUpperRight, false, 1.0, 0.0, 1.0, 0.5},
    {CDigiStatic::SegMiddle, true, 0.0, 0.5, 1.0, 0.5},
    {CDigiStatic::SegLowerLeft, false, 0.0, 0.5, 0.0, 1.0},
    {CDigiStatic::SegLowerRight, false, 1.0, 0.5, 1.0, 1.0},
    {CDigiStatic::SegBottom, true, 0.0, 1.0, 1.0, 1.0},
};

POINT Pt(double x, double y)
{
    return {static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
}

// One segment as a six-cornered bar whose centre line ends half a
// thickness inside the cell's outline, so that neighbours meet at a slant.
void SegmentCorners(const Segment& s, double x, double y, double w, double h, double t, POINT (&points)[6])
{
    // The centre line is pulled in by half a thickness so the bar stays within the cell. With x =
    // 0, w = 16 and t = 4, a horizontal one runs from 2 to 14.
    const double half = t / 2.0;
    // Leaves a slit between neighbouring segments, at least half a pixel at each end, so that
    // small digits still show separate bars.
    const double gap = std::max(0.5, t / 6.0);
    const double cx0 = x + half + s.x0 * (w - t);
    const double cy0 = y + half + s.y0 * (h - t);
    const double cx1 = x + half + s.x1 * (w - t);
    const double cy1 = y + half + s.y1 * (h - t);
    if (s.horizontal) {
        const double a = cx0 + gap;
        const double b = cx1 - gap;
        points[0] = Pt(a, cy0);
        points[1] = Pt(a + half, cy0 - half);
        points[2] = Pt(b - half, cy0 - half);
        points[3] = Pt(b, cy0);
        points[4] = Pt(b - half, cy0 + half);
        points[5] = Pt(a + half, cy0 + half);
    } else {
        const double a = cy0 + gap;
        const double b = cy1 - gap;
        points[0] = Pt(cx0, a);
        points[1] = Pt(cx0 + half, a + half);
        points[2] = Pt(cx0 + half, b - half);
        points[3] = Pt(cx0, b);
        points[4] = Pt(cx0 - half, b - half);
        points[5] = Pt(cx0 - half, a + half);
    }
}

CRect DotRect(double cx, double cy, double t)
{
    return CRect(static_cast<int>(std::lround(cx - t / 2.0)), static_cast<int>(std::lround(cy - t / 2.0)),
                 static_cast<int>(std::lround(cx + t / 2.0)), static_cast<int>(std::lround(cy + t / 2.0)));
}

// The dots of a narrow character: the colon's two, the point's one.
int DotsOf(char ch, double x, double w, double top, double h, double t, CRect (&dots)[2])
{
    const double cx = x + w / 2.0;
    if (ch == ':') {
        dots[0] = DotRect(cx, top + h * 0.3, t);
        dots[1] = DotRect(cx, top + h * 0.7, t);
        return 2;
    }
    // Point and comma look the same: one dot resting on the digits' base line, its centre half a
    // thickness above it.
    dots[0] = DotRect(cx, top + h - t / 2.0, t);
    return 1;
}

// The box of corners grown to take in (x, y) and the pixel right and below it.
void Extend(CRect& box, bool& bEmpty, LONG x0, LONG y0, LONG x1, LONG y1)
{
    // Right and bottom are exclusive, hence the + 1: a single corner already gives a box one pixel
    // wide and high.
    if (bEmpty) {
        box = CRect(x0, y0, x1 + 1, y1 + 1);
        bEmpty = false;
        return;
    }
    box.left = std::min(box.left, x0);
    box.top = std::min(box.top, y0);
    box.right = std::max(box.right, x1 + 1);
    box.bottom = std::max(box.bottom, y1 + 1);
}

bool Meet(const CRect& a, const CRect& b)
{
    // Edges are half-open, so a box ending at 10 and one starting at 10 do not meet.
    return !a.IsRectEmpty() && !b.IsRectEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

}  // namespace

CDigiStatic::Pictures::~Pictures()
{
    // GDI does not delete a bitmap that is still selected into a context, and the bitmap member is
    // destroyed before pDC. The old bitmap therefore goes back first.
    if (pDC != nullptr && hOldBitmap != nullptr)
        pDC->SelectObject(hOldBitmap);
}

CDigiStatic::CDigiStatic() : m_crBackground(RGB(0, 0, 0)), m_crOn(RGB(0, 255, 0)), m_crOff(RGB(0, 48, 0)) {}

CDigiStatic::~CDigiStatic() = default;

void CDigiStatic::KeepCellPictures(bool bKeep)
{
    // Dropping in both cases frees the strip at once when switched off and starts from an empty
    // cache when switched on.
    m_bKeepPictures = bKeep;
    DropCellPictures();
}

void CDigiStatic::DropCellPictures() const
{
    m_pPictures.reset();
}

void CDigiStatic::SetText(LPCTSTR lpszText)
{
    // A null pointer counts as empty text.
    const CString strText = lpszText != nullptr ? lpszText : "";
    if (strText == m_strText)
        return;
    // Without a window there is no client area to lay out or invalidate; the text simply waits for
    // the first paint.
    if (GetSafeHwnd() == nullptr) {
        m_strText = strText;
        return;
    }
    CRect rect;
    GetClientRect(&rect);
    const Layout before = LayOut(m_strText, rect);
    m_strText = strText;
    const Layout after = LayOut(m_strText, rect);
    // A ticking read-out changes a digit or two: only their cells are
    // painted again, where the characters before and after sit alike.
    if (!before.bDrawn || !after.bDrawn || before.h != after.h || before.cells != after.cells) {
        // Another length, or a narrow character where a wide one stood, moves the cells: "9" to
        // "10" comes here, while "12:34" to "12:35" goes on to repaint one cell.
        Invalidate(FALSE);
        return;
    }
    CRect changed;
    // Equal cells imply equal length, so the same index is valid in both texts. The layout holds
    // its own copy of the old text, which m_strText no longer has.
    for (int i = 0; i < m_strText.GetLength(); ++i)
        if (before.text[i] != m_strText[i])
            changed.UnionRect(changed, CellBounds(after, i, rect));
    if (!changed.IsRectEmpty())
        InvalidateRect(&changed, FALSE);
}

void CDigiStatic::SetBackgroundColor(COLORREF crBackground)
{
    if (crBackground == m_crBackground)
        return;
    m_crBackground = crBackground;
    // Kept pictures include the background around their character, so a new background makes them
    // stale just as new segment colours do.
    DropCellPictures();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CDigiStatic::SetSegmentColors(COLORREF crOn, COLORREF crOff)
{
    if (crOn == m_crOn && crOff == m_crOff)
        return;
    m_crOn = crOn;
    m_crOff = crOff;
    DropCellPictures();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

unsigned CDigiStatic::SegmentsOf(char ch)
{
    // Each mask is a sum of Seg bits: '1' is 0x24, SegUpperRight (0x04) plus SegLowerRight (0x20),
    // and '7' adds SegTop to give 0x25. Some letters share a digit's mask, such as 'O' with '0'
    // and 'S' with '5'.
    switch (ch) {
    case '0': case 'O': return 0x77;
    case '1': return 0x24;
    case '2': return 0x5D;
    case '3': return 0x6D;
    case '4': return 0x2E;
    case '5': case 'S': case 's': return 0x6B;
    case '6': return 0x7B;
    case '7': return 0x25;
    case '8': return 0x7F;
    case '9': return 0x6F;
    case '-': return SegMiddle;
    case '_': return SegBottom;
    case 'A': case 'a': return 0x3F;
    case 'B': case 'b': return 0x7A;
    case 'C': case 'c': return 0x53;
    case 'D': case 'd': return 0x7C;
    case 'E': case 'e': return 0x5B;
    case 'F': case 'f': return 0x1B;
    case 'H': case 'h': return 0x3E;
    case 'L': case 'l': return 0x52;
    case 'N': case 'n': return 0x38;
    case 'o': return 0x78;
    case 'P': case 'p': return 0x1F;
    case 'R': case 'r': return 0x18;
    case 'T': case 't': return 0x5A;
    case 'U': case 'u': return 0x76;
    default: return 0;
    }
}

CDigiStatic::Layout CDigiStatic::LayOut(const CString& strText, const CRect& rect)
{
    Layout layout;
    layout.text = strText;
    const int nLength = strText.GetLength();
    // Empty text must leave here, because its span of zero would be a divisor below.
    if (nLength == 0 || rect.IsRectEmpty())
        return layout;
    // The digit height the rectangle's height gives, made smaller when the
    // text would not fit across.
    double dSpan = 0.0;
    // Sums the width in units of the digit height, with a gap before all but the first character.
    // "12.5" gives 0.5 + 0.62 + 0.32 + 0.62 = 2.06.
    for (int i = 0; i < nLength; ++i)
        dSpan += (IsNarrow(strText[i]) ? kNarrowWidth : kDigitWidth) + (i > 0 ? kGap : 0.0);
    const double dMargin = std::max(1.0, rect.Height() * kMargin);
    double h = rect.Height() - 2.0 * dMargin;
    // In a 100 by 40 rectangle the margin is 4 and the height allows 32; the width would allow 92
    // / 2.06, about 44.7, so 32 stands. At a width of 60 the limit is 52 / 2.06, about 25.2.
    h = std::min(h, (rect.Width() - 2.0 * dMargin) / dSpan);
    // Below three pixels no segment could be told apart; bDrawn stays false and Draw leaves just
    // the background.
    if (h < 3.0)
        return layout;
    layout.bDrawn = true;
    layout.h = h;
    layout.t = std::max(1.0, h * kThickness);
    layout.top = rect.top + (rect.Height() - h) / 2.0;
    // Right-aligned: with the right edge at 100, margin 4 and h = 32, "12.5" starts at 100 - 4 -
    // 65.92 = 30.08 and its last cell ends at 96.
    double x = rect.right - dMargin - dSpan * h;
    for (int i = 0; i < nLength; ++i) {
        const double w = (IsNarrow(strText[i]) ? kNarrowWidth : kDigitWidth) * h;
        layout.cells.push_back({x, w});
        x += w + kGap * h;
    }
    return layout;
}

CRect CDigiStatic::CellBounds(const Layout& layout, int nIndex, const CRect& rect)
{
    // A pixel more on every side than the cell: the corners are rounded.
    const Cell& cell = layout.cells[static_cast<std::size_t>(nIndex)];
    CRect bounds(static_cast<int>(std::floor(cell.x)) - 1, static_cast<int>(std::floor(layout.top)) - 1,
                 static_cast<int>(std::ceil(cell.x + cell.w)) + 2, static_cast<int>(std::ceil(layout.top + layout.h)) + 2);
    bounds.IntersectRect(bounds, rect);
    return bounds;
}

void CDigiStatic::Draw(CDC* pDC, const CRect& rect) const
{
    Draw(pDC, rect, rect);
}

void CDigiStatic::DrawCharacter(CDC& dc, const Layout& layout, int nIndex, CBrush& brOn, CBrush& brOff) const
{
    // The caller must have selected a null pen, and must select its own brush back afterwards,
    // since one of the two brushes passed in may stay selected.
    const char ch = layout.text[nIndex];
    const Cell& cell = layout.cells[static_cast<std::size_t>(nIndex)];
    if (IsNarrow(ch)) {
        dc.SelectObject(&brOn);
        CRect dots[2];
        const int n = DotsOf(ch, cell.x, cell.w, layout.top, layout.h, layout.t, dots);
        for (int d = 0; d < n; ++d)
            dc.Rectangle(dots[d].left, dots[d].top, dots[d].right, dots[d].bottom);
        return;
    }
    const unsigned mask = SegmentsOf(ch);
    // With equal colours the unlit segments would be invisible, so they are skipped. CharacterBox
    // applies the same test.
    const bool bDrawOff = m_crOff != m_crBackground;
    for (const Segment& s : kSegments) {
        const bool bLit = (mask & s.bit) != 0;
        if (!bLit && !bDrawOff)
            continue;
        dc.SelectObject(bLit ? &brOn : &brOff);
        POINT points[6];
        SegmentCorners(s, cell.x, layout.top, cell.w, layout.h, layout.t, points);
        dc.Polygon(points, 6);
    }
}

CRect CDigiStatic::CharacterBox(const Layout& layout, int nIndex) const
{
    // Mirrors DrawCharacter with the same dots, corners and rule for unlit segments. Change one
    // and the other must follow, because LayKeptPicture keeps and copies nothing outside this box.
    // A blank whose unlit segments are skipped yields an empty box.
    const char ch = layout.text[nIndex];
    const Cell& cell = layout.cells[static_cast<std::size_t>(nIndex)];
    CRect box;
    bool bEmpty = true;
    if (IsNarrow(ch)) {
        CRect dots[2];
        const int n = DotsOf(ch, cell.x, cell.w, layout.top, layout.h, layout.t, dots);
        for (int d = 0; d < n; ++d)
            Extend(box, bEmpty, std::min(dots[d].left, dots[d].right), std::min(dots[d].top, dots[d].bottom),
                   std::max(dots[d].left, dots[d].right), std::max(dots[d].top, dots[d].bottom));
        return box;
    }
    const unsigned mask = SegmentsOf(ch);
    const bool bDrawOff = m_crOff != m_crBackground;
    for (const Segment& s : kSegments) {
        if ((mask & s.bit) == 0 && !bDrawOff)
            continue;
        POINT points[6];
        SegmentCorners(s, cell.x, layout.top, cell.w, layout.h, layout.t, points);
        for (const POINT& p : points)
            Extend(box, bEmpty, p.x, p.y, p.x, p.y);
    }
    return box;
}

bool CDigiStatic::LayKeptPicture(CDC& dc, const Layout& layout, int nIndex, const CRect& part) const
{
    // Needs a preceding UseCellPictures that returned true for this layout: it creates m_pPictures
    // and fills the boxes indexed here.
    Pictures& pictures = *m_pPictures;
    const CRect& box = pictures.boxes[static_cast<std::size_t>(nIndex)];
    if (box.IsRectEmpty())
        return true;   // nothing but the background, laid already
    // What lies in the part, as the function promises (a paint's clip is
    // no larger).
    CRect inside;
    if (!inside.IntersectRect(box, part))
        return true;
    if (box.Width() > pictures.slot.cx || box.Height() > pictures.slot.cy)
        return false;
    const char ch = layout.text[nIndex];
    const Picture* pKept = nullptr;
    // The key is the cell as well as the character. Cell positions are fractional, so the same
    // digit can round to different pixels at another cell.
    for (const Picture& picture : pictures.kept)
        if (picture.nCell == nIndex && picture.ch == ch) {
            pKept = &picture;
            break;
        }
    if (pKept == nullptr) {
        // The strip grows by doubling; a layout that would keep more than
        // this many starts again.
        constexpr int kMostSlots = 256;
        const int nSlot = static_cast<int>(pictures.kept.size());
        // A full strip stays in use for what it holds; further characters are refused here and
        // drawn directly by the caller.
        if (nSlot >= kMostSlots)
            return false;
        if (nSlot >= pictures.nSlots) {
            // Grows from 0 to 16, 32, 64, 128 and at last 256 slots.
            const int nSlots = std::min(kMostSlots, std::max(16, 2 * pictures.nSlots));
            auto pStrip = std::make_unique<CDC>();
            CBitmap bitmap;
            // The new strip is completed before the old one is touched, so a failure here loses no
            // pictures. The bitmap is made from dc because one made from the fresh memory context
            // would be monochrome.
            if (!pStrip->CreateCompatibleDC(&dc) ||
                !bitmap.CreateCompatibleBitmap(&dc, nSlots * pictures.slot.cx, pictures.slot.cy))
                return false;
            const HGDIOBJ hOld = pStrip->SelectObject(bitmap.GetSafeHandle());
            if (pictures.pDC != nullptr)
                pStrip->BitBlt(0, 0, pictures.nSlots * pictures.slot.cx, pictures.slot.cy, pictures.pDC.get(), 0, 0,
                               SRCCOPY);
            // The old context must let go of its bitmap before both are released below.
            if (pictures.pDC != nullptr && pictures.hOldBitmap != nullptr)
                pictures.pDC->SelectObject(pictures.hOldBitmap);
            pictures.pDC = std::move(pStrip);
            pictures.bitmap.DeleteObject();
            // Detach passes ownership on; otherwise the local bitmap would delete the handle at
            // the end of this block.
            pictures.bitmap.Attach(bitmap.Detach());
            pictures.hOldBitmap = hOld;
            pictures.nSlots = nSlots;
            // Stays selected for the life of the strip, as DrawCharacter relies on it.
            pictures.pDC->SelectStockObject(NULL_PEN);
        }
        // Drawn at its place shifted by whole pixels: the same pixels.
        CDC& strip = *pictures.pDC;
        // Shifts window coordinates into the slot: with slots 19 wide, slot 2 and box.left = 30
        // the origin is 8, so pixel 30 lands at 38, the slot's first column.
        const CPoint origin = strip.SetViewportOrg(nSlot * pictures.slot.cx - box.left, -box.top);
        strip.FillSolidRect(&box, m_crBackground);
        CBrush brOn(m_crOn);
        CBrush brOff(m_crOff);
        CBrush* pOldBrush = strip.SelectObject(&brOn);
        DrawCharacter(strip, layout, nIndex, brOn, brOff);
        // Must come before the local brushes are destroyed at the end of the block.
        strip.SelectObject(pOldBrush);
        strip.SetViewportOrg(origin);
        // The slot number equals the entry's position in the list, which is how the next free slot
        // is found. The pointer is taken after the push, since growth may move the entries.
        pictures.kept.push_back({nIndex, ch, nSlot, box});
        pKept = &pictures.kept.back();
    }
    dc.BitBlt(inside.left, inside.top, inside.Width(), inside.Height(), pictures.pDC.get(),
              pKept->nSlot * pictures.slot.cx + inside.left - box.left, inside.top - box.top, SRCCOPY);
    return true;
}

bool CDigiStatic::UseCellPictures(CDC& dc, const Layout& layout) const
{
    // Pixels copied one to one: a screen's context in device units.
    if (!m_bKeepPictures || dc.IsPrinting() || dc.GetMapMode() != MM_TEXT ||
        dc.GetDeviceCaps(TECHNOLOGY) != DT_RASDISPLAY)
        return false;
    // Exact comparison of doubles works because LayOut gives the same results for the same input.
    // The thickness follows from h and needs no test of its own; colours are covered by the
    // setters.
    if (m_pPictures == nullptr || m_pPictures->h != layout.h || m_pPictures->top != layout.top ||
        m_pPictures->cells != layout.cells) {
        m_pPictures = std::make_unique<Pictures>();
        m_pPictures->h = layout.h;
        m_pPictures->top = layout.top;
        m_pPictures->cells = layout.cells;
        double dWidest = 0.0;
        for (const Cell& cell : layout.cells)
            dWidest = std::max(dWidest, cell.w);
        // Rounding at both ends and the exclusive edge can make a box wider than its cell: a cell
        // of 16 by 32 gets a slot of 19 by 35.
        m_pPictures->slot = CSize(static_cast<int>(std::ceil(dWidest)) + 3, static_cast<int>(std::ceil(layout.h)) + 3);
    }
    // A picture holds the background round its character: exact only
    // where no other character lays a pixel in its box. The boxes of the
    // last text are kept (the pictures go with any change of layout or colour).
    Pictures& pictures = *m_pPictures;
    if (pictures.bBoxesWorkedOut && pictures.boxesText == layout.text)
        return pictures.bBoxesApart;
    std::vector<CRect>& boxes = pictures.boxes;
    boxes.clear();
    for (int i = 0; i < layout.text.GetLength(); ++i)
        boxes.push_back(CharacterBox(layout, i));
    pictures.boxesText = layout.text;
    pictures.bBoxesWorkedOut = true;
    pictures.bBoxesApart = true;
    // One overlapping pair turns pictures off for the whole text, as copying one box would wipe
    // part of its neighbour.
    for (std::size_t i = 0; i < boxes.size() && pictures.bBoxesApart; ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (Meet(boxes[i], boxes[j])) {
                pictures.bBoxesApart = false;
                break;
            }
    return pictures.bBoxesApart;
}

void CDigiStatic::Draw(CDC* pDC, const CRect& rect, const CRect& rcPart) const
{
    CRect part;
    if (pDC == nullptr || !part.IntersectRect(rect, rcPart))
        return;
    pDC->FillSolidRect(&part, m_crBackground);
    // Laid out in the full rectangle, not the part, so a partial paint puts characters exactly
    // where a full one does.
    const Layout layout = LayOut(m_strText, rect);
    if (!layout.bDrawn)
        return;

    const bool bPictures = UseCellPictures(*pDC, layout);
    // The brushes and the pen only for segments drawn here: a paint laid
    // from kept pictures alone needs none.
    std::optional<CBrush> brOn;
    std::optional<CBrush> brOff;
    HGDIOBJ hOldPen = nullptr;
    HGDIOBJ hOldBrush = nullptr;
    for (int i = 0; i < layout.text.GetLength(); ++i) {
        CRect overlap;
        if (!overlap.IntersectRect(CellBounds(layout, i, rect), part))
            continue;
        if (bPictures && LayKeptPicture(*pDC, layout, i, part))
            continue;
        if (!brOn) {
            brOn.emplace(m_crOn);
            brOff.emplace(m_crOff);
            CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
            hOldPen = pOldPen != nullptr ? pOldPen->GetSafeHandle() : nullptr;
            CBrush* pOldBrush = pDC->SelectObject(&*brOn);
            hOldBrush = pOldBrush != nullptr ? pOldBrush->GetSafeHandle() : nullptr;
        }
        DrawCharacter(*pDC, layout, i, *brOn, *brOff);
    }
    // Set only if something was drawn directly. The old objects must be back before the brushes go
    // out of scope while still selected.
    if (brOn) {
        if (hOldBrush != nullptr)
            pDC->SelectObject(hOldBrush);
        if (hOldPen != nullptr)
            pDC->SelectObject(hOldPen);
    }
}

void CDigiStatic::OnPaint()
{
    // Constructing the paint context validates the update region, so the early return below does
    // not cause endless paint messages.
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    CRect part(dc.m_ps.rcPaint);
    if (!part.IntersectRect(part, rect))
        return;
    // Straight onto the window: the screen takes its picture only after
    // the paint, so no half-drawn read-out shows.
    Draw(&dc, rect, part);
}
BOOL CDigiStatic::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done: Draw fills the background itself, and a separate erase would
    // flicker.
    return TRUE;
}
