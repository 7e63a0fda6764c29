#include "model/FindDriveByVolumeLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A system root with labelled block devices (links as udev makes them) and
// a mount table.
class VolumeRoot {
public:
    VolumeRoot()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = fs::temp_directory_path() / ("morvex_volumes_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "dev/disk/by-label");
        fs::create_directories(m_root / "dev/mapper");
        fs::create_directories(m_root / "proc/self");
    }
    ~VolumeRoot() { fs::remove_all(m_root); }

    void Device(const std::string& name) { std::ofstream(m_root / "dev" / name).put('\0'); }
    // linkName as udev writes it (\x20 for a blank).
    void Label(const std::string& linkName, const std::string& target)
    {
        fs::create_symlink(target, m_root / "dev/disk/by-label" / linkName);
    }
    void Link(const std::string& name, const std::string& target) { fs::create_symlink(target, m_root / "dev" / name); }
    void Mounts(const std::string& text) { std::ofstream(m_root / "proc/self/mountinfo") << text; }
    CString Find(LPCTSTR lpszLabel) const { return FindDriveByVolumeLabel(lpszLabel, m_root.c_str()); }
    std::string Path() const { return m_root.string(); }

private:
    fs::path m_root;
};

TEST(FindDriveByVolumeLabel, FirstMountedVolumeWhoseLabelContainsTheText)
{
    VolumeRoot root;
    for (const char* device : {"sda1", "sdb1", "sdc1", "sdd1"})
        root.Device(device);
    root.Label("SYSTEM", "../../sda1");
    root.Label("ZENTROVA\\x20B", "../../sdb1");
    root.Label("MY_ZENTROVA_STICK", "../../sdc1");
    root.Label("UNMOUNTED_ZENTROVA", "../../sdd1");
    root.Mounts("22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                "23 22 0:5 / /proc rw - proc proc rw\n"
                "40 22 8:33 / /media/user/MY\\040STICK rw,nosuid shared:9 master:2 - vfat /dev/sdc1 rw\n"
                "41 22 8:17 / /media/user/ZENTROVA\\040B rw - vfat /dev/sdb1 rw\n"
                "42 22 8:17 / /mnt/again rw - vfat /dev/sdb1 rw\n"
                "broken line\n");

    struct Case {
        const char* label;
        const char* expected;
    };
    const Case cases[] = {
        {"ZENTROVA", "/media/user/MY STICK/"},   // mount order decides, not the label list
        {"ZENTROVA B", "/media/user/ZENTROVA B/"},
        {"zentrova", ""},                        // case-sensitive
        {"SYS", "/"},
        {"UNMOUNTED", ""},
        {"NOTHING", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(root.Find(c.label), c.expected);
    }
    EXPECT_EQ(FindDriveByVolumeLabel(nullptr), "");
}

TEST(FindDriveByVolumeLabel, MountSourcesAreMatchedThroughTheirLinks)
{
    VolumeRoot root;
    root.Device("dm-0");
    root.Link("mapper/secure", "../dm-0");
    root.Label("SECURE_DATA", "../../dm-0");
    root.Mounts("30 1 253:0 / /srv/data rw - ext4 /dev/mapper/secure rw\n");
    EXPECT_EQ(root.Find("SECURE"), "/srv/data/");
}

TEST(FindDriveByVolumeLabel, NothingWithoutLabelsOrMounts)
{
    VolumeRoot root;
    root.Device("sda1");
    EXPECT_EQ(root.Find("DATA"), "");   // neither labels nor a mount table
    root.Label("DATA", "../../sda1");
    EXPECT_EQ(root.Find("DATA"), "");   // labelled, not mounted
}

}  // namespace

namespace {

TEST(ListMountedVolumes, EveryMountedBlockVolumeWithItsLabelBelowTheStandInRoot)
{
    VolumeRoot root;
    for (const char* device : {"sda1", "sdb1"})
        root.Device(device);
    root.Label("ZENTROVA\\x20STICK", "../../sdb1");
    root.Mounts("22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                "23 22 0:5 / /proc rw - proc proc rw\n"
                "24 22 0:6 / /run rw - tmpfs tmpfs rw\n"
                "41 22 8:17 / /media/user/STICK rw - vfat /dev/sdb1 rw\n");
    ::setenv(VolumesSystemRootVariable, root.Path().c_str(), 1);
    const std::vector<MountedVolume> volumes = ListMountedVolumes();
    const CString strFound = FindDriveByVolumeLabel("STICK");
    ::unsetenv(VolumesSystemRootVariable);

    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].strLabel, "");
    EXPECT_EQ(volumes[0].strRoot, "/");
    EXPECT_EQ(volumes[1].strLabel, "ZENTROVA STICK");
    EXPECT_EQ(volumes[1].strRoot, "/media/user/STICK/");
    EXPECT_EQ(strFound, "/media/user/STICK/");
    EXPECT_EQ(VolumesSystemRoot(), "");
}

}  // namespace
