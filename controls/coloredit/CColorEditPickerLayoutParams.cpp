/*
 * Lays out an optional title and a grid of colour cells in a framed panel, and maps a point back
 * to its cell. The prefix given at construction selects which set of panel values is read from the
 * style, while the cell values have the same names for either set. Recalculate scales the lengths,
 * then LayoutTitle takes the title's strip out of the content and LayoutSwatchGrid divides the
 * rest, writing the rectangles into the caller's button array. HitTest answers from the last
 * layout.
 */
#include "controls/coloredit/CColorEditPickerLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// The style's names of the cell looks begin with these.
constexpr LPCSTR kCellPrefixes[kColorCellStateCount] = {"", "Hover", "Pressed", "Selected"};

}  // namespace

// Neither the buttons nor the caption are owned; both are used again at each layout and have to
// outlive this object. A null prefix counts as an empty one.
CColorEditPickerLayoutParams::CColorEditPickerLayoutParams(Buttons* pButtons, const CString* pCaption,
                                                           LPCSTR lpszPanelPrefix)
    : m_pCaption(pCaption)
    // One line: a measured title must not wrap in its own measured box.
    , m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
    , m_pButtons(pButtons)
    , m_strPrefix(lpszPanelPrefix != nullptr ? lpszPanelPrefix : "")
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
}

CColorEditPickerLayoutParams::~CColorEditPickerLayoutParams() = default;

// A prefix "Abc" turns "Width" into "AbcWidth"; an empty one leaves the name as it is. Names read
// without this call, such as "ScaleWithSize", are shared by all prefixes.
CString CColorEditPickerLayoutParams::PanelName(LPCSTR lpszName) const
{
    return m_strPrefix + lpszName;
}

void CColorEditPickerLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    // The values of an earlier style stay, and Recalculate skips rescaling while there is no
    // style.
    if (pStyle == nullptr)
        return;
    const CColorStyleValues values(pStyle);
    // The pop-up's size is its own pair of values; the picker's is the
    // style's design size.
    if (m_strPrefix.IsEmpty())
        StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    else
        StartAtDesignSize(values.Int(PanelName("Width")), values.Int(PanelName("Height")));

    m_bScaleWithSize = values.Int("ScaleWithSize") != 0;
    m_nTitleAlignment = values.Int(PanelName("CaptionAlignment"), 1);
    m_nTitlePlacement = values.Int(PanelName("CaptionPosition"), 1);
    m_fill = values.Gradient(PanelName("BackgroundGradient"));
    m_frame = values.Gradient(PanelName("BorderGradient"));
    m_textColor = values.Color(PanelName("CaptionColor"), 0xFF000000);
    m_shadowColor = values.Color(PanelName("CaptionShadowColor"), 0x00000000);
    for (int i = 0; i < kColorCellStateCount; ++i) {
        const CString prefix = kCellPrefixes[i];
        CellLook& look = m_looks[static_cast<size_t>(i)];
        look.fill = values.Gradient(prefix + "ColorButtonGradient");
        look.frame = values.Gradient(prefix + "ColorButtonBorderGradient");
        look.swatchFrame = values.Gradient(prefix + "ColorSwatchBorderGradient");
    }

    // Needs the measuring graphics set above. Without a font in the style the base size is 0,
    // MakeFont makes none and LayoutTitle gives the whole content to the grid.
    const LOGFONT* pLogFont = values.Font(PanelName("CaptionFont"));
    m_fBaseFontSize = pLogFont != nullptr ? GetFontSizeFromLogFont(GetMeasure(), pLogFont) : 0.0f;
    MakeFont(m_fBaseFontSize);
    // Kept out of ReadScaledValues because the frame grows only with m_bScaleWithSize, while the
    // lengths read there follow the scale in any case.
    m_fFrameWidth = values.Float(PanelName("BorderWidth"));
    ReadScaledValues(1.0f);
}

