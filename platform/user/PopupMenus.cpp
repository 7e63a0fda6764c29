// The menu loop: pop-up menu windows ("#32768") for TrackPopupMenu and for
// the bar's pop-ups, laid out from the menu's items and driven by a nested
// message loop that takes the thread's mouse and keyboard input while it runs.

#include "platform/user/Menus.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Input.h"
#include "platform/user/MenuDetail.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/ControlTypes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Runs one menu session at a time through g_loop, which points at a Loop on the stack of
// BarHandler or TrackPopupMenuEx. The session's levels vector is the stack of open pop-ups, root
// first. Each menu is copied by ReadItems, measured by LayOut, placed by PlaceFirst or PlaceSub,
// then shown and pushed by ShowLevel. Run takes messages and hands input to Mouse, Key and
// Character, which move the highlight, open or close levels, or set done. RunLoop then closes the
// windows, and the choice goes back as an id or is posted by PostChoice. Messages to the owner run
// its code in the middle of this, so state is tested again after many of them.
constexpr int kBorder = 3;            // the classic raised frame and its padding
constexpr int kSeparatorHeight = 9;
constexpr int kArrowWidth = 16;       // room for the sub-menu arrow
constexpr int kAccelGap = 16;         // between the text and the accelerator
constexpr int kTextRightPad = 6;
// Identifies the hover timer on the root pop-up's window. Run matches both this id and that
// window, so other timers are dispatched as usual while the menu is up.
constexpr UINT_PTR kShowTimer = 0x4D53;
constexpr WPARAM kMsgfMenu = 2;   // WM_ENTERIDLE's MSGF_MENU

// A snapshot of one menu item, taken by ReadItems when its pop-up opens. Nothing reads the HMENU
// again for an open level, so later changes to the menu show up the next time it is opened.
struct ItemView {
    UINT type = 0;
    UINT state = 0;
    UINT id = 0;
    HMENU sub = nullptr;
    ULONG_PTR data = 0;
    HBITMAP bitmap = nullptr;      // MFT_BITMAP: the whole item; else beside the text
    HBITMAP checked = nullptr;
    HBITMAP unchecked = nullptr;
    std::string text;              // before the '\t'
    std::string accel;             // after it
    RECT rect{};                   // client coordinates
    bool Separator() const { return (type & MF_SEPARATOR) != 0; }
    bool OwnerDraw() const { return (type & MF_OWNERDRAW) != 0; }
    bool Enabled() const { return (state & (MF_GRAYED | MF_DISABLED)) == 0; }
    // Greyed and disabled items can still be highlighted; separators cannot. Code that acts on an
    // item therefore has to test Enabled() as well.
    bool Selectable() const { return !Separator(); }
};

// One open pop-up. ShowLevel stores a copy in g_loop->levels, so that copy is the live one, and a
// reference to an element must not be kept across anything that opens or closes a level.
struct Level {
    HMENU menu = nullptr;
    HWND wnd = nullptr;
    std::vector<ItemView> items;
    // Index into items of the highlighted one, -1 for none. SetSel changes it, since the redraw
    // and WM_MENUSELECT must follow each change.
    int sel = -1;
    int openedFrom = -1;   // the item of the level above that opened it
    SIZE size{};
    bool system = false;
};

// The state of one menu session. done ends Run; chosen is set in addition when an enabled item was
// picked, so done without chosen means the menu was dismissed.
struct Loop {
    HWND owner = nullptr;
    UINT flags = 0;
    // False for TPM_NONOTIFY. It silences Send and WM_MENUCHAR, but not WM_MEASUREITEM and
    // WM_DRAWITEM, without which owner-drawn items would have neither size nor picture.
    bool notify = true;
    bool fromBar = false;
    bool system = false;
    HMENU bar = nullptr;
    int barPos = -1;
    RECT exclude{};
    bool hasExclude = false;
    std::vector<Level> levels;
    bool done = false;
    bool chosen = false;
    // A copy, not a pointer into levels: the levels are already destroyed when RunLoop returns the
    // id and PostChoice reads it.
    ItemView choice;
    bool choiceSystem = false;
    // The sub-menu item the hover timer opens.
    int pendingLevel = -1;
    // Compared with the level's highlight when the timer fires, so a sub-menu does not open for an
    // item that has lost the highlight meanwhile.
    int pendingItem = -1;
    bool pressInside = false;   // a button went down on a pop-up in this loop
    bool pressFromBar = false;  // the bar's press is still held
};

// Null while no menu is up. Most helpers below use it without a test, so they may be called only
// from inside a running session; the public functions and the window procedure's lookup test it
// first.
Loop* g_loop = nullptr;

// Owner-drawn sizes, asked once per item (the menu, the id and the data name it).
std::map<std::tuple<HMENU, UINT, ULONG_PTR>, SIZE>& MeasuredItems()
{
    // Outlives the single session, so reopening a menu does not ask again. An item whose owner
    // wants another size is asked again only under a new menu, id or data value.
    static std::map<std::tuple<HMENU, UINT, ULONG_PTR>, SIZE> measured;
    return measured;
}

LOGFONT MenuFont()
{
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    return ncm.lfMenuFont;
}

bool Notify() { return g_loop != nullptr && g_loop->notify && IsWindow(g_loop->owner); }

// The handler may end the menu, destroy the owner or destroy a menu before this returns. Callers
// that go on afterwards check done, IsWindow or IsMenu again.
void Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Notify())
        SendMessage(g_loop->owner, message, wParam, lParam);
}

std::vector<ItemView> ReadItems(HMENU menu)
{
    std::vector<ItemView> out;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO mi{};
        mi.cbSize = sizeof(mi);
        mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_BITMAP | MIIM_CHECKMARKS;
        GetMenuItemInfo(menu, static_cast<UINT>(i), TRUE, &mi);
        ItemView v;
        v.type = mi.fType;
        v.state = mi.fState;
        v.id = mi.wID;
        v.sub = mi.hSubMenu;
        v.data = mi.dwItemData;
        v.bitmap = mi.hbmpItem;
        v.checked = mi.hbmpChecked;
        v.unchecked = mi.hbmpUnchecked;
        // Holds 511 characters and the terminator. It starts out empty so that an item without
        // text yields an empty string instead of stray bytes.
        char buffer[512] = "";
        GetMenuString(menu, static_cast<UINT>(i), buffer, sizeof(buffer), MF_BYPOSITION);
        const std::string text = buffer;
        const std::size_t tab = text.find('\t');
        // "&Open\tCtrl+O" gives the text "&Open" and the accelerator "Ctrl+O". Without a tab, find
        // returns npos, substr copies the whole string and accel stays empty.
        v.text = text.substr(0, tab);
        if (tab != std::string::npos)
            v.accel = text.substr(tab + 1);
        out.push_back(std::move(v));
    }
    return out;
}

// A null handle or one GetObject cannot describe counts as 0 by 0, so callers can take the maximum
// of sizes without testing for a bitmap first.
SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP bm{};
    if (bitmap == nullptr || GetObject(bitmap, sizeof(bm), &bm) == 0)
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// The width of the check column: the check mark, or the widest item bitmap.
int CheckColumn(const std::vector<ItemView>& items)
{
    int cx = GetSystemMetrics(SM_CXMENUCHECK);
    for (const ItemView& v : items) {
        // Whole-item bitmaps are drawn across the row, not in the check column, so they must not
        // widen it.
        if ((v.type & MF_BITMAP) == 0) {
            cx = std::max<int>(cx, BitmapSize(v.bitmap).cx);
            cx = std::max<int>(cx, BitmapSize(v.checked).cx);
            cx = std::max<int>(cx, BitmapSize(v.unchecked).cx);
        }
    }
    // Marks are centred in the column, so the widest one keeps 2 pixels on each side. DrawItem
    // calls this function too, which keeps drawing in step with the layout.
    return cx + 4;
}

