/*
 * Turns a control style into the rectangles, fonts, brushes and zone colours of a digital read-out
 * with a caption, a value, label rows and a zone bar. Setup reads the style and prepares
 * everything at design size; Recalculate then derives the scaled measures from the current scale
 * and draw size and ends in LayoutTexts. LayoutTexts splits the content into caption band and
 * area, lets PlaceZoneBar trim that area, and places the value and rows in what remains.
 * UpdateLabelFlags decides which rows have data and lays out again. The steps pass their results
 * on through member rectangles and flags, so their order matters.
 */
#include "controls/digital/CDigitalLayoutParams.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/digital/CMorvexDigital.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/MorvexHelpers.h"
#include "session/CMOModule.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Gdiplus;

namespace {

LOGFONT MakeLogFont(const char* pszFace, LONG nHeight, LONG nWeight)
{
    LOGFONT logFont{};
    // By the Win32 convention a negative height, as in the defaults of -11 and -22, asks for the
    // character height and a positive one for the cell height.
    logFont.lfHeight = nHeight;
    logFont.lfWeight = nWeight;
    // The structure starts zeroed, so copying at most LF_FACESIZE - 1 characters leaves the
    // terminator in place; a longer name is cut.
    std::strncpy(logFont.lfFaceName, pszFace, LF_FACESIZE - 1);
    return logFont;
}

// Reads the style's values by name where its record has them with the
// expected kind; a style of another class leaves the rest as they were.
class StyleReader {
public:
    explicit StyleReader(const CMOMVX_ControlStyle& style) : m_style(style) {}

    // Stored is the kind looked up in the record: floats, gradients and fonts as themselves,
    // anything else as a 32-bit integer that is cast to the target. For an unsigned 32-bit target
    // the cast keeps the bits, so -1 becomes 0xFFFFFFFF.
    template <typename T>
    void Take(LPCSTR lpszName, T& target) const
    {
        using Stored = std::conditional_t<std::is_same_v<T, float>, float,
                                          std::conditional_t<std::is_same_v<T, CColorGradient>, CColorGradient,
                                                             std::conditional_t<std::is_same_v<T, LOGFONT>, LOGFONT,
                                                                                std::int32_t>>>;
        const int nIndex = m_style.GetRecordDef().IndexOf(lpszName);
        // The definition may name more values than the style holds, so the index is checked
        // against both ends.
        if (nIndex < 0 || nIndex >= m_style.GetValueCount())
            return;
        // A value of another kind yields null here, and the target keeps its default.
        if (const Stored* pValue = std::get_if<Stored>(&m_style.GetValue(nIndex)))
            target = static_cast<T>(*pValue);
    }

private:
    // Held by reference, so a reader must not outlive the style it was given.
    const CMOMVX_ControlStyle& m_style;
};

float MeasuredFontSize(Graphics* pMeasure, const LOGFONT& logFont)
{
    const float fSize = GetFontSizeFromLogFont(pMeasure, &logFont);
    // A graphics that cannot measure still leaves a readable size.
    if (fSize > 0.0f)
        return fSize;
    // The fallback takes the size of the height without its sign, -22 giving 22, and 11 when the
    // height is zero.
    const float fHeight = static_cast<float>(std::abs(logFont.lfHeight));
    return fHeight > 0.0f ? fHeight : 11.0f;
}

std::unique_ptr<Font> MakeFont(const LOGFONT& logFont, float fSize)
{
    // GDI+ rejects a font size of zero or less, hence the floor. UnitWorld keeps the size in the
    // drawing's own units, independent of the device's resolution.
    return std::make_unique<Font>(logFont.lfFaceName, std::max(fSize, 0.1f), FontStyleFromLogFont(logFont),
                                  UnitWorld);
}

std::unique_ptr<StringFormat> MakeFormat(StringAlignment alignment)
{
    // One line: a rectangle of the measured size may be a hair too narrow.
    auto pFormat = std::make_unique<StringFormat>(StringFormatFlagsNoWrap);
    pFormat->SetAlignment(alignment);
    // Text starts at the top of its rectangle, so vertical centring has to be done by the layout
    // through the rectangle's Y.
    pFormat->SetLineAlignment(StringAlignmentNear);
    return pFormat;
}

// A decorative panel given in design pixels, scaled to the fitted size;
// made relative to its area later.
RectF ScaledPanel(int nLeft, int nTop, int nRight, int nBottom, float sx, float sy)
{
    // Edges become position and size: left 10 and right 110 at sx = 1.5 give X = 15 and a width of
    // 150.
    return RectF(static_cast<REAL>(nLeft) * sx, static_cast<REAL>(nTop) * sy, static_cast<REAL>(nRight - nLeft) * sx,
                 static_cast<REAL>(nBottom - nTop) * sy);
}

}  // namespace

// --- Style values -------------------------------------------------------------------

DigitalStyleValues::DigitalStyleValues()
    : captionFont(MakeLogFont("Tahoma", -11, FW_BOLD))
    , valueFont(MakeLogFont("Arial", -22, FW_BOLD))
    , labelsFont(MakeLogFont("Tahoma", -11, FW_NORMAL))
{
}

