#pragma once
// The training calendar's look: the session calendar's layout with the
// pictures its file menu shows beside a day's files (activity, personal
// and race files, 16 x 16) and the picture of a day of several files
// (14 x 12, loaded and measured; the calendar does not draw it). A picture
// that cannot be loaded stays null: its files are listed without one.

#include "controls/bigcalendar/CBigCalLayoutParams.h"

class CTrainingCalLayoutParams : public CBigCalLayoutParams {
public:
    CTrainingCalLayoutParams();
    ~CTrainingCalLayoutParams() override;
    CTrainingCalLayoutParams(const CTrainingCalLayoutParams&) = delete;
    CTrainingCalLayoutParams& operator=(const CTrainingCalLayoutParams&) = delete;

    // The picture of a file type key (compared without regard to case);
    // null for any other type.
    Gdiplus::Bitmap* GetFileTypeImage(const CString& fileType) const;
    Gdiplus::Bitmap* GetDayFilesImage() const { return m_pDayFiles; }
    float GetDayFilesWidth() const { return m_fDayFilesWidth; }
    float GetDayFilesHeight() const { return m_fDayFilesHeight; }

private:
    Gdiplus::Bitmap* m_pActivity = nullptr;
    Gdiplus::Bitmap* m_pPersonal = nullptr;
    Gdiplus::Bitmap* m_pRace = nullptr;
    Gdiplus::Bitmap* m_pDayFiles = nullptr;
    float m_fDayFilesWidth = 0.0f;
    float m_fDayFilesHeight = 0.0f;
};
