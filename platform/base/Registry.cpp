/*
 * Answers the registry calls from a tree of keys held in memory, one root node per predefined key,
 * and keeps that tree in a text file. The file is read on first use; a change copies the tree,
 * edits it, writes the whole file anew and puts the copy back if the new file did not get into
 * place. Handles are numbers that stand for a path, not for a node, so each call looks its key up
 * again. Subtrees can instead be answered by a provider callback, and those are read-only. One
 * lock in the store is taken by the public functions that use it, and pointers to nodes are only
 * good while it is held.
 */
#include "platform/base/Registry.h"

#include "platform/base/FaultInjection.h"
#include "platform/base/PosixIo.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace {

// Parse compares the first line with this text exactly. A file that starts otherwise still has its
// readable lines taken, but counts as damaged.
constexpr std::string_view kSignature = "Morvex registry 1";
// The settings are a few kilobytes; anything far beyond is not ours.
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;

// The position of a name here is the number RootIndex gives for the same root and the index into
// Roots, so the three must keep one order.
constexpr std::array<const char*, 4> kRootNames = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

// Lookups compare this lower-case form, which makes names case-insensitive: "Software" and
// "SOFTWARE" both become "software". The spelling given by the caller is kept beside it for the
// file and for enumeration.
std::string Fold(std::string_view s)
{
    CString folded(s);
    folded.MakeLower();
    return folded.str();
}

// An empty name is the key's default value, written as @ in the file.
struct RegValue {
    std::string name;
    std::string folded;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Children are stored by value in a sorted vector, so adding or erasing one can move its siblings
// and everything below them. A pointer to a node does not outlive such a change in a vector above
// it.
struct RegNode {
    std::string name;
    std::string folded;
    std::vector<RegNode> children;   // sorted by folded name
    std::vector<RegValue> values;    // in the order first written

    // The key must already be folded. The binary search relies on the order AddChild keeps.
    RegNode* FindChild(const std::string& key)
    {
        auto it = std::lower_bound(children.begin(), children.end(), key,
                                   [](const RegNode& n, const std::string& k) { return n.folded < k; });
        return it != children.end() && it->folded == key ? &*it : nullptr;
    }

    // Does not look for an existing child of that name; Child does so first, which keeps folded
    // names unique. Inserting at the lower bound keeps the vector sorted for FindChild.
    RegNode& AddChild(std::string_view childName)
    {
        RegNode child;
        child.name = childName;
        child.folded = Fold(childName);
        auto it = std::lower_bound(children.begin(), children.end(), child.folded,
                                   [](const RegNode& n, const std::string& k) { return n.folded < k; });
        return *children.insert(it, std::move(child));
    }

    // Finds or creates. A key that exists keeps the spelling it was first given.
    RegNode& Child(std::string_view childName)
    {
        RegNode* found = FindChild(Fold(childName));
        return found != nullptr ? *found : AddChild(childName);
    }

    // Takes a folded name and searches in sequence, since values stay in writing order rather than
    // sorted.
    RegValue* FindValue(const std::string& key)
    {
        for (RegValue& v : values) {
            if (v.folded == key)
                return &v;
        }
        return nullptr;
    }

    // Overwriting a value changes only its type and data; its spelling and its place in the
    // enumeration order stay.
    void SetValue(std::string_view valueName, DWORD type, std::vector<BYTE> data)
    {
        RegValue* v = FindValue(Fold(valueName));
        if (v == nullptr) {
            v = &values.emplace_back();
            v->name = valueName;
            v->folded = Fold(valueName);
        }
        v->type = type;
        v->data = std::move(data);
    }
};

using Roots = std::array<RegNode, kRootNames.size()>;
using KeyPath = std::vector<std::string>;   // folded names below a root

// Splits a sub-key path at backslashes, skipping empty parts.
std::vector<std::string_view> SplitPath(std::string_view rest)
{
    std::vector<std::string_view> parts;
    while (!rest.empty()) {
        const std::size_t cut = rest.find('\\');
        const std::string_view part = rest.substr(0, cut);
        if (!part.empty())
            parts.push_back(part);
        if (cut == std::string_view::npos)
            break;
        rest.remove_prefix(cut + 1);
    }
    return parts;
}

// Section headers are written without escapes, so a line break in a key name would split the
// header. The unsigned cast keeps bytes from 0x80 up, as in UTF-8 text, from being negative and
// counted as control characters.
bool HasControlChar(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7f;
    });
}

// Returns -1 for whatever is not one of the four roots, which callers use to tell roots from
// opened handles.
int RootIndex(HKEY hKey)
{
    if (hKey == HKEY_CLASSES_ROOT) return 0;
    if (hKey == HKEY_CURRENT_USER) return 1;
    if (hKey == HKEY_LOCAL_MACHINE) return 2;
    if (hKey == HKEY_USERS) return 3;
    return -1;
}

// --- Value data ---------------------------------------------------------