// Starts from the style's values each time: a margin of 4 at scale 1.5 is 6 however often this
// runs.
void CColorEditPickerLayoutParams::ReadScaledValues(float s)
{
    const CColorStyleValues values(m_pStyle);
    m_fCornerRadius = values.Float(PanelName("CornerRadius")) * s;
    m_fPadX = values.Float(PanelName("MarginX")) * s;
    m_fPadY = values.Float(PanelName("MarginY")) * s;
    m_fTitleOffsetX = values.Float(PanelName("CaptionMarginX")) * s;
    m_fTitleOffsetY = values.Float(PanelName("CaptionGap")) * s;
    m_fShadowOffset = values.Float(PanelName("CaptionShadowOffset")) * s;
    m_fButtonSpacing = values.Float("ColorCellPadding") * s;
    m_fButtonCornerRadius = values.Float("ColorButtonCornerRadius") * s;
    m_fButtonFrameWidth = values.Float("ColorButtonBorderWidth") * s;
    m_fSwatchInsetX = values.Float("ColorSwatchInsetX") * s;
    m_fSwatchInsetY = values.Float("ColorSwatchInsetY") * s;
    m_fSwatchCornerRadius = values.Float("ColorSwatchCornerRadius") * s;
    m_fSwatchFrameWidth = values.Float("ColorSwatchBorderWidth") * s;
}

// Drops the old font first, so a missing LOGFONT or a size not above zero leaves none. Face and
// style come from the style again; only the size is the caller's.
void CColorEditPickerLayoutParams::MakeFont(float fSize)
{
    m_pFont.reset();
    const LOGFONT* pLogFont = CColorStyleValues(m_pStyle).Font(PanelName("CaptionFont"));
    if (pLogFont == nullptr || !(fSize > 0.0f))
        return;
    m_pFont = std::make_unique<Font>(pLogFont->lfFaceName, fSize, FontStyleFromLogFont(*pLogFont), UnitWorld);
}

void CColorEditPickerLayoutParams::Recalculate()
{
    if (m_pStyle != nullptr) {
        const float s = m_fScale;
        if (m_bScaleWithSize) {
            // A scale of 0 keeps the font made before instead of leaving the title without one.
            if (s > 0.0f)
                MakeFont(m_fBaseFontSize * s);
            m_fFrameWidth = CColorStyleValues(m_pStyle).Float(PanelName("BorderWidth")) * s;
        }
        ReadScaledValues(s);
    }
    m_rcBackground = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    const float fInsetX = m_fFrameWidth + m_fPadX;
    const float fInsetY = m_fFrameWidth + m_fPadY;
    m_rcContent = RectF(fInsetX, fInsetY, m_rcBackground.Width - 2.0f * fInsetX,
                        m_rcBackground.Height - 2.0f * fInsetY);
    // The order matters: LayoutTitle sets m_rcGridArea, which LayoutSwatchGrid divides.
    LayoutTitle();
    LayoutSwatchGrid();
}

void CColorEditPickerLayoutParams::LayoutTitle()
{
    const bool bCaption = m_pCaption != nullptr && !m_pCaption->IsEmpty() && m_pFont != nullptr;
    const SizeF extent = bCaption ? MeasureText(GetMeasure(), *m_pCaption, *m_pFont) : SizeF(0.0f, 0.0f);
    m_rcTitle = RectF(0.0f, 0.0f, extent.Width, extent.Height);
    m_bTitleEmpty = extent.Width <= 0.0f || extent.Height <= 0.0f;
    // With no title the gap below it goes too, and the grid gets the full content.
    if (m_bTitleEmpty) {
        m_rcGridArea = m_rcContent;
        return;
    }
    const RectF& c = m_rcContent;
    const float fLeftmost = c.X + m_fTitleOffsetX;
    // With content from x 8, 184 wide, a margin of 4 and a title 60 wide, X is 12 at the left, 70
    // centred and 128 at the right. A title 200 wide would be centred at 0; the maximum raises
    // that to 12, so its start stays visible.
    switch (m_nTitleAlignment) {
    case 2:
        m_rcTitle.X = std::max(fLeftmost, c.X + (c.Width - extent.Width) / 2.0f);
        break;
    case 3:
        m_rcTitle.X = std::max(fLeftmost, c.X + c.Width - m_fTitleOffsetX - extent.Width);
        break;
    default:
        m_rcTitle.X = fLeftmost;
        break;
    }
    m_rcGridArea.X = c.X;
    m_rcGridArea.Width = c.Width;
    // Content 150 high with a title of 16 and a gap of 4 leaves 130. The result can be negative in
    // a small panel; LayoutSwatchGrid then counts it as 0.
    m_rcGridArea.Height = c.Height - (extent.Height + m_fTitleOffsetY);
    if (m_nTitlePlacement == 1) {
        m_rcTitle.Y = c.Y;
        m_rcGridArea.Y = c.Y + extent.Height + m_fTitleOffsetY;
    } else {
        // A title taller than the content starts at the content's top, not above it.
        m_rcTitle.Y = std::max(c.Y, c.Y + c.Height - extent.Height);
        m_rcGridArea.Y = c.Y;
    }
}

