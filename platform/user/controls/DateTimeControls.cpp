// The date-time picker ("SysDateTimePick32"): a field editor over a
// SYSTEMTIME with a drop-down month calendar or a spin at its right; and
// the month calendar ("SysMonthCal32"), alone or as the picker's pop-up.

#include "platform/user/controls/CommonControlCodes.h"
#include "platform/user/controls/Controls.h"
#include "platform/user/controls/DateTimeTypes.h"

#include "platform/base/Locale.h"
#include "platform/base/SystemTime.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace user::controls {
namespace {

// Private messages between a picker and its pop-up calendar.
constexpr UINT kCalendarSetOwner = MCM_FIRST + 0x80;   // wParam: the picker that gets the notifications
// Carries no parameters. The calendar sends it on Escape or on a press outside itself, posts it
// when it loses the capture, and the picker answers by running CloseUp.
constexpr UINT kPickerDismiss = DTM_FIRST + 0x80;      // the pop-up wants to close

// Indexed by wMonth - 1, so a month must lie in 1..12 before it gets here. The first three letters
// double as the short form for a three-letter "M" field.
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
// The order matches wDayOfWeek, with Sunday at 0, and also the calendar's columns. The first three
// letters serve as the short names.
const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// ---- dates ----

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The index wraps, so month 0 reads December and month 13 reads January instead of running off
    // the table.
    return m == 2 && IsLeap(y) ? 29 : days[(m - 1 + 12) % 12];
}

// Days since 1970-01-01 of a civil date.
long DayNumber(int y, int m, int d)
{
    // Years are counted from March here, which puts the leap day at the very end of a year.
    // January and February therefore belong to the year before: 2024-02-29 is handled as day 365,
    // counted from 0, of the year that began in March 2023.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 first makes the division round down for negative years, so yoe stays in
    // 0..399. Each 400-year era has 146097 days, and 719468 shifts the origin to 1970-01-01. For
    // 2024-02-29: era 5, yoe 23, doe 8765, result 730485 + 8765 - 719468 = 19782.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DayNumber. It writes the year, month and day and leaves the time and wDayOfWeek
// as they were, so a caller that needs the weekday has to run Normalize afterwards.
void FromDayNumber(long z, SYSTEMTIME& st)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365. For day 19782, doe is 8765:
    // 8765 / 365 would already give year 24, but (8765 - 6) / 365 gives 23, and the steps below
    // then arrive at 29 February 2024.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp + (mp < 10 ? 3 : -9);
    st.wYear = static_cast<WORD>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
}

int DayOfWeek(int y, int m, int d)
{
    const long n = DayNumber(y, m, d);
    // Adding 7 keeps the remainder from going negative for dates before 1970. Day 0 gives 4,
    // Thursday; day -1 gives (-1 + 11) % 7 = 3, Wednesday.
    return static_cast<int>(((n % 7) + 7 + 4) % 7);   // 1970-01-01 was a Thursday
}

void Normalize(SYSTEMTIME& st)
{
    // Year and month are put in range before the day, because the day's upper limit is looked up
    // from both: 2023-02-31 becomes 2023-02-28. The weekday is computed last from the final date,
    // so whatever the caller had in wDayOfWeek is overwritten.
    st.wYear = static_cast<WORD>(std::clamp<int>(st.wYear, 1601, 9999));
    st.wMonth = static_cast<WORD>(std::clamp<int>(st.wMonth, 1, 12));
    st.wDay = static_cast<WORD>(std::clamp<int>(st.wDay, 1, DaysInMonth(st.wYear, st.wMonth)));
    st.wHour = static_cast<WORD>(std::min<int>(st.wHour, 23));
    st.wMinute = static_cast<WORD>(std::min<int>(st.wMinute, 59));
    st.wSecond = static_cast<WORD>(std::min<int>(st.wSecond, 59));
    st.wMilliseconds = 0;
    st.wDayOfWeek = static_cast<WORD>(DayOfWeek(st.wYear, st.wMonth, st.wDay));
}

bool ValidTime(const SYSTEMTIME& st)
{
    // Refuses where Normalize would clamp; it guards the values programs pass in through
    // MCM_SETCURSEL and DTM_SETSYSTEMTIME. The month is tested before DaysInMonth uses it. Weekday
    // and milliseconds are not looked at, since Normalize replaces both.
    return st.wYear >= 1601 && st.wYear <= 9999 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
           st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour <= 23 && st.wMinute <= 59 && st.wSecond <= 59;
}

