/*
 * Computes where the grid's title, header bands, data area, scroll bars and cells go, and answers
 * which cell lies under a point. TakeStyle sets the base values, Recalculate applies the scale and
 * fixes the row height, and Layout then works inward from frame to bands to bars and ends in
 * UpdateVisibleCells. Scrolling changes only the first row or the horizontal offset and reruns
 * that last step. The matrix supplies cells and column widths; positions go partly into the cells
 * themselves, partly into place lists that cover only the range in view. The hit tests depend on
 * the column spans and first row left by the latest update.
 */
#include "controls/dashgrid/CGridLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGridMatrix.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "platform/base/CSingleLock.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

int Ceil(float f)
{
    return static_cast<int>(std::ceil(f));
}

bool InRectF(const RectF& rect, float x, float y)
{
    // Right and bottom edges lie outside, so two areas that touch do not both claim a point on
    // their border.
    return x >= rect.X && x < rect.X + rect.Width && y >= rect.Y && y < rect.Y + rect.Height;
}

}  // namespace

CGridLayoutParams::CGridLayoutParams()
    : m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
    m_pCheckMark.reset(LoadBitmapFromResource(IDR_GRID_CHECK_PNG, "PNG"));
    // If the resource does not load, the mark stays null and its sizes keep their initial values.
    if (m_pCheckMark) {
        m_nCheckMarkWidth = static_cast<int>(m_pCheckMark->GetWidth());
        m_nCheckMarkHeight = static_cast<int>(m_pCheckMark->GetHeight());
    }
}

CGridLayoutParams::~CGridLayoutParams() = default;

void CGridLayoutParams::SetScrollbars(CMorvexScrollbar* pHorizontal, CMorvexScrollbar* pVertical)
{
    m_pHorizontalBar = pHorizontal;
    m_pVerticalBar = pVertical;
}

int CGridLayoutParams::GetRowCount() const
{
    return m_pMatrix != nullptr ? m_pMatrix->GetRowCount() : 0;
}

int CGridLayoutParams::GetColumnCount() const
{
    return m_pMatrix != nullptr ? m_pMatrix->GetColumnCount() : 0;
}

// All rows share one height, so the total is a plain product and a row's place follows from its
// index.
float CGridLayoutParams::GetTotalHeight() const
{
    return static_cast<float>(GetRowCount()) * static_cast<float>(m_nRowHeight);
}

float CGridLayoutParams::GetTotalWidth() const
{
    return m_pMatrix != nullptr ? m_pMatrix->GetTotalWidth() : 0.0f;
}

// --- Style -----------------------------------------------------------------------------------

void CGridLayoutParams::TakeStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    // The measuring graphics must be set first, because the font sizes below are worked out with
    // it.
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    const CColorStyleValues values(pStyle);
    // A null style is accepted and gives a design size of 0.
    StartAtDesignSize(pStyle != nullptr ? pStyle->GetDesignWidth() : 0, pStyle != nullptr ? pStyle->GetDesignHeight() : 0);
    m_fHorizontalOffset = 0.0f;
    m_nFirstRow = 0;
    // A font the style does not have gets size 0.
    const auto size = [&](LPCSTR name) {
        const LOGFONT* pLogFont = values.Font(name);
        return pLogFont != nullptr ? GetFontSizeFromLogFont(GetMeasure(), pLogFont) : 0.0f;
    };
    m_fTitleFontSize = size("TitleFont");
    m_fColumnHeaderFontSize = size("ColumnHeaderFont");
    m_fRowHeaderFontSize = size("RowHeaderFont");
    m_fCellFontSize = size("CellFont");
    m_fListFontSize = size("ListFont");
    m_bScaleFonts = values.Int("ScaleWithSize") != 0;
    // Fonts and sizes are made once at scale 1, so they exist before the first Recalculate; with
    // ScaleWithSize off these fonts stay in use.
    MakeFonts(1.0f);
    ReadValues(1.0f, true);
}

// The factor is applied to the sizes kept by TakeStyle, not to the current fonts, so repeated
// resizing does not multiply up: a size of 10 at 1.5 and then at 2 gives 15 and then 20, not 30.
void CGridLayoutParams::MakeFonts(float f)
{
    const CColorStyleValues values(m_pStyle);
    m_pTitleFont = values.MakeFont("TitleFont", m_fTitleFontSize * f);
    m_pColumnHeaderFont = values.MakeFont("ColumnHeaderFont", m_fColumnHeaderFontSize * f);
    m_pRowHeaderFont = values.MakeFont("RowHeaderFont", m_fRowHeaderFontSize * f);
    m_pCellFont = values.MakeFont("CellFont", m_fCellFontSize * f);
    m_pListFont = values.MakeFont("ListFont", m_fListFontSize * f);
}

