#pragma once
// A stand-in for the system's mounted volumes: below a root folder, the
// label links (dev/disk/by-label) and the mount table (proc/self/mountinfo)
// that the program reads when MORVEX_SYSTEM_ROOT names that root. Each
// volume is a real folder elsewhere; mounting writes its label link and
// mount line, unmounting takes them away. Safe to use from several threads.

#include <mutex>
#include <string>
#include <vector>

namespace bikesim {

class VolumeStandIn {
public:
    // Makes the root's folders and an empty mount table.
    explicit VolumeStandIn(std::string strRoot);

    const std::string& Root() const { return m_strRoot; }
    // Mounts the folder under the label (empty: a volume without label);
    // a folder mounted already is mounted again under the new label.
    bool Mount(const std::string& strLabel, const std::string& strFolder);
    void Unmount(const std::string& strFolder);
    bool IsMounted(const std::string& strFolder) const;

private:
    struct Volume {
        std::string strLabel;
        std::string strFolder;
        int nDevice = 0;
    };
    bool Link(const Volume& volume) const;
    void Unlink(const Volume& volume) const;
    bool Write() const;

    std::string m_strRoot;
    mutable std::mutex m_mutex;
    std::vector<Volume> m_volumes;
    int m_nNextDevice = 1;
};

// The label as udev writes it into a link name (\xHH for a blank, a slash
// and a backslash).
std::string EncodeVolumeLabel(const std::string& strLabel);

} // namespace bikesim
