#include "platform/base/PathHelpers.h"

#include "platform/base/TextEncoding.h"

#include <cerrno>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool HasDrive(std::string_view s)
{
    return s.size() >= 2 && s[1] == ':' &&
           ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

std::string CurrentDirectory()
{
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            buffer.resize(std::char_traits<char>::length(buffer.c_str()));
            return buffer;
        }
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

// The components of the absolute, lexically clean form of a path. Empty
// input gives no components and sets empty.
std::vector<std::string> LexicalComponents(LPCTSTR path, bool& empty)
{
    std::vector<std::string> parts;
    empty = path == nullptr || *path == '\0';
    if (empty)
        return parts;
    std::string_view s(path);
    if (HasDrive(s))
        s.remove_prefix(2);
    std::string full;
    if (s.empty() || !IsSeparator(s.front())) {
        // Without a current directory (it was removed) the path stays rooted at "/".
        full = CurrentDirectory();
        full += '/';
    }
    full += s;

    std::size_t i = 0;
    while (i < full.size()) {
        while (i < full.size() && IsSeparator(full[i]))
            ++i;
        std::size_t j = i;
        while (j < full.size() && !IsSeparator(full[j]))
            ++j;
        const std::string_view part(full.data() + i, j - i);
        if (part.empty() || part == ".") {
            // nothing
        } else if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else {
            parts.emplace_back(part);
        }
        i = j;
    }
    return parts;
}

// The name in folder that matches name ignoring case; "" when none does.
std::string FindNoCase(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (dir == nullptr)
        return std::string();
    const CString wanted(name);
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view candidate(entry->d_name);
        if (candidate == "." || candidate == "..")
            continue;
        if (wanted.CompareNoCase(entry->d_name) == 0 && (best.empty() || candidate < best))
            best = candidate;
    }
    ::closedir(dir);
    return best;
}

int SignOf(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Code points of a lower-cased name; each ill-formed byte gets a value of
// its own above the Unicode range, so it only matches itself or '?'.
std::u32string MatchUnits(LPCTSTR text)
{
    CString lowered(text);
    lowered.MakeLower();
    const std::string_view s = lowered.view();
    std::u32string units;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t start = pos;
        const char32_t cp = textenc::DecodeUtf8(s, pos);
        units.push_back(cp == textenc::kInvalidCodePoint
                            ? 0x110000 + static_cast<unsigned char>(s[start])
                            : cp);
    }
    return units;
}

