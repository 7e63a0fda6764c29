// The EDIT class: single- and multi-line text fields. The text is UTF-8 and
// every offset is a byte offset that never falls inside a character (nor
// between the CR and LF of a multi-line break).

#include "platform/user/controls/ControlTypes.h"
#include "platform/user/controls/Controls.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncoding.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Clipboard.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace user::controls {
namespace {

// Counted in bytes, like every offset here. Replace enforces it; SetText does not look at it, so
// text set by the program may be longer than the limit.
constexpr std::size_t kDefaultLimit = 30000;
// Stored when EM_LIMITTEXT passes 0, and EM_GETLIMITTEXT then reports this number rather than 0.
// It still fits a signed 32-bit int.
constexpr std::size_t kNoLimit = 0x7FFFFFFE;

// One displayed row as byte offsets into Edit::text. For "ab\r\ncd" the rows are {0, 2, 4} and {4,
// 6, 6}. A wrapped row has no break, so the gap from end to next covers just the spaces skipped at
// the wrap and may be empty.
struct Line {
    std::size_t start = 0;
    std::size_t end = 0;    // end of the shown text (before the break)
    std::size_t next = 0;   // start of the following line
};

// State of one control, created in WM_NCCREATE and deleted in WM_NCDESTROY. Replace, Undo and
// SetText are the three places that change the text. Each then runs Layout, sends EN_UPDATE, runs
// Refresh and sends EN_CHANGE (SetText skips both notifications during creation). Any new path
// that edits text must call Layout before something reads lines.
struct Edit {
    HWND hwnd = nullptr;
    std::string text;
    // May lie after caret when the selection was made backwards, so code that needs the ordered
    // range uses SelMin and SelMax.
    std::size_t anchor = 0;   // the fixed end of the selection
    std::size_t caret = 0;    // the moving end
    std::size_t limit = kDefaultLimit;
    bool modified = false;
    // Zero shows the plain text even if ES_PASSWORD is set.
    char password = '*';
    // Set by WM_SETFONT and not owned: the control never deletes it. Null means the stock GUI
    // font, see Font.
    HFONT font = nullptr;
    int marginLeft = 2;
    int marginRight = 2;
    // Pixels hidden to the left of the view. It stays 0 while the text wraps.
    int scrollX = 0;
    // Index into lines of the first row drawn; stays 0 for a single-line edit.
    int topLine = 0;
    bool dragging = false;
    // First half of a surrogate pair, kept from one WM_CHAR to the next; 0 when none is pending.
    WCHAR highSurrogate = 0;

    // One level, as Windows: undoing swaps back, so a second undo redoes.
    bool canUndo = false;
    // SetSel, Undo and SetText clear it, so a caret move or click between two typed characters
    // starts a new undo step.
    bool typing = false;   // consecutive typed characters share one undo step
    // A full copy of the text before the last undoable change, not a difference. It has meaning
    // only while canUndo is set.
    std::string undoText;
    std::size_t undoAnchor = 0;
    std::size_t undoCaret = 0;

    // Derived from text, style, font, margins and client size, so Layout must run after any of
    // them changes. Layout leaves at least one row even for empty text, and the functions that
    // index by LineOf depend on that.
    std::vector<Line> lines;
    // Used as a divisor in hit testing and row counting; Layout keeps it at 1 or more.
    int lineHeight = 13;
};

// EditProc clears the stored pointer before deleting the state, so comparing Get(hwnd) with &e
// after a notification tells whether the control survived it.
Edit* Get(HWND hwnd) { return ControlState<Edit>(hwnd); }
// Read from the window each time, so EM_SETREADONLY and EM_SETPASSWORDCHAR take effect without a
// copy to keep in step.
DWORD Style(const Edit& e) { return static_cast<DWORD>(GetWindowLong(e.hwnd, GWL_STYLE)); }
bool Multi(const Edit& e) { return (Style(e) & ES_MULTILINE) != 0; }
bool ReadOnly(const Edit& e) { return (Style(e) & ES_READONLY) != 0; }
// Masking applies to single-line edits only; a multi-line edit ignores ES_PASSWORD.
bool Password(const Edit& e) { return !Multi(e) && (Style(e) & ES_PASSWORD) != 0 && e.password != 0; }
// A multi-line edit wraps unless ES_AUTOHSCROLL asks for sideways scrolling instead.
bool Wraps(const Edit& e) { return Multi(e) && (Style(e) & ES_AUTOHSCROLL) == 0; }
std::size_t SelMin(const Edit& e) { return std::min(e.anchor, e.caret); }
std::size_t SelMax(const Edit& e) { return std::max(e.anchor, e.caret); }

// UTF-8 continuation bytes have the top bits 10, so any other byte starts a character.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Moves off to a boundary at or before pos.
std::size_t Snap(const std::string& t, std::size_t pos)
{
    // Offsets past the end become the end, which is itself a valid boundary and so passes both
    // steps below unchanged.
    pos = std::min(pos, t.size());
    while (pos > 0 && pos < t.size() && Continuation(t[pos]))
        --pos;
    // In "a\r\nb", offset 2 lies between CR and LF and becomes 1.
    if (pos > 0 && pos < t.size() && t[pos - 1] == '\r' && t[pos] == '\n')
        --pos;
    return pos;
}

// Start of the character before pos, which must be a boundary itself. CR LF counts as one
// character: in "a\r\n" offset 3 goes to 1. At 0 it stays put.
std::size_t Prev(const std::string& t, std::size_t pos)
{
    if (pos == 0)
        return 0;
    if (pos >= 2 && t[pos - 2] == '\r' && t[pos - 1] == '\n')
        return pos - 2;
    --pos;
    while (pos > 0 && Continuation(t[pos]))
        --pos;
    return pos;
}

// Mirror of Prev. It stops at the end of the text, so a loop stepping with Next needs its own exit
// when it reaches its last offset.
std::size_t Next(const std::string& t, std::size_t pos)
{
    if (pos >= t.size())
        return t.size();
    if (t[pos] == '\r' && pos + 1 < t.size() && t[pos + 1] == '\n')
        return pos + 2;
    ++pos;
    while (pos < t.size() && Continuation(t[pos]))
        ++pos;
    return pos;
}

// Skips spaces first and then the word: in "ab cd " offset 6 goes to 3. Line breaks count as
// spaces, so the move crosses lines. Testing the single byte before pos is enough, because no byte
// of a multi-byte character equals an ASCII space.
std::size_t WordLeft(const std::string& t, std::size_t pos)
{
    while (pos > 0 && Space(t[pos - 1]))
        pos = Prev(t, pos);
    while (pos > 0 && !Space(t[pos - 1]))
        pos = Prev(t, pos);
    return pos;
}

// Skips the rest of the word and then the spaces, landing on the start of the next word: in "ab
// cd" offset 0 goes to 3.
std::size_t WordRight(const std::string& t, std::size_t pos)
{
    while (pos < t.size() && !Space(t[pos]))
        pos = Next(t, pos);
    while (pos < t.size() && Space(t[pos]))
        pos = Next(t, pos);
    return pos;
}

// SendMessage returns after the parent has handled the code, and that handler may destroy this
// control. Treat e as possibly deleted afterwards: copy the HWND beforehand and check Get(hwnd)
// before touching e again.
void Notify(const Edit& e, UINT code)
{
    HWND parent = GetParent(e.hwnd);
    if (parent != nullptr)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(e.hwnd), code), reinterpret_cast<LPARAM>(e.hwnd));
}

