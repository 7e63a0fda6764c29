#pragma once
// Finds a mounted volume by (part of) its label: the model-B device's
// volume and the USB sticks of the transfers are found this way.

#include "platform/base/CString.h"

#include <vector>

// Points the program at a stand-in system root (tests, simulated bikes):
// labels and mounts are then read below it.
inline constexpr const char* VolumesSystemRootVariable = "MORVEX_SYSTEM_ROOT";
// The stand-in root, or empty for the real system.
CString VolumesSystemRoot();

struct MountedVolume {
    CString strLabel;   // empty for a volume without label
    CString strRoot;    // the mount point with a trailing '/'
};
// Every mounted block volume, in mount order, below lpszSystemRoot (the
// stand-in root or "/" when null).
std::vector<MountedVolume> ListMountedVolumes(LPCTSTR lpszSystemRoot = nullptr);

// The mount point, with a trailing '/', of the first mounted volume (in
// mount order) whose label contains the text, case-sensitive; empty when
// none does or the text is missing. Labels come from /dev/disk/by-label,
// mounts from /proc/self/mountinfo, both below lpszSystemRoot (when
// null the stand-in root, else "/"), so that a test can lay out its own.
CString FindDriveByVolumeLabel(LPCTSTR lpszLabel, LPCTSTR lpszSystemRoot = nullptr);