// Tuples compare from left to right, so the order of the members gives chronological order.
// Weekday and milliseconds are left out, and two times that differ in nothing else count as equal.
auto Key(const SYSTEMTIME& st)
{
    return std::make_tuple(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

auto DateKey(const SYSTEMTIME& st)
{
    return std::make_tuple(st.wYear, st.wMonth, st.wDay);
}

// Optional lower and upper limits, both inclusive. A limit counts when its bit is set in flags;
// otherwise its slot may still hold an earlier value and must not be read.
struct Range {
    DWORD flags = 0;           // GDTR_*
    SYSTEMTIME limits[2]{};    // minimum, maximum

    // Clamps st; true when it moved.
    bool Clamp(SYSTEMTIME& st, bool dateOnly) const
    {
        const SYSTEMTIME before = st;
        auto less = [dateOnly](const SYSTEMTIME& a, const SYSTEMTIME& b) {
            return dateOnly ? DateKey(a) < DateKey(b) : Key(a) < Key(b);
        };
        // With dateOnly the time of day in the target survives, which lets the calendar limit the
        // date without disturbing the hours it carries.
        auto copyPart = [dateOnly](SYSTEMTIME& to, const SYSTEMTIME& from) {
            if (dateOnly) {
                to.wYear = from.wYear;
                to.wMonth = from.wMonth;
                to.wDay = from.wDay;
            } else {
                to = from;
            }
        };
        if ((flags & GDTR_MIN) != 0 && less(st, limits[0]))
            copyPart(st, limits[0]);
        // The maximum is applied after the minimum, so if the two are given in reverse order the
        // maximum wins: with minimum June 10 and maximum June 1, June 5 first goes to June 10 and
        // then to June 1.
        if ((flags & GDTR_MAX) != 0 && less(limits[1], st))
            copyPart(st, limits[1]);
        // A date-only copy leaves the old weekday behind, and this recomputes it. It also means
        // the result can report a move when st was merely out of its normal ranges.
        Normalize(st);
        return Key(before) != Key(st);
    }

    // Compares dates alone, so the day of a limit is itself selectable whatever time that limit
    // holds.
    bool Contains(const SYSTEMTIME& day) const
    {
        if ((flags & GDTR_MIN) != 0 && DateKey(day) < DateKey(limits[0]))
            return false;
        return !((flags & GDTR_MAX) != 0 && DateKey(limits[1]) < DateKey(day));
    }

    LRESULT Get(SYSTEMTIME* out) const
    {
        if (out != nullptr) {
            out[0] = (flags & GDTR_MIN) != 0 ? limits[0] : SYSTEMTIME{};
            out[1] = (flags & GDTR_MAX) != 0 ? limits[1] : SYSTEMTIME{};
        }
        return static_cast<LRESULT>(flags);
    }

    void Set(DWORD newFlags, const SYSTEMTIME* in)
    {
        // A null array removes both limits, and foreign bits are dropped. An entry of the array is
        // read when its bit is set, so a caller may leave the other one unfilled.
        flags = in != nullptr ? newFlags & (GDTR_MIN | GDTR_MAX) : 0;
        for (int i = 0; i < 2; ++i)
            if ((flags & (i == 0 ? GDTR_MIN : GDTR_MAX)) != 0) {
                limits[i] = in[i];
                Normalize(limits[i]);
            }
    }
};

SYSTEMTIME Now()
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    Normalize(st);
    return st;
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

RECT Client(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

POINT PointOf(LPARAM lParam)
{
    // The halves are signed: with the mouse captured, a press left of or above the window has
    // negative coordinates. 0xFFFB must read as -5 and not 65531, or the outside test would
    // misplace it.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The WM_NOTIFY a control sends; the answer of the parent.
LRESULT SendNotify(HWND from, HWND to, NMHDR& hdr, UINT code)
{
    // The message is sent, not posted, so the receiver runs to completion before this returns and
    // may destroy the sending window in the meantime. Callers that go on using their state check
    // IsWindow first.
    hdr.hwndFrom = from;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
    hdr.code = code;
    if (to == nullptr)
        return 0;
    return SendMessage(to, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// ============================ month calendar ============================

struct CalendarState {
    HFONT font = nullptr;
    SYSTEMTIME sel{};
    SYSTEMTIME today{};
    // While false, the current day is fetched from the system clock each time it is needed, so the
    // mark moves on at the first repaint after midnight.
    bool todaySet = false;
    // The month the grid displays, kept in step with sel by CalendarSelect. PaintCalendar indexes
    // the month names with shownMonth - 1, so it must stay in 1..12.
    int shownYear = 0;
    int shownMonth = 0;
    Range range;
    HWND notify = nullptr;   // the picker when it is a pop-up, else the parent
    bool popup = false;
    bool focused = false;
};

CalendarState* CalState(HWND hwnd)
{
    return ControlState<CalendarState>(hwnd);
}

// Nothing here is stored between calls: painting and hit testing both ask LayoutCalendar anew, so
// a change of size or font cannot leave the click areas out of step with the picture.
struct CalendarLayout {
    RECT title{}, prev{}, next{}, names{}, grid{}, todayLine{};
    int cellW = 0;
    int cellH = 0;
};

SIZE CellSize(HWND hwnd, HFONT font)
{
    HDC hdc = GetDC(hwnd);
    CDC* dc = CDC::FromHandle(hdc);
    // The extent depends on the selected font, so the control's font goes in before measuring. The
    // previous one is put back before the DC is released.
    HGDIOBJ old = dc->SelectObject(ControlFont(font));
    const CSize text = dc->GetTextExtent("Wed", 3);
    dc->SelectObject(old);
    ReleaseDC(hwnd, hdc);
    return SIZE{text.cx + 6, text.cy + 3};
}

CalendarLayout LayoutCalendar(HWND hwnd, const CalendarState& st)
{
    CalendarLayout l;
    const SIZE cell = CellSize(hwnd, st.font);
    l.cellW = cell.cx;
    l.cellH = cell.cy;
    const RECT rc = Client(hwnd);
    const int width = 7 * l.cellW;
    // Centres the seven columns, and falls back to the left edge when the window is too narrow.
    // Seven cells of 30 in a client width of 230 leave 20 spare, so the grid starts at 10.
    const int left = rc.left + std::max(0, (rc.right - rc.left - width) / 2);
    l.title = RECT{rc.left, rc.top, rc.right, rc.top + l.cellH + 8};
    const int arrow = l.cellH + 2;
    l.prev = RECT{left, l.title.top + 3, left + arrow, l.title.top + 3 + arrow};
    l.next = RECT{left + width - arrow, l.title.top + 3, left + width, l.title.top + 3 + arrow};
    l.names = RECT{left, l.title.bottom + 2, left + width, l.title.bottom + 2 + l.cellH};
    // Six rows hold the longest case: up to 7 leading days plus 31 days need 38 of the 42 cells.
    // The vertical gaps used here are repeated in MCM_GETMINREQRECT, so the two must change
    // together.
    l.grid = RECT{left, l.names.bottom + 2, left + width, l.names.bottom + 2 + 6 * l.cellH};
    l.todayLine = RECT{left, l.grid.bottom + 2, left + width, l.grid.bottom + 2 + l.cellH};
    return l;
}

// The day shown in grid cell (row, column): the grid starts on the Sunday
// on or before the first of the shown month.
SYSTEMTIME CellDay(const CalendarState& st, int row, int column)
{
    const int lead = DayOfWeek(st.shownYear, st.shownMonth, 1);
    // A month that begins on a Sunday still gets a full week of the previous month above it.
    // September 2024 does: lead 0 counts as 7, and the first cell shows August 25. October 2024
    // begins on a Tuesday, so two days are taken off and the first cell is September 29.
    const long first = DayNumber(st.shownYear, st.shownMonth, 1) - (lead == 0 ? 7 : lead);
    // Copying the selection supplies the time fields; the date is then replaced and Normalize
    // corrects the weekday.
    SYSTEMTIME day = st.sel;
    FromDayNumber(first + row * 7 + column, day);
    Normalize(day);
    return day;
}

void CalendarNotify(HWND hwnd, CalendarState& st, UINT code)
{
    NMSELCHANGE nm{};
    // The calendar selects one day at a time, so start and end are the same. With no owner set,
    // the notification goes to the parent.
    nm.stSelStart = st.sel;
    nm.stSelEnd = st.sel;
    SendNotify(hwnd, st.notify != nullptr ? st.notify : GetParent(hwnd), nm.nmhdr, code);
}

// Moves the selection (clamped to the range) and shows its month; tells
// the owner when it changed. False when the window died meanwhile.
bool CalendarSelect(HWND hwnd, CalendarState& st, SYSTEMTIME day, bool notify)
{
    Normalize(day);
    st.range.Clamp(day, true);
    const bool changed = DateKey(day) != DateKey(st.sel);
    // The incoming day may carry another time, such as the current one from Now. The old time is
    // kept so that a selection changes the date alone.
    day.wHour = st.sel.wHour;
    day.wMinute = st.sel.wMinute;
    day.wSecond = st.sel.wSecond;
    st.sel = day;
    // The selection and the shown month are stored before the owner hears of them, so a handler
    // that asks with MCM_GETCURSEL already gets the new day.
    st.shownYear = day.wYear;
    st.shownMonth = day.wMonth;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (changed && notify) {
        CalendarNotify(hwnd, st, MCN_SELCHANGE);
        // The owner may have destroyed the calendar while handling the notification, and st is
        // deleted with the window. A caller that gets false must not touch st again.
        return IsWindow(hwnd) != FALSE;
    }
    return true;
}

void PaintCalendar(HWND hwnd, const CalendarState& st, HDC hdc)
{
    CDC* dc = CDC::FromHandle(hdc);
    const RECT rc = Client(hwnd);
    const CalendarLayout l = LayoutCalendar(hwnd, st);
    dc->FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    HGDIOBJ oldFont = dc->SelectObject(ControlFont(st.font));
    dc->SetBkMode(TRANSPARENT);

    // Title band in the caption colour, month arrows on the face colour.
    dc->FillSolidRect(&l.title, GetSysColor(COLOR_3DFACE));
    DrawArrowButton(*dc, l.prev, ArrowDirection::Left, false, true);
    DrawArrowButton(*dc, l.next, ArrowDirection::Right, false, true);
    char title[64];
    // The snprintf bound keeps the title inside its buffer, and shownMonth - 1 relies on the month
    // being in 1..12.
    std::snprintf(title, sizeof(title), "%s %d", kMonthNames[st.shownMonth - 1], st.shownYear);
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    RECT titleText = l.title;
    dc->DrawText(title, -1, &titleText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    // Day names over a separating line.
    dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHT));
    for (int c = 0; c < 7; ++c) {
        RECT cell{l.names.left + c * l.cellW, l.names.top, l.names.left + (c + 1) * l.cellW, l.names.bottom};
        dc->DrawText(kDayNames[c], 3, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc->FillSolidRect(l.names.left, l.names.bottom, l.names.right - l.names.left, 1, GetSysColor(COLOR_3DSHADOW));

    const SYSTEMTIME today = st.todaySet ? st.today : Now();
    const DWORD style = Style(hwnd);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const SYSTEMTIME day = CellDay(st, r, c);
            RECT cell{l.grid.left + c * l.cellW, l.grid.top + r * l.cellH, l.grid.left + (c + 1) * l.cellW,
                      l.grid.top + (r + 1) * l.cellH};
            // Days of the neighbouring months are greyed but stay clickable, as CalendarClick
            // tests the range and not the month. Days outside the range share the same grey.
            const bool other = day.wMonth != st.shownMonth;
            const bool selected = DateKey(day) == DateKey(st.sel);
            COLORREF text = other || !st.range.Contains(day) ? GetSysColor(COLOR_GRAYTEXT)
                                                            : GetSysColor(COLOR_WINDOWTEXT);
            if (selected) {
                dc->FillSolidRect(&cell, GetSysColor(COLOR_HIGHLIGHT));
                text = GetSysColor(COLOR_HIGHLIGHTTEXT);
            }
            // Framed after the selection is filled, since the fill would cover the frame when
            // today is also the selected day.
            if (DateKey(day) == DateKey(today) && (style & MCS_NOTODAYCIRCLE) == 0) {
                CBrush mark(RGB(128, 0, 0));
                dc->FrameRect(&cell, &mark);
            }
            char number[8];
            std::snprintf(number, sizeof(number), "%d", day.wDay);
            dc->SetTextColor(text);
            dc->DrawText(number, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    if ((style & MCS_NOTODAY) == 0) {
        char line[64];
        std::snprintf(line, sizeof(line), "Today: %d/%d/%d", today.wMonth, today.wDay, today.wYear);
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        RECT todayText = l.todayLine;
        dc->DrawText(line, -1, &todayText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    // A pop-up calendar leaves the focus with its picker, so a focus frame is drawn for a
    // standalone calendar alone.
    if (st.focused && !st.popup) {
        RECT focus = rc;
        DrawFocusFrame(*dc, focus);
    }
    dc->SelectObject(oldFont);
}

SYSTEMTIME AddMonths(const SYSTEMTIME& from, int months)
{
    SYSTEMTIME st = from;
    int m = st.wMonth - 1 + months;
    // Months are counted from 0 here, and m - 11 makes the division round down for negative
    // values. One month back from January 2024: m is -1, the year changes by -12 / 12 = -1, and
    // the next line turns m into 11, December 2023.
    int y = st.wYear + (m >= 0 ? m / 12 : (m - 11) / 12);
    m = ((m % 12) + 12) % 12;
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m + 1);
    // The day is cut to the length of the new month, so March 31, 2024 minus one month gives
    // February 29. The original day is not remembered: going forward again gives March 29. The
    // weekday is left stale for the caller to normalize.
    st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysInMonth(y, m + 1)));
    return st;
}

SYSTEMTIME AddDays(const SYSTEMTIME& from, int days)
{
    SYSTEMTIME st = from;
    // Going through the day number lets the step cross month and year ends. The weekday is not
    // updated; both users of the result, CalendarSelect and WithField, normalize it.
    FromDayNumber(DayNumber(from.wYear, from.wMonth, from.wDay) + days, st);
    return st;
}

void CalendarClick(HWND hwnd, CalendarState& st, POINT p)
{
    const CalendarLayout l = LayoutCalendar(hwnd, st);
    // While open, the pop-up holds the mouse capture, so presses elsewhere on the screen may
    // arrive here with coordinates outside its client area.
    if (st.popup && !Inside(Client(hwnd), p)) {
        // A press outside the pop-up closes it.
        SendMessage(st.notify, kPickerDismiss, 0, 0);
        // The picker has destroyed this calendar by the time SendMessage returns, and st has gone
        // with it, so nothing may follow.
        return;
    }
    if (Inside(l.prev, p) || Inside(l.next, p)) {
        // Scrolling the month takes the selection along, as Windows does.
        CalendarSelect(hwnd, st, AddMonths(st.sel, Inside(l.prev, p) ? -1 : 1), true);
        return;
    }
    if (Inside(l.grid, p)) {
        // The grid is exactly 6 cells high and 7 wide, and Inside excludes its right and bottom
        // edges, so the divisions give rows 0..5 and columns 0..6. With cells 16 high, a press 40
        // below the top falls in row 2.
        const SYSTEMTIME day = CellDay(st, (p.y - l.grid.top) / l.cellH, (p.x - l.grid.left) / l.cellW);
        if (!st.range.Contains(day))
            return;
        if (!CalendarSelect(hwnd, st, day, true))
            return;
        // Sent even when the clicked day was already selected and no MCN_SELCHANGE went out. This
        // is what closes the pop-up when the user confirms the current date.
        CalendarNotify(hwnd, st, MCN_SELECT);
        return;
    }
    if ((Style(hwnd) & MCS_NOTODAY) == 0 && Inside(l.todayLine, p)) {
        if (CalendarSelect(hwnd, st, st.todaySet ? st.today : Now(), true))
            CalendarNotify(hwnd, st, MCN_SELECT);
    }
}

LRESULT CalendarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CalendarState* st = CalState(hwnd);
    // Messages can arrive before WM_NCCREATE has attached the state and after WM_NCDESTROY has
    // removed it; these get default handling.
    if (st == nullptr && message != WM_NCCREATE)
        return DefWindowProc(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    if (message != WM_NCCREATE && message != WM_SETTEXT &&
        HandleTextAndFont(hwnd, message, wParam, lParam, st->font, &result))
        return result;
    switch (message) {
    case WM_NCCREATE: {
        auto* state = new CalendarState;
        state->sel = Now();
        state->shownYear = state->sel.wYear;
        state->shownMonth = state->sel.wMonth;
        // The window style at creation decides the role: DropDown creates its calendar with
        // WS_POPUP. The owner follows in kCalendarSetOwner.
        state->popup = (Style(hwnd) & WS_POPUP) != 0;
        SetControlState(hwnd, state);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_NCDESTROY:
        delete st;
        // The pointer is cleared so that a late message takes the null path at the top instead of
        // reaching deleted state.
        SetControlState(hwnd, nullptr);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case kCalendarSetOwner:
        st->notify = reinterpret_cast<HWND>(wParam);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        PaintCalendar(hwnd, *st, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        // A pop-up must not take the focus, because the picker keeps it and forwards the keys.
        if (!st->popup && GetFocus() != hwnd)
            SetFocus(hwnd);
        CalendarClick(hwnd, *st, PointOf(lParam));
        return 0;
    // Posting lets this handler return before the calendar is destroyed. CloseUp's own
    // ReleaseCapture also brings this message, and by then the picker has cleared its calendar
    // pointer, so a second close does not start from here.
    case WM_CAPTURECHANGED:
        // Losing the pop-up's capture to another window closes it.
        if (st->popup && reinterpret_cast<HWND>(lParam) != hwnd && st->notify != nullptr)
            PostMessage(st->notify, kPickerDismiss, 0, 0);
        return 0;
    case WM_KEYDOWN: {
        int days = 0;
        switch (wParam) {
        case VK_LEFT: days = -1; break;
        case VK_RIGHT: days = 1; break;
        case VK_UP: days = -7; break;
        case VK_DOWN: days = 7; break;
        case VK_PRIOR: CalendarSelect(hwnd, *st, AddMonths(st->sel, -1), true); return 0;
        case VK_NEXT: CalendarSelect(hwnd, *st, AddMonths(st->sel, 1), true); return 0;
        // In a pop-up this makes the picker close and destroy the calendar, so the case returns
        // without touching st again.
        case VK_RETURN: CalendarNotify(hwnd, *st, MCN_SELECT); return 0;
        case VK_ESCAPE:
            if (st->popup && st->notify != nullptr)
                SendMessage(st->notify, kPickerDismiss, 0, 0);
            return 0;
        default: return 0;
        }
        CalendarSelect(hwnd, *st, AddDays(st->sel, days), true);
        return 0;
    }
    case MCM_GETCURSEL:
        if (lParam == 0)
            return FALSE;
        *reinterpret_cast<SYSTEMTIME*>(lParam) = st->sel;
        return TRUE;
    case MCM_SETCURSEL: {
        auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
        // A date outside the range is refused, not moved to the nearest limit, and the selection
        // stays as it was. An accepted one is set without a notification, which is kept for user
        // actions.
        if (in == nullptr || !ValidTime(*in) || !st->range.Contains(*in))
            return FALSE;
        CalendarSelect(hwnd, *st, *in, false);
        return TRUE;
    }
    case MCM_GETRANGE:
        return st->range.Get(reinterpret_cast<SYSTEMTIME*>(lParam));
    case MCM_SETRANGE:
        st->range.Set(static_cast<DWORD>(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam));
        // Selecting the current day again pulls it inside the new limits and shows its month. It
        // passes false for notify, so the owner is not told of the move.
        CalendarSelect(hwnd, *st, st->sel, false);
        return TRUE;
    case MCM_SETTODAY:
        // A null date returns the control to following the system clock.
        st->todaySet = lParam != 0;
        if (lParam != 0) {
            st->today = *reinterpret_cast<const SYSTEMTIME*>(lParam);
            Normalize(st->today);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case MCM_GETTODAY:
        if (lParam == 0)
            return FALSE;
        *reinterpret_cast<SYSTEMTIME*>(lParam) = st->todaySet ? st->today : Now();
        return TRUE;
    case MCM_GETMINREQRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (r == nullptr)
            return FALSE;
        // Adds up the same bands as LayoutCalendar, plus a margin of 4. With a cell height of 16:
        // 24 + 2 + 16 + 2 + 96 + 2 + 16 + 4 = 162. The border is not included; DropDown adds it.
        const SIZE cell = CellSize(hwnd, st->font);
        *r = RECT{0, 0, 7 * cell.cx + 4, (cell.cy + 8) + 2 + cell.cy + 2 + 6 * cell.cy + 2 + cell.cy + 4};
        return TRUE;
    }
    case MCM_GETMAXSELCOUNT:
        return 1;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// ============================ date-time picker ============================

struct Field {
    char letter = 0;   // d M y H h m s t, 0 for a literal
    int count = 0;
    std::string literal;
    // Filled in by PaintPicker and used by PickerClick. After SetPicture the rectangles are empty,
    // so no click finds a field until the next paint.
    RECT rect{};       // where it was last drawn (client coordinates)
};

struct PickerState {
    HFONT font = nullptr;
    // Each path that stores a value here normalizes it first or clamps it through Range, which
    // normalizes as well. FieldText relies on this when it indexes the month names. The value is
    // kept while none is set and comes back when the box is checked.
    SYSTEMTIME st{};
    bool none = false;         // DTS_SHOWNONE with the box unchecked
    std::vector<Field> fields;
    bool customFormat = false;
    // Stays -1 when the picture has no editable field; the stepping and typing code tests for that
    // before it indexes fields.
    int current = -1;          // index into fields of the selected editable field
    int typed = 0;             // digits typed into the current field so far
    // Meaningful while typed is above 0; the next first digit overwrites it.
    int typedValue = 0;
    Range range;
    HWND calendar = nullptr;   // the pop-up while it is open
    bool focused = false;
    int pressedSpin = 0;       // -1 lower half, 1 upper half held
    COLORREF mcColors[6] = {};
};

PickerState* Picker(HWND hwnd)
{
    return ControlState<PickerState>(hwnd);
}

bool Editable(const Field& f)
{
    return f.letter != 0;
}

std::string DefaultPicture(DWORD style)
{
    // DTS_TIMEFORMAT is made of more than one bit and shares one with DTS_UPDOWN, so the whole
    // value is compared. A test for non-zero would take a date picker with a spin for a time
    // picker.
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
        CString time = AfxGetUserTimePattern();
        return time.IsEmpty() ? std::string("HH:mm:ss") : std::string(time.GetString());
    }
    // The mask is the century format, which contains the long-date bit too. Comparing the masked
    // value keeps a short date with century from being read as a long date.
    if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_LONGDATEFORMAT)
        return "dddd, MMMM d, yyyy";
    CString date = AfxGetUserShortDatePattern();
    return date.IsEmpty() ? std::string("M/d/yyyy") : std::string(date.GetString());
}

void SetPicture(PickerState& st, const std::string& picture)
{
    st.fields.clear();
    for (const AfxPictureToken& t : AfxSplitDateTimePicture(picture)) {
        Field f;
        f.letter = t.chField;
        f.count = t.nCount;
        f.literal = t.strLiteral;
        if (f.letter == 'y' && f.count != 2)
            f.count = 4;   // y and yyy read as the full year
        st.fields.push_back(f);
    }
    // The old index may point past the new fields or at a literal, so the selection restarts at
    // the first editable one. For "M/d/yyyy" that is the month; half-typed digits are dropped.
    st.current = -1;
    for (std::size_t i = 0; i < st.fields.size(); ++i)
        if (Editable(st.fields[i])) {
            st.current = static_cast<int>(i);
            break;
        }
    st.typed = 0;
}

std::string FieldText(const Field& f, const SYSTEMTIME& t)
{
    char buffer[32];
    auto number = [&](int value, int width) {
        std::snprintf(buffer, sizeof(buffer), width >= 2 ? "%02d" : "%d", value);
        return std::string(buffer);
    };
    switch (f.letter) {
    case 0: return f.literal;
    case 'd':
        // From three letters on, "d" means the weekday and not the day of the month. RangeOf,
        // WithField and TypeDigit make the same split.
        if (f.count >= 4)
            return kDayNames[t.wDayOfWeek % 7];
        if (f.count == 3)
            return std::string(kDayNames[t.wDayOfWeek % 7], 3);
        return number(t.wDay, f.count);
    case 'M':
        if (f.count >= 4)
            return kMonthNames[t.wMonth - 1];
        if (f.count == 3)
            return std::string(kMonthNames[t.wMonth - 1], 3);
        return number(t.wMonth, f.count);
    case 'y':
        if (f.count == 2)
            return number(t.wYear % 100, 2);
        std::snprintf(buffer, sizeof(buffer), "%04d", t.wYear);
        return buffer;
    case 'H': return number(t.wHour, f.count);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    case 'h': return number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, f.count);
    case 'm': return number(t.wMinute, f.count);
    case 's': return number(t.wSecond, f.count);
    case 't': {
        const char* ampm = t.wHour < 12 ? "AM" : "PM";
        return f.count >= 2 ? std::string(ampm) : std::string(ampm, 1);
    }
    default: return std::string(static_cast<std::size_t>(f.count), f.letter);
    }
}

std::string PickerText(const PickerState& st)
{
    std::string text;
    for (const Field& f : st.fields)
        text += FieldText(f, st.st);
    return text;
}

// The field's value and its range, for arrows and digits.
struct FieldRange {
    int value, min, max;
};

FieldRange RangeOf(const Field& f, const SYSTEMTIME& t)
{
    switch (f.letter) {
    case 'd':
        // A weekday field runs from Sunday 0 to Saturday 6. The plain day below takes its maximum
        // from the current month, so it is 29 in February 2024 and 28 in February 2023.
        if (f.count >= 3)
            return {t.wDayOfWeek, 0, 6};
        return {t.wDay, 1, DaysInMonth(t.wYear, t.wMonth)};
    case 'M': return {t.wMonth, 1, 12};
    case 'y': return {t.wYear, 1601, 9999};
    case 'H': return {t.wHour, 0, 23};
    case 'h': return {t.wHour % 12 == 0 ? 12 : t.wHour % 12, 1, 12};
    case 'm': return {t.wMinute, 0, 59};
    case 's': return {t.wSecond, 0, 59};
    case 't': return {t.wHour < 12 ? 0 : 1, 0, 1};
    default: return {0, 0, 0};
    }
}

SYSTEMTIME WithField(const Field& f, SYSTEMTIME t, int value)
{
    switch (f.letter) {
    case 'd':
        // Changing the weekday moves the date within its own Sunday-to-Saturday week: from
        // Wednesday (3) to Sunday (0) is three days back, crossing into the previous month if need
        // be.
        if (f.count >= 3)
            t = AddDays(t, value - t.wDayOfWeek);
        else
            t.wDay = static_cast<WORD>(value);
        break;
    case 'M': t.wMonth = static_cast<WORD>(value); break;
    case 'y': t.wYear = static_cast<WORD>(value); break;
    case 'H': t.wHour = static_cast<WORD>(value); break;
    // The half of the day is kept, and 12 counts as 0 within it: at 15:00 the value 12 gives 0 +
    // 12, noon, while at 03:00 it gives 0, midnight.
    case 'h': t.wHour = static_cast<WORD>((value % 12) + (t.wHour >= 12 ? 12 : 0)); break;
    case 'm': t.wMinute = static_cast<WORD>(value); break;
    case 's': t.wSecond = static_cast<WORD>(value); break;
    // Reduces the hour to its half first, so 15 becomes 3 for AM and 3 becomes 15 for PM; setting
    // the half it already has changes nothing.
    case 't': t.wHour = static_cast<WORD>(t.wHour % 12 + (value != 0 ? 12 : 0)); break;
    default: break;
    }
    Normalize(t);   // a day beyond the new month's end is clamped to it
    return t;
}

// DTN_DATETIMECHANGE with the new value. False when the picker died.
bool NotifyChange(HWND hwnd, PickerState& st)
{
    NMDATETIMECHANGE nm{};
    nm.dwFlags = st.none ? GDT_NONE : GDT_VALID;
    // The last value goes along even with GDT_NONE, so a receiver has to look at dwFlags before
    // using it.
    nm.st = st.st;
    SendNotify(hwnd, GetParent(hwnd), nm.nmhdr, DTN_DATETIMECHANGE);
    return IsWindow(hwnd) != FALSE;
}

// Takes a new value from the user: clamped to the range, drawn, told.
bool Change(HWND hwnd, PickerState& st, SYSTEMTIME t)
{
    Normalize(t);
    st.range.Clamp(t, false);
    InvalidateRect(hwnd, nullptr, TRUE);
    // An unchanged value is redrawn but not reported. This also covers a step that the range
    // clamps straight back to the old value.
    if (Key(t) == Key(st.st))
        return true;
    // Stored before the parent is told, so a DTM_GETSYSTEMTIME from its handler returns the new
    // value.
    st.st = t;
    return NotifyChange(hwnd, st);
}

void Step(HWND hwnd, PickerState& st, int delta)
{
    if (st.none || st.current < 0)
        return;
    st.typed = 0;
    const Field& f = st.fields[static_cast<std::size_t>(st.current)];
    const FieldRange r = RangeOf(f, st.st);
    const int span = r.max - r.min + 1;
    // Wraps inside the field without carrying into its neighbours. Minute 59 plus one gives 0 and
    // the hour stays; month 1 minus one gives 1 + ((-1 % 12) + 12) % 12 = 12 in the same year.
    const int value = r.min + (((r.value - r.min + delta) % span) + span) % span;
    Change(hwnd, st, WithField(f, st.st, value));
}

void MoveField(PickerState& st, int direction)
{
    st.typed = 0;
    const int n = static_cast<int>(st.fields.size());
    if (n == 0 || st.current < 0)
        return;
    int i = st.current;
    // Wraps round at either end and skips literals. At most n steps are taken, and the last one
    // lands on the starting field, so a picture with a single editable field keeps it selected.
    for (int k = 0; k < n; ++k) {
        i = ((i + direction) % n + n) % n;
        if (Editable(st.fields[static_cast<std::size_t>(i)])) {
            st.current = i;
            return;
        }
    }
}

int FieldDigits(const Field& f)
{
    if (f.letter == 'y')
        return f.count == 2 ? 2 : 4;
    return 2;
}

void TypeDigit(HWND hwnd, PickerState& st, int digit)
{
    if (st.none || st.current < 0)
        return;
    const Field f = st.fields[static_cast<std::size_t>(st.current)];
    // AM/PM and fields shown as names take no digits; the arrows, Home and End change them.
    if (f.letter == 't' || (f.letter == 'd' && f.count >= 3) || (f.letter == 'M' && f.count >= 3))
        return;
    st.typedValue = st.typed == 0 ? digit : st.typedValue * 10 + digit;
    ++st.typed;
    const FieldRange r = RangeOf(f, st.st);
    // The value is tried after each digit. In a month field, 1 can still grow because 10 is not
    // above 12, while 3 is complete at once because 30 is.
    int value = st.typedValue;
    if (f.letter == 'y' && f.count == 2)
        value += value < 30 ? 2000 : 1900;   // two-digit years: 1930..2029
    // The field is done when it is full or no further digit could fit.
    const bool full = st.typed >= FieldDigits(f) || st.typedValue * 10 > r.max;
    // Without this wait, the first digits of a year would be shown as a year of their own. A
    // two-digit year does not need it, since adding the century already puts it in range.
    if (f.letter == 'y' && f.count != 2 && !full) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return;   // a year takes effect once all its digits are in
    }
    // The parent may answer the change with DTM_SETSYSTEMTIME, which resets typed. The count is
    // kept here and put back below so that the next digit still continues the same number.
    const int typedCount = st.typed;
    // A fitting value takes effect at once: typing 15 as a day sets the 1st and then the 15th. A
    // leading 0 is below the minimum and not full, so it just waits. A full field out of range is
    // clamped: 39 becomes 31 in a month of 31 days.
    if (value >= r.min && value <= r.max) {
        if (!Change(hwnd, st, WithField(f, st.st, value)))
            return;
    } else if (full) {
        Change(hwnd, st, WithField(f, st.st, std::clamp(value, r.min, r.max)));
        if (!IsWindow(hwnd))
            return;
    }
    st.typed = typedCount;
    if (full)
        MoveField(st, 1);
}

// ---- picker layout and look ----

struct PickerLayout {
    RECT inner{};     // inside the sunken edge
    RECT check{};     // DTS_SHOWNONE box
    RECT text{};
    RECT button{};    // drop arrow, or the whole spin
    RECT spinUp{}, spinDown{};
};

PickerLayout LayoutPicker(HWND hwnd)
{
    PickerLayout l;
    const DWORD style = Style(hwnd);
    const RECT rc = Client(hwnd);
    l.inner = RECT{rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2};
    const int buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
    l.button = RECT{l.inner.right - buttonWidth, l.inner.top, l.inner.right, l.inner.bottom};
    const int mid = (l.button.top + l.button.bottom) / 2;
    l.spinUp = RECT{l.button.left, l.button.top, l.button.right, mid};
    l.spinDown = RECT{l.button.left, mid, l.button.right, l.button.bottom};
    int left = l.inner.left + 2;
    if ((style & DTS_SHOWNONE) != 0) {
        const int size = 13;
        const int top = (l.inner.top + l.inner.bottom - size) / 2;
        l.check = RECT{left, top, left + size, top + size};
        left += size + 3;
    }
    // Fields start after the check box when there is one, and end a pixel short of the button.
    l.text = RECT{left, l.inner.top, l.button.left - 1, l.inner.bottom};
    return l;
}

void PaintPicker(HWND hwnd, PickerState& st, HDC hdc)
{
    CDC* dc = CDC::FromHandle(hdc);
    const DWORD style = Style(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const RECT rc = Client(hwnd);
    const PickerLayout l = LayoutPicker(hwnd);
    DrawSunkenEdge(*dc, rc);
    dc->FillSolidRect(&l.inner, GetSysColor(enabled ? COLOR_WINDOW : COLOR_3DFACE));
    HGDIOBJ oldFont = dc->SelectObject(ControlFont(st.font));
    dc->SetBkMode(TRANSPARENT);

    if ((style & DTS_SHOWNONE) != 0) {
        RECT box = DrawSunkenEdge(*dc, l.check);
        dc->FillSolidRect(&box, GetSysColor(enabled ? COLOR_WINDOW : COLOR_3DFACE));
        if (!st.none) {
            // The tick: two short strokes.
            const COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            // The first stroke falls one pixel per column over three columns; the second rises
            // over the next three.
            for (int i = 0; i < 3; ++i) {
                dc->FillSolidRect(box.left + 1 + i, box.top + 3 + i, 1, 3, ink);
                dc->FillSolidRect(box.left + 4 + i, box.top + 5 - i, 1, 3, ink);
            }
        }
    }

    const bool active = enabled && !st.none;
    int x = l.text.left;
    for (std::size_t i = 0; i < st.fields.size(); ++i) {
        Field& f = st.fields[i];
        const std::string text = FieldText(f, st.st);
        const CSize size = dc->GetTextExtent(text.c_str(), static_cast<int>(text.size()));
        // Records where each field lands for PickerClick. This is why painting takes a non-const
        // state.
        f.rect = RECT{x, l.text.top, x + size.cx, l.text.bottom};
        const bool selected = static_cast<int>(i) == st.current && st.focused && active;
        COLORREF ink = GetSysColor(active ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        if (selected) {
            RECT band{f.rect.left, (l.text.top + l.text.bottom - size.cy) / 2, f.rect.right,
                      (l.text.top + l.text.bottom + size.cy) / 2};
            dc->FillSolidRect(&band, GetSysColor(COLOR_HIGHLIGHT));
            ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        dc->SetTextColor(ink);
        RECT cell = f.rect;
        // DT_NOPREFIX keeps an ampersand in a literal from being drawn as an underline.
        dc->DrawText(text.c_str(), static_cast<int>(text.size()), &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        x += size.cx;
    }

    if ((style & DTS_UPDOWN) != 0) {
        DrawArrowButton(*dc, l.spinUp, ArrowDirection::Up, st.pressedSpin == 1, enabled);
        DrawArrowButton(*dc, l.spinDown, ArrowDirection::Down, st.pressedSpin == -1, enabled);
    } else {
        DrawArrowButton(*dc, l.button, ArrowDirection::Down, st.calendar != nullptr, enabled);
    }
    dc->SelectObject(oldFont);
}

// ---- the pop-up ----

void CloseUp(HWND hwnd, PickerState& st)
{
    if (st.calendar == nullptr)
        return;
    HWND calendar = st.calendar;
    // Cleared before the capture is released and the window destroyed, because both send messages
    // that can lead back here; the nested call then finds null and returns.
    st.calendar = nullptr;
    if (GetCapture() == calendar)
        ReleaseCapture();
    DestroyWindow(calendar);
    InvalidateRect(hwnd, nullptr, TRUE);
    // The parent is told last, when the picker is already in its closed state. It may destroy the
    // picker in its handler, and st is not used after the call.
    NMHDR hdr{};
    SendNotify(hwnd, GetParent(hwnd), hdr, DTN_CLOSEUP);
}

// Windows' order: the calendar exists (DTM_GETMONTHCAL answers) when
// DTN_DROPDOWN arrives, and shows after it.
void DropDown(HWND hwnd, PickerState& st)
{
    if (st.calendar != nullptr || (Style(hwnd) & DTS_UPDOWN) != 0)
        return;
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    // Created hidden and with a provisional size, since the calendar has to exist and know its
    // font before it can report the size it needs.
    HWND calendar = CreateWindowEx(WS_EX_TOPMOST, MONTHCAL_CLASS, "", WS_POPUP | WS_BORDER, wr.left, wr.bottom, 10,
                                   10, hwnd, nullptr, nullptr, nullptr);
    if (calendar == nullptr)
        return;
    st.calendar = calendar;
    SendMessage(calendar, kCalendarSetOwner, reinterpret_cast<WPARAM>(hwnd), 0);
    // The font goes in before MCM_GETMINREQRECT, whose answer is measured with it.
    SendMessage(calendar, WM_SETFONT, reinterpret_cast<WPARAM>(st.font), FALSE);
    // The range is set before the date, because the calendar checks MCM_SETCURSEL against its
    // range. Neither message notifies, so opening does not count as a change.
    SendMessage(calendar, MCM_SETRANGE, st.range.flags, reinterpret_cast<LPARAM>(st.range.limits));
    SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st.st));
    RECT need{};
    SendMessage(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&need));
    // Kept on the screen: above the picker when there is no room below.
    int x = wr.left;
    int y = wr.bottom;
    // The extra 2 is the border, one pixel on each side, which the client size in need leaves out.
    const int width = need.right + 2;
    const int height = need.bottom + 2;
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    // Flips above the picker when the calendar would pass the bottom of the screen and fits above;
    // if neither side has room it stays below.
    if (y + height > screenH && wr.top - height >= 0)
        y = wr.top - height;
    if ((Style(hwnd) & DTS_RIGHTALIGN) != 0)
        x = wr.right - width;
    // The inner max keeps the upper bound from dropping below the lower one when the calendar is
    // wider than the screen.
    x = std::clamp(x, 0, std::max(0, screenW - width));
    SetWindowPos(calendar, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    NMHDR hdr{};
    SendNotify(hwnd, GetParent(hwnd), hdr, DTN_DROPDOWN);
    // The parent may have destroyed the picker or closed the calendar while handling DTN_DROPDOWN.
    // IsWindow comes first because st is gone if the picker is.
    if (!IsWindow(hwnd) || st.calendar != calendar)
        return;
    // Shown without activation so the picker keeps the focus and the keys. The capture that
    // follows is what lets the calendar notice a press outside itself.
    ShowWindow(calendar, SW_SHOWNA);
    SetCapture(calendar);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void PickerClick(HWND hwnd, PickerState& st, POINT p)
{
    const DWORD style = Style(hwnd);
    const PickerLayout l = LayoutPicker(hwnd);
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // SetFocus makes the picker notify its parent, whose handler may destroy it; st would then be
    // deleted.
    if (!IsWindow(hwnd))
        return;
    if ((style & DTS_SHOWNONE) != 0 && Inside(l.check, p)) {
        st.none = !st.none;
        InvalidateRect(hwnd, nullptr, TRUE);
        NotifyChange(hwnd, st);
        return;
    }
    if ((style & DTS_UPDOWN) != 0 && Inside(l.button, p)) {
        const bool up = Inside(l.spinUp, p);
        st.pressedSpin = up ? 1 : -1;
        // With the capture held, the button release arrives here even if the mouse has left the
        // picker, so the spin half does not stay pressed.
        SetCapture(hwnd);
        Step(hwnd, st, up ? 1 : -1);
        return;
    }
    if ((style & DTS_UPDOWN) == 0 && Inside(l.button, p)) {
        if (st.calendar != nullptr)
            CloseUp(hwnd, st);
        else
            DropDown(hwnd, st);
        return;
    }
    for (std::size_t i = 0; i < st.fields.size(); ++i) {
        // Only the horizontal position counts, so a press anywhere in the height of the text area
        // picks the field. A press on a literal changes nothing.
        if (Editable(st.fields[i]) && p.x >= st.fields[i].rect.left && p.x < st.fields[i].rect.right) {
            st.current = static_cast<int>(i);
            st.typed = 0;
            InvalidateRect(hwnd, nullptr, TRUE);
            return;
        }
    }
}

LRESULT PickerKey(HWND hwnd, PickerState& st, WPARAM key)
{
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    switch (key) {
    // Left and Right break out to the redraw at the end because MoveField does not invalidate. The
    // other keys return early, as the work they start does its own redrawing.
    case VK_LEFT: MoveField(st, -1); break;
    case VK_RIGHT: MoveField(st, 1); break;
    case VK_UP:
        if (alt)
            return 0;
        Step(hwnd, st, 1);
        return 0;
    case VK_DOWN:
        if (alt) {
            DropDown(hwnd, st);
            return 0;
        }
        Step(hwnd, st, -1);
        return 0;
    case VK_F4: DropDown(hwnd, st); return 0;
    case VK_HOME:
    case VK_END:
        if (!st.none && st.current >= 0) {
            const Field& f = st.fields[static_cast<std::size_t>(st.current)];
            const FieldRange r = RangeOf(f, st.st);
            // Goes through Change like a typed value, so the result is still clamped to the
            // picker's range and may fall short of the field's own limit.
            Change(hwnd, st, WithField(f, st.st, key == VK_HOME ? r.min : r.max));
        }
        return 0;
    case VK_SPACE:
        if ((Style(hwnd) & DTS_SHOWNONE) != 0) {
            st.none = !st.none;
            InvalidateRect(hwnd, nullptr, TRUE);
            NotifyChange(hwnd, st);
        }
        return 0;
    default: return 0;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

void OnCalendarNotify(HWND hwnd, PickerState& st, const NMHDR& hdr)
{
    // Drops notifications from other windows, and late ones from a calendar that CloseUp has
    // already let go.
    if (hdr.hwndFrom != st.calendar)
        return;
    const auto& nm = reinterpret_cast<const NMSELCHANGE&>(hdr);
    if (hdr.code == MCN_SELCHANGE) {
        // The date follows the calendar while it is browsed; the time stays.
        SYSTEMTIME t = st.st;
        t.wYear = nm.stSelStart.wYear;
        t.wMonth = nm.stSelStart.wMonth;
        t.wDay = nm.stSelStart.wDay;
        // Browsing to another day also checks the box. It is cleared before Change so that the
        // notification reports GDT_VALID.
        st.none = false;
        Change(hwnd, st, t);
    } else if (hdr.code == MCN_SELECT) {
        // Reached with the box still unchecked when the user picks the day that was already
        // selected: no MCN_SELCHANGE was sent, so the parent has to be told here that the value
        // now counts.
        if (st.none) {
            st.none = false;
            if (!NotifyChange(hwnd, st))
                return;
        }
        CloseUp(hwnd, st);
    }
}

LRESULT PickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    PickerState* st = Picker(hwnd);
    if (st == nullptr && message != WM_NCCREATE)
        return DefWindowProc(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    // There is no state to take a font from during WM_NCCREATE, and WM_SETTEXT is held back for
    // the switch below, which refuses it.
    if (message != WM_NCCREATE && message != WM_SETTEXT &&
        HandleTextAndFont(hwnd, message, wParam, lParam, st->font, &result))
        return result;
    switch (message) {
    case WM_NCCREATE: {
        auto* state = new PickerState;
        state->st = Now();
        SetPicture(*state, DefaultPicture(Style(hwnd)));
        SetControlState(hwnd, state);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_DESTROY:
        // Takes the calendar down without CloseUp, so the parent gets no DTN_CLOSEUP from a picker
        // that is going away. The pointer is cleared first so that nothing reaches back to the
        // dying window.
        if (st->calendar != nullptr) {
            HWND calendar = st->calendar;
            st->calendar = nullptr;
            DestroyWindow(calendar);
        }
        return 0;
    case WM_NCDESTROY:
        delete st;
        SetControlState(hwnd, nullptr);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_STYLECHANGED:
        // A picture set through DTM_SETFORMAT outlives style changes; the default one is worked
        // out again from the new style.
        if (!st->customFormat)
            SetPicture(*st, DefaultPicture(Style(hwnd)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        PaintPicker(hwnd, *st, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st->focused = message == WM_SETFOCUS;
        st->typed = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        {
            NMHDR hdr{};
            SendNotify(hwnd, GetParent(hwnd), hdr, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        }
        return 0;
    case WM_GETTEXT: {
        // The text shown, as on Windows.
        const std::string text = PickerText(*st);
        if (wParam == 0 || lParam == 0)
            return 0;
        // wParam counts the terminator, so one character less is copied. With a buffer of 5,
        // "1/15/2024" comes back as "1/15" and a return value of 4.
        const std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
        text.copy(reinterpret_cast<char*>(lParam), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(PickerText(*st).size());
    case WM_SETTEXT:
        return FALSE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PickerClick(hwnd, *st, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (st->pressedSpin != 0) {
            st->pressedSpin = 0;
            if (GetCapture() == hwnd)
                ReleaseCapture();
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_MOUSEWHEEL:
        Step(hwnd, *st, static_cast<short>(HIWORD(wParam)) > 0 ? 1 : -1);
        return 0;
    case WM_KEYDOWN:
        // While the calendar is open it takes the keys.
        if (st->calendar != nullptr) {
            // The pop-up never has the focus, so the picker passes the arrows, Enter and Escape on
            // to it. Enter or Escape can end in CloseUp before this returns.
            SendMessage(st->calendar, WM_KEYDOWN, wParam, lParam);
            return 0;
        }
        return PickerKey(hwnd, *st, wParam);
    case WM_SYSKEYDOWN:
        // Alt+Down arrives as a system key. Other system keys go on to the default handling, which
        // keeps menu shortcuts working.
        if (wParam == VK_DOWN) {
            DropDown(hwnd, *st);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam >= '0' && wParam <= '9') {
            TypeDigit(hwnd, *st, static_cast<int>(wParam - '0'));
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_NOTIFY:
        OnCalendarNotify(hwnd, *st, *reinterpret_cast<const NMHDR*>(lParam));
        return 0;
    case kPickerDismiss:
        CloseUp(hwnd, *st);
        return 0;
    case DTM_GETSYSTEMTIME: {
        // With the box unchecked the buffer is left unwritten, so the return value has to be
        // checked before the time is read.
        if (st->none)
            return GDT_NONE;
        auto* out = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (out == nullptr)
            return GDT_ERROR;
        *out = st->st;
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
        if (wParam == GDT_NONE) {
            // Without DTS_SHOWNONE there is no box for the user to check again, so the empty state
            // is refused.
            if ((Style(hwnd) & DTS_SHOWNONE) == 0)
                return FALSE;
            st->none = true;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (wParam != GDT_VALID || in == nullptr || !ValidTime(*in))
            return FALSE;
        SYSTEMTIME t = *in;
        Normalize(t);
        // A valid time outside the range is moved to the nearest limit and accepted, unlike
        // MCM_SETCURSEL, which refuses it. No DTN_DATETIMECHANGE follows, since the program made
        // the change itself.
        st->range.Clamp(t, false);
        st->st = t;
        st->none = false;
        st->typed = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case DTM_GETRANGE:
        return st->range.Get(reinterpret_cast<SYSTEMTIME*>(lParam));
    case DTM_SETRANGE:
        st->range.Set(static_cast<DWORD>(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam));
        // The current value is brought inside the new limits at once and without a notification.
        st->range.Clamp(st->st, false);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case DTM_SETFORMAT: {
        const char* picture = reinterpret_cast<const char*>(lParam);
        // A null picture returns to the default for the style, and later style changes then apply
        // again.
        st->customFormat = picture != nullptr;
        SetPicture(*st, picture != nullptr ? std::string(picture) : DefaultPicture(Style(hwnd)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case DTM_GETMONTHCAL:
        // Null while the calendar is closed. DropDown stores the handle before it sends
        // DTN_DROPDOWN, so the parent can already ask for it there.
        return reinterpret_cast<LRESULT>(st->calendar);
    case DTM_SETMCCOLOR: {
        if (wParam >= 6)
            return static_cast<LRESULT>(CLR_INVALID);
        const COLORREF old = st->mcColors[wParam];
        st->mcColors[wParam] = static_cast<COLORREF>(lParam);
        return static_cast<LRESULT>(old);
    }
    case DTM_GETMCCOLOR:
        return wParam < 6 ? static_cast<LRESULT>(st->mcColors[wParam]) : static_cast<LRESULT>(CLR_INVALID);
    case DTM_SETMCFONT:
        return 0;
    case DTM_GETMCFONT:
        return reinterpret_cast<LRESULT>(st->font);
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterDateTimeClasses()
{
    // Both classes are needed for a drop-down picker, because DropDown creates its calendar by
    // class name.
    RegisterControlClass(DATETIMEPICK_CLASS, &PickerProc);
    RegisterControlClass(MONTHCAL_CLASS, &CalendarProc, 0);
}

}  // namespace user::controls
