#pragma once
// The geometry of the combo box: a framed box of the style's box height,
// centred in the control, holding the current item's picture and text in
// its text area and the drop-down button with its downward arrow at its
// right end; and where the current item goes in the text area. Values
// from the combo-box style's first half.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"

#include <array>
#include <memory>

class CMOMVX_ControlStyle;
class CMorvexComboList;

// The combo box's looks, in the order the style names them.
enum class ComboBoxState { Normal, Hover, Open, Disabled };
inline constexpr int kComboBoxStateCount = 4;

class CComboBoxLayoutParams : public CParams {
public:
    struct StateLook {
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB shadow = 0x00000000;
        CColorGradient fill;
        CColorGradient frame;
        Gdiplus::ARGB arrow = 0xFF000000;
        CColorGradient buttonFill;
        CColorGradient buttonFrame;
    };

    CComboBoxLayoutParams();
    ~CComboBoxLayoutParams() override;

    // Takes the style (not owned) and the measuring graphics (owned):
    // design size, font and unscaled values, drawn at the design size.
    void AttachStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    void Recalculate() override;
    // The list's current item in the text area; an empty content when
    // there is no list or no current item.
    void LayoutCurrentItem();

    void SetList(CMorvexComboList* pList) { m_pList = pList; }
    CMorvexComboList* GetList() const { return m_pList; }
    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    const StateLook& GetLook(ComboBoxState state) const { return m_looks[static_cast<size_t>(state)]; }

    // --- Style values ---------------------------------------------------------------
    BOOL m_bScaleWithSize = FALSE;
    int m_nTextAlignment = 1;   // 1 left, 2 centre, 3 right
    float m_fBoxHeight = 0.0f;
    float m_fCornerRadius = 0.0f;
    float m_fFrameWidth = 0.0f;
    float m_fShadowOffset = 0.0f;
    float m_fButtonCornerRadius = 0.0f;
    float m_fButtonFrameWidth = 0.0f;
    float m_fPadX = 0.0f;
    float m_fPadY = 0.0f;
    float m_fTextIndent = 0.0f;
    float m_fTextOffsetY = 0.0f;
    float m_fImageGap = 0.0f;
    float m_fButtonWidth = 0.0f;
    float m_fArrowSize = 0.0f;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    std::unique_ptr<Gdiplus::Font> m_pFont;
    float m_fBaseFontSize = 0.0f;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;

    // --- Areas (drawn-rectangle coordinates) ------------------------------------------
    Gdiplus::RectF m_rcBox{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcTextArea{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcButton{0.0f, 0.0f, 0.0f, 0.0f};
    // In the window's client coordinates, right and bottom outside.
    RECT m_rcTextBounds{0, 0, 0, 0};
    RECT m_rcButtonBounds{0, 0, 0, 0};
    std::array<Gdiplus::PointF, 3> m_arrow{};

    // --- The current item -----------------------------------------------------------------
    Gdiplus::SizeF m_contentSize{0.0f, 0.0f};
    Gdiplus::PointF m_contentOrigin{0.0f, 0.0f};
    Gdiplus::RectF m_rcText{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcImage{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::SizeF m_imagePixels{0.0f, 0.0f};

    // The list's place in the combo box's client coordinates.
    RECT m_rcList{0, 0, 0, 0};

private:
    void ReadScaledValues(float fScale, bool bFrame);
    void MakeFont(float fSize);

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMorvexComboList* m_pList = nullptr;
    std::array<StateLook, kComboBoxStateCount> m_looks;
};