HFONT Font(const Edit& e)
{
    return e.font != nullptr ? e.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// A context for measuring in the edit's font.
class Measure {
public:
    explicit Measure(const Edit& e)
    {
        dc_.CreateCompatibleDC(nullptr);
        // Without the font selected here, widths would come from the DC's default font and not
        // match what Paint draws.
        old_ = dc_.SelectObject(static_cast<HGDIOBJ>(Font(e)));
    }
    // Runs before dc_ is destroyed, so the edit's font is no longer selected when the DC goes
    // away.
    ~Measure() { dc_.SelectObject(old_); }
    CDC& dc() { return dc_; }

private:
    CDC dc_;
    HGDIOBJ old_ = nullptr;
};

// What the line [a, b) shows: the text, or one password character a character.
std::string Shown(const Edit& e, std::size_t a, std::size_t b)
{
    if (!Password(e))
        return e.text.substr(a, b - a);
    std::string out;
    // Counts character starts, so a two-byte "é" followed by "1" shows two password characters for
    // three bytes.
    for (std::size_t i = a; i < b; ++i)
        if (!Continuation(e.text[i]))
            out += e.password;
    return out;
}

// x of every byte offset of [a, b), relative to the line's start (b - a + 1 values).
std::vector<int> Positions(const Edit& e, CDC& dc, std::size_t a, std::size_t b)
{
    std::vector<int> xs(b - a + 1, 0);
    if (b == a)
        return xs;
    const std::string shown = Shown(e, a, b);
    std::vector<int> dx(shown.size(), 0);
    int fit = 0;
    SIZE size{};
    // dx[n] receives the width up to and including byte n of the shown text, so the x of an offset
    // is the entry before it.
    dc.GetTextExtentExPoint(shown.c_str(), static_cast<int>(shown.size()), INT_MAX, &fit, dx.data(), &size);
    if (Password(e)) {
        // Offset i shows after one password character per character before it.
        std::size_t k = 0;
        // Traced for "é1" (3 bytes) with a mask of width w: dx is {w, 2w}. Offset 0 gives 0,
        // offset 1 lies inside "é" and repeats 0, offset 2 gives dx[0] = w, and offset 3 gives
        // dx[1] = 2w.
        for (std::size_t i = a; i <= b; ++i) {
            const bool inside = i < b && Continuation(e.text[i]);
            xs[i - a] = inside ? xs[i - a - 1] : (k == 0 ? 0 : dx[k - 1]);
            if (i < b && !inside)
                ++k;
        }
        return xs;
    }
    for (std::size_t i = a + 1; i <= b; ++i) {
        // A byte inside a character takes the character's start.
        xs[i - a] = (i < b && Continuation(e.text[i])) ? xs[i - a - 1] : dx[i - a - 1];
    }
    return xs;
}

// The area text is laid out in, in client coordinates. It needs a current lineHeight for a
// single-line edit: with a client height of 21 and rows of 13, the text runs from 4 to 17.
RECT FormatRect(const Edit& e)
{
    RECT r{};
    GetClientRect(e.hwnd, &r);
    r.left += e.marginLeft;
    r.right -= e.marginRight;
    // Margins wider than the window would give a negative width; this makes it zero.
    if (r.right < r.left)
        r.right = r.left;
    if (!Multi(e)) {
        // One line, centred in the height it has.
        const int h = r.bottom - r.top;
        if (h > e.lineHeight)
            r.top += (h - e.lineHeight) / 2;
        r.bottom = r.top + e.lineHeight;
    } else {
        r.top += 1;
    }
    return r;
}

// Rebuilds lineHeight and all rows from scratch. It leaves caret, topLine and scrollX alone, so
// callers follow it with Refresh or ScrollToCaret to bring those in line with the new rows.
void Layout(Edit& e)
{
    Measure m(e);
    TEXTMETRIC tm{};
    m.dc().GetTextMetrics(&tm);
    e.lineHeight = std::max<int>(1, tm.tmHeight);
    e.lines.clear();
    const std::string& t = e.text;
    if (!Multi(e)) {
        // A single-line edit is one row over the whole text, even if SetText put line breaks into
        // it.
        e.lines.push_back(Line{0, t.size(), t.size()});
        return;
    }
    const RECT fr = FormatRect(e);
    // At least one pixel, so a collapsed window still gets a usable wrap width.
    const int width = std::max<int>(1, fr.right - fr.left);
    std::size_t pos = 0;
    for (;;) {
        std::size_t end = pos;
        while (end < t.size() && t[end] != '\r' && t[end] != '\n')
            ++end;
        std::size_t next = end;
        // CR LF, a lone CR and a lone LF each end a line; only the pair takes two bytes.
        if (end < t.size())
            next = (t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ? end + 2 : end + 1;
        std::size_t a = pos;
        // With room for 6 equal-width characters, "aaa bbb ccc" breaks as follows: 6 characters
        // fit, the last space among them ends at 4, giving row {0, 4, 4}. From 4 the same search
        // gives {4, 8, 8}, and the remaining "ccc" fits and becomes {8, 11, 11} after the loop.
        if (Wraps(e)) {
            // Break after the last space that fits, else after the last character that fits.
            while (a < end) {
                const std::vector<int> xs = Positions(e, m.dc(), a, end);
                if (xs.back() <= width)
                    break;
                std::size_t fitEnd = a;
                for (std::size_t i = Next(t, a); i <= end; i = Next(t, i)) {
                    if (xs[i - a] > width)
                        break;
                    fitEnd = i;
                    // Next can step over the break or stay at the end of the text, so the loop
                    // must leave here and not rely on its condition.
                    if (i == end)
                        break;
                }
                // Even when no character fits, one is taken. Otherwise a would not advance and the
                // loop would never end.
                if (fitEnd == a)
                    fitEnd = Next(t, a);
                std::size_t brk = fitEnd;
                for (std::size_t i = fitEnd; i > a; --i) {
                    if (t[i - 1] == ' ') {
                        brk = i;
                        break;
                    }
                }
                // Further spaces at the wrap are swallowed, so the next row starts with a word.
                // They belong to no row's shown text but lie between its end and next.
                std::size_t after = brk;
                while (after < end && t[after] == ' ')
                    ++after;
                e.lines.push_back(Line{a, brk, after});
                a = after;
            }
        }
        e.lines.push_back(Line{a, end, next});
        if (end >= t.size())
            break;
        pos = next;
        // Text that ends in a break gets an empty last row where the caret can stand: "ab\r\n"
        // gives {0, 2, 4} and {4, 4, 4}.
        if (pos >= t.size()) {
            e.lines.push_back(Line{pos, pos, pos});
            break;
        }
    }
}

// Index of the last row starting at or before pos. An offset inside a break or in swallowed spaces
// belongs to the row before it; one equal to a wrapped row's start belongs to that later row.
int LineOf(const Edit& e, std::size_t pos)
{
    int line = 0;
    for (int i = 0; i < static_cast<int>(e.lines.size()); ++i) {
        if (e.lines[static_cast<std::size_t>(i)].start <= pos)
            line = i;
        else
            break;
    }
    return line;
}

int LineOffsetX(const Edit& e, int width, int lineWidth)
{
    const DWORD style = Style(e);
    // A line as wide as the area starts at the left whatever the alignment, so scrollX can reach
    // its beginning.
    if (lineWidth >= width)
        return 0;
    // With an area of 100 and a line of 40, centring gives 30 and right alignment 60. ES_CENTER
    // wins if both bits are set.
    if ((style & ES_CENTER) != 0)
        return (width - lineWidth) / 2;
    if ((style & ES_RIGHT) != 0)
        return width - lineWidth;
    return 0;
}

// Client coordinates of the place before pos.
POINT PosFromChar(const Edit& e, CDC& dc, std::size_t pos)
{
    const RECT fr = FormatRect(e);
    const int line = LineOf(e, pos);
    const Line& l = e.lines[static_cast<std::size_t>(line)];
    const std::vector<int> xs = Positions(e, dc, l.start, l.end);
    // An offset within the break or swallowed spaces has no x of its own and takes the end of the
    // shown text.
    const std::size_t in = std::min(pos, l.end) - l.start;
    const int x = fr.left + LineOffsetX(e, fr.right - fr.left, xs.back()) + xs[in] - e.scrollX;
    const int y = fr.top + (line - e.topLine) * e.lineHeight;
    return POINT{x, y};
}

std::size_t CharFromPos(const Edit& e, CDC& dc, POINT p)
{
    const RECT fr = FormatRect(e);
    // Integer division rounds toward zero, so points above the area need their own formula or they
    // would land in the top row. With rows of 13, 1 to 13 pixels above gives row -1, and 14 gives
    // -2. This lets a drag above the text select, and so scroll to, earlier rows.
    int line = e.topLine + (p.y < fr.top ? -1 - (fr.top - p.y - 1) / e.lineHeight : (p.y - fr.top) / e.lineHeight);
    line = std::clamp(line, 0, static_cast<int>(e.lines.size()) - 1);
    const Line& l = e.lines[static_cast<std::size_t>(line)];
    const std::vector<int> xs = Positions(e, dc, l.start, l.end);
    const int x = p.x - fr.left - LineOffsetX(e, fr.right - fr.left, xs.back()) + e.scrollX;
    std::size_t best = l.start;
    // Steps by whole characters to the first boundary right of x. A point past the line's end
    // yields l.end, and one left of its start yields l.start.
    for (std::size_t i = l.start; i <= l.end; i = Next(e.text, i)) {
        const int here = xs[i - l.start];
        if (i == l.end || x < here) {
            // Nearer of this boundary and the one before.
            if (i > l.start && x < here) {
                const std::size_t before = Prev(e.text, i);
                // Boundaries at 10 and 17: x = 13 is 3 from the left and 4 from the right, so the
                // left wins; x = 14 takes the right. A tie goes right.
                best = (x - xs[before - l.start] < here - x) ? before : i;
            } else {
                best = i;
            }
            break;
        }
        if (i == l.end)
            break;
    }
    return best;
}

int VisibleLines(const Edit& e)
{
    RECT c{};
    GetClientRect(e.hwnd, &c);
    // Whole rows only, less the one pixel FormatRect leaves at the top of a multi-line edit: a
    // height of 40 holds three rows of 13. Never below 1, so paging still moves.
    return std::max(1, (c.bottom - c.top - 1) / e.lineHeight);
}

void PlaceCaret(Edit& e)
{
    // Without the focus, the caret may belong to another window and must not be moved.
    if (GetFocus() != e.hwnd)
        return;
    Measure m(e);
    const POINT p = PosFromChar(e, m.dc(), e.caret);
    SetCaretPos(p.x, p.y);
}

void ScrollToCaret(Edit& e)
{
    Measure m(e);
    const RECT fr = FormatRect(e);
    const int width = fr.right - fr.left;
    const int line = LineOf(e, e.caret);
    if (Multi(e)) {
        const int visible = VisibleLines(e);
        // Scrolls by the least that brings the caret's row into view, at the top or at the bottom.
        if (line < e.topLine)
            e.topLine = line;
        else if (line >= e.topLine + visible)
            e.topLine = line - visible + 1;
    }
    if (!Wraps(e)) {
        const Line& l = e.lines[static_cast<std::size_t>(line)];
        const std::vector<int> xs = Positions(e, m.dc(), l.start, l.end);
        // Measured from the line's start, without scrollX, so it can be compared with the visible
        // range scrollX to scrollX + width - 1. With width 90 and scrollX 0, x = 120 sets scrollX
        // to 60, which leaves a third of the width free to the right of the caret.
        const int x = xs[std::min(e.caret, l.end) - l.start];
        // Jump by a third of the width, as the classic control does.
        if (x < e.scrollX)
            e.scrollX = std::max(0, x - width / 3);
        else if (x > e.scrollX + width - 1)
            e.scrollX = x - width + width / 3;
        // Text that fits again, for instance after deleting, must not stay shifted out of view.
        if (xs.back() <= width && !Multi(e))
            e.scrollX = 0;
    } else {
        e.scrollX = 0;
    }
}

void Refresh(Edit& e)
{
    // Must come before PlaceCaret, which computes the caret's pixel position from topLine and
    // scrollX.
    ScrollToCaret(e);
    PlaceCaret(e);
    InvalidateRect(e.hwnd, nullptr, TRUE);
}

// The common way to move the caret: equal arguments drop the selection, and the order of the two
// is kept. It sends no notification, so e stays valid after it.
void SetSel(Edit& e, std::size_t anchor, std::size_t caret)
{
    e.anchor = Snap(e.text, anchor);
    e.caret = Snap(e.text, caret);
    e.typing = false;
    Refresh(e);
}

// Must be called before the text or selection changes, as it records the state Undo returns to.
void SaveUndo(Edit& e)
{
    e.undoText = e.text;
    e.undoAnchor = e.anchor;
    e.undoCaret = e.caret;
    e.canUndo = true;
}

// Replaces the selection with what the limit lets in. False when the text
// stayed the same.
bool Replace(Edit& e, std::string insert, bool undoable, bool typing)
{
    const std::size_t a = SelMin(e);
    const std::size_t b = SelMax(e);
    const std::size_t kept = e.text.size() - (b - a);
    bool truncated = false;
    if (kept + insert.size() > e.limit) {
        // The existing text may already exceed the limit, because SetText ignores it. The
        // comparison keeps the unsigned subtraction from wrapping round.
        const std::size_t room = e.limit > kept ? e.limit - kept : 0;
        std::size_t cut = std::min(room, insert.size());
        // The cut may not split a character. With one byte of room and a two-byte "é", cut goes
        // from 1 to 0 and nothing is inserted.
        while (cut > 0 && cut < insert.size() && Continuation(insert[cut]))
            --cut;
        if (cut > 0 && cut < insert.size() && insert[cut - 1] == '\r' && insert[cut] == '\n')
            --cut;
        insert.resize(cut);
        truncated = true;
    }
    // Nothing to remove and nothing to insert leaves undo state and modified flag alone. If a
    // selection exists, it is still deleted even when no inserted text fits.
    if (a == b && insert.empty()) {
        if (truncated)
            Notify(e, EN_MAXTEXT);
        return false;
    }
    if (undoable) {
        // In a run of typing only the first character saves, so one undo removes the whole run.
        if (!(typing && e.typing && e.canUndo))
            SaveUndo(e);
    } else {
        // The saved text would no longer be the state just before the current one, so undo is
        // withdrawn.
        e.canUndo = false;
    }
    e.text.replace(a, b - a, insert);
    e.anchor = e.caret = a + insert.size();
    e.typing = typing;
    e.modified = true;
    Layout(e);
    const HWND hwnd = e.hwnd;
    Notify(e, EN_UPDATE);
    // The EN_UPDATE handler may have destroyed the control. The HWND was copied above because
    // reading e.hwnd would touch freed memory.
    if (Get(hwnd) != &e)
        return true;
    Refresh(e);
    Notify(e, EN_CHANGE);
    if (truncated && Get(hwnd) == &e)
        Notify(e, EN_MAXTEXT);
    return true;
}

void Copy(const Edit& e)
{
    // An empty selection leaves the clipboard's content in place, and a masked edit never hands
    // out its real text.
    if (SelMin(e) == SelMax(e) || Password(e))
        return;
    const std::string part = e.text.substr(SelMin(e), SelMax(e) - SelMin(e));
    if (!OpenClipboard(e.hwnd))
        return;
    EmptyClipboard();
    // CF_TEXT is zero-terminated, hence the extra byte.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, part.size() + 1);
    if (h != nullptr) {
        auto* p = static_cast<char*>(GlobalLock(h));
        std::memcpy(p, part.c_str(), part.size() + 1);
        GlobalUnlock(h);
        // On success the system owns the memory, so it is not freed here.
        SetClipboardData(CF_TEXT, h);
    }
    CloseClipboard();
}

void Clear(Edit& e)
{
    if (ReadOnly(e) || SelMin(e) == SelMax(e))
        return;
    Replace(e, std::string(), true, false);
}

void Paste(Edit& e)
{
    if (ReadOnly(e) || !OpenClipboard(e.hwnd))
        return;
    std::string got;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const auto* p = static_cast<const char*>(GlobalLock(h))) {
            got = p;
            GlobalUnlock(h);
        }
    }
    // The text has been copied and the clipboard is closed before Replace runs, so a parent
    // reacting to EN_CHANGE can open the clipboard itself.
    CloseClipboard();
    if (!Multi(e)) {
        // One line: up to the first break.
        const std::size_t br = got.find_first_of("\r\n");
        if (br != std::string::npos)
            got.resize(br);
    } else {
        std::string crlf;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // A lone LF gains a CR: "a\nb" becomes "a\r\nb", while an existing CR LF passes
            // unchanged.
            if (got[i] == '\n' && (i == 0 || got[i - 1] != '\r'))
                crlf += '\r';
            crlf += got[i];
        }
        got = std::move(crlf);
    }
    if (got.empty())
        return;
    Replace(e, got, true, false);
}