// The form a value is kept in: strings terminated once, multi-strings as
// their non-empty strings each terminated plus a final terminator.
std::vector<BYTE> NormalizeData(DWORD type, const BYTE* data, DWORD size)
{
    // A null pointer with size 0 is an empty range here. An empty string value becomes a single
    // zero byte, and types other than the three string types are copied unchanged.
    const BYTE* end = data + size;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // Stops at the first zero or at the end, so input with or without a terminator gives the
        // same result, and text after an embedded zero is dropped.
        const BYTE* stop = std::find(data, end, BYTE{0});
        std::vector<BYTE> out(data, stop);
        out.push_back(0);
        return out;
    }
    if (type == REG_MULTI_SZ) {
        std::vector<BYTE> out;
        const BYTE* p = data;
        // An empty string ends the list. The three bytes a, 0, b become a, 0, b, 0, 0: the missing
        // terminator of the last string is added, then the final one. Empty input gives just the
        // final zero.
        while (p < end && *p != 0) {
            const BYTE* stop = std::find(p, end, BYTE{0});
            out.insert(out.end(), p, stop);
            out.push_back(0);
            p = stop == end ? end : stop + 1;
        }
        out.push_back(0);
        return out;
    }
    return std::vector<BYTE>(data, end);
}

DWORD ErrorFromErrno(int err)
{
    // Callers treat zero as success, so a failure must never map to ERROR_SUCCESS; that and the
    // unspecific ERROR_GEN_FAILURE are reported as a write fault.
    const DWORD code = AfxErrnoToWin32Error(err);
    return code == ERROR_SUCCESS || code == ERROR_GEN_FAILURE ? DWORD{ERROR_WRITE_FAULT} : code;
}

// --- The text form ------------------------------------------------------
// A signature line, then .reg-like sections:
//   [HKEY_CURRENT_USER\Software\Morvex]
//   "Name"="text"   @="default value"   "N"=dword:0000002a
//   "Q"=qword:...   "B"=hex:01,ff        "E"=expand:"..."
//   "M"=multi:"a","b"                     "X"=hex(5):... (other types)
// Strings escape \\ \" \n \r \t and other control bytes as \xHH.

void AppendQuoted(std::string& out, std::string_view s)
{
    // Escaping line breaks keeps every value on one line, which Parse depends on as it cuts the
    // text at newlines. Byte 0x01 comes out as \x01, while bytes from 0x80 up pass unchanged.
    out += '"';
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (b < 0x20 || b == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", b);
                out += hex;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void AppendHexBytes(std::string& out, const std::vector<BYTE>& data)
{
    // Exactly fits the longest piece: a comma, two digits and the terminator.
    char hex[4];
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(hex, sizeof hex, i == 0 ? "%02x" : ",%02x", data[i]);
        out += hex;
    }
}

std::uint64_t LittleEndian(const std::vector<BYTE>& data)
{
    // Starts at the last byte, so the first ends up lowest: 2a 00 00 00 gives 0x2a. More than
    // eight bytes would push the earliest ones taken out of the result; the callers pass four or
    // eight.
    std::uint64_t v = 0;
    for (std::size_t i = data.size(); i-- > 0;)
        v = (v << 8) | data[i];
    return v;
}

void AppendData(std::string& out, const RegValue& v)
{
    // The readable forms drop terminators and are used only when reading them back restores the
    // same bytes. A REG_SZ loaded from hex(1):61,00,62 differs from its normal form, 61,00, and so
    // goes out as hex again. A REG_DWORD that is not four bytes long takes the hex form too.
    const bool normal = NormalizeData(v.type, v.data.data(), static_cast<DWORD>(v.data.size())) == v.data;
    char number[32];
    if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && normal) {
        if (v.type == REG_EXPAND_SZ)
            out += "expand:";
        // Leaves out the terminator, which the normal form guarantees, so the size is at least 1
        // and the subtraction cannot wrap.
        AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1));
    } else if (v.type == REG_MULTI_SZ && normal) {
        out += "multi:";
        std::size_t start = 0;
        bool first = true;
        // Runs until only the final terminator is left. For a, 0, b, 0, 0 start goes 0, 2, 4 and
        // stops there, since 4 + 1 is not below 5. An empty list is one zero byte and leaves just
        // "multi:".
        while (start + 1 < v.data.size()) {
            const std::size_t stop = std::find(v.data.begin() + start, v.data.end(), BYTE{0}) - v.data.begin();
            if (!first)
                out += ',';
            AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(v.data.data()) + start, stop - start));
            first = false;
            start = stop + 1;
        }
    } else if (v.type == REG_DWORD && v.data.size() == 4) {
        std::snprintf(number, sizeof number, "dword:%08llx", static_cast<unsigned long long>(LittleEndian(v.data)));
        out += number;
    } else if (v.type == REG_QWORD && v.data.size() == 8) {
        std::snprintf(number, sizeof number, "qword:%016llx", static_cast<unsigned long long>(LittleEndian(v.data)));
        out += number;
    } else {
        if (v.type == REG_BINARY) {
            out += "hex:";
        } else {
            std::snprintf(number, sizeof number, "hex(%x):", static_cast<unsigned>(v.type));
            out += number;
        }
        AppendHexBytes(out, v.data);
    }
}

void AppendNode(std::string& out, const RegNode& node, const std::string& path)
{
    // A key that has only sub-keys gets no section, because their paths imply it. An empty key
    // without children must have one or it would vanish on the next load; the backslash test
    // exempts the roots, which exist anyway.
    if (!node.values.empty() || (node.children.empty() && path.find('\\') != std::string::npos)) {
        out += '\n';
        out += '[';
        out += path;
        out += "]\n";
        for (const RegValue& v : node.values) {
            if (v.name.empty())
                out += '@';
            else
                AppendQuoted(out, v.name);
            out += '=';
            AppendData(out, v);
            out += '\n';
        }
    }
    for (const RegNode& child : node.children)
        AppendNode(out, child, path + '\\' + child.name);
}

std::string Serialize(const Roots& roots)
{
    std::string out(kSignature);
    // The leading semicolon makes Parse skip this line.
    out += "\n; The program's settings. Rewritten whole on every change.\n";
    for (std::size_t i = 0; i < roots.size(); ++i)
        AppendNode(out, roots[i], kRootNames[i]);
    return out;
}

// A cursor over one line whose methods remove what they accept from the front. Take and HexDigits
// consume nothing when they fail; Quoted and HexBytes may stop midway, so a failure there ends the
// work on the line.
class LineParser {
public:
    explicit LineParser(std::string_view line) : m_rest(line) {}

    bool AtEnd() const { return m_rest.empty(); }
    bool Take(std::string_view token)
    {
        // When less text is left than the token has, substr returns the shorter rest and the
        // comparison simply fails.
        if (m_rest.substr(0, token.size()) != token)
            return false;
        m_rest.remove_prefix(token.size());
        return true;
    }

    // Reverses AppendQuoted. Succeeds only at a closing quote; a line that ends first or an
    // unknown escape fails, and out may then hold part of the text.
    bool Quoted(std::string& out)
    {
        if (!Take("\""))
            return false;
        out.clear();
        while (!m_rest.empty()) {
            const char c = m_rest.front();
            m_rest.remove_prefix(1);
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_rest.empty())
                return false;
            const char e = m_rest.front();
            m_rest.remove_prefix(1);
            switch (e) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                std::uint64_t b = 0;
                // Exactly two digits are taken, so hex letters that follow stay text: \x01f is
                // byte 1 and then the letter f.
                if (!HexDigits(2, 2, b))
                    return false;
                out += static_cast<char>(b);
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    // Reads up to maxDigits and leaves further digits in place, where the caller's next check
    // trips over them. "2a" becomes 2 * 16 + 10 = 42. The limit must not exceed 16, or high bits
    // would be shifted out of the value.
    bool HexDigits(std::size_t minDigits, std::size_t maxDigits, std::uint64_t& value)
    {
        std::size_t n = 0;
        value = 0;
        while (n < maxDigits && n < m_rest.size()) {
            const char c = m_rest[n];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else break;
            value = (value << 4) | static_cast<std::uint64_t>(digit);
            ++n;
        }
        if (n < minDigits)
            return false;
        m_rest.remove_prefix(n);
        return true;
    }

    bool HexBytes(std::vector<BYTE>& out)
    {
        out.clear();
        // AppendData writes a value without data as a bare prefix, so nothing after it means zero
        // bytes and not an error.
        if (m_rest.empty())
            return true;
        // A comma must be followed by another byte, so a trailing comma fails.
        do {
            std::uint64_t b = 0;
            if (!HexDigits(2, 2, b))
                return false;
            out.push_back(static_cast<BYTE>(b));
        } while (Take(","));
        return true;
    }

private:
    std::string_view m_rest;
};

// Reverses AppendData and also demands that nothing is left on the line. On failure type and data
// may be half filled; Parse then drops them.
bool ParseData(LineParser& p, DWORD& type, std::vector<BYTE>& data)
{
    std::string text;
    std::uint64_t number = 0;
    // Adds the terminator that AppendData left out.
    auto asString = [&](DWORD t) {
        type = t;
        data.assign(text.begin(), text.end());
        data.push_back(0);
    };
    if (p.Quoted(text)) {
        asString(REG_SZ);
    } else if (p.Take("expand:")) {
        if (!p.Quoted(text))
            return false;
        asString(REG_EXPAND_SZ);
    } else if (p.Take("multi:")) {
        type = REG_MULTI_SZ;
        data.clear();
        if (!p.AtEnd()) {
            do {
                // An empty string or a zero byte inside one would end the list early when it is
                // read as a multi-string, so such a line is refused.
                if (!p.Quoted(text) || text.empty() || text.find('\0') != std::string::npos)
                    return false;
                data.insert(data.end(), text.begin(), text.end());
                data.push_back(0);
            } while (p.Take(","));
        }
        data.push_back(0);
    } else if (p.Take("dword:")) {
        if (!p.HexDigits(1, 8, number))
            return false;
        type = REG_DWORD;
        data.resize(4);
        // Stores the low byte first whatever the machine's own order, matching LittleEndian: 0x2a
        // becomes 2a 00 00 00.
        for (int i = 0; i < 4; ++i)
            data[i] = static_cast<BYTE>(number >> (8 * i));
    } else if (p.Take("qword:")) {
        if (!p.HexDigits(1, 16, number))
            return false;
        type = REG_QWORD;
        data.resize(8);
        for (int i = 0; i < 8; ++i)
            data[i] = static_cast<BYTE>(number >> (8 * i));
    } else if (p.Take("hex:")) {
        type = REG_BINARY;
        if (!p.HexBytes(data))
            return false;
    } else if (p.Take("hex(")) {
        if (!p.HexDigits(1, 8, number) || !p.Take("):"))
            return false;
        // At most eight digits were read, so the number fits a DWORD.
        type = static_cast<DWORD>(number);
        if (!p.HexBytes(data))
            return false;
    } else {
        return false;
    }
    // A string value whose text holds a zero byte would not read back the same.
    if ((type == REG_SZ || type == REG_EXPAND_SZ) && std::count(data.begin(), data.end(), BYTE{0}) != 1)
        return false;
    return p.AtEnd();
}

// Keeps every line that parses; returns false when any did not.
bool Parse(std::string_view text, Roots& roots)
{
    // An empty file counts as complete. Any other text starts as incomplete and becomes complete
    // only through the signature line; a bad line later clears that for good.
    bool complete = text.empty();
    RegNode* current = nullptr;
    bool firstLine = true;
    while (!text.empty()) {
        const std::size_t cut = text.find('\n');
        std::string_view line = text.substr(0, cut);
        text.remove_prefix(cut == std::string_view::npos ? text.size() : cut + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        // A first line that is not the signature falls through and is read like any other, so the
        // settings are still recovered.
        if (firstLine) {
            firstLine = false;
            if (line == kSignature) {
                complete = true;
                continue;
            }
        }
        if (line.empty() || line.front() == ';')
            continue;

        if (line.front() == '[') {
            // Forgetting the section first keeps the values under a bad header from landing in the
            // section before it.
            current = nullptr;
            if (line.size() < 2 || line.back() != ']' || HasControlChar(line)) {
                complete = false;
                continue;
            }
            const std::string_view inner = line.substr(1, line.size() - 2);
            const std::vector<std::string_view> parts = SplitPath(inner);
            // Stays at -1 for empty brackets as well as for an unknown root. The test below checks
            // it first, so inner.back() is reached only with text in inner.
            int root = -1;
            for (std::size_t i = 0; !parts.empty() && i < kRootNames.size(); ++i) {
                if (Fold(parts[0]) == Fold(kRootNames[i]))
                    root = static_cast<int>(i);
            }
            // Empty parts ("A\\\\B") are not something we write.
            if (root < 0 || inner.find("\\\\") != std::string_view::npos || inner.back() == '\\') {
                complete = false;
                continue;
            }
            // Creating a child may move its siblings, but node is always the reference just
            // returned. It stays valid as current because SetValue adds no keys and the next
            // header sets current anew.
            RegNode* node = &roots[root];
            for (std::size_t i = 1; i < parts.size(); ++i)
                node = &node->Child(parts[i]);
            current = node;
            continue;
        }

        LineParser p(line);
        std::string name;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
        // After @ the name stays empty, which is the default value. If a name occurs twice in a
        // section, the later line replaces the earlier.
        const bool named = p.Take("@") || p.Quoted(name);
        if (current == nullptr || !named || !p.Take("=") || !ParseData(p, type, data)) {
            complete = false;
            continue;
        }
        current->SetValue(name, type, std::move(data));
    }
    return complete;
}

// --- The store ----------------------------------------------------------

std::string ConfigHome()
{
    // Tried in order: the XDG folder, HOME, the home folder in the user database, and last a
    // folder under /tmp, so the result is never empty.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')   // relative values are to be ignored
        return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::string(home) + "/.config";
    passwd pw{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found != nullptr)
        return std::string(found->pw_dir) + "/.config";
    return "/tmp/.config";
}

// Creates the missing folders of an absolute path, private to the user.
DWORD MakeFolders(const std::string& dir)
{
    // Searching from pos + 1 skips the leading slash: /a/b makes /a and then /a/b, where find
    // returns npos and the whole path is taken as the last step.
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        const std::string prefix = dir.substr(0, pos);
        if (prefix.empty())
            continue;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return ErrorFromErrno(errno);
    }
    // EEXIST is accepted above even when the name belongs to a plain file, so the end result is
    // checked to be a folder.
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0)
        return ErrorFromErrno(errno);
    return S_ISDIR(st.st_mode) ? DWORD{ERROR_SUCCESS} : DWORD{ERROR_PATH_NOT_FOUND};
}

// Holds folded names instead of a node pointer, as nodes move and are replaced by edits, reloads
// and rollbacks. After its key is deleted a handle answers ERROR_KEY_DELETED, and works again if a
// key is made at the same path.
struct OpenKey {
    int root = 0;
    KeyPath path;
    REGSAM access = 0;
};

// The path is folded and covers the key itself and everything below it.
struct Mount {
    int root = 0;
    KeyPath path;
    RegistryProvider provider;
};

// provided can be true while node is null: the path lies under a mount whose provider does not
// list it. RegCreateKeyEx needs this to refuse creating keys there.
struct Found {
    RegNode* node = nullptr;
    bool provided = false;   // read-only, answered by a provider
};

// No method takes m_lock; the caller must hold it across the call and for as long as it uses a
// returned node or reference.
class RegistryStore {
public:
    std::mutex m_lock;

    // Open handles and mounts survive. The file is read again, and its path worked out again, at
    // the next access.
    void Forget()
    {
        m_loaded = false;
        m_roots = Roots();
        m_damaged = false;
    }

    // The path is set by loading, hence the load first.
    const std::string& FilePath()
    {
        EnsureLoaded();
        return m_path;
    }

    // The key behind a handle; false for an unknown handle.
    bool Resolve(HKEY hKey, OpenKey& out)
    {
        const int root = RootIndex(hKey);
        if (root >= 0) {
            // The predefined keys need no opening and carry full access.
            out = OpenKey{root, {}, KEY_ALL_ACCESS};
            return true;
        }
        auto it = m_open.find(reinterpret_cast<std::uintptr_t>(hKey));
        if (it == m_open.end())
            return false;
        out = it->second;
        return true;
    }

    // The open key of a handle with the access asked and the node it names;
    // ERROR_SUCCESS, or the error a registry call answers for it.
    LONG FindOpen(HKEY hKey, DWORD access, OpenKey& key, Found& found)
    {
        // The checks run from handle to access to existence, which fixes the error reported when
        // several apply. A single bit shared between the asked and the granted access is enough.
        if (!Resolve(hKey, key))
            return ERROR_INVALID_HANDLE;
        if (!(key.access & access))
            return ERROR_ACCESS_DENIED;
        found = Find(key.root, key.path);
        return found.node == nullptr ? ERROR_KEY_DELETED : ERROR_SUCCESS;
    }

