#include "platform/gtkdisplay/CGtkDisplay.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFonts.h"
#include "platform/gtkdisplay/GtkNativeDialogs.h"
#include "platform/user/Clipboard.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Input.h"
#include "platform/user/InputInjection.h"
#include "platform/user/MessageBox.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/ResourceCursors.h"
#include "platform/user/Windows.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

int Width(const RECT& r) { return std::max(0, static_cast<int>(r.right - r.left)); }
int Height(const RECT& r) { return std::max(0, static_cast<int>(r.bottom - r.top)); }

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A window's pixels in memory the X server can share: a frame is put from
// the surface itself, without a copy on either side. The mapping lives as
// long as the surface; the segment goes with the last detach.
struct ShmPixels {
    int shmid = -1;
    void* addr = nullptr;
};
const cairo_user_data_key_t kShmPixelsKey{};

void FreeShmPixels(void* data)
{
    auto* pixels = static_cast<ShmPixels*>(data);
    shmdt(pixels->addr);
    delete pixels;
}

cairo_surface_t* NewShmSurface(int width, int height)
{
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    if (width <= 0 || height <= 0 || stride <= 0)
        return nullptr;
    const int id = shmget(IPC_PRIVATE, static_cast<std::size_t>(stride) * static_cast<std::size_t>(height),
                          IPC_CREAT | 0600);
    if (id < 0)
        return nullptr;
    void* at = shmat(id, nullptr, 0);
    // Marked for removal now, so a crash leaves no segment behind; it stays
    // while attached, and the server may still attach it.
    shmctl(id, IPC_RMID, nullptr);
    if (at == reinterpret_cast<void*>(-1))
        return nullptr;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(at), CAIRO_FORMAT_RGB24, width, height, stride);
    auto* pixels = new ShmPixels{id, at};
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kShmPixelsKey, pixels, &FreeShmPixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        FreeShmPixels(pixels);
        return nullptr;
    }
    return surface;
}

cairo_surface_t* NewSurface(const RECT& rect)
{
    cairo_surface_t* surface = NewShmSurface(Width(rect), Height(rect));
    if (surface == nullptr)
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width(rect), Height(rect));
    // A window not yet painted shows white rather than whatever memory held.
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

// ---- Keys: our virtual keys and the X keysyms (GDK keyvals are the same) ----
struct KeyPair {
    int vk;
    guint keyval;
};

const KeyPair kKeys[] = {
    {VK_BACK, GDK_KEY_BackSpace},   {VK_TAB, GDK_KEY_Tab},           {VK_TAB, GDK_KEY_ISO_Left_Tab},
    {VK_RETURN, GDK_KEY_Return},    {VK_RETURN, GDK_KEY_KP_Enter},   {VK_ESCAPE, GDK_KEY_Escape},
    {VK_SPACE, GDK_KEY_space},      {VK_PRIOR, GDK_KEY_Page_Up},     {VK_NEXT, GDK_KEY_Page_Down},
    {VK_END, GDK_KEY_End},          {VK_HOME, GDK_KEY_Home},         {VK_LEFT, GDK_KEY_Left},
    {VK_UP, GDK_KEY_Up},            {VK_RIGHT, GDK_KEY_Right},       {VK_DOWN, GDK_KEY_Down},
    {VK_INSERT, GDK_KEY_Insert},    {VK_DELETE, GDK_KEY_Delete},     {VK_PAUSE, GDK_KEY_Pause},
    {VK_CAPITAL, GDK_KEY_Caps_Lock}, {VK_NUMLOCK, GDK_KEY_Num_Lock}, {VK_SCROLL, GDK_KEY_Scroll_Lock},
    {VK_SNAPSHOT, GDK_KEY_Print},   {VK_APPS, GDK_KEY_Menu},
    {VK_LSHIFT, GDK_KEY_Shift_L},   {VK_RSHIFT, GDK_KEY_Shift_R},    {VK_LCONTROL, GDK_KEY_Control_L},
    {VK_RCONTROL, GDK_KEY_Control_R}, {VK_LMENU, GDK_KEY_Alt_L},     {VK_RMENU, GDK_KEY_Alt_R},
    {VK_RMENU, GDK_KEY_ISO_Level3_Shift}, {VK_LWIN, GDK_KEY_Super_L}, {VK_RWIN, GDK_KEY_Super_R},
    // Keypad: numbers with Num Lock on, the navigation keys without.
    {VK_NUMPAD0, GDK_KEY_KP_0},     {VK_NUMPAD0 + 1, GDK_KEY_KP_1},      {VK_NUMPAD0 + 2, GDK_KEY_KP_2},
    {VK_NUMPAD0 + 3, GDK_KEY_KP_3},     {VK_NUMPAD0 + 4, GDK_KEY_KP_4},      {VK_NUMPAD0 + 5, GDK_KEY_KP_5},
    {VK_NUMPAD0 + 6, GDK_KEY_KP_6},     {VK_NUMPAD0 + 7, GDK_KEY_KP_7},      {VK_NUMPAD0 + 8, GDK_KEY_KP_8},
    {VK_NUMPAD0 + 9, GDK_KEY_KP_9},     {VK_MULTIPLY, GDK_KEY_KP_Multiply}, {VK_ADD, GDK_KEY_KP_Add},
    {VK_SUBTRACT, GDK_KEY_KP_Subtract}, {VK_DECIMAL, GDK_KEY_KP_Decimal}, {VK_DIVIDE, GDK_KEY_KP_Divide},
    {VK_INSERT, GDK_KEY_KP_Insert}, {VK_END, GDK_KEY_KP_End},        {VK_DOWN, GDK_KEY_KP_Down},
    {VK_NEXT, GDK_KEY_KP_Page_Down}, {VK_LEFT, GDK_KEY_KP_Left},     {VK_CLEAR, GDK_KEY_KP_Begin},
    {VK_RIGHT, GDK_KEY_KP_Right},   {VK_HOME, GDK_KEY_KP_Home},      {VK_UP, GDK_KEY_KP_Up},
    {VK_PRIOR, GDK_KEY_KP_Page_Up}, {VK_DELETE, GDK_KEY_KP_Delete},
    // Punctuation as on a US keyboard.
    {VK_OEM_1, GDK_KEY_semicolon},  {VK_OEM_PLUS, GDK_KEY_equal},    {VK_OEM_COMMA, GDK_KEY_comma},
    {VK_OEM_MINUS, GDK_KEY_minus},  {VK_OEM_PERIOD, GDK_KEY_period}, {VK_OEM_2, GDK_KEY_slash},
    {VK_OEM_3, GDK_KEY_grave},      {0xDB, GDK_KEY_bracketleft},     {0xDC, GDK_KEY_backslash},
    {0xDD, GDK_KEY_bracketright},   {0xDE, GDK_KEY_apostrophe},      {0xE2, GDK_KEY_less},
};

int VkFromKeyval(guint keyval)
{
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        return static_cast<int>('A' + (keyval - GDK_KEY_a));
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z)
        return static_cast<int>('A' + (keyval - GDK_KEY_A));
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
        return static_cast<int>('0' + (keyval - GDK_KEY_0));
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24)
        return static_cast<int>(VK_F1 + (keyval - GDK_KEY_F1));
    for (const KeyPair& k : kKeys)
        if (k.keyval == keyval)
            return k.vk;
    return 0;
}

