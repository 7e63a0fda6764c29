#include "platform/user/WindowManager.h"

#include "platform/display/Display.h"
#include "platform/user/UserDetail.h"

#include <strings.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace user::wm {

namespace {

// Guards the set of live handles: any thread may ask IsWindow or post.
std::mutex& RegistryMutex()
{
    static std::mutex m;
    return m;
}

std::unordered_set<Window*>& Live()
{
    static std::unordered_set<Window*> live;
    return live;
}

// Never destroyed: a thread's known records (Lookup) may be read up to the
// process's very end.
std::vector<std::unique_ptr<Window>>& Retired()
{
    static auto* retired = new std::vector<std::unique_ptr<Window>>;
    return *retired;
}

// Records this thread found in the registry. A record is never freed nor
// reused, so a pointer once found stays a record for good and its alive
// flag alone tells whether the window still lives: every message sent
// looks its window up several times, and the lock and the set were most of
// an idle pass's walk over the frame's windows.
constexpr std::size_t kKnownRecords = 4096;

Window*& KnownSlot(const Window* w)
{
    thread_local Window* known[kKnownRecords] = {};
    const auto bits = reinterpret_cast<std::uintptr_t>(w) * 0x9E3779B97F4A7C15ull;
    return known[bits >> (64 - 12)];
}
static_assert(kKnownRecords == std::size_t{1} << 12);

std::vector<std::unique_ptr<WindowClass>>& Classes()
{
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

std::vector<std::function<void(HWND)>>& Listeners()
{
    static std::vector<std::function<void(HWND)>> listeners;
    return listeners;
}

LRESULT DesktopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace

Window* Desktop()
{
    static Window* desktop = [] {
        static WindowClass cls;
        cls.name = "#32769";
        cls.proc = &DesktopProc;
        auto* w = new Window;
        w->cls = &cls;
        w->proc = &DesktopProc;
        w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        const SIZE screen = GetDisplay()->GetScreenSize();
        w->rect = RECT{0, 0, screen.cx, screen.cy};
        w->client = w->rect;
        w->created = true;
        Register(w);
        return w;
    }();
    return desktop;
}

Window* Lookup(HWND hwnd)
{
    if (hwnd == nullptr)
        return nullptr;
    auto* w = reinterpret_cast<Window*>(hwnd);
    Window*& known = KnownSlot(w);
    if (known == w)
        return w->alive.load(std::memory_order_acquire) ? w : nullptr;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    if (Live().count(w) == 0)
        return nullptr;
    known = w;
    return w;
}

void Register(Window* w)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Live().insert(w);
}

void Retire(Window* w)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    if (Live().erase(w) == 0)
        return;
    w->alive.store(false, std::memory_order_release);
    w->children.clear();
    w->children.shrink_to_fit();
    w->text.clear();
    w->text.shrink_to_fit();
    w->extra.clear();
    w->extra.shrink_to_fit();
    w->props.clear();
    w->props.shrink_to_fit();
    if (w->update != nullptr)
        cairo_region_destroy(w->update);
    w->update = nullptr;
    Retired().emplace_back(w);
}

std::vector<Window*> LiveWindows()
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    std::vector<Window*> out;
    out.reserve(Live().size());
    for (Window* w : Live()) {
        if (w->parent != nullptr)
            out.push_back(w);
    }
    return out;
}

WindowClass* FindClass(LPCSTR nameOrAtom, HINSTANCE)
{
    if (nameOrAtom == nullptr)
        return nullptr;
    // One program instance here: classes are found by name or atom alone.
    for (auto& c : Classes()) {
        if (IS_INTRESOURCE(nameOrAtom)) {
            if (c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom)))
                return c.get();
        } else if (strcasecmp(c->name.c_str(), nameOrAtom) == 0) {
            return c.get();
        }
    }
    return nullptr;
}

ATOM AddClass(const WindowClass& cls)
{
    static ATOM next = 0xC000;
    if (cls.name.empty() || FindClass(cls.name.c_str(), cls.instance) != nullptr)
        return 0;
    auto c = std::make_unique<WindowClass>(cls);
    c->atom = next++;
    const ATOM atom = c->atom;
    Classes().push_back(std::move(c));
    return atom;
}

bool RemoveClass(LPCSTR nameOrAtom, HINSTANCE instance)
{
    WindowClass* c = FindClass(nameOrAtom, instance);
    if (c == nullptr)
        return false;
    for (Window* w : LiveWindows()) {
        if (w->cls == c)
            return false;   // still in use
    }
    // Retired records may still point at it: keep the memory.
    for (auto it = Classes().begin(); it != Classes().end(); ++it) {
        if (it->get() == c) {
            static std::vector<std::unique_ptr<WindowClass>> removed;
            removed.push_back(std::move(*it));
            Classes().erase(it);
            break;
        }
    }
    return true;
}

void NotifyDestroy(HWND hwnd)
{
    // A listener may add listeners; walk by index.
    for (std::size_t i = 0; i < Listeners().size(); ++i)
        Listeners()[i](hwnd);
}

namespace {

LRESULT DesktopProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

}  // namespace

}  // namespace user::wm

namespace user::detail {

void AddDestroyListener(std::function<void(HWND)> listener)
{
    user::wm::Listeners().push_back(std::move(listener));
}

}  // namespace user::detail
