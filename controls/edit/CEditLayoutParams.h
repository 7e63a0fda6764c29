#pragma once
// The edit's geometry and look: the panel, the text area inside its frame
// and padding, the font, where the text starts and how far it is scrolled,
// the caret and the selection rectangles, and the colours of the editable
// and the read-only look. A text wider (or higher) than the area starts at
// its left (top) whatever the alignment, and is shifted only as far as the
// caret needs to stay inside.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"

#include <memory>

class CMOMVX_ControlStyle;
class CMorvexEdit;
class CMorvexEditModel;

// The colours of one look.
struct EditLook {
    CColorGradient fill;
    CColorGradient frame;
    Gdiplus::ARGB text = 0xFF000000;
    Gdiplus::ARGB shadow = 0x00000000;
};

// The sizes the style gives in design pixels, and scaled.
struct EditMetrics {
    float fCornerRadius = 0.0f;
    float fFrameWidth = 0.0f;
    float fPadX = 0.0f;
    float fPadY = 0.0f;
    float fShadowOffset = 0.0f;
    float fCaretWidth = 1.0f;
};

class CEditLayoutParams : public CParams {
public:
    enum Alignment : int { kAlignNear = 1, kAlignCentre = 2, kAlignFar = 3 };

    CEditLayoutParams(CMorvexEdit* pControl, CMorvexEditModel* pModel);
    ~CEditLayoutParams() override;

    // Takes the style (not owned) and the measuring graphics (owned; the
    // old one goes): design size, font, unscaled metrics and colours.
    void AttachStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    // Scaled metrics, panel and text area, then LayoutText. A font made
    // at another size has the text measured again first.
    void Recalculate() override;
    // The text origin from the alignment, every character placed, the
    // caret's height, then KeepCaretVisible.
    void LayoutText();
    // Scrolls the text so that the caret lies inside the area, moves the
    // system caret there, then UpdateSelectionRect.
    void KeepCaretVisible();
    void UpdateSelectionRect();

    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    const EditLook& GetLook(bool bEditable) const { return bEditable ? m_editable : m_readOnly; }
    Gdiplus::RectF GetTextRect() const { return Gdiplus::RectF(m_fTextX, m_fTextY, m_fTextWidth, m_fTextHeight); }

    CMorvexEdit* m_pControl;
    CMorvexEditModel* m_pModel;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;

    EditMetrics m_metrics;   // scaled
    // For the text now: the style's alignment while the text fits.
    int m_nHorzAlign = kAlignNear;
    int m_nVertAlign = kAlignNear;

    std::unique_ptr<Gdiplus::Font> m_pFont;
    float m_fBaseFontSize = 0.0f;
    // Drawing: one line, never cut at the layout rectangle's edge (the
    // text area clips).
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    Gdiplus::RectF m_rcBackground;
    Gdiplus::RectF m_rcTextArea;
    float m_fTextX = 0.0f;
    float m_fTextY = 0.0f;
    float m_fTextWidth = 0.0f;
    float m_fTextHeight = 0.0f;
    Gdiplus::RectF m_rcCaret;
    Gdiplus::RectF m_rcSelection;
    bool m_bHasSelection = false;

    // The style's values, unscaled.
    bool m_bScaleWithSize = true;
    EditMetrics m_styleMetrics;
    int m_nStyleHorzAlign = kAlignNear;
    int m_nStyleVertAlign = kAlignCentre;
    Gdiplus::ARGB m_selectionColor = 0xFFD6E4F5;
    Gdiplus::ARGB m_caretColor = 0xFF000000;

private:
    void MakeFont(float fSize);

    CString m_strFontFace = "Tahoma";
    INT m_nFontStyle = 0;
    EditLook m_editable;
    EditLook m_readOnly;
};