void CColorEditPickerLayoutParams::LayoutSwatchGrid()
{
    const RectF& a = m_rcGridArea;
    // A panel cut smaller than its frame and padding has no room for
    // cells: none of negative size.
    const float fWidth = std::max(0.0f, a.Width);
    const float fHeight = std::max(0.0f, a.Height);
    // Cells are whole pixels: a width of 187 gives cells of 23. The factor is a fixed eighth, so a
    // change of kColumns does not reach this line.
    m_fCellWidth = std::floor(fWidth * 0.125f);
    m_fCellHeight = std::floor(fHeight / static_cast<float>(kRows));
    // The pixels the division leaves over, split evenly on both sides.
    const int nLeftX = static_cast<int>(std::floor(fWidth)) % kColumns / 2;
    // Integer division leaves an odd pixel at the far side: of 5 left over, 2 go before the grid
    // and 3 after it.
    const int nLeftY = static_cast<int>(std::floor(fHeight)) % kRows / 2;
    m_fGridX = std::floor(a.X + static_cast<float>(nLeftX));
    m_fGridY = std::floor(a.Y + static_cast<float>(nLeftY));
    m_fGridWidth = m_fCellWidth * kColumns;
    m_fGridHeight = m_fCellHeight * kRows;
    // Only these bounds include the panel's offset, for HitTest; the button rectangles below stay
    // relative to the panel.
    m_rcGridBounds = RECT{static_cast<LONG>(std::floor(m_fOffsetX + m_fGridX)),
                          static_cast<LONG>(std::floor(m_fOffsetY + m_fGridY)),
                          static_cast<LONG>(std::ceil(m_fOffsetX + m_fGridX + m_fGridWidth)),
                          static_cast<LONG>(std::ceil(m_fOffsetY + m_fGridY + m_fGridHeight))};
    // The cell size and bounds are already set, so HitTest works without a button array.
    if (m_pButtons == nullptr)
        return;
    const float p = m_fButtonSpacing;
    const float fInX = m_fButtonFrameWidth + m_fSwatchInsetX;
    const float fInY = m_fButtonFrameWidth + m_fSwatchInsetY;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Stored row by row, the same index GetButton uses. The spacing is taken off each side
            // of a cell, so cells of 23 with a spacing of 2 hold buttons of 19 with 4 pixels
            // between neighbours.
            CMColorEditPickerBtn& button = (*m_pButtons)[static_cast<size_t>(r * kColumns + c)];
            button.m_rcButton = RectF(m_fGridX + static_cast<float>(c) * m_fCellWidth + p,
                                      m_fGridY + static_cast<float>(r) * m_fCellHeight + p,
                                      m_fCellWidth - 2.0f * p, m_fCellHeight - 2.0f * p);
            // A button 19 wide with a frame of 1 and an inset of 2 holds a swatch 13 wide.
            button.m_rcSwatch = RectF(button.m_rcButton.X + fInX, button.m_rcButton.Y + fInY,
                                      button.m_rcButton.Width - 2.0f * fInX, button.m_rcButton.Height - 2.0f * fInY);
        }
    }
}

// Takes a point that includes the panel's offset. It tests cells, not buttons, so a point in the
// spacing around a button still belongs to that cell.
ColorCell CColorEditPickerLayoutParams::HitTest(int x, int y) const
{
    // Half-open bounds: a grid of no size holds no point, and nothing is
    // divided by a cell of no size.
    const RECT& b = m_rcGridBounds;
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom || m_fCellWidth <= 0.0f || m_fCellHeight <= 0.0f)
        return ColorCell{};
    const int nColumn = static_cast<int>(std::floor(static_cast<float>(x - b.left) / m_fCellWidth));
    const int nRow = static_cast<int>(std::floor(static_cast<float>(y - b.top) / m_fCellHeight));
    // Still needed after the bounds test, because the bounds are rounded outwards. A grid 160 wide
    // starting at 10.5 has bounds 10 to 171, and x 170 lies 160 from the left, one column past the
    // last.
    if (nRow < 0 || nRow >= kRows || nColumn < 0 || nColumn >= kColumns)
        return ColorCell{};
    return ColorCell{nRow, nColumn};
}

// Requires a button array given at construction and a cell within kRows and kColumns. The
// reference points into the caller's array and lasts as long as that does.
const CMColorEditPickerBtn& CColorEditPickerLayoutParams::GetButton(const ColorCell& cell) const
{
    return (*m_pButtons)[static_cast<size_t>(cell.nRow * kColumns + cell.nColumn)];
}