// The keysyms whose keys make up vk (both sides for the generic modifiers).
std::vector<guint> KeyvalsForVk(int vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return {static_cast<guint>(GDK_KEY_a + (vk - 'A'))};
    if (vk >= '0' && vk <= '9')
        return {static_cast<guint>(GDK_KEY_0 + (vk - '0'))};
    if (vk >= VK_F1 && vk <= VK_F1 + 23)
        return {static_cast<guint>(GDK_KEY_F1 + (vk - VK_F1))};
    switch (vk) {
    case VK_SHIFT:
        return {GDK_KEY_Shift_L, GDK_KEY_Shift_R};
    case VK_CONTROL:
        return {GDK_KEY_Control_L, GDK_KEY_Control_R};
    case VK_MENU:
        return {GDK_KEY_Alt_L, GDK_KEY_Alt_R, GDK_KEY_ISO_Level3_Shift};
    default:
        break;
    }
    std::vector<guint> keyvals;
    for (const KeyPair& k : kKeys)
        if (k.vk == vk)
            keyvals.push_back(k.keyval);
    return keyvals;
}

bool IsKeypadKeyval(guint keyval) { return keyval >= GDK_KEY_KP_Space && keyval <= GDK_KEY_KP_9; }

// Our stock cursors by the CSS names GDK knows.
const char* CursorName(int stockId)
{
    switch (stockId) {
    case 32513: return "text";
    case 32514: return "wait";
    case 32515: return "crosshair";
    case 32642: return "nwse-resize";
    case 32643: return "nesw-resize";
    case 32644: return "ew-resize";
    case 32645: return "ns-resize";
    case 32646: return "move";
    case 32648: return "not-allowed";
    case 32649: return "pointer";
    case 32650: return "progress";
    case 32651: return "help";
    default: return "default";
    }
}

// An image cursor as GDK shows it; both keep premultiplied ARGB32.
GdkCursor* NewImageCursor(GdkDisplay* display, const user::CursorImage& image)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::size_t row = static_cast<std::size_t>(image.width);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(pixels + static_cast<std::ptrdiff_t>(y) * stride, image.argb.data() + row * y, row * 4);
    cairo_surface_mark_dirty(surface);
    GdkCursor* cursor = gdk_cursor_new_from_surface(display, surface, image.hotSpot.x, image.hotSpot.y);
    cairo_surface_destroy(surface);
    return cursor;
}

// A window surface's shared pixels as the X server attached them; the
// surface keeps the memory, this only the server's attachment.
struct ShmStage {
    ShmStage() = default;
    ShmStage(const ShmStage&) = delete;
    ShmStage& operator=(const ShmStage&) = delete;
    ~ShmStage()
    {
        if (attached)
            XShmDetach(x, &info);
        if (image != nullptr) {
            image->data = nullptr;
            XDestroyImage(image);
        }
    }
    Display* x = nullptr;
    XShmSegmentInfo info{};
    XImage* image = nullptr;
    bool attached = false;
};

// Null when the surface's pixels are not shared memory, or the server cannot
// share memory with us (another machine's).
std::shared_ptr<ShmStage> NewShmStage(GdkDisplay* display, Visual* visual, cairo_surface_t* surface)
{
    const auto* pixels = static_cast<const ShmPixels*>(cairo_surface_get_user_data(surface, &kShmPixelsKey));
    if (pixels == nullptr)
        return nullptr;
    auto stage = std::make_shared<ShmStage>();
    stage->x = GDK_DISPLAY_XDISPLAY(display);
    stage->image = XShmCreateImage(stage->x, visual, 24, ZPixmap, nullptr, &stage->info,
                                   static_cast<unsigned>(cairo_image_surface_get_width(surface)),
                                   static_cast<unsigned>(cairo_image_surface_get_height(surface)));
    if (stage->image == nullptr || stage->image->bytes_per_line != cairo_image_surface_get_stride(surface))
        return nullptr;
    stage->info.shmid = pixels->shmid;
    stage->info.shmaddr = static_cast<char*>(pixels->addr);
    stage->image->data = stage->info.shmaddr;
    stage->info.readOnly = True;
    gdk_x11_display_error_trap_push(display);
    XShmAttach(stage->x, &stage->info);
    XSync(stage->x, False);
    if (gdk_x11_display_error_trap_pop(display) != 0)
        return nullptr;
    stage->attached = true;
    return stage;
}

// Input gathered by the GTK handlers, fed into the window manager after the
// GLib iteration returns, so the window manager is never entered from
// inside GTK (a clipboard wait runs a nested GLib loop anywhere).
struct PendingEvent {
    enum Kind { Motion, Leave, Button, Scroll, Key, Char, Activate, Configure, Close } kind;
    HWND hwnd = nullptr;
    POINT pt{};
    int vk = 0;
    bool down = false;
    int delta = 0;
    bool horizontal = false;
    unsigned codepoint = 0;
    RECT rect{};
};

}  // namespace

struct CGtkDisplay::Impl {
    struct Win {
        HWND hwnd = nullptr;
        GtkWidget* window = nullptr;
        GtkWidget* area = nullptr;
        cairo_surface_t* surface = nullptr;
        RECT rect{};          // what the window manager asked for
        bool shown = false;
        // Its area was drawn since it was last shown.
        bool drawn = false;
        // Configure events before the echo of our own request are stale.
        bool awaitingEcho = false;
        int staleLeft = 0;
        // What changed on the surface since the last frame (surface pixels),
        // handed to GTK once per tick of the window's frame clock. A region,
        // not its bounding box: a live page's sweep column and its read-outs
        // far below would otherwise copy most of the window every frame.
        std::shared_ptr<cairo_region_t> damage;
        bool framePending = false;
        // On X11 the damage goes straight from the surface to the X window,
        // at the end of the loop pass that drew it, at most once a frame
        // interval: sooner damage waits on a timer for the rest of it.
        bool sendDue = false;
        guint sendTimer = 0;
        std::chrono::steady_clock::time_point lastSent{};
        std::shared_ptr<ShmStage> stage;   // GTK thread only, released there
        GdkWindow* checkedWindow = nullptr;  // the GDK window takesWords was asked for
        bool takesWords = false;
        FrameCounts counts;
    };

    std::thread::id gtkThread;
    SIZE screen{};
    RECT work{};
    int dpi = 96;

    mutable std::mutex mutex;   // windows, calls
    std::map<HWND, Win> windows;
    std::vector<std::function<void()>> calls;   // GTK work from other threads

    std::vector<PendingEvent> pending;   // GTK thread only
    std::atomic<bool> wakePending{false};
    std::vector<GPollFD> pollFds = std::vector<GPollFD>(8);   // GTK thread only

    HCURSOR appliedCursor = nullptr;
    // GDK's cursors for our image cursors, until those are destroyed (GTK
    // thread only).
    std::map<HCURSOR, GdkCursor*> imageCursors;
    HWND grabbedFor = nullptr;

    // The desktop key state over a connection of its own: any thread may ask.
    std::mutex keyMutex;
    Display* keyDisplay = nullptr;

    GtkClipboard* clipboard = nullptr;

    // Straight copies to X windows: whether the server takes the surfaces'
    // words as they are (-1 not asked yet), and the GC they go through
    // (GTK thread only).
    int directX = -1;
    bool shm = false;
    ::GC directGc = nullptr;
    guint sendIdle = 0;

    // The windows started on the bare theme; GTK's dialogs still need the
    // desktop's (GTK thread only).
    bool bareTheme = false;

    bool OnGtkThread() const { return std::this_thread::get_id() == gtkThread; }

