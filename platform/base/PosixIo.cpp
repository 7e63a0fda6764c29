#include "platform/base/PosixIo.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

bool AfxWriteAll(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

constexpr std::size_t kTemporarySuffixLength = 6;

bool IsTemporarySuffix(std::string_view text)
{
    if (text.size() != kTemporarySuffixLength)
        return false;
    for (const char c : text) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric)
            return false;
    }
    return true;
}

bool IsStaleTemporary(std::string_view name, std::string_view prefix, std::string_view tail)
{
    if (!name.starts_with(prefix))
        return false;
    name.remove_prefix(prefix.size());
    if (!tail.empty() && name.size() == kTemporarySuffixLength + tail.size() && name.ends_with(tail))
        name.remove_suffix(tail.size());
    return IsTemporarySuffix(name);
}

} // namespace

void AfxRemoveStaleTemporaries(const std::string& folder, std::string_view prefix, std::string_view tail)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        // Without AT_REMOVEDIR a folder of the same name stays.
        if (IsStaleTemporary(entry->d_name, prefix, tail))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}
