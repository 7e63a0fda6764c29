/*
 * Renders the digital read-out into PNG files: one per style variant and scale, then one sheet of
 * six read-outs fed with a rising value. WriteReadoutLooks owns a single zone list and lends it to
 * each picture, so the list outlives the hosts that draw from it. A picture is made in a fixed
 * order: host, control, measured design size, final rectangle, style switches, values, then Save.
 * The first failure ends the run and is passed up as FALSE. ShapeReadout and FeedReadout hold no
 * state of their own, so other callers can use them on a read-out they made themselves.
 */
#include "tools/controlgallery/host/GalleryReadouts.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/digital/CMorvexDigital.h"
#include "model/OutputFormats.h"
#include "platform/user/MessageQueue.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/GalleryKinds.h"

#include <cstdio>
#include <string>

namespace {

const ReadoutVariant kVariants[] = {
    {"text", false, false, false},
    {"text_bar_rows", false, true, true},
    {"segments", true, false, false},
    {"segments_bar_rows", true, true, true},
};

constexpr int kMargin = 16;

// The design size of the default style.
SIZE DesignSize(CMorvexDigital& digital)
{
    int nWidth = 0;
    int nHeight = 0;
    digital.GetDesignSize(nWidth, nHeight);
    return SIZE{nWidth, nHeight};
}

BOOL Save(CControlHostWnd& host, const std::filesystem::path& path)
{
    // Messages still waiting are handled first, so that the picture shows the read-out after its
    // style and value changes.
    user::PumpMessagesUntilIdle();
    const std::unique_ptr<Gdiplus::Bitmap> pShot = host.RenderToBitmap();
    if (!CControlHostWnd::SavePng(*pShot, path.string()))
        return FALSE;
    std::printf("%s\n", path.string().c_str());
    return TRUE;
}

BOOL WriteVariant(const std::filesystem::path& folder, const GalleryKind& kind, const ReadoutVariant& variant,
                  int nScale, CMOMVX_Zones* pZones)
{
    CControlHostWnd host;
    // The design size is known once a read-out exists: place it first.
    if (!host.CreateHost(nullptr, RECT{0, 0, 800, 400}))
        return FALSE;
    // The 10 by 10 rectangle only gets the control made; MoveControl gives it the real one below.
    auto* pDigital = dynamic_cast<CMorvexDigital*>(host.CreateControl(kind.nTypeId, RECT{0, 0, 10, 10}));
    if (pDigital == nullptr)
        return FALSE;
    const SIZE design = DesignSize(*pDigital);
    // With a design size of 200 by 100 and nScale 2 this is 16,16 to 416,216, and the host window
    // becomes 432 by 232.
    const RECT rect{kMargin, kMargin, kMargin + nScale * design.cx, kMargin + nScale * design.cy};
    host.MoveWindow(0, 0, rect.right + kMargin, rect.bottom + kMargin, FALSE);
    host.MoveControl(0, rect);
    ShapeReadout(*pDigital, variant);
    // On the range 0..400 the value 231 lies at 0.58 and the average 187 at 0.47, both in the
    // middle zone, while the maximum 352 lies at 0.88, in the last one.
    FeedReadout(*pDigital, pZones, 231.0, 352.0, 187.0);
    const std::string name = std::string(kind.pszName) + "_" + variant.pszName + "_x" + std::to_string(nScale) + ".png";
    return Save(host, folder / name);
}

// Three read-outs of each display fed with a rising value, each stopping
// in another zone, their value in that zone's colour.
BOOL WriteRising(const std::filesystem::path& folder, const GalleryKind& kind, CMOMVX_Zones* pZones)
{
    constexpr int kColumns = 3;
    // As fractions of 400 these are 0.3, 0.625 and 0.95, so each column ends in a different zone.
    constexpr double kEnds[kColumns] = {120.0, 250.0, 380.0};
    CControlHostWnd host;
    if (!host.CreateHost(nullptr, RECT{0, 0, 10, 10}))
        return FALSE;
    // Runs on over both rows, 0 to 2 for text and 3 to 5 for segments, because MoveControl counts
    // the host's controls in the order they were made.
    int nIndex = 0;
    // Lives outside the loops because the window is sized from the last measured read-out; this
    // relies on all six having the same design size.
    SIZE design{0, 0};
    for (const bool bSegments : {false, true}) {
        for (int c = 0; c < kColumns; ++c, ++nIndex) {
            auto* pDigital = dynamic_cast<CMorvexDigital*>(host.CreateControl(kind.nTypeId, RECT{0, 0, 10, 10}));
            if (pDigital == nullptr)
                return FALSE;
            design = DesignSize(*pDigital);
            const int x = kMargin + c * (design.cx + kMargin);
            const int y = kMargin + (bSegments ? 1 : 0) * (design.cy + kMargin);
            host.MoveControl(nIndex, RECT{x, y, x + design.cx, y + design.cy});
            ShapeReadout(*pDigital, ReadoutVariant{"", bSegments, true, true});
            SetReadoutStyleInt(*pDigital, "ValueInZoneColor", 1);
            SetReadoutStyleInt(*pDigital, "LabelsBackInZoneColor", 1);
            SetReadoutStyleInt(*pDigital, "ZoneBorder", 1);
            // ShapeReadout applied the style before the three switches above were set, so it has
            // to be applied again.
            pDigital->ApplyStyle();
            // Steps of 10 are exact in a double, so the end value itself is fed: 13, 26 and 39
            // feeds for the three columns. While the value rises it is its own maximum, and half
            // of it is the mean of the rise from 0.
            for (double dValue = 0.0; dValue <= kEnds[c]; dValue += 10.0)
                FeedReadout(*pDigital, pZones, dValue, dValue, dValue / 2.0);
        }
    }
    host.MoveWindow(0, 0, kMargin + kColumns * (design.cx + kMargin), kMargin + 2 * (design.cy + kMargin), FALSE);
    return Save(host, folder / (std::string(kind.pszName) + "_rising.png"));
}

}  // namespace