    // GTK may only be called on its own thread; other threads hand the work over.
    void RunOnGtk(std::function<void()> fn)
    {
        if (OnGtkThread()) {
            fn();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back(std::move(fn));
        }
        wakePending.store(true);
        g_main_context_wakeup(nullptr);
    }

    void RunCalls()
    {
        std::vector<std::function<void()>> todo;
        {
            std::lock_guard<std::mutex> lock(mutex);
            todo.swap(calls);
        }
        for (auto& fn : todo)
            fn();
    }

    GtkWidget* WindowOf(HWND hwnd)
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = windows.find(hwnd);
        return it == windows.end() ? nullptr : it->second.window;
    }

    bool SendsDirect(Win& win);
    bool TakesSurfaceWords(GdkWindow* gw);
    void SendDamage(Win& win);
    void SendDueDamage();
    void MakeWidget(HWND hwnd);
    void ApplyGeometry(HWND hwnd);
    void FeedPending();
    void RunOnePass(int timeoutMs);
    GdkCursor* NewGdkCursor(HCURSOR cursor);
    void DropImageCursor(HCURSOR cursor);
    void UpdateCursor();
    void UpdateGrab();
};

namespace {

CGtkDisplay::Impl* g_impl = nullptr;   // the one GTK display (GTK has one screen connection)

HWND HwndOf(GtkWidget* widget) { return static_cast<HWND>(g_object_get_data(G_OBJECT(widget), "morvex-hwnd")); }

void Push(const PendingEvent& e)
{
    if (g_impl != nullptr)
        g_impl->pending.push_back(e);
}

POINT RootPoint(double x, double y) { return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))}; }

gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer)
{
    if (g_impl == nullptr)
        return TRUE;
    std::lock_guard<std::mutex> lock(g_impl->mutex);
    auto it = g_impl->windows.find(HwndOf(widget));
    if (it == g_impl->windows.end() || it->second.surface == nullptr)
        return TRUE;
    cairo_surface_flush(it->second.surface);
    cairo_set_source_surface(cr, it->second.surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    it->second.drawn = true;
    return TRUE;
}

// One frame: the changes gathered since the last are drawn together.
gboolean OnFrameTick(GtkWidget* widget, GdkFrameClock*, gpointer)
{
    if (g_impl == nullptr)
        return G_SOURCE_REMOVE;
    std::shared_ptr<cairo_region_t> damage;
    {
        std::lock_guard<std::mutex> lock(g_impl->mutex);
        auto it = g_impl->windows.find(HwndOf(widget));
        if (it == g_impl->windows.end())
            return G_SOURCE_REMOVE;
        CGtkDisplay::Impl::Win& win = it->second;
        damage = std::move(win.damage);
        win.framePending = false;
        if (damage != nullptr && !cairo_region_is_empty(damage.get())) {
            ++win.counts.frames;
            cairo_rectangle_int_t extents;
            cairo_region_get_extents(damage.get(), &extents);
            win.counts.lastDamage = RECT{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
            unsigned long nPixels = 0;
            for (int i = 0; i < cairo_region_num_rectangles(damage.get()); ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(damage.get(), i, &r);
                nPixels += static_cast<unsigned long>(r.width) * static_cast<unsigned long>(r.height);
            }
            win.counts.lastDamagePixels = nPixels;
        }
    }
    if (damage != nullptr && !cairo_region_is_empty(damage.get()))
        gtk_widget_queue_draw_region(widget, damage.get());
    return G_SOURCE_REMOVE;
}

gboolean OnSendTimer(gpointer hwnd)
{
    if (g_impl == nullptr)
        return G_SOURCE_REMOVE;
    {
        std::lock_guard<std::mutex> lock(g_impl->mutex);
        auto it = g_impl->windows.find(static_cast<HWND>(hwnd));
        if (it != g_impl->windows.end())
            it->second.sendTimer = 0;
    }
    g_impl->SendDueDamage();
    return G_SOURCE_REMOVE;
}

// Damage told while another loop runs (GTK's own dialogs) still goes out.
gboolean OnSendIdle(gpointer)
{
    if (g_impl == nullptr)
        return G_SOURCE_REMOVE;
    g_impl->sendIdle = 0;
    g_impl->SendDueDamage();
    return G_SOURCE_REMOVE;
}

gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer)
{
    PendingEvent e{PendingEvent::Motion};
    e.hwnd = HwndOf(widget);
    e.pt = RootPoint(event->x_root, event->y_root);
    Push(e);
    return TRUE;
}

// Grabs and their ends cross too, with the pointer where it was.
gboolean OnLeave(GtkWidget* widget, GdkEventCrossing* event, gpointer)
{
    if (event->mode != GDK_CROSSING_NORMAL)
        return FALSE;
    PendingEvent e{PendingEvent::Leave};
    e.hwnd = HwndOf(widget);
    Push(e);
    return FALSE;
}

// Whether the pointer is now over a window of this program (GDK knows only
// its own windows).
bool PointerOverOurs()
{
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    return pointer != nullptr && gdk_device_get_window_at_position(pointer, nullptr, nullptr) != nullptr;
}

int VkForButton(guint button)
{
    switch (button) {
    case 1: return VK_LBUTTON;
    case 2: return VK_MBUTTON;
    case 3: return VK_RBUTTON;
    default: return 0;
    }
}

gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer)
{
    // Double and triple clicks: our layer makes its own from the presses.
    if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)
        return TRUE;
    const int vk = VkForButton(event->button);
    if (vk == 0)
        return TRUE;
    PendingEvent e{PendingEvent::Button};
    e.hwnd = HwndOf(widget);
    e.pt = RootPoint(event->x_root, event->y_root);
    e.vk = vk;
    e.down = event->type == GDK_BUTTON_PRESS;
    Push(e);
    return TRUE;
}

gboolean OnScroll(GtkWidget* widget, GdkEventScroll* event, gpointer)
{
    PendingEvent e{PendingEvent::Scroll};
    e.hwnd = HwndOf(widget);
    e.pt = RootPoint(event->x_root, event->y_root);
    switch (event->direction) {
    case GDK_SCROLL_UP: e.delta = 120; break;
    case GDK_SCROLL_DOWN: e.delta = -120; break;
    case GDK_SCROLL_LEFT: e.delta = -120; e.horizontal = true; break;
    case GDK_SCROLL_RIGHT: e.delta = 120; e.horizontal = true; break;
    default: return TRUE;
    }
    Push(e);
    return TRUE;
}

gboolean OnKey(GtkWidget* widget, GdkEventKey* event, gpointer)
{
    const bool down = event->type == GDK_KEY_PRESS;
    // The key's own meaning, not what Shift made of it (Shift+1 is still
    // VK 1); the keypad as Num Lock says.
    guint keyval = event->keyval;
    if (!IsKeypadKeyval(keyval)) {
        guint base = 0;
        if (gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()),
                                                event->hardware_keycode, static_cast<GdkModifierType>(0),
                                                event->group, &base, nullptr, nullptr, nullptr))
            keyval = base;
    }
    const int vk = VkFromKeyval(keyval);
    PendingEvent e{PendingEvent::Key};
    e.hwnd = HwndOf(widget);
    if (vk != 0) {
        e.vk = vk;
        e.down = down;
        Push(e);
    } else if (down) {
        // A character no virtual key stands for (another layout's letters).
        const guint32 cp = gdk_keyval_to_unicode(event->keyval);
        if (cp != 0) {
            e.kind = PendingEvent::Char;
            e.codepoint = cp;
            Push(e);
        }
    }
    return TRUE;
}