// Reads the sizes from the style again and multiplies them by the scale, so no earlier scale is
// left in them. With s = 2 and bScaleFrame false, a DataRowHeight of 20 stays 20 while a
// CellPaddingX of 4 becomes 8.
void CGridLayoutParams::ReadValues(float s, bool bScaleFrame)
{
    const CColorStyleValues v(m_pStyle);
    // Scaled only with ScaleWithSize: the frame, the title's shadow and the
    // three sizes a row and its headers are built on.
    const float fs = bScaleFrame ? s : 1.0f;
    m_fCornerRadius = v.Float("CornerRadius") * fs;
    m_fFrameWidth = v.Float("BorderWidth") * fs;
    m_fTitleShadowOffset = v.Float("TitleShadowOffset") * fs;
    m_fColumnHeaderHeight = v.Float("ColumnHeaderHeight") * fs;
    m_fRowHeaderWidth = v.Float("RowHeaderWidth") * fs;
    m_fRowBaseHeight = v.Float("DataRowHeight") * fs;

    m_fContentMarginX = v.Float("MarginX") * s;
    m_fContentMarginY = v.Float("MarginY") * s;
    // The grid's own bars keep the style's thickness at any scale, unlike the drop-down list's
    // bars further down.
    m_fScrollbarThickness = v.Float("ScrollbarSize");
    m_fTitlePaddingX = v.Float("TitlePaddingX") * s;
    m_fTitlePaddingY = v.Float("TitlePaddingY") * s;
    // Alignments, positions, flags and selection modes are codes, not lengths, so they are not
    // multiplied here or below.
    m_nTitleAlignment = v.Int("TitleAlignment", 1);
    m_nTitlePosition = v.Int("TitlePosition", 1);
    m_bStyleColumnHeaders = v.Int("ShowColumnHeaders") != 0;
    m_fColumnHeaderPaddingX = v.Float("ColumnHeaderPaddingX") * s;
    m_fColumnHeaderPaddingY = v.Float("ColumnHeaderPaddingY") * s;
    m_fColumnHeaderPictureWidth = v.Float("ColumnHeaderImageWidth") * s;
    m_fColumnHeaderPictureHeight = v.Float("ColumnHeaderImageHeight") * s;
    m_fColumnHeaderPictureMargin = v.Float("ColumnHeaderImageMargin") * s;
    m_bStyleRowHeaders = v.Int("ShowRowHeaders") != 0;
    m_bRowHeaderAutoWidth = v.Int("RowHeaderAutoWidth") != 0;
    m_fRowHeaderPaddingX = v.Float("RowHeaderPaddingX") * s;
    m_fRowHeaderPaddingY = v.Float("RowHeaderPaddingY") * s;
    m_fRowHeaderPictureWidth = v.Float("RowHeaderImageWidth") * s;
    m_fRowHeaderPictureHeight = v.Float("RowHeaderImageHeight") * s;
    m_fRowHeaderPictureMargin = v.Float("RowHeaderImageMargin") * s;
    m_fCellBorderHeight = v.Float("CellMarginY") * s;
    m_fCellBorderWidth = v.Float("CellMarginX") * s;
    m_fCellPaddingX = v.Float("CellPaddingX") * s;
    m_fCellPaddingY = v.Float("CellPaddingY") * s;
    m_fCellPictureWidth = v.Float("CellImageWidth") * s;
    m_fCellShadowOffset = v.Float("TextShadowOffset") * s;
    m_fCellPictureHeight = v.Float("CellImageHeight") * s;
    m_fCellPictureMargin = v.Float("CellImageMargin") * s;
    m_bStyleHorizontalLines = v.Int("ShowHorizontalLines") != 0;
    m_bStyleVerticalLines = v.Int("ShowVerticalLines") != 0;
    m_fHorizontalLineWidth = v.Float("HorizontalLineWidth") * s;
    m_fVerticalLineWidth = v.Float("VerticalLineWidth") * s;
    m_fGridFrameWidth = v.Float("FrameLineWidth") * s;
    m_nCellClickMode = v.Int("CellSelectionMode", 1);
    m_nColumnHeaderClickMode = v.Int("ColumnHeaderSelectionMode", 1);
    m_nRowHeaderClickMode = v.Int("RowHeaderSelectionMode", 1);
    m_fCheckBoxSize = v.Float("CheckBoxSize") * s;
    m_fCheckBoxGap = v.Float("CheckBoxGap") * s;
    m_fCheckBoxMargin = v.Float("CheckBoxMarginY") * s;
    m_fComboButtonWidth = v.Float("ComboButtonWidth") * s;
    m_fColorSwatchWidth = v.Float("ColorSwatchWidth") * s;
    m_fColorSwatchHeight = v.Float("ColorSwatchHeight") * s;
    m_fDetailsButtonWidth = v.Float("DetailsButtonWidth") * s;
    m_fDetailsDotMaxSize = v.Float("DetailsDotSize") * s;
    m_fComboArrowMaxSize = v.Float("ComboArrowSize") * s;
    m_fColorButtonWidth = v.Float("ColorButtonWidth") * s;
    m_nColumnHeaderAlignment = v.Int("ColumnHeaderHorzAlignment", 2);
    m_nColumnHeaderVAlign = v.Int("ColumnHeaderVertAlignment", 2);
    m_nRowHeaderAlignment = v.Int("RowHeaderHorzAlignment", 3);
    m_nRowHeaderVAlign = v.Int("RowHeaderVertAlignment", 2);
    m_nCellAlignment = v.Int("CellHorzAlignment", 3);
    m_nCellVAlign = v.Int("CellVertAlignment", 2);
    m_fCornerPicturePaddingX = v.Float("CornerImagePaddingX") * s;
    m_fCornerPicturePaddingY = v.Float("CornerImagePaddingY") * s;
    m_fCornerPictureWidth = v.Float("CornerImageWidth") * s;
    m_fCornerPictureHeight = v.Float("CornerImageHeight") * s;
    m_nCornerPictureAlignment = v.Int("CornerImageHorzAlignment", 2);
    m_nCornerPictureVAlign = v.Int("CornerImageVertAlignment", 2);

    m_fListFrameRadius = v.Float("ListCornerRadius") * s;
    m_fListFrameWidth = v.Float("ListBorderWidth") * s;
    m_fListPaddingX = v.Float("ListPaddingX") * s;
    m_fListPaddingY = v.Float("ListPaddingY") * s;
    m_fListScrollbarWidth = v.Float("ListScrollbarSize") * s;
    m_fListItemRadius = v.Float("ListItemCornerRadius") * s;
    m_fListItemFrameWidth = v.Float("ListItemBorderWidth") * s;
    m_fListItemPadding = v.Float("ListItemPadding") * s;
    m_fListItemIndent = v.Float("ListItemIndent") * s;
    m_fListItemSpacing = v.Float("ListItemSpacing") * s;
    m_fListTextShadowOffset = v.Float("ListShadowOffset") * s;
    m_nListItemAlignment = v.Int("ListItemAlignment", 1);
    // Picture sizes are whole pixels, rounded up: 16 at a scale of 1.3 is 20.8 and becomes 21.
    m_nListPictureWidth = Ceil(static_cast<float>(v.Int("ListImageWidth")) * s);
    m_nListPictureHeight = Ceil(static_cast<float>(v.Int("ListImageHeight")) * s);
    m_fListPictureGap = v.Float("ListImageGap") * s;
    // Built from the rounded width, so it agrees with the picture size in use: 21 and a scaled gap
    // of 5.2 make 26.2.
    m_fListPictureSlot = static_cast<float>(m_nListPictureWidth) + m_fListPictureGap;

    // The picker's design size stays unscaled.
    m_nPickerWidth = v.Int("PickerWidth");
    m_nPickerHeight = v.Int("PickerHeight");
    m_fPickerFrameRadius = v.Float("PickerCornerRadius") * s;
    m_fPickerFrameWidth = v.Float("PickerBorderWidth") * s;
    m_fPickerPaddingX = v.Float("PickerPaddingX") * s;
    m_fPickerPaddingY = v.Float("PickerPaddingY") * s;
    m_fSwatchMargin = v.Float("PickerSwatchMargin") * s;
    m_fSwatchFrameRadius = v.Float("PickerSwatchCornerRadius") * s;
    m_fSwatchFrameWidth = v.Float("PickerSwatchBorderWidth") * s;
    m_fSwatchInsetX = v.Float("PickerColorInsetX") * s;
    m_fSwatchInsetY = v.Float("PickerColorInsetY") * s;
    m_fSwatchColorRadius = v.Float("PickerColorCornerRadius") * s;
    m_fSwatchColorFrameWidth = v.Float("PickerColorBorderWidth") * s;
}

