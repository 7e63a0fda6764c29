#pragma once
// The clipboard, kept in this process (a desktop display shares it later).
// Text comes as CF_TEXT (UTF-8, 0-terminated) or CF_UNICODETEXT (UTF-16,
// 0-terminated); either is handed out as the other on request.

#include "platform/base/GlobalMemory.h"
#include "platform/user/UserTypes.h"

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
// Tests: empties and closes the clipboard.
void ResetClipboard();
}  // namespace user
