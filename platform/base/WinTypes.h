/*
 * Supplies the Windows names for scalars, handles, records, macros and message box constants on
 * top of standard C++ types, so that code using them builds without the Windows headers. Text is
 * 8-bit here, as TCHAR is char, while WCHAR is a 16-bit char16_t. The assertions stop the build on
 * a platform where the sizes would not hold.
 */
#pragma once
// The Windows scalar types and handles the program is written against.
// Sizes follow 64-bit Windows: LONG and DWORD stay 32-bit, the *_PTR types,
// WPARAM, LPARAM and LRESULT are pointer-sized.

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using WCHAR = char16_t;
using TCHAR = char;
using LONGLONG = long long;
using ULONGLONG = unsigned long long;
using DWORDLONG = unsigned long long;
using FLOAT = float;
using DOUBLE = double;

using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using PCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using PBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPBOOL = BOOL*;
using LPINT = int*;
using LPUINT = UINT*;

// Messages carry pointers cast to LPARAM, which a narrower type would cut off.
static_assert(sizeof(LPARAM) == sizeof(void*), "LPARAM must hold a pointer");
static_assert(sizeof(DWORD_PTR) == sizeof(void*), "DWORD_PTR must hold a pointer");
// LONG is not the built-in long, which has 64 bits on 64-bit Linux and would change record
// layouts.
static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4, "LONG and DWORD are 32-bit");

// Handles are distinct opaque pointer types, so that mixing them up fails to compile.
#define MORVEX_DECLARE_HANDLE(name) \
    struct name##__ { int unused; }; \
    using name = name##__*

// Expands to struct HWND__ and HWND as a pointer to it. Passing an HWND for an HDC is then an
// error, though each of these handles still converts to HANDLE, a void*.
MORVEX_DECLARE_HANDLE(HWND);
MORVEX_DECLARE_HANDLE(HINSTANCE);
MORVEX_DECLARE_HANDLE(HDC);
MORVEX_DECLARE_HANDLE(HMENU);
MORVEX_DECLARE_HANDLE(HICON);
MORVEX_DECLARE_HANDLE(HBITMAP);
MORVEX_DECLARE_HANDLE(HBRUSH);
MORVEX_DECLARE_HANDLE(HPEN);
MORVEX_DECLARE_HANDLE(HFONT);
MORVEX_DECLARE_HANDLE(HRGN);
MORVEX_DECLARE_HANDLE(HPALETTE);
MORVEX_DECLARE_HANDLE(HKEY);
MORVEX_DECLARE_HANDLE(HACCEL);
MORVEX_DECLARE_HANDLE(HCURSOR);
MORVEX_DECLARE_HANDLE(HGLRC);
MORVEX_DECLARE_HANDLE(HDEVNOTIFY);
MORVEX_DECLARE_HANDLE(HTREEITEM);
#undef MORVEX_DECLARE_HANDLE

using HANDLE = void*;
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;
using POSITION = struct __POSITION*;

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
    // The full count is (high << 32) | low, and high must be widened to 64 bits before the shift.
    // High 1 and low 0 make 4294967296 intervals, about 429.5 seconds.
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

struct SYSTEMTIME {
    // The full year, and months from 1, unlike std::tm with its years since 1900 and months from
    // 0.
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The halves overlay QuadPart, low part first, which fits little-endian machines. HighPart is
// signed and carries the sign: a QuadPart of -1 reads as LowPart 0xFFFFFFFF and HighPart -1.
union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
using PLARGE_INTEGER = LARGE_INTEGER*;

using COLORREF = DWORD;
using LCID = DWORD;
using LANGID = WORD;
using ATOM = WORD;
using HRESULT = LONG;
using DATE = double;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
// As nullptr it cannot be assigned to an integer; use 0 there.
#define NULL nullptr
#endif

// All bits set, so it differs from a null handle and a test against null does not catch it.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

// The first argument is the low part: MAKEWORD(0x34, 0x12) is 0x1234.
#define MAKEWORD(a, b) static_cast<WORD>((static_cast<BYTE>((a) & 0xff)) | (static_cast<WORD>(static_cast<BYTE>((b) & 0xff)) << 8))
// The high word is widened to DWORD before the shift. The result is signed, so a high word of
// 0x8000 or more makes it negative.
#define MAKELONG(a, b) static_cast<LONG>((static_cast<WORD>((a) & 0xffff)) | (static_cast<DWORD>(static_cast<WORD>((b) & 0xffff)) << 16))
// The result is unsigned: a packed -1 comes back as 65535, and signed coordinates need a cast to
// SHORT.
#define LOWORD(l) static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff)
// Takes bits 16 to 31 even of a 64-bit value: 0x12345678 gives 0x1234.
#define HIWORD(l) static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff)
#define LOBYTE(w) static_cast<BYTE>(static_cast<DWORD_PTR>(w) & 0xff)
#define HIBYTE(w) static_cast<BYTE>((static_cast<DWORD_PTR>(w) >> 8) & 0xff)
// Red is in the lowest byte, the reverse of the usual RRGGBB notation: RGB(255, 128, 0) is
// 0x000080FF.
#define RGB(r, g, b) static_cast<COLORREF>((static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8)) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16))
#define GetRValue(rgb) LOBYTE(rgb)
// Narrowing to WORD drops blue first: 0x000080FF becomes 0x80FF, and the shift leaves 0x80, which
// is 128.
#define GetGValue(rgb) LOBYTE(static_cast<WORD>(rgb) >> 8)
#define GetBValue(rgb) LOBYTE((rgb) >> 16)

// Dialog and message box results.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Message box styles.
enum : UINT {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    // The button sets are numbers, not flags: MB_YESNOCANCEL (3) equals MB_OKCANCEL |
    // MB_ABORTRETRYIGNORE. Mask first, then compare.
    MB_TYPEMASK = 0x000F,
    MB_ICONHAND = 0x0010,
    MB_ICONERROR = 0x0010,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONWARNING = 0x0030,
    MB_ICONASTERISK = 0x0040,
    MB_ICONINFORMATION = 0x0040,
    // The icons need the same care, as 0x30 contains the bits of both 0x10 and 0x20.
    MB_ICONMASK = 0x00F0,
    MB_DEFBUTTON1 = 0x0000,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
    MB_APPLMODAL = 0x0000,
    MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000,
    MB_SETFOREGROUND = 0x10000,
    MB_TOPMOST = 0x40000,
};

#ifndef _MAX_PATH
#define _MAX_PATH 260
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif
