/*
 * Keeps the clipboard's blocks in one process-wide state behind a mutex and trades text with an
 * optional desktop clipboard. A thread opens it, empties, sets or reads, and closes; closing after
 * a change publishes the text. Text reads first try to fetch the desktop's text when none is held,
 * then convert between the two text formats as needed. The helpers that take the state expect the
 * mutex to be held already, whereas FetchExternalText takes it itself and calls the desktop
 * unlocked.
 */
#include "platform/user/Clipboard.h"

#include "platform/base/KernelObject.h"
#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One block held by the clipboard, which frees it when the entry goes. There is at most one entry
// per format.
struct Entry {
    UINT format;
    HGLOBAL data;
    bool synthesized;   // made from the other text format on request
};

// The mutex guards every field. It is separate from the open flag, which lasts from OpenClipboard
// to CloseClipboard, across many short locks.
struct ClipboardState {
    std::mutex mutex;
    // ---- Desktop clipboard hook ----
    user::CExternalClipboard* external = nullptr;
    // Set by EmptyClipboard and SetClipboardData, but not by fetched or converted text, so the
    // desktop's own text is not published back to it.
    bool changedSinceOpen = false;   // something was set: publish on close
    bool open = false;
    DWORD openThread = 0;
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    std::vector<Entry> entries;
    std::map<std::string, UINT> registered;
};

ClipboardState& State()
{
    // Never deleted, so destructors that run at exit can still use the clipboard.
    static ClipboardState* state = new ClipboardState;
    return *state;
}

// Being open is not enough: it must have been opened by the calling thread.
bool OpenedHere(const ClipboardState& s)
{
    return s.open && s.openThread == GetCurrentThreadId();
}

// The pointer goes into the vector, so it is invalid once an entry is added or removed.
Entry* Find(ClipboardState& s, UINT format)
{
    for (Entry& e : s.entries)
        if (e.format == format)
            return &e;
    return nullptr;
}

// Frees the block as well, so handles given out earlier for this format become invalid.
void Drop(ClipboardState& s, UINT format)
{
    auto it = std::find_if(s.entries.begin(), s.entries.end(), [format](const Entry& e) { return e.format == format; });
    if (it != s.entries.end()) {
        GlobalFree(it->data);
        s.entries.erase(it);
    }
}

bool IsText(UINT format)
{
    return format == CF_TEXT || format == CF_UNICODETEXT;
}

UINT OtherText(UINT format)
{
    return format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
}

// The caller owns the new block, which is returned unlocked; null when the allocation fails.
HGLOBAL CopyToBlock(const void* bytes, SIZE_T size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (h == nullptr)
        return nullptr;
    void* p = GlobalLock(h);
    std::memcpy(p, bytes, size);
    GlobalUnlock(h);
    return h;
}

// The other text format of a block; the text ends at its terminator or at
// the block's end, whichever comes first.
HGLOBAL ConvertText(HGLOBAL source, UINT from)
{
    const SIZE_T size = GlobalSize(source);
    const void* p = GlobalLock(source);
    if (p == nullptr)
        return nullptr;
    HGLOBAL result = nullptr;
    if (from == CF_TEXT) {
        const char* text = static_cast<const char*>(p);
        // The block's size bounds the search, so text without a terminator is not read past its
        // end.
        const std::string utf8(text, strnlen(text, size));
        std::u16string utf16 = textenc::Utf8ToUtf16(utf8);
        // One extra unit carries the terminator: two UTF-8 bytes that form one UTF-16 unit give a
        // block of 4 bytes.
        result = CopyToBlock(utf16.c_str(), (utf16.size() + 1) * sizeof(char16_t));
    } else {
        const char16_t* text = static_cast<const char16_t*>(p);
        // An odd last byte is left out: 5 bytes hold 2 units.
        const SIZE_T units = size / sizeof(char16_t);
        SIZE_T n = 0;
        while (n < units && text[n] != 0)
            ++n;
        const std::string utf8 = textenc::Utf16ToUtf8(std::u16string_view(text, n));
        result = CopyToBlock(utf8.c_str(), utf8.size() + 1);
    }
    GlobalUnlock(source);
    return result;
}

