#include "platform/base/StringResource.h"

#include "platform/base/LastError.h"
#include "platform/base/Resources.h"

#include <algorithm>
#include <atomic>
#include <cstring>

// Written by tools/rc into the morvex_res library.
extern const AFX_STRING_RESOURCE g_afxStringTable[];
extern const std::size_t g_afxStringTableCount;

namespace {

// The handle only has to be a distinct non-null value; nothing reads through it.
HINSTANCE__ g_programModule{};

// nullptr stands for the program's own module. Atomic because worker
// threads load strings while the GUI thread may switch languages.
std::atomic<HINSTANCE> g_resourceHandle{nullptr};

HINSTANCE ProgramModule()
{
    return &g_programModule;
}

} // namespace

HINSTANCE AfxGetInstanceHandle()
{
    return ProgramModule();
}

HINSTANCE AfxGetResourceHandle()
{
    const HINSTANCE handle = g_resourceHandle.load();
    return handle != nullptr ? handle : ProgramModule();
}

void AfxSetResourceHandle(HINSTANCE hInstance)
{
    g_resourceHandle.store(hInstance);
}

const AFX_STRING_RESOURCE* AfxFindStringResource(HINSTANCE hInstance, UINT nID)
{
    // Catalogues (and modules made from tables) keep their own strings.
    if (hInstance != nullptr && hInstance != ProgramModule())
        return AfxFindModuleString(hInstance, nID);
    const AFX_STRING_RESOURCE* begin = g_afxStringTable;
    const AFX_STRING_RESOURCE* end = g_afxStringTable + g_afxStringTableCount;
    const AFX_STRING_RESOURCE* found = std::lower_bound(
        begin, end, nID, [](const AFX_STRING_RESOURCE& entry, UINT id) { return entry.nID < id; });
    return found != end && found->nID == nID ? found : nullptr;
}

const AFX_STRING_RESOURCE* AfxFindStringResource(UINT nID)
{
    // A catalogue's strings replace the program's; what it lacks stays the
    // program's own, as MFC falls back from a resource DLL to the program.
    const HINSTANCE handle = AfxGetResourceHandle();
    const AFX_STRING_RESOURCE* found = AfxFindStringResource(handle, nID);
    if (found == nullptr && handle != ProgramModule() && AfxIsResourceModule(handle))
        found = AfxFindStringResource(ProgramModule(), nID);
    return found;
}

int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax)
{
    if (lpBuffer == nullptr || cchBufferMax <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    lpBuffer[0] = '\0';
    const AFX_STRING_RESOURCE* resource = AfxFindStringResource(hInstance, uID);
    if (resource == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    std::size_t length = std::min(resource->nLength, static_cast<std::size_t>(cchBufferMax - 1));
    // Cut before a character rather than through it: back up over UTF-8 continuation bytes.
    if (length < resource->nLength) {
        while (length > 0 && (static_cast<unsigned char>(resource->lpszText[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(lpBuffer, resource->lpszText, length);
    lpBuffer[length] = '\0';
    return static_cast<int>(length);
}
