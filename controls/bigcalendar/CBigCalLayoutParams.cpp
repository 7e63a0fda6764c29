/*
 * Reads a control style into metrics, fonts and looks, then derives their placed sizes and the
 * control's areas from a rectangle. BindStyle comes first: it keeps the style's numbers and font
 * descriptions unscaled and makes everything usable at factor 1. SetBounds turns the rectangle's
 * height into a scale and calls Recalculate, which starts again from the kept style values, so
 * repeated resizing does not build up error. One table links style names to members and serves
 * both passes, so its order is shared state between them. The file-type gradients are separate
 * from this path and are filled by their own call.
 */
#include "controls/bigcalendar/CBigCalLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/FileTypes.h"

#include <cmath>

using namespace Gdiplus;

namespace {

using L = CBigCalLayoutParams;
using C = CBigCalLayoutParams::CardMetrics;

// How a metric follows the placed size.
enum class Follows { Scale, Fixed, Switch };

// The numeric values the control reads, by the style record's own names and
// in its order; the member names are the ones the drawing code uses.
struct Metric {
    // Key under which BindStyle asks the style for the value. Two rows may share a key; each row
    // still has its own slot in m_styleMetrics.
    LPCSTR lpszName;
    // Scale multiplies by the placed scale, Fixed keeps the style value, and Switch scales only
    // while m_bScaleFontsAndFrame is set. At scale 0.5 a style value of 10 becomes 5, 10, and 5 or
    // 10 respectively.
    Follows follows;
    // Target in the layout object itself. It takes precedence over pCard, so a card row must leave
    // it null.
    float L::*pMember = nullptr;
    // Target inside a CardMetrics. A row needs this or pMember, because MemberOf dereferences
    // pCard whenever pMember is null.
    float C::*pCard = nullptr;
    // Read for card rows alone: picks m_bigCard instead of m_card, which lets two rows share one
    // pCard.
    bool bBig = false;
};
// A row's position is also its index in m_styleMetrics. BindStyle appends one value per row in
// this order and Recalculate reads them back by index, so a new metric needs just one row here and
// a float member to receive it.
const Metric kMetrics[] = {
    {"CornerRadius", Follows::Switch, &L::m_fCornerRadius},
    {"BorderWidth", Follows::Switch, &L::m_fFrameWidth},
    {"MarginX", Follows::Scale, &L::m_fPaddingX},
    {"MarginY", Follows::Scale, &L::m_fPaddingY},
    {"YearPanelWidth", Follows::Scale, &L::m_fPanelWidth},
    {"YearPanelCornerRadius", Follows::Scale, &L::m_fPanelCornerRadius},
    {"YearPanelBorderWidth", Follows::Scale, &L::m_fPanelFrameWidth},
    {"YearPanelMarginX", Follows::Scale, &L::m_fPanelPaddingX},
    {"YearPanelMarginY", Follows::Scale, &L::m_fPanelPaddingY},
    {"YearTitleGap", Follows::Fixed, &L::m_fPanelTitleGap},
    {"YearTitleButtonInset", Follows::Fixed, &L::m_fPanelArrowInset},
    {"YearTitleCornerRadius", Follows::Fixed, &L::m_fPanelTitleCornerRadius},
    {"YearTitleBorderWidth", Follows::Fixed, &L::m_fPanelTitleFrameWidth},
    {"YearTitleArrowSize", Follows::Fixed, &L::m_fPanelArrowMaxSize},
    {"YearTitlePaddingY", Follows::Fixed, &L::m_fPanelTitlePaddingY},
    {"YearTitleShadowOffset", Follows::Fixed, &L::m_fPanelTitleShadowOffset},
    {"CollapseButtonWidth", Follows::Fixed, &L::m_fToggleWidth},
    {"CollapseButtonCornerRadius", Follows::Fixed, &L::m_fToggleCornerRadius},
    {"CollapseButtonBorderWidth", Follows::Fixed, &L::m_fToggleFrameWidth},
    {"CollapseArrowSize", Follows::Fixed, &L::m_fToggleArrowMaxSize},
    {"YearCellInset", Follows::Scale, &L::m_fYearCellInset},
    {"YearCellPaddingX", Follows::Scale, &L::m_fYearCellTextPaddingX},
    {"YearCellPaddingY", Follows::Scale, &L::m_fYearCellTextPaddingY},
    {"YearCellCornerRadius", Follows::Scale, &L::m_fYearCellCornerRadius},
    {"YearCellBorderWidth", Follows::Scale, &L::m_fYearCellFrameWidth},
    {"YearCellShadowOffset", Follows::Switch, &L::m_fYearCellShadowOffset},
    {"ViewCornerRadius", Follows::Scale, &L::m_fGridCornerRadius},
    {"ViewBorderWidth", Follows::Scale, &L::m_fGridFrameWidth},
    {"ViewMarginX", Follows::Scale, &L::m_fGridPaddingX},
    {"ViewMarginY", Follows::Scale, &L::m_fGridPaddingY},
    {"ViewTitleSpacing", Follows::Fixed, &L::m_fTitleGap},
    {"ViewTitleButtonInset", Follows::Fixed, &L::m_fArrowInset},
    {"ViewTitleCornerRadius", Follows::Fixed, &L::m_fTitleCornerRadius},
    {"ViewTitleBorderWidth", Follows::Fixed, &L::m_fTitleFrameWidth},
    {"ViewTitleArrowSize", Follows::Fixed, &L::m_fArrowMaxSize},
    {"ViewTitlePaddingY", Follows::Fixed, &L::m_fTitlePaddingY},
    {"ViewTitleShadowOffset", Follows::Fixed, &L::m_fTitleShadowOffset},
    {"CardSpacing", Follows::Scale, &L::m_fCardInset},
    {"CardCornerRadius", Follows::Scale, nullptr, &C::fCornerRadius},
    {"CardBorderWidth", Follows::Scale, nullptr, &C::fFrameWidth},
    {"CardMarginX", Follows::Scale, nullptr, &C::fPaddingX},
    {"CardMarginY", Follows::Scale, nullptr, &C::fPaddingY},
    {"CardTitleSpacing", Follows::Fixed, nullptr, &C::fTitleGap},
    {"CardTitleInsetX", Follows::Fixed, nullptr, &C::fTitleInset},
    {"CardTitleCornerRadius", Follows::Fixed, nullptr, &C::fTitleCornerRadius},
    {"CardTitleBorderWidth", Follows::Fixed, nullptr, &C::fTitleFrameWidth},
    {"CardTitlePaddingY", Follows::Fixed, nullptr, &C::fTitlePaddingY},
    {"CardTitleShadowOffset", Follows::Fixed, nullptr, &C::fTitleShadowOffset},
    {"HeaderCellInsetX", Follows::Scale, nullptr, &C::fHeaderInsetX},
    {"HeaderCellInsetY", Follows::Scale, nullptr, &C::fHeaderInsetY},
    {"HeaderCellCornerRadius", Follows::Scale, nullptr, &C::fHeaderCornerRadius},
    {"HeaderCellBorderWidth", Follows::Scale, nullptr, &C::fHeaderFrameWidth},
    {"HeaderCellShadowOffset", Follows::Switch, nullptr, &C::fHeaderShadowOffset},
    {"DayCellInset", Follows::Scale, nullptr, &C::fDayInset},
    {"DayCellPaddingX", Follows::Scale, nullptr, &C::fDayTextPaddingX},
    {"DayCellPaddingY", Follows::Scale, nullptr, &C::fDayTextPaddingY},
    {"DayCellCornerRadius", Follows::Scale, nullptr, &C::fDayCornerRadius},
    {"DayCellBorderWidth", Follows::Scale, nullptr, &C::fDayFrameWidth},
    {"DayCellShadowOffset", Follows::Switch, nullptr, &C::fDayShadowOffset},
    {"BigCardCornerRadius", Follows::Scale, nullptr, &C::fCornerRadius, true},
    {"BigCardBorderWidth", Follows::Scale, nullptr, &C::fFrameWidth, true},
    {"BigCardMarginX", Follows::Scale, nullptr, &C::fPaddingX, true},
    {"BigCardMarginY", Follows::Scale, nullptr, &C::fPaddingY, true},
    {"BigCardTitleSpacing", Follows::Fixed, nullptr, &C::fTitleGap, true},
    {"BigCardTitleInsetX", Follows::Fixed, nullptr, &C::fTitleInset, true},
    {"BigCardTitleCornerRadius", Follows::Fixed, nullptr, &C::fTitleCornerRadius, true},
    {"BigCardTitleBorderWidth", Follows::Fixed, nullptr, &C::fTitleFrameWidth, true},
    {"BigCardTitlePaddingY", Follows::Fixed, nullptr, &C::fTitlePaddingY, true},
    {"BigCardTitleShadowOffset", Follows::Fixed, nullptr, &C::fTitleShadowOffset, true},
    {"BigHeaderCellInsetX", Follows::Scale, nullptr, &C::fHeaderInsetX, true},
    {"BigHeaderCellInsetY", Follows::Scale, nullptr, &C::fHeaderInsetY, true},
    {"BigHeaderCellCornerRadius", Follows::Scale, nullptr, &C::fHeaderCornerRadius, true},
    {"BigHeaderCellBorderWidth", Follows::Scale, nullptr, &C::fHeaderFrameWidth, true},
    {"BigHeaderCellShadowOffset", Follows::Switch, nullptr, &C::fHeaderShadowOffset, true},
    {"BigDayCellInset", Follows::Scale, nullptr, &C::fDayInset, true},
    {"BigDayCellPaddingX", Follows::Scale, nullptr, &C::fDayTextPaddingX, true},
    {"BigDayCellPaddingY", Follows::Scale, nullptr, &C::fDayTextPaddingY, true},
    {"BigDayCellCornerRadius", Follows::Scale, nullptr, &C::fDayCornerRadius, true},
    {"BigDayCellBorderWidth", Follows::Scale, nullptr, &C::fDayFrameWidth, true},
    {"BigDayCellShadowOffset", Follows::Switch, nullptr, &C::fDayShadowOffset, true},
    {"WeekGridCornerRadius", Follows::Scale, &L::m_fWeeksCornerRadius},
    {"WeekGridBorderWidth", Follows::Scale, &L::m_fWeeksFrameWidth},
    {"WeekGridMarginX", Follows::Scale, &L::m_fWeeksPaddingX},
    {"WeekGridMarginY", Follows::Scale, &L::m_fWeeksPaddingY},
    {"WeekHeaderInsetX", Follows::Scale, &L::m_fLabelInsetX},
    {"WeekHeaderInsetY", Follows::Scale, &L::m_fLabelInsetY},
    {"WeekHeaderCornerRadius", Follows::Scale, &L::m_fLabelCornerRadius},
    {"WeekHeaderBorderWidth", Follows::Scale, &L::m_fLabelFrameWidth},
    {"WeekHeaderShadowOffset", Follows::Switch, &L::m_fLabelShadowOffset},
    // The record has no text padding of its own for the labels: they share
    // the weeks view's day cells' one.
    {"WeekDayCellPaddingX", Follows::Scale, &L::m_fLabelTextPaddingX},
    {"WeekDayCellPaddingY", Follows::Scale, &L::m_fLabelTextPaddingY},
    {"WeekDayCellInset", Follows::Scale, &L::m_fWeeksDayInset},
    {"WeekDayCellPaddingX", Follows::Scale, &L::m_fWeeksDayTextPaddingX},
    {"WeekDayCellPaddingY", Follows::Scale, &L::m_fWeeksDayTextPaddingY},
    {"WeekDayCellCornerRadius", Follows::Scale, &L::m_fWeeksDayCornerRadius},
    {"WeekDayCellBorderWidth", Follows::Scale, &L::m_fWeeksDayFrameWidth},
    {"WeekDayCellShadowOffset", Follows::Switch, &L::m_fWeeksDayShadowOffset},
};

// The fonts in the order of the Font enumeration; the titles' and the
// filter's keep their style size.
struct FontName {
    LPCSTR lpszName;
    // True lets MakeFonts multiply the size by its factor. At factor 1.5 a size of 12 becomes 18
    // for a scaled font and stays 12 otherwise.
    bool bScaled;
};
// Indexed by the Font enumeration, so both must change together. A row too many does not compile,
// but a missing row would leave a null name at the end, and swapped rows would silently exchange
// fonts.
constexpr FontName kFonts[L::kFontCount] = {
    {"YearTitleFont", false},  {"YearCellFont", true},      {"ViewTitleFont", false},   {"CardTitleFont", false},
    {"HeaderCellFont", true},  {"DayCellFont", true},       {"BigCardTitleFont", false}, {"BigHeaderCellFont", true},
    {"BigDayCellFont", true},  {"WeekYearFont", true},      {"WeekMonthFont", true},    {"WeekNumberFont", true},
    {"WeekdayLabelFont", true}, {"WeekDayCellFont", true},  {"Font15", false},
};

// Resolves a table row to the float it stands for in the given layout. It returns a reference
// because both passes assign through it.
float& MemberOf(L& layout, const Metric& metric)
{
    if (metric.pMember != nullptr)
        return layout.*metric.pMember;
    return (metric.bBig ? layout.m_bigCard : layout.m_card).*metric.pCard;
}

// Builds the style names by appending fixed endings to the prefix: "YearTitleHover" reads
// "YearTitleHoverGradient", "YearTitleHoverBorderGradient", "YearTitleHoverColor" and so on. An
// empty prefix gives the bare endings, used for the control's own background. A non-empty
// arrowName replaces the arrow's derived name entirely.
void ReadLook(const CColorStyleValues& v, const CString& prefix, L::Look& look, const CString& arrowName = CString())
{
    look.fill = v.Gradient(prefix + "Gradient");
    look.frame = v.Gradient(prefix + "BorderGradient");
    // The second arguments here and below equal Look's own initial values: opaque black for text
    // and arrow, alpha 0 and so no visible shadow.
    look.text = v.Color(prefix + "Color", 0xFF000000);
    look.shadow = v.Color(prefix + "ShadowColor", 0x00000000);
    look.arrow = v.Color(arrowName.IsEmpty() ? prefix + "ArrowColor" : arrowName, 0xFF000000);
}

// Fills looks[i] from the base name plus states[i], so the order of the state names decides which
// State index finds which look. N is deduced from both arrays; a list of names that does not match
// the array's length fails to compile.
template <size_t N>
void ReadLooks(const CColorStyleValues& v, LPCSTR lpszBase, const LPCSTR (&states)[N], std::array<L::Look, N>& looks)
{
    for (size_t i = 0; i < N; ++i)
        ReadLook(v, CString(lpszBase) + states[i], looks[i]);
}

// Has static lifetime because GetFileTypeGradient returns a reference and needs something lasting
// to refer to for a row out of range.
const CColorGradient kNoGradient;

}  // namespace

