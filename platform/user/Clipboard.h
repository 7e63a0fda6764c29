#pragma once
// The clipboard, kept in this process (a desktop display shares it later).
// Text comes as CF_TEXT (UTF-8, 0-terminated) or CF_UNICODETEXT (UTF-16,
// 0-terminated); either is handed out as the other on request.

#include "platform/base/GlobalMemory.h"
#include "platform/user/UserTypes.h"

#include <string>

// Fails while another thread has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees what the clipboard holds; the opener becomes its owner.
BOOL EmptyClipboard();
// The clipboard takes the block (it frees it later); the caller must not
// use it again. Null data (delayed rendering) is refused. Returns the data.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard keeps the block: read it, do not free it. Must be open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// 0 starts; 0 ends.
UINT EnumClipboardFormats(UINT format);
// Same name -> same id (0xC000..0xFFFF), names compare without case.
UINT RegisterClipboardFormat(LPCSTR name);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

namespace user {

// ---- The desktop's clipboard (the GTK display installs one) ----
// Our text is published when the clipboard is closed after a change; when
// we hold no text, a text read asks the desktop for its text. Called
// outside the clipboard's lock, on the thread using the clipboard.
class CExternalClipboard {
public:
    virtual ~CExternalClipboard() = default;
    virtual void PublishText(const std::string& utf8) = 0;
    // False when the desktop has no text (or cannot be asked from here).
    virtual bool FetchText(std::string* utf8) = 0;
};
// Null removes it; the caller keeps ownership.
void SetExternalClipboard(CExternalClipboard* external);
// The desktop clipboard got another owner: what we hold is stale.
void ExternalClipboardChanged();

// Tests: empties and closes the clipboard.
void ResetClipboard();
}  // namespace user
