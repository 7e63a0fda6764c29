#include "platform/display/Display.h"

#include "platform/display/CHeadlessDisplay.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

std::mutex g_displayMutex;
std::unique_ptr<CDisplay> g_display;
// Read without the lock: Wake comes from worker threads.
std::atomic<CDisplay*> g_current{nullptr};

std::unique_ptr<CDisplay> MakeDefaultDisplay()
{
    // MORVEX_DISPLAY names the backend; headless is the only one so far, so
    // any other request falls back to it rather than failing to start.
    const char* wanted = std::getenv("MORVEX_DISPLAY");
    (void)wanted;
    return std::make_unique<CHeadlessDisplay>();
}

} // namespace

CDisplay* GetDisplay()
{
    CDisplay* display = g_current.load(std::memory_order_acquire);
    if (display != nullptr)
        return display;
    std::lock_guard<std::mutex> lock(g_displayMutex);
    if (!g_display) {
        g_display = MakeDefaultDisplay();
        g_current.store(g_display.get(), std::memory_order_release);
    }
    return g_display.get();
}

void SetDisplay(std::unique_ptr<CDisplay> display)
{
    std::lock_guard<std::mutex> lock(g_displayMutex);
    g_display = std::move(display);
    g_current.store(g_display.get(), std::memory_order_release);
}

CHeadlessDisplay* GetHeadlessDisplay()
{
    return dynamic_cast<CHeadlessDisplay*>(GetDisplay());
}
