#pragma once
// The machine's memory and processor figures, read from /proc and /sys.
// The clock is the processor's highest, not the one it runs at now.
// The processor type is the number Windows reports for the processor
// family (586 for a 32-bit Pentium-class x86, 8664 for x86-64, 0 when the
// family is not known), so callers keep one table of names.

#include "platform/base/WinTypes.h"

inline constexpr DWORD ProcessorTypeUnknown = 0;
inline constexpr DWORD ProcessorTypeIntelPentium = 586;
inline constexpr DWORD ProcessorTypeAmdX8664 = 8664;

// FALSE when the figure cannot be read.
BOOL AfxGetTotalPhysicalMemory(ULONGLONG& nBytes);
BOOL AfxGetAvailablePhysicalMemory(ULONGLONG& nBytes);
BOOL AfxGetProcessorInfo(DWORD& dwType, DWORD& dwMHz);

// The parsers behind them, for the texts of /proc/meminfo and
// /proc/cpuinfo. A field that is missing or does not parse gives FALSE.
BOOL AfxParseMemInfo(const char* pszText, const char* pszField, ULONGLONG& nBytes);
BOOL AfxParseCpuInfoMHz(const char* pszText, DWORD& dwMHz);
// The type from the machine name uname gives.
DWORD AfxProcessorTypeFromMachine(const char* pszMachine);