void CGridLayoutParams::Recalculate()
{
    // Without a style the sizes keep the values they had.
    if (m_pStyle != nullptr) {
        const float s = m_fScale;
        // A scale of 0 or less must not reach MakeFonts, which would make fonts without a usable
        // size; the last fonts stay instead.
        const bool bScale = m_bScaleFonts && s > 0.0f;
        if (bScale)
            MakeFonts(s);
        ReadValues(s, bScale);
    }
    // Measured after the fonts are remade, so the size fits the current scale. An empty title or a
    // missing font measures 0, which LayoutFrameAndTitle takes as no title.
    m_titleSize = !m_strTitle.IsEmpty() && m_pTitleFont != nullptr ? MeasureText(GetMeasure(), m_strTitle, *m_pTitleFont)
                                                                    : SizeF(0.0f, 0.0f);
    // Lines need both the style's flag and a width above 0; from here on the layout looks only at
    // the combined flags.
    m_bHorizontalLines = m_bStyleHorizontalLines && m_fHorizontalLineWidth > 0.0f;
    m_bVerticalLines = m_bStyleVerticalLines && m_fVerticalLineWidth > 0.0f;
    const CColorStyleValues v(m_pStyle);
    // An override of -1 leaves the choice to the style, and other values switch it off (0) or on.
    // The colour block's width follows the style for any negative override.
    m_bAlternate = m_nAlternateOverride != -1 ? m_nAlternateOverride != 0 : v.Int("AlternateShading") != 0;
    m_nColorBlockWidth = m_nColorBlockOverride >= 0 ? m_nColorBlockOverride : v.Int("AlternateColumnGroup");
    m_bPaintEmptyCells = m_nPaintEmptyOverride != -1 ? m_nPaintEmptyOverride != 0 : v.Int("PaintEmptyCells") != 0;
    const float fLine = m_bHorizontalLines ? m_fHorizontalLineWidth : 0.0f;
    // Rounded up so that rows fall on a whole-pixel pitch. A base of 20 with a border of 1.5 and a
    // line of 1 gives 20 + 2 * 2.5 = 25; without a border it is 21. Layout, scrolling and hit
    // tests all divide or multiply by this height, so it must be settled before Layout.
    m_nRowHeight = m_fCellBorderHeight > 0.0f ? Ceil(m_fRowBaseHeight + 2.0f * (m_fCellBorderHeight + fLine))
                                              : Ceil(m_fRowBaseHeight + fLine);
}

// --- Layout ----------------------------------------------------------------------------------

