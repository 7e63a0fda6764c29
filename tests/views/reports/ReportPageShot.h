#pragma once
// A report page drawn through DrawPage on a shown window of the headless
// display, and its screenshot. At 96 dpi a tenth of a millimetre is 0.378
// pixels: the window of 800 x 1080 pixels shows an A4 page down to 285 mm,
// past the page footer.

#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWnd.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "views/reports/CReport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace reporttest {

constexpr int kShotWidth = 800;
constexpr int kShotHeight = 1080;

// Pixels of a length in 0.1 mm on the 96-dpi screen.
inline int Pixels(int nLength)
{
    return nLength * 96 / 254;
}

class CReportPageWnd : public CWnd {
public:
    CReport* pReport = nullptr;
    COLORREF clrTextBack = RGB(255, 255, 255);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            CPaintDC dc(this);
            CRect client;
            GetClientRect(&client);
            dc.FillSolidRect(&client, RGB(255, 255, 255));
            dc.SetBkColor(clrTextBack);
            if (pReport != nullptr)
                pReport->DrawPage(&dc, 0, 0);
            return 0;
        }
        if (message == WM_ERASEBKGND)
            return 1;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Shots are removed after a passing test unless MORVEX_KEEP_SCREENSHOTS is set.
class CReportShots {
public:
    ~CReportShots()
    {
        if (m_wnd.m_hWnd != nullptr)
            m_wnd.DestroyWindow();
        user::PumpMessagesUntilIdle();
        for (const std::string& path : m_paths)
            if (!::testing::Test::HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
                std::filesystem::remove(path);
    }

    // The background colour of the text on the next shots (the paint
    // context's white by default).
    void SetTextBackground(COLORREF color) { m_wnd.clrTextBack = color; }

    // The report's current page; answers the PNG's path.
    std::string Shot(CReport& report, const char* name)
    {
        if (m_wnd.m_hWnd == nullptr)
            m_wnd.CreateEx(0, AfxRegisterWndClass(0), "report page", WS_POPUP | WS_VISIBLE,
                           CRect(0, 0, kShotWidth, kShotHeight), nullptr, 0);
        m_wnd.pReport = &report;
        m_wnd.Invalidate(TRUE);
        user::PumpMessagesUntilIdle();
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("morvex_report_" + std::to_string(::getpid()) + "_" + name + ".png"))
                                     .string();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(m_wnd.m_hWnd, path.c_str())) << path;
        m_paths.push_back(path);
        return path;
    }

private:
    CReportPageWnd m_wnd;
    std::vector<std::string> m_paths;
};

} // namespace reporttest