// Our text as UTF-8, from whichever text format we hold.
bool TextOf(ClipboardState& s, std::string* utf8)
{
    // CF_TEXT is used as it stands. Otherwise the wide text is converted into a temporary block,
    // which is freed below and never enters the entries.
    Entry* e = Find(s, CF_TEXT);
    HGLOBAL made = nullptr;
    if (e == nullptr) {
        Entry* wide = Find(s, CF_UNICODETEXT);
        if (wide == nullptr)
            return false;
        made = ConvertText(wide->data, CF_UNICODETEXT);
        if (made == nullptr)
            return false;
    }
    HGLOBAL block = made != nullptr ? made : e->data;
    const char* p = static_cast<const char*>(GlobalLock(block));
    if (p != nullptr)
        utf8->assign(p, strnlen(p, GlobalSize(block)));
    GlobalUnlock(block);
    if (made != nullptr)
        GlobalFree(made);
    return p != nullptr;
}

// With no text of ours, the desktop's text becomes our CF_TEXT (owned by
// nobody here). Call without the lock held.
void FetchExternalText()
{
    ClipboardState& s = State();
    user::CExternalClipboard* external = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.external == nullptr || Find(s, CF_TEXT) != nullptr || Find(s, CF_UNICODETEXT) != nullptr)
            return;
        // The pointer is copied out so that the desktop can be called after the lock is released.
        external = s.external;
    }
    std::string text;
    if (!external->FetchText(&text))
        return;
    HGLOBAL block = CopyToBlock(text.c_str(), text.size() + 1);
    if (block == nullptr)
        return;
    // Looked up again because another thread may have stored text while the lock was free; that
    // text wins and the fetched block is dropped.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (Find(s, CF_TEXT) != nullptr || Find(s, CF_UNICODETEXT) != nullptr) {
        GlobalFree(block);
        return;
    }
    s.entries.push_back(Entry{CF_TEXT, block, false});
}

// Held formats come first in the order they were stored, then the text format that could be made
// by conversion. With only CF_TEXT held, the list is CF_TEXT, CF_UNICODETEXT.
std::vector<UINT> Available(const ClipboardState& s)
{
    std::vector<UINT> formats;
    for (const Entry& e : s.entries)
        formats.push_back(e.format);
    for (const Entry& e : s.entries)
        if (IsText(e.format) && std::find(formats.begin(), formats.end(), OtherText(e.format)) == formats.end())
            formats.push_back(OtherText(e.format));
    return formats;
}

}  // namespace

BOOL OpenClipboard(HWND owner)
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The same thread may open it again, which only replaces the window. Opens are not counted, so
    // a single CloseClipboard ends them all.
    if (s.open && s.openThread != GetCurrentThreadId())
        return FALSE;
    s.open = true;
    s.openThread = GetCurrentThreadId();
    s.openWindow = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& s = State();
    user::CExternalClipboard* external = nullptr;
    std::string text;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!OpenedHere(s))
            return FALSE;
        // The text is copied while the lock is held. A change that leaves no text, such as only
        // emptying, publishes nothing.
        if (s.changedSinceOpen && s.external != nullptr && TextOf(s, &text))
            external = s.external;
        s.changedSinceOpen = false;
        s.open = false;
        s.openThread = 0;
        s.openWindow = nullptr;
    }
    // Outside the lock: the desktop may run its own loop meanwhile.
    if (external != nullptr)
        external->PublishText(text);
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!OpenedHere(s))
        return FALSE;
    for (Entry& e : s.entries)
        GlobalFree(e.data);
    s.entries.clear();
    // The owner is the window given to OpenClipboard, and null if that was null.
    s.owner = s.openWindow;
    s.changedSinceOpen = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // On a refusal nothing is taken over, so the block still belongs to the caller.
    if (!OpenedHere(s) || format == 0 || data == nullptr || GlobalSize(data) == 0)
        return nullptr;
    Drop(s, format);
    if (IsText(format)) {
        // A converted partner was made from the text being replaced and would now be stale. One
        // that a caller set explicitly is kept.
        Entry* other = Find(s, OtherText(format));
        if (other != nullptr && other->synthesized)
            Drop(s, OtherText(format));
    }
    s.entries.push_back(Entry{format, data, false});
    s.changedSinceOpen = true;
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    // Done before the lock below, since the fetch takes the same mutex and std::mutex cannot be
    // locked twice by one thread.
    if (IsText(format))
        FetchExternalText();
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!OpenedHere(s))
        return nullptr;
    if (Entry* e = Find(s, format))
        return e->data;
    if (!IsText(format))
        return nullptr;
    Entry* source = Find(s, OtherText(format));
    if (source == nullptr)
        return nullptr;
    // The source is read before the new entry is added, because growing the vector would
    // invalidate the pointer.
    HGLOBAL made = ConvertText(source->data, source->format);
    if (made != nullptr)
        s.entries.push_back(Entry{format, made, true});
    return made;
}

