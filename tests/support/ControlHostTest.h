#pragma once
// The fixture of the tests that draw owner-drawn controls in a dashboard
// host: the headless display, the control registries with the gallery's
// kinds (no database: every type wears its built-in style), and a shown
// top-level host window. Tests add controls through the registry, let the
// host paint, and read its pixels back, from the window's surface as the
// screen shows it or from an off-screen render.

#include "controls/base/CMorvexControl.h"
#include "tests/support/HeadlessAfxTest.h"
#include "tests/support/PngPixels.h"
#include "tools/controlgallery/host/CControlHostWnd.h"
#include "tools/controlgallery/host/CMorvexTestKind.h"
#include "tools/controlgallery/host/GalleryKinds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace testsupport {

inline COLORREF ColorFromArgb(Gdiplus::ARGB argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}
// Every channel within the tolerance.
inline bool NearColor(COLORREF a, COLORREF b, int tolerance = 2)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= tolerance &&
           std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= tolerance &&
           std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= tolerance;
}

class ControlHostTest : public HeadlessAfxTest {
protected:
    // Screen coordinates of the host's client area (a pop-up: no frame).
    static constexpr RECT kHostRect{40, 40, 40 + 660, 40 + 460};

    void SetUp() override
    {
        HeadlessAfxTest::SetUp();
        if (HasFatalFailure())
            return;
        registry_ = std::make_unique<CGalleryRegistry>();
        host_ = std::make_unique<CControlHostWnd>();
        ASSERT_TRUE(host_->CreateHost(nullptr, kHostRect));
        Pump();
    }
    void TearDown() override
    {
        host_.reset();
        registry_.reset();
        HeadlessAfxTest::TearDown();
    }

    // A control of the type made through the registry, laid out at the
    // rectangle (host client coordinates).
    CMorvexControl* Add(int nTypeId, const RECT& rect, BOOL bSample = FALSE)
    {
        CMorvexControl* pControl = host_->CreateControl(nTypeId, rect, bSample);
        EXPECT_NE(pControl, nullptr) << "type " << nTypeId;
        return pControl;
    }
    CMorvexTestKind* AddTestKind(const RECT& rect, BOOL bSample = FALSE)
    {
        auto* pControl = dynamic_cast<CMorvexTestKind*>(Add(kTestKindTypeId, rect, bSample));
        EXPECT_NE(pControl, nullptr);
        return pControl;
    }

    // Scripted pointer, host client coordinates.
    void MoveTo(POINT client)
    {
        CHeadlessDisplay::MoveTo(Screen(host_->GetSafeHwnd(), client));
        Pump();
    }
    void PressAt(POINT client)
    {
        CHeadlessDisplay::PressAt(Screen(host_->GetSafeHwnd(), client));
        Pump();
    }
    void ReleaseAt(POINT client)
    {
        CHeadlessDisplay::ReleaseAt(Screen(host_->GetSafeHwnd(), client));
        Pump();
    }

    // Repaints the whole host as the screen would.
    void Paint()
    {
        host_->Invalidate(FALSE);
        Pump();
    }

    // The host window's surface (what the display shows), written under
    // the test's screenshot folder and read back.
    std::unique_ptr<PngPixels> Screenshot(const char* file)
    {
        const std::string path = ScreenshotPathKeptOnFailure("controlhost", file);
        EXPECT_TRUE(display_->Screenshot(host_->GetSafeHwnd(), path.c_str())) << path;
        return ReadBack(path);
    }
    // The off-screen render of the host, written and read back.
    std::unique_ptr<PngPixels> Render(const char* file)
    {
        const std::string path = ScreenshotPathKeptOnFailure("controlhost", file);
        const std::unique_ptr<Gdiplus::Bitmap> pShot = host_->RenderToBitmap();
        EXPECT_TRUE(CControlHostWnd::SavePng(*pShot, path)) << path;
        return ReadBack(path);
    }

    static bool Near(COLORREF a, COLORREF b, int tolerance = 2) { return NearColor(a, b, tolerance); }
    static COLORREF HostColor() { return ColorFromArgb(CControlHostWnd::kDefaultBackground); }
    static COLORREF MarkColor() { return ColorFromArgb(CMorvexTestKind::kMarkColor); }

    std::unique_ptr<CGalleryRegistry> registry_;
    std::unique_ptr<CControlHostWnd> host_;

private:
    static std::unique_ptr<PngPixels> ReadBack(const std::string& path)
    {
        auto pixels = std::make_unique<PngPixels>(path);
        EXPECT_TRUE(pixels->Ok()) << path;
        return pixels;
    }
};

}  // namespace testsupport