    HKEY AddHandle(OpenKey key)
    {
        // Numbers only count up and are not reused, so a closed handle does not come to mean
        // another key.
        const std::uintptr_t id = m_nextHandle;
        m_nextHandle += 0x10;
        m_open.emplace(id, std::move(key));
        return reinterpret_cast<HKEY>(id);
    }

    bool CloseHandle(HKEY hKey) { return m_open.erase(reinterpret_cast<std::uintptr_t>(hKey)) != 0; }

    // The first mount whose path is a prefix of the one asked decides, even if it lacks the key,
    // so it hides what the file holds there. Its provider runs on every such lookup, under the
    // lock, and so must not call the registry functions that take that lock.
    Found Find(int root, const KeyPath& path)
    {
        EnsureLoaded();
        for (const Mount& m : m_mounts) {
            if (m.root != root || path.size() < m.path.size() || !std::equal(m.path.begin(), m.path.end(), path.begin()))
                continue;
            m_provided = BuildProvided(m);
            // The top of the provided tree is the mount's own key, so the search starts after the
            // mount's part of the path. With a mount at a\b, the path a\b\c looks up only c, and
            // a\b itself exists even if the provider returns nothing.
            RegNode* node = &m_provided;
            for (std::size_t i = m.path.size(); node != nullptr && i < path.size(); ++i)
                node = node->FindChild(path[i]);
            return Found{node, true};
        }
        RegNode* node = &m_roots[root];
        for (std::size_t i = 0; node != nullptr && i < path.size(); ++i)
            node = node->FindChild(path[i]);
        return Found{node, false};
    }

    // Makes the keys missing below an existing key of the file; new keys
    // take the caller's spelling.
    void Make(int root, const KeyPath& existing, const std::vector<std::string_view>& names)
    {
        // Every name in existing must be present in the file's tree, as the result of FindChild is
        // used unchecked. RegCreateKeyEx makes sure of it with its own lookup first.
        EnsureLoaded();
        RegNode* node = &m_roots[root];
        for (const std::string& folded : existing)
            node = node->FindChild(folded);
        for (const std::string_view name : names)
            node = &node->Child(name);
    }

    // A copy to go back to when the save of a change fails.
    Roots Snapshot()
    {
        // Copies the whole tree and must be taken before the change. Node pointers into m_roots
        // stay good, as the original is not touched.
        EnsureLoaded();
        return m_roots;
    }

    // The last step of each change. A rollback replaces the whole tree, so no node found earlier
    // may be used after this call.
    LONG Commit(Roots&& before)
    {
        bool renamed = false;
        const DWORD error = Save(renamed);
        // Once the new file is in place, memory keeps what it holds even
        // if syncing its folder failed.
        if (error != ERROR_SUCCESS && !renamed)
            m_roots = std::move(before);
        return static_cast<LONG>(error);
    }

    void SetMount(int root, KeyPath path, RegistryProvider provider)
    {
        // Removing the old entry first means a path has one provider at most; an empty provider
        // just ends the mount.
        std::erase_if(m_mounts, [&](const Mount& m) { return m.root == root && m.path == path; });
        if (provider)
            m_mounts.push_back(Mount{root, std::move(path), std::move(provider)});
    }

private:
    void EnsureLoaded()
    {
        // The flag is set before reading, so a damaged file is also read only once. What could be
        // parsed is used, and m_damaged makes the next save move the file aside first.
        if (m_loaded)
            return;
        m_loaded = true;
        m_roots = Roots();
        m_path = ConfigHome() + "/morvex/registry";
        m_damaged = !Load();
    }