void Undo(Edit& e)
{
    if (!e.canUndo)
        return;
    // Swapping keeps the undone state. After typing turned "ab" into "abc", undo leaves "ab" shown
    // and "abc" saved. canUndo stays set, so the next undo brings "abc" back.
    std::swap(e.text, e.undoText);
    std::swap(e.anchor, e.undoAnchor);
    std::swap(e.caret, e.undoCaret);
    e.anchor = Snap(e.text, e.anchor);
    e.caret = Snap(e.text, e.caret);
    // The next typed character must save a fresh state instead of joining the run that was undone.
    e.typing = false;
    e.modified = true;
    Layout(e);
    const HWND hwnd = e.hwnd;
    Notify(e, EN_UPDATE);
    if (Get(hwnd) != &e)
        return;
    Refresh(e);
    Notify(e, EN_CHANGE);
}

// Replaces everything and resets caret, scrolling, undo and the modified flag. Null counts as
// empty text. WM_CREATE passes notify as false so that the initial text raises no EN_UPDATE or
// EN_CHANGE.
void SetText(Edit& e, const char* text, bool notify)
{
    e.text = text != nullptr ? text : "";
    e.anchor = e.caret = 0;
    e.scrollX = 0;
    e.topLine = 0;
    e.canUndo = false;
    e.typing = false;
    e.modified = false;
    Layout(e);
    if (!notify) {
        Refresh(e);
        return;
    }
    const HWND hwnd = e.hwnd;
    Notify(e, EN_UPDATE);
    if (Get(hwnd) != &e)
        return;
    Refresh(e);
    Notify(e, EN_CHANGE);
}

