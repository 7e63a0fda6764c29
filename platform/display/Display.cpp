/*
 * Holds the one running display and the table of named factories it can be made from. GetDisplay
 * answers from an atomic pointer while a display exists and otherwise makes one under the mutex,
 * so concurrent first calls share a single object. The unique_ptr owns the display and the atomic
 * only mirrors its address. The native choosers sit in an atomic pointer of their own, which owns
 * nothing.
 */
#include "platform/display/Display.h"

#include "platform/display/CHeadlessDisplay.h"
#include "platform/display/NativeDialogs.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex g_displayMutex;
std::unique_ptr<CDisplay> g_display;
// Read without the lock: Wake comes from worker threads.
std::atomic<CDisplay*> g_current{nullptr};

// Filled at static initialisation, before main, so no lock.
std::map<std::string, DisplayFactory>& Factories()
{
    // Built on the first call and never freed, so static initialisers may register in any order.
    static auto* factories = new std::map<std::string, DisplayFactory>;
    return *factories;
}

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

std::unique_ptr<CDisplay> MakeDefaultDisplay()
{
    const char* wanted = std::getenv("MORVEX_DISPLAY");
    std::string name;
    bool asked = false;
    // An empty variable counts as unset. With MORVEX_DISPLAY unset and DISPLAY=:0 the name is
    // "gtk" but asked stays false, so a program without that factory goes headless without a
    // message.
    if (wanted != nullptr && *wanted != '\0') {
        name = wanted;
        asked = true;
    } else if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) {
        name = "gtk";
    }
    if (!name.empty() && name != "headless") {
        if (DisplayFactory make = FindDisplayFactory(name.c_str())) {
            if (std::unique_ptr<CDisplay> display = make())
                return display;
            std::fprintf(stderr, "morvex: the %s display cannot open the screen; running headless\n", name.c_str());
        } else if (asked) {
            // A program built without that display still starts.
            std::fprintf(stderr, "morvex: no %s display in this program; running headless\n", name.c_str());
        }
    }
    return std::make_unique<CHeadlessDisplay>();
}

} // namespace

CDisplay* GetDisplay()
{
    CDisplay* display = g_current.load(std::memory_order_acquire);
    if (display != nullptr)
        return display;
    std::lock_guard<std::mutex> lock(g_displayMutex);
    // Checked again under the lock: another thread may have made the display since the atomic
    // load.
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

void RegisterDisplayFactory(const char* name, DisplayFactory make)
{
    if (name != nullptr && make != nullptr)
        Factories()[name] = make;
}

DisplayFactory FindDisplayFactory(const char* name)
{
    if (name == nullptr)
        return nullptr;
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second;
}

CHeadlessDisplay* GetHeadlessDisplay()
{
    return dynamic_cast<CHeadlessDisplay*>(GetDisplay());
}

namespace display {

namespace {
std::atomic<CNativeDialogs*> g_nativeDialogs{nullptr};
}  // namespace

CNativeDialogs* GetNativeDialogs() { return g_nativeDialogs.load(); }
void SetNativeDialogs(CNativeDialogs* dialogs) { g_nativeDialogs.store(dialogs); }

}  // namespace display