// The string formats are GDI+ objects, so GDI+ must be started before an object of this class is
// constructed.
CBigCalLayoutParams::CBigCalLayoutParams()
    // Texts are placed at their measured size: a rounding must not wrap them.
    : m_pCentreFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
    , m_pNearFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap))
{
    m_pCentreFormat->SetAlignment(StringAlignmentCenter);
    m_pNearFormat->SetAlignment(StringAlignmentNear);
    // CardMetrics starts out with the ordinary card's fonts, so just the big card has to be
    // redirected to its own three.
    m_bigCard.titleFont = kBigCardTitleFont;
    m_bigCard.headerFont = kBigHeaderFont;
    m_bigCard.dayFont = kBigDayFont;
}

CBigCalLayoutParams::~CBigCalLayoutParams() = default;

void CBigCalLayoutParams::CreateFileTypeGradients()
{
    // The leading :: is essential: the member GetFileTypeCount returns the size of the vector
    // filled here, which is 0 before the first call and would leave it empty.
    const int nCount = ::GetFileTypeCount();
    // A negative count is treated as 0. Reassigning the vector ends the validity of references
    // handed out earlier by GetFileTypeGradient.
    m_fileTypeGradients.assign(static_cast<size_t>(nCount > 0 ? nCount : 0), CColorGradient());
    for (int i = 0; i < nCount; ++i)
        SetupColorGradient(m_fileTypeGradients[static_cast<size_t>(i)], GetFileTypeColor(i), 3, 0.4, 0.5, 1.0);
}