void DigitalStyleValues::ReadFrom(const CMOMVX_ControlStyle& style)
{
    // The strings are keys into the style's record. One that does not match raises no error; the
    // member silently keeps its default.
    const StyleReader r(style);
    r.Take("ScaleWithSize", bScaleWithSize);
    r.Take("BorderWidth", fBorderWidth);
    r.Take("CornerRadius", fCornerRadius);
    r.Take("BackgroundGradient", background);
    r.Take("BorderGradient", border);
    // Panel edges are design pixels relative to the panel's area; Recalculate scales them and
    // LayoutTexts moves them into place.
    r.Take("ValuePanelLeft", nValuePanelLeft);
    r.Take("ValuePanelTop", nValuePanelTop);
    r.Take("ValuePanelRight", nValuePanelRight);
    r.Take("ValuePanelBottom", nValuePanelBottom);
    r.Take("ValuePanelGradient", valuePanel);
    r.Take("CaptionAlignment", nCaptionAlignment);
    // 1 puts the caption band at the top; LayoutTexts treats any other value as the bottom.
    r.Take("CaptionPosition", nCaptionPosition);
    r.Take("CaptionMarginX", fCaptionMarginX);
    r.Take("CaptionMarginY", fCaptionMarginY);
    r.Take("CaptionFont", captionFont);
    r.Take("CaptionShadowOffset", fCaptionShadowOffset);
    r.Take("CaptionColor", captionColor);
    r.Take("CaptionShadowColor", captionShadowColor);
    r.Take("CaptionPanelLeft", nCaptionPanelLeft);
    r.Take("CaptionPanelTop", nCaptionPanelTop);
    r.Take("CaptionPanelRight", nCaptionPanelRight);
    r.Take("CaptionPanelBottom", nCaptionPanelBottom);
    r.Take("CaptionPanelGradient", captionPanel);
    r.Take("CaptionPanelFromModule", bCaptionPanelFromModule);
    r.Take("SegmentDisplay", bSegmentDisplay);
    // Margins, gaps and thicknesses stay unscaled in these values. Recalculate multiplies them
    // into separate members, so repeated resizing does not accumulate.
    r.Take("ValueMarginX", fValueMarginX);
    r.Take("ValueMarginY", fValueMarginY);
    r.Take("ValueFont", valueFont);
    r.Take("ValueShadowOffset", fValueShadowOffset);
    r.Take("ValueColor", valueColor);
    r.Take("ValueShadowColor", valueShadowColor);
    r.Take("ValueBackColor", valueBackColor);
    r.Take("SegmentOnColor", segmentOnColor);
    r.Take("SegmentOffColor", segmentOffColor);
    r.Take("ShowMaximum", bShowMaximum);
    r.Take("ShowAverage", bShowAverage);
    r.Take("ShowTotal", bShowTotal);
    // 1 puts the label rows above the value; any other number puts them below.
    r.Take("LabelsPosition", nLabelsPosition);
    r.Take("LabelsMarginX", fLabelsMarginX);
    r.Take("LabelsMarginY", fLabelsMarginY);
    r.Take("LabelsGap", fLabelsGap);
    r.Take("LabelsRowSpacing", fLabelsRowSpacing);
    r.Take("LabelsFont", labelsFont);
    r.Take("LabelsShadowOffset", fLabelsShadowOffset);
    r.Take("LabelsColor", labelsColor);
    r.Take("LabelsShadowColor", labelsShadowColor);
    r.Take("GlassCornerRadius", fGlassCornerRadius);
    r.Take("GlassInset", fGlassInset);
    r.Take("GlassGradient", glass);
    r.Take("ZoneBarVisible", bZoneBarVisible);
    // A position that PlaceZoneBar does not know leaves the bar hidden, even when it is marked
    // visible.
    r.Take("ZoneBarPosition", nZoneBarPosition);
    r.Take("ZoneBarThickness", fZoneBarThickness);
    r.Take("ZoneBarSpacing", fZoneBarSpacing);
    r.Take("ZoneBarMargin", fZoneBarMargin);
    r.Take("ZoneBarBorderWidth", fZoneBarBorderWidth);
    r.Take("ZoneBarGap", fZoneBarGap);
    r.Take("ZoneBarDarken", fZoneBarDarken);
    r.Take("ZoneBarLighten", fZoneBarLighten);
    r.Take("ZoneGradientType", nZoneGradientType);
    r.Take("ZoneGradientFactor1", fZoneGradientFactor1);
    r.Take("ZoneGradientFactor2", fZoneGradientFactor2);
    r.Take("ZoneGradientFactor3", fZoneGradientFactor3);
    r.Take("ZoneBarBorderColor", zoneBarBorderColor);
    r.Take("ZoneTint", bZoneTint);
    r.Take("ZoneTintDirection", nZoneTintDirection);
    r.Take("ZoneBorder", bZoneBorder);
    r.Take("ValueInZoneColor", bValueInZoneColor);
    r.Take("ValueBackInZoneColor", bValueBackInZoneColor);
    r.Take("LabelsBackInZoneColor", bLabelsBackInZoneColor);
}