// The high bit means the key is down; the low bit is the toggle state and is ignored.
bool KeyDown(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

void Beep() { MessageBeep(0xFFFFFFFF); }

// Takes one UTF-16 unit per call. Characters outside the basic plane arrive as two calls and are
// joined through highSurrogate.
void OnChar(Edit& e, WPARAM wParam)
{
    unsigned cp = static_cast<unsigned>(wParam & 0xFFFF);
    if (cp >= 0xD800 && cp < 0xDC00) {
        e.highSurrogate = static_cast<WCHAR>(cp);
        return;
    }
    if (cp >= 0xDC00 && cp < 0xE000) {
        // A low surrogate with no high one before it is dropped.
        if (e.highSurrogate == 0)
            return;
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        cp = 0x10000 + ((e.highSurrogate - 0xD800u) << 10) + (cp - 0xDC00u);
    }
    e.highSurrogate = 0;
    switch (cp) {
    case 0x01:   // Ctrl+A
        SetSel(e, 0, e.text.size());
        return;
    case 0x03:   // Ctrl+C
        Copy(e);
        return;
    case 0x16:   // Ctrl+V
        Paste(e);
        return;
    case 0x18:   // Ctrl+X
        if (!ReadOnly(e)) {
            Copy(e);
            Clear(e);
        }
        return;
    case 0x1A:   // Ctrl+Z
        Undo(e);
        return;
    case 0x08:   // Backspace
    case 0x7F:   // Ctrl+Backspace: the word before
        if (ReadOnly(e)) {
            Beep();
            return;
        }
        if (e.anchor == e.caret) {
            if (e.caret == 0)
                return;
            // Selecting the text to delete lets Replace do the work. SaveUndo then records this
            // widened selection, so undo restores the text with the deleted part selected.
            e.anchor = cp == 0x08 ? Prev(e.text, e.caret) : WordLeft(e.text, e.caret);
        }
        Replace(e, std::string(), true, false);
        return;
    case '\r':
    case '\n':
        if (!Multi(e) || ReadOnly(e))
            return;
        // CR and LF both insert the pair, which keeps typed breaks uniform. Passing typing as true
        // makes Enter part of the current undo run.
        Replace(e, "\r\n", true, true);
        return;
    case '\t':
        if (!Multi(e) || ReadOnly(e))
            return;
        break;
    default:
        // Remaining control characters, such as Esc, are ignored without a beep.
        if (cp < 0x20)
            return;
        break;
    }
    const DWORD style = Style(e);
    // The digit test covers typed characters only; Paste and EM_REPLACESEL do not come through
    // here.
    if (ReadOnly(e) || ((style & ES_NUMBER) != 0 && (cp < '0' || cp > '9'))) {
        Beep();
        return;
    }
    // Case conversion covers ASCII and Latin-1, where the two cases lie 0x20 apart: "é" 0xE9
    // becomes 0xC9. 0xF7 and 0xD7 are the division and multiplication signs and are left alone.
    if ((style & ES_UPPERCASE) != 0 && ((cp >= 'a' && cp <= 'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)))
        cp -= 0x20;
    else if ((style & ES_LOWERCASE) != 0 && ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)))
        cp += 0x20;
    std::string s;
    textenc::AppendUtf8(s, static_cast<char32_t>(cp));
    Replace(e, s, true, true);
}

// The movement keys only choose a new caret offset; the end of the function applies it, keeping
// the anchor when Shift is held and collapsing the selection otherwise. Keys that edit return
// early.
void OnKeyDown(Edit& e, int vk)
{
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    const std::string& t = e.text;
    std::size_t to = e.caret;
    switch (vk) {
    case VK_LEFT:
        // A plain arrow with a selection goes to its edge instead of one character past it.
        if (!shift && e.anchor != e.caret && !ctrl) {
            to = SelMin(e);
        } else {
            to = ctrl ? WordLeft(t, e.caret) : Prev(t, e.caret);
        }
        break;
    case VK_RIGHT:
        if (!shift && e.anchor != e.caret && !ctrl) {
            to = SelMax(e);
        } else {
            to = ctrl ? WordRight(t, e.caret) : Next(t, e.caret);
        }
        break;
    case VK_HOME:
        to = ctrl || !Multi(e) ? 0 : e.lines[static_cast<std::size_t>(LineOf(e, e.caret))].start;
        break;
    case VK_END:
        to = ctrl || !Multi(e) ? t.size() : e.lines[static_cast<std::size_t>(LineOf(e, e.caret))].end;
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!Multi(e)) {
            // A single line takes Up and Down as Left and Right.
            if (vk == VK_UP || vk == VK_DOWN) {
                // The recursive call reads Shift and Ctrl again, so Shift+Up extends the selection
                // just as Shift+Left does.
                OnKeyDown(e, vk == VK_UP ? VK_LEFT : VK_RIGHT);
            }
            return;
        }
        const int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : VisibleLines(e);
        const int line = LineOf(e, e.caret);
        const int target = std::clamp(line + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step), 0,
                                      static_cast<int>(e.lines.size()) - 1);
        // Already on the first or last row: the caret stays, but without Shift the selection is
        // still dropped.
        if (target == line)
            break;
        Measure m(e);
        POINT p = PosFromChar(e, m.dc(), e.caret);
        // Paging scrolls the view by as many rows as the caret moves, so the caret keeps its
        // height in the window where possible.
        if (vk == VK_PRIOR || vk == VK_NEXT)
            e.topLine = std::clamp(e.topLine + target - line, 0, static_cast<int>(e.lines.size()) - 1);
        // Keeps the caret's x and aims at the target row. This must use the topLine just set,
        // since CharFromPos works from the same value.
        p.y = FormatRect(e).top + (target - e.topLine) * e.lineHeight;
        to = CharFromPos(e, m.dc(), p);
        break;
    }
    case VK_DELETE:
        if (shift) {   // Shift+Delete cuts
            if (!ReadOnly(e)) {
                Copy(e);
                Clear(e);
            }
            return;
        }
        if (ReadOnly(e)) {
            Beep();
            return;
        }
        if (e.anchor == e.caret) {
            if (e.caret >= t.size())
                return;
            // As with Backspace, the range is selected first, here with the anchor after the
            // caret.
            e.anchor = ctrl ? WordRight(t, e.caret) : Next(t, e.caret);
        }
        Replace(e, std::string(), true, false);
        return;
    case VK_INSERT:
        if (ctrl)
            Copy(e);
        else if (shift)
            Paste(e);
        return;
    default:
        return;
    }
    if (shift)
        SetSel(e, e.anchor, to);
    else
        SetSel(e, to, to);
}