// The bound is the number of gradients built, not the file-type table itself. Until
// CreateFileTypeGradients has run, every row therefore yields the empty gradient.
const CColorGradient& CBigCalLayoutParams::GetFileTypeGradient(int nRow) const
{
    if (nRow < 0 || nRow >= GetFileTypeCount())
        return kNoGradient;
    return m_fileTypeGradients[static_cast<size_t>(nRow)];
}

// A font whose size came out as 0 or less is null after MakeFonts, so its text measures as empty
// here instead of failing.
SizeF CBigCalLayoutParams::TextSize(const CString& text, const Gdiplus::Font* pFont) const
{
    if (pFont == nullptr || text.IsEmpty() || GetMeasure() == nullptr)
        return SizeF(0.0f, 0.0f);
    return MeasureText(GetMeasure(), text, *pFont);
}

RECT CBigCalLayoutParams::OuterPixels(const RectF& rc)
{
    return RECT{static_cast<LONG>(std::floor(rc.X)), static_cast<LONG>(std::floor(rc.Y)),
                static_cast<LONG>(std::ceil(rc.X + rc.Width)), static_cast<LONG>(std::ceil(rc.Y + rc.Height))};
}

RectF CBigCalLayoutParams::InnerArea(const RectF& rc, float fInsetX, float fInsetY)
{
    const RECT r = OuterPixels(rc);
    return RectF(static_cast<float>(r.left) + fInsetX, static_cast<float>(r.top) + fInsetY,
                 static_cast<float>(r.right - r.left) - 2.0f * fInsetX,
                 static_cast<float>(r.bottom - r.top) - 2.0f * fInsetY);
}

