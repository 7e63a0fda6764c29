#pragma once
// The geometry of a digital read-out: from the read-out's style and the
// size it is fitted to, the fonts, brushes and string formats, where the
// caption, the two decorative panels, the value, the rows of maximum,
// average and total and the zone bar go, which of them fit, the value
// text's fitted font, and one colour record per zone of the read-out's
// zone list. The read-out draws from nothing else.

#include "config/properties/CColorGradient.h"
#include "controls/base/CParams.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>
#include <vector>

class CMOMVX_ControlStyle;
class CMOMVX_Zones;
class CMorvexDigital;

// Zone bar places.
enum : int {
    DIGITAL_BAR_TOP = 1,
    DIGITAL_BAR_RIGHT = 2,
    DIGITAL_BAR_BOTTOM = 3,
    DIGITAL_BAR_LEFT = 4,
    DIGITAL_BAR_BETWEEN = 5,
};
enum : int { DIGITAL_ALIGN_LEFT = 1, DIGITAL_ALIGN_CENTRE = 2, DIGITAL_ALIGN_RIGHT = 3 };

// The style's values, unscaled; what a style lacks keeps these.
struct DigitalStyleValues {
    BOOL bScaleWithSize = TRUE;
    float fBorderWidth = 1.0f;
    float fCornerRadius = 4.0f;
    CColorGradient background;
    CColorGradient border;
    int nValuePanelLeft = 0, nValuePanelTop = 0, nValuePanelRight = 0, nValuePanelBottom = 0;
    CColorGradient valuePanel;
    int nCaptionAlignment = DIGITAL_ALIGN_LEFT;
    int nCaptionPosition = 1;
    float fCaptionMarginX = 4.0f, fCaptionMarginY = 2.0f;
    LOGFONT captionFont{};
    float fCaptionShadowOffset = 0.0f;
    Gdiplus::ARGB captionColor = 0xFF000000, captionShadowColor = 0x80FFFFFF;
    int nCaptionPanelLeft = 0, nCaptionPanelTop = 0, nCaptionPanelRight = 0, nCaptionPanelBottom = 0;
    CColorGradient captionPanel;
    BOOL bCaptionPanelFromModule = FALSE;
    BOOL bSegmentDisplay = FALSE;
    float fValueMarginX = 4.0f, fValueMarginY = 2.0f;
    LOGFONT valueFont{};
    float fValueShadowOffset = 0.0f;
    Gdiplus::ARGB valueColor = 0xFF000000, valueShadowColor = 0x80FFFFFF, valueBackColor = 0;
    Gdiplus::ARGB segmentOnColor = 0xFF000000, segmentOffColor = 0xFFD0D0D0;
    BOOL bShowMaximum = FALSE, bShowAverage = FALSE, bShowTotal = FALSE;
    int nLabelsPosition = 2;
    float fLabelsMarginX = 4.0f, fLabelsMarginY = 2.0f, fLabelsGap = 4.0f, fLabelsRowSpacing = 1.0f;
    LOGFONT labelsFont{};
    float fLabelsShadowOffset = 0.0f;
    Gdiplus::ARGB labelsColor = 0xFF000000, labelsShadowColor = 0x80FFFFFF;
    float fGlassCornerRadius = 0.0f, fGlassInset = 0.0f;
    CColorGradient glass;
    BOOL bZoneBarVisible = FALSE;
    int nZoneBarPosition = DIGITAL_BAR_RIGHT;
    float fZoneBarThickness = 8.0f, fZoneBarSpacing = 4.0f, fZoneBarMargin = 2.0f;
    float fZoneBarBorderWidth = 1.0f, fZoneBarGap = 1.0f;
    float fZoneBarDarken = 0.0f, fZoneBarLighten = 0.0f;
    int nZoneGradientType = CColorGradient::typeSolid;
    float fZoneGradientFactor1 = 1.0f, fZoneGradientFactor2 = 1.0f, fZoneGradientFactor3 = 1.0f;
    Gdiplus::ARGB zoneBarBorderColor = 0xFF000000;
    BOOL bZoneTint = FALSE;
    int nZoneTintDirection = 1;
    BOOL bZoneBorder = FALSE;
    BOOL bValueInZoneColor = FALSE, bValueBackInZoneColor = FALSE, bLabelsBackInZoneColor = FALSE;

    DigitalStyleValues();
    // Every value the style's record has, by name and kind.
    void ReadFrom(const CMOMVX_ControlStyle& style);
};

// What a zone of the zone list colours.
struct DigitalZoneColor {
    Gdiplus::ARGB opaque = 0xFF000000;
    Gdiplus::ARGB translucent = 0x4F000000;
    std::unique_ptr<Gdiplus::SolidBrush> pBrush;
    CColorGradient gradient;
    BOOL bDark = FALSE;
};

class CDigitalLayoutParams : public CParams {
public:
    CDigitalLayoutParams();
    ~CDigitalLayoutParams() override;

    // Binds the style (null: the built-in values) and the measuring
    // graphics (owned; the old one is deleted) and builds everything at
    // the design size.
    void Setup(const CMOMVX_ControlStyle* pStyle, int nDesignWidth, int nDesignHeight, Gdiplus::Graphics* pMeasure);
    // Scaled metrics, panel, content and glass, the zone colours, then
    // LayoutTexts.
    void Recalculate() override;
    void Layout() { Recalculate(); }
    // Caption, decorative panels, zone bar, value and rows, again whenever
    // a measured text changed.
    void LayoutTexts();
    void FitValueText();
    // The zone-coloured boxes behind the maximum and average texts.
    void FitLabelBackgrounds();
    // Which rows show (the style's switches in the design preview, else
    // also what the control's first module reports) and the caption band's
    // gradient; then LayoutTexts.
    void UpdateLabelFlags(BOOL bSample);
    // One record per zone of the list (none without a list).
    void BuildZoneColors(const CMOMVX_Zones* pZones);

