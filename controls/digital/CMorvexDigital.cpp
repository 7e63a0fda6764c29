/*
 * Formats a value as text or segment digits, finds its zone and paints the result in two cached
 * layers, background and content. SetValue passes the value through RelativeOf and
 * SetRelativePosition to FindZone, and PaintContent later colours by the zone index kept there.
 * The value and row setters mark parts whose text changed, and RenderContent repaints those inside
 * the existing cache; a new value zone, layout or format drops that cache instead. The layout
 * reads the texts through pointers, so a text must be stored before the layout fits it. Style
 * comes before layout, and layout before the zone bar.
 */
#include "controls/digital/CMorvexDigital.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/ControlStyleClasses.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/OutputFormats.h"
#include "model/gui/DrawingHelpers.h"
#include "session/CMOModule.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexDigital, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexDigital, CMorvexPresentationControl)
    ON_MESSAGE(WM_CTRL_BIND_MODULE, &CMorvexDigital::OnBindModule)
END_MESSAGE_MAP()

namespace {

constexpr UINT kNumberId = 1;
// The design size of a read-out whose style is missing.
constexpr int kFallbackWidth = 200;
constexpr int kFallbackHeight = 80;

// Exact comparison without a tolerance: a tiny difference counts as moved, which costs one more
// rendering but never keeps an outdated image.
bool SameRect(const RectF& a, const RectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

}  // namespace

CMorvexDigital::CMorvexDigital()
    : CMorvexPresentationControl("")
    , m_nFormatCode(OF_VALUE)
{
    // The layout gets the addresses of the text members, not copies. Fitting and measuring
    // therefore see the present texts without being handed them, and the members must stay where
    // they are for the life of the read-out.
    m_pParams = &m_layout;
    m_layout.m_pControl = this;
    m_layout.m_pCaption = &m_strCaption;
    m_layout.m_pValue = &m_strValue;
    m_layout.m_pMaximum = &m_strMaximum;
    m_layout.m_pAverage = &m_strAverage;
    m_bFocusable = FALSE;
}

CMorvexDigital::~CMorvexDigital()
{
    // The window goes while the layout it may still reach is alive.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Zones ----------------------------------------------------------------------------

CMOMVX_Zones* CMorvexDigital::GetZones() const
{
    // A data source of another type counts as no zone list, just like a null one; callers have to
    // test the result.
    return dynamic_cast<CMOMVX_Zones*>(m_pDataSource);
}

CMorvexDigital::Range CMorvexDigital::GetRange() const
{
    if (const CMOMVX_Zones* pZones = GetZones())
        return Range{pZones->GetMinX(), pZones->GetMaxX()};
    return Range{kNoZonesMinimum, kNoZonesMaximum};
}

// Not clamped here: on a range of 20 to 60, 30 gives 10 / 40 = 0.25 and 80 gives 1.5.
// SetRelativePosition does the clamping. The empty range is handled apart because the division
// would be by zero.
double CMorvexDigital::RelativeOf(double dValue) const
{
    const Range range = GetRange();
    const double span = range.dMaximum - range.dMinimum;
    if (span != 0.0)
        return (dValue - range.dMinimum) / span;
    // An empty range: above it is the top, below it the bottom, on it no
    // place at all.
    if (dValue > range.dMinimum)
        return 1.0;
    if (dValue < range.dMinimum)
        return 0.0;
    return std::nan("");
}

// Takes a relative position, not a value: the zone bounds are compared with fractions of the
// range. With zones 0 to 0.6 and 0.6 to 1, position 0.6 fails the strict lower test of the second
// zone and lands in the first. Where zones overlap, the one with the lower index wins.
int CMorvexDigital::FindZone(double dPosition) const
{
    const CMOMVX_Zones* pZones = GetZones();
    const int nZones = pZones != nullptr ? pZones->GetChildCount() : 0;
    // The test for no number is needed here because each comparison below would be false for it;
    // the early return makes the result plain.
    if (nZones <= 0 || std::isnan(dPosition))
        return -1;
    for (int i = 0; i < nZones; ++i) {
        const CMOMVX_Zone* pZone = pZones->GetZone(i);
        // The lower bound is exclusive so that a shared bound belongs to one zone only. Zone 0
        // alone includes its own, as no zone lies below it to take that position.
        const bool bAboveLower = pZone->GetFrom() < dPosition || (i == 0 && pZone->GetFrom() == dPosition);
        if (bAboveLower && pZone->GetTill() >= dPosition)
            return i;
    }
    // Reached when no zone holds the position. The two end tests rely on the list being in
    // ascending order; a position that passes neither lies in a gap between zones.
    if (dPosition <= pZones->GetZone(0)->GetFrom())
        return 0;
    if (dPosition >= pZones->GetZone(nZones - 1)->GetTill())
        return nZones - 1;
    return -1;
}

// Unlike the main value, a row value is not clamped: 120 on 0 to 100 becomes 1.2, and FindZone's
// end test gives it the last zone. On an empty range the row gets no zone whatever its value,
// whereas RelativeOf still places a main value above or below it.
int CMorvexDigital::ZoneOfRowValue(double dValue) const
{
    const Range range = GetRange();
    if (range.dMinimum == range.dMaximum)
        return -1;
    return FindZone((dValue - range.dMinimum) / (range.dMaximum - range.dMinimum));
}

CMOModule* CMorvexDigital::GetFirstModule() const
{
    // The first entry that really is a module wins; entries of other types are skipped. If there
    // is none, only the front of the bound objects is tried, not the rest of that list.
    for (CMorvexObj* pObject : m_boundModules)
        if (auto* pModule = dynamic_cast<CMOModule*>(pObject))
            return pModule;
    return !m_boundObjects.empty() ? dynamic_cast<CMOModule*>(m_boundObjects.front()) : nullptr;
}

// --- Value operations -------------------------------------------------------------------

void CMorvexDigital::SetValue(double dValue)
{
    m_dValue = dValue;
    // The zone is settled before the text. If it changes, the content cache is dropped and the
    // MarkDirty below does nothing, because the next rendering is a full one anyway.
    SetRelativePosition(RelativeOf(dValue));
    // An unchanged text is not painted again.
    bool bChanged = false;
    // The digits hold their own text and format, so the comparison uses what they would show. In
    // both modes a value that moves from 5.01 to 5.02 at one decimal gives the same text and
    // causes no repaint of its own.
    if (m_layout.Values().bSegmentDisplay) {
        const CString old = m_number.GetText();
        m_number.SetValue(dValue);
        bChanged = m_number.GetText() != old;
    } else {
        const CString old = m_strValue;
        FormatOutputValue(m_strValue, m_nFormatCode, dValue, m_nDecimals);
        bChanged = m_strValue != old;
        // Another text may need another font size.
        if (bChanged)
            m_layout.FitValueText();
    }
    if (bChanged)
        MarkDirty(kDirtyValue);
}

void CMorvexDigital::SetRelativePosition(double dPosition)
{
    // Tested before the clamp, since std::clamp would pass a NaN through. Such a position is
    // stored as 0.0 but gets zone -1, while a real 0.0 is looked up like other positions; the zone
    // index, not the position, tells the two apart.
    const bool bPlaced = !std::isnan(dPosition);
    // Kept as a number: SetDataSource turns it back into a value.
    m_dPosition = bPlaced ? std::clamp(dPosition, 0.0, 1.0) : 0.0;
    const int nOldZone = m_nValueZone;
    // The lookup uses the clamped position, so a value beyond the range is judged as if it sat on
    // the nearer end: 150 on 0 to 100 is looked up at 1.0.
    m_nValueZone = bPlaced ? FindZone(m_dPosition) : -1;
    m_zoneBar.SetHighlightedZone(m_nValueZone);
    // Another zone recolours more than the value: bar, tint, frame.
    if (m_nValueZone != nOldZone)
        DropContentCache();
}

void CMorvexDigital::SetMaximum(double dValue, BOOL bRefit)
{
    SetRowValue(dValue, bRefit, m_dMaximum, m_strMaximum, m_nMaximumZone, kDirtyMaximum);
}

void CMorvexDigital::SetAverage(double dValue, BOOL bRefit)
{
    SetRowValue(dValue, bRefit, m_dAverage, m_strAverage, m_nAverageZone, kDirtyAverage);
}

// Works on the caller's members through references, so maximum and average share one path. The old
// zone and text are copied first because both are overwritten before the comparison.
void CMorvexDigital::SetRowValue(double dValue, BOOL bRefit, double& dStored, CString& text, int& nZone, int nRow)
{
    const int nOldZone = nZone;
    const CString old = text;
    dStored = dValue;
    nZone = ZoneOfRowValue(dValue);
    FormatOutputValue(text, m_nFormatCode, dValue, m_nDecimals);
    // Has to follow the formatting, as the boxes are fitted to the new text.
    if (bRefit)
        m_layout.FitLabelBackgrounds();
    // The zone is compared too: two values can round to the same text and still lie on different
    // sides of a zone bound, which changes the colour of the box.
    if (text == old && nZone == nOldZone)
        return;
    // Refitted boxes take the wider text's width: both rows may change.
    MarkDirty(bRefit && m_layout.Values().bLabelsBackInZoneColor ? int{kDirtyRows} : nRow);
}

void CMorvexDigital::SetTotal(double dValue)
{
    m_dTotal = dValue;
    const CString old = m_strTotal;
    FormatOutputValue(m_strTotal, m_nFormatCode, dValue, m_nDecimals);
    // The total has no dirty bit of its own. It is drawn in the upper row, in place of the
    // average, so the average's bit covers it. It has no zone either, so only its text is
    // compared.
    if (m_strTotal != old)
        MarkDirty(kDirtyAverage);
}

// Only crossing between no values and some values matters for painting: 0 to 1 marks the rows, 5
// to 6 does not. The -1 set by OnBindModule counts as no values.
void CMorvexDigital::SetLastValueCount(int nCount)
{
    // The boxes behind the rows take their zone colours from the first value on.
    if ((nCount > 0) != (m_nLastCount > 0))
        MarkDirty(kDirtyRows);
    m_nLastCount = nCount;
}

// Stores the new format first, then rebuilds the texts from the stored numbers, so no value has to
// be fed in again. Fitting follows the formatting because the new texts may be wider or narrower.
void CMorvexDigital::SetFormat(int nFormatCode, int nDecimals)
{
    m_nFormatCode = nFormatCode;
    m_nDecimals = nDecimals;
    if (m_layout.Values().bSegmentDisplay)
        m_number.SetFormat(nFormatCode, nDecimals);
    else
        FormatOutputValue(m_strValue, nFormatCode, m_dValue, nDecimals);
    FormatRows();
    m_layout.FitValueText();
    m_layout.FitLabelBackgrounds();
    DropContentCache();
}

void CMorvexDigital::FormatRows()
{
    FormatOutputValue(m_strMaximum, m_nFormatCode, m_dMaximum, m_nDecimals);
    FormatOutputValue(m_strAverage, m_nFormatCode, m_dAverage, m_nDecimals);
    FormatOutputValue(m_strTotal, m_nFormatCode, m_dTotal, m_nDecimals);
}

// Resets the numbers, texts and zones but keeps caption, unit, format and style, unlike
// ResetContent. The fits come after the new texts, and the content cache goes last so that the
// whole picture is rendered again.
void CMorvexDigital::ClearValues()
{
    m_dPosition = 0.0;
    m_dValue = 0.0;
    m_nLastCount = 0;
    m_nValueZone = -1;
    if (m_layout.Values().bSegmentDisplay)
        m_number.SetValue(0.0);
    else
        FormatOutputValue(m_strValue, m_nFormatCode, 0.0, m_nDecimals);
    m_zoneBar.SetHighlightedZone(-1);
    m_dMaximum = m_dAverage = m_dTotal = 0.0;
    m_strMaximum = m_strAverage = m_strTotal = "-";
    m_nMaximumZone = m_nAverageZone = -1;
    m_layout.FitValueText();
    m_layout.FitLabelBackgrounds();
    DropContentCache();
}

// --- Texts ---------------------------------------------------------------------------------

void CMorvexDigital::SetText(const CString& text)
{
    m_strName = text;
    // Name and unit are kept apart so that either can change alone; "Power" and "[W]" give "Power
    // [W]". SetUnitText builds the caption the same way.
    m_strCaption.Format("%s %s", m_strName.GetString(), m_strUnit.GetString());
    RelayoutTexts();
}

void CMorvexDigital::SetUnitText(const CString& unit)
{
    m_strUnit = unit;
    m_strCaption.Format("%s %s", m_strName.GetString(), m_strUnit.GetString());
    RelayoutTexts();
}

// The zone bar is configured after the layout because it takes its size from the new rectangle.
void CMorvexDigital::RecalculateLayout()
{
    m_layout.Layout();
    DropStaticImages();
    ConfigureZoneBar();
    DropBackgroundCache();
}

void CMorvexDigital::RelayoutTexts()
{
    // Copies, not references: LayoutTexts overwrites these rectangles, and the comparisons below
    // need the old ones.
    const RectF area = m_layout.m_rcValuePanelClip;
    const RectF band = m_layout.m_rcCaptionPanelClip;
    const RectF bar = m_layout.m_rcZoneBar;
    m_layout.LayoutTexts();
    DropStaticImages();
    if (!SameRect(bar, m_layout.m_rcZoneBar))
        ConfigureZoneBar();
    // The decorative panels follow the caption band: the background moved.
    if (!SameRect(area, m_layout.m_rcValuePanelClip) || !SameRect(band, m_layout.m_rcCaptionPanelClip))
        DropBackgroundCache();
    // Dropped whether or not anything moved, since the caption is part of the content and its text
    // has changed.
    DropContentCache();
}

// --- Configuration --------------------------------------------------------------------------

void CMorvexDigital::TakeStyle()
{
    // Null when the style is missing or of another kind; the layout is then set up without a
    // digital style. The design size still comes from whatever style there is.
    m_pDigitalStyle = dynamic_cast<CMOMVX_ControlStyleDigital*>(m_pStyle);
    Graphics* pMeasure = nullptr;
    if (GetSafeHwnd() != nullptr) {
        pMeasure = new Graphics(m_hWnd);
    } else {
        // One pixel is enough, as the bitmap serves only to measure text. It is a member because a
        // Graphics must not outlive the image it was made from.
        if (!m_pMeasureSurface)
            m_pMeasureSurface = std::make_unique<Bitmap>(1, 1, PixelFormat32bppPARGB);
        pMeasure = new Graphics(m_pMeasureSurface.get());
    }
    const int nWidth = m_pStyle != nullptr ? m_pStyle->GetDesignWidth() : kFallbackWidth;
    const int nHeight = m_pStyle != nullptr ? m_pStyle->GetDesignHeight() : kFallbackHeight;
    m_layout.Setup(m_pDigitalStyle, nWidth, nHeight, pMeasure);
    DropStaticImages();
    // A read-out that has its place keeps it: the style gives only the
    // design size.
    m_layout.Refit();
}

void CMorvexDigital::SetUpNumber()
{
    // Creates the child window once, and only after the read-out has a window of its own; later
    // calls just set the digits up again. It is neither visible nor given a size, because the
    // digits are drawn through DrawNumber into the read-out's content.
    if (m_number.GetSafeHwnd() == nullptr && GetSafeHwnd() != nullptr) {
        static const LPCTSTR s_lpszClass = AfxRegisterWndClass(0);
        m_number.CreateEx(0, s_lpszClass, "", WS_CHILD, RECT{0, 0, 0, 0}, this, kNumberId);
    }
    const DigitalStyleValues& v = m_layout.Values();
    m_number.Setup(0.0, m_strFormat);
    m_number.SetTransparent(false);
    m_number.SetBackgroundColor(v.valueBackColor);
    m_number.SetSegmentColors(v.segmentOffColor, v.segmentOnColor);
}

// Passes on everything the bar depends on, including the lit zone, so it has to run again after a
// change of layout, style or zone list. Sizes are rounded up to whole pixels, 12.3 to 13, so that
// the bar's edge is not cut off; a hidden bar gets size 0.
void CMorvexDigital::ConfigureZoneBar()
{
    const DigitalStyleValues& v = m_layout.Values();
    const BOOL bShown = m_layout.m_bZoneBarShown;
    const int nWidth = bShown ? static_cast<int>(std::ceil(m_layout.m_rcZoneBar.Width)) : 0;
    const int nHeight = bShown ? static_cast<int>(std::ceil(m_layout.m_rcZoneBar.Height)) : 0;
    m_zoneBar.ConfigureFromZones(GetZones(), m_layout.m_nZoneBarOrientation, nWidth, nHeight,
                                 m_layout.m_fBarFrameWidth, v.zoneBarBorderColor, m_layout.m_fBarGap, v.fZoneBarDarken,
                                 v.fZoneBarLighten, v.nZoneGradientType, v.fZoneGradientFactor1,
                                 v.fZoneGradientFactor2, v.fZoneGradientFactor3, m_nValueZone);
}

void CMorvexDigital::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    // Without a rectangle the read-out keeps its place and its caches.
    if (pRect == nullptr)
        return;
    const int nOldWidth = m_layout.m_nDrawWidth;
    const int nOldHeight = m_layout.m_nDrawHeight;
    // The layout is fitted before the base class moves the window, so that a paint during the move
    // meets the new sizes.
    m_layout.FitToRect(pRect);
    DropStaticImages();
    ConfigureZoneBar();
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
    // A mere change of position keeps a content that was painted apart from the background. One
    // painted over the background has already gone with it in DropBackgroundCache.
    if (m_layout.m_nDrawWidth != nOldWidth || m_layout.m_nDrawHeight != nOldHeight)
        DropContentCache();
}

void CMorvexDigital::ResetContent()
{
    // Goes back to the state without data source and style. Zone indices, zone colours and the
    // bar's list are cleared together, as an index is meaningful only with the list it was found
    // in.
    CMorvexPresentationControl::ResetContent();
    m_dValue = m_dPosition = m_dMaximum = m_dAverage = m_dTotal = 0.0;
    m_nLastCount = 0;
    m_pDigitalStyle = nullptr;
    m_strName.Empty();
    m_strCaption.Empty();
    m_strUnit.Empty();
    m_strValue.Empty();
    m_strMaximum.Empty();
    m_strAverage.Empty();
    m_strTotal.Empty();
    m_strFormat.Empty();
    DropStaticImages();
    // No zone: the list that a zone index would point into is gone.
    m_nValueZone = m_nMaximumZone = m_nAverageZone = -1;
    m_layout.BuildZoneColors(nullptr);
    m_zoneBar.SetZones(nullptr);
    m_zoneBar.SetHighlightedZone(-1);
    DropContentCache();
}

void CMorvexDigital::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                         LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The order matters: the base call comes before TakeStyle, which reads the style member; the
    // digits and the bar read the layout values TakeStyle fills in; and the provider fills a
    // read-out that is already laid out.
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    TakeStyle();
    SetUpNumber();
    ConfigureZoneBar();
    FillContent();
    EnableSampleContent(bSample);
}

