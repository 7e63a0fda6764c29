#include "platform/user/Accelerators.h"

#include "platform/base/LastError.h"
#include "platform/base/Resources.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

struct AcceleratorTable {
    std::vector<ACCEL> entries;
    bool shared = false;   // loaded: DestroyAcceleratorTable leaves it
};

std::mutex& TableMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never freed: loaded tables are shared and live as long as the process,
// and handles may still be used from destructors at exit.
std::unordered_set<AcceleratorTable*>& LiveTables()
{
    static auto* tables = new std::unordered_set<AcceleratorTable*>;
    return *tables;
}

HACCEL Register(std::vector<ACCEL> entries, bool shared)
{
    auto* table = new AcceleratorTable{std::move(entries), shared};
    std::lock_guard<std::mutex> lock(TableMutex());
    LiveTables().insert(table);
    return reinterpret_cast<HACCEL>(table);
}

// A copy of a table's entries; false for an unknown handle.
bool Entries(HACCEL hAccel, std::vector<ACCEL>& entries)
{
    auto* table = reinterpret_cast<AcceleratorTable*>(hAccel);
    std::lock_guard<std::mutex> lock(TableMutex());
    if (hAccel == nullptr || LiveTables().count(table) == 0)
        return false;
    entries = table->entries;
    return true;
}

bool KeyDown(int vk)
{
    return GetKeyState(vk) < 0;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName)
{
    const void* data = nullptr;
    std::size_t size = 0;
    const LPCSTR type = RT_ACCELERATOR;
    const bool found = hInstance == nullptr || hInstance == AfxGetResourceHandle()
                           ? AfxFindResourceData(lpTableName, type, data, size)
                           : AfxFindResourceData(hInstance, lpTableName, type, data, size);
    if (!found)
        return nullptr;
    // Loaded tables are shared, as on Windows: one per resource, freed with the process.
    // The bytes are kept to tell a freed table's address reused.
    static std::mutex mutex;
    static std::map<const void*, std::pair<std::vector<unsigned char>, HACCEL>> loaded;
    std::lock_guard<std::mutex> lock(mutex);
    auto& [bytes, table] = loaded[data];
    const auto* first = static_cast<const unsigned char*>(data);
    if (table == nullptr || !std::equal(bytes.begin(), bytes.end(), first, first + size)) {
        bytes.assign(first, first + size);
        table = nullptr;
        std::optional<std::vector<ACCEL>> entries =
            ParseAcceleratorTable(static_cast<const unsigned char*>(data), size);
        if (!entries || entries->empty()) {
            SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
            return nullptr;
        }
        table = Register(std::move(*entries), true);
    }
    return table;
}

HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel)
{
    if (paccel == nullptr || cAccel <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Register(std::vector<ACCEL>(paccel, paccel + cAccel), false);
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    auto* table = reinterpret_cast<AcceleratorTable*>(hAccel);
    {
        std::lock_guard<std::mutex> lock(TableMutex());
        if (hAccel == nullptr || LiveTables().count(table) == 0)
            return FALSE;
        // Loaded tables belong to every caller of LoadAccelerators.
        if (table->shared)
            return TRUE;
        LiveTables().erase(table);
    }
    delete table;
    return TRUE;
}

int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    std::vector<ACCEL> entries;
    if (!Entries(hAccelSrc, entries))
        return 0;
    if (lpAccelDst == nullptr)
        return static_cast<int>(entries.size());
    const int count = std::min(cAccelEntries, static_cast<int>(entries.size()));
    for (int i = 0; i < count; ++i)
        lpAccelDst[i] = entries[static_cast<std::size_t>(i)];
    return count < 0 ? 0 : count;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    if (lpMsg == nullptr || hWnd == nullptr)
        return 0;
    // A window that a modal loop disabled takes no commands; the key goes
    // on to the dialog (Ctrl+C still copies in its edits).
    if (!IsWindowEnabled(hWnd) || !IsWindowEnabled(GetAncestor(hWnd, GA_ROOT)))
        return 0;
    const UINT message = lpMsg->message;
    const bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool character = message == WM_CHAR || message == WM_SYSCHAR;
    if (!keyDown && !character)
        return 0;
    std::vector<ACCEL> entries;
    if (!Entries(hAccTable, entries))
        return 0;

    // The system messages carry Alt in their context bit even when the key
    // state lags behind.
    const bool alt = KeyDown(VK_MENU) || ((message == WM_SYSKEYDOWN || message == WM_SYSCHAR) &&
                                          (lpMsg->lParam & (1L << 29)) != 0);
    const bool shift = KeyDown(VK_SHIFT);
    const bool control = KeyDown(VK_CONTROL);
    const WPARAM key = lpMsg->wParam;
    for (const ACCEL& entry : entries) {
        const bool virtualKey = (entry.fVirt & FVIRTKEY) != 0;
        if (keyDown) {
            if (!virtualKey || entry.key != key)
                continue;
            if (((entry.fVirt & FSHIFT) != 0) != shift || ((entry.fVirt & FCONTROL) != 0) != control)
                continue;
        } else {
            // Character entries: the character already says Shift and Ctrl.
            if (virtualKey || entry.key != key)
                continue;
        }
        if (((entry.fVirt & FALT) != 0) != alt)
            continue;
        SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}
