/*
 * Turns a menu's style record, caption and measured items into the rectangles used for painting
 * and hit testing. LoadStyle copies lengths, colours and fonts from the record; Layout then sizes
 * the columns, caption and frame and ends by placing the items through LayoutItems. The items must
 * have been measured before that, because column width and total height come from their array.
 * SetBounds only records where the finished menu stands, and HitTest searches the rectangles left
 * by the latest layout.
 */
#include "controls/menu/CMenuLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/menu/CMorvexMenuItem.h"
#include "controls/menu/CMorvexMenuItemArray.h"
#include "platform/gdi/CRect.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

// Null without a log font or a usable size; the layout and the drawing test the pointer before
// they use the font. The negated comparison refuses a NaN size too.
std::unique_ptr<Font> MakeFont(Graphics* pGraphics, const LOGFONT* pLogFont, float& fSize)
{
    fSize = pLogFont != nullptr ? GetFontSizeFromLogFont(pGraphics, pLogFont) : 0.0f;
    if (pLogFont == nullptr || !(fSize > 0.0f))
        return nullptr;
    return std::make_unique<Font>(pLogFont->lfFaceName, fSize, FontStyleFromLogFont(*pLogFont), UnitWorld);
}

// The record names a state's values after the item text ("Item...") and
// the second text ("Detail...").
CMenuLayoutParams::ItemLook ReadLook(const CColorStyleValues& values, LPCSTR lpszState)
{
    // The state goes into the middle of each name: "Hot" gives ItemHotTextColor, DetailHotColor
    // and ItemHotBorderGradient.
    const CString state = lpszState;
    CMenuLayoutParams::ItemLook look;
    look.text = values.Color("Item" + state + "TextColor", look.text);
    look.textShadow = values.Color("Item" + state + "ShadowColor", look.textShadow);
    look.second = values.Color("Detail" + state + "Color", look.second);
    look.secondShadow = values.Color("Detail" + state + "ShadowColor", look.secondShadow);
    look.background = values.Gradient("Item" + state + "Gradient");
    look.border = values.Gradient("Item" + state + "BorderGradient");
    return look;
}

}  // namespace

// Only the addresses of the caption and the items are kept, so both must outlive this object; a
// changed caption is seen at the next Layout.
CMenuLayoutParams::CMenuLayoutParams(const CString* pCaption, CMorvexMenuItemArray* pItems)
    : m_pItems(pItems)
    , m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
    , m_pCaption(pCaption)
{
    m_pFormat->SetAlignment(StringAlignmentCenter);
}

CMenuLayoutParams::~CMenuLayoutParams() = default;