std::span<const ReadoutVariant> GetReadoutVariants()
{
    return kVariants;
}

std::unique_ptr<CMOMVX_Zones> MakeGalleryZones()
{
    auto pZones = std::make_unique<CMOMVX_Zones>();
    pZones->SetRangeX(0.0, 400.0);
    // The bounds are fractions of the range, not values: 0.4 stands for 160 and 0.75 for 300. Each
    // zone begins where the one before it ends, which leaves no gap.
    const struct {
        double dFrom;
        double dTill;
        DWORD dwColor;
    } kZones[] = {{0.0, 0.4, 0x0043A047}, {0.4, 0.75, 0x00F2A71B}, {0.75, 1.0, 0x00D8433B}};
    for (const auto& def : kZones) {
        auto* pZone = new CMOMVX_Zone;
        pZone->SetBounds(def.dFrom, def.dTill);
        pZone->SetColor(def.dwColor);
        pZones->InsertChild(pZone, -1, FALSE);
    }
    return pZones;
}

BOOL SetReadoutStyleInt(CMorvexDigital& digital, LPCSTR lpszName, int nValue)
{
    CMOMVX_ControlStyle* pStyle = digital.GetControlStyle();
    // A control without a style counts as a missing name; pStyle is therefore not null wherever
    // nIndex is 0 or more.
    const int nIndex = pStyle != nullptr ? pStyle->GetRecordDef().IndexOf(lpszName) : -1;
    // A name whose value is of another type is refused too, so the record never gets an integer
    // where it holds something else.
    if (nIndex < 0 || !std::holds_alternative<std::int32_t>(pStyle->GetValue(nIndex)))
        return FALSE;
    pStyle->SetValue(nIndex, StyleValue{std::int32_t{nValue}});
    return TRUE;
}

void ShapeReadout(CMorvexDigital& digital, const ReadoutVariant& variant)
{
    // Each switch is written as 1 or 0, never left out, so a read-out can be shaped again without
    // keeping anything of the variant before. A switch the style lacks is passed over, as the
    // results are not looked at.
    SetReadoutStyleInt(digital, "SegmentDisplay", variant.bSegments ? 1 : 0);
    SetReadoutStyleInt(digital, "ZoneBarVisible", variant.bZoneBar ? 1 : 0);
    SetReadoutStyleInt(digital, "ShowMaximum", variant.bRows ? 1 : 0);
    SetReadoutStyleInt(digital, "ShowAverage", variant.bRows ? 1 : 0);
    digital.ApplyStyle();
}

void FeedReadout(CMorvexDigital& digital, CMOMVX_Zones* pZones, double dValue, double dMaximum, double dAverage)
{
    if (digital.GetDataSource() != pZones)
        digital.SetDataSource(pZones);
    // The unit text doubles as the mark that the read-out is already named: later feeds skip this
    // block, and a read-out that shows "[W]" beforehand keeps its own text and format.
    if (digital.GetUnitText() != "[W]") {
        digital.SetText("Power");
        digital.SetUnitText("[W]");
        digital.SetFormat(OF_VALUE, 0);
    }
    digital.SetMaximum(dMaximum, FALSE);
    digital.SetAverage(dAverage, TRUE);
    digital.SetValue(dValue);
    digital.SetLastValueCount(digital.GetLastValueCount() + 1);
}

BOOL WriteReadoutLooks(const std::filesystem::path& folder, const GalleryKind& kind)
{
    const std::unique_ptr<CMOMVX_Zones> pZones = MakeGalleryZones();
    for (const ReadoutVariant& variant : kVariants) {
        // Four variants at two scales give eight pictures before the rising one.
        for (const int nScale : {1, 2}) {
            if (!WriteVariant(folder, kind, variant, nScale, pZones.get()))
                return FALSE;
        }
    }
    return WriteRising(folder, kind, pZones.get());
}