void CMorvexDigital::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    SetText(kSampleCaption);
}

void CMorvexDigital::ApplyStyle()
{
    // Does not call SetUpNumber, which would set the digits back to 0. Only their colours are
    // renewed, so the shown value survives a change of style.
    TakeStyle();
    m_layout.UpdateLabelFlags(TRUE);
    DropStaticImages();
    const DigitalStyleValues& v = m_layout.Values();
    m_number.SetBackgroundColor(v.valueBackColor);
    m_number.SetSegmentColors(v.segmentOffColor, v.segmentOnColor);
    ConfigureZoneBar();
    DropBackgroundCache();
    DropContentCache();
}

const CRuntimeClass* CMorvexDigital::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::Digital, nThemeId);
}

void CMorvexDigital::UpdatePresentation(int, BOOL bSample)
{
    m_layout.UpdateLabelFlags(bSample);
    DropStaticImages();
    ConfigureZoneBar();
    // The caption band may have taken the module's colour.
    DropBackgroundCache();
    DropContentCache();
}

void CMorvexDigital::SetDataSource(CMorvexObj* pSource)
{
    CMorvexPresentationControl::SetDataSource(pSource);
    const Range range = GetRange();
    // The value is worked out from the kept position: 50 on 0 to 100 is position 0.5 and becomes
    // 200 on 0 to 400. A value that lay outside the old range was clamped, so it comes back as an
    // end of the new one.
    m_dValue = range.dMinimum + (range.dMaximum - range.dMinimum) * m_dPosition;
    m_layout.BuildZoneColors(GetZones());
    // The bar takes the new list over its own range, and the kept position
    // its zone in it.
    ConfigureZoneBar();
    SetRelativePosition(m_dPosition);
}

LRESULT CMorvexDigital::OnBindModule(WPARAM wParam, LPARAM lParam)
{
    // Set before the base class handles the message, so that a refresh set off by the binding
    // already finds -1, which no real value count equals.
    m_nLastCount = -1;
    return CMorvexPresentationControl::OnBindModule(wParam, lParam);
}

// --- Drawing -----------------------------------------------------------------------------------

void CMorvexDigital::RenderBackground()
{
    const int nWidth = m_layout.m_nDrawWidth;
    const int nHeight = m_layout.m_nDrawHeight;
    // An existing cache is kept as it is; to have the background painted anew, it must be dropped
    // first.
    if (nWidth <= 0 || nHeight <= 0 || GetBackgroundCache() != nullptr)
        return;
    std::unique_ptr<Bitmap> pBitmap = NewBackgroundBitmap(nWidth, nHeight);
    if (!pBitmap)
        return;
    {
        Graphics g(pBitmap.get());
        SetHighQualityRendering(&g);
        const DigitalStyleValues& v = m_layout.Values();
        const CDigitalLayoutParams& l = m_layout;
        DrawFramedBackground(&g, l.m_rcPanel, true, l.m_fFrameWidth, l.m_fCornerRadius, v.background, v.border);
        FillRectGradientClipped(&g, l.m_rcValuePanel, &l.m_rcValuePanelClip, v.valuePanel);
        FillRectGradientClipped(&g, l.m_rcCaptionPanel, &l.m_rcCaptionPanelClip, l.m_captionBand);
    }
    // The Graphics has ended with the block above, so nothing draws on the bitmap any more when
    // its ownership passes to the cache.
    SetBackgroundCache(pBitmap.release());
}

void CMorvexDigital::DrawBackgroundLayer(Graphics* pGraphics)
{
    RenderBackground();
    DrawBackgroundCache(pGraphics);
}

void CMorvexDigital::DrawContentLayer(Graphics* pGraphics)
{
    // The provider runs before the cache is tested, because its new values are what mark parts
    // dirty or drop the cache.
    FillContent();
    // A content that includes the background cannot serve here: drawn as a layer of its own, it
    // would cover the background a second time. It is rendered again on clear ground.
    if (GetContentCache() == nullptr || m_nDirty != 0 || m_bContentOnGround)
        RenderContent(FALSE);
    // The size is given explicitly, since GDI+ would otherwise scale the image by its resolution.
    // If rendering failed and no cache exists, nothing is drawn.
    if (Bitmap* pCache = GetContentCache())
        pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
}

BOOL CMorvexDigital::DrawGroundAndContent(Graphics* pGraphics)
{
    // The provider first: what it changes may drop the background.
    FillContent();
    RenderBackground();
    if (GetBackgroundCache() == nullptr)
        return FALSE;
    if (GetContentCache() == nullptr || m_nDirty != 0 || !m_bContentOnGround)
        RenderContent(TRUE);
    Bitmap* pContent = GetContentCache();
    // A failed rendering leaves the previous cache in place, which may have been painted on clear
    // ground. The flag catches that case, and FALSE tells the caller that nothing was drawn.
    if (pContent == nullptr || !m_bContentOnGround)
        return FALSE;
    CLayerOpacity::Draw(pGraphics, pContent, 0, 0, GetBackgroundOpacity());
    return TRUE;
}

Rect CMorvexDigital::GetGroundCover(UINT nLayers)
{
    // The provider first, as the draw takes it: what it changes may drop
    // the background, and a dropped one is not known before it is made.
    if (nLayers & CTRL_LAYER_CONTENT)
        FillContent();
    // An empty rectangle means that no cover can be promised yet.
    return GetBackgroundCache() != nullptr ? GetBackgroundOpacity() : Rect();
}

namespace {

// An image of the part of the read-out that the rectangle covers (whole
// pixels, cut to the drawn size), with what the painter puts in it in the
// read-out's coordinates.
template <typename Paint>
std::unique_ptr<CMorvexDigital::PartImage> RenderPart(const RectF& part, int nWidth, int nHeight,
                                                      const Paint& paint)
{
    // Rounds outwards so that partly covered pixels are included: X 10.4 with width 20.3 ends at
    // 30.7 and gives pixels 10 to 31, 21 wide. A part wholly outside the drawn size gives no
    // image.
    const int x0 = std::max(0, static_cast<int>(std::floor(part.X)));
    const int y0 = std::max(0, static_cast<int>(std::floor(part.Y)));
    const int x1 = std::min(nWidth, static_cast<int>(std::ceil(part.X + part.Width)));
    const int y1 = std::min(nHeight, static_cast<int>(std::ceil(part.Y + part.Height)));
    if (x1 <= x0 || y1 <= y0)
        return nullptr;
    auto pPart = std::make_unique<CMorvexDigital::PartImage>();
    pPart->x = x0;
    pPart->y = y0;
    pPart->pImage = std::make_unique<Bitmap>(x1 - x0, y1 - y0, PixelFormat32bppPARGB);
    if (pPart->pImage->GetLastStatus() != Ok)
        return nullptr;
    Graphics g(pPart->pImage.get());
    SetHighQualityRendering(&g);
    // Shifts the origin so that the painter can go on using the read-out's coordinates.
    g.TranslateTransform(static_cast<REAL>(-x0), static_cast<REAL>(-y0));
    paint(g);
    return pPart;
}

// What the content is painted on inside the area: the background's pixels,
// or clear without one.
void LayGround(Graphics& g, Bitmap* pGround, const Rect& area)
{
    // Source copy replaces the pixels, alpha included. With normal blending a clear brush would
    // change nothing, and the old text would show through the new one.
    g.SetCompositingMode(CompositingModeSourceCopy);
    if (pGround != nullptr) {
        // Draws the whole background; for a partial repaint, the clip set by the caller limits it
        // to the area.
        g.DrawImage(pGround, 0, 0, static_cast<INT>(pGround->GetWidth()), static_cast<INT>(pGround->GetHeight()));
    } else {
        const SolidBrush clear{Color(0)};
        g.FillRectangle(&clear, area);
    }
    g.SetCompositingMode(CompositingModeSourceOver);
}

void Blit(Graphics& g, const CMorvexDigital::PartImage* pPart)
{
    // RenderPart and the image getters may return null, so a missing image is simply left out.
    if (pPart == nullptr)
        return;
    Bitmap* pImage = pPart->pImage.get();
    g.DrawImage(pImage, pPart->x, pPart->y, static_cast<INT>(pImage->GetWidth()), static_cast<INT>(pImage->GetHeight()));
}

}  // namespace

void CMorvexDigital::RenderContent(BOOL bOnGround)
{
    const int nWidth = m_layout.m_nDrawWidth;
    const int nHeight = m_layout.m_nDrawHeight;
    if (nWidth <= 0 || nHeight <= 0)
        return;
    ++m_nContentRenders;
    Bitmap* pGround = bOnGround ? GetBackgroundCache() : nullptr;
    Bitmap* pCache = GetContentCache();
    // A partial repaint needs a cache, marked parts and the same kind of ground as last time.
    // Otherwise old and new parts would be mixed, some with the background under them and some
    // without.
    if (pCache != nullptr && m_nDirty != 0 && m_bContentOnGround == (pGround != nullptr)) {
        // Only the parts whose texts changed: their ground laid again and
        // they painted over it under their clip, everything in its order.
        Graphics g(pCache);
        SetHighQualityRendering(&g);
        const CDigitalLayoutParams& l = m_layout;
        // The larger of the two shadow offsets, in either direction, plus one pixel for smoothed
        // edges; without it, remains of the old shadow would stay beside the new text.
        const float fShadow = std::max(std::abs(l.m_fValueShadow), std::abs(l.m_fLabelsShadow)) + 1.0f;
        const auto repaint = [&](RectF part) {
            part.Inflate(fShadow, fShadow);
            const Rect clip(static_cast<INT>(std::floor(part.X)), static_cast<INT>(std::floor(part.Y)),
                            static_cast<INT>(std::ceil(part.X + part.Width) - std::floor(part.X)),
                            static_cast<INT>(std::ceil(part.Y + part.Height) - std::floor(part.Y)));
            // Replaces the clip of the part painted before; intersecting with it could leave
            // nothing to paint.
            g.SetClip(clip, CombineModeReplace);
            LayGround(g, pGround, clip);
            PaintContent(g, &part);
        };
        if ((m_nDirty & kDirtyValue) != 0 && l.m_bValueShown)
            repaint(l.m_rcValue);
        // A row is a strip across the block; the upper row holds the
        // average or the total.
        const auto row = [&](const RectF& text) {
            return RectF(l.m_rcLabelBlock.X, text.Y, l.m_rcLabelBlock.Width, text.Height);
        };
        if (l.m_bLabelBlockShown) {
            // With both bits set, the whole block is painted once. The branches below thus deal
            // with a single row, and a row that is not shown needs no painting.
            if ((m_nDirty & kDirtyRows) == kDirtyRows)
                repaint(l.m_rcLabelBlock);
            else if ((m_nDirty & kDirtyMaximum) != 0 && l.m_bMaximumShown)
                repaint(row(l.m_rcMaximumText));
            else if ((m_nDirty & kDirtyAverage) != 0 && (l.m_bAverageShown || l.m_bTotalShown))
                repaint(row(l.m_bAverageShown ? l.m_rcAverageText : l.m_rcTotalText));
        }
        // Cleared even if a marked part is hidden, as there is nothing of it to paint.
        m_nDirty = 0;
        return;
    }
    // Over a ground every pixel is laid anew: the last picture's bitmap serves.
    std::unique_ptr<Bitmap> pBitmap = pGround != nullptr
                                          ? NewContentBitmap(nWidth, nHeight)
                                          : std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
    // On failure the old cache and its dirty marks stay, so the next draw tries again.
    if (!pBitmap || pBitmap->GetLastStatus() != Ok)
        return;
    {
        Graphics g(pBitmap.get());
        SetHighQualityRendering(&g);
        // Needed over a background because the bitmap may still hold the last picture. A newly
        // made bitmap starts out clear and can be painted on directly.
        if (pGround != nullptr)
            LayGround(g, pGround, Rect(0, 0, nWidth, nHeight));
        PaintContent(g, nullptr);
    }
    SetContentCache(pBitmap.release());
    m_bContentOnGround = pGround != nullptr;
    m_nDirty = 0;
}

// Order is from bottom to top: caption, value, rows, zone bar, zone tint, zone frame, glass. Tint
// and glass lie over the texts, so they are painted in a partial repaint too, limited by the clip;
// without them the repainted part would look different from its surroundings.
void CMorvexDigital::PaintContent(Graphics& g, const RectF* pPart)
{
    const CDigitalLayoutParams& l = m_layout;
    const DigitalStyleValues& v = l.Values();
    // What lies outside the part is left out; the clip does the rest.
    const auto touches = [pPart](const RectF& r) { return pPart == nullptr || pPart->IntersectsWith(r); };
    Blit(g, GetCaptionImage());
    if (l.m_bValueShown && touches(l.m_rcValue)) {
        if (v.bSegmentDisplay)
            DrawNumber(&g);
        else
            DrawValueText(&g);
    }
    if (l.m_bLabelBlockShown && touches(l.m_rcLabelBlock)) {
        // Average and total share the upper row, and the average wins if both are switched on. The
        // total is passed without box and zone, so it keeps the plain label colours.
        if (l.m_bAverageShown)
            DrawRow(&g, l.m_rcAverageLabel, l.m_strAverageLabel, l.m_rcAverageText, m_strAverage, &l.m_rcAverageBox,
                    m_nAverageZone);
        else if (l.m_bTotalShown)
            DrawRow(&g, l.m_rcTotalLabel, l.m_strTotalLabel, l.m_rcTotalText, m_strTotal, nullptr, -1);
        if (l.m_bMaximumShown)
            DrawRow(&g, l.m_rcMaximumLabel, l.m_strMaximumLabel, l.m_rcMaximumText, m_strMaximum, &l.m_rcMaximumBox,
                    m_nMaximumZone);
    }
    if (l.m_bZoneBarShown && touches(l.m_rcZoneBar))
        m_zoneBar.Draw(&g, l.m_rcZoneBar.X, l.m_rcZoneBar.Y);
    if (const DigitalZoneColor* pZone = l.GetZoneColor(m_nValueZone)) {
        if (v.bZoneTint) {
            CColorGradient tint;
            tint.SetType(CColorGradient::typeVertical);
            // Direction 1 puts the zone colour at the start of the gradient and fades to clear at
            // the end; other directions run the opposite way.
            const bool bTop = v.nZoneTintDirection == 1;
            tint.AddStopArgb(0.0f, bTop ? pZone->translucent : 0u);
            tint.AddStopArgb(1.0f, bTop ? 0u : pZone->translucent);
            FillRoundRectInterior(&g, l.m_rcPanel, l.m_fFrameWidth, l.m_fCornerRadius, tint);
        }
        if (v.bZoneBorder) {
            CColorGradient ring;
            ring.SetType(CColorGradient::typeSolid);
            ring.AddStopArgb(0.0f, pZone->translucent);
            ring.AddStopArgb(1.0f, pZone->translucent);
            FillRoundFrame(&g, l.m_rcPanel, l.m_fFrameWidth, l.m_fCornerRadius, ring);
        }
    }
    Blit(g, GetGlassImage());
}

void CMorvexDigital::DropBackgroundCache()
{
    // A content painted over the old background goes with it.
    if (m_bContentOnGround)
        DropContentCache();
    CMorvexPresentationControl::DropBackgroundCache();
}

void CMorvexDigital::DropContentCache()
{
    // Dirty marks refer to parts of an existing cache. Left standing, they would outlive the
    // picture they belong to.
    m_nDirty = 0;
    CMorvexPresentationControl::DropContentCache();
}

void CMorvexDigital::MarkDirty(int nParts)
{
    // Without a cache the next render paints everything anyway.
    if (GetContentCache() != nullptr)
        m_nDirty |= nParts;
}

// Needed whenever layout, caption or style changes, as the getters below keep an image for as long
// as it exists.
void CMorvexDigital::DropStaticImages()
{
    m_pCaptionImage.reset();
    m_pGlassImage.reset();
}


const CMorvexDigital::PartImage* CMorvexDigital::GetCaptionImage()
{
    const CDigitalLayoutParams& l = m_layout;
    // Rendered on first use after a drop. If RenderPart gives no image, the pointer stays null and
    // the next call tries again.
    if (!m_pCaptionImage && !m_strCaption.IsEmpty()) {
        RectF part = l.m_rcCaption;
        // The shadow reaches past the text by its offset, either way.
        part.Inflate(std::abs(l.m_fCaptionShadow) + 2.0f, std::abs(l.m_fCaptionShadow) + 2.0f);
        m_pCaptionImage = RenderPart(part, l.m_nDrawWidth, l.m_nDrawHeight, [&](Graphics& g) {
            DrawTextWithShadow(&g, m_strCaption, *l.GetCaptionFont(), l.m_rcCaption, l.m_fCaptionShadow,
                               l.m_fCaptionShadow, l.m_pCentreFormat.get(), l.m_pCaptionBrush.get(),
                               l.m_pCaptionShadowBrush.get());
        });
    }
    return m_pCaptionImage.get();
}