    // False when the file is there but could not be read whole.
    bool Load()
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        // No file yet is a normal first start with an empty tree; other failures to open mark the
        // file as damaged.
        if (fd < 0)
            return errno == ENOENT || errno == ENOTDIR;
        struct stat st{};
        bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileSize;
        std::string text;
        if (ok) {
            text.resize(static_cast<std::size_t>(st.st_size));
            std::size_t got = 0;
            // A read may return less than asked or be interrupted. End of file before the expected
            // size means the file shrank, and then nothing of it is parsed.
            while (got < text.size()) {
                const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                got += static_cast<std::size_t>(n);
            }
            ok = got == text.size();
        }
        ::close(fd);
        if (!ok)
            return false;
        return Parse(text, m_roots);
    }

    RegNode BuildProvided(const Mount& m)
    {
        // Built anew from each answer. Keys named in a path are created on the way, and keyOnly
        // entries add just the key. Normalizing the data here supplies the terminator that
        // CRegistryProvidedValue::String leaves out.
        RegNode top;
        for (const CRegistryProvidedValue& v : m.provider()) {
            RegNode* node = &top;
            for (const std::string_view part : SplitPath(v.keyPath.view()))
                node = &node->Child(part);
            if (!v.keyOnly)
                node->SetValue(v.name.view(), v.type,
                               NormalizeData(v.type, v.data.data(), static_cast<DWORD>(v.data.size())));
        }
        return top;
    }

    // Moves an unparsable file out of the way, so that saving never
    // destroys what could not be read.
    DWORD MoveAside()
    {
        // lstat looks at the name itself, so a symbolic link is moved rather than the file it
        // points to. Having nothing to move is a success.
        struct stat st{};
        if (::lstat(m_path.c_str(), &st) != 0)
            return errno == ENOENT ? DWORD{ERROR_SUCCESS} : ErrorFromErrno(errno);
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        std::string aside = m_path + ".bad-" + stamp;
        // rename would replace an existing file, so a name already taken within the same second
        // gets -1, -2 and so on appended.
        for (int n = 1; ::lstat(aside.c_str(), &st) == 0; ++n)
            aside = m_path + ".bad-" + stamp + "-" + std::to_string(n);
        if (AfxFaultShouldFail(AfxFaultPoint::Rename) || ::rename(m_path.c_str(), aside.c_str()) != 0)
            return ErrorFromErrno(errno);
        ::chmod(aside.c_str(), 0600);   // it may hold secrets too
        return ERROR_SUCCESS;
    }

    // Writes a temporary file beside the settings file and renames it
    // over it, so the file is always either the old or the new one whole.
    DWORD Save(bool& renamed)
    {
        const std::string dir = m_path.substr(0, m_path.rfind('/'));
        if (const DWORD e = MakeFolders(dir))
            return e;
        // Must come before the new file is renamed into place, which would overwrite the
        // unreadable one. Clearing the flag at once keeps a later save from moving aside a file
        // this program wrote.
        if (m_damaged) {
            if (const DWORD e = MoveAside())
                return e;
            m_damaged = false;
        }

        const std::string text = Serialize(m_roots);
        // A save killed before its rename left its temporary behind; one
        // program at a time saves this file, so none of them is in use.
        const std::string tempPrefix = m_path.substr(dir.size() + 1) + ".tmp-";
        AfxRemoveStaleTemporaries(dir, tempPrefix);
        // Being in the same folder puts it on the same file system, which rename needs to replace
        // the file in one step. mkostemp fills in the X characters in this buffer.
        std::string temp = m_path + ".tmp-XXXXXX";
        int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return ErrorFromErrno(errno);
        // The error is passed in by value because close and unlink can change errno. An fd of -1
        // means it is closed already.
        auto fail = [&](int err) {
            if (fd >= 0)
                ::close(fd);
            ::unlink(temp.c_str());
            return ErrorFromErrno(err);
        };
        if (::fchmod(fd, 0600) != 0)
            return fail(errno);
        if (AfxFaultShouldFail(AfxFaultPoint::Write) || !AfxWriteAll(fd, text.data(), text.size()))
            return fail(errno);
        // The contents must reach the disk before the rename, or a crash could leave the settings
        // name on a file with missing data.
        if (AfxFaultShouldFail(AfxFaultPoint::Sync) || ::fsync(fd) != 0)
            return fail(errno);
        const int closed = ::close(fd);
        // Set before the result is checked, so that fail does not close the descriptor a second
        // time.
        fd = -1;
        if (closed != 0)
            return fail(errno);
        if (AfxFaultShouldFail(AfxFaultPoint::Rename) || ::rename(temp.c_str(), m_path.c_str()) != 0)
            return fail(errno);
        // From here on the file holds the new settings, and Commit must not roll memory back even
        // if an error follows.
        renamed = true;

        // Syncing the folder is what makes the rename itself last through a crash.
        const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0)
            return ErrorFromErrno(errno);
        const bool synced = !AfxFaultShouldFail(AfxFaultPoint::Sync) && ::fsync(dirFd) == 0;
        // Taken before the close below, which may change errno.
        const int err = errno;
        ::close(dirFd);
        return synced ? DWORD{ERROR_SUCCESS} : ErrorFromErrno(err);
    }

    bool m_loaded = false;
    bool m_damaged = false;
    std::string m_path;
    Roots m_roots;
    RegNode m_provided;   // the last provider answer, valid until the next Find
    std::vector<Mount> m_mounts;
    // Keyed by the number behind the handle; the predefined roots are never entered.
    std::unordered_map<std::uintptr_t, OpenKey> m_open;
    std::uintptr_t m_nextHandle = 0x1000;
};

RegistryStore& Store()
{
    // Built on the first call, which C++ guarantees happens once even with several threads, so it
    // also works for callers that run before main.
    static RegistryStore store;
    return store;
}

KeyPath Joined(const KeyPath& base, const std::vector<std::string_view>& parts)
{
    // With no parts the result is the base path, so opening an empty sub-key gives a second handle
    // to the same key.
    KeyPath path = base;
    for (const std::string_view part : parts)
        path.push_back(Fold(part));
    return path;
}

