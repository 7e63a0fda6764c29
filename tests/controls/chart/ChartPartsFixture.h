#pragma once
// The chart tests' fixture: charts of real analysis modules on the Graph
// style's authored values (changed by name where a case needs it), laid
// out as the chart lays them out and drawn into bitmaps read back pixel by
// pixel.

#include "tests/support/HeadlessControlsTest.h"
#include "tests/support/ZoneLists.h"
#include "tools/controlgallery/host/CGalleryChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace charttest {

constexpr COLORREF kBlueStored = RGB(0x2F, 0x6F, 0xB2);
constexpr Gdiplus::ARGB kBlue = 0xFF2F6FB2;

class ChartPartsTest : public testsupport::HeadlessControlsTest {
protected:
    // A chart of the theme; series and style changes come before Attach.
    CGalleryChart& NewChart(int nThemeId = 1)
    {
        chart_ = std::make_unique<CGalleryChart>(nThemeId);
        return *chart_;
    }
    void SetInt(LPCSTR lpszName, int nValue)
    {
        const int i = chart_->m_style.GetRecordDef().IndexOf(lpszName);
        ASSERT_GE(i, 0) << lpszName;
        chart_->m_style.SetValue(i, std::int32_t{nValue});
    }
    void SetFloat(LPCSTR lpszName, float fValue)
    {
        const int i = chart_->m_style.GetRecordDef().IndexOf(lpszName);
        ASSERT_GE(i, 0) << lpszName;
        chart_->m_style.SetValue(i, fValue);
    }
    // The plot spans exactly the fitted width: no border, margins,
    // paddings, Y axes or zone bar.
    void BarePlot()
    {
        for (LPCSTR name : {"BorderWidth", "MarginX", "PlotPaddingX", "CornerRadius"})
            SetFloat(name, 0.0f);
        SetInt("YAxesShown", 0);
        SetInt("ZoneBarShown", 0);
    }
    static std::vector<double> Repeat(double v, int n) { return std::vector<double>(static_cast<size_t>(n), v); }
    static Gdiplus::ARGB At(Gdiplus::Bitmap& bitmap, int x, int y)
    {
        Gdiplus::Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue();
    }
    // Whether a pixel is near the colour in every channel.
    static bool Near(Gdiplus::ARGB a, Gdiplus::ARGB b, int tolerance = 40)
    {
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
                return false;
        }
        return true;
    }

    std::unique_ptr<CGalleryChart> chart_;
};

}  // namespace charttest
