#pragma once
// The balloon another control shows beside one of its buttons: a title, a
// multi-line body text and an optional picture in a framed, rounded,
// partly transparent panel on one side of an anchor point. Its window
// stays hidden; the owner paints it with Draw in its own foreground layer
// (layer flags exactly CTRL_LAYER_BACKGROUND or CTRL_LAYER_FOREGROUND),
// around the anchor it gave with SetAnchor (or the top-left corner of the
// rectangle of MoveToRect, whichever came last), in the coordinates of the
// tooltip window's parent.
//
// The title is the control's text. Placement, alignment, distance and
// transparency come from the style unless set here: placement and
// alignment when not 0, distance and transparency when above 0. The whole
// balloon is rendered once into a cache and drawn with the transparency's
// alpha.

#include "controls/base/CMorvexControl.h"
#include "controls/tooltip/CTooltipLayoutParams.h"

#include <memory>

class CMorvexTooltip : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexTooltip)
public:
    static constexpr int kTypeId = 13137;
    static constexpr float kTransparencyUnset = -1.0f;

    CMorvexTooltip();
    ~CMorvexTooltip() override;

    // --- Control --------------------------------------------------------------------
    // The title stays as it was (no caption is loaded for the kind).
    BOOL CreateControlWindow(CWnd* pParent, const RECT* pRect) override;
    using CMorvexControl::MoveToRect;
    // The anchor goes to the rectangle's top-left corner.
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void ApplyStyle() override;
    void FillSampleContent() override;
    void SetDesignSize(int nWidth, int nHeight) override;
    // Nothing while the control is not focusable, and nothing for other
    // layer flags than exactly 1 or exactly 4.
    int Draw(Gdiplus::Graphics* pGraphics, BOOL bClip, UINT nLayers) override;
    // The balloon from its cache, at its offset from the anchor.
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;

    // --- Content --------------------------------------------------------------------------
    // The title.
    void SetText(const CString& text) override;
    const CString& GetTitle() const { return m_strCaption; }
    void SetBodyText(const CString& text);
    const CString& GetBodyText() const { return m_strBodyText; }
    using CMorvexControl::SetPicture;
    // Keeps a 32-bit premultiplied copy (the caller keeps its bitmap);
    // null removes the picture.
    virtual void SetPicture(const Gdiplus::Bitmap* pBitmap);
    const Gdiplus::Bitmap* GetPicture() const { return m_pPicture.get(); }

    // --- Overrides of the style ----------------------------------------------------------
    // 1 below, 2 left of, 3 above, 4 right of the anchor; 0 the style's.
    void SetPlacement(int nPlacement);
    int GetPlacement() const { return m_nPlacement; }
    // 1 start, 2 centre, 3 end along the anchor side; 0 the style's.
    void SetAlignment(int nAlignment);
    int GetAlignment() const { return m_nAlignment; }
    // 0 (or less) the style's.
    void SetDistance(float fDistance);
    float GetDistance() const { return m_fDistance; }
    // 0 to 1; 0 (or less) the style's.
    void SetTransparency(float fTransparency);
    float GetTransparency() const { return m_fTransparency; }

    // --- Anchor ---------------------------------------------------------------------------
    // Moves the hidden window's top-left corner and the drawn balloon's
    // anchor to the point (the parent's client coordinates).
    void SetAnchor(int x, int y);
    POINT GetAnchor() const { return m_anchor; }

    const CTooltipLayoutParams& GetLayoutParams() const { return m_layout; }

private:
    // Restyle, then measure again and drop the cache.
    void Relayout();
    // Measures again and drops the cache.
    void Remeasure();
    void RenderBalloon();
    void PaintBalloon(Gdiplus::Graphics& g) const;

    CTooltipLayoutParams m_layout;
    CString m_strBodyText;
    std::unique_ptr<Gdiplus::Bitmap> m_pPicture;
    float m_fTransparency = kTransparencyUnset;
    int m_nPlacement = 0;
    int m_nAlignment = 0;
    float m_fDistance = 0.0f;
    POINT m_anchor{0, 0};
};
