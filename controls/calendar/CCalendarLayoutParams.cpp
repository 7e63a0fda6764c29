/*
 * Keeps the style's values unscaled and derives the metrics, fonts and content rectangle in use
 * from them at the fitted scale. CopyStyle fills the unscaled stores, the colours and the first
 * fonts; Recalculate then multiplies the stored values, not the current ones, so repeated resizing
 * adds up no error. Before a style is copied the stores are zero, and so are the metrics made from
 * them. One table of names and members drives both passes.
 */
#include "controls/calendar/CCalendarLayoutParams.h"

#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"

#include <cmath>
#include <cstdlib>

using namespace Gdiplus;

namespace {

// The metrics that follow the scale whatever ScaleWithSize says.
struct ScaledMetric {
    LPCSTR lpszName;
    // A pointer to member lets the same row serve the reading of the style and the later
    // rescaling.
    float CCalendarLayoutParams::*pMember;
};
constexpr ScaledMetric kScaledMetrics[] = {
    {"MarginX", &CCalendarLayoutParams::m_fPaddingX},
    {"MarginY", &CCalendarLayoutParams::m_fPaddingY},
    {"ViewTitleSpacing", &CCalendarLayoutParams::m_fTitleGap},
    {"ViewTitleButtonInset", &CCalendarLayoutParams::m_fArrowInset},
    {"ViewTitleCornerRadius", &CCalendarLayoutParams::m_fTitleCornerRadius},
    {"ViewTitleBorderWidth", &CCalendarLayoutParams::m_fTitleFrameWidth},
    {"ViewTitleArrowSize", &CCalendarLayoutParams::m_fArrowMaxSize},
    {"ViewTitlePaddingY", &CCalendarLayoutParams::m_fTitlePaddingY},
    {"ViewTitleShadowOffset", &CCalendarLayoutParams::m_fTitleShadowOffset},
    {"WeekdayCellInsetX", &CCalendarLayoutParams::m_fHeaderInsetX},
    {"WeekdayCellInsetY", &CCalendarLayoutParams::m_fHeaderInsetY},
    {"WeekdayCellCornerRadius", &CCalendarLayoutParams::m_fHeaderCornerRadius},
    {"WeekdayCellBorderWidth", &CCalendarLayoutParams::m_fHeaderFrameWidth},
    {"DayCellInset", &CCalendarLayoutParams::m_fCellInset},
    {"DayCellPaddingX", &CCalendarLayoutParams::m_fCellTextPaddingX},
    {"DayCellPaddingY", &CCalendarLayoutParams::m_fCellTextPaddingY},
    {"DayCellCornerRadius", &CCalendarLayoutParams::m_fCellCornerRadius},
    {"DayCellBorderWidth", &CCalendarLayoutParams::m_fCellFrameWidth},
};
// The row number is also the index into m_styleMetrics, so the count must match that array's size;
// a new row needs both raised.
static_assert(std::size(kScaledMetrics) == 18);

// The record names the states so; the disabled title's text colours are
// unnamed values (the title itself is never disabled).
constexpr LPCSTR kTitlePrefixes[kCalendarTitleStateCount] = {"ViewTitle", "ViewTitleHover", "ViewTitlePressed",
                                                             "ViewTitleDisabled"};
// In the order of CalendarCellState, whose value is the index: Hover serves Hot, and Inactive
// serves Disabled.
constexpr LPCSTR kCellPrefixes[kCalendarCellStateCount] = {"DayCell", "DayCellHover", "DayCellPressed",
                                                           "DayCellSelected", "DayCellInactive"};

}  // namespace

CCalendarLayoutParams::CCalendarLayoutParams()
    // Texts are placed at their measured size: a rounding must not wrap them.
    : m_pCentreFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
    , m_pNearFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pCentreFormat->SetAlignment(StringAlignmentCenter);
    m_pNearFormat->SetAlignment(StringAlignmentNear);
}

CCalendarLayoutParams::~CCalendarLayoutParams() = default;

// Notes the size even when it makes no font, so the comparison in Recalculate knows what was last
// asked for.
void CCalendarLayoutParams::MakeFont(FontSource& source, float fSize, std::unique_ptr<Font>& pFont)
{
    source.fSize = fSize;
    pFont.reset();
    // A size of 0 or less leaves the pointer null, which the drawing code tests for. UnitWorld
    // keeps the size in the same units as the metrics, with no conversion by resolution.
    if (fSize > 0.0f)
        pFont = std::make_unique<Font>(source.logFont.lfFaceName, fSize, FontStyleFromLogFont(source.logFont),
                                       UnitWorld);
}

