/*
 * Looks resources up by type and name in the program's built-in table or in modules registered at
 * run time, and keeps the registry of those modules. Find does the searching; the HRSRC it yields
 * is the address of a table entry, which LoadResource and SizeofResource check against the module
 * before using it. Modules come from catalogue files or from caller tables, and their entries and
 * strings stay unchanged once AddModule has registered them. One mutex guards the registry, while
 * the program's own table is read without it.
 */
#include "platform/base/Resources.h"

#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/LastError.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/ResourceFormats.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// A module other than the program's: a catalogue (owning its bytes) or a
// table a caller made.
struct ResourceModule {
    HINSTANCE__ handle{};   // its address is the module's HINSTANCE
    std::vector<AFX_RESOURCE_ENTRY> entries;
    std::vector<AFX_STRING_RESOURCE> strings;   // sorted by id
    // Catalogues: the parsed file the entries and strings point into.
    std::unique_ptr<ResourceCatalogue> catalogue;
    std::string path;   // catalogues only
};

// Not recursive: code that holds it must not call AfxIsResourceModule, AfxFindModuleString or
// ModuleEntries for a registered module, as these lock it themselves.
std::mutex& ModuleMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Modules by handle. Catalogues are never removed: callers keep pointers
// into their strings and resources for as long as the process runs.
std::map<HINSTANCE, std::unique_ptr<ResourceModule>>& Modules()
{
    static std::map<HINSTANCE, std::unique_ptr<ResourceModule>> modules;
    return modules;
}

struct EntrySpan {
    const AFX_RESOURCE_ENTRY* begin = nullptr;
    std::size_t count = 0;
};

// The entries of a module (null = the program's); false for an unknown one.
// The spans stay valid after the lock goes: modules are freed only by
// AfxFreeResourceModule, whose caller gives up using that module.
bool ModuleEntries(HMODULE hModule, EntrySpan& span)
{
    if (hModule == nullptr || hModule == AfxGetInstanceHandle()) {
        span = {g_afxResourceTable, g_afxResourceTableCount};
        return true;
    }
    std::lock_guard<std::mutex> lock(ModuleMutex());
    auto it = Modules().find(hModule);
    if (it == Modules().end())
        return false;
    span = {it->second->entries.data(), it->second->entries.size()};
    return true;
}

// A resource name or type as asked: a number, or a string (a "#12" string
// counts as the number 12, as on Windows).
struct Key {
    bool isNumber = false;
    UINT number = 0;
    LPCSTR text = nullptr;
};

Key MakeKey(LPCSTR p)
{
    Key key;
    // Has to come first: an integer resource is a number in pointer form, and reading p[0] would
    // treat that number as an address.
    if (AfxIsIntResource(p)) {
        key.isNumber = true;
        key.number = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(p));
    } else if (p[0] == '#' && p[1] != '\0') {
        char* end = nullptr;
        const unsigned long value = std::strtoul(p + 1, &end, 10);
        // "#12" becomes 12, while "#12a" leaves end on the 'a' and "#70000" exceeds 65535, so both
        // stay names. The limit is the 16 bits an integer resource can hold.
        if (*end == '\0' && value <= 0xFFFF) {
            key.isNumber = true;
            key.number = static_cast<UINT>(value);
        } else {
            key.text = p;
        }
    } else {
        key.text = p;
    }
    return key;
}

bool Matches(const Key& key, UINT number, const char* text)
{
    // An entry with text is known by that text alone, so a numeric key passes over it even if its
    // number field agrees.
    if (key.isNumber)
        return text == nullptr && number == key.number;
    // Resource names and types ignore case, as on Windows.
    return text != nullptr && strcasecmp(text, key.text) == 0;
}

