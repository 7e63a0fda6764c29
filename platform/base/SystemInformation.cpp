/*
 * Memory and processor figures come from loading a whole kernel text file into a string and
 * handing that string to a parser that knows nothing of paths. A file that cannot be opened
 * becomes empty text, so the parsers' "not found" result covers that failure as well. The output
 * arguments for memory sizes and clock are written only on success. Nothing is cached, so each
 * call reads the files again.
 */
#include "platform/base/SystemInformation.h"

#include <sys/utsname.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadWholeFile(const char* pszPath)
{
    std::ifstream in(pszPath, std::ios::binary);
    if (!in)
        return {};
    // Files under /proc report a size of zero, so the stream is copied to its end instead of being
    // sized first.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value after "<field>:" at the start of a line, or null.
const char* FindFieldValue(const char* pszText, const char* pszField)
{
    if (pszText == nullptr || pszField == nullptr || *pszField == '\0')
        return nullptr;
    const size_t nLength = std::strlen(pszField);
    const char* p = pszText;
    while (*p != '\0') {
        // A match counts only at the start of a line and with nothing but blanks before the colon.
        // "cpu MHz\t\t: 2400.000" yields " 2400.000", while "Mem" does not match "MemTotal:".
        if (std::strncmp(p, pszField, nLength) == 0) {
            const char* q = p + nLength;
            while (*q == ' ' || *q == '\t')
                ++q;
            if (*q == ':')
                return q + 1;
        }
        const char* pNext = std::strchr(p, '\n');
        if (pNext == nullptr)
            break;
        p = pNext + 1;
    }
    return nullptr;
}

} // namespace

BOOL AfxParseMemInfo(const char* pszText, const char* pszField, ULONGLONG& nBytes)
{
    const char* pValue = FindFieldValue(pszText, pszField);
    if (pValue == nullptr)
        return FALSE;
    while (*pValue == ' ' || *pValue == '\t')
        ++pValue;
    // strtoull accepts a minus sign and wraps the value, so the first character must be a digit.
    if (*pValue < '0' || *pValue > '9')
        return FALSE;
    errno = 0;
    char* pEnd = nullptr;
    const unsigned long long nValue = std::strtoull(pValue, &pEnd, 10);
    if (errno != 0)
        return FALSE;
    while (*pEnd == ' ' || *pEnd == '\t')
        ++pEnd;
    // meminfo gives kB; a bare number is taken as bytes.
    ULONGLONG nFactor = 1;
    if (std::strncmp(pEnd, "kB", 2) == 0)
        nFactor = 1024;
    // Dividing the limit tests for overflow without causing it: for kB, values above
    // 18014398509481983 are refused.
    if (nValue > ~0ULL / nFactor)
        return FALSE;
    nBytes = nValue * nFactor;
    return TRUE;
}

BOOL AfxParseCpuInfoMHz(const char* pszText, DWORD& dwMHz)
{
    const char* pValue = FindFieldValue(pszText, "cpu MHz");
    if (pValue == nullptr)
        return FALSE;
    char* pEnd = nullptr;
    const double dValue = std::strtod(pValue, &pEnd);
    // The negated comparison also rejects NaN, which strtod can return. The upper bound keeps the
    // rounded value within a DWORD.
    if (pEnd == pValue || !(dValue > 0.0) || dValue > 4.0e9)
        return FALSE;
    dwMHz = static_cast<DWORD>(dValue + 0.5);
    return TRUE;
}

DWORD AfxProcessorTypeFromMachine(const char* pszMachine)
{
    if (pszMachine == nullptr)
        return ProcessorTypeUnknown;
    if (std::strcmp(pszMachine, "x86_64") == 0 || std::strcmp(pszMachine, "amd64") == 0)
        return ProcessorTypeAmdX8664;
    if (std::strcmp(pszMachine, "i586") == 0 || std::strcmp(pszMachine, "i686") == 0)
        return ProcessorTypeIntelPentium;
    if (std::strcmp(pszMachine, "i386") == 0)
        return 386;
    if (std::strcmp(pszMachine, "i486") == 0)
        return 486;
    return ProcessorTypeUnknown;
}

BOOL AfxGetTotalPhysicalMemory(ULONGLONG& nBytes)
{
    const std::string text = ReadWholeFile("/proc/meminfo");
    return AfxParseMemInfo(text.c_str(), "MemTotal", nBytes);
}

BOOL AfxGetAvailablePhysicalMemory(ULONGLONG& nBytes)
{
    const std::string text = ReadWholeFile("/proc/meminfo");
    // A kernel that does not report MemAvailable leaves MemFree, a figure that does not count
    // reclaimable cache.
    if (AfxParseMemInfo(text.c_str(), "MemAvailable", nBytes))
        return TRUE;
    return AfxParseMemInfo(text.c_str(), "MemFree", nBytes);
}

BOOL AfxGetProcessorInfo(DWORD& dwType, DWORD& dwMHz)
{
    utsname name {};
    // The type is stored before the clock is looked up, so it is set even when the function
    // returns FALSE.
    dwType = uname(&name) == 0 ? AfxProcessorTypeFromMachine(name.machine) : ProcessorTypeUnknown;
    // The highest clock first: cpuinfo shows the current one, which an idle
    // machine that saves power keeps low.
    const std::string khz = ReadWholeFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    char* pEnd = nullptr;
    const unsigned long nKHz = std::strtoul(khz.c_str(), &pEnd, 10);
    // Values under 1000 kHz would divide down to 0 MHz, so they fall through to cpuinfo; 3600000
    // gives 3600.
    if (pEnd != khz.c_str() && nKHz >= 1000) {
        dwMHz = static_cast<DWORD>(nKHz / 1000);
        return TRUE;
    }
    const std::string text = ReadWholeFile("/proc/cpuinfo");
    return AfxParseCpuInfoMHz(text.c_str(), dwMHz);
}