gboolean OnFocusIn(GtkWidget* widget, GdkEventFocus*, gpointer)
{
    PendingEvent e{PendingEvent::Activate};
    e.hwnd = HwndOf(widget);
    Push(e);
    return FALSE;
}

gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer)
{
    if (g_impl == nullptr)
        return FALSE;
    const HWND hwnd = HwndOf(widget);
    int x = event->x;
    int y = event->y;
    if (GdkWindow* gw = gtk_widget_get_window(widget))
        gdk_window_get_origin(gw, &x, &y);
    const RECT now{x, y, x + event->width, y + event->height};
    std::lock_guard<std::mutex> lock(g_impl->mutex);
    auto it = g_impl->windows.find(hwnd);
    if (it == g_impl->windows.end())
        return FALSE;
    CGtkDisplay::Impl::Win& w = it->second;
    if (SameRect(now, w.rect)) {
        w.awaitingEcho = false;
        return FALSE;
    }
    if (w.awaitingEcho && w.staleLeft-- > 0)
        return FALSE;
    w.awaitingEcho = false;
    PendingEvent e{PendingEvent::Configure};
    e.hwnd = hwnd;
    e.rect = now;
    g_impl->pending.push_back(e);
    return FALSE;
}

gboolean OnDelete(GtkWidget* widget, GdkEvent*, gpointer)
{
    PendingEvent e{PendingEvent::Close};
    e.hwnd = HwndOf(widget);
    Push(e);
    return TRUE;   // the window decides; GTK must not destroy it
}

gboolean OnTimeout(gpointer data)
{
    *static_cast<bool*>(data) = true;
    return G_SOURCE_REMOVE;
}

// ---- The desktop clipboard ----
class CGtkClipboard : public user::CExternalClipboard {
public:
    void PublishText(const std::string& utf8) override
    {
        if (g_impl == nullptr)
            return;
        g_impl->RunOnGtk([text = utf8] {
            if (g_impl != nullptr && g_impl->clipboard != nullptr)
                gtk_clipboard_set_text(g_impl->clipboard, text.c_str(), static_cast<gint>(text.size()));
        });
    }
    bool FetchText(std::string* utf8) override
    {
        // Waiting for another program's answer needs the GTK thread's loop.
        if (g_impl == nullptr || g_impl->clipboard == nullptr || !g_impl->OnGtkThread())
            return false;
        gchar* text = gtk_clipboard_wait_for_text(g_impl->clipboard);
        if (text == nullptr)
            return false;
        utf8->assign(text);
        g_free(text);
        return true;
    }
};

CGtkClipboard g_gtkClipboard;

void OnOwnerChange(GtkClipboard*, GdkEvent*, gpointer)
{
    // Null: the new owner is not a window of ours, so what we hold is stale.
    if (gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) == nullptr)
        user::ExternalClipboardChanged();
}

void OnCursorDestroyed(HCURSOR cursor)
{
    if (g_impl == nullptr)
        return;
    g_impl->RunOnGtk([cursor] {
        if (g_impl != nullptr)
            g_impl->DropImageCursor(cursor);
    });
}

// ---- The desktop key state ----
SHORT DesktopKeyState(int vk)
{
    CGtkDisplay::Impl* impl = g_impl;
    if (impl == nullptr)
        return -1;
    std::lock_guard<std::mutex> lock(impl->keyMutex);
    Display* dpy = impl->keyDisplay;
    if (dpy == nullptr)
        return -1;
    if (vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON) {
        Window root = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        if (!XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rx, &ry, &wx, &wy, &mask))
            return -1;
        const unsigned bit = vk == VK_LBUTTON ? Button1Mask : vk == VK_MBUTTON ? Button2Mask : Button3Mask;
        return static_cast<SHORT>((mask & bit) != 0 ? 0x8000 : 0);
    }
    const std::vector<guint> keyvals = KeyvalsForVk(vk);
    if (keyvals.empty())
        return -1;
    char keys[32] = {};
    XQueryKeymap(dpy, keys);
    bool known = false;
    for (guint keyval : keyvals) {
        const KeyCode code = XKeysymToKeycode(dpy, keyval);
        if (code == 0)
            continue;
        known = true;
        if ((keys[code / 8] >> (code % 8)) & 1)
            return static_cast<SHORT>(0x8000);
    }
    return known ? 0 : -1;
}

}  // namespace

#ifdef MORVEX_BARE_THEME
extern "C" void morvex_bare_theme_register_resource(void);
#endif

namespace {

constexpr const char* kBareTheme = "MorvexBare";

// GTK's theme only styles GTK's own widgets; ours draw themselves, and
// reading the desktop's theme costs more than the rest of GTK's start. So
// the windows start on an empty built-in theme, unless the user chose one
// (GTK_THEME); GTK's dialogs get the desktop's theme when the first opens.
// Called before GTK starts: the variable is only set for the settings'
// first reading and never reaches the programs we start.
bool StartOnBareTheme()
{
#ifdef MORVEX_BARE_THEME
    if (std::getenv("GTK_THEME") != nullptr)
        return false;
    morvex_bare_theme_register_resource();
    const std::string path = std::string("/org/gtk/libgtk/theme/") + kBareTheme + "/gtk.css";
    if (!g_resources_get_info(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr, nullptr, nullptr))
        return false;
    setenv("GTK_THEME", kBareTheme, 1);
    return true;
#else
    return false;
#endif
}

// Without a session bus GTK's accessibility bridge launches a bus of its
// own, tens of milliseconds of start-up and two daemons, that no assistive
// technology can find: they reach programs through the session bus or the
// accessibility bus the X server names (AT_SPI_BUS). With neither, GTK
// starts without the bridge; the user's NO_AT_BRIDGE stands either way.
bool WithoutAccessibilityBus()
{
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (std::getenv("NO_AT_BRIDGE") != nullptr || (session != nullptr && *session != '\0'))
        return false;
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr)
        return false;
    bool named = false;
    const Atom atom = XInternAtom(dpy, "AT_SPI_BUS", True);
    if (atom != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), atom, 0, 1024, False, AnyPropertyType, &type, &format,
                               &count, &after, &data) == Success)
            named = type != None;
        if (data != nullptr)
            XFree(data);
    }
    XCloseDisplay(dpy);
    return !named;
}

// Dialogs and message boxes, with a caption or without one (the intro,
// the first-start wizard).
bool IsDialogWindow(HWND hwnd)
{
    char name[64] = {};
    GetClassName(hwnd, name, static_cast<int>(sizeof name));
    return std::strcmp(name, WC_DIALOG) == 0 || std::strcmp(name, user::kMessageWindowClass) == 0;
}

} // namespace

