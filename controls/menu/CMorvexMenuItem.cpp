/*
 * Works out how much room one menu entry needs and frees what the entry owns. Measure reads the
 * texts, the image pointer and the layout's fonts and lengths, and leaves the sizes in the item,
 * where the item array picks them up for its sums. Nothing measures again by itself, so a changed
 * text or layout needs another Measure, followed by new sums.
 */
#include "controls/menu/CMorvexMenuItem.h"

#include "controls/drawing/ControlDrawing.h"
#include "controls/menu/CMenuLayoutParams.h"
#include "controls/menu/CMorvexMenu.h"

#include <cmath>

using namespace Gdiplus;

namespace {

SizeF MeasuredSize(Graphics* pGraphics, const CString& text, const Font* pFont)
{
    // An empty text or a missing font counts as zero size, so the font is never dereferenced when
    // null.
    if (text.IsEmpty() || pFont == nullptr)
        return SizeF(0.0f, 0.0f);
    const SizeF size = MeasureText(pGraphics, text, *pFont);
    return SizeF(std::ceil(size.Width), std::ceil(size.Height));
}

}  // namespace

CMorvexMenuItem::CMorvexMenuItem(int nKind, const CString& text, const CString& secondText)
    : m_nKind(nKind)
    , m_strText(text)
    , m_strSecondText(secondText)
    , m_bSeparator(nKind == kSeparator)
{
}

CMorvexMenuItem::~CMorvexMenuItem()
{
    // A bitmap that other code also uses must come with this flag off, or it is deleted here under
    // its other users.
    if (m_bOwnsImage)
        delete m_pImage;
    m_pImage = nullptr;
    delete m_pSubmenu;
    m_pSubmenu = nullptr;
}

BOOL CMorvexMenuItem::ShowsImage() const
{
    if (m_pImage == nullptr)
        return FALSE;
    // Only drawing depends on the check state. Measure reserves the image cell either way, so
    // checking an item does not change its size.
    return (m_nKind != kCheck && m_nKind != kRadio) || m_bChecked;
}

void CMorvexMenuItem::Measure(Graphics* pGraphics, const CMenuLayoutParams& layout)
{
    const float px = layout.m_fItemPaddingX;
    const float py = layout.m_fItemPaddingY;
    m_textSize = SizeF(0.0f, 0.0f);
    m_secondSize = SizeF(0.0f, 0.0f);
    if (m_bSeparator) {
        m_bHasText = m_bHasSecondText = m_bHasImage = FALSE;
        m_fWidth = 0.0f;
        m_fHeight = std::ceil(2.0f * py + layout.m_fSeparatorWidth);
        m_imageCellSize = SizeF(0.0f, 0.0f);
        return;
    }
    m_bHasText = !m_strText.IsEmpty();
    m_bHasSecondText = !m_strSecondText.IsEmpty();
    m_bHasImage = m_pImage != nullptr;
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    if (m_bHasText) {
        m_textSize = MeasuredSize(pGraphics, m_strText, layout.m_pItemFont.get());
        fWidth = m_textSize.Width + 2.0f * px;
        fHeight = m_textSize.Height + 2.0f * py;
        // Each text brings its own padding on both sides: widths 50 and 30 with padding 4 give 58
        // + 38 = 96. The taller text sets the height.
        if (m_bHasSecondText) {
            m_secondSize = MeasuredSize(pGraphics, m_strSecondText, layout.m_pSecondFont.get());
            fWidth += m_secondSize.Width + 2.0f * px;
            if (m_textSize.Height < m_secondSize.Height)
                fHeight = m_secondSize.Height + 2.0f * py;
        }
    } else if (m_bHasSecondText) {
        m_secondSize = MeasuredSize(pGraphics, m_strSecondText, layout.m_pSecondFont.get());
        fWidth = m_secondSize.Width + 2.0f * px;
        fHeight = m_secondSize.Height + 2.0f * py;
    }
    // Every item has an image cell, so that all texts start in one column
    // and an item is never lower than its image.
    m_imageCellSize = SizeF(std::ceil(layout.m_fImageWidth + 2.0f * layout.m_fImagePadding),
                            std::ceil(layout.m_fImageHeight + 2.0f * layout.m_fImagePadding));
    // A text 15 high with padding 3 asks for 21, but an image cell 20 high raises the item to 26.
    // The width counts the texts only, not the cell.
    if (m_imageCellSize.Height + 2.0f * py > fHeight)
        fHeight = m_imageCellSize.Height + 2.0f * py;
    m_fWidth = std::ceil(fWidth);
    m_fHeight = std::ceil(fHeight);
}

CMorvexMenuItem* CMorvexMenuItem::AddCheckItem(const CString& text, UINT nMessage, INT_PTR nValue, CWnd* pTarget,
                                               BOOL bClosesMenu, BOOL bChecked, LPCTSTR lpszSecondText,
                                               BOOL bOwnsImage)
{
    if (m_pSubmenu == nullptr)
        return nullptr;
    return m_pSubmenu->AddCheckItem(text, nMessage, nValue, pTarget, bClosesMenu, bChecked, lpszSecondText,
                                    bOwnsImage);
}
