#pragma once
// What the training calendar's views need beyond the session calendar's
// host: a click on a day holding files hands the file on, or opens the
// file menu of the day's files.

#include "controls/bigcalendar/CMBigCalBtn.h"

class CMTrainingCalHost {
public:
    virtual ~CMTrainingCalHost() = default;

    // WM_TIMESLIDER_CHANGED to the owner, else the parent, with the file's
    // [FLs] id.
    virtual void PostFileToOwner(int nId) = 0;
    // The file menu of the day's files, with the day as its caption, opened
    // beside the day's cell.
    virtual void OpenDayFiles(const CMBigCalBtn& day) = 0;

    // A click on the day: its one file posted, or the menu of its several
    // files opened (TRUE: the day is then drawn marked).
    bool PickDayFiles(const CMBigCalBtn& day)
    {
        const int nFiles = day.m_files.GetSize();
        if (nFiles == 1)
            PostFileToOwner(day.m_files.GetAt(0).m_nId);
        if (nFiles <= 1)
            return false;
        OpenDayFiles(day);
        return true;
    }
};