void CGtkDisplay::Impl::MakeWidget(HWND hwnd)
{
    const LONG style = GetWindowLong(hwnd, GWL_STYLE);
    const bool dialog = IsDialogWindow(hwnd);
    // Pop-ups without a caption (menus, tips, drop-downs) are placed exactly
    // and kept out of the desktop's window management. A dialog is managed
    // even without one: a window over every managed one would hide the
    // boxes of other programs, and of a second copy of ours.
    const bool popup = (style & WS_POPUP) != 0 && (style & WS_CAPTION) != WS_CAPTION && !dialog;
    GtkWidget* window = gtk_window_new(popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
    if (dialog)
        gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    // Our layer draws the non-client area itself.
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_NONE);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    g_object_set_data(G_OBJECT(window), "morvex-hwnd", hwnd);
    g_object_set_data(G_OBJECT(area), "morvex-hwnd", hwnd);
    gtk_widget_add_events(area, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                    GDK_SCROLL_MASK | GDK_LEAVE_NOTIFY_MASK);
    gtk_widget_add_events(window, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK |
                                      GDK_STRUCTURE_MASK);
    g_signal_connect(area, "draw", G_CALLBACK(OnDraw), nullptr);
    g_signal_connect(area, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
    g_signal_connect(area, "leave-notify-event", G_CALLBACK(OnLeave), nullptr);
    g_signal_connect(area, "button-press-event", G_CALLBACK(OnButton), nullptr);
    g_signal_connect(area, "button-release-event", G_CALLBACK(OnButton), nullptr);
    g_signal_connect(area, "scroll-event", G_CALLBACK(OnScroll), nullptr);
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), nullptr);
    g_signal_connect(window, "key-release-event", G_CALLBACK(OnKey), nullptr);
    g_signal_connect(window, "focus-in-event", G_CALLBACK(OnFocusIn), nullptr);
    g_signal_connect(window, "configure-event", G_CALLBACK(OnConfigure), nullptr);
    g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), nullptr);
    gtk_widget_show(area);

    // Owned windows stay above their owner on a desktop that stacks them.
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    if (GtkWidget* ownerWindow = owner != nullptr ? WindowOf(owner) : nullptr)
        gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(ownerWindow));

    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = windows.find(hwnd);
        if (it == windows.end()) {
            gtk_widget_destroy(window);
            return;
        }
        it->second.window = window;
        it->second.area = area;
    }
    ApplyGeometry(hwnd);
}

void CGtkDisplay::Impl::ApplyGeometry(HWND hwnd)
{
    GtkWidget* window = nullptr;
    RECT rect{};
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = windows.find(hwnd);
        if (it == windows.end() || it->second.window == nullptr)
            return;
        window = it->second.window;
        rect = it->second.rect;
        it->second.awaitingEcho = true;
        it->second.staleLeft = 4;
    }
    const int w = std::max(1, Width(rect));
    const int h = std::max(1, Height(rect));
    gtk_window_set_default_size(GTK_WINDOW(window), w, h);
    gtk_window_resize(GTK_WINDOW(window), w, h);
    gtk_window_move(GTK_WINDOW(window), rect.left, rect.top);
}

void CGtkDisplay::Impl::FeedPending()
{
    // Feeding may run window procedures that wait for input again.
    std::vector<PendingEvent> events;
    events.swap(pending);
    for (const PendingEvent& e : events) {
        switch (e.kind) {
        case PendingEvent::Motion:
            user::InjectMouseMove(e.pt);
            break;
        case PendingEvent::Leave:
            // Into another window of ours its motion follows; only a leave
            // to something else is one for our layer.
            if (!PointerOverOurs())
                user::InjectMouseLeave();
            break;
        case PendingEvent::Button:
            user::InjectMouseMove(e.pt);
            user::InjectMouseButton(e.vk, e.down);
            break;
        case PendingEvent::Scroll:
            user::InjectMouseMove(e.pt);
            user::InjectMouseWheel(e.delta, e.horizontal);
            break;
        case PendingEvent::Key:
            user::InjectKey(e.vk, e.down);
            break;
        case PendingEvent::Char:
            user::InjectChar(e.codepoint);
            break;
        case PendingEvent::Activate:
            // The keyboard is back from a window not ours: what was let go
            // there is up here too.
            user::SyncKeysWithDesktop();
            // Menus and tips get the desktop's focus when the pointer
            // rests on them (no window manager, focus-follows-mouse), yet
            // never take activation from their owner.
            if (IsWindow(e.hwnd) && IsWindowEnabled(e.hwnd) && GetActiveWindow() != e.hwnd &&
                (static_cast<DWORD>(GetWindowLong(e.hwnd, GWL_EXSTYLE)) & WS_EX_NOACTIVATE) == 0)
                SetActiveWindow(e.hwnd);
            break;
        case PendingEvent::Configure:
            if (IsWindow(e.hwnd))
                SetWindowPos(e.hwnd, nullptr, e.rect.left, e.rect.top, Width(e.rect), Height(e.rect),
                             SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case PendingEvent::Close:
            // A window under a modal dialog is disabled: the desktop's close
            // must not end it while the dialog's loop runs.
            if (IsWindow(e.hwnd) && IsWindowEnabled(e.hwnd))
                PostMessage(e.hwnd, WM_CLOSE, 0, 0);
            break;
        }
    }
}

// A new reference to GDK's cursor for ours: image cursors from their
// pixels (made once per handle), stock ones by name.
GdkCursor* CGtkDisplay::Impl::NewGdkCursor(HCURSOR cursor)
{
    GdkDisplay* display = gdk_display_get_default();
    auto cached = imageCursors.find(cursor);
    if (cached != imageCursors.end())
        return GDK_CURSOR(g_object_ref(cached->second));
    user::CursorImage image;
    if (user::GetCursorImage(cursor, image)) {
        if (GdkCursor* made = NewImageCursor(display, image)) {
            imageCursors[cursor] = GDK_CURSOR(g_object_ref(made));
            return made;
        }
    }
    return gdk_cursor_new_from_name(display, CursorName(user::StockCursorId(cursor)));
}

void CGtkDisplay::Impl::DropImageCursor(HCURSOR cursor)
{
    auto it = imageCursors.find(cursor);
    if (it != imageCursors.end()) {
        g_object_unref(it->second);
        imageCursors.erase(it);
    }
    // A cursor made later may get the same handle.
    if (appliedCursor == cursor)
        appliedCursor = nullptr;
}

void CGtkDisplay::Impl::UpdateCursor()
{
    const HCURSOR cursor = GetCursor();
    if (cursor == appliedCursor)
        return;
    appliedCursor = cursor;
    GdkCursor* gc = NewGdkCursor(cursor);
    std::vector<GtkWidget*> areas;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& [h, w] : windows)
            if (w.area != nullptr)
                areas.push_back(w.area);
    }
    for (GtkWidget* area : areas)
        if (GdkWindow* gw = gtk_widget_get_window(area))
            gdk_window_set_cursor(gw, gc);
    if (gc != nullptr)
        g_object_unref(gc);
}

// Our capture holds the pointer anywhere on the screen, as on Windows: a
// pointer grab while one of our windows has the capture.
void CGtkDisplay::Impl::UpdateGrab()
{
    const HWND capture = GetCapture();
    const HWND top = capture != nullptr ? GetAncestor(capture, GA_ROOT) : nullptr;
    if (top == grabbedFor)
        return;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    if (grabbedFor != nullptr)
        gdk_seat_ungrab(seat);
    grabbedFor = nullptr;
    GtkWidget* window = top != nullptr ? WindowOf(top) : nullptr;
    GdkWindow* gw = window != nullptr ? gtk_widget_get_window(window) : nullptr;
    if (gw == nullptr || !gdk_window_is_visible(gw))
        return;
    if (gdk_seat_grab(seat, gw, GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr, nullptr, nullptr, nullptr) ==
        GDK_GRAB_SUCCESS)
        grabbedFor = top;
}

CGtkDisplay::CGtkDisplay() : m_impl(std::make_unique<Impl>()) {}

std::unique_ptr<CGtkDisplay> CGtkDisplay::Open()
{
    if (g_impl != nullptr)
        return nullptr;   // GTK has one screen connection per process
    // The X11 backend under a Wayland session too (XWayland): screen
    // coordinates, capture from anywhere and absolute pop-up positions.
    setenv("GDK_BACKEND", "x11", 0);
    // Our windows show image surfaces: GDK's probe for OpenGL would only
    // load the GL drivers, tens of milliseconds and of megabytes.
    setenv("GDK_GL", "disable", 0);
    const bool bare = StartOnBareTheme();
    // Read by GTK's start only, so it never reaches the programs we start.
    const bool noBridge = WithoutAccessibilityBus();
    if (noBridge)
        setenv("NO_AT_BRIDGE", "1", 1);
    // Beside GTK's start: the text fonts' wait for fontconfig. The worker
    // reads the environment, which a change on this thread could move
    // under it: every change is made before it starts or after it ends.
    gdi::PrepareTextFonts();
    const bool started = gtk_init_check(nullptr, nullptr);
    // The settings read the theme when they are made.
    if (bare && started)
        gtk_settings_get_default();
    if (noBridge || bare)
        gdi::WaitForTextFonts();
    if (noBridge)
        unsetenv("NO_AT_BRIDGE");
    if (bare)
        unsetenv("GTK_THEME");
    if (!started)
        return nullptr;
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display))
        return nullptr;

    std::unique_ptr<CGtkDisplay> self(new CGtkDisplay);
    Impl& impl = *self->m_impl;
    impl.gtkThread = std::this_thread::get_id();
    impl.bareTheme = bare;
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr)
        monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle geometry{0, 0, 1920, 1080};
    GdkRectangle workarea = geometry;
    if (monitor != nullptr) {
        gdk_monitor_get_geometry(monitor, &geometry);
        gdk_monitor_get_workarea(monitor, &workarea);
    }
    impl.screen = SIZE{geometry.width, geometry.height};
    impl.work = RECT{workarea.x, workarea.y, workarea.x + workarea.width, workarea.y + workarea.height};
    impl.dpi = 96;
    ScreenDescription screen;
    screen.width = geometry.width;
    screen.height = geometry.height;
    screen.dpi = impl.dpi;
    SetScreenDescription(screen);

    impl.keyDisplay = XOpenDisplay(gdk_display_get_name(display));
    impl.clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
    g_signal_connect(impl.clipboard, "owner-change", G_CALLBACK(OnOwnerChange), nullptr);

    g_impl = &impl;
    user::SetExternalClipboard(&g_gtkClipboard);
    user::SetAsyncKeyStateSource(&DesktopKeyState);
    user::SetCursorDestroyedListener(&OnCursorDestroyed);
    display::SetNativeDialogs(GetGtkNativeDialogs());
    return self;
}

CGtkDisplay::~CGtkDisplay()
{
    display::SetNativeDialogs(nullptr);
    user::SetCursorDestroyedListener(nullptr);
    user::SetAsyncKeyStateSource(nullptr);
    user::SetExternalClipboard(nullptr);
    Impl& impl = *m_impl;
    if (impl.clipboard != nullptr)
        g_signal_handlers_disconnect_by_func(impl.clipboard, reinterpret_cast<gpointer>(&OnOwnerChange), nullptr);
    for (auto& [hwnd, w] : impl.windows) {
        if (w.window != nullptr)
            gtk_widget_destroy(w.window);
        cairo_surface_destroy(w.surface);
    }
    impl.windows.clear();
    for (auto& [cursor, gc] : impl.imageCursors)
        g_object_unref(gc);
    impl.imageCursors.clear();
    while (g_main_context_pending(nullptr))
        g_main_context_iteration(nullptr, FALSE);
    if (impl.directGc != nullptr)
        XFreeGC(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), impl.directGc);
    impl.directGc = nullptr;
    {
        std::lock_guard<std::mutex> lock(impl.keyMutex);
        if (impl.keyDisplay != nullptr)
            XCloseDisplay(impl.keyDisplay);
        impl.keyDisplay = nullptr;
    }
    if (g_impl == &impl)
        g_impl = nullptr;
}

SIZE CGtkDisplay::GetScreenSize() const { return m_impl->screen; }
RECT CGtkDisplay::GetWorkArea() const { return m_impl->work; }
int CGtkDisplay::GetDpi() const { return m_impl->dpi; }

void CGtkDisplay::CreateWindowSurface(HWND hwnd, const RECT& rect)
{
    Impl& impl = *m_impl;
    GtkWidget* old = nullptr;
    std::shared_ptr<ShmStage> oldStage;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        Impl::Win& w = impl.windows[hwnd];
        if (w.surface != nullptr)
            cairo_surface_destroy(w.surface);
        old = w.window;
        oldStage = std::move(w.stage);
        w = Impl::Win{};
        w.hwnd = hwnd;
        w.surface = NewSurface(rect);
        w.rect = rect;
    }
    impl.RunOnGtk([&impl, hwnd, old, oldStage = std::move(oldStage)]() mutable {
        oldStage = nullptr;
        if (old != nullptr)
            gtk_widget_destroy(old);
        impl.MakeWidget(hwnd);
    });
}

void CGtkDisplay::DestroyWindowSurface(HWND hwnd)
{
    Impl& impl = *m_impl;
    GtkWidget* window = nullptr;
    std::shared_ptr<ShmStage> stage;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        auto it = impl.windows.find(hwnd);
        if (it == impl.windows.end())
            return;
        window = it->second.window;
        stage = std::move(it->second.stage);
        cairo_surface_destroy(it->second.surface);
        impl.windows.erase(it);
    }
    if (impl.grabbedFor == hwnd)
        impl.grabbedFor = nullptr;
    if (window != nullptr || stage != nullptr)
        impl.RunOnGtk([window, stage = std::move(stage)]() mutable {
            stage = nullptr;
            if (window != nullptr)
                gtk_widget_destroy(window);
        });
}

void CGtkDisplay::MoveWindowSurface(HWND hwnd, const RECT& rect)
{
    Impl& impl = *m_impl;
    std::shared_ptr<ShmStage> oldStage;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        auto it = impl.windows.find(hwnd);
        if (it == impl.windows.end())
            return;
        Impl::Win& w = it->second;
        if (SameRect(w.rect, rect))
            return;
        if (Width(rect) != Width(w.rect) || Height(rect) != Height(w.rect)) {
            // Keep what was drawn so a resize only needs the new parts painted.
            cairo_surface_t* surface = NewSurface(rect);
            cairo_t* cr = cairo_create(surface);
            cairo_set_source_surface(cr, w.surface, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_destroy(w.surface);
            w.surface = surface;
            oldStage = std::move(w.stage);
        }
        w.rect = rect;
    }
    impl.RunOnGtk([&impl, hwnd, oldStage = std::move(oldStage)]() mutable {
        oldStage = nullptr;
        impl.ApplyGeometry(hwnd);
    });
}

void CGtkDisplay::ShowWindowSurface(HWND hwnd, bool show)
{
    Impl& impl = *m_impl;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        auto it = impl.windows.find(hwnd);
        if (it == impl.windows.end())
            return;
        if (show && !it->second.shown)
            it->second.drawn = false;
        it->second.shown = show;
    }
    impl.RunOnGtk([&impl, hwnd, show] {
        GtkWidget* window = impl.WindowOf(hwnd);
        if (window == nullptr)
            return;
        if (show) {
            gtk_widget_show(window);
            // A window manager may have placed it anew while it was hidden.
            impl.ApplyGeometry(hwnd);
            impl.appliedCursor = nullptr;
        } else {
            gtk_widget_hide(window);
        }
    });
}

