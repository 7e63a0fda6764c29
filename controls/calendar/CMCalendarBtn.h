#pragma once
// One cell of a compact-calendar grid: its text (an empty text is not
// drawn), whether it can be hit, its area and where its text stands.

#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

class CMCalendarBtn {
public:
    virtual ~CMCalendarBtn() = default;

    CString m_strText;
    // False for the neighbouring months' days in the month view.
    bool m_bEnabled = true;
    // Control coordinates.
    Gdiplus::RectF m_rcCell{0.0f, 0.0f, 0.0f, 0.0f};
    // Origin and measured size of the text.
    Gdiplus::RectF m_rcText{0.0f, 0.0f, 0.0f, 0.0f};
};