// Can be called again for a new style. A null graphics keeps the measuring graphics set earlier; a
// null style clears m_pStyle but keeps the lengths, colours and fonts already loaded.
void CMenuLayoutParams::LoadStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    if (pGraphics != nullptr)
        SetMeasure(pGraphics);
    m_pStyle = pStyle;
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());
    m_fScale = 1.0f;
    const CColorStyleValues values(pStyle);

    // The record's names: Margin for the padding inside the frame, Title
    // for the caption, Icon for the image, IconColumn for the gutter.
    const struct {
        LPCSTR lpszName;
        float* pValue;
    } lengths[] = {
        {"CornerRadius", &m_fCornerRadius},
        {"BorderWidth", &m_fBorderWidth},
        {"MarginX", &m_fPaddingX},
        {"MarginY", &m_fPaddingY},
        {"TitlePaddingX", &m_fCaptionPaddingX},
        {"TitlePaddingY", &m_fCaptionPaddingY},
        {"TitleShadowOffset", &m_fCaptionShadowOffset},
        {"ItemPaddingX", &m_fItemPaddingX},
        {"ItemPaddingY", &m_fItemPaddingY},
        {"ItemSpacing", &m_fItemSpacing},
        {"SeparatorWidth", &m_fSeparatorWidth},
        {"ItemShadowOffset", &m_fItemTextShadowOffset},
        {"DetailShadowOffset", &m_fSecondTextShadowOffset},
        {"ItemCornerRadius", &m_fItemCornerRadius},
        {"ItemBorderWidth", &m_fItemBorderWidth},
        {"IconWidth", &m_fImageWidth},
        {"IconHeight", &m_fImageHeight},
        {"IconPadding", &m_fImagePadding},
        {"IconColumnCornerRadius", &m_fGutterCornerRadius},
        {"IconColumnBorderWidth", &m_fGutterBorderWidth},
    };
    for (const auto& length : lengths)
        *length.pValue = values.Float(length.lpszName);

    m_nCaptionAlignment = values.Int("TitleAlignment", 1);
    m_nCaptionPosition = values.Int("TitlePosition", 1);
    m_background = values.Gradient("BackgroundGradient");
    m_border = values.Gradient("BorderGradient");
    m_gutterBackground = values.Gradient("IconColumnGradient");
    m_gutterBorder = values.Gradient("IconColumnBorderGradient");
    m_captionColor = values.Color("TitleColor", 0xFF000000);
    m_captionShadowColor = values.Color("TitleShadowColor", 0);
    m_separatorColor = values.Color("SeparatorColor", 0xFF000000);
    m_focusFrameColor = values.Color("FocusColor", 0xFF000000);
    m_plain = ReadLook(values, "");
    m_hover = ReadLook(values, "Hot");
    m_pressed = ReadLook(values, "Pressed");

    m_pCaptionFont = MakeFont(GetMeasure(), values.Font("TitleFont"), m_fCaptionFontSize);
    m_pItemFont = MakeFont(GetMeasure(), values.Font("ItemFont"), m_fItemFontSize);
    m_pSecondFont = MakeFont(GetMeasure(), values.Font("DetailFont"), m_fSecondFontSize);
    // Needs both fonts; with one missing the two texts are laid out without a shift.
    m_fBaselineOffset =
        m_pItemFont && m_pSecondFont ? GetBaselineDifference(*m_pItemFont, *m_pSecondFont) : 0.0f;
}

void CMenuLayoutParams::Recalculate()
{
    Layout();
}