// --- Set-up ------------------------------------------------------------------------------

CDigitalLayoutParams::CDigitalLayoutParams()
    : m_pNearFormat(MakeFormat(StringAlignmentNear))
    , m_pCentreFormat(MakeFormat(StringAlignmentCenter))
    , m_pFarFormat(MakeFormat(StringAlignmentFar))
{
    m_bKeepAspect = TRUE;
    // Fonts and brushes exist from construction on, so the layout can dereference them without
    // null checks even before Setup has run.
    MakeBrushes();
    MakeFonts(1.0f);
}

CDigitalLayoutParams::~CDigitalLayoutParams() = default;

void CDigitalLayoutParams::Setup(const CMOMVX_ControlStyle* pStyle, int nDesignWidth, int nDesignHeight,
                                 Graphics* pMeasure)
{
    m_pStyle = pStyle;
    // Has to come before MeasureFontSizes, which measures with this graphics.
    SetMeasure(pMeasure);
    StartAtDesignSize(nDesignWidth, nDesignHeight);
    // Back to the defaults first, so nothing of a previous style survives where the new one lacks
    // a value. With a null style the defaults are used as they are.
    m_values = DigitalStyleValues();
    if (pStyle != nullptr)
        m_values.ReadFrom(*pStyle);
    // Follows the reading of the style and precedes MakeFonts, which multiplies the sizes found
    // here.
    MeasureFontSizes();
    MakeFonts(1.0f);
    const DigitalStyleValues& v = m_values;
    // Starts out unscaled. Recalculate replaces these five measures only when the style scales
    // with size.
    m_fFrameWidth = v.fBorderWidth;
    m_fCornerRadius = v.fCornerRadius;
    m_fCaptionShadow = v.fCaptionShadowOffset;
    m_fValueShadow = v.fValueShadowOffset;
    m_fLabelsShadow = v.fLabelsShadowOffset;
    m_captionBand = v.captionPanel;
    MakeBrushes();
}

void CDigitalLayoutParams::MeasureFontSizes()
{
    // These are the sizes at design scale. MakeFonts multiplies them afresh each time, so rounding
    // does not build up over many resizes.
    m_fCaptionFontSize = MeasuredFontSize(GetMeasure(), m_values.captionFont);
    m_fValueFontSize = MeasuredFontSize(GetMeasure(), m_values.valueFont);
    m_fLabelsFontSize = MeasuredFontSize(GetMeasure(), m_values.labelsFont);
}

void CDigitalLayoutParams::MakeFonts(float fFactor)
{
    m_pCaptionFont = MakeFont(m_values.captionFont, m_fCaptionFontSize * fFactor);
    m_pValueFont = MakeFont(m_values.valueFont, m_fValueFontSize * fFactor);
    // The fitted font begins as a copy of the value font; FitValueText swaps in a smaller one when
    // the text is too wide.
    m_pFittedValueFont.reset(m_pValueFont->Clone());
    m_pLabelsFont = MakeFont(m_values.labelsFont, m_fLabelsFontSize * fFactor);
}

void CDigitalLayoutParams::MakeBrushes()
{
    const DigitalStyleValues& v = m_values;
    const auto brush = [](ARGB color) { return std::make_unique<SolidBrush>(Color(color)); };
    m_pCaptionBrush = brush(v.captionColor);
    m_pCaptionShadowBrush = brush(v.captionShadowColor);
    m_pValueBackBrush = brush(v.valueBackColor);
    m_pValueBrush = brush(v.valueColor);
    m_pValueShadowBrush = brush(v.valueShadowColor);
    m_pLabelsBrush = brush(v.labelsColor);
    m_pLabelsShadowBrush = brush(v.labelsShadowColor);
    // The label colour takes the role that suits it and pure white or black fills the other. If
    // 0xFF202020 counts as dark, it becomes the dark brush beside a white one; a light label
    // colour is paired with black.
    const BOOL bDark = IsDarkArgb(v.labelsColor);
    m_pContrastLightBrush = brush(bDark ? 0xFFFFFFFF : v.labelsColor);
    m_pContrastDarkBrush = brush(bDark ? v.labelsColor : 0xFF000000);
}

// --- Layout ----------------------------------------------------------------------------------

