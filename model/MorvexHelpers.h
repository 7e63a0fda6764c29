#pragma once
// Small helpers shared by the whole program: the program's collation,
// device-type and serial-line lookups, colour byte orders, the decoding of
// floats from device messages, a byte search in a file, a busy wait and
// the date of now.

#include "platform/base/COleDateTime.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFile;

// --- Comparison and tables ------------------------------------------------

// The program's alphabetic order: 0 when equal, 1 when the first text sorts
// after the second, -1 when before; NULL counts as empty. Characters weigh
// by their Windows-1252 code: a-z as A-Z, ä ö ü as Ä Ö Ü, which sort right
// after A, O and U, and ß right after S; every other character weighs its
// signed 8-bit code, so the characters from 0x80 up come before ASCII. The
// end of a text weighs 0. Characters without a Windows-1252 code come
// before all of them, by code point; a byte that is not UTF-8 weighs as the
// Windows-1252 byte it would be.
int CompareCollated(LPCTSTR lpszFirst, LPCTSTR lpszSecond);

// The communication class of a device type ("DE_ZENTROVA",
// "DE_ZENTROVA_B", compared with CompareCollated), by its class name;
// NULL for any other key.
LPCTSTR GetDeviceClassNameByType(LPCTSTR lpszDeviceType);
// The run-time class of that name, once the device layer has registered
// it; NULL for an unknown key or a class not linked in.
CRuntimeClass* GetDeviceClassByType(LPCTSTR lpszDeviceType);

// Serial-line settings by name, as the serial port wants them:
// "None" 0, "Odd" 1, "Even" 2, "Mark" 3, "Space" 4; "1" 0, "1.5" 1, "2" 2.
// An unknown name gives 0.
int GetParityCode(LPCTSTR lpszName);
int GetStopBitsCode(LPCTSTR lpszName);

// --- Colours --------------------------------------------------------------

// Exchanges bytes 0 and 2: COLORREF (red low) to ARGB (red in bits 16-23)
// and back; green and the top byte stay.
DWORD SwapRedBlue(DWORD dwColor);
// TRUE when sqrt(0.30 R² + 0.59 G² + 0.11 B²) < 140 (140 itself is light).
BOOL IsDarkColor(COLORREF color);
// The same for an ARGB colour.
BOOL IsDarkArgb(DWORD argb);

// --- System and time ------------------------------------------------------

// The Windows generation the program's limits are chosen by: 0 Win32s,
// 2 Windows 95 and other 9x, 3 98, 4 Me, 5 NT 4, 6 2000, 7 XP,
// 8 Server 2003, 9 Vista, 10 Windows 7, 11 Windows 8, 1 anything else.
// This platform counts as the newest of them, 11.
int GetWindowsVersion();

// Returns once more than n milliseconds have passed, spinning on the
// performance counter without giving up the processor.
void WaitMilliseconds(DWORD nMilliseconds);

// The local date and time of now, to the second.
COleDateTime GetCurrentDateTime();

// TRUE when the process's current directory is now the given one.
BOOL ChangeDirectory(LPCTSTR lpszPath);

// --- Data -----------------------------------------------------------------

inline int NonNegative(int nValue)
{
    return nValue < 0 ? 0 : nValue;
}

// A float of a model-A message: four 7-bit values w0-w3, whose top bits
// come from w4 (bit 6 for w0, 5 for w1, 4 for w2, 3 for w3), give the four
// bytes, most significant first; bSwap reverses the byte order.
float FloatFromSeptets(WORD w0, WORD w1, WORD w2, WORD w3, WORD w4, BOOL bSwap);
// A float of a model-B message: the low bytes of w0-w3, lowest first.
float FloatFromBytes(WORD w0, WORD w1, WORD w2, WORD w3);

// The first offset from the start of the file at which the text's bytes
// occur; -1 when they do not, when the text is longer than the file, when
// the file or the text is missing or empty, or when the file cannot be
// read. The file position is left as it was.
LONGLONG FindTextInFile(CFile* pFile, LPCTSTR lpszText);
