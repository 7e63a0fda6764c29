/*
 * Builds one gauge scene per control type. After the base has attached, the style switches are
 * changed and applied, the texts and a zone list are chosen, the list becomes the data source and
 * the value is run to its end before the markers are placed from the fraction reached. The gauge
 * owns its zone list and lends it to the base as a plain pointer.
 */
#include "tools/controlgallery/host/CGalleryGauge.h"

#include "config/controls/CMOMVX_ControlStyle.h"

IMPLEMENT_DYNCREATE(CGalleryGauge, CMorvexGauge)

namespace {

// Five zones of the light look, the first one a cool grey-blue.
const GalleryZone kFiveZones[] = {
    {0.0, 0.2, 0x6C97C8}, {0.2, 0.4, 0x2F6FB2}, {0.4, 0.6, 0x3A9A5B}, {0.6, 0.8, 0xD9822B}, {0.8, 1.0, 0xC8553D},
};
// Three zones with gaps between them.
const GalleryZone kGappedZones[] = {
    {0.0, 0.3, 0x2F6FB2},
    {0.4, 0.7, 0x3A9A5B},
    {0.8, 1.0, 0xC8553D},
};

}  // namespace

std::unique_ptr<CMOMVX_Zones> CGalleryGauge::MakeZones(double dMin, double dMax, std::span<const GalleryZone> zones)
{
    auto pList = std::make_unique<CMOMVX_Zones>();
    pList->SetRangeX(dMin, dMax);
    for (const GalleryZone& zone : zones) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(zone.from, zone.till);
        pZone->SetColor(zone.color);
        pList->InsertChild(pZone, -1, FALSE);
    }
    return pList;
}

CGalleryGauge::CGalleryGauge() = default;

CGalleryGauge::~CGalleryGauge()
{
    // The zone list is a member and is destroyed after this body but before the base destructor
    // runs, so the base must let go of its pointer here.
    SetDataSource(nullptr);
}

namespace {

BOOL SetStyleValue(CMorvexControl* pControl, LPCSTR lpszName, const StyleValue& value)
{
    // A null control, a control without a style and a name the record lacks all end as index -1,
    // and so as FALSE with nothing changed.
    CMOMVX_ControlStyle* pStyle = pControl != nullptr ? pControl->GetControlStyle() : nullptr;
    const int i = pStyle != nullptr ? pStyle->GetRecordDef().IndexOf(lpszName) : -1;
    if (i < 0)
        return FALSE;
    pStyle->SetValue(i, value);
    return TRUE;
}

}  // namespace

BOOL CGalleryGauge::SetStyleInt(CMorvexControl* pControl, LPCSTR lpszName, int nValue)
{
    return SetStyleValue(pControl, lpszName, StyleValue(std::int32_t{nValue}));
}

BOOL CGalleryGauge::SetStyleFloat(CMorvexControl* pControl, LPCSTR lpszName, float fValue)
{
    return SetStyleValue(pControl, lpszName, StyleValue(fValue));
}

void CGalleryGauge::WalkTo(double dValue)
{
    SetValue(dValue);
    // Sending the timer message directly runs each step at once, without waiting for real time.
    // The loop ends when the value timer is no longer the running one; the limit of 1000 keeps it
    // from hanging if that does not happen.
    for (int i = 0; i < 1000 && GetAnimationTimer() == kValueTimer; ++i)
        SendMessage(WM_TIMER, kValueTimer, 0);
}

void CGalleryGauge::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                        LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexGauge::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    const int nType = GetControlType();
    switch (nType) {
    case kGalleryGaugeTintedTypeId:
    case kGalleryGaugeGapTypeId:
        SetStyleInt(this, "ZoneStyle", 4);
        SetStyleInt(this, "TintFaceByZone", 1);
        SetStyleInt(this, "TintScaleCircleByZone", 1);
        SetStyleInt(this, "TintCapByZone", 1);
        SetStyleInt(this, "OutlineCurrentZonePie", 1);
        SetStyleInt(this, "DimOtherZones", 1);
        SetStyleInt(this, "UseSegmentDigits", nType == kGalleryGaugeTintedTypeId ? 1 : 0);
        ApplyStyle();
        break;
    case kGalleryGaugeFullTypeId:
        SetStyleFloat(this, "StartAngle", 270.0f);
        SetStyleFloat(this, "SweepAngle", 360.0f);
        SetStyleInt(this, "DisplayPosition", 2);
        SetStyleFloat(this, "DisplayOffset", 30.0f);
        ApplyStyle();
        break;
    default:
        break;
    }
    SetText("Power");
    SetUnitText("W");
    switch (nType) {
    case kGalleryGaugeGapTypeId:
        m_pZones = MakeZones(0.0, 400.0, kGappedZones);
        break;
    case kGalleryGaugeFullTypeId:
        m_pZones = MakeZones(0.0, 24.0, kFiveZones);
        SetText("Cadence");
        SetUnitText("rpm/10");
        break;
    default:
        m_pZones = MakeZones(0.0, 400.0, kFiveZones);
        break;
    }
    SetDataSource(m_pZones.get());
    switch (nType) {
    case kGalleryGaugeSmallTypeId:
        WalkTo(350.0);
        break;
    case kGalleryGaugeLargeTypeId:
        WalkTo(290.0);
        break;
    case kGalleryGaugeTintedTypeId:
        WalkTo(125.0);
        break;
    case kGalleryGaugeGapTypeId:
        WalkTo(150.0);
        break;
    case kGalleryGaugeFullTypeId:
        WalkTo(9.0);
        break;
    default:
        WalkTo(230.0);
        break;
    }
    // Both markers follow the fraction just reached: at 0.5, A stands at 0.5 * 0.6 = 0.3 and B at
    // 0.5 + 0.5 * 0.4 = 0.7, so A lies below the value and B above it.
    SetMarkerAFraction(GetFraction() * 0.6);
    SetMarkerBFraction(GetFraction() + (1.0 - GetFraction()) * 0.4);
}