void CDigitalLayoutParams::Recalculate()
{
    const DigitalStyleValues& v = m_values;
    const float s = m_fScale;
    // The flag governs just fonts, border, corner radius and shadows. The margins, gaps and bar
    // measures further down follow the scale regardless.
    if (v.bScaleWithSize) {
        // With no positive scale the fonts made earlier are kept.
        if (s > 0.0f)
            MakeFonts(s);
        m_fFrameWidth = v.fBorderWidth * s;
        m_fCornerRadius = v.fCornerRadius * s;
        m_fCaptionShadow = v.fCaptionShadowOffset * s;
        m_fValueShadow = v.fValueShadowOffset * s;
        m_fLabelsShadow = v.fLabelsShadowOffset * s;
    }
    const float W = m_fDrawWidth;
    const float H = m_fDrawHeight;
    // Panels stretch separately in each direction, unlike the rest, which uses the single scale s.
    // A missing design size gives a factor of 1 instead of a division by zero.
    m_fScaleX = m_fDesignWidth > 0.0f ? W / m_fDesignWidth : 1.0f;
    m_fScaleY = m_fDesignHeight > 0.0f ? H / m_fDesignHeight : 1.0f;
    m_rcValuePanelScaled = ScaledPanel(v.nValuePanelLeft, v.nValuePanelTop, v.nValuePanelRight,
                                       v.nValuePanelBottom, m_fScaleX, m_fScaleY);
    m_rcCaptionPanelScaled = ScaledPanel(v.nCaptionPanelLeft, v.nCaptionPanelTop, v.nCaptionPanelRight,
                                         v.nCaptionPanelBottom, m_fScaleX, m_fScaleY);

    m_fCaptionPadX = v.fCaptionMarginX * s;
    m_fCaptionPadY = v.fCaptionMarginY * s;
    m_fValuePadX = v.fValueMarginX * s;
    m_fValuePadY = v.fValueMarginY * s;
    m_fLabelsPadX = v.fLabelsMarginX * s;
    m_fLabelsPadY = v.fLabelsMarginY * s;
    m_fLabelsGap = v.fLabelsGap * s;
    m_fRowSpacing = v.fLabelsRowSpacing * s;
    m_fGlassRadius = v.fGlassCornerRadius * s;
    m_fGlassInset = v.fGlassInset * s;
    m_fBarThickness = v.fZoneBarThickness * s;
    m_fBarSpacing = v.fZoneBarSpacing * s;
    m_fBarMargin = v.fZoneBarMargin * s;
    m_fBarFrameWidth = v.fZoneBarBorderWidth * s;
    m_fBarGap = v.fZoneBarGap * s;

    const float fw = m_fFrameWidth;
    // Floored to whole pixels. A draw width of 200.7 with a frame of 2 gives a panel 200 wide and
    // a content 196 wide starting at 2.
    m_rcPanel = RectF(0.0f, 0.0f, std::floor(W), std::floor(H));
    m_rcContent = RectF(fw, fw, std::floor(W) - 2.0f * fw, std::floor(H) - 2.0f * fw);
    const float gi = m_fGlassInset;
    m_rcGlass = RectF(m_rcContent.X + gi, m_rcContent.Y + gi, m_rcContent.Width - 2.0f * gi,
                      m_rcContent.Height - 2.0f * gi);
    // Reset first, since adding to a path appends. When the insets leave no room the path stays
    // empty.
    m_glassPath.Reset();
    if (m_rcGlass.Width > 0.0f && m_rcGlass.Height > 0.0f)
        AddRoundRectPath(m_glassPath, m_rcGlass, m_fGlassRadius);

    // Without a control the zones are null, which clears the colours.
    BuildZoneColors(m_pControl != nullptr ? m_pControl->GetZones() : nullptr);
    // Comes last because it reads the paddings, fonts and content rectangle set above.
    LayoutTexts();
}