void CGtkDisplay::SetWindowTitle(HWND hwnd, const char* title)
{
    Impl& impl = *m_impl;
    // Captions may be padded for our own caption bar; the desktop's lists
    // and switchers show the words alone.
    std::string text = title != nullptr ? title : "";
    const auto first = text.find_first_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    impl.RunOnGtk([&impl, hwnd, text = std::move(text)] {
        if (GtkWidget* window = impl.WindowOf(hwnd))
            gtk_window_set_title(GTK_WINDOW(window), text.c_str());
    });
}

void CGtkDisplay::RaiseWindowSurface(HWND hwnd, HWND insertAfter)
{
    Impl& impl = *m_impl;
    impl.RunOnGtk([&impl, hwnd, insertAfter] {
        GtkWidget* window = impl.WindowOf(hwnd);
        GdkWindow* gw = window != nullptr ? gtk_widget_get_window(window) : nullptr;
        if (gw == nullptr)
            return;
        GtkWidget* above = insertAfter != nullptr ? impl.WindowOf(insertAfter) : nullptr;
        GdkWindow* aboveGw = above != nullptr ? gtk_widget_get_window(above) : nullptr;
        if (aboveGw != nullptr)
            gdk_window_restack(gw, aboveGw, FALSE);
        else
            gdk_window_raise(gw);
    });
}

cairo_surface_t* CGtkDisplay::GetWindowSurface(HWND hwnd)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto it = m_impl->windows.find(hwnd);
    return it == m_impl->windows.end() ? nullptr : it->second.surface;
}

void CGtkDisplay::SurfaceChanged(HWND hwnd, const RECT& rect)
{
    Impl& impl = *m_impl;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        auto it = impl.windows.find(hwnd);
        if (it == impl.windows.end())
            return;
        cairo_surface_flush(it->second.surface);
    }
    if (Width(rect) <= 0 || Height(rect) <= 0)
        return;
    // Changes are gathered until the window's next frame: a burst of small
    // draws costs one screen update per frame, of the area they touched.
    impl.RunOnGtk([&impl, hwnd, rect] {
        GtkWidget* area = nullptr;
        {
            std::lock_guard<std::mutex> lock(impl.mutex);
            auto it = impl.windows.find(hwnd);
            if (it == impl.windows.end() || it->second.area == nullptr)
                return;
            Impl::Win& win = it->second;
            ++win.counts.changes;
            if (win.damage == nullptr)
                win.damage.reset(cairo_region_create(), &cairo_region_destroy);
            const cairo_rectangle_int_t r{rect.left, rect.top, Width(rect), Height(rect)};
            cairo_region_union_rectangle(win.damage.get(), &r);
            if (win.framePending || win.sendDue)
                return;
            if (impl.SendsDirect(win)) {
                win.sendDue = true;
                if (impl.sendIdle == 0)
                    impl.sendIdle = g_idle_add_full(G_PRIORITY_DEFAULT, OnSendIdle, nullptr, nullptr);
                return;
            }
            win.framePending = true;
            area = win.area;
        }
        gtk_widget_add_tick_callback(area, OnFrameTick, nullptr, nullptr);
    });
}

namespace {

// The display's frame interval: damage sent sooner after the last waits.
constexpr auto kSendInterval = std::chrono::milliseconds(16);

}  // namespace

bool CGtkDisplay::Impl::SendsDirect(Win& win)
{
    if (win.window == nullptr || win.area == nullptr || win.surface == nullptr || !win.shown || !win.drawn)
        return false;
    GdkWindow* gw = gtk_widget_get_window(win.window);
    if (gw == nullptr)
        return false;
    // Its server and visual stay what they are: asked once a GDK window,
    // not at every change drawn.
    if (gw != win.checkedWindow) {
        win.checkedWindow = gw;
        win.takesWords = TakesSurfaceWords(gw);
    }
    return win.takesWords && gdk_window_is_viewable(gw);
}

// Whether the X window takes the surface's words as they are.
bool CGtkDisplay::Impl::TakesSurfaceWords(GdkWindow* gw)
{
    if (!GDK_IS_X11_WINDOW(gw))
        return false;
    Display* x = GDK_WINDOW_XDISPLAY(gw);
    if (directX < 0) {
        // The surface's words are 32-bit pixels in host order, 0x00RRGGBB.
        directX = 0;
        const std::uint32_t one = 1;
        unsigned char low = 0;
        std::memcpy(&low, &one, 1);
        int n = 0;
        bool words = false;
        if (XPixmapFormatValues* formats = XListPixmapFormats(x, &n)) {
            for (int i = 0; i < n; ++i)
                words = words || (formats[i].depth == 24 && formats[i].bits_per_pixel == 32);
            XFree(formats);
        }
        if (words && low == 1 && ImageByteOrder(x) == LSBFirst && DefaultDepth(x, DefaultScreen(x)) == 24) {
            directGc = XCreateGC(x, DefaultRootWindow(x), 0, nullptr);
            directX = directGc != nullptr ? 1 : 0;
            shm = XShmQueryExtension(x) != False;
        }
    }
    if (directX != 1)
        return false;
    GdkVisual* visual = gdk_window_get_visual(gw);
    guint32 red = 0;
    guint32 green = 0;
    guint32 blue = 0;
    gdk_visual_get_red_pixel_details(visual, &red, nullptr, nullptr);
    gdk_visual_get_green_pixel_details(visual, &green, nullptr, nullptr);
    gdk_visual_get_blue_pixel_details(visual, &blue, nullptr, nullptr);
    return gdk_visual_get_depth(visual) == 24 && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF;
}

// Puts each damaged rectangle of the surface on the X window, as OnDraw
// would paint it (mutex held).
void CGtkDisplay::Impl::SendDamage(Win& win)
{
    const std::shared_ptr<cairo_region_t> damage = std::move(win.damage);
    win.sendDue = false;
    win.lastSent = std::chrono::steady_clock::now();
    if (damage == nullptr)
        return;
    GdkWindow* gw = gtk_widget_get_window(win.window);
    GtkAllocation at;
    gtk_widget_get_allocation(win.area, &at);
    cairo_surface_flush(win.surface);
    const int width = cairo_image_surface_get_width(win.surface);
    const int height = cairo_image_surface_get_height(win.surface);
    const cairo_rectangle_int_t shown{0, 0, std::min(width, at.width), std::min(height, at.height)};
    cairo_region_intersect_rectangle(damage.get(), &shown);
    const int n = cairo_region_num_rectangles(damage.get());
    if (n == 0)
        return;
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(cairo_image_surface_get_data(win.surface));
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = cairo_image_surface_get_stride(win.surface);
    image.bits_per_pixel = 32;
    image.red_mask = 0xFF0000;
    image.green_mask = 0xFF00;
    image.blue_mask = 0xFF;
    if (XInitImage(&image) == 0)
        return;
    Display* x = GDK_WINDOW_XDISPLAY(gw);
    const ::Window xid = GDK_WINDOW_XID(gw);
    const auto* pixels = static_cast<const ShmPixels*>(cairo_surface_get_user_data(win.surface, &kShmPixelsKey));
    // The stage is the current surface's only.
    if (win.stage != nullptr &&
        (pixels == nullptr || win.stage->info.shmid != pixels->shmid || win.stage->info.shmaddr != image.data))
        win.stage = nullptr;
    if (shm && pixels != nullptr && win.stage == nullptr) {
        win.stage = NewShmStage(gdk_window_get_display(gw), GDK_VISUAL_XVISUAL(gdk_window_get_visual(gw)), win.surface);
        // Pixels the server cannot attach: no other surface's either, all
        // go through the socket.
        shm = win.stage != nullptr;
    }
    unsigned long nPixels = 0;
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(damage.get(), i, &r);
        const unsigned w = static_cast<unsigned>(r.width);
        const unsigned h = static_cast<unsigned>(r.height);
        // The server reads the surface when it takes the request: rows drawn
        // anew meanwhile are in the next frame's damage and sent again.
        if (win.stage != nullptr)
            XShmPutImage(x, xid, directGc, win.stage->image, r.x, r.y, at.x + r.x, at.y + r.y, w, h, False);
        else
            XPutImage(x, xid, directGc, &image, r.x, r.y, at.x + r.x, at.y + r.y, w, h);
        nPixels += static_cast<unsigned long>(r.width) * static_cast<unsigned long>(r.height);
    }
    XFlush(x);
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(damage.get(), &extents);
    FrameCounts& c = win.counts;
    ++c.frames;
    ++c.directFrames;
    c.directRects += static_cast<unsigned long>(n);
    if (win.stage != nullptr)
        c.sharedRects += static_cast<unsigned long>(n);
    c.directPixels += nPixels;
    c.lastDamage = RECT{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
    c.lastDamagePixels = nPixels;
    c.lastFrameAt = win.lastSent;
}