// Works from the origin to the columns, then the frame, then the items. Only the caption is
// measured here, so the items need their measurements beforehand.
void CMenuLayoutParams::Layout()
{
    const int nCount = m_pItems != nullptr ? m_pItems->GetCount() : 0;
    m_bHasSubmenu = FALSE;
    for (int i = 0; i < nCount; ++i) {
        if (m_pItems->GetAt(i)->m_nKind == CMorvexMenuItem::kSubmenu)
            m_bHasSubmenu = TRUE;
    }
    m_bHasCaption = m_pCaption != nullptr && !m_pCaption->IsEmpty();

    float x0 = m_fBorderWidth + m_fPaddingX;
    float y0 = m_fBorderWidth + m_fPaddingY;
    SizeF caption(0.0f, 0.0f);
    float fCaptionBoxWidth = 0.0f;
    float fCaptionBand = 0.0f;
    if (m_bHasCaption) {
        if (m_pCaptionFont)
            caption = MeasureText(GetMeasure(), *m_pCaption, *m_pCaptionFont);
        fCaptionBoxWidth = caption.Width + 2.0f * m_fCaptionPaddingX;
        fCaptionBand = caption.Height + 2.0f * m_fCaptionPaddingY;
        // A caption above pushes the items down by its whole band; one below leaves the origin
        // alone and only adds to the height.
        if (m_nCaptionPosition == 1)
            y0 += fCaptionBand;
    }
    m_fItemsX = x0;
    m_fItemsY = y0;

    // Example: a gutter border of 1, image padding of 2 and image width of 16 give G = 2 * (1 + 2)
    // + 16 = 22. With T = 120 and an arrow column of 16, W is 158.
    const float G = 2.0f * (m_fGutterBorderWidth + m_fImagePadding) + m_fImageWidth;
    const float fWidest = m_pItems != nullptr ? m_pItems->GetWidestWidth() : 0.0f;
    const float T = std::max(fWidest, fCaptionBoxWidth);
    const float A = m_bHasSubmenu ? m_fImageWidth : 0.0f;
    const float W = G + T + A;
    const float H = m_pItems != nullptr ? m_pItems->GetTotalHeight() : 0.0f;
    m_rcGutter = RectF(x0, y0, G, H);
    m_rcTextColumn = RectF(x0 + G, y0, T, H);
    m_rcArrowColumn = RectF(x0 + G + T, y0, A, H);
    m_rcItems = RectF(x0, y0, W, H);

    if (m_bHasCaption) {
        float x = x0 + m_fCaptionPaddingX;
        if (m_nCaptionAlignment == 2)
            x = x0 + (W - caption.Width) / 2.0f;
        else if (m_nCaptionAlignment == 3)
            x = x0 + W - caption.Width - m_fCaptionPaddingX;
        // With a caption above, y0 already includes the band, so this steps back up into it: a
        // margin of 5, caption height 14 and padding 3 make y0 = 25 and y = 25 - 3 - 14 = 8.
        const float y =
            m_nCaptionPosition == 1 ? y0 - m_fCaptionPaddingY - caption.Height : y0 + H + m_fCaptionPaddingY;
        m_rcCaption = RectF(x, y, caption.Width, caption.Height);
    } else {
        m_rcCaption = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    }

    // Frame and padding count on both sides; the caption band counts once and is 0 without a
    // caption.
    m_rcBackground = RectF(0.0f, 0.0f, W + 2.0f * (m_fPaddingX + m_fBorderWidth),
                           H + 2.0f * (m_fPaddingY + m_fBorderWidth) + fCaptionBand);
    m_fWidth = std::ceil(m_rcBackground.Width);
    m_fHeight = std::ceil(m_rcBackground.Height);
    m_rcBounds = RECT{0, 0, static_cast<LONG>(m_fWidth), static_cast<LONG>(m_fHeight)};
    // Drawn at its natural size, whatever rectangle the host proposed.
    m_fDrawWidth = m_fWidth;
    m_fDrawHeight = m_fHeight;
    m_nDrawWidth = static_cast<int>(m_fWidth);
    m_nDrawHeight = static_cast<int>(m_fHeight);
    // Last, since the items take their places from the columns and from m_rcBounds set above.
    LayoutItems();
}