void CGridLayoutParams::LayoutFrameAndTitle()
{
    const float W = m_fDrawWidth;
    const float H = m_fDrawHeight;
    const float fw = m_fFrameWidth;
    m_rcControl = RectF(0.0f, 0.0f, W, H);
    m_bTitleShown = m_titleSize.Width > 0.0f && m_titleSize.Height > 0.0f;
    if (!m_bTitleShown) {
        // Without a title the content keeps its margin on all four sides.
        m_rcContent = RectF(fw + m_fContentMarginX, fw + m_fContentMarginY, W - 2.0f * (fw + m_fContentMarginX),
                            H - 2.0f * (fw + m_fContentMarginY));
        m_rcTitle = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // The title's band is a whole number of pixels and stands in for the content margin on its
    // side. With H = 300, frame 1, margin 5, title height 15 and padding 4 the band is 23 and the
    // content 270 high: from 24 to 294 with the title on top, from 6 to 276 with it below.
    const float fBand = std::ceil(m_titleSize.Height + 2.0f * m_fTitlePaddingY);
    const float fLeft = H - 2.0f * fw - m_fContentMarginY;
    const float x = fw + m_fContentMarginX;
    const float cw = W - 2.0f * (fw + m_fContentMarginX);
    // Position 3 puts the title below the content, but only if the band fits; otherwise it goes on
    // top like any other position.
    if (m_nTitlePosition == 3 && fLeft >= m_titleSize.Height + 2.0f * m_fTitlePaddingY) {
        m_rcContent = RectF(x, fw + m_fContentMarginY, cw, fLeft - fBand);
        m_rcTitle.Y = m_rcContent.Y + m_rcContent.Height + fBand - m_fTitlePaddingY - m_titleSize.Height;
    } else {
        m_rcTitle.Y = fw + m_fTitlePaddingY;
        m_rcContent = RectF(x, fw + fBand, cw, fLeft - fBand);
    }
    m_rcTitle.Width = m_titleSize.Width;
    m_rcTitle.Height = m_titleSize.Height;
    // A title wider than the room starts at the left padding whatever its alignment, so its
    // beginning stays in view.
    const bool bRoom = cw >= m_titleSize.Width + 2.0f * m_fTitlePaddingX;
    m_rcTitle.X = x + m_fTitlePaddingX;
    // With x = 6, a content width of 400, padding 10 and a title 100 wide, centring gives 156 and
    // right alignment 296.
    if (bRoom && m_nTitleAlignment == 2)
        m_rcTitle.X = x + (cw - m_titleSize.Width) / 2.0f;
    else if (bRoom && m_nTitleAlignment == 3)
        m_rcTitle.X = x + cw - m_fTitlePaddingX - m_titleSize.Width;
}

float CGridLayoutParams::WidestRowHeader() const
{
    return m_pMatrix != nullptr ? static_cast<float>(m_pMatrix->GetWidestRowHeader()) : 0.0f;
}

// Splits the content into column band, row band and data area. The data area is cut down step by
// step, so the column band must be taken off before the row band, which begins below it.
void CGridLayoutParams::LayoutBands()
{
    const float ff = m_fGridFrameWidth;
    // The frame line is centred on this rectangle and the data area begins at its inner edge: with
    // a line of 2 and content from 0 to 100, inner runs from 1 to 99 and the data from 2 to 98.
    const RectF inner(m_rcContent.X + ff / 2.0f, m_rcContent.Y + ff / 2.0f, m_rcContent.Width - ff,
                      m_rcContent.Height - ff);
    m_rcData = RectF(inner.X + ff / 2.0f, inner.Y + ff / 2.0f, inner.Width - ff, inner.Height - ff);
    const float fTotalWidth = GetTotalWidth();
    // A negative setting leaves the headers to the style; 0 hides them and other values show them.
    const bool bColumns = m_nShowColumnHeaders >= 0 ? m_nShowColumnHeaders != 0 : m_bStyleColumnHeaders != FALSE;
    const bool bRows = m_nShowRowHeaders >= 0 ? m_nShowRowHeaders != 0 : m_bStyleRowHeaders != FALSE;
    m_rcColumnBand = RectF(inner.X, inner.Y, 0.0f, 0.0f);
    m_rcRowBand = RectF(inner.X, inner.Y, 0.0f, 0.0f);
    if (bColumns && m_fColumnHeaderHeight > 0.0f) {
        // The band ends with the last column when the columns are narrower than the room; the
        // added line width makes space for the frame around them.
        m_rcColumnBand.Width = std::min(inner.Width, fTotalWidth + ff);
        m_rcColumnBand.Height = std::min(inner.Height, ff + m_fColumnHeaderHeight);
        m_rcData.Y += m_rcColumnBand.Height;
        m_rcData.Height -= m_rcColumnBand.Height;
    }
    // Without column headers the band above has height 0, so this leaves the row band at the top.
    m_rcRowBand.Y = m_rcColumnBand.Y + m_rcColumnBand.Height;
    if (bRows && m_fRowHeaderWidth > 0.0f) {
        // The width is remembered, so a grid that is emptied keeps its last row header width and
        // the columns do not jump. A negative value means never measured, and then even an empty
        // grid measures once.
        if (GetRowCount() > 0 || m_fKnownRowHeaderWidth < 0.0f)
            m_fKnownRowHeaderWidth = std::ceil(m_fCellBorderWidth / 2.0f) + WidestRowHeader();
        const float fWidth = std::min(inner.Width, ff + m_fKnownRowHeaderWidth);
        m_rcRowBand.Width = fWidth;
        m_rcRowBand.Height = std::max(0.0f, std::min(inner.Height - m_rcColumnBand.Height, GetTotalHeight() + ff));
        // An empty grid has no row headers to show, but the data area is still indented by the
        // remembered width below.
        if (GetRowCount() == 0)
            m_rcRowBand.Height = 0.0f;
        m_rcData.X += fWidth;
        m_rcData.Width -= fWidth;
        // The column headers move right, clear of the row headers, which leaves the corner between
        // the bands free.
        m_rcColumnBand.X += fWidth;
        // Only a band that is shown is limited again; doing it for a hidden one would give it a
        // width.
        if (m_rcColumnBand.Width > 0.0f)
            m_rcColumnBand.Width = std::min(inner.Width - fWidth, fTotalWidth + ff);
    }
}

// Counts whole rows only: 110 with a row height of 25 gives 4. The test keeps a row height of 0
// from being divided by.
int CGridLayoutParams::RowsFitting(float fHeight) const
{
    if (m_nRowHeight <= 0)
        return 0;
    return static_cast<int>(std::floor(fHeight / static_cast<float>(m_nRowHeight)));
}

// Decides which bars show, shrinks the data area and the bands for them and places the bars. It
// changes rectangles LayoutBands has just set, so it must follow a fresh LayoutBands; run twice,
// it would take the thickness off again.
void CGridLayoutParams::DecideBars()
{
    const float T = m_fScrollbarThickness;
    const int nRows = GetRowCount();
    m_bHorizontalBar = FALSE;
    m_bVerticalBar = FALSE;
    const auto horizontal = [&] {
        m_bHorizontalBar = TRUE;
        m_rcData.Height -= T;
        // The row headers must end where the shortened data area ends, or they would run under the
        // bar.
        m_rcRowBand.Height = std::min(m_rcRowBand.Height, std::max(0.0f, m_rcData.Y + m_rcData.Height - m_rcRowBand.Y));
    };
    const auto vertical = [&] {
        m_bVerticalBar = TRUE;
        m_rcData.Width -= T;
        if (m_rcColumnBand.Width > 0.0f)
            m_rcColumnBand.Width = std::min(m_rcColumnBand.Width, m_rcData.X + m_rcData.Width - m_rcColumnBand.X);
        // The columns are computed anew for the narrower area, so the check for the horizontal bar
        // that may follow uses their new total.
        if (m_pMatrix != nullptr)
            m_pMatrix->ComputeColumnWidths(m_rcData.Width);
    };
    // One bar can bring the other. With a data area of 200 x 100, four rows of 25, columns 250
    // wide in total and bars of 16, the horizontal bar leaves a height of 84, where only three
    // rows fit, so the vertical one is added. The thickness tests keep out a bar that the area is
    // too small to hold.
    if (GetTotalWidth() > m_rcData.Width && T <= m_rcData.Height && T <= m_rcData.Width) {
        horizontal();
        if (RowsFitting(m_rcData.Height) < nRows && T <= m_rcData.Width)
            vertical();
    } else if (RowsFitting(m_rcData.Height) < nRows && T <= m_rcData.Width && T <= m_rcData.Height) {
        vertical();
        if (GetTotalWidth() > m_rcData.Width && T <= m_rcData.Height)
            horizontal();
    }
    const RectF& c = m_rcContent;
    const float ff = m_fGridFrameWidth;
    // The bars run along the data only: they start at the inner edge of the header bands' frame
    // line and not at the edge of the content.
    const float fLeft = m_rcRowBand.X + m_rcRowBand.Width - ff / 2.0f;
    const float fTop = m_rcColumnBand.Y + m_rcColumnBand.Height - ff / 2.0f;
    m_rcHorizontalBar = RectF(fLeft, c.Y + c.Height - T, c.X + c.Width - fLeft, T);
    m_rcVerticalBar = RectF(c.X + c.Width - T, fTop, T, c.Y + c.Height - fTop);
    m_rcCorner = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (m_bHorizontalBar && m_bVerticalBar) {
        // Each bar gives up the square where they would overlap, and that square becomes the
        // corner.
        m_rcHorizontalBar.Width -= T;
        m_rcVerticalBar.Height -= T;
        m_rcCorner = RectF(m_rcVerticalBar.X, m_rcHorizontalBar.Y, T, T);
    }
    // Rounded outward, left and top down, right and bottom up, so that the pixel rectangle covers
    // the whole bar even at fractional offsets.
    const auto window = [&](const RectF& r) {
        const float x = static_cast<float>(m_rcWindow.left) + m_fOffsetX;
        const float y = static_cast<float>(m_rcWindow.top) + m_fOffsetY;
        return RECT{static_cast<LONG>(std::floor(x + r.X)), static_cast<LONG>(std::floor(y + r.Y)),
                    static_cast<LONG>(std::ceil(x + r.X + r.Width)), static_cast<LONG>(std::ceil(y + r.Y + r.Height))};
    };
    m_rcHorizontalBarWindow = m_bHorizontalBar ? window(m_rcHorizontalBar) : RECT{0, 0, 0, 0};
    m_rcVerticalBarWindow = m_bVerticalBar ? window(m_rcVerticalBar) : RECT{0, 0, 0, 0};
}

// Needs the values Recalculate has set. With bUpdateVisible FALSE the cells' places and column
// spans stay as they were, so UpdateVisibleCells must run before they are drawn or hit tested by
// the new geometry.
void CGridLayoutParams::Layout(BOOL bUpdateVisible)
{
    LayoutFrameAndTitle();
    // The widths are computed twice because band and data depend on each other: LayoutBands needs
    // a total width for the column band, and only afterwards is the room left beside the row
    // headers known.
    if (m_pMatrix != nullptr)
        m_pMatrix->ComputeColumnWidths(m_rcContent.Width - m_fGridFrameWidth * 2.0f);
    LayoutBands();
    if (m_pMatrix != nullptr)
        m_pMatrix->ComputeColumnWidths(m_rcData.Width);
    DecideBars();
    const float ff = m_fGridFrameWidth;
    const auto deflate = [ff](const RectF& r) {
        return RectF(r.X + ff / 2.0f, r.Y + ff / 2.0f, r.Width - ff, r.Height - ff);
    };
    // Takes half the frame line off each side of a band to get the area inside it. A hidden band
    // of size 0 comes out at 0 or below, which is why the tests that follow ask for more than 0.
    m_rcColumnBandInner = deflate(m_rcColumnBand);
    m_rcRowBandInner = deflate(m_rcRowBand);
    m_bColumnHeadersShown = m_rcColumnBandInner.Width > 0.0f && m_rcColumnBandInner.Height > 0.0f;
    m_bRowHeadersShown = m_rcRowBandInner.Width > 0.0f && m_rcRowBandInner.Height > 0.0f;
    const int nRows = GetRowCount();
    const int nColumns = GetColumnCount();
    // The modes read here: 1 takes no focus, cell mode 2 works on single cells, and header mode 3
    // together with cell mode 3 links whole rows, or with cell mode 4 whole columns.
    m_bCellMode = m_nCellClickMode == 2;
    m_bRowsLinked = m_nRowHeaderClickMode == 3 && m_nCellClickMode == 3;
    m_bColumnsLinked = m_nColumnHeaderClickMode == 3 && m_nCellClickMode == 4;
    m_bDataFocusable = nRows > 0 && nColumns > 0 && m_nCellClickMode != 1;
    // Linked row headers leave the focus to the data cells. When there are no columns there are no
    // cells to take it, so the headers stay focusable; the column headers follow the same rule
    // with rows.
    m_bRowHeadersFocusable =
        m_bRowHeadersShown && nRows > 0 && m_nRowHeaderClickMode != 1 && !(m_bRowsLinked && nColumns > 0);
    m_bColumnHeadersFocusable =
        m_bColumnHeadersShown && nColumns > 0 && m_nColumnHeaderClickMode != 1 && !(m_bColumnsLinked && nRows > 0);
    const bool bCornerStyle = m_nCornerButtonOverride != -1 ? m_nCornerButtonOverride != 0
                                                            : CColorStyleValues(m_pStyle).Int("ShowCornerCell") != 0;
    // The corner exists only between two visible header bands, whatever the style or the override
    // asks for.
    m_bCornerButton = m_bColumnHeadersShown && m_bRowHeadersShown && bCornerStyle;
    if (bUpdateVisible) {
        LayoutCornerButton();
        UpdateVisibleCells();
    }
}

void CGridLayoutParams::LayoutCornerButton()
{
    // Cleared first, so that a button that is switched off leaves no old rectangle behind.
    m_rcCornerButton = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    m_rcCornerPicture = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!m_bCornerButton)
        return;
    // Half the cell border, rounded up to whole pixels: a border of 3 gives 2 on each side.
    const float fBorderX = std::ceil(m_fCellBorderWidth / 2.0f);
    const float fBorderY = std::ceil(m_fCellBorderHeight / 2.0f);
    // The button ends one pixel short of the border at the right: a band 60 wide with a border of
    // 2 gives 60 - 2 - 1 = 57.
    m_rcCornerButton = RectF(m_rcRowBandInner.X + fBorderX, std::ceil(m_rcColumnBandInner.Y) + fBorderY,
                             m_rcRowBandInner.Width - 2.0f * fBorderX - 1.0f,
                             std::ceil(m_fColumnHeaderHeight) - 2.0f * fBorderY);
    const RectF room(m_rcCornerButton.X + m_fCornerPicturePaddingX, m_rcCornerButton.Y + m_fCornerPicturePaddingY,
                     m_rcCornerButton.Width - 2.0f * m_fCornerPicturePaddingX,
                     m_rcCornerButton.Height - 2.0f * m_fCornerPicturePaddingY);
    // The picture is cut down to the room but not enlarged to fill it.
    const float w = std::min(room.Width, m_fCornerPictureWidth);
    const float h = std::min(room.Height, m_fCornerPictureHeight);
    // Serves both directions: 2 centres, 3 goes to the far end, anything else to the start. Room
    // from 10, 40 wide, for a size of 20 gives 20, 30 and 10.
    const auto align = [](int nAlign, float fStart, float fRoom, float fSize) {
        return nAlign == 2 ? fStart + (fRoom - fSize) / 2.0f : nAlign == 3 ? fStart + fRoom - fSize : fStart;
    };
    m_rcCornerPicture = RectF(align(m_nCornerPictureAlignment, room.X, room.Width, w),
                              align(m_nCornerPictureVAlign, room.Y, room.Height, h), w, h);
}