const AFX_RESOURCE_ENTRY* Find(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, bool anyLanguage, WORD wLanguage)
{
    if (lpType == nullptr || lpName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    EntrySpan span;
    if (!ModuleEntries(hModule, span)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const Key type = MakeKey(lpType);
    const Key name = MakeKey(lpName);
    bool typeSeen = false;
    bool nameSeen = false;
    const AFX_RESOURCE_ENTRY* first = nullptr;
    for (std::size_t i = 0; i < span.count; ++i) {
        const AFX_RESOURCE_ENTRY& entry = span.begin[i];
        if (!Matches(type, entry.nTypeId, entry.lpszTypeName))
            continue;
        typeSeen = true;
        if (!Matches(name, entry.nId, entry.lpszName))
            continue;
        nameSeen = true;
        // A neutral entry (language 0) ends the search at once; until one turns up, the first
        // match is kept in reserve. With languages 7, 9, 0 the third entry is returned, with 7, 9
        // the first.
        if (anyLanguage) {
            if (entry.wLanguage == 0)
                return &entry;
            if (first == nullptr)
                first = &entry;
        } else if (entry.wLanguage == wLanguage) {
            return &entry;
        }
    }
    if (first != nullptr)
        return first;
    // nameSeen is set only within the wanted type, so a name that exists just under another type
    // is reported as a missing name. The language error arises only when one particular language
    // was asked for.
    if (!typeSeen)
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    else if (!nameSeen)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    else
        SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
    return nullptr;
}

// The entry behind a resource handle, checked against the live modules.
const AFX_RESOURCE_ENTRY* EntryOf(HMODULE hModule, HRSRC hResInfo)
{
    const auto* entry = reinterpret_cast<const AFX_RESOURCE_ENTRY*>(hResInfo);
    EntrySpan span;
    // The handle must point into this module's own array: with 3 entries, begin to begin + 2 pass
    // and begin + 3 fails. A handle found in one module is therefore refused with another.
    if (entry == nullptr || !ModuleEntries(hModule, span) || entry < span.begin || entry >= span.begin + span.count) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return entry;
}

void SortStrings(std::vector<AFX_STRING_RESOURCE>& strings)
{
    // Stable, so entries sharing an id keep their table order and the search in
    // AfxFindModuleString returns the one listed first.
    std::stable_sort(strings.begin(), strings.end(),
                     [](const AFX_STRING_RESOURCE& a, const AFX_STRING_RESOURCE& b) { return a.nID < b.nID; });
}

// The caller must hold ModuleMutex, since the map is changed here without locking.
HINSTANCE AddModule(std::unique_ptr<ResourceModule> module)
{
    const HINSTANCE handle = &module->handle;
    Modules().emplace(handle, std::move(module));
    return handle;
}

bool ReadWholeFile(const char* path, std::vector<unsigned char>& bytes)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return false;
    try {
        const ULONGLONG length = file.GetLength();
        if (length > 0x7FFFFFFF)
            return false;
        bytes.resize(static_cast<std::size_t>(length));
        std::size_t done = 0;
        // Read may deliver fewer bytes than asked for, so it is repeated until the buffer is full.
        // A read of 0 means the end came early, and the buffer is then cut to what arrived.
        while (done < bytes.size()) {
            const UINT got = file.Read(bytes.data() + done, static_cast<UINT>(bytes.size() - done));
            if (got == 0)
                break;
            done += got;
        }
        bytes.resize(done);
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    return true;
}

}  // namespace

HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
    return reinterpret_cast<HRSRC>(const_cast<AFX_RESOURCE_ENTRY*>(Find(hModule, lpType, lpName, true, 0)));
}

HRSRC FindResourceEx(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage)
{
    return reinterpret_cast<HRSRC>(
        const_cast<AFX_RESOURCE_ENTRY*>(Find(hModule, lpType, lpName, wLanguage == 0, wLanguage)));
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo)
{
    const AFX_RESOURCE_ENTRY* entry = EntryOf(hModule, hResInfo);
    if (entry == nullptr)
        return nullptr;
    // An empty resource still loads: hand out a valid address with no bytes.
    static const unsigned char kEmpty[1] = {0};
    return const_cast<unsigned char*>(entry->pData != nullptr ? entry->pData : kEmpty);
}

LPVOID LockResource(HGLOBAL hResData)
{
    return hResData;
}

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo)
{
    const AFX_RESOURCE_ENTRY* entry = EntryOf(hModule, hResInfo);
    // 0 stands for an empty resource as well as a refused handle; only the latter sets the last
    // error, in EntryOf.
    return entry != nullptr ? static_cast<DWORD>(entry->nSize) : 0;
}

BOOL FreeResource(HGLOBAL)
{
    return FALSE;   // as on Windows: nothing to free
}

bool AfxFindResourceData(HMODULE hModule, LPCSTR lpName, LPCSTR lpType, const void*& pData, std::size_t& nSize)
{
    const AFX_RESOURCE_ENTRY* entry = Find(hModule, lpType, lpName, true, 0);
    if (entry == nullptr)
        return false;
    // Unlike the address from LoadResource, this may be null for an empty resource. On failure
    // both outputs keep their old values.
    pData = entry->pData;
    nSize = entry->nSize;
    return true;
}