// Sends the damage of every window whose frame interval has passed; the
// others wait on a timer for the rest of theirs. A window that can no
// longer take it straight gets a frame of GTK's (GTK thread).
void CGtkDisplay::Impl::SendDueDamage()
{
    if (sendIdle != 0) {
        g_source_remove(sendIdle);
        sendIdle = 0;
    }
    std::vector<GtkWidget*> framed;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto now = std::chrono::steady_clock::now();
        for (auto& [hwnd, win] : windows) {
            if (!win.sendDue || win.sendTimer != 0)
                continue;
            if (!SendsDirect(win)) {
                win.sendDue = false;
                if (!win.framePending && win.area != nullptr) {
                    win.framePending = true;
                    framed.push_back(win.area);
                }
                continue;
            }
            const auto since = now - win.lastSent;
            if (since >= kSendInterval) {
                SendDamage(win);
                continue;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(kSendInterval - since).count();
            win.sendTimer = g_timeout_add(static_cast<guint>(std::max<long long>(1, left)), OnSendTimer, hwnd);
        }
    }
    for (GtkWidget* area : framed)
        gtk_widget_add_tick_callback(area, OnFrameTick, nullptr, nullptr);
}

CGtkDisplay::FrameCounts CGtkDisplay::GetFrameCounts(HWND hwnd) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto it = m_impl->windows.find(hwnd);
    if (it == m_impl->windows.end())
        return FrameCounts{};
    FrameCounts counts = it->second.counts;
    counts.pending = it->second.framePending || it->second.sendDue;
    return counts;
}

void GtkUseDesktopTheme()
{
    CGtkDisplay::Impl* impl = g_impl;
    if (impl == nullptr || !impl->bareTheme)
        return;
    impl->bareTheme = false;
    // Without GTK_THEME the settings read the desktop's theme by its name.
    g_object_notify(G_OBJECT(gtk_settings_get_default()), "gtk-theme-name");
}

void CGtkDisplay::WarmUp()
{
    // The settings load the theme's style sheets, tens of milliseconds.
    m_impl->RunOnGtk([] { gtk_settings_get_default(); });
}

void CGtkDisplay::WaitUntilDrawn(HWND hwnd, int timeoutMs)
{
    Impl& impl = *m_impl;
    if (!impl.OnGtkThread())
        return;
    const auto waiting = [&impl, hwnd] {
        std::lock_guard<std::mutex> lock(impl.mutex);
        auto it = impl.windows.find(hwnd);
        return it != impl.windows.end() && it->second.shown && !it->second.drawn;
    };
    // GTK draws once the server has mapped the window and its frame clock
    // ticks; input that comes meanwhile waits in the pending list.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    impl.RunCalls();
    while (waiting()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        bool timedOut = false;
        const guint timer = g_timeout_add(static_cast<guint>(left), OnTimeout, &timedOut);
        g_main_context_iteration(nullptr, TRUE);
        if (!timedOut)
            g_source_remove(timer);
        impl.RunCalls();
    }
    // Sent, not waited for: the server takes in the pixels while the
    // caller goes on.
    gdk_display_flush(gdk_display_get_default());
}

// One pass of GLib's loop with a single poll, as g_main_context_iteration
// makes it, bounded by the caller's timeout too: the ready sources are
// dispatched and whatever is left is seen by the next pass.
void CGtkDisplay::Impl::RunOnePass(int timeoutMs)
{
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context))
        return;
    gint maxPriority = 0;
    g_main_context_prepare(context, &maxPriority);
    gint timeout = 0;
    gint count = 0;
    while ((count = g_main_context_query(context, maxPriority, &timeout, pollFds.data(),
                                         static_cast<gint>(pollFds.size()))) > static_cast<gint>(pollFds.size()))
        pollFds.resize(static_cast<std::size_t>(count));
    if (timeoutMs >= 0 && (timeout < 0 || timeoutMs < timeout))
        timeout = timeoutMs;
    g_main_context_get_poll_func(context)(pollFds.data(), static_cast<guint>(count), timeout);
    if (g_main_context_check(context, maxPriority, pollFds.data(), count))
        g_main_context_dispatch(context);
    g_main_context_release(context);
}

void CGtkDisplay::WaitForInput(int timeoutMs)
{
    Impl& impl = *m_impl;
    impl.RunCalls();
    // The flag keeps a wake that came before the wait; one that comes after
    // the check reaches the GLib wake-up the poll waits on.
    const bool woken = impl.wakePending.exchange(false);
    // What this pass drew goes out before the thread sleeps.
    impl.SendDueDamage();
    impl.RunOnePass(woken || !impl.pending.empty() ? 0 : timeoutMs);
    // A wake during the poll was taken by it.
    impl.wakePending.store(false);
    impl.RunCalls();
    impl.FeedPending();
    impl.UpdateCursor();
    impl.UpdateGrab();
}

void CGtkDisplay::Wake()
{
    m_impl->wakePending.store(true);
    g_main_context_wakeup(nullptr);
}

unsigned long CGtkDisplay::NativeWindow(HWND hwnd) const
{
    GtkWidget* window = m_impl->WindowOf(hwnd);
    GdkWindow* gw = window != nullptr ? gtk_widget_get_window(window) : nullptr;
    return gw != nullptr ? GDK_WINDOW_XID(gw) : 0;
}

void CGtkDisplay::Flush()
{
    m_impl->RunCalls();
    m_impl->SendDueDamage();
    gdk_display_flush(gdk_display_get_default());
    while (g_main_context_pending(nullptr))
        g_main_context_iteration(nullptr, FALSE);
    m_impl->FeedPending();
}

CGtkDisplay* GetGtkDisplay() { return dynamic_cast<CGtkDisplay*>(GetDisplay()); }

namespace {

// Registered ahead of the ordinary static objects: some of those (the
// program's shared fonts) read the screen's metrics before main, and the
// display chosen then is the display of the whole run.
struct DisplayRegistrar {
    DisplayRegistrar()
    {
        RegisterDisplayFactory("gtk", []() -> std::unique_ptr<CDisplay> { return CGtkDisplay::Open(); });
    }
};
const DisplayRegistrar g_registrar __attribute__((init_priority(200)));

}  // namespace
