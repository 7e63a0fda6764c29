/*
 * Imitates mounted volumes by writing device files, label links and a mount table below a root
 * folder. Mount and Unmount change the volume list under the mutex, adjust the label link and then
 * rewrite the whole table from the list. The list is thus the source of truth, and the files are
 * derived from it.
 */
#include "tools/bikesim/VolumeStandInSim.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace bikesim {

namespace fs = std::filesystem;

namespace {

// mountinfo writes blanks, tabs, new-lines and backslashes as \ooo.
std::string EncodeMountField(const std::string& field)
{
    // The escape has three octal digits: a folder "/tmp/My Disk" becomes "/tmp/My\040Disk", so the
    // blank can't be taken for the end of the field.
    std::string out;
    for (const char c : field) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", static_cast<unsigned char>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out;
}

std::string DeviceName(int nDevice)
{
    return "mvxsim" + std::to_string(nDevice);
}

} // namespace

std::string EncodeVolumeLabel(const std::string& strLabel)
{
    // The label "A B" becomes "A\x20B". A slash has to be escaped, since it would otherwise split
    // the link's name into folders.
    std::string out;
    for (const char c : strLabel) {
        if (c == ' ' || c == '/' || c == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned char>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out;
}

VolumeStandIn::VolumeStandIn(std::string strRoot) : m_strRoot(std::move(strRoot))
{
    std::error_code ec;
    fs::create_directories(fs::path(m_strRoot) / "dev/disk/by-label", ec);
    fs::create_directories(fs::path(m_strRoot) / "proc/self", ec);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Writing the empty table at once gives readers a file to open before the first Mount.
    Write();
}

bool VolumeStandIn::Mount(const std::string& strLabel, const std::string& strFolder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Volume& volume : m_volumes) {
        if (volume.strFolder == strFolder) {
            // The old link goes before the label changes, because its name is worked out from the
            // label. The volume keeps its device number.
            Unlink(volume);
            volume.strLabel = strLabel;
            return Link(volume) && Write();
        }
    }
    // Numbers only count up, so a folder mounted after an Unmount gets a device name not used
    // before by this object.
    m_volumes.push_back({strLabel, strFolder, m_nNextDevice++});
    return Link(m_volumes.back()) && Write();
}

void VolumeStandIn::Unmount(const std::string& strFolder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_volumes, [&](const Volume& volume) {
        if (volume.strFolder != strFolder)
            return false;
        // The link is removed while the entry still exists, as its label is needed to find it. The
        // device file stays.
        Unlink(volume);
        return true;
    });
    Write();
}

bool VolumeStandIn::IsMounted(const std::string& strFolder) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Volume& volume : m_volumes) {
        if (volume.strFolder == strFolder)
            return true;
    }
    return false;
}

// Link, Unlink and Write take no lock themselves; their callers hold m_mutex.
bool VolumeStandIn::Link(const Volume& volume) const
{
    const fs::path root(m_strRoot);
    const std::string device = DeviceName(volume.nDevice);
    std::ofstream(root / "dev" / device).put('\0');
    if (volume.strLabel.empty())
        return true;
    std::error_code ec;
    // The target is relative to the link's folder: two levels up from dev/disk/by-label is dev.
    // Creation fails when the name exists, so a second folder under a label in use makes Mount
    // return false.
    fs::create_symlink("../../" + device, root / "dev/disk/by-label" / EncodeVolumeLabel(volume.strLabel), ec);
    return !ec;
}

void VolumeStandIn::Unlink(const Volume& volume) const
{
    std::error_code ec;
    if (!volume.strLabel.empty())
        fs::remove(fs::path(m_strRoot) / "dev/disk/by-label" / EncodeVolumeLabel(volume.strLabel), ec);
}

bool VolumeStandIn::Write() const
{
    const fs::path root(m_strRoot);
    std::error_code ec;
    std::string table;
    int nId = 100;
    for (const Volume& volume : m_volumes) {
        const std::string device = DeviceName(volume.nDevice);
        // The first volume, on /media/a, gives "100 1 8:1 / /media/a rw,relatime - vfat
        // /dev/mvxsim1 rw". Ids are counted anew at each write and may change for a volume, while
        // its device number does not.
        table += std::to_string(nId++) + " 1 8:" + std::to_string(volume.nDevice) + " / " +
                 EncodeMountField(volume.strFolder) + " rw,relatime - vfat /dev/" + device + " rw\n";
    }
    // Readers see the old table or the new one, never half of it.
    const fs::path tablePath = root / "proc/self/mountinfo";
    const fs::path temporary = root / "proc/self/mountinfo.new";
    {
        // The inner block closes the stream, so its buffer is flushed before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << table;
        if (!out)
            return false;
    }
    fs::rename(temporary, tablePath, ec);
    return !ec;
}

} // namespace bikesim