bool AfxFindResourceData(LPCSTR lpName, LPCSTR lpType, const void*& pData, std::size_t& nSize)
{
    const HINSTANCE current = AfxGetResourceHandle();
    if (AfxFindResourceData(current, lpName, lpType, pData, nSize))
        return true;
    // Asking the program's module twice would give the same answer, and an unknown handle keeps
    // the ERROR_INVALID_HANDLE that Find set.
    if (current == AfxGetInstanceHandle() || !AfxIsResourceModule(current))
        return false;
    // The catalogue lacks it: the program's own stays in place.
    return AfxFindResourceData(AfxGetInstanceHandle(), lpName, lpType, pData, nSize);
}

HINSTANCE AfxLoadResourceCatalogue(const char* absolutePath)
{
    if (absolutePath == nullptr || !AfxPathIsAbsolute(absolutePath)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const CString path = AfxLexicalAbsolutePath(absolutePath);
    // Held from the search for the path until AddModule, so two threads loading the same catalogue
    // cannot both register it. Lookups in registered modules wait while the file is read and
    // parsed.
    std::lock_guard<std::mutex> lock(ModuleMutex());
    // Modules made from caller tables have an empty path and are skipped. Paths that differ only
    // in case share one module.
    for (const auto& [handle, module] : Modules())
        if (!module->path.empty() && AfxComparePathNoCase(module->path.c_str(), path) == 0)
            return handle;

    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    std::optional<ResourceCatalogue> parsed = ParseCatalogue(bytes);
    if (!parsed) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    auto module = std::make_unique<ResourceModule>();
    // The entries and strings filled in below point into the catalogue, so it gets its lasting
    // place on the heap first and is owned by the module that refers to it.
    module->catalogue = std::make_unique<ResourceCatalogue>(std::move(*parsed));
    module->entries = module->catalogue->Entries();
    for (const CatalogueString& text : module->catalogue->strings)
        module->strings.push_back(AFX_STRING_RESOURCE{text.id, text.text.c_str(), text.text.size()});
    module->path = static_cast<const char*>(path);
    SortStrings(module->strings);
    return AddModule(std::move(module));
}

// Copies the entry and string records, but the data and text they point to stay the caller's. A
// null table gives an empty list whatever its count. The catalogue pointer stays null, which is
// how AfxFreeResourceModule knows the module may be removed.
HINSTANCE AfxCreateResourceModule(const AFX_RESOURCE_ENTRY* pEntries, std::size_t nCount,
                                  const AFX_STRING_RESOURCE* pStrings, std::size_t nStringCount)
{
    auto module = std::make_unique<ResourceModule>();
    if (pEntries != nullptr)
        module->entries.assign(pEntries, pEntries + nCount);
    if (pStrings != nullptr)
        module->strings.assign(pStrings, pStrings + nStringCount);
    SortStrings(module->strings);
    std::lock_guard<std::mutex> lock(ModuleMutex());
    return AddModule(std::move(module));
}

BOOL AfxFreeResourceModule(HINSTANCE hModule)
{
    // Declared outside the block so that the module is destroyed after the mutex is released and
    // after the resource handle has been turned away from it.
    std::unique_ptr<ResourceModule> removed;
    {
        std::lock_guard<std::mutex> lock(ModuleMutex());
        auto it = Modules().find(hModule);
        if (it == Modules().end() || it->second->catalogue != nullptr)
            return FALSE;
        removed = std::move(it->second);
        Modules().erase(it);
    }
    if (AfxGetResourceHandle() == hModule)
        AfxSetResourceHandle(nullptr);
    return TRUE;
}

// Null and the program's handle are not in the map and give nullptr. The result points into the
// module's own vector and is valid until that module is freed.
const AFX_STRING_RESOURCE* AfxFindModuleString(HINSTANCE hModule, UINT nID)
{
    std::lock_guard<std::mutex> lock(ModuleMutex());
    auto it = Modules().find(hModule);
    if (it == Modules().end())
        return nullptr;
    const std::vector<AFX_STRING_RESOURCE>& strings = it->second->strings;
    // Finds the first id not below nID, so the equality test is needed: among 3, 7, 9 a search for
    // 5 stops at 7 and must be rejected.
    auto found = std::lower_bound(strings.begin(), strings.end(), nID,
                                  [](const AFX_STRING_RESOURCE& entry, UINT id) { return entry.nID < id; });
    return found != strings.end() && found->nID == nID ? &*found : nullptr;
}

bool AfxIsResourceModule(HINSTANCE hModule)
{
    if (hModule == nullptr || hModule == AfxGetInstanceHandle())
        return true;
    std::lock_guard<std::mutex> lock(ModuleMutex());
    return Modules().count(hModule) != 0;
}
