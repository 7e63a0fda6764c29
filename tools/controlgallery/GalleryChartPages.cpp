/*
 * Draws five chart pictures from computed ride data and saves them as PNG files. Each block in
 * WriteChartPages builds its own chart, feeds it series, attaches, sizes and recalculates it, then
 * hands it to Save, so no state passes from one sheet to the next. PowerChart does this sequence
 * for the sheets that show the zoned power ride; the long series goes through the same steps by
 * hand. The result is true only if each sheet was written.
 */
#include "tools/controlgallery/GalleryChartPages.h"

#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/CGalleryChart.h"
#include "tools/controlgallery/host/CGalleryGauge.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Power zones over 0..400 W, colours as stored.
const GalleryZone kPowerZones[] = {
    {0.0, 0.35, 0x6C97C8}, {0.35, 0.55, 0x3A9A5B}, {0.55, 0.75, 0xE0B43C}, {0.75, 0.9, 0xD9822B}, {0.9, 1.0, 0xC8553D},
};

// A ride's power: a warm-up, intervals and a cool-down, with some noise.
std::vector<double> PowerRide(int n)
{
    // Computed without random numbers, so repeated runs plot the same ride. Blocks of 25 strokes
    // alternate: 0 to 24 add nothing, 25 to 49 add 90. The extremes, 38 and 352, stay inside the
    // 0..400 range of the zones.
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        const double base = 150.0 + 60.0 * std::sin(i / 9.0) + 40.0 * std::sin(i / 3.1);
        const double interval = (i / 25) % 2 == 1 ? 90.0 : 0.0;
        values.push_back(std::round(base + interval + 12.0 * std::sin(i * 1.7)));
    }
    return values;
}

// Zone names as a rider's zone list has them.
std::unique_ptr<CMOMVX_Zones> PowerZones()
{
    std::unique_ptr<CMOMVX_Zones> pZones = CGalleryGauge::MakeZones(0.0, 400.0, kPowerZones);
    // Names pair with kPowerZones by index, so both tables must keep the same length and order.
    static const char* const kNames[] = {"Recovery", "Endurance", "Tempo", "Threshold", "VO2max"};
    for (int i = 0; i < pZones->GetChildCount(); ++i)
        pZones->GetZone(i)->SetName(kNames[i]);
    return pZones;
}

bool Save(CGalleryChart& chart, const std::filesystem::path& path)
{
    std::unique_ptr<Gdiplus::Bitmap> pBitmap = chart.Render();
    if (!CControlHostWnd::SavePng(*pBitmap, path.string())) {
        std::fprintf(stderr, "morvex_controlgallery: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// COLORREF of a series colour given as ARGB.
COLORREF Stored(DWORD argb)
{
    // COLORREF holds red in its low byte, the reverse of ARGB, and has no alpha: 0xFF2F6FB2
    // becomes 0x00B26F2F.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// A chart of the power ride with its zones, fitted and laid out.
void PowerChart(CGalleryChart& chart, int nChartKind, int nWidth, int nHeight, int nStrokes = 200)
{
    chart.AddSeries("Power", "W", 0, Stored(0xFF2F6FB2), PowerZones()).Strokes(PowerRide(nStrokes));
    chart.Attach(nChartKind);
    chart.FitTo(nWidth, nHeight);
    chart.Recalc(true);
}

}  // namespace

bool WriteChartPages(const std::filesystem::path& folder)
{
    bool ok = true;
    {
        CGalleryChart chart(1);
        PowerChart(chart, 0, 400, 240);
        chart.SetHover(0, 190);
        // Save stands left of && so that it runs even when an earlier sheet failed; swapped, one
        // failure would skip the rest.
        ok = Save(chart, folder / "ChartValues.png") && ok;
    }
    {
        CGalleryChart chart(1);
        PowerChart(chart, 2, 400, 240);
        chart.SetHover(0, 185);
        ok = Save(chart, folder / "ChartBars.png") && ok;
    }
    {
        CGalleryChart chart(1);
        std::vector<double> cadence;
        for (int i = 0; i < 200; ++i)
            cadence.push_back(std::round(88.0 + 8.0 * std::sin(i / 7.0)));
        chart.AddSeries("Cadence", "rpm", 0, Stored(0xFFD9822B)).Strokes(cadence);
        // Adds power as the second series, after cadence, and does the attaching, fitting and
        // recalculation for both.
        PowerChart(chart, 0, 600, 300);
        chart.m_legend.SetHovered(0);
        chart.SetHover(0, 170);
        ok = Save(chart, folder / "ChartTwoSeries.png") && ok;
    }
    {
        CGalleryChart chart(1);
        std::vector<double> hour(3000, 180.0);
        for (size_t i = 0; i < hour.size(); ++i)
            hour[i] += 20.0 * std::sin(static_cast<double>(i) / 40.0);
        // A single stroke far above its neighbours, which stay within 160 to 200, yet still below
        // the zones' upper end of 400.
        hour[1501] = 390.0;
        chart.AddSeries("Power", "W", 0, Stored(0xFF2F6FB2), PowerZones()).Strokes(hour);
        // Matches the 3000 strokes above; change both together.
        chart.m_style.SetValue(chart.m_style.GetRecordDef().IndexOf("VisiblePointCount"), std::int32_t{3000});
        chart.Attach();
        chart.FitTo(640, 240);
        chart.Recalc(true);
        ok = Save(chart, folder / "ChartLongWindow.png") && ok;
    }
    {
        CGalleryChart chart(2);
        PowerChart(chart, 0, 400, 240);
        ok = Save(chart, folder / "ChartZones.png") && ok;
    }
    return ok;
}