// Works out which rows and columns are in view, places their cells and tells the bars their
// ranges. It must run after anything that changes the data area, the first row, the horizontal
// offset or the matrix's row and column counts.
void CGridLayoutParams::UpdateVisibleCells()
{
    // The matrix's lock first, then this one.
    CSingleLock matrixLock(m_pMatrix != nullptr ? &m_pMatrix->m_lock : &m_lock, TRUE);
    // Taking the two locks in the opposite order elsewhere could deadlock with this method.
    CSingleLock lock(&m_lock, TRUE);
    const int nRows = GetRowCount();
    const int nColumns = GetColumnCount();
    const float fHeight = std::max(0.0f, m_rcData.Height);
    m_bDataShown = m_rcData.Width > 0.0f && m_rcData.Height > 0.0f && nRows > 0 && nColumns > 0;
    // The row partly cut off at the bottom counts here but not in nFully: a height of 110 with
    // rows of 25 gives 5 and 4.
    const int nPartly = m_nRowHeight > 0 ? static_cast<int>(std::ceil(fHeight / static_cast<float>(m_nRowHeight))) : 0;
    int nFully = RowsFitting(fHeight);
    // The first row is brought into range before anything is derived from it: scrolled to 30 in a
    // grid that now has 10 rows, 4 of them fitting, it becomes 6.
    m_nFirstRow = std::max(0, m_nFirstRow);
    // A grid refilled with fewer rows than it was scrolled past shows its
    // last page, not an empty data area.
    if (nRows > 0 && m_nFirstRow >= nRows)
        m_nFirstRow = std::max(0, nRows - std::max(1, nFully));
    // A last row of -1 lies before any first row, so the loops over the visible range do nothing.
    if (nRows == 0) {
        m_nLastRow = -1;
        m_nFullyVisibleRows = 0;
        m_nLastFullyVisibleRow = -1;
    } else {
        // The range can include one row below the lower edge: with 5 rows partly in view and first
        // row 2 it runs to row 7, or to the last row if that comes sooner.
        m_nLastRow = std::min(m_nFirstRow + nPartly, nRows - 1);
        // A data area lower than one row still shows that row whole.
        nFully = fHeight <= 0.0f ? 0 : std::max(1, nFully);
        // Limited by the end of the grid: first row 8, room for 4 and 10 rows in all make row 9
        // the last whole one and the count 2.
        m_nLastFullyVisibleRow = std::min(m_nFirstRow + nFully - 1, nRows - 1);
        m_nFullyVisibleRows = m_nLastFullyVisibleRow - m_nFirstRow + 1;
    }
    if (fHeight <= 0.0f) {
        m_nFullyVisibleRows = 0;
    }

    // Spans are kept for all columns, scrolled out or not, because the hit tests search them by
    // column index.
    m_columnSpans.assign(static_cast<size_t>(nColumns), RECT{0, 0, 0, 0});
    // This is where row 0 would be, so it lies above the data area once the grid is scrolled down.
    const int nTop = Ceil(m_rcData.Y - static_cast<float>(m_nFirstRow) * static_cast<float>(m_nRowHeight));
    const int nBottom = nTop + Ceil(GetTotalHeight());
    // Only the start is rounded; the widths are whole numbers, so neighbours meet without gap or
    // overlap. A data area at 50.5 scrolled by 20 starts at 31, and widths of 40 and 60 give 31 to
    // 71 and 71 to 131.
    int nLeft = Ceil(m_rcData.X - m_fHorizontalOffset);
    for (int c = 0; c < nColumns; ++c) {
        const int nWidth = m_pMatrix->GetColumnWidthItem(c).m_nWidth;
        m_columnSpans[static_cast<size_t>(c)] = RECT{nLeft, nTop, nLeft + nWidth, nBottom};
        nLeft += nWidth;
    }
    // The first column holds the data area's left edge and the last one its right edge: an area
    // from 50 to 250 over columns 31 to 71, 71 to 131 and 131 to 300 gives 0 and 2. If no column
    // holds the left edge both stay -1 and no cells are placed.
    m_nFirstColumn = -1;
    m_nLastColumn = -1;
    const int nDataLeft = Ceil(m_rcData.X);
    const int nDataRight = Ceil(m_rcData.X + m_rcData.Width);
    for (int c = 0; c < nColumns; ++c) {
        const RECT& span = m_columnSpans[static_cast<size_t>(c)];
        if (m_nFirstColumn < 0 && nDataLeft >= span.left && nDataLeft < span.right)
            m_nFirstColumn = c;
        if (m_nFirstColumn >= 0 && nDataRight >= span.left && nDataRight < span.right) {
            m_nLastColumn = c;
            break;
        }
    }
    // The columns end before the right edge, so the final one closes the range.
    if (m_nFirstColumn >= 0 && m_nLastColumn < 0)
        m_nLastColumn = nColumns - 1;
    PlaceVisibleCells();

    if (m_pHorizontalBar != nullptr) {
        m_pHorizontalBar->SetMaximum(GetTotalWidth());
        m_pHorizontalBar->SetPageSize(m_rcData.Width);
    }
    if (m_pVerticalBar != nullptr) {
        // This bar counts rows, so its position is a row index, as SetFirstVisibleRow passes it;
        // the horizontal bar counts pixels.
        m_pVerticalBar->SetMaximum(static_cast<float>(nRows));
        m_pVerticalBar->SetPageSize(static_cast<float>(m_nFullyVisibleRows));
        m_pVerticalBar->SetLineStep(1.0f);
    }
}

