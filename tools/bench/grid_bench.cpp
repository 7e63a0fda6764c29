// The grid kit on the headless display: filling 10 000 rows x 8 columns
// inside the paint guard, then paging through them by keys. Run by hand;
// prints the times.

#include "platform/afx/grid/CUGCtrl.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr long kRows = 10000;
constexpr int kCols = 8;

double Ms(std::chrono::steady_clock::duration d)
{
    // A floating-point duration keeps the fraction: 1500 microseconds give 1.5, where an integer
    // cast would give 1.
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main()
{
    SetDisplay(std::make_unique<CHeadlessDisplay>());
    HWND parent = ::CreateWindowEx(0, "STATIC", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                   nullptr, nullptr);
    {
        // The inner block destroys the grid before its parent window goes.
        CUGCtrl grid;
        if (!grid.CreateGrid(WS_VISIBLE, CRect(0, 0, 800, 600), CWnd::FromHandle(parent), 1)) {
            std::fprintf(stderr, "no grid window\n");
            return 1;
        }
        grid.SetNumberCols(kCols);
        // Messages left from creating the grid are handled here, so the fill time doesn't include
        // them.
        user::PumpMessagesUntilIdle();

        const auto t0 = std::chrono::steady_clock::now();
        {
            // The guard's block closes before the pump below, so painting held back until then
            // still falls before t1.
            CUGPaintGuard guard(grid, true);
            char text[32];
            for (long r = 0; r < kRows; ++r) {
                // The row is appended first so that index r exists when its cells are set; this
                // relies on the grid starting without rows.
                grid.AppendRow();
                for (int c = 0; c < kCols; ++c) {
                    // Column first, then row: column 3 of row 12 reads "3:12".
                    std::snprintf(text, sizeof(text), "%d:%ld", c, r);
                    grid.QuickSetText(c, r, text);
                }
                grid.QuickSetBackColor(0, r, RGB(240, 240, 255));
            }
        }
        user::PumpMessagesUntilIdle();
        const auto t1 = std::chrono::steady_clock::now();
        std::printf("fill %ld x %d inside the paint guard (one paint): %.1f ms\n", kRows, kCols, Ms(t1 - t0));

        grid.SetFocus();
        grid.GotoCell(0, 0);
        user::PumpMessagesUntilIdle();
        int steps = 0;
        double worst = 0;
        const auto p0 = std::chrono::steady_clock::now();
        // Rows count from 0, so the loop ends at row 9999; only key presses that move the current
        // row get it there.
        while (grid.GetCurrentRow() < kRows - 1) {
            const auto s0 = std::chrono::steady_clock::now();
            CHeadlessDisplay::PressKey(VK_NEXT);
            user::PumpMessagesUntilIdle();
            worst = std::max(worst, Ms(std::chrono::steady_clock::now() - s0));
            ++steps;
        }
        const auto p1 = std::chrono::steady_clock::now();
        // Starting from row 0 gives at least one step, which the division needs.
        std::printf("page down to the last row: %d steps, %.2f ms a step on average, %.2f ms the slowest\n", steps,
                    Ms(p1 - p0) / steps, worst);
    }
    ::DestroyWindow(parent);
    user::PumpMessagesUntilIdle();
    return 0;
}
