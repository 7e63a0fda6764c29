#pragma once
// One picture button of the radio toolbar: its picture, the command it
// posts when chosen, whether it can be chosen, its two tooltips (the
// hover one and the one of the selected button) and the places the
// layout gives it.

#include "controls/tooltip/CMorvexTooltip.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CRTBButton {
public:
    CRTBButton() = default;
    virtual ~CRTBButton() = default;

    Gdiplus::Bitmap* m_pPicture = nullptr;   // the toolbar's picture list owns it
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    UINT m_nMessage = 0;
    int m_nParam = 0;
    BOOL m_bEnabled = TRUE;
    std::unique_ptr<CMorvexTooltip> m_pTooltips[2];

    Gdiplus::RectF m_rcButton, m_rcFrame, m_rcNormalPicture, m_rcHoverPicture, m_rcSelectedPicture;
    RECT m_rcHit{0, 0, 0, 0};
    POINT m_anchor{0, 0};
};