const CMorvexDigital::PartImage* CMorvexDigital::GetGlassImage()
{
    const CDigitalLayoutParams& l = m_layout;
    // A layout without a glass shape has an empty path, and no image is made for it.
    if (!m_pGlassImage && l.m_glassPath.GetPointCount() > 0) {
        m_pGlassImage = RenderPart(l.m_rcGlass, l.m_nDrawWidth, l.m_nDrawHeight, [&](Graphics& g) {
            FillPathGradient(&g, l.m_glassPath, l.m_rcGlass, l.Values().glass);
        });
    }
    return m_pGlassImage.get();
}

void CMorvexDigital::DrawValueText(Graphics* pGraphics)
{
    const CDigitalLayoutParams& l = m_layout;
    const DigitalStyleValues& v = l.Values();
    const DigitalZoneColor* pZone = l.GetZoneColor(m_nValueZone);
    // Colouring the digits takes precedence over colouring their background. If both were applied,
    // the text would vanish in a background of its own colour.
    const Brush* pBack = pZone != nullptr && v.bValueBackInZoneColor && !v.bValueInZoneColor
                             ? static_cast<const Brush*>(pZone->pBrush.get())
                             : l.m_pValueBackBrush.get();
    // The top byte of the colour is its alpha. A clear style background is skipped, while a zone
    // brush is filled in whatever the style colour is.
    if (pBack != l.m_pValueBackBrush.get() || (v.valueBackColor >> 24) != 0)
        pGraphics->FillRectangle(pBack, l.m_rcValue);
    const Brush* pText = pZone != nullptr && v.bValueInZoneColor ? static_cast<const Brush*>(pZone->pBrush.get())
                                                                 : l.m_pValueBrush.get();
    DrawTextWithShadow(pGraphics, m_strValue, *l.GetFittedValueFont(), l.m_rcFittedValue, l.m_fValueShadow,
                       l.m_fValueShadow, l.m_pCentreFormat.get(), pText, l.m_pValueShadowBrush.get());
}

void CMorvexDigital::DrawNumber(Graphics* pGraphics)
{
    const CDigitalLayoutParams& l = m_layout;
    const DigitalStyleValues& v = l.Values();
    m_number.SetSize(static_cast<int>(l.m_rcValue.Width), static_cast<int>(l.m_rcValue.Height));
    ARGB background = v.valueBackColor;
    ARGB lit = v.segmentOnColor;
    if (const DigitalZoneColor* pZone = l.GetZoneColor(m_nValueZone)) {
        // The same precedence as in DrawValueText: the lit segments or the background take the
        // zone colour, not both. Unlit segments keep the style's colour.
        if (v.bValueInZoneColor)
            lit = pZone->opaque;
        else if (v.bValueBackInZoneColor)
            background = pZone->opaque;
    }
    // Each does nothing while its colours stay: the digits keep their caches.
    // A clear background is not painted at all.
    m_number.SetTransparent((background >> 24) == 0);
    m_number.SetBackgroundColor(background);
    m_number.SetSegmentColors(v.segmentOffColor, lit);
    m_number.Draw(pGraphics, PointF(l.m_rcValue.X, l.m_rcValue.Y));
}

void CMorvexDigital::DrawRow(Graphics* pGraphics, const RectF& label, const CString& labelText, const RectF& text,
                             const CString& valueText, const RectF* pBox, int nZone)
{
    const CDigitalLayoutParams& l = m_layout;
    const float d = l.m_fLabelsShadow;
    DrawTextWithShadow(pGraphics, labelText, *l.GetLabelsFont(), label, d, d, l.m_pNearFormat.get(),
                       l.m_pLabelsBrush.get(), l.m_pLabelsShadowBrush.get());
    const Brush* pText = l.m_pLabelsBrush.get();
    const DigitalZoneColor* pZone = l.GetZoneColor(nZone);
    // The box needs a zone with a colour, the style's consent and at least one value shown. Before
    // the first value the row keeps its plain look, even if a zone was found for its stored
    // number.
    if (pBox != nullptr && pZone != nullptr && l.Values().bLabelsBackInZoneColor && m_nLastCount > 0) {
        FillRectGradient(pGraphics, *pBox, pZone->gradient);
        // The text colour is chosen against the box: light on a dark zone, dark on a bright one.
        // The label beside it keeps the normal brush, which is why it is drawn first.
        pText = pZone->bDark ? l.m_pContrastLightBrush.get() : l.m_pContrastDarkBrush.get();
    }
    DrawTextWithShadow(pGraphics, valueText, *l.GetLabelsFont(), text, d, d, l.m_pFarFormat.get(), pText,
                       l.m_pLabelsShadowBrush.get());
}
