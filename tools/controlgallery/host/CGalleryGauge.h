#pragma once
// Gauges with zones and a value, for the gallery's pictures: each row's
// type id picks a scene (the range, the zones, the value the needle has
// walked to, a few style switches), so that the needle shows in different
// zones, in a gap, at two sizes and on a full circle.

#include "config/CMOMVX_ZonesFamilies.h"
#include "controls/gauge/CMorvexGauge.h"

#include <memory>
#include <span>

// The rows' type ids, outside the product's list.
inline constexpr int kGalleryGaugeZonesTypeId = 19003;
inline constexpr int kGalleryGaugeSmallTypeId = 19004;
inline constexpr int kGalleryGaugeTintedTypeId = 19005;
inline constexpr int kGalleryGaugeGapTypeId = 19006;
inline constexpr int kGalleryGaugeFullTypeId = 19007;
inline constexpr int kGalleryGaugeLargeTypeId = 19008;

// A zone: bounds as fractions of the range, colour as stored.
struct GalleryZone {
    double from;
    double till;
    DWORD color;
};

class CGalleryGauge : public CMorvexGauge {
    DECLARE_DYNCREATE(CGalleryGauge)
public:
    CGalleryGauge();
    ~CGalleryGauge() override;

    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;

    // A zone list over the range (the gallery's scenes, and the tests).
    static std::unique_ptr<CMOMVX_Zones> MakeZones(double dMin, double dMax, std::span<const GalleryZone> zones);
    // One value of the control's style copy; FALSE when the record lacks
    // it. ApplyStyle makes it show.
    static BOOL SetStyleInt(CMorvexControl* pControl, LPCSTR lpszName, int nValue);
    static BOOL SetStyleFloat(CMorvexControl* pControl, LPCSTR lpszName, float fValue);

private:
    // Runs the value animation to its end at once.
    void WalkTo(double dValue);

    std::unique_ptr<CMOMVX_Zones> m_pZones;
};