// Stacks the items from m_fItemsY down. The running y is not rounded here, only each item's top
// is, so rounding does not add up along the menu.
void CMenuLayoutParams::LayoutItems()
{
    const int nCount = m_pItems != nullptr ? m_pItems->GetCount() : 0;
    const RectF& text = m_rcTextColumn;
    const float fTextAndArrow = text.Width + m_rcArrowColumn.Width;
    const float d = m_fBaselineOffset;
    float y = 0.0f;
    for (int i = 0; i < nCount; ++i) {
        CMorvexMenuItem& item = *m_pItems->GetAt(i);
        const float fTop = std::ceil(m_fItemsY + y);
        if (item.IsSeparator()) {
            item.m_fLineX = text.X + m_fItemPaddingX;
            item.m_fLineY = m_fItemsY + y + m_fItemPaddingY;
            item.m_fLineLength = std::max(0.0f, fTextAndArrow - 2.0f * m_fItemPaddingX);
            item.m_rcItem = RectF(m_fItemsX, fTop, m_rcItems.Width, item.m_fHeight);
            item.m_rcHit = RECT{0, 0, 0, 0};
            y += item.m_fHeight + m_fItemSpacing;
            continue;
        }
        const float K = item.m_textSize.Height;
        const float L = item.m_secondSize.Height;
        const float S = item.m_imageCellSize.Height;
        const float Y = fTop + m_fItemPaddingY;
        float fTextY = Y;
        float fSecondY = Y;
        float fCellY = Y;
        float fHeight = 0.0f;
        // The cases differ in which part sets the height: the item text, the second text or,
        // otherwise, the image cell. That part starts at Y, the others are placed against it, and
        // d keeps both texts on one baseline. Example: K = 16, L = 12, S = 10, Y = 23, d = 2 and a
        // padding of 3 put the text at 23, the second text at 25 and the cell at 23 + 8 - 5 = 26,
        // with a height of 22.
        if (L < K && K > S) {
            fTextY = Y;
            fSecondY = fTextY + d;
            fCellY = Y + K / 2.0f - S / 2.0f;
            fHeight = K + 2.0f * m_fItemPaddingY;
        } else if (L > K && L > S) {
            fSecondY = Y;
            fTextY = fSecondY - d;
            fCellY = Y + L / 2.0f - S / 2.0f;
            fHeight = L + 2.0f * m_fItemPaddingY;
        } else {
            // The image cell is the tallest, or both texts are equally high.
            fCellY = Y;
            if (L < K) {
                fTextY = Y + S / 2.0f - K / 2.0f;
                fSecondY = fTextY + d;
            } else {
                fSecondY = Y + S / 2.0f - L / 2.0f;
                fTextY = fSecondY - d;
            }
            fHeight = S + 2.0f * m_fItemPaddingY;
        }
        const float fItemHeight = std::ceil(fHeight);
        item.m_rcItem = RectF(m_fItemsX, fTop, m_rcItems.Width, fItemHeight);
        item.m_rcText = RectF(text.X + m_fItemPaddingX, fTextY, item.m_textSize.Width, K);
        // Right-aligned at the end of the text column.
        item.m_rcSecondText = RectF(text.X + text.Width - m_fItemPaddingX - item.m_secondSize.Width, fSecondY,
                                    item.m_secondSize.Width, L);
        item.m_rcImageCell =
            RectF(m_rcGutter.X + m_fGutterBorderWidth, fCellY, item.m_imageCellSize.Width, S);
        item.m_rcImage = RectF(item.m_rcImageCell.X + m_fImagePadding, fCellY + m_fImagePadding, m_fImageWidth,
                               m_fImageHeight);
        item.m_rcArrow = item.m_nKind == CMorvexMenuItem::kSubmenu
                             ? RectF(m_rcArrowColumn.X, item.m_rcImage.Y, m_fImageWidth, m_fImageHeight)
                             : RectF(0.0f, 0.0f, 0.0f, 0.0f);
        const LONG nHitTop = static_cast<LONG>(std::floor(fTop));
        // Spans the whole window width, frame and paddings included, so a click beside the text
        // still finds the item.
        item.m_rcHit = RECT{0, nHitTop, m_rcBounds.right, nHitTop + static_cast<LONG>(fItemHeight)};
        y += item.m_fHeight + m_fItemSpacing;
    }
}

// Keeps the place only; the size comes from the last Layout, which must run first. CMorvexMenu
// reads m_nDrawLeft and m_nDrawTop back to place submenus, so each move has to be recorded here.
void CMenuLayoutParams::SetBounds(const RECT& rcPlaced)
{
    m_rcWindow = rcPlaced;
    m_fScale = 1.0f;
    m_fOffsetX = 0.0f;
    m_fOffsetY = 0.0f;
    m_nDrawLeft = rcPlaced.left;
    m_nDrawTop = rcPlaced.top;
    m_fDrawWidth = m_fWidth;
    m_fDrawHeight = m_fHeight;
    m_nDrawWidth = static_cast<int>(m_fWidth);
    m_nDrawHeight = static_cast<int>(m_fHeight);
}

// PtInRect leaves out the right and bottom edges, so touching items do not both match: with rows
// 20 to 42 and 42 to 64, y = 42 belongs to the second.
int CMenuLayoutParams::HitTest(POINT point) const
{
    const int nCount = m_pItems != nullptr ? m_pItems->GetCount() : 0;
    for (int i = 0; i < nCount; ++i) {
        const CMorvexMenuItem& item = *m_pItems->GetAt(i);
        if (!item.IsSeparator() && ::PtInRect(&item.m_rcHit, point))
            return i;
    }
    return -1;
}
