#pragma once
// The session calendar's look at its placed size: the metrics of every
// part (scaled by placed height / design height, or fixed), the fifteen
// fonts, the looks of every state, the file-type gradients, and the
// control's areas (inner area, side panel expanded and collapsed, main
// area, and the filter area, which is always empty). Unlike the base there
// is no aspect fitting: the control fills the rectangle it is given.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <memory>
#include <vector>

class CMOMVX_ControlStyle;

class CBigCalLayoutParams : public CParams {
public:
    enum Alignment : int { kAlignNear = 1, kAlignCentre = 2, kAlignFar = 3 };
    enum Font : int {
        kPanelTitleFont,
        kYearCellFont,
        kTitleFont,
        kCardTitleFont,
        kHeaderFont,
        kDayFont,
        kBigCardTitleFont,
        kBigHeaderFont,
        kBigDayFont,
        kYearLabelFont,
        kMonthLabelFont,
        kWeekLabelFont,
        kWeekdayLabelFont,
        kWeeksDayFont,
        kFilterFont,
        kFontCount
    };
    enum State : int { kNormal, kHot, kPressed, kDisabled, kMarked = kDisabled, kOtherMonth, kStateCount };

    // A look: interior and frame gradients with the text, shadow and arrow
    // colours (ARGB) of one state of one element.
    struct Look {
        CColorGradient fill;
        CColorGradient frame;
        Gdiplus::ARGB text = 0xFF000000;
        Gdiplus::ARGB shadow = 0x00000000;
        Gdiplus::ARGB arrow = 0xFF000000;
    };
    // The metrics of one kind of month card.
    struct CardMetrics {
        float fCornerRadius = 0, fFrameWidth = 0, fPaddingX = 0, fPaddingY = 0;
        float fTitleGap = 0, fTitleInset = 0, fTitleCornerRadius = 0, fTitleFrameWidth = 0, fTitlePaddingY = 0;
        float fTitleShadowOffset = 0;
        float fHeaderInsetX = 0, fHeaderInsetY = 0, fHeaderCornerRadius = 0, fHeaderFrameWidth = 0;
        float fHeaderShadowOffset = 0;
        float fDayInset = 0, fDayTextPaddingX = 0, fDayTextPaddingY = 0, fDayCornerRadius = 0, fDayFrameWidth = 0;
        float fDayShadowOffset = 0;
        int nDayHorzAlign = kAlignCentre;
        int nDayVertAlign = kAlignCentre;
        Font titleFont = kCardTitleFont;
        Font headerFont = kHeaderFont;
        Font dayFont = kDayFont;
    };

    CBigCalLayoutParams();
    ~CBigCalLayoutParams() override;

