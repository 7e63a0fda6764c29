#pragma once
// The marks of the personal files whose ride is being recorded. A monitor
// document marks its new files while it is open and unmarks them once it
// has checked them at its end; a mark still there at the next start means
// the program was cut off (a crash, a kill, a power cut). Such a file is
// dealt with as the document would have: kept when it passes the check (it
// holds the ride up to its last save), removed with its index row when it
// fails (a ride that never started leaves only the empty new file).

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CRideMarkers {
public:
    // The mark of a file is a file beside it, named after it with this added.
    static constexpr LPCTSTR MarkSuffix = ".riding";

    // FALSE when the mark could not be made.
    static BOOL Mark(LPCTSTR lpszPath);
    static void Unmark(LPCTSTR lpszPath);
    static BOOL IsMarked(LPCTSTR lpszPath);

    // The files of the folder left marked: each is checked, kept or
    // removed, and unmarked. Answers the kept ones; shows nothing.
    static std::vector<CString> SettleCutOffRides(LPCTSTR lpszFolder);
};