// Fills the place lists for the range in view. They are indexed from the first visible row and
// column, not from 0, and rely on the spans and the range UpdateVisibleCells has just set.
void CGridLayoutParams::PlaceVisibleCells()
{
    m_columnHeaderPlaces.clear();
    m_rowHeaderPlaces.clear();
    m_cellPlaces.clear();
    if (m_pMatrix == nullptr)
        return;
    const bool bColumns = m_nFirstColumn >= 0 && GetColumnCount() > 0;
    const bool bRows = m_nLastRow >= m_nFirstRow && GetRowCount() > 0;
    const int nColumnsInView = bColumns ? m_nLastColumn - m_nFirstColumn + 1 : 0;
    const int nRowsInView = bRows ? m_nLastRow - m_nFirstRow + 1 : 0;
    // Half of the cell border goes to each side of a cell, so two neighbours make up one whole
    // border between them.
    const float fHalfX = m_fCellBorderWidth / 2.0f;
    const float fHalfY = m_fCellBorderHeight / 2.0f;
    const float h = static_cast<float>(m_nRowHeight);
    const auto inset = [&](float x, float y, float w, float fh) {
        return RectF(x + fHalfX, y + fHalfY, w - 2.0f * fHalfX, fh - 2.0f * fHalfY);
    };
    // A column's own alignment wins; -1 means it has none and takes the style's.
    const auto alignment = [](int nOwn, int nStyle) { return nOwn != -1 ? nOwn : nStyle; };
    // Rounded outward, so the pixel rectangle covers the cell to its edges, border included.
    const auto pixels = [](float x, float y, float w, float fh) {
        return RECT{static_cast<LONG>(std::floor(x)), static_cast<LONG>(std::floor(y)),
                    static_cast<LONG>(std::ceil(x + w)), static_cast<LONG>(std::ceil(y + fh))};
    };

    m_columnHeaderPlaces.resize(static_cast<size_t>(nColumnsInView));
    for (int i = 0; i < nColumnsInView; ++i) {
        const int c = m_nFirstColumn + i;
        const RECT& span = m_columnSpans[static_cast<size_t>(c)];
        GridCellPlaces& places = m_columnHeaderPlaces[static_cast<size_t>(i)];
        const float x = static_cast<float>(span.left);
        const float w = static_cast<float>(span.right - span.left);
        places.rcPixels = pixels(x, m_rcColumnBandInner.Y, w, m_rcColumnBandInner.Height);
        PlaceCell(*m_pMatrix->GetColumnHeader(c), inset(x, m_rcColumnBandInner.Y, w, m_rcColumnBandInner.Height),
                  places, m_fColumnHeaderPaddingX, m_fColumnHeaderPaddingY,
                  alignment(m_pMatrix->m_columnHeaderAlignments[static_cast<size_t>(c)], m_nColumnHeaderAlignment),
                  m_nColumnHeaderVAlign);
    }
    m_rowHeaderPlaces.resize(static_cast<size_t>(nRowsInView));
    // Stored row by row, only for what is in view: with 5 columns in view, the third row's fourth
    // cell is at 2 * 5 + 3 = 13.
    m_cellPlaces.resize(static_cast<size_t>(nRowsInView) * static_cast<size_t>(nColumnsInView));
    for (int j = 0; j < nRowsInView; ++j) {
        const int r = m_nFirstRow + j;
        // Rows are counted from the data area's top by the row height, which the row hit tests
        // reverse.
        const float y = m_rcData.Y + static_cast<float>(j) * h;
        GridCellPlaces& header = m_rowHeaderPlaces[static_cast<size_t>(j)];
        header.rcPixels = pixels(m_rcRowBandInner.X, y, m_rcRowBandInner.Width, h);
        PlaceCell(*m_pMatrix->GetRowHeader(r), inset(m_rcRowBandInner.X, y, m_rcRowBandInner.Width, h), header,
                  m_fRowHeaderPaddingX, m_fRowHeaderPaddingY,
                  alignment(m_pMatrix->m_nRowHeaderAlignment, m_nRowHeaderAlignment), m_nRowHeaderVAlign);
        for (int i = 0; i < nColumnsInView; ++i) {
            const int c = m_nFirstColumn + i;
            const RECT& span = m_columnSpans[static_cast<size_t>(c)];
            const float x = static_cast<float>(span.left);
            const float w = static_cast<float>(span.right - span.left);
            GridCellPlaces& places = m_cellPlaces[static_cast<size_t>(j * nColumnsInView + i)];
            places.rcPixels = pixels(x, y, w, h);
            CGridCell& cell = *m_pMatrix->GetCell(r, c);
            PlaceCell(cell, inset(x, y, w, h), places, m_fCellPaddingX, m_fCellPaddingY,
                      alignment(m_pMatrix->m_cellAlignments[static_cast<size_t>(c)], m_nCellAlignment), m_nCellVAlign);
            // A pop-up is placed again when it next opens.
            if (auto* pCombo = dynamic_cast<CGridCellCombo*>(&cell))
                pCombo->m_pListRect.reset();
            else if (auto* pColor = dynamic_cast<CGridCellColorPicker*>(&cell))
                pColor->m_pPickerRect.reset();
        }
    }
}

