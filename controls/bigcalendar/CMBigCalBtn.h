#pragma once
// One cell of the session calendar's grids: a day of a month card or of
// the weeks view, a week number, a label, a year of the side panel. A cell
// with an empty text is not drawn; only enabled cells can be hit. Day
// cells hold the files of their day and which kinds of file they are.

#include "controls/bigcalendar/CMBigCalFileItems.h"
#include "platform/gdi/Gdiplus.h"

class CMBigCalBtn {
public:
    explicit CMBigCalBtn(bool bEnabled = true) : m_bEnabled(bEnabled) {}
    virtual ~CMBigCalBtn() = default;

    // Empties the files and their flags.
    void ClearFiles()
    {
        m_files.RemoveAll();
        m_bHasActivityFile = m_bHasPersonalFile = m_bHasRaceFile = false;
    }

    // The day (00:00), or the first day of a labelled week, month or year.
    COleDateTime m_date{0.0};
    CString m_strText;
    bool m_bEnabled;
    // Control coordinates.
    Gdiplus::RectF m_rcCell{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::PointF m_textOrigin{0.0f, 0.0f};
    Gdiplus::SizeF m_textSize{0.0f, 0.0f};
    // Weeks view: an even month (days) or year (week numbers).
    bool m_bAlternate = false;
    CMBigCalFileItems m_files;
    bool m_bHasActivityFile = false;
    bool m_bHasPersonalFile = false;
    bool m_bHasRaceFile = false;
};
