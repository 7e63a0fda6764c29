#pragma once
// One icon of the animated toolbar: the window message it stands for, its
// picture and the colour matrix it is drawn through while enabled, the
// cell it fills, the scale of the current paint and its tooltip. The icon
// owns its picture and its tooltip.

#include "platform/gdi/Gdiplus.h"

#include <memory>

class CATBLayoutParams;
class CMOMVX_ControlStyle;
class CMorvexTooltip;

class CAnimIcon {
public:
    CAnimIcon();
    virtual ~CAnimIcon();
    CAnimIcon(const CAnimIcon&) = delete;
    CAnimIcon& operator=(const CAnimIcon&) = delete;

    // The cell at (x, y): its fill, the decorations of the hot and pressed
    // looks, the picture at the icon's scale about the cell's centre.
    void Draw(Gdiplus::Graphics* pGraphics, const CATBLayoutParams& layout, float x, float y) const;

    UINT m_nMessage = 0;
    std::unique_ptr<Gdiplus::Bitmap> m_pPicture;
    float m_fPictureWidth = 0.0f;
    float m_fPictureHeight = 0.0f;
    float m_fCellWidth = 0.0f;
    float m_fCellHeight = 0.0f;
    BOOL m_bEnabled = FALSE;
    float m_fScale = 1.0f;
    BOOL m_bPressed = FALSE;
    BOOL m_bHot = FALSE;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    std::unique_ptr<CMorvexTooltip> m_pTooltip;
    Gdiplus::ColorMatrix m_matrix;
};