void CDigitalLayoutParams::LayoutTexts()
{
    const DigitalStyleValues& v = m_values;
    Graphics* g = GetMeasure();
    // Stands in where no caption text is set.
    const CString empty;
    const RectF& C = m_rcContent;
    const float pcx = m_fCaptionPadX;
    const float pcy = m_fCaptionPadY;

    // Caption.
    const SizeF caption = MeasureText(g, m_pCaption != nullptr ? *m_pCaption : empty, *m_pCaptionFont);
    const float cw = caption.Width;
    const float ch = caption.Height;
    m_rcCaption.Width = cw;
    m_rcCaption.Height = ch;
    switch (v.nCaptionAlignment) {
    case DIGITAL_ALIGN_LEFT:
        m_rcCaption.X = C.X + pcx;
        break;
    case DIGITAL_ALIGN_CENTRE:
        // The lower limit pins a caption that is too wide to the left margin, so it runs over on
        // the right. With C.X = 2, width 100, text 120 and padding 4, centring gives -8 and the
        // limit 6 wins.
        m_rcCaption.X = std::max(C.X + (C.Width - cw) / 2.0f, C.X + pcx);
        break;
    case DIGITAL_ALIGN_RIGHT:
        m_rcCaption.X = std::max(C.X + C.Width - pcx - cw, C.X + pcx);
        break;
    default:
        break;
    }
    RectF band;
    // The band is the caption plus padding above and below, and the area gets the rest. A content
    // height of 100 with ch = 14 and pcy = 3 gives a band of 20 and an area of 80; at the bottom,
    // the caption's Y is 83 and the band starts at 80.
    if (v.nCaptionPosition == 1) {
        m_rcCaption.Y = C.Y + pcy;
        m_rcArea = RectF(C.X, C.Y + ch + 2.0f * pcy, C.Width, C.Height - ch - 2.0f * pcy);
        band = RectF(C.X, C.Y, C.Width, ch + 2.0f * pcy);
    } else {
        m_rcCaption.Y = std::max(C.Y + C.Height - pcy - ch, C.Y + pcy);
        m_rcArea = RectF(C.X, C.Y, C.Width, C.Height - ch - 2.0f * pcy);
        band = RectF(C.X, m_rcCaption.Y - pcy, C.Width, ch + 2.0f * pcy);
    }

    // The decorative panels, relative to their areas and cut to them.
    m_rcValuePanel = m_rcValuePanelScaled;
    m_rcValuePanel.Offset(m_rcArea.X, m_rcArea.Y);
    // Taken before PlaceZoneBar trims the area, so the panel may also reach under the bar.
    m_rcValuePanelClip = m_rcArea;
    m_rcCaptionPanel = m_rcCaptionPanelScaled;
    m_rcCaptionPanel.Offset(band.X, band.Y);
    m_rcCaptionPanelClip = band;

    // The value's height, and the rows'. An empty label measures nothing,
    // so a row is as high as a line of its font.
    m_fValueHeight = MeasureText(g, "0.0", *m_pValueFont).Height;
    m_fValueNeed = m_fValueHeight + 2.0f * m_fValuePadY;
    const float fLine = MeasureText(g, "0", *m_pLabelsFont).Height;
    const auto measure = [&](BOOL bOn, const CString& label, float& fHeight) {
        const SizeF size = bOn ? MeasureText(g, label, *m_pLabelsFont) : SizeF(0.0f, 0.0f);
        fHeight = bOn ? std::max(size.Height, fLine) : 0.0f;
        return size.Width;
    };
    const float wMax = measure(v.bShowMaximum, m_strMaximumLabel, m_fMaximumHeight);
    const float wAvg = measure(v.bShowAverage, m_strAverageLabel, m_fAverageHeight);
    const float wTot = measure(v.bShowTotal, m_strTotalLabel, m_fTotalHeight);
    // The total's label counts only when the average is not asked for, because the two share the
    // upper row.
    m_fLabelColumn = v.bShowMaximum ? wMax : 0.0f;
    if (v.bShowAverage)
        m_fLabelColumn = std::max(m_fLabelColumn, wAvg);
    else if (v.bShowTotal)
        m_fLabelColumn = std::max(m_fLabelColumn, wTot);
    m_fBlockNeedWidth = m_fLabelColumn + 2.0f * m_fLabelsPadX + m_fLabelsGap;
    // Sized from the style's wishes, not from what the module can deliver, so the value does not
    // jump when a row's data comes or goes. Average 12, maximum 12 and spacing 2 make 26; a single
    // row makes 12.
    const float fUpper = v.bShowAverage ? m_fAverageHeight : (v.bShowTotal ? m_fTotalHeight : 0.0f);
    m_fBlockHeight = fUpper + (v.bShowMaximum ? m_fMaximumHeight : 0.0f) +
                     (v.bShowMaximum && (v.bShowAverage || v.bShowTotal) ? m_fRowSpacing : 0.0f);

    // Cleared before the early return, so an area without room shows nothing instead of an earlier
    // layout.
    m_bValueShown = FALSE;
    m_bLabelBlockShown = FALSE;
    m_bZoneBarShown = FALSE;
    m_rcZoneBar = RectF();
    // Written as a negation so that NaN is caught too.
    if (!(m_rcArea.Width > 0.0f) || !(m_rcArea.Height > 0.0f))
        return;

    // The bar goes first: at an edge it takes its strip off the area that the value and rows are
    // then given.
    PlaceZoneBar();
    if (m_bZoneBarShown && v.nZoneBarPosition == DIGITAL_BAR_BETWEEN)
        LayoutBetween();
    else
        LayoutValueAndLabels();
    FitValueText();
    // Rows must be placed before FitLabelBackgrounds, which derives its boxes from their text
    // rectangles.
    if (m_bLabelBlockShown)
        PlaceRows();
    FitLabelBackgrounds();
}

void CDigitalLayoutParams::PlaceZoneBar()
{
    if (!m_values.bZoneBarVisible)
        return;
    // A reference, so the changes below shrink m_rcArea itself.
    RectF& A = m_rcArea;
    const float t = m_fBarThickness;
    const float sp = m_fBarSpacing;
    const float m = m_fBarMargin;
    // The strip taken is thickness plus spacing, and something must remain between the two
    // margins. When it does not fit, the cases return before the shown flag is set and the area
    // stays whole.
    const bool bAcrossFits = t + sp <= A.Height && A.Width > 2.0f * m;
    const bool bAlongFits = t + sp <= A.Width && A.Height > 2.0f * m;
    switch (m_values.nZoneBarPosition) {
    case DIGITAL_BAR_TOP:
        if (!bAcrossFits)
            return;
        // The spacing lies on the outer side of the bar. With A.Y = 20, spacing 2 and thickness 6,
        // the bar covers 22 to 28 and the area then begins at 28.
        m_rcZoneBar = RectF(A.X + m, A.Y + sp, A.Width - 2.0f * m, t);
        A.Y += t + sp;
        A.Height -= t + sp;
        // 1 stands for a bar lying across the area, 2 for one standing along its side.
        m_nZoneBarOrientation = 1;
        break;
    case DIGITAL_BAR_RIGHT:
        if (!bAlongFits)
            return;
        m_rcZoneBar = RectF(A.X + A.Width - sp - t, A.Y + m, t, A.Height - 2.0f * m);
        A.Width -= t + sp;
        m_nZoneBarOrientation = 2;
        break;
    case DIGITAL_BAR_BOTTOM:
        if (!bAcrossFits)
            return;
        m_rcZoneBar = RectF(A.X + m, A.Y + A.Height - sp - t, A.Width - 2.0f * m, t);
        A.Height -= t + sp;
        m_nZoneBarOrientation = 1;
        break;
    case DIGITAL_BAR_LEFT:
        if (!bAlongFits)
            return;
        m_rcZoneBar = RectF(A.X + sp, A.Y + m, t, A.Height - 2.0f * m);
        A.X += t + sp;
        A.Width -= t + sp;
        m_nZoneBarOrientation = 2;
        break;
    case DIGITAL_BAR_BETWEEN:
        // Here the area is not trimmed and no spacing is taken; LayoutBetween allows for the
        // thickness itself.
        if (!(A.Height >= t && A.Width > 2.0f * m))
            return;
        // Its y follows the value and the rows.
        m_rcZoneBar = RectF(A.X + m, A.Y, A.Width - 2.0f * m, t);
        m_nZoneBarOrientation = 1;
        break;
    default:
        return;
    }
    m_bZoneBarShown = TRUE;
}