bool MatchUnitsWildcard(std::u32string_view pattern, std::u32string_view name)
{
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::u32string_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (star != std::u32string_view::npos) {
            // Let the last star take one more character and try again.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

} // namespace

CString AfxLexicalAbsolutePath(LPCTSTR path)
{
    bool empty = false;
    const std::vector<std::string> parts = LexicalComponents(path, empty);
    if (empty)
        return CString();
    if (parts.empty())
        return CString("/");
    std::string out;
    for (const std::string& part : parts) {
        out += '/';
        out += part;
    }
    return CString(std::move(out));
}

CString AfxNativePath(LPCTSTR path)
{
    bool empty = false;
    const std::vector<std::string> parts = LexicalComponents(path, empty);
    if (empty)
        return CString();
    if (parts.empty())
        return CString("/");

    std::string out;
    bool resolving = true;
    for (const std::string& part : parts) {
        const std::size_t folderLength = out.size();
        out += '/';
        out += part;
        if (!resolving)
            continue;
        struct stat st {};
        if (::lstat(out.c_str(), &st) == 0)
            continue;
        if (errno == ENOENT) {
            const std::string match = FindNoCase(out.substr(0, folderLength), part);
            if (!match.empty()) {
                out.resize(folderLength + 1);
                out += match;
                continue;
            }
        }
        // Nothing below a missing (or unreadable) component can exist as found.
        resolving = false;
    }
    return CString(std::move(out));
}

CString AfxNativeRenameTarget(LPCTSTR target, const CString& nativeSource)
{
    CString native = AfxNativePath(target);
    if (native.IsEmpty() || native != nativeSource)
        return native;
    const CString asGiven = AfxPathFileName(AfxLexicalAbsolutePath(target));
    return AfxPathCombine(AfxPathFolder(native), asGiven);
}

BOOL AfxPathIsAbsolute(LPCTSTR path)
{
    if (path == nullptr || *path == '\0')
        return FALSE;
    if (IsSeparator(path[0]))
        return TRUE;
    const std::string_view s(path);
    return HasDrive(s) && s.size() > 2 && IsSeparator(s[2]);
}

CString AfxPathCombine(LPCTSTR folder, LPCTSTR more)
{
    if (more == nullptr || *more == '\0')
        return CString(folder);
    if (folder == nullptr || *folder == '\0' || AfxPathIsAbsolute(more))
        return CString(more);
    std::string base(folder);
    std::string_view rest(more);
    const bool backslashes = (base.find('\\') != std::string::npos || rest.find('\\') != std::string_view::npos) &&
                             base.find('/') == std::string::npos && rest.find('/') == std::string_view::npos;
    const char separator = backslashes ? '\\' : '/';
    while (base.size() > 1 && IsSeparator(base.back()))
        base.pop_back();
    while (!rest.empty() && IsSeparator(rest.front()))
        rest.remove_prefix(1);
    if (!IsSeparator(base.back()))
        base += separator;
    base += rest;
    return CString(std::move(base));
}

BOOL AfxPathAppend(CString& path, LPCTSTR more)
{
    if (more == nullptr)
        return FALSE;
    path = AfxPathCombine(path, more);
    return TRUE;
}

CString AfxPathFileName(LPCTSTR path)
{
    const std::string_view s(path != nullptr ? path : "");
    const std::size_t slash = s.find_last_of("/\\");
    if (slash != std::string_view::npos)
        return CString(s.substr(slash + 1));
    // "C:name" has its name after the drive.
    return CString(HasDrive(s) ? s.substr(2) : s);
}

CString AfxPathExtension(LPCTSTR path)
{
    const CString name = AfxPathFileName(path);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Mid(dot) : CString();
}

CString AfxPathTitle(LPCTSTR path)
{
    const CString name = AfxPathFileName(path);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

CString AfxPathFolder(LPCTSTR path)
{
    const std::string_view s(path != nullptr ? path : "");
    const std::size_t slash = s.find_last_of("/\\");
    if (slash == std::string_view::npos)
        return CString();
    std::string_view folder = s.substr(0, slash);
    // Keep the root's separator: "/x" is in "/", "C:\x" in "C:\".
    if (folder.empty() || (folder.size() == 2 && HasDrive(folder)))
        folder = s.substr(0, slash + 1);
    return CString(folder);
}

CString AfxPathChangeExtension(LPCTSTR path, LPCTSTR extension)
{
    CString result(path);
    const int cut = result.GetLength() - AfxPathExtension(path).GetLength();
    result = result.Left(cut);
    if (extension != nullptr && *extension != '\0') {
        if (*extension != '.')
            result += '.';
        result += extension;
    }
    return result;
}

int AfxComparePathNoCase(LPCTSTR a, LPCTSTR b)
{
    return SignOf(AfxLexicalAbsolutePath(a).CompareNoCase(AfxLexicalAbsolutePath(b)));
}

BOOL AfxMatchWildcard(LPCTSTR pattern, LPCTSTR name)
{
    if (pattern == nullptr || name == nullptr)
        return FALSE;
    const std::u32string p = MatchUnits(pattern);
    const std::u32string n = MatchUnits(name);
    if (MatchUnitsWildcard(p, n))
        return TRUE;
    // "name.*" stands for "name" with any extension, also none.
    if (p.size() >= 2 && p.compare(p.size() - 2, 2, U".*") == 0)
        return MatchUnitsWildcard(std::u32string_view(p).substr(0, p.size() - 2), n) ? TRUE : FALSE;
    return FALSE;
}