// Places one cell's button, picture and text. The sizes inside the cell were measured before; here
// only positions are written, into the cell and, for the painter's range, into places.
void CGridLayoutParams::PlaceCell(CGridCell& cell, const RectF& rcCell, GridCellPlaces& places, float fPadX,
                                  float fPadY, int nAlign, int nVAlign) const
{
    places.rcCell = rcCell;
    RectF content(rcCell.X + fPadX, rcCell.Y + fPadY, rcCell.Width - 2.0f * fPadX, rcCell.Height - 2.0f * fPadY);
    // Keeps the button off the grid lines: half a vertical line at the right, a whole horizontal
    // line at the top.
    const float fLineX = m_bVerticalLines ? m_fVerticalLineWidth / 2.0f : 0.0f;
    const float fLineY = m_bHorizontalLines ? m_fHorizontalLineWidth : 0.0f;
    // A button at the cell's right edge narrows the content.
    const auto button = [&](float fWidth) {
        const RectF rc(rcCell.X + rcCell.Width - fLineX - fWidth, rcCell.Y + fLineY, fWidth,
                       rcCell.Height - fLineY);
        content.Width = std::max(0.0f, rc.X - content.X);
        return rc;
    };
    const auto arrow = [&](const RectF& rc, Gdiplus::PointF* pPoints) {
        // The arrow is half as high as it is wide: a side of 8 around the centre (50, 10) gives
        // (46, 8), (54, 8) and the tip (50, 12).
        const float fSide = std::min(std::min(rc.Width, rc.Height) - 2.0f, m_fComboArrowMaxSize);
        const float cx = rc.X + rc.Width / 2.0f;
        const float cy = rc.Y + rc.Height / 2.0f;
        pPoints[0] = PointF(cx - fSide / 2.0f, cy - fSide / 4.0f);
        pPoints[1] = PointF(cx + fSide / 2.0f, cy - fSide / 4.0f);
        pPoints[2] = PointF(cx, cy + fSide / 4.0f);
    };
    // The button comes before the alignment below, because it narrows the content: right-aligned
    // text then ends at the button and not beneath it.
    if (auto* pCombo = dynamic_cast<CGridCellCombo*>(&cell)) {
        pCombo->m_rcButton = button(m_fComboButtonWidth);
        arrow(pCombo->m_rcButton, pCombo->m_arrow);
    } else if (auto* pDetails = dynamic_cast<CGridCellDetails*>(&cell)) {
        const RectF rc = button(m_fDetailsButtonWidth);
        pDetails->m_rcButton = RECT{static_cast<LONG>(std::floor(rc.X)), static_cast<LONG>(std::floor(rc.Y)),
                                    static_cast<LONG>(std::ceil(rc.X + rc.Width)),
                                    static_cast<LONG>(std::ceil(rc.Y + rc.Height))};
        const int nWidth = pDetails->m_rcButton.right - pDetails->m_rcButton.left;
        const int nHeight = pDetails->m_rcButton.bottom - pDetails->m_rcButton.top;
        // The dot is sized so that seven fit across and three down, which leaves a rim around the
        // row of dots.
        const int c = std::min(std::min(nWidth / 7, nHeight / 3), static_cast<int>(std::ceil(m_fDetailsDotMaxSize)));
        // Three dots with a dot's width between them take 5 * c. A button 21 wide with c = 3 has 6
        // left over, so the dots start 3, 9 and 15 pixels from its left edge.
        const int nLeft = static_cast<int>(std::ceil(static_cast<float>(pDetails->m_rcButton.left) +
                                                     static_cast<float>(nWidth - 5 * c) / 2.0f));
        const int nTop = pDetails->m_rcButton.top + (nHeight - c) / 2;
        for (int i = 0; i < 3; ++i)
            pDetails->m_rcDots[i] = RECT{nLeft + 2 * c * i, nTop, nLeft + 2 * c * i + c, nTop + c};
    }
    places.rcContent = content;

    const SizeF size(cell.m_rcContent.Width, cell.m_rcContent.Height);
    const auto start = [](int nHow, float fFrom, float fRoom, float fSize) {
        return nHow == 2 ? fFrom + (fRoom - fSize) / 2.0f : nHow == 3 ? fFrom + fRoom - fSize : fFrom;
    };
    float x = start(nAlign, content.X, content.Width, size.Width);
    const float y = start(nVAlign, content.Y, content.Height, size.Height);
    if (auto* pColor = dynamic_cast<CGridCellColorPicker*>(&cell)) {
        // The button is taken off first, so the swatch is centred in what remains. A swatch higher
        // than the content is lowered to fit: 20 in a content of 14 becomes 14.
        pColor->m_rcButton = button(m_fColorButtonWidth);
        const float fHeight = std::min(m_fColorSwatchHeight, content.Height);
        pColor->m_rcSwatch = RectF(content.X + (content.Width - m_fColorSwatchWidth) / 2.0f,
                                   content.Y + (content.Height - fHeight) / 2.0f, m_fColorSwatchWidth, fHeight);
        pColor->m_rcSwatchColor = pColor->m_rcSwatch;
        places.rcContent = content;
        cell.m_rcContent.X = pColor->m_rcSwatch.X;
        cell.m_rcContent.Y = pColor->m_rcSwatch.Y;
        // A colour cell has no text or picture to place, so those two places are left untouched.
        return;
    }
    cell.m_rcContent.X = x;
    cell.m_rcContent.Y = y;
    // The index tests keep header cells, with row or column -1, from getting a box.
    if (cell.m_nKind == CGridCell::kindCheckBox && cell.m_nRow >= 0 && cell.m_nColumn >= 0) {
        // The box at the left, centred; the text after it and the gap.
        cell.m_rcPicture = RectF(x, y + (size.Height - m_fCheckBoxSize) / 2.0f, m_fCheckBoxSize, m_fCheckBoxSize);
        x += m_fCheckBoxSize + m_fCheckBoxGap;
    }
    // The picture sits in a box of its own that can be larger than the picture, so that pictures
    // of different sizes still leave the texts aligned.
    const RectF& box = cell.m_rcPictureBox;
    const float fTextHeight = cell.m_rcText.Height;
    float fTextY = y;
    if (cell.GetPicture() != nullptr) {
        const float fMargin = (box.Width - cell.m_rcPicture.Width) / 2.0f;
        // The higher of box and text sets the line and the other is centred against it. At y = 10,
        // a box of 24 with a text of 14 puts the text at 15; a box of 10 with the same text puts
        // the box at 12.
        const float fBoxY = box.Height >= fTextHeight ? y : y + (fTextHeight - box.Height) / 2.0f;
        cell.m_rcPicture.X = x + fMargin;
        cell.m_rcPicture.Y = fBoxY + (box.Height - cell.m_rcPicture.Height) / 2.0f;
        if (box.Height >= fTextHeight)
            fTextY = y + (box.Height - fTextHeight) / 2.0f;
        x += box.Width;
    }
    cell.m_rcText.X = x;
    cell.m_rcText.Y = fTextY;
    // Copied last, once box, picture and text have their final positions.
    places.rcText = cell.m_rcText;
    places.rcPicture = cell.m_rcPicture;
}