// Needs the measuring graphics and m_logFonts to be set already. The sizes it stores stay
// unscaled, so GetFontSize reports the style size even while the font object itself is scaled.
void CBigCalLayoutParams::MeasureFontSizes()
{
    for (size_t i = 0; i < kFontCount; ++i)
        m_fontSizes[i] = GetReadableFontSize(GetMeasure(), m_logFonts[i], 11.0f);
}

// Replaces all the font objects, so a pointer obtained from GetFont must not be kept across
// BindStyle or Recalculate. The factor applies to the stored unscaled sizes, so it is absolute and
// not relative to the previous call.
void CBigCalLayoutParams::MakeFonts(float fScale)
{
    for (size_t i = 0; i < kFontCount; ++i) {
        const float fSize = kFonts[i].bScaled ? m_fontSizes[i] * fScale : m_fontSizes[i];
        // Dropping the old font first makes a size of 0 or less leave a null entry rather than the
        // font of an earlier style or scale.
        m_fonts[i].reset();
        if (fSize > 0.0f)
            m_fonts[i] = std::make_unique<Gdiplus::Font>(m_logFonts[i].lfFaceName, fSize,
                                                         FontStyleFromLogFont(m_logFonts[i]), UnitWorld);
    }
}

// Leaves metrics and fonts at factor 1 and does not touch the areas; SetBounds or Recalculate must
// follow before the areas match the new style.
void CBigCalLayoutParams::BindStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pMeasure)
{
    m_pStyle = pStyle;
    SetMeasure(pMeasure);
    const CColorStyleValues v(pStyle);
    m_fDesignWidth = pStyle != nullptr ? static_cast<float>(pStyle->GetDesignWidth()) : 1000.0f;
    m_fDesignHeight = pStyle != nullptr ? static_cast<float>(pStyle->GetDesignHeight()) : 600.0f;
    // Each dimension falls back on its own, so a design size of 800 by 0 becomes 800 by 600. This
    // also keeps the divisions by the design height, here and in SetBounds, away from zero.
    if (m_fDesignWidth <= 0.0f)
        m_fDesignWidth = 1000.0f;
    if (m_fDesignHeight <= 0.0f)
        m_fDesignHeight = 600.0f;
    m_fDesignAspect = m_fDesignWidth / m_fDesignHeight;
    m_fOffsetX = m_fOffsetY = 0.0f;
    m_nInitialView = v.Int("InitialView", 1);
    // Any non-zero value turns on two things at once: scaling of the fonts marked bScaled and of
    // the Switch metrics.
    m_bScaleFontsAndFrame = v.Int("ScaleWithSize", 1) != 0;
    m_nYearCellVertAlign = v.Int("YearCellVertAlignment", kAlignCentre);
    m_card.nDayHorzAlign = v.Int("DayCellHorzAlignment", kAlignCentre);
    m_card.nDayVertAlign = v.Int("DayCellVertAlignment", kAlignCentre);
    m_bigCard.nDayHorzAlign = v.Int("BigDayCellHorzAlignment", kAlignCentre);
    m_bigCard.nDayVertAlign = v.Int("BigDayCellVertAlignment", kAlignCentre);
    m_nWeeksDayHorzAlign = v.Int("WeekDayCellHorzAlignment", kAlignCentre);
    m_nWeeksDayVertAlign = v.Int("WeekDayCellVertAlignment", kAlignCentre);

    // Cleared first because values are appended: leftovers from an earlier style would stay in
    // front and Recalculate would read those instead.
    m_styleMetrics.clear();
    for (const Metric& metric : kMetrics) {
        m_styleMetrics.push_back(v.Float(metric.lpszName));
        MemberOf(*this, metric) = m_styleMetrics.back();
    }
    for (size_t i = 0; i < kFontCount; ++i) {
        // Reset before the lookup so that a font absent from this style does not keep the previous
        // style's description.
        m_logFonts[i] = LOGFONT{};
        if (const LOGFONT* pLogFont = v.Font(kFonts[i].lpszName))
            m_logFonts[i] = *pLogFont;
    }
    // Order matters: the sizes come from the descriptions just copied, and the fonts are made from
    // those sizes.
    MeasureFontSizes();
    MakeFonts(1.0f);

    ReadLook(v, "", m_background);
    ReadLook(v, "YearPanel", m_panel);
    const LPCSTR kTitleStates[] = {"", "Hover", "Pressed", "Disabled"};
    ReadLooks(v, "YearTitle", kTitleStates, m_panelTitle);
    ReadLooks(v, "ViewTitle", kTitleStates, m_title);
    // The toggle's arrow colours do not follow the prefix pattern: the hover one is
    // "CollapseArrowHoverColor", not "CollapseButtonHoverArrowColor". They are passed by name,
    // which is why this loop is written out instead of using ReadLooks.
    const LPCSTR kToggleArrows[] = {"CollapseArrowColor", "CollapseArrowHoverColor", "CollapseArrowPressedColor"};
    for (size_t i = 0; i < m_toggle.size(); ++i)
        ReadLook(v, CString("CollapseButton") + kTitleStates[i], m_toggle[i], kToggleArrows[i]);
    // "Selected" lands at index 3, which is kMarked, and "Disabled" at index 4, which is
    // kOtherMonth. Reading a year cell with kDisabled would therefore give the selected look, as
    // kDisabled equals kMarked.
    const LPCSTR kYearCellStates[] = {"", "Hover", "Pressed", "Selected", "Disabled"};
    ReadLooks(v, "YearCell", kYearCellStates, m_yearCell);
    ReadLook(v, "View", m_grid);
    ReadLook(v, "Card", m_cardLook);
    const LPCSTR kThreeStates[] = {"", "Hover", "Pressed"};
    ReadLooks(v, "CardTitle", kThreeStates, m_cardTitle);
    ReadLooks(v, "HeaderCell", kThreeStates, m_header);
    ReadLooks(v, "WeekHeaderAlt", kThreeStates, m_headerAlt);
    // "Open" fills the kMarked slot, index 3.
    const LPCSTR kDayStates[] = {"", "Hover", "Pressed", "Open", "OtherMonth"};
    ReadLooks(v, "DayCell", kDayStates, m_day);
    // Must follow the reading of m_day: text, shadow and arrow colours are copied from the normal
    // day, then both gradients are replaced.
    m_dayAltMonth = m_day[kNormal];
    m_dayAltMonth.fill = v.Gradient("WeekDayCellAltGradient");
    m_dayAltMonth.frame = v.Gradient("WeekDayCellAltBorderGradient");
}