    // One gradient per row of the file-type table, from the row's colour.
    void CreateFileTypeGradients();
    // Takes the style (not owned; may be null) and the measuring graphics
    // (owned): design size, unscaled metrics, fonts at their style sizes,
    // looks.
    void BindStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pMeasure);
    // The control rectangle: scale = its height / design height (1 below a
    // height of 1, with an empty control), then Recalculate.
    void SetBounds(const RECT* pRect);
    void FitToRect(const RECT* pRect) override { SetBounds(pRect); }
    void Recalculate() override;

    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }
    const Gdiplus::Font* GetFont(Font font) const { return m_fonts[static_cast<size_t>(font)].get(); }
    float GetFontSize(Font font) const { return m_fontSizes[static_cast<size_t>(font)]; }
    const CardMetrics& GetCardMetrics(bool bBig) const { return bBig ? m_bigCard : m_card; }
    // The text's size in the font by the measuring graphics; empty without
    // a font, a text or the graphics.
    Gdiplus::SizeF TextSize(const CString& text, const Gdiplus::Font* pFont) const;
    int GetFileTypeCount() const { return static_cast<int>(m_fileTypeGradients.size()); }
    // Empty outside the table.
    const CColorGradient& GetFileTypeGradient(int nRow) const;

    // The control's side-panel flag (the control's own; may be null).
    const bool* m_pPanelPinned = nullptr;

    // --- Metrics at the placed scale (names as the control reads them) ---------
    int m_nInitialView = 1;
    bool m_bScaleFontsAndFrame = true;
    float m_fCornerRadius = 0, m_fFrameWidth = 0, m_fPaddingX = 0, m_fPaddingY = 0;
    float m_fPanelWidth = 0, m_fPanelCornerRadius = 0, m_fPanelFrameWidth = 0, m_fPanelPaddingX = 0,
          m_fPanelPaddingY = 0;
    float m_fPanelTitleGap = 0, m_fPanelArrowInset = 0, m_fPanelTitleCornerRadius = 0, m_fPanelTitleFrameWidth = 0,
          m_fPanelArrowMaxSize = 0, m_fPanelTitlePaddingY = 0, m_fPanelTitleShadowOffset = 0;
    float m_fToggleWidth = 0, m_fToggleCornerRadius = 0, m_fToggleFrameWidth = 0, m_fToggleArrowMaxSize = 0;
    float m_fYearCellInset = 0, m_fYearCellTextPaddingX = 0, m_fYearCellTextPaddingY = 0,
          m_fYearCellCornerRadius = 0, m_fYearCellFrameWidth = 0, m_fYearCellShadowOffset = 0;
    int m_nYearCellVertAlign = kAlignCentre;
    float m_fGridCornerRadius = 0, m_fGridFrameWidth = 0, m_fGridPaddingX = 0, m_fGridPaddingY = 0;
    float m_fTitleGap = 0, m_fArrowInset = 0, m_fTitleCornerRadius = 0, m_fTitleFrameWidth = 0, m_fArrowMaxSize = 0,
          m_fTitlePaddingY = 0, m_fTitleShadowOffset = 0;
    float m_fCardInset = 0;
    CardMetrics m_card;
    CardMetrics m_bigCard;
    float m_fWeeksCornerRadius = 0, m_fWeeksFrameWidth = 0, m_fWeeksPaddingX = 0, m_fWeeksPaddingY = 0;
    float m_fLabelInsetX = 0, m_fLabelInsetY = 0, m_fLabelCornerRadius = 0, m_fLabelFrameWidth = 0,
          m_fLabelTextPaddingX = 0, m_fLabelTextPaddingY = 0, m_fLabelShadowOffset = 0;
    float m_fWeeksDayInset = 0, m_fWeeksDayTextPaddingX = 0, m_fWeeksDayTextPaddingY = 0,
          m_fWeeksDayCornerRadius = 0, m_fWeeksDayFrameWidth = 0, m_fWeeksDayShadowOffset = 0;
    int m_nWeeksDayHorzAlign = kAlignCentre;
    int m_nWeeksDayVertAlign = kAlignCentre;

    // --- Looks ---------------------------------------------------------------------
    Look m_background;                  // the control
    Look m_panel;                       // the side panel
    std::array<Look, 4> m_panelTitle;   // Normal, Hot, Pressed, Disabled
    std::array<Look, 3> m_toggle;       // Normal, Hot, Pressed
    std::array<Look, 5> m_yearCell;     // Normal, Hot, Pressed, InRange (as kMarked), Disabled (as kOtherMonth)
    Look m_grid;                        // the view grids
    std::array<Look, 4> m_title;        // Normal, Hot, Pressed, Disabled
    Look m_cardLook;                    // month cards, the body of the weeks grid
    std::array<Look, 3> m_cardTitle;    // Normal, Hot, Pressed
    std::array<Look, 3> m_header;       // Normal, Hot, Pressed
    std::array<Look, 3> m_headerAlt;    // the same for even years (weeks grid)
    std::array<Look, 5> m_day;          // Normal, Hot, Pressed, Marked, OtherMonth
    Look m_dayAltMonth;                 // even months in the weeks grid (Day Normal colours)

    std::unique_ptr<Gdiplus::StringFormat> m_pCentreFormat;
    std::unique_ptr<Gdiplus::StringFormat> m_pNearFormat;

    // --- Areas (control coordinates) -------------------------------------------------
    float m_fCollapsedPanelWidth = 0;
    Gdiplus::RectF m_rcControl;
    Gdiplus::RectF m_rcInner;
    Gdiplus::RectF m_rcPanelExpanded;
    RECT m_panelExpanded{0, 0, 0, 0};
    Gdiplus::RectF m_rcPanelCollapsed;
    RECT m_panelCollapsed{0, 0, 0, 0};
    Gdiplus::RectF m_rcMain;
    RECT m_main{0, 0, 0, 0};
    Gdiplus::RectF m_rcFilter;
    RECT m_filter{0, 0, 0, 0};

    // Left and top rounded down, right and bottom up.
    static RECT OuterPixels(const Gdiplus::RectF& rc);
    // The outer pixels of the rectangle less the insets on both sides: the
    // inner area of a framed element.
    static Gdiplus::RectF InnerArea(const Gdiplus::RectF& rc, float fInsetX, float fInsetY);

private:
    void MeasureFontSizes();
    void MakeFonts(float fScale);

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    // The style's numeric values in the order of the name map.
    std::vector<float> m_styleMetrics;
    std::array<LOGFONT, kFontCount> m_logFonts{};
    std::array<float, kFontCount> m_fontSizes{};
    std::array<std::unique_ptr<Gdiplus::Font>, kFontCount> m_fonts;
    std::vector<CColorGradient> m_fileTypeGradients;
};