// The data protocol shared by the query and the enumeration.
LONG CopyData(const RegValue& v, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    // With no buffer only type and size are reported. The size is set to what is needed even when
    // the buffer is too small: 5 bytes of data with room for 4 gives size 5, ERROR_MORE_DATA and
    // no copy.
    if (lpData != nullptr && lpcbData == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (lpType != nullptr)
        *lpType = v.type;
    if (lpcbData == nullptr)
        return ERROR_SUCCESS;
    const DWORD size = static_cast<DWORD>(v.data.size());
    // Read before the same variable is overwritten with the needed size.
    const DWORD room = *lpcbData;
    *lpcbData = size;
    if (lpData == nullptr)
        return ERROR_SUCCESS;
    if (room < size)
        return ERROR_MORE_DATA;
    std::copy(v.data.begin(), v.data.end(), lpData);
    return ERROR_SUCCESS;
}

// Copies a name into a character buffer that must hold its terminator.
LONG CopyName(const std::string& name, LPTSTR buffer, LPDWORD count)
{
    // On entry count includes the terminator, on return it does not: "ab" needs 3 and reports 2.
    // When the buffer is too small, count is left as it was.
    if (buffer == nullptr || count == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (name.size() + 1 > *count)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *count = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

} // namespace

// The data carries no terminator here; it is added when the provider's answer is built into a
// tree.
CRegistryProvidedValue CRegistryProvidedValue::String(const CString& keyPath, const CString& name,
                                                      const CString& value)
{
    CRegistryProvidedValue v;
    v.keyPath = keyPath;
    v.name = name;
    v.type = REG_SZ;
    v.data.assign(value.view().begin(), value.view().end());
    return v;
}

// Lets a provider list a key that has no values.
CRegistryProvidedValue CRegistryProvidedValue::Key(const CString& keyPath)
{
    CRegistryProvidedValue v;
    v.keyPath = keyPath;
    v.keyOnly = true;
    return v;
}

// The access asked for is only recorded; it is checked when the handle is used. A null or empty
// sub-key opens the same key again.
LONG RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    OpenKey base;
    if (!store.Resolve(hKey, base))
        return ERROR_INVALID_HANDLE;
    // Looked up on its own, so that a handle whose key is gone is told apart from a sub-key that
    // does not exist.
    if (store.Find(base.root, base.path).node == nullptr)
        return ERROR_KEY_DELETED;
    KeyPath path = Joined(base.path, SplitPath(lpSubKey != nullptr ? lpSubKey : ""));
    if (store.Find(base.root, path).node == nullptr)
        return ERROR_FILE_NOT_FOUND;
    *phkResult = store.AddHandle(OpenKey{base.root, std::move(path), samDesired});
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, LPTSTR, DWORD, REGSAM samDesired,
                    LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    const std::vector<std::string_view> parts = SplitPath(lpSubKey != nullptr ? lpSubKey : "");
    // Refused because Parse rejects headers with control characters, and such a key would be lost
    // on the next load.
    if (std::any_of(parts.begin(), parts.end(), HasControlChar))
        return ERROR_INVALID_PARAMETER;

    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    OpenKey base;
    if (!store.Resolve(hKey, base))
        return ERROR_INVALID_HANDLE;
    const Found parent = store.Find(base.root, base.path);
    if (parent.node == nullptr)
        return ERROR_KEY_DELETED;
    KeyPath path = Joined(base.path, parts);
    // This lookup may rebuild the provided tree and leave parent.node pointing at nothing, so only
    // parent's flag is used from here on.
    const Found existing = store.Find(base.root, path);
    if (existing.node == nullptr) {
        if (existing.provided || parent.provided)
            return ERROR_ACCESS_DENIED;
        if (!(base.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        // All missing keys along the path are made in one change and one save. If that fails, the
        // caller gets the error and a null handle.
        Roots before = store.Snapshot();
        store.Make(base.root, base.path, parts);
        if (const LONG error = store.Commit(std::move(before)))
            return error;
    }
    if (lpdwDisposition != nullptr)
        *lpdwDisposition = existing.node == nullptr ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *phkResult = store.AddHandle(OpenKey{base.root, std::move(path), samDesired});
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey)
{
    // Roots have no entry in the handle table, so closing one succeeds and does nothing.
    if (RootIndex(hKey) >= 0)
        return ERROR_SUCCESS;
    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    return store.CloseHandle(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    OpenKey key;
    Found found;
    if (const LONG error = store.FindOpen(hKey, KEY_QUERY_VALUE, key, found))
        return error;
    // A null name means the default value, the same as an empty one.
    const RegValue* v = found.node->FindValue(Fold(lpValueName != nullptr ? lpValueName : ""));
    if (v == nullptr)
        return ERROR_FILE_NOT_FOUND;
    return CopyData(*v, lpType, lpData, lpcbData);
}

LONG RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    if (lpData == nullptr && cbData != 0)
        return ERROR_INVALID_PARAMETER;
    if ((dwType == REG_DWORD && cbData != 4) || (dwType == REG_QWORD && cbData != 8))
        return ERROR_INVALID_PARAMETER;
    // Normalized before the comparison below, so the same text passed with and without its
    // terminator counts as unchanged and causes no write.
    std::vector<BYTE> data = NormalizeData(dwType, lpData, cbData);

    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    OpenKey key;
    Found found;
    if (const LONG error = store.FindOpen(hKey, KEY_SET_VALUE, key, found))
        return error;
    if (found.provided)
        return ERROR_ACCESS_DENIED;
    const std::string_view name = lpValueName != nullptr ? lpValueName : "";
    const RegValue* old = found.node->FindValue(Fold(name));
    if (old != nullptr && old->type == dwType && old->data == data)
        return ERROR_SUCCESS;   // nothing to save
    // found.node points into the live tree, which the snapshot leaves in place, so it can still be
    // changed afterwards.
    Roots before = store.Snapshot();
    found.node->SetValue(name, dwType, std::move(data));
    return store.Commit(std::move(before));
}

LONG RegDeleteValue(HKEY hKey, LPCTSTR lpValueName)
{
    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    OpenKey key;
    Found found;
    if (const LONG error = store.FindOpen(hKey, KEY_SET_VALUE, key, found))
        return error;
    const std::string folded = Fold(lpValueName != nullptr ? lpValueName : "");
    // A missing name is reported as not found even under a provider; only a value that exists
    // there is refused as read-only.
    if (found.node->FindValue(folded) == nullptr)
        return ERROR_FILE_NOT_FOUND;
    if (found.provided)
        return ERROR_ACCESS_DENIED;
    Roots before = store.Snapshot();
    std::erase_if(found.node->values, [&](const RegValue& v) { return v.folded == folded; });
    return store.Commit(std::move(before));
}

namespace {

// Without tree a sub-key must be named and have no children. With tree an empty path clears the
// key behind the handle but keeps the key, so the handle stays usable.
LONG DeleteKey(HKEY hKey, LPCTSTR lpSubKey, bool tree)
{
    const std::vector<std::string_view> parts = SplitPath(lpSubKey != nullptr ? lpSubKey : "");
    if (parts.empty() && !tree)
        return ERROR_INVALID_PARAMETER;
    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    OpenKey base;
    if (!store.Resolve(hKey, base))
        return ERROR_INVALID_HANDLE;
    if (store.Find(base.root, base.path).node == nullptr)
        return ERROR_KEY_DELETED;
    const KeyPath path = Joined(base.path, parts);
    const Found target = store.Find(base.root, path);
    if (target.node == nullptr)
        return ERROR_FILE_NOT_FOUND;
    if (target.provided || (!tree && !target.node->children.empty()))
        return ERROR_ACCESS_DENIED;
    Roots before = store.Snapshot();
    if (parts.empty()) {
        target.node->children.clear();
        target.node->values.clear();
    } else {
        // parts is not empty here, so path has a last element to cut off. The parent must exist
        // because the target was just found below it, and it belongs to the file because a mount
        // covering it would cover the target too.
        RegNode* parent = store.Find(base.root, KeyPath(path.begin(), path.end() - 1)).node;
        std::erase_if(parent->children, [&](const RegNode& n) { return n.folded == path.back(); });
    }
    return store.Commit(std::move(before));
}

} // namespace

LONG RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey)
{
    return DeleteKey(hKey, lpSubKey, false);
}

LONG RegDeleteTree(HKEY hKey, LPCTSTR lpSubKey)
{
    return DeleteKey(hKey, lpSubKey, true);
}

// The index counts in folded name order. Deleting the key at index 0 moves the next one to 0, so a
// loop that deletes while it enumerates must not also advance the index.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPTSTR lpName, LPDWORD lpcchName, LPDWORD, LPTSTR lpClass,
                  LPDWORD lpcchClass, LPFILETIME lpftLastWriteTime)
{
    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    OpenKey key;
    Found found;
    if (const LONG error = store.FindOpen(hKey, KEY_ENUMERATE_SUB_KEYS, key, found))
        return error;
    if (dwIndex >= found.node->children.size())
        return ERROR_NO_MORE_ITEMS;
    if (const LONG error = CopyName(found.node->children[dwIndex].name, lpName, lpcchName))
        return error;
    // Neither class names nor write times are kept, so an empty class and a zero time are
    // reported.
    if (lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0)
        lpClass[0] = '\0';
    if (lpcchClass != nullptr)
        *lpcchClass = 0;
    if (lpftLastWriteTime != nullptr)
        *lpftLastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

// Values come in the order they were first written. The name is copied first, so a name buffer
// that is too small returns before the type, data and size are touched.
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, LPDWORD lpcchValueName, LPDWORD, LPDWORD lpType,
                  LPBYTE lpData, LPDWORD lpcbData)
{
    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    OpenKey key;
    Found found;
    if (const LONG error = store.FindOpen(hKey, KEY_QUERY_VALUE, key, found))
        return error;
    if (dwIndex >= found.node->values.size())
        return ERROR_NO_MORE_ITEMS;
    const RegValue& v = found.node->values[dwIndex];
    if (const LONG error = CopyName(v.name, lpValueName, lpcchValueName))
        return error;
    return CopyData(v, lpType, lpData, lpcbData);
}

LONG AfxRegQueryString(HKEY hKey, LPCTSTR lpValueName, CString& rValue)
{
    // Retried, since another thread may change the value between the calls.
    for (;;) {
        DWORD type = REG_NONE;
        DWORD size = 0;
        LONG error = RegQueryValueEx(hKey, lpValueName, nullptr, &type, nullptr, &size);
        if (error != ERROR_SUCCESS)
            return error;
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            return ERROR_INVALID_DATA;
        // The extra zero byte ends the text even if the data has no terminator of its own. The
        // size passed on stays without it.
        std::vector<BYTE> buffer(size + 1, 0);
        error = RegQueryValueEx(hKey, lpValueName, nullptr, &type, buffer.data(), &size);
        if (error == ERROR_MORE_DATA)
            continue;
        if (error != ERROR_SUCCESS)
            return error;
        // Checked again because the value may have been replaced by another type between the two
        // calls. rValue is set only on success.
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            return ERROR_INVALID_DATA;
        rValue = CString(reinterpret_cast<const char*>(buffer.data()));
        return ERROR_SUCCESS;
    }
}

// Only predefined roots are accepted; for an opened handle the call does nothing. Passing an empty
// provider removes the one set for that path.
void AfxRegistrySetProvider(HKEY hRoot, LPCTSTR lpSubKey, RegistryProvider provider)
{
    const int root = RootIndex(hRoot);
    if (root < 0)
        return;
    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    store.SetMount(root, Joined({}, SplitPath(lpSubKey != nullptr ? lpSubKey : "")), std::move(provider));
}

// Nothing is read here; the next call that needs the tree loads the file. Open handles stay valid,
// as they hold paths.
void AfxRegistryReload()
{
    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    store.Forget();
}

CString AfxRegistryGetFilePath()
{
    RegistryStore& store = Store();
    std::lock_guard<std::mutex> guard(store.m_lock);
    // The copy is made while the lock is still held, since the store returns a reference to its
    // own string.
    return CString(store.FilePath());
}
