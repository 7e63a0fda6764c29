#pragma once
// What the training calendar's views need beyond the session calendar's
// host: a click on a day holding files hands the file on, or opens the
// file menu of the day's files.

class CMBigCalBtn;

class CMTrainingCalHost {
public:
    virtual ~CMTrainingCalHost() = default;

    // WM_TIMESLIDER_CHANGED to the owner, else the parent, with the file's
    // [FLs] id.
    virtual void PostFileToOwner(int nId) = 0;
    // The file menu of the day's files, with the day as its caption, opened
    // beside the day's cell.
    virtual void OpenDayFiles(const CMBigCalBtn& day) = 0;
};