    // The record of a zone, null for -1 or an index past the records.
    const DigitalZoneColor* GetZoneColor(int nZone) const;
    int GetZoneColorCount() const { return static_cast<int>(m_zoneColors.size()); }
    const Gdiplus::Font* GetValueFont() const { return m_pValueFont.get(); }
    const Gdiplus::Font* GetFittedValueFont() const { return m_pFittedValueFont.get(); }
    const Gdiplus::Font* GetCaptionFont() const { return m_pCaptionFont.get(); }
    const Gdiplus::Font* GetLabelsFont() const { return m_pLabelsFont.get(); }
    float GetValueFontSize() const { return m_fValueFontSize; }

    const DigitalStyleValues& Values() const { return m_values; }
    DigitalStyleValues& Values() { return m_values; }

    CMorvexDigital* m_pControl = nullptr;
    const CString* m_pCaption = nullptr;
    const CString* m_pValue = nullptr;
    const CString* m_pMaximum = nullptr;
    const CString* m_pAverage = nullptr;

    // Brushes of the style's colours; contrast-light and contrast-dark are
    // the row texts on a dark and on a light zone box.
    std::unique_ptr<Gdiplus::SolidBrush> m_pCaptionBrush, m_pCaptionShadowBrush, m_pValueBackBrush, m_pValueBrush,
        m_pValueShadowBrush, m_pLabelsBrush, m_pLabelsShadowBrush, m_pContrastLightBrush, m_pContrastDarkBrush;
    std::unique_ptr<Gdiplus::StringFormat> m_pNearFormat, m_pCentreFormat, m_pFarFormat;

    // Scaled metrics.
    float m_fFrameWidth = 0.0f, m_fCornerRadius = 0.0f;
    float m_fCaptionPadX = 0.0f, m_fCaptionPadY = 0.0f, m_fCaptionShadow = 0.0f;
    float m_fValuePadX = 0.0f, m_fValuePadY = 0.0f, m_fValueShadow = 0.0f;
    float m_fLabelsPadX = 0.0f, m_fLabelsPadY = 0.0f, m_fLabelsGap = 0.0f, m_fRowSpacing = 0.0f, m_fLabelsShadow = 0.0f;
    float m_fGlassRadius = 0.0f, m_fGlassInset = 0.0f;
    float m_fBarThickness = 0.0f, m_fBarSpacing = 0.0f, m_fBarMargin = 0.0f, m_fBarFrameWidth = 0.0f, m_fBarGap = 0.0f;
    float m_fScaleX = 1.0f, m_fScaleY = 1.0f;

    Gdiplus::RectF m_rcPanel, m_rcContent, m_rcCaption, m_rcArea, m_rcValue, m_rcFittedValue;
    Gdiplus::RectF m_rcMaximumLabel, m_rcMaximumText, m_rcMaximumBox;
    Gdiplus::RectF m_rcAverageLabel, m_rcAverageText, m_rcAverageBox;
    Gdiplus::RectF m_rcTotalLabel, m_rcTotalText;
    Gdiplus::RectF m_rcLabelBlock, m_rcZoneBar, m_rcGlass;
    Gdiplus::RectF m_rcValuePanel, m_rcValuePanelClip, m_rcCaptionPanel, m_rcCaptionPanelClip;
    Gdiplus::GraphicsPath m_glassPath;

    BYTE m_bValueShown = FALSE;
    BYTE m_bLabelBlockShown = FALSE;
    BYTE m_bMaximumShown = FALSE;
    BYTE m_bAverageShown = FALSE;
    BYTE m_bTotalShown = FALSE;
    BYTE m_bZoneBarShown = FALSE;
    int m_nZoneBarOrientation = 1;   // 1 horizontal, 2 vertical

    // The rows' labels: no texts, but measured as if they had.
    CString m_strMaximumLabel, m_strAverageLabel, m_strTotalLabel;
    CColorGradient m_captionBand;

private:
    void MeasureFontSizes();
    void MakeFonts(float fFactor);
    void MakeBrushes();
    // The label block and its rows, the value and the zone bar in the area
    // that the caption leaves.
    void PlaceZoneBar();
    // Value and block across the area (their y follows); TRUE when a row
    // is switched on and the block fits across.
    BOOL StartValueAndBlock();
    void LayoutValueAndLabels();
    void LayoutBetween();
    void PlaceRows();

    DigitalStyleValues m_values;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    std::unique_ptr<Gdiplus::Font> m_pCaptionFont, m_pValueFont, m_pFittedValueFont, m_pLabelsFont;
    // Design sizes.
    float m_fCaptionFontSize = 11.0f, m_fValueFontSize = 22.0f, m_fLabelsFontSize = 11.0f;
    // Measured while laying out the texts.
    float m_fValueHeight = 0.0f, m_fValueNeed = 0.0f;
    float m_fLabelColumn = 0.0f, m_fBlockNeedWidth = 0.0f, m_fBlockHeight = 0.0f;
    float m_fMaximumHeight = 0.0f, m_fAverageHeight = 0.0f, m_fTotalHeight = 0.0f;
    // The decorative panels scaled, before they move to their areas.
    Gdiplus::RectF m_rcValuePanelScaled, m_rcCaptionPanelScaled;
    std::vector<DigitalZoneColor> m_zoneColors;
};
