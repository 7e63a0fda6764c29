#pragma once
// The digital read-outs the gallery draws and the dashboard bench feeds:
// a zone list of three zones, the style switches of each variant, and the
// pictures ("Digital_<variant>_x1.png", "_x2.png", "Digital_rising.png").

#include "platform/base/WinTypes.h"

#include <filesystem>
#include <memory>
#include <span>

class CMOMVX_Zones;
class CMorvexDigital;
struct GalleryKind;

struct ReadoutVariant {
    const char* pszName;
    bool bSegments;
    bool bZoneBar;
    bool bRows;
};

std::span<const ReadoutVariant> GetReadoutVariants();
// Zones 0-0.4, 0.4-0.75 and 0.75-1 (green, amber, red) over 0..400.
std::unique_ptr<CMOMVX_Zones> MakeGalleryZones();
// Sets an integer value of the read-out's own style copy; FALSE when its
// record has none of that name. ApplyStyle makes it count.
BOOL SetReadoutStyleInt(CMorvexDigital& digital, LPCSTR lpszName, int nValue);
// The variant's switches, then ApplyStyle.
void ShapeReadout(CMorvexDigital& digital, const ReadoutVariant& variant);
// Binds the zones, names the value "Power [W]" with no decimals, and feeds
// it as the provider would: maximum, average, value, one value counted.
void FeedReadout(CMorvexDigital& digital, CMOMVX_Zones* pZones, double dValue, double dMaximum, double dAverage);
BOOL WriteReadoutLooks(const std::filesystem::path& folder, const GalleryKind& kind);