// --- Scrolling ---------------------------------------------------------------------------------

void CGridLayoutParams::SetFirstVisibleRow(int nRow)
{
    const int nRows = GetRowCount();
    // At least one row counts as fitting, so even a very low data area can be scrolled to the last
    // row.
    const int nFully = std::max(1, RowsFitting(std::max(0.0f, m_rcData.Height)));
    // The last page stays full: with 100 rows and 10 fitting the first row goes from 0 to 90, and
    // when all rows fit it is 0.
    nRow = nRows <= nFully ? 0 : std::clamp(nRow, 0, nRows - nFully);
    if (nRow != m_nFirstRow) {
        m_nFirstRow = nRow;
        UpdateVisibleCells();
    }
    // Set even when the row has not changed, so that a bar dragged past the limit returns to the
    // row actually shown.
    if (m_pVerticalBar != nullptr)
        m_pVerticalBar->SetPosition(static_cast<float>(m_nFirstRow));
}

void CGridLayoutParams::SetHorizontalOffset(float fOffset)
{
    // The offset is taken as given, without a range check, so callers must limit it as
    // EnsureColumnVisible does. An equal value skips the costly update.
    if (fOffset == m_fHorizontalOffset)
        return;
    m_fHorizontalOffset = fOffset;
    UpdateVisibleCells();
}

BOOL CGridLayoutParams::EnsureRowVisible(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return FALSE;
    // Only whole rows count as visible, so a row cut off at the bottom is scrolled in.
    if (nRow >= m_nFirstRow && nRow <= m_nLastFullyVisibleRow)
        return FALSE;
    // Scrolls no further than needed: a row above becomes the first one, a row below the last
    // whole one. With rows 10 to 19 in view, row 25 gives a first row of 10 + 25 - 19 = 16.
    if (nRow < m_nFirstRow)
        SetFirstVisibleRow(nRow);
    else
        SetFirstVisibleRow(std::max(0, m_nFirstRow + nRow - m_nLastFullyVisibleRow));
    return TRUE;
}

BOOL CGridLayoutParams::EnsureColumnVisible(int nColumn)
{
    // When all columns fit there is nothing to scroll; leaving here also keeps the upper limit of
    // the clamp below above 0.
    if (nColumn < 0 || nColumn >= GetColumnCount() || GetTotalWidth() <= m_rcData.Width)
        return FALSE;
    float fLeft = 0.0f;
    for (int c = 0; c < nColumn; ++c)
        fLeft += static_cast<float>(m_pMatrix->GetColumnWidthItem(c).m_nWidth);
    const float fWidth = static_cast<float>(m_pMatrix->GetColumnWidthItem(nColumn).m_nWidth);
    float fOffset = m_fHorizontalOffset;
    // A column to the right is moved in just far enough: from 300 to 400 in an area of 250 it
    // needs an offset of 150. One wider than the area shows its left edge.
    if (fLeft < fOffset)
        fOffset = fLeft;
    else if (fLeft + fWidth > fOffset + m_rcData.Width)
        fOffset = fWidth <= m_rcData.Width ? fLeft + fWidth - m_rcData.Width : fLeft;
    fOffset = std::clamp(fOffset, 0.0f, GetTotalWidth() - m_rcData.Width);
    SetHorizontalOffset(fOffset);
    // SetHorizontalOffset does not move the bar, so it is set here. The answer is TRUE even if the
    // column was already in view.
    if (m_pHorizontalBar != nullptr)
        m_pHorizontalBar->SetPosition(fOffset);
    return TRUE;
}

BOOL CGridLayoutParams::EnsureCellVisible(int nRow, int nColumn)
{
    // Both calls are made before the results are joined; inside the || a scrolled row would skip
    // the column.
    const BOOL bRow = EnsureRowVisible(nRow);
    const BOOL bColumn = EnsureColumnVisible(nColumn);
    return bRow || bColumn;
}

// --- Hit tests -----------------------------------------------------------------------------------

int CGridLayoutParams::HitTestColumn(float x) const
{
    // UpdateVisibleCells rebuilds the spans under this lock, so the search must hold it too.
    CSingleLock lock(&m_lock, TRUE);
    // Rounds down and not toward 0: -0.5 must become -1, or it would hit a column that starts at
    // 0.
    const int nX = static_cast<int>(std::floor(x));
    for (size_t c = 0; c < m_columnSpans.size(); ++c) {
        if (nX >= m_columnSpans[c].left && nX < m_columnSpans[c].right)
            return static_cast<int>(c);
    }
    return -1;
}

int CGridLayoutParams::HitTestRow(float x, float y) const
{
    // The empty space right of the last column belongs to no row, although it lies in the data
    // area.
    if (!InRectF(m_rcData, x, y) || m_nRowHeight <= 0 || m_columnSpans.empty() ||
        std::floor(x) >= static_cast<float>(m_columnSpans.back().right))
        return -1;
    // The pitch gives the row at once: the top of the first row in view is
    // the data area's top.
    const float fTop = std::ceil(m_rcData.Y);
    // With the top at 40, rows of 25 and first row 10, a point at y = 95 gives 55 / 25, rounded
    // down to 2, and so row 12.
    const int nRow = m_nFirstRow + static_cast<int>(std::floor((std::floor(y) - fTop) / static_cast<float>(m_nRowHeight)));
    // A short grid leaves free space below its last row; a point there gives -1.
    return nRow >= 0 && nRow < GetRowCount() ? nRow : -1;
}

POINT CGridLayoutParams::HitTestCell(float x, float y) const
{
    const int nRow = HitTestRow(x, y);
    const int nColumn = nRow >= 0 ? HitTestColumn(x) : -1;
    // The column goes in x and the row in y; a miss in either direction makes both -1.
    if (nRow < 0 || nColumn < 0)
        return POINT{-1, -1};
    return POINT{nColumn, nRow};
}

int CGridLayoutParams::HitTestColumnHeader(float x, float y) const
{
    if (!m_bColumnHeadersShown || !InRectF(m_rcColumnBandInner, x, y))
        return -1;
    // Headers use the same spans as the cells, so they scroll sideways together.
    return HitTestColumn(x);
}

int CGridLayoutParams::HitTestRowHeader(float x, float y) const
{
    if (!m_bRowHeadersShown || !InRectF(m_rcRowBandInner, x, y) || m_nRowHeight <= 0)
        return -1;
    // Counted from the data area's top like HitTestRow, so that a header and its cells give the
    // same row. The columns are not asked, so row headers can be hit in a grid without any.
    const int nRow = m_nFirstRow + static_cast<int>(std::floor((std::floor(y) - std::ceil(m_rcData.Y)) /
                                                               static_cast<float>(m_nRowHeight)));
    return nRow >= 0 && nRow < GetRowCount() ? nRow : -1;
}