void Paint(Edit& e)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(e.hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    const bool enabled = IsWindowEnabled(e.hwnd) != FALSE;
    // Read-only and disabled edits ask for colours as a static control does, so the parent can
    // tell them from editable ones.
    const UINT ctl = (ReadOnly(e) || !enabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    HWND parent = GetParent(e.hwnd);
    HGDIOBJ oldFont = dc->SelectObject(static_cast<HGDIOBJ>(Font(e)));
    auto brush = reinterpret_cast<HBRUSH>(parent != nullptr ? SendMessage(parent, ctl, reinterpret_cast<WPARAM>(hdc),
                                                                          reinterpret_cast<LPARAM>(e.hwnd))
                                                            : 0);
    // No parent, or a parent that returned nothing, falls back to the default brush.
    if (brush == nullptr)
        brush = reinterpret_cast<HBRUSH>(
            DefWindowProc(e.hwnd, ctl, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(e.hwnd)));
    RECT client{};
    GetClientRect(e.hwnd, &client);
    FillRect(hdc, &client, brush);
    // Read after the colour message, because its handler sets the text colour on this DC. A
    // disabled edit ignores that choice and is drawn grey.
    const COLORREF textColor = enabled ? dc->GetTextColor() : GetSysColor(COLOR_GRAYTEXT);

    const RECT fr = FormatRect(e);
    // Saved after the parent's colours are set; the matching restore undoes the clipping,
    // background mode and text colours used below.
    const int saved = dc->SaveDC();
    RECT clip = fr;
    if (Multi(e))
        clip.bottom = client.bottom;
    dc->IntersectClipRect(&clip);
    dc->SetBkMode(TRANSPARENT);
    const bool focused = GetFocus() == e.hwnd;
    const bool showSel = (focused || (Style(e) & ES_NOHIDESEL) != 0) && SelMin(e) != SelMax(e);
    const int width = fr.right - fr.left;
    // One more row than fits in full, so a partly visible last row is drawn too.
    const int last = std::min(static_cast<int>(e.lines.size()), e.topLine + VisibleLines(e) + 1);
    for (int i = e.topLine; i < last; ++i) {
        const Line& l = e.lines[static_cast<std::size_t>(i)];
        const std::vector<int> xs = Positions(e, *dc, l.start, l.end);
        const int x0 = fr.left + LineOffsetX(e, width, xs.back()) - e.scrollX;
        const int y = fr.top + (i - e.topLine) * e.lineHeight;
        const std::string shown = Shown(e, l.start, l.end);
        // Set again for each row, since drawing a selected part leaves the highlight colour
        // behind.
        dc->SetTextColor(textColor);
        dc->TextOut(x0, y, shown.c_str(), static_cast<int>(shown.size()));
        if (!showSel)
            continue;
        // Clamping to the row makes a and b equal when the selection lies elsewhere, so such rows
        // are skipped.
        const std::size_t a = std::clamp(SelMin(e), l.start, l.end);
        std::size_t b = std::clamp(SelMax(e), l.start, l.end);
        // A selected line break shows as a little block.
        const bool breakSelected = SelMax(e) > l.end && SelMin(e) <= l.end && l.next > l.end;
        // An empty row inside a selection has a == b but still shows its block. With "ab\r\ncd"
        // selected from 1 to 5, the first row highlights "b" plus a block of lineHeight / 3, which
        // is 4 pixels for 13.
        if (a == b && !breakSelected)
            continue;
        const int xa = x0 + xs[a - l.start];
        const int xb = x0 + xs[b - l.start] + (breakSelected && b == l.end ? e.lineHeight / 3 : 0);
        // Covers the normal text already drawn; the selected part is then drawn again from the
        // same x values, so its characters stay in place.
        dc->FillSolidRect(xa, y, xb - xa, e.lineHeight, GetSysColor(COLOR_HIGHLIGHT));
        if (b > a) {
            const std::string part = Shown(e, a, b);
            dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            dc->TextOut(xa, y, part.c_str(), static_cast<int>(part.size()));
        }
    }
    // The caret is ours to draw: the window manager keeps only its state.
    const CaretState caret = GetCaretState();
    // The caret is part of the painted content, so whatever moves, shows or hides it must also
    // invalidate the window.
    if (caret.hwnd == e.hwnd && caret.hideCount == 0)
        dc->FillSolidRect(caret.pos.x, caret.pos.y, std::max<int>(1, caret.size.cx), caret.size.cy,
                          GetSysColor(COLOR_WINDOWTEXT));
    dc->RestoreDC(saved);
    dc->SelectObject(oldFont);
    EndPaint(e.hwnd, &ps);
}

// Lengths are in bytes and leave out the line break. A negative argument asks about the selection
// instead.
LRESULT LineLength(const Edit& e, LPARAM ch)
{
    if (ch >= 0) {
        const Line& l = e.lines[static_cast<std::size_t>(LineOf(e, Snap(e.text, static_cast<std::size_t>(ch))))];
        return static_cast<LRESULT>(l.end - l.start);
    }
    // -1: the characters of the selection's lines that are not selected.
    const Line& first = e.lines[static_cast<std::size_t>(LineOf(e, SelMin(e)))];
    const Line& last = e.lines[static_cast<std::size_t>(LineOf(e, SelMax(e)))];
    if (SelMin(e) == SelMax(e))
        return static_cast<LRESULT>(first.end - first.start);
    // For "hello world" with 2 to 4 selected this is 2 + 7 = 9. The min keeps the subtraction from
    // wrapping when the selection ends inside the last row's break.
    return static_cast<LRESULT>((SelMin(e) - first.start) + (last.end - std::min(last.end, SelMax(e))));
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Edit* e = Get(hwnd);
    // State is created here, before WM_CREATE, so messages in between already find it.
    if (message == WM_NCCREATE) {
        e = new Edit;
        e->hwnd = hwnd;
        SetControlState(hwnd, e);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Messages outside the span from WM_NCCREATE to WM_NCDESTROY have no state and get default
    // handling.
    if (e == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);

    switch (message) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // lpszName can hold a resource number instead of a pointer and must not be read as text
        // then.
        const char* text = cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "";
        SetText(*e, text, false);
        return 0;
    }
    case WM_NCDESTROY:
        // Detached before the delete so that Get returns null to any code still running further up
        // the call stack, such as a notifying Replace.
        SetControlState(hwnd, nullptr);
        delete e;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
        Paint(*e);
        return 0;
    case WM_ERASEBKGND:
        return 1;   // the paint fills with the parent's brush
    case WM_SIZE:
    case WM_STYLECHANGED:
        Layout(*e);
        Refresh(*e);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        e->font = reinterpret_cast<HFONT>(wParam);
        Layout(*e);
        if (GetFocus() == hwnd) {
            // The caret's height follows the font, so a focused edit needs a new one.
            CreateCaret(hwnd, nullptr, 1, e->lineHeight);
            ShowCaret(hwnd);
        }
        ScrollToCaret(*e);
        PlaceCaret(*e);
        if (LOWORD(lParam) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(e->font);
    case WM_SETTEXT:
        SetText(*e, reinterpret_cast<LPCSTR>(lParam), true);
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (buffer == nullptr || wParam == 0)
            return 0;
        // wParam counts the terminating zero. The loop below then drops a partial character: a
        // buffer of 2 gives "é" no room, and the result is empty.
        std::size_t n = std::min(e->text.size(), static_cast<std::size_t>(wParam) - 1);
        while (n > 0 && n < e->text.size() && Continuation(e->text[n]))
            --n;
        std::memcpy(buffer, e->text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(e->text.size());
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (Multi(*e)) {
            code |= DLGC_WANTALLKEYS;
            // The dialog keeps Tab, Esc, and Enter unless the edit wants returns.
            if (const auto* msg = reinterpret_cast<const MSG*>(lParam)) {
                if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) {
                    const int key = static_cast<int>(msg->wParam);
                    const bool wantReturn = (Style(*e) & ES_WANTRETURN) != 0;
                    // Clearing the flag leaves these keys to the dialog for navigation, default
                    // button and cancel.
                    if ((key == VK_RETURN && !wantReturn) || key == VK_TAB || key == VK_ESCAPE)
                        code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
                }
            }
        }
        return code;
    }
    case WM_SETFOCUS:
        CreateCaret(hwnd, nullptr, 1, e->lineHeight);
        PlaceCaret(*e);
        ShowCaret(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        // Sent last, because the parent may destroy the control while handling it.
        Notify(*e, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        e->dragging = false;
        HideCaret(hwnd);
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(*e, EN_KILLFOCUS);
        return 0;
    case WM_CHAR:
        OnChar(*e, wParam);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(*e, static_cast<int>(wParam));
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        e = Get(hwnd);   // the focus notifications may have destroyed us
        if (e == nullptr)
            return 0;
        Measure m(*e);
        const std::size_t at = CharFromPos(*e, m.dc(), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Shift+click extends from the existing anchor.
        SetSel(*e, (wParam & MK_SHIFT) != 0 ? e->anchor : at, at);
        e->dragging = true;
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (e->dragging && GetCapture() == hwnd) {
            Measure m(*e);
            const std::size_t at = CharFromPos(*e, m.dc(), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            // Moves that stay on the same boundary are skipped, which avoids a repaint per mouse
            // message.
            if (at != e->caret)
                SetSel(*e, e->anchor, at);
        }
        return 0;
    case WM_LBUTTONUP:
        if (e->dragging) {
            // Cleared first because ReleaseCapture triggers WM_CAPTURECHANGED, which comes back
            // into this procedure.
            e->dragging = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        e->dragging = false;
        return 0;
    case WM_LBUTTONDBLCLK: {
        Measure m(*e);
        const std::size_t at = CharFromPos(*e, m.dc(), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        const std::string& t = e->text;
        // The run of word (or of space) characters under the pointer.
        const bool space = at < t.size() ? Space(t[at]) : (at > 0 && Space(t[at - 1]));
        std::size_t a = at;
        std::size_t b = at;
        // In "foo bar" a double click at 5 selects 4 to 7. Line breaks end the run on both sides,
        // so it stays within its line.
        while (a > 0 && Space(t[a - 1]) == space && t[a - 1] != '\n' && t[a - 1] != '\r')
            a = Prev(t, a);
        while (b < t.size() && Space(t[b]) == space && t[b] != '\n' && t[b] != '\r')
            b = Next(t, b);
        SetSel(*e, a, b);
        return 0;
    }
    case WM_COPY:
        Copy(*e);
        return 0;
    case WM_CUT:
        if (!ReadOnly(*e)) {
            Copy(*e);
            Clear(*e);
        }
        return 0;
    case WM_PASTE:
        Paste(*e);
        return 0;
    case WM_CLEAR:
        Clear(*e);
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (!e->canUndo)
            return FALSE;
        Undo(*e);
        return TRUE;
    case EM_CANUNDO:
        return e->canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        e->canUndo = false;
        e->typing = false;
        e->undoText.clear();
        return 0;
    case EM_GETSEL: {
        const auto start = static_cast<DWORD>(SelMin(*e));
        const auto end = static_cast<DWORD>(SelMax(*e));
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = end;
        // The packed result holds 16 bits per offset and stops at 0xFFFF; callers with longer text
        // need the two pointers.
        return static_cast<LRESULT>(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF)));
    }
    case EM_SETSEL: {
        const auto start = static_cast<INT_PTR>(wParam);
        const auto end = static_cast<INT_PTR>(lParam);
        const std::size_t size = e->text.size();
        if (start < 0) {   // -1 drops the selection, the caret stays
            SetSel(*e, e->caret, e->caret);
            return 0;
        }
        const std::size_t a = std::min(static_cast<std::size_t>(start), size);
        // An end of -1 means the end of the text, so (0, -1) selects all. A start beyond the end
        // is kept as given: (5, 2) puts the anchor at 5 and the caret at 2.
        const std::size_t b = end < 0 ? size : std::min(static_cast<std::size_t>(end), size);
        SetSel(*e, a, b);
        return 0;
    }
    case EM_REPLACESEL:
        // Null text counts as empty and deletes the selection. wParam says whether the change can
        // be undone.
        Replace(*e, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "", wParam != 0, false);
        return 0;
    case EM_SCROLLCARET:
        Refresh(*e);
        return TRUE;
    case EM_LIMITTEXT:   // EM_SETLIMITTEXT has the same number
        // Lowering the limit does not shorten text already present; it restricts later insertions.
        e->limit = wParam == 0 ? kNoLimit : static_cast<std::size_t>(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(e->limit);
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(e->lines.size());
    case EM_LINEINDEX: {
        const auto line = static_cast<INT_PTR>(wParam);
        // -1 asks for the row holding the caret. With wrapping on, indexes count displayed rows,
        // not paragraphs.
        if (line < 0)
            return static_cast<LRESULT>(e->lines[static_cast<std::size_t>(LineOf(*e, e->caret))].start);
        if (static_cast<std::size_t>(line) >= e->lines.size())
            return -1;
        return static_cast<LRESULT>(e->lines[static_cast<std::size_t>(line)].start);
    }
    case EM_LINELENGTH:
        return LineLength(*e, static_cast<LPARAM>(static_cast<INT_PTR>(wParam)));
    case EM_LINEFROMCHAR: {
        const auto ch = static_cast<INT_PTR>(wParam);
        if (ch < 0)
            return LineOf(*e, SelMin(*e));
        return LineOf(*e, Snap(e->text, static_cast<std::size_t>(ch)));
    }
    case EM_GETLINE: {
        const auto line = Multi(*e) ? static_cast<std::size_t>(wParam) : 0;
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (buffer == nullptr || line >= e->lines.size())
            return 0;
        // The caller stores the buffer's size in its first WORD. It is copied out with memcpy
        // since a char buffer need not be aligned, and it must be read before the text overwrites
        // it. No terminating zero is written.
        WORD max = 0;
        std::memcpy(&max, buffer, sizeof(max));
        const Line& l = e->lines[line];
        std::size_t n = std::min<std::size_t>(l.end - l.start, max);
        while (n > 0 && l.start + n < l.end && Continuation(e->text[l.start + n]))
            --n;
        std::memcpy(buffer, e->text.data() + l.start, n);
        return static_cast<LRESULT>(n);
    }
    case WM_MOUSEWHEEL:
        if (!Multi(*e))
            return DefWindowProc(hwnd, message, wParam, lParam);
        // Three lines a notch; the caret stays where it is.
        e->topLine = std::clamp(e->topLine - GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA, 0,
                                std::max(0, static_cast<int>(e->lines.size()) - VisibleLines(*e)));
        // The caret's offset is unchanged, but its pixel position moves with topLine.
        PlaceCaret(*e);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_LINESCROLL:
        if (!Multi(*e))
            return FALSE;
        // Unlike the wheel, this can scroll until the last row is at the top. The horizontal
        // amount in wParam is not used.
        e->topLine = std::clamp(e->topLine + static_cast<int>(lParam), 0,
                                std::max(0, static_cast<int>(e->lines.size()) - 1));
        PlaceCaret(*e);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_GETFIRSTVISIBLELINE:
        return Multi(*e) ? e->topLine : static_cast<LRESULT>(0);
    case EM_POSFROMCHAR: {
        // An offset equal to the size is accepted and gives the place after the last character.
        if (wParam > e->text.size())
            return -1;
        Measure m(*e);
        const POINT p = PosFromChar(*e, m.dc(), Snap(e->text, static_cast<std::size_t>(wParam)));
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }
    case EM_CHARFROMPOS: {
        Measure m(*e);
        const std::size_t at =
            CharFromPos(*e, m.dc(), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Low word: the byte offset, capped at 0xFFFF. High word: the row, computed from the
        // uncapped offset.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min<std::size_t>(at, 0xFFFF)),
                                             static_cast<WORD>(LineOf(*e, at))));
    }
    case EM_GETRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = FormatRect(*e);
        return 0;
    case EM_SETREADONLY: {
        LONG style = GetWindowLong(hwnd, GWL_STYLE);
        style = wParam != 0 ? (style | static_cast<LONG>(ES_READONLY)) : (style & ~static_cast<LONG>(ES_READONLY));
        SetWindowLong(hwnd, GWL_STYLE, style);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_GETMODIFY:
        return e->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        e->modified = wParam != 0;
        return 0;
    case EM_SETPASSWORDCHAR: {
        // Limited to ASCII so that each mask character is one byte, which Positions relies on when
        // it indexes dx by character count.
        e->password = static_cast<char>(wParam & 0x7F);
        LONG style = GetWindowLong(hwnd, GWL_STYLE);
        style = e->password != 0 ? (style | static_cast<LONG>(ES_PASSWORD)) : (style & ~static_cast<LONG>(ES_PASSWORD));
        SetWindowLong(hwnd, GWL_STYLE, style);
        Layout(*e);
        Refresh(*e);
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return (Style(*e) & ES_PASSWORD) != 0 ? static_cast<LRESULT>(static_cast<unsigned char>(e->password)) : 0;
    case EM_SETMARGINS: {
        int left = LOWORD(lParam);
        int right = HIWORD(lParam);
        if (wParam == EC_USEFONTINFO) {
            Measure m(*e);
            TEXTMETRIC tm{};
            m.dc().GetTextMetrics(&tm);
            // Half the average character width on both sides: 6 gives 3. wParam is then rewritten
            // so that both assignments below apply.
            left = right = std::max<int>(1, tm.tmAveCharWidth / 2);
            wParam = EC_LEFTMARGIN | EC_RIGHTMARGIN;
        }
        if ((wParam & EC_LEFTMARGIN) != 0)
            e->marginLeft = left;
        if ((wParam & EC_RIGHTMARGIN) != 0)
            e->marginRight = right;
        // Margins change the wrap width, so the rows must be rebuilt before repainting.
        Layout(*e);
        Refresh(*e);
        return 0;
    }
    case EM_GETMARGINS:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(e->marginLeft), static_cast<WORD>(e->marginRight)));
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterEditClass()
{
    // CS_DBLCLKS is required for WM_LBUTTONDBLCLK to arrive; without it word selection by double
    // click would not work.
    RegisterControlClass("EDIT", &EditProc, CS_DBLCLKS | CS_GLOBALCLASS, LoadCursor(nullptr, IDC_IBEAM));
}

}  // namespace user::controls