BOOL CDigitalLayoutParams::StartValueAndBlock()
{
    const DigitalStyleValues& v = m_values;
    const RectF& A = m_rcArea;
    // X, width and height are final here; Y is a placeholder that the calling layout fills in for
    // whatever it shows.
    m_rcValue = RectF(A.X + m_fValuePadX, 0.0f, A.Width - 2.0f * m_fValuePadX, m_fValueHeight);
    m_rcLabelBlock = RectF(A.X + m_fLabelsPadX, 0.0f, A.Width - 2.0f * m_fLabelsPadX, m_fBlockHeight);
    // The width must exceed labels, gap and padding, so that something is left for the row's text.
    // False also when the style asks for no row.
    return (v.bShowMaximum || v.bShowAverage || v.bShowTotal) && A.Width > m_fBlockNeedWidth;
}

void CDigitalLayoutParams::LayoutValueAndLabels()
{
    const DigitalStyleValues& v = m_values;
    const RectF& A = m_rcArea;
    const float pvx = m_fValuePadX;
    const float pvy = m_fValuePadY;
    const float ply = m_fLabelsPadY;
    const float D = m_fBlockHeight;
    const float vh = m_fValueHeight;
    const BOOL bBlockFitsAcross = StartValueAndBlock();
    // The value has priority: it is tested against the whole area, and the rows get only what it
    // leaves.
    m_bValueShown = A.Width > 2.0f * pvx && A.Height >= m_fValueNeed;
    if (m_bValueShown) {
        // With a height of 60, a value need of 30, D = 26 and ply = 2, the remaining 30 covers the
        // 28 required, so the rows are shown.
        m_bLabelBlockShown = bBlockFitsAcross && A.Height - m_fValueNeed >= ply + D;
        if (m_bLabelBlockShown && v.nLabelsPosition == 1) {
            m_rcLabelBlock.Y = A.Y + pvy;
            m_rcValue.Y = A.Y + pvy + D + (A.Height - D - 2.0f * pvy - vh) / 2.0f;
        } else if (m_bLabelBlockShown) {
            // For that example with pvy = 3 and vh = 24, the block starts at 31 and the value at
            // 2, centred in the space left above the block.
            m_rcLabelBlock.Y = A.Y + A.Height - pvy - D;
            m_rcValue.Y = A.Y + (A.Height - D - 2.0f * pvy - vh) / 2.0f;
        } else {
            m_rcValue.Y = A.Y + (A.Height - vh) / 2.0f;
        }
        return;
    }
    // No room for the value: the rows may still stand alone, centred in the area.
    m_bLabelBlockShown = bBlockFitsAcross && A.Height >= 2.0f * ply + D;
    if (m_bLabelBlockShown)
        m_rcLabelBlock.Y = A.Y + (A.Height - D) / 2.0f;
}

