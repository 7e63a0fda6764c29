#include "model/FindDriveByVolumeLabel.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// udev writes unsafe bytes of a label as \xHH.
std::string DecodeLabel(const std::string& name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            const int hi = HexDigit(name[i + 2]);
            const int lo = HexDigit(name[i + 3]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 3;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

// mountinfo writes space, tab, newline and backslash as \ooo.
std::string DecodeMountField(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string oct = field.substr(i + 1, 3);
            if (oct.size() == 3 && oct.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(oct, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// A device path as the system names it ("/dev/sdb1"): symbolic links
// (as /dev/mapper/x -> ../dm-0) resolved within the root.
std::string SystemDevicePath(const fs::path& root, const std::string& device)
{
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(root / fs::path(device).relative_path(), ec);
    if (ec)
        return device;
    const fs::path canonicalRoot = fs::weakly_canonical(root, ec);
    if (ec)
        return device;
    const fs::path relative = resolved.lexically_relative(canonicalRoot);
    if (relative.empty() || *relative.begin() == "..")
        return device;
    return (fs::path("/") / relative).lexically_normal().string();
}

// Device path to label, for every labelled volume.
std::map<std::string, std::string> ReadLabels(const fs::path& root)
{
    std::map<std::string, std::string> labels;
    std::error_code ec;
    for (fs::directory_iterator it(root / "dev/disk/by-label", ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path link = it->path();
        const fs::path target = fs::read_symlink(link, ec);
        if (ec) {
            ec.clear();
            continue;
        }
        // A relative target is a system path once the root it lies under is stripped.
        const fs::path systemPath =
            target.is_absolute()
                ? target
                : fs::path("/") / (link.parent_path() / target).lexically_normal().lexically_relative(root);
        labels.emplace(SystemDevicePath(root, systemPath.lexically_normal().string()),
                       DecodeLabel(link.filename().string()));
    }
    return labels;
}

struct Mount {
    std::string mountPoint;
    std::string source;
};

std::vector<Mount> ReadMounts(const fs::path& root)
{
    std::vector<Mount> mounts;
    std::ifstream in(root / "proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> parts;
        for (std::string field; fields >> field;)
            parts.push_back(field);
        // id parent major:minor root mount-point options [optional...] - type source super-options
        size_t separator = 6;
        while (separator < parts.size() && parts[separator] != "-")
            ++separator;
        if (parts.size() < 5 || separator + 2 >= parts.size())
            continue;
        mounts.push_back({DecodeMountField(parts[4]), DecodeMountField(parts[separator + 2])});
    }
    return mounts;
}

fs::path SystemRoot(LPCTSTR lpszSystemRoot)
{
    if (lpszSystemRoot != nullptr && *lpszSystemRoot != '\0')
        return fs::path(lpszSystemRoot);
    const CString strStandIn = VolumesSystemRoot();
    return fs::path(strStandIn.IsEmpty() ? "/" : strStandIn.GetString());
}

}  // namespace

CString VolumesSystemRoot()
{
    const char* pszRoot = std::getenv(VolumesSystemRootVariable);
    return CString(pszRoot != nullptr ? pszRoot : "");
}

std::vector<MountedVolume> ListMountedVolumes(LPCTSTR lpszSystemRoot)
{
    const fs::path root = SystemRoot(lpszSystemRoot);
    const std::map<std::string, std::string> labels = ReadLabels(root);
    std::vector<MountedVolume> volumes;
    for (const Mount& mount : ReadMounts(root)) {
        // Block devices only: proc, tmpfs and the like have no path as source.
        if (mount.source.empty() || mount.source[0] != '/')
            continue;
        std::string point = mount.mountPoint;
        if (point.empty() || point.back() != '/')
            point += '/';
        const auto it = labels.find(SystemDevicePath(root, mount.source));
        volumes.push_back({CString(it != labels.end() ? it->second.c_str() : ""), CString(point.c_str())});
    }
    return volumes;
}

CString FindDriveByVolumeLabel(LPCTSTR lpszLabel, LPCTSTR lpszSystemRoot)
{
    if (lpszLabel == nullptr || *lpszLabel == '\0')
        return CString();
    for (const MountedVolume& volume : ListMountedVolumes(lpszSystemRoot)) {
        if (!volume.strLabel.IsEmpty() && volume.strLabel.Find(lpszLabel) >= 0)
            return volume.strRoot;
    }
    return CString();
}