// Works without opening the clipboard. Either text format counts as available when the other is
// held.
BOOL IsClipboardFormatAvailable(UINT format)
{
    if (IsText(format))
        FetchExternalText();
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const std::vector<UINT> formats = Available(s);
    return std::find(formats.begin(), formats.end(), format) != formats.end() ? TRUE : FALSE;
}

// Convertible text counts too: a clipboard holding only CF_TEXT reports 2.
int CountClipboardFormats()
{
    FetchExternalText();
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return static_cast<int>(Available(s).size());
}

UINT EnumClipboardFormats(UINT format)
{
    FetchExternalText();
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!OpenedHere(s))
        return 0;
    const std::vector<UINT> formats = Available(s);
    if (format == 0)
        return formats.empty() ? 0 : formats.front();
    // The previous format is the position marker, so both the last format and one no longer in the
    // list end the enumeration with 0.
    auto it = std::find(formats.begin(), formats.end(), format);
    if (it == formats.end() || ++it == formats.end())
        return 0;
    return *it;
}

UINT RegisterClipboardFormat(LPCSTR name)
{
    if (name == nullptr || *name == '\0')
        return 0;
    std::string key(name);
    // Names are stored in lower case, so "Rich Text" and "RICH TEXT" share an id. The unsigned
    // char parameter keeps bytes from 0x80 up valid for tolower.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.registered.find(key);
    if (it != s.registered.end())
        return it->second;
    // Names are not removed, so the count yields unused ids: the first is 0xC000, and the 0x4000th
    // is 0xFFFF, the last that fits.
    if (s.registered.size() >= 0x4000)
        return 0;
    const UINT id = 0xC000 + static_cast<UINT>(s.registered.size());
    s.registered.emplace(key, id);
    return id;
}

HWND GetClipboardOwner()
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.owner;
}

HWND GetOpenClipboardWindow()
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Null can also mean that it was opened without a window, not just that it is closed.
    return s.open ? s.openWindow : nullptr;
}

namespace user {

void SetExternalClipboard(CExternalClipboard* external)
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Only the pointer changes. Fetching and publishing use it after the lock is released, so the
    // object must outlive any such call still running.
    s.external = external;
}

void ExternalClipboardChanged()
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Left alone while open: the opener is in the middle of using it.
    if (s.open)
        return;
    // Handles returned earlier by GetClipboardData become invalid here. The next text read then
    // fetches the desktop's new text.
    for (Entry& e : s.entries)
        GlobalFree(e.data);
    s.entries.clear();
    s.owner = nullptr;
}

// Closes it whichever thread had it open. Registered format ids and the external clipboard stay as
// they are.
void ResetClipboard()
{
    ClipboardState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (Entry& e : s.entries)
        GlobalFree(e.data);
    s.entries.clear();
    s.open = false;
    s.openThread = 0;
    s.openWindow = nullptr;
    s.owner = nullptr;
    s.changedSinceOpen = false;
}

}  // namespace user