void CDigitalLayoutParams::LayoutBetween()
{
    const DigitalStyleValues& v = m_values;
    const RectF& A = m_rcArea;
    const float t = m_fBarThickness;
    const float ply = m_fLabelsPadY;
    const float D = m_fBlockHeight;
    const float vh = m_fValueHeight;
    // The block with its padding on both sides, the share of the height it takes from value and
    // bar.
    const float Q = D + 2.0f * ply;
    const BOOL bAbove = v.nLabelsPosition == 1;
    const BOOL bBlockFitsAcross = StartValueAndBlock();
    m_bValueShown = A.Width > 2.0f * m_fValuePadX && A.Height - t >= m_fValueNeed;
    m_bLabelBlockShown = bBlockFitsAcross && (m_bValueShown ? Q <= A.Height - m_fValueNeed - t : Q <= A.Height);
    float& barY = m_rcZoneBar.Y;
    if (m_bValueShown && m_bLabelBlockShown) {
        if (bAbove) {
            m_rcLabelBlock.Y = A.Y + ply;
            barY = A.Y + Q;
            m_rcValue.Y = A.Y + Q + t + (A.Height - Q - t - vh) / 2.0f;
        } else {
            // With height 70, D = 26, ply = 2, t = 4 and vh = 24, Q is 30: the block starts at 42,
            // the bar covers 36 to 40 and the value starts at 6.
            m_rcLabelBlock.Y = A.Y + A.Height - ply - D;
            barY = A.Y + A.Height - Q - t;
            m_rcValue.Y = A.Y + (A.Height - Q - t - vh) / 2.0f;
        }
    } else if (m_bValueShown) {
        // With the rows dropped, the bar moves to the edge where they would have been and the
        // value is centred in the rest.
        if (bAbove) {
            barY = A.Y;
            m_rcValue.Y = A.Y + t + (A.Height - t - vh) / 2.0f;
        } else {
            barY = A.Y + A.Height - t;
            m_rcValue.Y = A.Y + (A.Height - t - vh) / 2.0f;
        }
    } else if (m_bLabelBlockShown) {
        // The mirror case: the bar takes the edge on the missing value's side.
        if (bAbove) {
            barY = A.Y + A.Height - t;
            m_rcLabelBlock.Y = A.Y + (A.Height - t - D) / 2.0f;
        } else {
            barY = A.Y;
            m_rcLabelBlock.Y = A.Y + t + (A.Height - t - D) / 2.0f;
        }
    } else {
        // Neither fits, so the bar stands alone in the middle.
        barY = A.Y + (A.Height - t) / 2.0f;
    }
}

void CDigitalLayoutParams::PlaceRows()
{
    const DigitalStyleValues& v = m_values;
    const RectF& B = m_rcLabelBlock;
    const float lw = m_fLabelColumn;
    const float textX = B.X + lw + m_fLabelsGap;
    const float textW = B.Width - lw - m_fLabelsGap;
    const auto place = [&](RectF& label, RectF& text, float y, float h) {
        label = RectF(B.X, y, lw, h);
        text = RectF(textX, y, textW, h);
    };
    // Emptied first, so that a hidden row does not keep the rectangle of an earlier layout.
    m_rcMaximumLabel = m_rcMaximumText = m_rcAverageLabel = m_rcAverageText = RectF();
    m_rcTotalLabel = m_rcTotalText = RectF();
    // The block's height comes from the style, but which rows are filled depends on the shown
    // flags set by UpdateLabelFlags. The average or total takes the upper row and the maximum the
    // lower.
    if (m_bMaximumShown && m_bAverageShown) {
        place(m_rcAverageLabel, m_rcAverageText, B.Y, m_fAverageHeight);
        place(m_rcMaximumLabel, m_rcMaximumText, B.Y + m_fAverageHeight + m_fRowSpacing, m_fMaximumHeight);
    } else if (m_bMaximumShown && m_bTotalShown) {
        place(m_rcTotalLabel, m_rcTotalText, B.Y, m_fTotalHeight);
        place(m_rcMaximumLabel, m_rcMaximumText, B.Y + m_fTotalHeight + m_fRowSpacing, m_fMaximumHeight);
    } else if (m_bMaximumShown) {
        // Where it stands below the upper row that the style has room for.
        float y = B.Y;
        // A lone maximum keeps its lower place: with an upper row of 12 and spacing 2 it stands 14
        // below the block's top and does not move when the average appears.
        if (v.bShowAverage)
            y += m_fRowSpacing + m_fAverageHeight;
        else if (v.bShowTotal)
            y += m_fRowSpacing + m_fTotalHeight;
        place(m_rcMaximumLabel, m_rcMaximumText, y, m_fMaximumHeight);
    } else if (m_bAverageShown) {
        place(m_rcAverageLabel, m_rcAverageText, B.Y, m_fAverageHeight);
    } else if (m_bTotalShown) {
        place(m_rcTotalLabel, m_rcTotalText, B.Y, m_fTotalHeight);
    }
}

void CDigitalLayoutParams::FitLabelBackgrounds()
{
    m_rcMaximumBox = m_rcAverageBox = RectF();
    if (!m_values.bLabelsBackInZoneColor || !m_bLabelBlockShown)
        return;
    Graphics* g = GetMeasure();
    const CString empty;
    float wMax = m_bMaximumShown ? MeasureText(g, m_pMaximum != nullptr ? *m_pMaximum : empty, *m_pLabelsFont).Width
                                 : 0.0f;
    float wAvg = m_bAverageShown ? MeasureText(g, m_pAverage != nullptr ? *m_pAverage : empty, *m_pLabelsFont).Width
                                 : 0.0f;
    // Both boxes take the wider width, so the two backgrounds line up.
    if (m_bMaximumShown && m_bAverageShown)
        wMax = wAvg = std::max(wMax, wAvg);
    const auto box = [](const RectF& text, float w) {
        // Anchored to the right edge of the row's text: X = 60, width 100 and w = 30 give a box
        // starting at 130.
        return RectF(text.X + text.Width - w, text.Y, w, text.Height);
    };
    if (m_bMaximumShown)
        m_rcMaximumBox = box(m_rcMaximumText, wMax);
    if (m_bAverageShown)
        m_rcAverageBox = box(m_rcAverageText, wAvg);
}

