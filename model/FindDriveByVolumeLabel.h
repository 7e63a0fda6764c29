#pragma once
// Finds a mounted volume by (part of) its label: the model-B device's
// volume and the USB sticks of the transfers are found this way.

#include "platform/base/CString.h"

// The mount point, with a trailing '/', of the first mounted volume (in
// mount order) whose label contains the text, case-sensitive; empty when
// none does or the text is missing. Labels come from /dev/disk/by-label,
// mounts from /proc/self/mountinfo, both below lpszSystemRoot ("/" when
// null), so that a test can lay out its own.
CString FindDriveByVolumeLabel(LPCTSTR lpszLabel, LPCTSTR lpszSystemRoot = nullptr);