void CBigCalLayoutParams::SetBounds(const RECT* pRect)
{
    // A null rectangle leaves the previous placement and areas as they are.
    if (pRect == nullptr)
        return;
    m_rcWindow = *pRect;
    const float fHeight = static_cast<float>(pRect->bottom - pRect->top);
    if (fHeight < 1.0f || m_fDesignHeight <= 0.0f) {
        m_fScale = 1.0f;
        m_fDrawWidth = m_fDrawHeight = 0.0f;
    } else {
        // Height alone sets the scale: with a design height of 600, a height of 300 gives 0.5 at
        // whatever width. A wider control gets more room, not larger parts.
        m_fScale = fHeight / m_fDesignHeight;
        m_fDrawWidth = static_cast<float>(pRect->right - pRect->left);
        m_fDrawHeight = fHeight;
    }
    m_fOffsetX = m_fOffsetY = 0.0f;
    // The position is kept here only; the areas computed by Recalculate start at 0,0 and are
    // relative to the control.
    m_nDrawLeft = pRect->left;
    m_nDrawTop = pRect->top;
    m_nDrawWidth = static_cast<int>(m_fDrawWidth);
    m_nDrawHeight = static_cast<int>(m_fDrawHeight);
    Recalculate();
}

void CBigCalLayoutParams::Recalculate()
{
    const float s = m_fScale;
    // With the switch off, the fonts BindStyle made at factor 1 stay in use. Without a style there
    // is nothing to make them from.
    if (m_bScaleFontsAndFrame && s > 0.0f && m_pStyle != nullptr) {
        MeasureFontSizes();
        MakeFonts(s);
    }
    // The second bound covers a call before BindStyle, when m_styleMetrics is still empty and the
    // members keep their values.
    for (size_t i = 0; i < std::size(kMetrics) && i < m_styleMetrics.size(); ++i) {
        const Metric& metric = kMetrics[i];
        // Starts from the style value, not from the member, which already holds the result of the
        // last call. This also undoes the panel width limit below, so a panel narrowed in a small
        // control regains its width when the control grows.
        float fValue = m_styleMetrics[i];
        if (metric.follows == Follows::Scale || (metric.follows == Follows::Switch && m_bScaleFontsAndFrame))
            fValue *= s;
        MemberOf(*this, metric) = fValue;
    }

    m_rcControl = RectF(0.0f, 0.0f, std::floor(m_fDrawWidth), std::floor(m_fDrawHeight));
    // Frame and padding count once per side: with a frame of 2, padding of 8 and a width of 800,
    // the inner area starts at 10 and is 780 wide.
    const float insetX = m_fFrameWidth + m_fPaddingX;
    const float insetY = m_fFrameWidth + m_fPaddingY;
    m_rcInner = RectF(insetX, insetY, m_rcControl.Width - 2.0f * insetX, m_rcControl.Height - 2.0f * insetY);
    // The inner width can be negative in a very narrow control; limiting the panels to 0 keeps
    // their widths from going negative with it.
    const float fInnerWidth = m_rcInner.Width > 0.0f ? m_rcInner.Width : 0.0f;
    if (m_fPanelWidth > fInnerWidth)
        m_fPanelWidth = fInnerWidth;
    // Collapsed, the panel is just its two frame lines around the toggle: a frame of 1 and a
    // toggle of 16 give 18.
    m_fCollapsedPanelWidth = 2.0f * m_fPanelFrameWidth + m_fToggleWidth;
    if (m_fCollapsedPanelWidth > fInnerWidth)
        m_fCollapsedPanelWidth = fInnerWidth;
    m_rcPanelExpanded = RectF(m_rcInner.X, m_rcInner.Y, m_fPanelWidth, m_rcInner.Height);
    m_rcPanelCollapsed = RectF(m_rcInner.X, m_rcInner.Y, m_fCollapsedPanelWidth, m_rcInner.Height);
    // A missing flag counts as collapsed. Both panel areas are computed either way, but the main
    // area depends on the flag, so it follows a change only after another Recalculate.
    const bool bPinned = m_pPanelPinned != nullptr && *m_pPanelPinned;
    const RectF& panel = bPinned ? m_rcPanelExpanded : m_rcPanelCollapsed;
    // The gap is taken from the width as well, so the right edge stays on the inner area's: inner
    // X 10 and width 780, panel 200 and padding 8 give X 218 and width 572, ending at 790. The
    // height gives up one vertical padding, which puts the filter area's top on the inner area's
    // bottom edge.
    m_rcMain = RectF(panel.X + panel.Width + m_fPaddingX, m_rcInner.Y, m_rcInner.Width - panel.Width - m_fPaddingX,
                     m_rcInner.Height - m_fPaddingY);
    m_rcFilter = RectF(m_rcMain.X, m_rcMain.Y + m_rcMain.Height + m_fPaddingY, 0.0f, 0.0f);
    m_panelExpanded = OuterPixels(m_rcPanelExpanded);
    m_panelCollapsed = OuterPixels(m_rcPanelCollapsed);
    m_main = OuterPixels(m_rcMain);
    // Not passed through OuterPixels, which would widen an empty area at 10.4 to the pixel from 10
    // to 11. Right and bottom are plain zeros, not coordinates.
    m_filter = RECT{static_cast<LONG>(std::floor(m_rcFilter.X)), static_cast<LONG>(std::floor(m_rcFilter.Y)), 0, 0};
}