// Looks the size up by menu, id and data, and sends WM_MEASUREITEM on the first request for that
// key. The answer replaces both the width and the height the caller had set.
void MeasureOwnerDrawn(HMENU menu, ItemView& v, SIZE& size)
{
    const auto key = std::make_tuple(menu, v.id, v.data);
    auto it = MeasuredItems().find(key);
    if (it == MeasuredItems().end()) {
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_MENU;
        mis.itemID = v.id;
        // Filled in beforehand, so an owner that does not answer still gets a row of the standard
        // menu height, with width 0.
        mis.itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENU));
        mis.itemData = v.data;
        // Measuring is how the item gets a size: sent even with TPM_NONOTIFY.
        if (g_loop != nullptr && IsWindow(g_loop->owner))
            SendMessage(g_loop->owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        it = MeasuredItems().emplace(key, SIZE{static_cast<LONG>(mis.itemWidth), static_cast<LONG>(mis.itemHeight)})
                 .first;
    }
    size = it->second;
}

// Items in columns (MF_MENUBREAK / MF_MENUBARBREAK start one), each item the
// column's width; the text column and the accelerator column are shared.
void LayOut(Level& level)
{
    // Drops the sizes of destroyed menus, so the cache does not grow with each temporary menu.
    // erase returns the next iterator, so only the other branch advances.
    for (auto it = MeasuredItems().begin(); it != MeasuredItems().end();) {
        if (!IsMenu(std::get<0>(it->first)))
            it = MeasuredItems().erase(it);
        else
            ++it;
    }
    // A memory DC serves for measuring because the pop-up window does not exist yet: its size is
    // the result of this function.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    LOGFONT lf = MenuFont();
    CFont font;
    font.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // Rows fit the taller of text and check mark plus 4 pixels. With a text height of 16 and a
    // check mark of 13 this gives max(20, 17) = 20.
    const int textHeight = std::max<int>(tm.tmHeight + 4, GetSystemMetrics(SM_CYMENUCHECK) + 4);
    const int checkColumn = CheckColumn(level.items);

    struct Column {
        std::size_t first = 0;
        std::size_t end = 0;
        int width = 0;
        int height = 0;
        bool barBreak = false;
    };
    std::vector<Column> columns;
    std::vector<SIZE> sizes(level.items.size());
    std::vector<int> textWidths(level.items.size(), 0);
    std::vector<int> accelWidths(level.items.size(), 0);
    for (std::size_t i = 0; i < level.items.size(); ++i) {
        ItemView& v = level.items[i];
        // The first item opens a column with or without a break flag. A bar break on the first
        // item is ignored, so no dividing line appears left of the first column.
        if (columns.empty() || (i > 0 && (v.type & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0)) {
            Column c;
            c.first = i;
            c.barBreak = (v.type & MF_MENUBARBREAK) != 0 && !columns.empty();
            columns.push_back(c);
        }
        // Text items keep cx at 0, since their width comes from the shared text and accelerator
        // columns. Only owner-drawn and whole-bitmap items bring a width of their own.
        SIZE s{0, textHeight};
        if (v.OwnerDraw()) {
            // Tested before Separator(), so an owner-drawn separator gets its height from the
            // owner and not from kSeparatorHeight. DrawItem tests in the same order.
            MeasureOwnerDrawn(level.menu, v, s);
        } else if (v.Separator()) {
            s = SIZE{0, kSeparatorHeight};
        } else if ((v.type & MF_BITMAP) != 0) {
            const SIZE b = BitmapSize(v.bitmap);
            s = SIZE{b.cx + 4, std::max<LONG>(b.cy + 2, textHeight)};
        } else {
            // The default item is drawn in bold, so it is measured in bold; the normal font would
            // give a column too narrow for it.
            dc.SelectObject((v.state & MF_DEFAULT) != 0 ? &bold : &font);
            RECT r{0, 0, 0, 0};
            dc.DrawText(v.text.c_str(), static_cast<int>(v.text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
            textWidths[i] = r.right - r.left;
            if (!v.accel.empty()) {
                RECT a{0, 0, 0, 0};
                dc.DrawText(v.accel.c_str(), static_cast<int>(v.accel.size()), &a, DT_CALCRECT | DT_SINGLELINE);
                accelWidths[i] = a.right - a.left;
            }
            s.cy = std::max<LONG>(textHeight, BitmapSize(v.bitmap).cy + 2);
        }
        sizes[i] = s;
    }
    // A column ends where the next begins, the last one at the item count. Five items with a break
    // on item 3 give the ranges [0, 3) and [3, 5).
    for (std::size_t c = 0; c < columns.size(); ++c)
        columns[c].end = c + 1 < columns.size() ? columns[c + 1].first : level.items.size();

    int x = kBorder;
    int maxHeight = 0;
    for (Column& c : columns) {
        if (c.barBreak)
            x += 4;   // the etched line between columns
        int textW = 0;
        int accelW = 0;
        int plainW = 0;
        bool anySub = false;
        for (std::size_t i = c.first; i < c.end; ++i) {
            textW = std::max(textW, textWidths[i]);
            accelW = std::max(accelW, accelWidths[i]);
            plainW = std::max<int>(plainW, sizes[i].cx);
            anySub = anySub || level.items[i].sub != nullptr;
        }
        // With a check column of 17, text 60 and accelerator 40 this is 17 + 60 + 16 + 40 + 6 =
        // 139. A sub-menu anywhere in the column adds the arrow's 16, giving 155; a column without
        // accelerators gets the arrow's room in any case.
        int width = checkColumn + textW + (accelW > 0 ? kAccelGap + accelW : 0) + kTextRightPad +
                    (anySub || accelW == 0 ? kArrowWidth : 0);
        width = std::max(width, plainW);
        int y = kBorder;
        for (std::size_t i = c.first; i < c.end; ++i) {
            // Each item gets the full column width, so the highlight and the mouse hit area reach
            // across the column even for short texts.
            level.items[i].rect = RECT{x, y, x + width, y + sizes[i].cy};
            y += sizes[i].cy;
        }
        c.width = width;
        c.height = y - kBorder;
        maxHeight = std::max(maxHeight, c.height);
        x += width;
    }
    // Columns of a bar break are drawn full height; all items of a column
    // share its width (already), so only the frame size is left.
    level.size = SIZE{x + kBorder, maxHeight + 2 * kBorder};
    // A menu without items still gets a visible frame, 2 * 3 + 40 = 46 by 2 * 3 + 4 = 10 pixels,
    // rather than a bare border.
    if (level.items.empty())
        level.size = SIZE{2 * kBorder + 40, 2 * kBorder + 4};
    // The fonts are destroyed before dc, being declared after it. They have to be out of the DC by
    // then, as GDI objects should not be deleted while selected.
    dc.SelectObject(old);
}

void DrawCheck(CDC& dc, const RECT& box, bool radio, COLORREF color)
{
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    if (radio) {
        dc.Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
    } else {
        // The classic tick: three pixels thick.
        for (int k = 0; k < 3; ++k) {
            dc.MoveTo(cx - 4, cy - 1 + k);
            dc.LineTo(cx - 2, cy + 1 + k);
            dc.LineTo(cx + 3, cy - 4 + k);
        }
    }
    // The pen and brush die when this function returns while dc lives on in the caller, so the
    // previous objects go back first.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

// Draws a filled triangle inside the last kArrowWidth pixels of the row. For r.right = 100, x is
// 100 - 8 - 2 = 90 and the tip is at 94, within the strip from 84 to 100.
void DrawArrow(CDC& dc, const RECT& r, COLORREF color)
{
    const int cy = (r.top + r.bottom) / 2;
    const int x = r.right - kArrowWidth / 2 - 2;
    const POINT pts[3] = {{x, cy - 4}, {x + 4, cy}, {x, cy + 4}};
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Polygon(pts, 3);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void BlitBitmap(CDC& dc, HBITMAP bitmap, int x, int y)
{
    const SIZE s = BitmapSize(bitmap);
    // Covers null and unreadable handles as well, since BitmapSize reports both as zero.
    if (s.cx == 0)
        return;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* old = mem.SelectObject(CBitmap::FromHandle(bitmap));
    dc.BitBlt(x, y, s.cx, s.cy, &mem, 0, 0, SRCCOPY);
    // A bitmap can be selected into one DC at a time, so it is let go here for the next draw or
    // for other users of the handle.
    mem.SelectObject(old);
}

// Paints one row completely, background first, so the same call sets and removes a highlight.
// Owner-drawn items, separators and whole bitmaps each return early; the rest draws mark, text,
// accelerator and arrow. The rectangles come from LayOut, which must have run on the level.
void DrawItem(CDC& dc, const Level& level, std::size_t i, UINT action)
{
    const ItemView& v = level.items[i];
    const bool selected = static_cast<int>(i) == level.sel && v.Selectable();
    const RECT& r = v.rect;
    if (v.OwnerDraw()) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = v.id;
        dis.itemAction = action;
        auto bit = [](bool on, UINT flag) { return on ? flag : 0u; };
        dis.itemState = bit(selected, ODS_SELECTED) | bit((v.state & MF_GRAYED) != 0, ODS_GRAYED) |
                        bit((v.state & MF_DISABLED) != 0, ODS_DISABLED) |
                        bit((v.state & MF_CHECKED) != 0, ODS_CHECKED) | bit((v.state & MF_DEFAULT) != 0, ODS_DEFAULT);
        // For menus WM_DRAWITEM carries the menu handle in hwndItem, hence the cast.
        dis.hwndItem = reinterpret_cast<HWND>(level.menu);
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = r;
        dis.itemData = v.data;
        dc.FillSolidRect(&r, GetSysColor(COLOR_MENU));
        // The owner may leave other fonts, colours or clipping in the DC. Restoring it keeps those
        // out of the arrow and the items painted after this one.
        const int saved = dc.SaveDC();
        if (g_loop != nullptr && IsWindow(g_loop->owner))
            SendMessage(g_loop->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        dc.RestoreDC(saved);
        // The arrow of a sub-menu is the menu's own, owner-drawn or not.
        if (v.sub != nullptr)
            DrawArrow(dc, r, GetSysColor(COLOR_MENUTEXT));
        return;
    }
    if (v.Separator()) {
        dc.FillSolidRect(&r, GetSysColor(COLOR_MENU));
        // In a row from 3 to 12, y is 15 / 2 - 1 = 6: the shadow line lies at 6 and the light line
        // below it at 7.
        const int y = (r.top + r.bottom) / 2 - 1;
        dc.FillSolidRect(r.left + 1, y, r.right - r.left - 2, 1, GetSysColor(COLOR_3DSHADOW));
        dc.FillSolidRect(r.left + 1, y + 1, r.right - r.left - 2, 1, GetSysColor(COLOR_3DHIGHLIGHT));
        return;
    }
    dc.FillSolidRect(&r, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    if ((v.type & MF_BITMAP) != 0) {
        const SIZE s = BitmapSize(v.bitmap);
        BlitBitmap(dc, v.bitmap, r.left + 2, r.top + (r.bottom - r.top - s.cy) / 2);
        return;
    }
    const int checkColumn = CheckColumn(level.items);
    const bool checked = (v.state & MF_CHECKED) != 0;
    const COLORREF textColor = !v.Enabled() ? GetSysColor(COLOR_GRAYTEXT)
                               : selected   ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                            : GetSysColor(COLOR_MENUTEXT);
    const RECT checkBox{r.left, r.top, r.left + checkColumn, r.bottom};
    // The check column shows one thing at most, in this order: the item's own bitmap for its
    // checked or unchecked state, the built-in mark if checked, then the item bitmap. A checked
    // item with an item bitmap therefore shows the check mark.
    HBITMAP mark = checked ? v.checked : v.unchecked;
    if (mark != nullptr) {
        const SIZE s = BitmapSize(mark);
        BlitBitmap(dc, mark, r.left + (checkColumn - s.cx) / 2, r.top + (r.bottom - r.top - s.cy) / 2);
    } else if (checked) {
        if (!v.Enabled() && !selected) {
            RECT etch = checkBox;
            OffsetRect(&etch, 1, 1);
            DrawCheck(dc, etch, (v.type & MFT_RADIOCHECK) != 0, GetSysColor(COLOR_3DHIGHLIGHT));
        }
        DrawCheck(dc, checkBox, (v.type & MFT_RADIOCHECK) != 0, textColor);
    } else if (v.bitmap != nullptr) {
        const SIZE s = BitmapSize(v.bitmap);
        BlitBitmap(dc, v.bitmap, r.left + (checkColumn - s.cx) / 2, r.top + (r.bottom - r.top - s.cy) / 2);
    }

    LOGFONT lf = MenuFont();
    if ((v.state & MF_DEFAULT) != 0)
        lf.lfWeight = FW_BOLD;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    // The arrow's strip is left out for each item, with or without a sub-menu. Accelerators are
    // aligned right against this edge and so never run under an arrow.
    RECT text{r.left + checkColumn, r.top, r.right - kArrowWidth, r.bottom};
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    auto drawBoth = [&](COLORREF color, int dx) {
        RECT t = text;
        OffsetRect(&t, dx, dx);
        dc.SetTextColor(color);
        dc.DrawText(v.text.c_str(), static_cast<int>(v.text.size()), &t, format | DT_LEFT);
        if (!v.accel.empty())
            dc.DrawText(v.accel.c_str(), static_cast<int>(v.accel.size()), &t, format | DT_RIGHT);
    };
    // Classic etched grey: a light copy below right, the grey on top; on the
    // highlight the grey alone.
    if (!v.Enabled() && !selected)
        drawBoth(GetSysColor(COLOR_3DHIGHLIGHT), 1);
    drawBoth(textColor, 0);
    dc.SelectObject(old);
    if (v.sub != nullptr)
        DrawArrow(dc, r, textColor);
}

void PaintLevel(CDC& dc, const Level& level)
{
    RECT client{0, 0, level.size.cx, level.size.cy};
    dc.FillSolidRect(&client, GetSysColor(COLOR_MENU));
    // The classic raised frame: light and face outside, shadow and dark below right.
    dc.Draw3dRect(&client, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    RECT inner = client;
    InflateRect(&inner, -1, -1);
    dc.Draw3dRect(&inner, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
    for (std::size_t i = 0; i < level.items.size(); ++i) {
        const ItemView& v = level.items[i];
        // The same rule as in LayOut: a bar break on item 0 draws nothing. LayOut left 4 pixels
        // before the column, and the two lines use the middle ones, at left - 3 and left - 2.
        if ((v.type & MF_MENUBARBREAK) != 0 && i > 0) {
            const int x = v.rect.left - 3;
            dc.FillSolidRect(x, kBorder, 1, level.size.cy - 2 * kBorder, GetSysColor(COLOR_3DSHADOW));
            dc.FillSolidRect(x + 1, kBorder, 1, level.size.cy - 2 * kBorder, GetSysColor(COLOR_3DHIGHLIGHT));
        }
        DrawItem(dc, level, i, ODA_DRAWENTIRE);
    }
}

// Finds the live level of a window. It answers null during CreateWindowEx, because ShowLevel
// pushes the level afterwards, and once CloseLevelsFrom has popped it.
Level* LevelOf(HWND wnd)
{
    if (g_loop == nullptr)
        return nullptr;
    for (Level& l : g_loop->levels) {
        if (l.wnd == wnd)
            return &l;
    }
    return nullptr;
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // A click on the menu must not activate it: the owner stays the active window while the menu
    // is up.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    // Reported as erased because PaintLevel fills the whole client area itself; erasing first
    // would flicker.
    case WM_ERASEBKGND:
        return 1;
    case MN_GETHMENU: {
        Level* l = LevelOf(hwnd);
        return l != nullptr ? reinterpret_cast<LRESULT>(l->menu) : 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Called even when no level is found. Without BeginPaint the window would stay invalid and
        // WM_PAINT would keep coming.
        HDC hdc = BeginPaint(hwnd, &ps);
        if (Level* l = LevelOf(hwnd)) {
            CDC dc;
            dc.Attach(hdc);
            PaintLevel(dc, *l);
            // The DC belongs to BeginPaint and EndPaint. Left attached, it would be deleted by the
            // CDC destructor.
            dc.Detach();
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void RegisterPopupClass()
{
    // The static initialiser registers the class once per process, however many pop-ups are
    // opened. The result is not used here; ShowLevel checks whether the window could be created.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = &PopupProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = user::kPopupMenuClass;
        return RegisterClass(&wc) != 0;
    }();
    (void)registered;
}

// Draws one item at once, without invalidating the window. An index out of range is accepted, so
// SetSel can pass -1 for "no previous item".
void RedrawItem(Level& level, int i, UINT action)
{
    if (i < 0 || i >= static_cast<int>(level.items.size()) || !IsWindow(level.wnd))
        return;
    HDC hdc = GetDC(level.wnd);
    if (hdc == nullptr)
        return;
    CDC dc;
    dc.Attach(hdc);
    DrawItem(dc, level, static_cast<std::size_t>(i), action);
    dc.Detach();
    ReleaseDC(level.wnd, hdc);
}

RECT ScreenRect()
{
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// Edges that merely touch do not count: a pop-up with its top at the bar item's bottom does not
// overlap that item.
bool Overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where the first pop-up goes: aligned to (x, y) as the flags say, flipped
// to the other side of the point when it would leave the screen, then kept
// off the excluded rectangle.
POINT PlaceFirst(SIZE size, int x, int y, UINT flags, const RECT* exclude)
{
    const RECT screen = ScreenRect();
    int left = x;
    int top = y;
    if ((flags & TPM_CENTERALIGN) != 0)
        left = x - size.cx / 2;
    else if ((flags & TPM_RIGHTALIGN) != 0)
        left = x - size.cx;
    if ((flags & TPM_VCENTERALIGN) != 0)
        top = y - size.cy / 2;
    else if ((flags & TPM_BOTTOMALIGN) != 0)
        top = y - size.cy;
    // On a screen 1024 wide, a 200 wide menu at x = 950 would end at 1150, so it flips to the left
    // of the point and starts at 750.
    if (left + size.cx > screen.right)
        left = x - size.cx;
    // A right-aligned menu that leaves the screen on the left moves to the right of the point if
    // it fits there; otherwise the menu starts at the screen edge.
    if (left < screen.left)
        left = (flags & TPM_RIGHTALIGN) != 0 && x + size.cx <= screen.right ? x : screen.left;
    if (top + size.cy > screen.bottom)
        top = y - size.cy;
    if (top < screen.top)
        top = (flags & TPM_BOTTOMALIGN) != 0 && y + size.cy <= screen.bottom ? y : screen.top;
    if (exclude != nullptr && !IsRectEmpty(exclude)) {
        RECT r{left, top, left + size.cx, top + size.cy};
        if (Overlaps(r, *exclude)) {
            // TPM_VERTICAL says which axis gives way: the menu moves below the rectangle, or above
            // it when there is no room. Without the flag it moves to the right or left instead.
            if ((flags & TPM_VERTICAL) != 0) {
                top = exclude->bottom + size.cy <= screen.bottom ? exclude->bottom : exclude->top - size.cy;
            } else {
                left = exclude->right + size.cx <= screen.right ? exclude->right : exclude->left - size.cx;
            }
        }
    }
    // The minimum is taken first and the maximum last, so a menu larger than the screen keeps its
    // left and top edges visible and runs off the far side.
    left = std::max<int>(screen.left, std::min<int>(left, screen.right - size.cx));
    top = std::max<int>(screen.top, std::min<int>(top, screen.bottom - size.cy));
    return POINT{left, top};
}

// A sub-menu beside its item: right of the parent, or left when there is
// no room; moved up to stay on the screen.
POINT PlaceSub(SIZE size, const RECT& parentWindow, const RECT& itemScreen)
{
    const RECT screen = ScreenRect();
    // The two frames overlap by kBorder. With a parent from 500 to 700, a 150 wide sub-menu and a
    // screen of 800, left is 697; 697 + 150 exceeds 800, so it becomes 503 - 150 = 353.
    int left = parentWindow.right - kBorder;
    if (left + size.cx > screen.right)
        left = parentWindow.left + kBorder - size.cx;
    // Raised by the frame's thickness so that the first row of the sub-menu lines up with the item
    // that opened it. Near the bottom of the screen the last row is lined up instead.
    int top = itemScreen.top - kBorder;
    if (top + size.cy > screen.bottom)
        top = std::max<int>(screen.top, itemScreen.bottom + kBorder - size.cy);
    if (top + size.cy > screen.bottom)
        top = screen.bottom - size.cy;
    left = std::max<int>(screen.left, left);
    return POINT{left, std::max<int>(screen.top, top)};
}

// Needs a valid index and a live window: neither is checked here.
RECT ItemScreenRect(const Level& level, int i)
{
    RECT r = level.items[static_cast<std::size_t>(i)].rect;
    POINT p{0, 0};
    ClientToScreen(level.wnd, &p);
    OffsetRect(&r, p.x, p.y);
    return r;
}

void SendSelect(const Level& level, int i)
{
    if (i < 0 || i >= static_cast<int>(level.items.size())) {
        return;
    }
    const ItemView& v = level.items[static_cast<std::size_t>(i)];
    // The flags travel in the high word of wParam, so they are cut to 16 bits. MF_POPUP tells the
    // owner how to read the low word.
    const UINT flags = ((v.type | v.state) & 0xFFFF) | MF_HILITE | (v.sub != nullptr ? MF_POPUP : 0) |
                       (level.system ? MF_SYSMENU : 0);
    // WM_MENUSELECT names an item with a sub-menu by its position and a command by its id.
    const UINT idOrPos = v.sub != nullptr ? static_cast<UINT>(i) : v.id;
    Send(WM_MENUSELECT, MAKEWPARAM(idOrPos, flags), reinterpret_cast<LPARAM>(level.menu));
}

// Forgets the sub-menu waiting to open. The timer lives on the root window, so this has to run
// before that window is destroyed; CloseLevelsFrom calls it first for this reason.
void CancelPending()
{
    if (g_loop == nullptr)
        return;
    if (g_loop->pendingLevel >= 0 && !g_loop->levels.empty())
        KillTimer(g_loop->levels.front().wnd, kShowTimer);
    g_loop->pendingLevel = -1;
    g_loop->pendingItem = -1;
}

void SetSel(std::size_t depth, int i)
{
    Level& level = g_loop->levels[depth];
    if (i >= 0 && !level.items[static_cast<std::size_t>(i)].Selectable())
        i = -1;
    // Mouse moves within one item end here, so the owner gets one WM_MENUSELECT per change and
    // nothing is redrawn needlessly.
    if (level.sel == i)
        return;
    const int before = level.sel;
    // Set before the redraws, because DrawItem compares the index with level.sel: the old item
    // must come out plain and the new one highlighted.
    level.sel = i;
    RedrawItem(level, before, ODA_SELECT);
    RedrawItem(level, i, ODA_SELECT);
    if (i >= 0)
        SendSelect(level, i);
}

void CloseLevelsFrom(std::size_t depth)
{
    CancelPending();
    while (g_loop->levels.size() > depth) {
        // The level is copied and popped before its window is destroyed, so owner code run by
        // DestroyWindow or WM_UNINITMENUPOPUP sees only the levels still open. Closing goes from
        // the deepest level up.
        Level level = g_loop->levels.back();
        g_loop->levels.pop_back();
        if (IsWindow(level.wnd))
            DestroyWindow(level.wnd);
        Send(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level.menu), level.system ? MF_SYSMENU : 0);
    }
    // The root window must hold the capture while a level is open, since Run ends the menu when it
    // finds it elsewhere. With depth 0 no level is left and the capture is not taken.
    if (!g_loop->levels.empty() && GetCapture() != g_loop->levels.front().wnd && IsWindow(g_loop->levels.front().wnd))
        SetCapture(g_loop->levels.front().wnd);
}

// Creates and shows the window of a level already laid out.
bool ShowLevel(Level& level, POINT at)
{
    RegisterPopupClass();
    // The extended style keeps the pop-up from being activated. The window starts hidden, so it
    // does not paint before its level can be found.
    level.wnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, user::kPopupMenuClass, "",
                               WS_POPUP | WS_CLIPSIBLINGS, at.x, at.y, level.size.cx, level.size.cy,
                               g_loop->owner, nullptr, nullptr, nullptr);
    if (level.wnd == nullptr)
        return false;
    // Must come before the window is shown: WM_PAINT looks the level up by its window. The push
    // may also move the vector, so references to other levels are invalid from here on.
    g_loop->levels.push_back(level);
    Level& shown = g_loop->levels.back();
    SetWindowPos(shown.wnd, HWND_TOPMOST, at.x, at.y, level.size.cx, level.size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Paints at once rather than when the queue runs dry, so the menu appears complete even while
    // input is waiting.
    UpdateWindow(shown.wnd);
    if (g_loop->levels.size() == 1 || GetCapture() != g_loop->levels.front().wnd)
        SetCapture(g_loop->levels.front().wnd);
    return true;
}

// Searches from the item after from in the direction of step, wrapping round, and tries each item
// once. From -1 with step 1 it begins at 0; from 0 with step -1, (-1 % n + n) % n gives n - 1.
// Returns -1 when the menu is empty or holds separators only.
int FirstSelectable(const Level& level, int from, int step)
{
    const int n = static_cast<int>(level.items.size());
    if (n == 0)
        return -1;
    int i = from;
    for (int k = 0; k < n; ++k) {
        i = ((i + step) % n + n) % n;
        if (level.items[static_cast<std::size_t>(i)].Selectable())
            return i;
    }
    return -1;
}

// Opens the sub-menu of item i of the deepest... of level depth (levels
// below it close first).
void OpenSub(std::size_t depth, int i, bool selectFirst)
{
    CancelPending();
    if (depth >= g_loop->levels.size())
        return;
    // A sub-menu is already open here. If it belongs to the same item it stays as it is, apart
    // from an optional first highlight; one of another item closes together with everything below
    // it.
    if (g_loop->levels.size() > depth + 1) {
        if (g_loop->levels[depth + 1].openedFrom == i) {
            if (selectFirst && g_loop->levels[depth + 1].sel < 0)
                SetSel(depth + 1, FirstSelectable(g_loop->levels[depth + 1], -1, 1));
            return;
        }
        CloseLevelsFrom(depth + 1);
    }
    Level& parent = g_loop->levels[depth];
    if (i < 0 || i >= static_cast<int>(parent.items.size()))
        return;
    // Copied, so it stays valid whatever the owner's handler for WM_INITMENUPOPUP does to the open
    // levels.
    const ItemView item = parent.items[static_cast<std::size_t>(i)];
    if (item.sub == nullptr || !item.Enabled() || !IsMenu(item.sub))
        return;
    // Sent before ReadItems, which gives the owner its chance to add, grey or check items before
    // they are copied.
    Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(item.sub), MAKELPARAM(i, parent.system ? TRUE : FALSE));
    // The handler may have called EndMenu or destroyed the sub-menu, so the conditions for opening
    // are tested once more.
    if (g_loop->done || depth >= g_loop->levels.size() || !IsMenu(item.sub))
        return;
    Level sub;
    sub.menu = item.sub;
    sub.openedFrom = i;
    sub.system = g_loop->levels[depth].system;
    sub.items = ReadItems(sub.menu);
    LayOut(sub);
    RECT parentWindow;
    GetWindowRect(g_loop->levels[depth].wnd, &parentWindow);
    const POINT at = PlaceSub(sub.size, parentWindow, ItemScreenRect(g_loop->levels[depth], i));
    if (!ShowLevel(sub, at))
        return;
    if (selectFirst)
        SetSel(g_loop->levels.size() - 1, FirstSelectable(g_loop->levels.back(), -1, 1));
}

// Acts on an item as if it had been picked: a sub-menu opens with its first item highlighted, a
// separator does nothing, and a command ends the loop. A disabled command ends it too, but leaves
// chosen false, so no id is reported.
void Choose(std::size_t depth, int i)
{
    const Level& level = g_loop->levels[depth];
    if (i < 0 || i >= static_cast<int>(level.items.size()))
        return;
    const ItemView& v = level.items[static_cast<std::size_t>(i)];
    if (v.sub != nullptr) {
        OpenSub(depth, i, true);
        return;
    }
    if (v.Separator())
        return;
    g_loop->done = true;
    if (v.Enabled()) {
        g_loop->chosen = true;
        g_loop->choice = v;
        g_loop->choiceSystem = level.system;
    }
}

// Only sets the flag. The windows stay until Run has returned and RunLoop closes them, so callers
// return straight after this.
void EndLoop() { g_loop->done = true; }

// The first pop-up of the loop (the bar item's, or TrackPopupMenu's).
bool OpenFirst(HMENU menu, POINT at, UINT flags, const RECT* exclude, bool selectFirst)
{
    Level level;
    level.menu = menu;
    level.system = g_loop->system;
    level.items = ReadItems(menu);
    LayOut(level);
    const POINT where = PlaceFirst(level.size, at.x, at.y, flags, exclude);
    if (!ShowLevel(level, where))
        return false;
    if (selectFirst)
        SetSel(0, FirstSelectable(g_loop->levels.front(), -1, 1));
    return true;
}

// From the bar: its item pos's pop-up replaces the open one.
void SwitchBarPopup(int pos, bool keyboard)
{
    // Switching to the item already open would close and reopen its pop-up, so it is ignored, as
    // is a menu not opened from the bar.
    if (!g_loop->fromBar || g_loop->bar == nullptr || pos == g_loop->barPos)
        return;
    HMENU sub = GetSubMenu(g_loop->bar, pos);
    // From here until OpenFirst succeeds no level exists. Callers must return without touching
    // levels; if none was opened, Run sees the empty vector and ends.
    CloseLevelsFrom(0);
    g_loop->barPos = pos;
    user::detail::SetMenuBarTrackedItem(g_loop->owner, pos);
    const UINT state = GetMenuState(g_loop->bar, static_cast<UINT>(pos), MF_BYPOSITION);
    // For an item with a sub-menu GetMenuState puts the number of its items in the high byte, so
    // only the low byte is taken as flags.
    Send(WM_MENUSELECT, MAKEWPARAM(pos, (state & 0xFF) | MF_HILITE | (sub != nullptr ? MF_POPUP : 0)),
         reinterpret_cast<LPARAM>(g_loop->bar));
    if (sub == nullptr) {
        // A command on the bar itself: it stays highlighted with no pop-up
        // only on Windows' bar; here the loop ends without a choice.
        EndLoop();
        return;
    }
    Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(pos, FALSE));
    if (g_loop->done || !IsMenu(sub))
        return;
    RECT item{};
    GetMenuItemRect(g_loop->owner, g_loop->bar, static_cast<UINT>(pos), &item);
    // The new bar item becomes the area to keep clear, so with TPM_VERTICAL the pop-up goes below
    // it, or above it when there is no room.
    g_loop->exclude = item;
    if (!OpenFirst(sub, POINT{item.left, item.bottom}, TPM_VERTICAL, &g_loop->exclude, keyboard))
        EndLoop();
}

int BarPopupAt(POINT screen)
{
    if (!g_loop->fromBar || g_loop->bar == nullptr)
        return -1;
    const int count = GetMenuItemCount(g_loop->bar);
    for (int i = 0; i < count; ++i) {
        RECT r{};
        if (GetMenuItemRect(g_loop->owner, g_loop->bar, static_cast<UINT>(i), &r) && PtInRect(&r, screen))
            return i;
    }
    return -1;
}

// The deepest level under the point, and its item there (-1 for none).
bool HitTest(POINT screen, std::size_t& depth, int& item)
{
    // Deepest first, because a sub-menu overlaps its parent's frame and lies on top. The test d--
    // > 0 lets the unsigned index end at 0 without wrapping inside the loop body.
    for (std::size_t d = g_loop->levels.size(); d-- > 0;) {
        const Level& level = g_loop->levels[d];
        RECT wr;
        GetWindowRect(level.wnd, &wr);
        if (!PtInRect(&wr, screen))
            continue;
        depth = d;
        item = -1;
        // The pop-ups have no caption or window border, as their frame is painted in the client
        // area. The window's corner is thus the client origin and the item rectangles apply
        // directly.
        const POINT client{screen.x - wr.left, screen.y - wr.top};
        for (std::size_t i = 0; i < level.items.size(); ++i) {
            if (PtInRect(&level.items[i].rect, client))
                item = static_cast<int>(i);
        }
        return true;
    }
    return false;
}

// Moves the highlight to the item under the pointer and starts the delay for its sub-menu. Off the
// pop-ups, reaching another bar item that has a sub-menu switches to it; a bar item that is a
// plain command leaves the present pop-up open.
void MouseMove(POINT screen)
{
    std::size_t depth = 0;
    int item = -1;
    if (!HitTest(screen, depth, item)) {
        const int bar = BarPopupAt(screen);
        if (bar >= 0 && bar != g_loop->barPos) {
            if (GetSubMenu(g_loop->bar, bar) != nullptr)
                SwitchBarPopup(bar, false);
            return;
        }
        // Off the menus: the deepest level loses its highlight unless it
        // holds an open sub-menu.
        const std::size_t last = g_loop->levels.size() - 1;
        CancelPending();
        SetSel(last, -1);
        return;
    }
    if (g_loop->levels.size() > depth + 1 && g_loop->levels[depth + 1].openedFrom != item) {
        // Back on the parent: the open sub-menu closes when another item
        // is reached.
        if (item >= 0)
            CloseLevelsFrom(depth + 1);
    }
    // Returns before the timer is touched: small moves within an item must not restart the delay,
    // or the sub-menu would not open under a restless pointer.
    if (item == g_loop->levels[depth].sel)
        return;
    SetSel(depth, item);
    CancelPending();
    if (item >= 0) {
        const ItemView& v = g_loop->levels[depth].items[static_cast<std::size_t>(item)];
        // No timer for a disabled item, nor for a sub-menu that is already open.
        if (v.sub != nullptr && v.Enabled() &&
            !(g_loop->levels.size() > depth + 1 && g_loop->levels[depth + 1].openedFrom == item)) {
            g_loop->pendingLevel = static_cast<int>(depth);
            g_loop->pendingItem = item;
            SetTimer(g_loop->levels.front().wnd, kShowTimer, user::kMenuShowDelay, nullptr);
        }
    }
}

// The left button picks in any menu, the right one only with TPM_RIGHTBUTTON. Loops started from
// the bar leave flags at 0 and so take the left button alone.
bool IsChooseButton(UINT message)
{
    if (message == WM_LBUTTONUP || message == WM_NCLBUTTONUP)
        return true;
    return (message == WM_RBUTTONUP || message == WM_NCRBUTTONUP) && (g_loop->flags & TPM_RIGHTBUTTON) != 0;
}

void Mouse(UINT message, POINT screen)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        MouseMove(screen);
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        // A fresh press means the press that opened the bar's menu is over, so the next release is
        // not taken for the end of a drag.
        g_loop->pressFromBar = false;
        std::size_t depth = 0;
        int item = -1;
        if (HitTest(screen, depth, item)) {
            g_loop->pressInside = true;
            if (g_loop->levels.size() > depth + 1 && g_loop->levels[depth + 1].openedFrom != item && item >= 0)
                CloseLevelsFrom(depth + 1);
            SetSel(depth, item);
            // A press opens the sub-menu at once instead of waiting for the hover delay. Commands
            // are picked on release, not here.
            if (item >= 0 && g_loop->levels[depth].items[static_cast<std::size_t>(item)].sub != nullptr)
                OpenSub(depth, item, false);
            return;
        }
        const int bar = BarPopupAt(screen);
        if (bar >= 0 && bar != g_loop->barPos && GetSubMenu(g_loop->bar, bar) != nullptr) {
            SwitchBarPopup(bar, false);
            return;
        }
        // Outside (or on the bar item that opened it): the menu closes and
        // the click is not passed on.
        EndLoop();
        return;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP: {
        std::size_t depth = 0;
        int item = -1;
        const bool inside = HitTest(screen, depth, item);
        const bool dragFromBar = g_loop->pressFromBar;
        g_loop->pressFromBar = false;
        if (inside) {
            if (item >= 0 && IsChooseButton(message)) {
                const ItemView& v = g_loop->levels[depth].items[static_cast<std::size_t>(item)];
                // Letting go over a disabled item, a separator or an item with a sub-menu leaves
                // the menu open.
                if (v.sub == nullptr && v.Selectable() && v.Enabled())
                    Choose(depth, item);
            }
            return;
        }
        // A press dragged from the bar and let go over nothing closes the
        // menu; on the bar item itself it stays open.
        if (dragFromBar && BarPopupAt(screen) != g_loop->barPos)
            EndLoop();
        // A release outside that did not start on the bar is ignored. The button release that
        // follows a TrackPopupMenu call made on the press therefore does not close the menu.
        return;
    }
    default:
        return;
    }
}

// The mnemonic items of a level for ch.
std::vector<int> MnemonicItems(const Level& level, char ch)
{
    std::vector<int> out;
    const int want = std::tolower(static_cast<unsigned char>(ch));
    for (std::size_t i = 0; i < level.items.size(); ++i) {
        // Owner-drawn items have no text of the menu's: the owner answers
        // for them through WM_MENUCHAR.
        if (level.items[i].OwnerDraw())
            continue;
        const std::string& t = level.items[i].text;
        for (std::size_t k = 0; k + 1 < t.size(); ++k) {
            if (t[k] != '&')
                continue;
            // "&&" stands for a literal ampersand and is skipped as a pair. In "Save && E&xit" the
            // search passes over "&&" and finds x.
            if (t[k + 1] == '&') {
                ++k;
                continue;
            }
            if (std::tolower(static_cast<unsigned char>(t[k + 1])) == want)
                out.push_back(static_cast<int>(i));
            // The first marker decides; a later one in the same text is not a mnemonic.
            break;
        }
    }
    return out;
}

// Handles a typed character in the deepest pop-up. One matching item is picked at once, several
// are only highlighted in turn, and with none the owner is asked through WM_MENUCHAR.
void Character(char ch)
{
    const std::size_t depth = g_loop->levels.size() - 1;
    Level& level = g_loop->levels[depth];
    const std::vector<int> matches = MnemonicItems(level, ch);
    if (matches.size() == 1) {
        SetSel(depth, matches.front());
        Choose(depth, matches.front());
        return;
    }
    if (matches.size() > 1) {
        // Several share the letter: each press moves to the next one.
        auto next = std::find_if(matches.begin(), matches.end(), [&](int m) { return m > level.sel; });
        // Wraps round: with matches 1 and 4, a highlight on 1 moves to 4, and one on 4 goes back
        // to 1.
        SetSel(depth, next != matches.end() ? *next : matches.front());
        return;
    }
    if (!Notify()) {
        MessageBeep(0);
        return;
    }
    const UINT flags = MF_POPUP | (level.system ? MF_SYSMENU : 0);
    const LRESULT r = SendMessage(g_loop->owner, WM_MENUCHAR, MAKEWPARAM(static_cast<unsigned char>(ch), flags),
                                  reinterpret_cast<LPARAM>(level.menu));
    // The owner may have ended the menu while answering, or the level asked about may be gone, so
    // its index is tested before use.
    if (g_loop->done || g_loop->levels.size() <= depth)
        return;
    // The low word of the answer is an item position and the high word the action. The position
    // comes from the owner, so it is checked against the item count before it is used.
    const int pos = LOWORD(r);
    const bool valid = pos < static_cast<int>(g_loop->levels[depth].items.size());
    switch (HIWORD(r)) {
    case MNC_EXECUTE:
        if (valid) {
            SetSel(depth, pos);
            Choose(depth, pos);
        }
        break;
    case MNC_SELECT:
        if (valid)
            SetSel(depth, pos);
        break;
    case MNC_CLOSE:
        EndLoop();
        break;
    default:
        MessageBeep(0);
        break;
    }
}

// Handles a key for the deepest pop-up, which is the one with the keyboard. Needs at least one
// open level; Run tests for that before taking each message.
void Key(WPARAM vk)
{
    const std::size_t depth = g_loop->levels.size() - 1;
    Level& level = g_loop->levels[depth];
    switch (vk) {
    case VK_DOWN:
    case VK_UP: {
        CancelPending();
        const int step = vk == VK_DOWN ? 1 : -1;
        // Without a highlight the search starts just outside the list: in a menu of five, Down
        // starts from -1 and tries 0 first, Up starts from 5 and tries 4 first.
        const int from = level.sel >= 0 ? level.sel : (step > 0 ? -1 : static_cast<int>(level.items.size()));
        SetSel(depth, FirstSelectable(level, from, step));
        break;
    }
    case VK_RIGHT: {
        const int sel = level.sel;
        if (sel >= 0 && level.items[static_cast<std::size_t>(sel)].sub != nullptr &&
            level.items[static_cast<std::size_t>(sel)].Enabled()) {
            // Right enters a sub-menu if the highlighted item has an enabled one. Otherwise it
            // moves on along the bar, from any depth, since SwitchBarPopup closes all levels.
            OpenSub(depth, sel, true);
        } else if (g_loop->fromBar) {
            const int count = GetMenuItemCount(g_loop->bar);
            if (count > 1)
                SwitchBarPopup((g_loop->barPos + 1) % count, true);
        }
        break;
    }
    case VK_LEFT:
        if (depth > 0) {
            CloseLevelsFrom(depth);
        } else if (g_loop->fromBar) {
            const int count = GetMenuItemCount(g_loop->bar);
            // Adding count avoids a negative remainder: from position 0 of 5 this gives (0 + 5 -
            // 1) % 5 = 4, the last bar item.
            if (count > 1)
                SwitchBarPopup((g_loop->barPos + count - 1) % count, true);
        }
        break;
    case VK_RETURN:
        // Enter on a disabled command, or with nothing highlighted, closes the menu without a
        // choice.
        if (level.sel >= 0) {
            const ItemView& v = level.items[static_cast<std::size_t>(level.sel)];
            if (v.sub != nullptr)
                OpenSub(depth, level.sel, true);
            else if (v.Enabled())
                Choose(depth, level.sel);
            else
                EndLoop();
        } else {
            EndLoop();
        }
        break;
    case VK_ESCAPE:
        // Escape goes back one level at a time and closes the menu only from the root.
        if (depth > 0)
            CloseLevelsFrom(depth);
        else
            EndLoop();
        break;
    case VK_MENU:
    case VK_F10:
        EndLoop();
        break;
    default:
        break;
    }
}

bool IsMouse(UINT m)
{
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= 0x00A9);
}

// Key releases and dead characters are listed although Run does nothing with them: they are
// swallowed, so no window of the thread sees half of a keystroke the menu took.
bool IsKey(UINT m)
{
    return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP || m == WM_CHAR ||
           m == WM_SYSCHAR || m == WM_DEADCHAR;
}

// The loop takes the thread's input itself; everything else is dispatched
// so that timers, paints and posted work go on.
void Run()
{
    // WM_ENTERIDLE goes out once each time the queue runs dry. Any message retrieved afterwards
    // sets this back and allows another.
    bool idleSent = false;
    while (!g_loop->done) {
        // Tested before each message, because the handlers may have destroyed the owner or left no
        // pop-up open, and the code below uses levels.front() and levels.back().
        if (!IsWindow(g_loop->owner) || g_loop->levels.empty()) {
            EndLoop();
            break;
        }
        MSG msg{};
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!idleSent && Notify()) {
                idleSent = true;
                SendMessage(g_loop->owner, WM_ENTERIDLE, kMsgfMenu,
                            reinterpret_cast<LPARAM>(g_loop->levels.back().wnd));
                // Back to the top rather than on to WaitMessage: the owner's handler may have
                // ended the menu or posted something.
                continue;
            }
            WaitMessage();
            continue;
        }
        idleSent = false;
        if (msg.message == WM_QUIT) {
            // The quit was meant for the application's own loop. It was removed from the queue
            // here, so it is posted again with the same exit code.
            PostQuitMessage(static_cast<int>(msg.wParam));
            EndLoop();
            break;
        }
        if (msg.message == WM_TIMER && msg.wParam == kShowTimer && msg.hwnd == g_loop->levels.front().wnd) {
            // Window timers repeat, and the sub-menu should open once.
            KillTimer(msg.hwnd, kShowTimer);
            const int depth = g_loop->pendingLevel;
            const int item = g_loop->pendingItem;
            g_loop->pendingLevel = -1;
            // The level may have closed or the highlight moved on since the timer was set; then
            // nothing opens.
            if (depth >= 0 && depth < static_cast<int>(g_loop->levels.size()) &&
                g_loop->levels[static_cast<std::size_t>(depth)].sel == item)
                OpenSub(static_cast<std::size_t>(depth), item, false);
            continue;
        }
        if (IsMouse(msg.message)) {
            POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            const bool client = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
            // The wheel is swallowed: it neither scrolls the menu nor reaches the window beneath.
            if (msg.message == WM_MOUSEWHEEL || msg.message == WM_MOUSEHWHEEL)
                continue;
            // Client mouse messages carry client coordinates and non-client ones screen
            // coordinates. Mouse expects the latter, so only the first kind is converted.
            if (client && msg.hwnd != nullptr)
                ClientToScreen(msg.hwnd, &screen);
            Mouse(msg.message, screen);
            continue;
        }
        if (IsKey(msg.message)) {
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
                // Queues the WM_CHAR that brings a letter to Character on a later turn; Key deals
                // with the navigation keys only.
                TranslateMessage(&msg);
                Key(msg.wParam);
            } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
                // Limited to printable ASCII. Enter and Escape also produce characters, but below
                // 0x20, and Key has already acted on them.
                if (msg.wParam >= 0x20 && msg.wParam < 0x80)
                    Character(static_cast<char>(msg.wParam));
            }
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        // Someone else took the mouse: the menu goes, as on Windows.
        if (!g_loop->done && !g_loop->levels.empty() && GetCapture() != g_loop->levels.front().wnd)
            EndLoop();
    }
}

// The loop's common part. The first pop-up's WM_INITMENUPOPUP is sent by the
// caller (the bar sends it itself).
UINT RunLoop(Loop& loop, HMENU menu, POINT at, UINT alignFlags, const RECT* exclude, bool selectFirst)
{
    Loop* outer = g_loop;
    g_loop = &loop;
    if (OpenFirst(menu, at, alignFlags, exclude, selectFirst))
        Run();
    // Remembered now, because the levels are gone after the next line.
    HWND captured = loop.levels.empty() ? nullptr : loop.levels.front().wnd;
    // Runs while g_loop still points at this loop, since closing reads the levels and notifies the
    // owner through it.
    CloseLevelsFrom(0);
    if (captured != nullptr && GetCapture() == captured)
        ReleaseCapture();
    g_loop = outer;
    // 0 stands for no choice, so an item whose id is 0 cannot be told apart from a dismissed menu
    // by the return value.
    return loop.chosen ? loop.choice.id : 0;
}

// Posts the command rather than sending it, so the owner handles it from its own message loop
// after the menu call has returned. Items of the system menu and ids from 0xF000 up go as
// WM_SYSCOMMAND: SC_CLOSE, 0xF060, does, while id 101 goes as WM_COMMAND.
void PostChoice(const Loop& loop)
{
    if (!loop.chosen || !IsWindow(loop.owner))
        return;
    if (loop.choiceSystem || loop.choice.id >= 0xF000)
        PostMessage(loop.owner, WM_SYSCOMMAND, loop.choice.id, 0);
    else
        PostMessage(loop.owner, WM_COMMAND, MAKEWPARAM(loop.choice.id, 0), 0);
}

// Runs the pop-up of a bar item or of the system menu. False means nothing was opened, because a
// menu is already up or a handle is invalid; true says the loop ran, whether or not something was
// chosen.
bool BarHandler(HWND owner, HMENU popup, int itemPos, POINT screen, UINT flags)
{
    if (g_loop != nullptr || !IsWindow(owner) || !IsMenu(popup))
        return false;
    Loop loop;
    loop.owner = owner;
    loop.system = (flags & user::detail::kMenuLoopSystem) != 0;
    loop.fromBar = !loop.system && (flags & user::detail::kMenuLoopFromBar) != 0;
    loop.bar = loop.fromBar ? GetMenu(owner) : nullptr;
    loop.barPos = itemPos;
    // Opened by the mouse with the button still down: the user may drag into the menu and pick by
    // letting go, which Mouse handles through this flag.
    loop.pressFromBar = loop.fromBar && (flags & user::detail::kMenuLoopByKeyboard) == 0 &&
                        (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    const bool keyboard = (flags & user::detail::kMenuLoopByKeyboard) != 0;
    RECT exclude{};
    if (loop.fromBar)
        GetMenuItemRect(owner, loop.bar, static_cast<UINT>(itemPos), &exclude);
    loop.exclude = exclude;
    if (loop.system) {
        // The system menu opens without the bar's Begin: the loop's ends are ours.
        g_loop = &loop;
        // Send works through g_loop, which is otherwise set only inside RunLoop, so it points at
        // this loop for the one message.
        Send(WM_ENTERMENULOOP, FALSE, 0);
        g_loop = nullptr;
    }
    RunLoop(loop, popup, screen, TPM_VERTICAL, loop.fromBar ? &loop.exclude : nullptr, keyboard);
    if (loop.system && IsWindow(owner)) {
        // High word 0xFFFF with a null menu tells the owner that the menu has closed. The window
        // is tested again afterwards, since the handler may destroy it.
        SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        if (IsWindow(owner))
            SendMessage(owner, WM_EXITMENULOOP, FALSE, 0);
    }
    PostChoice(loop);
    return true;
}

const bool g_installed = [] {
    user::detail::SetMenuLoopHandler(&BarHandler);
    return true;
}();

}  // namespace

// Runs a pop-up at a screen position and returns when it has closed. With TPM_RETURNCMD the result
// is the chosen id, or 0, and nothing is posted. Otherwise the command is posted and the result is
// TRUE even if the user dismissed the menu.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm)
{
    if (!IsMenu(hMenu) || !IsWindow(hWnd) || g_loop != nullptr)
        return FALSE;
    Loop loop;
    loop.owner = hWnd;
    loop.flags = uFlags;
    loop.notify = (uFlags & TPM_NONOTIFY) == 0;
    if (lptpm != nullptr) {
        loop.exclude = lptpm->rcExclude;
        loop.hasExclude = true;
    }
    // Set for these two messages so that Send reaches the owner. An EndMenu call from their
    // handlers sets done on this loop, and Run then returns without taking any input.
    g_loop = &loop;
    Send(WM_ENTERMENULOOP, TRUE, 0);
    Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
    g_loop = nullptr;
    // The owner may have destroyed the menu or its own window while handling the messages above.
    if (!IsMenu(hMenu) || !IsWindow(hWnd))
        return FALSE;
    const UINT id = RunLoop(loop, hMenu, POINT{x, y}, uFlags, loop.hasExclude ? &loop.exclude : nullptr, false);
    if (loop.notify && IsWindow(hWnd)) {
        SendMessage(hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        if (IsWindow(hWnd))
            SendMessage(hWnd, WM_EXITMENULOOP, TRUE, 0);
    }
    if ((uFlags & TPM_RETURNCMD) != 0)
        return static_cast<BOOL>(id);
    PostChoice(loop);
    return TRUE;
}

// The reserved integer and the rectangle are accepted for the signature and ignored. A caller that
// wants an area kept clear uses TrackPopupMenuEx.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*)
{
    return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL EndMenu()
{
    if (g_loop == nullptr)
        return FALSE;
    g_loop->done = true;
    // Run may be blocked in WaitMessage and would not see the flag; an empty message wakes it.
    if (!g_loop->levels.empty())
        PostMessage(g_loop->levels.front().wnd, WM_NULL, 0, 0);
    return TRUE;
}

namespace user {

// Sets the same handler as the static initialiser above, so repeated calls change nothing. A call
// also ties the program to this object file, which a linker may otherwise leave out of a static
// library together with its initialisers.
void InstallPopupMenuLoop()
{
    (void)g_installed;
    detail::SetMenuLoopHandler(&BarHandler);
}

// Depth 0 is the root pop-up and higher numbers are its open sub-menus. Null when no menu is up or
// that depth is not open.
HWND GetPopupMenuWindow(int depth)
{
    if (g_loop == nullptr || depth < 0 || depth >= static_cast<int>(g_loop->levels.size()))
        return nullptr;
    return g_loop->levels[static_cast<std::size_t>(depth)].wnd;
}

// Gives the item's rectangle in screen coordinates. Only menus open at this moment are searched,
// so a closed one, or a position past its end, returns FALSE and leaves the rectangle untouched.
BOOL GetPopupMenuItemRect(HMENU hMenu, UINT pos, LPRECT lprcItem)
{
    if (g_loop == nullptr || lprcItem == nullptr)
        return FALSE;
    for (const Level& level : g_loop->levels) {
        if (level.menu == hMenu && pos < level.items.size()) {
            *lprcItem = ItemScreenRect(level, static_cast<int>(pos));
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace user