void CDigitalLayoutParams::FitValueText()
{
    m_rcFittedValue = m_rcValue;
    m_pFittedValueFont.reset(m_pValueFont->Clone());
    if (!m_bValueShown || m_values.bSegmentDisplay)
        return;
    const CString empty;
    // Measured on the current value, so the fit holds just for the text present at this layout.
    const float tw = MeasureText(GetMeasure(), m_pValue != nullptr ? *m_pValue : empty, *m_pValueFont).Width;
    if (!(tw > m_rcValue.Width) || !(m_rcValue.Width > 0.0f))
        return;
    // A text 120 wide in a width of 90 gives k = 0.75. A height of 24 then becomes 18 and moves
    // down by 3, which keeps the smaller text centred on the same line.
    const float k = m_rcValue.Width / tw;
    const float vh = m_fValueHeight;
    // The value font's own size, scaled or not as the style says.
    m_pFittedValueFont = std::make_unique<Font>(m_values.valueFont.lfFaceName, m_pValueFont->GetSize() * k,
                                                FontStyleFromLogFont(m_values.valueFont), UnitWorld);
    m_rcFittedValue = RectF(m_rcValue.X, m_rcValue.Y + (vh - k * vh) / 2.0f, m_rcValue.Width, k * vh);
}

void CDigitalLayoutParams::UpdateLabelFlags(BOOL bSample)
{
    const DigitalStyleValues& v = m_values;
    // Starts again from the style's gradient, so the colours of a former module do not linger.
    m_captionBand = v.captionPanel;
    // A sample shows what the style asks for without needing a control or module.
    if (bSample) {
        m_bMaximumShown = v.bShowMaximum;
        m_bAverageShown = v.bShowAverage;
        m_bTotalShown = v.bShowTotal && !v.bShowAverage;
    } else {
        // The control's first module alone decides which rows have data; without one no row is
        // shown.
        const CMOModule* pModule = m_pControl != nullptr ? m_pControl->GetFirstModule() : nullptr;
        m_bMaximumShown = pModule != nullptr && v.bShowMaximum && pModule->HasMaximum();
        m_bAverageShown = pModule != nullptr && v.bShowAverage && pModule->HasAverage();
        // The average takes the place of the total whenever the style asks
        // for both.
        m_bTotalShown = pModule != nullptr && v.bShowTotal && !v.bShowAverage && pModule->HasTotal();
        if (pModule != nullptr && v.bCaptionPanelFromModule) {
            m_captionBand.RemoveAll();
            // Type comes from the style; the stops are the module's.
            m_captionBand.SetType(v.captionPanel.GetType());
            const DWORD dwModule = SwapRedBlue(static_cast<DWORD>(pModule->m_nColor));
            const bool bRadial = m_captionBand.GetType() == CColorGradient::typeRadial;
            // ARGB 0 is fully transparent, so the module's colour fades out: from start to end for
            // most types, but reversed for a radial one, which has the colour at 1.0.
            m_captionBand.AddStopArgb(0.0f, bRadial ? 0u : dwModule);
            m_captionBand.AddStopArgb(1.0f, bRadial ? dwModule : 0u);
        }
    }
    // Row rectangles and label boxes depend on the flags, so they are worked out again. The
    // paddings used are those of the last Recalculate.
    LayoutTexts();
}

void CDigitalLayoutParams::BuildZoneColors(const CMOMVX_Zones* pZones)
{
    // Cleared before the null test, so that a control without zones keeps no old colours.
    m_zoneColors.clear();
    if (pZones == nullptr)
        return;
    const DigitalStyleValues& v = m_values;
    const int nZones = pZones->GetChildCount();
    m_zoneColors.resize(static_cast<size_t>(std::max(nZones, 0)));
    for (int i = 0; i < nZones; ++i) {
        DigitalZoneColor& record = m_zoneColors[static_cast<size_t>(i)];
        // Any alpha in the zone's colour is replaced by full opacity: 0x00FF8000 becomes
        // 0xFFFF8000.
        record.opaque = (pZones->GetZone(i)->GetColor() & 0x00FFFFFFu) | 0xFF000000u;
        // The mask touches the alpha byte alone, turning FF into 4F, about 31 percent: 0xFFFF8000
        // becomes 0x4FFF8000.
        record.translucent = record.opaque & 0x4FFFFFFFu;
        record.pBrush = std::make_unique<SolidBrush>(Color(record.opaque));
        SetupColorGradient(record.gradient, record.opaque, v.nZoneGradientType, v.fZoneGradientFactor1,
                           v.fZoneGradientFactor2, v.fZoneGradientFactor3);
        record.bDark = IsDarkArgb(record.opaque);
    }
}

const DigitalZoneColor* CDigitalLayoutParams::GetZoneColor(int nZone) const
{
    // A number outside the list gives null, which the caller must expect. A returned pointer is
    // good until BuildZoneColors next rebuilds the list.
    if (nZone < 0 || nZone >= static_cast<int>(m_zoneColors.size()))
        return nullptr;
    return &m_zoneColors[static_cast<size_t>(nZone)];
}