void CCalendarLayoutParams::CopyStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    // If the style is not taken, the metrics, looks and fonts set below stay as they were.
    if (!TakeStyle(pStyle, pMeasure))
        return;
    const CColorStyleValues v(pStyle);
    for (size_t i = 0; i < std::size(kScaledMetrics); ++i) {
        m_styleMetrics[i] = v.Float(kScaledMetrics[i].lpszName);
        this->*kScaledMetrics[i].pMember = m_styleMetrics[i];
    }
    // These two stay out of the table because they follow the scale only when m_bScaleWithSize is
    // set.
    m_fStyleHeaderShadow = v.Float("WeekdayCellShadowOffset");
    m_fStyleCellShadow = v.Float("DayCellShadowOffset");
    m_fHeaderShadowOffset = m_fStyleHeaderShadow;
    m_fCellShadowOffset = m_fStyleCellShadow;
    m_nCellHorzAlign = v.Int("DayCellHorzAlignment", kAlignCentre);
    m_nCellVertAlign = v.Int("DayCellVertAlignment", kAlignCentre);

    // The fallback colours are opaque black for the text and a fully transparent shadow.
    auto readLook = [&v](const CString& prefix, CellLook& look) {
        look.fill = v.Gradient(prefix + "Gradient");
        look.frame = v.Gradient(prefix + "BorderGradient");
        look.text = v.Color(prefix + "Color", 0xFF000000);
        look.shadow = v.Color(prefix + "ShadowColor", 0x00000000);
    };
    for (int i = 0; i < kCalendarTitleStateCount; ++i) {
        TitleLook& look = m_titleLooks[static_cast<size_t>(i)];
        // A TitleLook is a CellLook with an arrow colour added, so the same reader fills the
        // shared part.
        readLook(kTitlePrefixes[i], look);
        look.arrow = v.Color(CString(kTitlePrefixes[i]) + "ArrowColor", 0xFF000000);
    }
    for (int i = 0; i < kCalendarCellStateCount; ++i)
        readLook(kCellPrefixes[i], m_cellLooks[static_cast<size_t>(i)]);
    m_headerFill = v.Gradient("WeekdayCellGradient");
    m_headerFrame = v.Gradient("WeekdayCellBorderGradient");
    m_headerText = v.Color("WeekdayCellColor", 0xFF000000);
    m_headerShadow = v.Color("WeekdayCellShadowColor", 0x00000000);

    // The rows hold references, so the loop writes straight into the members.
    const struct {
        LPCSTR lpszName;
        FontSource& source;
        std::unique_ptr<Font>& pFont;
    } fonts[] = {{"ViewTitleFont", m_titleFont, m_pTitleFont},
                 {"WeekdayCellFont", m_headerFont, m_pHeaderFont},
                 {"DayCellFont", m_cellFont, m_pCellFont}};
    for (const auto& font : fonts) {
        // A font missing from the style leaves the LOGFONT the source already had.
        if (const LOGFONT* pLogFont = v.Font(font.lpszName))
            font.source.logFont = *pLogFont;
        font.source.fDesignSize = GetReadableFontSize(GetMeasure(), font.source.logFont, 11.0f);
        MakeFont(font.source, font.source.fDesignSize, font.pFont);
    }
}

void CCalendarLayoutParams::Recalculate()
{
    const float s = m_fScale;
    // The border width and panel rectangle used at the end belong to the base, so its pass goes
    // first.
    CFramedPanelParams::Recalculate();
    // A margin of 8 becomes 12 at scale 1.5 and 4 at a later scale of 0.5: each result starts from
    // the stored 8.
    for (size_t i = 0; i < std::size(kScaledMetrics); ++i)
        this->*kScaledMetrics[i].pMember = m_styleMetrics[i] * s;
    // Otherwise the shadows and fonts keep the design values that CopyStyle gave them.
    if (m_bScaleWithSize) {
        m_fHeaderShadowOffset = m_fStyleHeaderShadow * s;
        m_fCellShadowOffset = m_fStyleCellShadow * s;
        // At scale 0 MakeFont would drop the fonts, so the last ones are kept.
        if (s > 0.0f) {
            // The exact comparison works because an unchanged scale gives the very same product;
            // it saves building the font again.
            if (m_titleFont.fSize != m_titleFont.fDesignSize * s)
                MakeFont(m_titleFont, m_titleFont.fDesignSize * s, m_pTitleFont);
            if (m_headerFont.fSize != m_headerFont.fDesignSize * s)
                MakeFont(m_headerFont, m_headerFont.fDesignSize * s, m_pHeaderFont);
            if (m_cellFont.fSize != m_cellFont.fDesignSize * s)
                MakeFont(m_cellFont, m_cellFont.fDesignSize * s, m_pCellFont);
        }
    }
    // A border of 2 and a padding of 6 give an inset of 8, so a panel 200 wide has its content
    // from 8 on, 184 wide.
    const float insetX = m_fBorderWidth + m_fPaddingX;
    const float insetY = m_fBorderWidth + m_fPaddingY;
    m_rcContent = RectF(insetX, insetY, m_rcPanel.Width - 2.0f * insetX, m_rcPanel.Height - 2.0f * insetY);
}
