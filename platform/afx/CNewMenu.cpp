/*
 * Turns ordinary menu items into owner-drawn ones with an icon column, then measures and draws
 * them and answers their mnemonics. ConvertMenu stores a pointer to a CNewMenuItemData in the menu
 * item, keeps the object in m_items and registers it in LiveItems; the handlers accept item data
 * only through that register. Icons come from toolbar resources and are looked up by command id
 * when an item is measured or drawn, so LoadToolBar may run before or after the conversion.
 * CNewMultiDocTemplate uses this to take over the shared menu of a document template.
 */
#include "platform/afx/CNewMenu.h"

#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

IMPLEMENT_DYNCREATE(CNewMenu, CMenu)
IMPLEMENT_DYNAMIC(CNewMultiDocTemplate, CMultiDocTemplate)

namespace {

constexpr DWORD kItemMagic = 0x4E4D4E55;
constexpr int kIconColumnPad = 4;    // each side of the icon
constexpr int kTextGap = 8;          // icon column to text
constexpr int kAccelGap = 20;
// OnMeasureItem adds this to the width and OnDrawItem keeps it free at the right edge, so both
// must use the same value.
constexpr int kArrowRoom = 16;
constexpr int kSeparatorHeight = 7;

// The kit's live item data: only these are taken as the kit's, so foreign
// item data is never read through a wrong type.
std::set<const CNewMenuItemData*>& LiveItems()
{
    // One set for all CNewMenu objects, built at the first call, so it exists whenever a menu
    // first needs it.
    static std::set<const CNewMenuItemData*> live;
    return live;
}

struct Style {
    UINT drawMode = 2;
    BOOL selectDisabled = TRUE;
    BOOL xpBlending = FALSE;
};
Style g_style;

LOGFONT MenuFont()
{
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    return ncm.lfMenuFont;
}

// Looks up the icon of this item's own id and never goes below 16 by 16: a 24 x 20 icon gives 24 x
// 20, a 12 x 24 one gives 16 x 24. Without an owner or an icon the result is 16 x 16.
SIZE IconSizeOf(const CNewMenuItemData* data)
{
    SIZE size{16, 16};
    if (data == nullptr || data->m_pOwner == nullptr)
        return size;
    CImageList* images = nullptr;
    int index = -1;
    // The widest icon the menu knows sets the column for all its items.
    if (data->m_pOwner->GetIcon(data->m_nID, images, index) && images != nullptr) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(images->m_hImageList, &cx, &cy);
        size = SIZE{std::max(16, cx), std::max(16, cy)};
    }
    return size;
}

// Finds the character after the first single '&', in lower case, or gives -1. A doubled '&' is a
// literal one and is stepped over: in "A&&B &Copy" k goes from 1 to 3, and the '&' at 5 gives 'c'.
// A trailing '&' has nothing after it and is not looked at.
int MnemonicOf(const CString& text)
{
    const std::string t = static_cast<LPCTSTR>(text);
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        if (t[k] != '&')
            continue;
        if (t[k + 1] == '&') {
            ++k;
            continue;
        }
        return std::tolower(static_cast<unsigned char>(t[k + 1]));
    }
    return -1;
}

COLORREF Mix(COLORREF a, COLORREF b, int percentA)
{
    // Weighted mean in whole numbers, rounded down: 200 and 100 at 70 percent give (14000 + 3000)
    // / 100 = 170.
    auto channel = [&](int ca, int cb) { return (ca * percentA + cb * (100 - percentA)) / 100; };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// A grey copy of the icon for disabled items: drawn, then each pixel made
// a light grey by its brightness.
void DrawGreyIcon(CDC& dc, CImageList* images, int index, POINT at, SIZE size, COLORREF background)
{
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, size.cx, size.cy);
    CBitmap* old = mem.SelectObject(&bitmap);
    RECT all{0, 0, size.cx, size.cy};
    // The BitBlt at the end is opaque, so these background pixels land on dc as well. The same
    // colour marks the pixels the loop leaves ungreyed.
    mem.FillSolidRect(&all, background);
    images->Draw(&mem, index, POINT{0, 0}, ILD_TRANSPARENT);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF c = mem.GetPixel(x, y);
            if (c == background)
                continue;
            const int lum = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
            // Maps brightness 0..255 to 128..255, so black becomes a mid grey and white stays
            // white.
            const int grey = 128 + lum / 2;
            mem.SetPixel(x, y, RGB(grey, grey, grey));
        }
    }
    dc.BitBlt(at.x, at.y, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
    // bitmap is destroyed before mem, and GDI does not delete a bitmap that is still selected into
    // a DC.
    mem.SelectObject(old);
}

}  // namespace

// ============================================================ CNewMenu

CNewMenu::~CNewMenu()
{
    FreeItemData();
}

BOOL CNewMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CNewMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    if (!CMenu::LoadMenu(lpszResourceName))
        return FALSE;
    ConvertToOwnerDraw();
    return TRUE;
}

BOOL CNewMenu::Attach(HMENU hMenu)
{
    if (!CMenu::Attach(hMenu))
        return FALSE;
    ConvertToOwnerDraw();
    return TRUE;
}

BOOL CNewMenu::DestroyMenu()
{
    FreeItemData();
    return CMenu::DestroyMenu();
}

void CNewMenu::FreeItemData()
{
    // The register holds bare addresses, so they go before the objects do; otherwise IsNewMenuItem
    // would accept, and read, freed memory.
    for (const auto& data : m_items)
        LiveItems().erase(data.get());
    m_items.clear();
}

BOOL CNewMenu::LoadToolBar(UINT nToolBar)
{
    return LoadToolBar(MAKEINTRESOURCE(nToolBar));
}

BOOL CNewMenu::LoadToolBar(LPCTSTR lpszResourceName)
{
    const void* data = nullptr;
    std::size_t size = 0;
    if (!AfxFindResourceData(lpszResourceName, RT_TOOLBAR, data, size))
        return FALSE;
    const auto toolbar = ParseToolbarTemplate(static_cast<const unsigned char*>(data), size);
    if (!toolbar)
        return FALSE;
    // The toolbar's own transparent colour: the classic grey of 16-colour toolbars.
    auto images = std::make_unique<CImageList>();
    if (!images->Create(lpszResourceName, toolbar->width, 0, RGB(192, 192, 192)))
        return FALSE;
    int index = 0;
    // index counts images, not entries: ids 100, 0, 101 give image 0 to 100 and image 1 to 101. An
    // id past the last image gets no icon from this toolbar, and an id known from an earlier
    // toolbar takes the new one.
    for (WORD id : toolbar->ids) {
        if (id == 0)
            continue;   // a separator has no image
        if (index < images->GetImageCount())
            m_icons[id] = {images.get(), index};
        ++index;
    }
    // m_icons keeps plain pointers to this list, so it must live as long as they do; moving the
    // unique_ptr does not move the image list itself.
    m_imageLists.push_back(std::move(images));
    return TRUE;
}

bool CNewMenu::GetIcon(UINT nID, CImageList*& pImages, int& nIndex) const
{
    auto it = m_icons.find(nID);
    if (it == m_icons.end())
        return false;
    pImages = it->second.first;
    nIndex = it->second.second;
    return true;
}

BOOL CNewMenu::CreatePopupMenu()
{
    // A pop-up of its own: every item is drawn, there is no bar.
    m_bBar = false;
    return CMenu::CreatePopupMenu();
}

void CNewMenu::ConvertToOwnerDraw()
{
    if (m_hMenu != nullptr)
        ConvertMenu(m_hMenu, m_bBar, 0);
}

// Walks the menu and its pop-ups and skips items that are already owner-drawn. A repeated call
// thus converts only items added since the last one, which OnInitMenuPopup relies on. With bBar
// the items of this level stay as they are, while the pop-ups below them are still converted.
void CNewMenu::ConvertMenu(HMENU hMenu, bool bBar, int depth)
{
    // Bounds the recursion, so a menu that contains itself cannot recurse without end.
    if (depth > 32)
        return;
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO mi{};
        mi.cbSize = sizeof(mi);
        mi.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
        if (!::GetMenuItemInfo(hMenu, static_cast<UINT>(i), TRUE, &mi))
            continue;
        // Comes before the skip below, so pop-ups under a bar or under an owner-drawn item are
        // reached too.
        if (mi.hSubMenu != nullptr)
            ConvertMenu(mi.hSubMenu, false, depth + 1);
        if (bBar || (mi.fType & (MFT_OWNERDRAW | MFT_BITMAP)) != 0)
            continue;
        auto data = std::make_unique<CNewMenuItemData>();
        CString text;
        ::GetMenuString(hMenu, static_cast<UINT>(i), text.GetBuffer(512), 512, MF_BYPOSITION);
        text.ReleaseBuffer();
        data->m_szMenuText = text;
        data->m_nID = mi.hSubMenu != nullptr ? static_cast<UINT>(-1) : mi.wID;
        data->m_nFlags = (mi.fType & MFT_SEPARATOR) != 0 ? MF_SEPARATOR : (mi.hSubMenu != nullptr ? MF_POPUP : 0);
        data->m_pOwner = this;
        data->m_dwMagic = kItemMagic;
        MENUITEMINFO set{};
        set.cbSize = sizeof(set);
        set.fMask = MIIM_FTYPE | MIIM_DATA;
        // The old type bits are kept: the menu still knows its separators, and OnDrawItem later
        // reads MFT_RADIOCHECK from them.
        set.fType = mi.fType | MFT_OWNERDRAW;
        set.dwItemData = reinterpret_cast<ULONG_PTR>(data.get());
        // Registered and kept only once the menu has taken the pointer; on failure the unique_ptr
        // frees the data and the item stays as it was. The move into m_items does not change the
        // address the menu holds.
        if (::SetMenuItemInfo(hMenu, static_cast<UINT>(i), TRUE, &set)) {
            LiveItems().insert(data.get());
            m_items.push_back(std::move(data));
        }
    }
}

bool CNewMenu::IsNewMenuItem(ULONG_PTR itemData)
{
    const auto* data = reinterpret_cast<const CNewMenuItemData*>(itemData);
    // The order matters: the pointer is first compared as a mere address, and m_dwMagic is read
    // only when the set knows it.
    return itemData != 0 && LiveItems().count(data) != 0 && data->m_dwMagic == kItemMagic;
}

CNewMenuItemData* CNewMenu::ItemDataOf(ULONG_PTR itemData)
{
    return IsNewMenuItem(itemData) ? reinterpret_cast<CNewMenuItemData*>(itemData) : nullptr;
}

BOOL CNewMenu::SetItemText(HMENU hMenu, UINT nPos, LPCTSTR lpszText)
{
    MENUITEMINFO mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIIM_DATA | MIIM_FTYPE;
    if (lpszText == nullptr || !::GetMenuItemInfo(hMenu, nPos, TRUE, &mi) || (mi.fType & MFT_OWNERDRAW) == 0)
        return FALSE;
    CNewMenuItemData* data = ItemDataOf(mi.dwItemData);
    if (data == nullptr)
        return FALSE;
    data->m_szMenuText = lpszText;
    // The menu's own string follows, so GetMenuString tells the same.
    MENUITEMINFO text{};
    text.cbSize = sizeof(text);
    // MIIM_STRING alone leaves the type and the item data as they are, so the item stays
    // owner-drawn.
    text.fMask = MIIM_STRING;
    text.dwTypeData = const_cast<LPSTR>(lpszText);
    ::SetMenuItemInfo(hMenu, nPos, TRUE, &text);
    return TRUE;
}

BOOL CNewMenu::GetItemText(HMENU hMenu, UINT nPos, CString& rText)
{
    MENUITEMINFO mi{};
    mi.cbSize = sizeof(mi);
    mi.fMask = MIIM_DATA;
    if (!::GetMenuItemInfo(hMenu, nPos, TRUE, &mi))
        return FALSE;
    const CNewMenuItemData* data = ItemDataOf(mi.dwItemData);
    if (data == nullptr)
        return FALSE;
    rText = data->m_szMenuText;
    return TRUE;
}

void CNewMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    OnMeasureItem(lpMeasureItemStruct);
}

void CNewMenu::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    OnDrawItem(lpDrawItemStruct);
}

BOOL CNewMenu::OnMeasureItem(LPMEASUREITEMSTRUCT mis)
{
    if (mis == nullptr || mis->CtlType != ODT_MENU)
        return FALSE;
    const CNewMenuItemData* data = ItemDataOf(mis->itemData);
    if (data == nullptr)
        return FALSE;
    if ((data->m_nFlags & MF_SEPARATOR) != 0) {
        mis->itemWidth = 0;
        mis->itemHeight = kSeparatorHeight;
        return TRUE;
    }
    const SIZE icon = IconSizeOf(data);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    LOGFONT lf = MenuFont();
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    const std::string text = static_cast<LPCTSTR>(data->m_szMenuText);
    const std::size_t tab = text.find('\t');
    // What follows the tab is the accelerator; without a tab, npos makes the label the whole text.
    const std::string label = text.substr(0, tab);
    RECT r{0, 0, 0, 0};
    dc.DrawText(label.c_str(), static_cast<int>(label.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    // With a 16-pixel icon and a label 60 wide: 16 + 8 + 8 + 60 + 16 = 108. An accelerator 40 wide
    // adds 20 + 40, giving 168.
    int width = icon.cx + 2 * kIconColumnPad + kTextGap + (r.right - r.left) + kArrowRoom;
    if (tab != std::string::npos) {
        const std::string accel = text.substr(tab + 1);
        RECT a{0, 0, 0, 0};
        dc.DrawText(accel.c_str(), static_cast<int>(accel.size()), &a, DT_CALCRECT | DT_SINGLELINE);
        width += kAccelGap + (a.right - a.left);
    }
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    mis->itemWidth = static_cast<UINT>(width);
    // The taller of icon and text wins, plus 6: a 16-pixel icon and a 13-pixel font give max(22,
    // 19) = 22.
    mis->itemHeight = static_cast<UINT>(std::max<int>(icon.cy + 2 * kIconColumnPad - 2, tm.tmHeight + 6));
    return TRUE;
}

BOOL CNewMenu::OnDrawItem(LPDRAWITEMSTRUCT dis)
{
    if (dis == nullptr || dis->CtlType != ODT_MENU || dis->hDC == nullptr)
        return FALSE;
    const CNewMenuItemData* data = ItemDataOf(dis->itemData);
    if (data == nullptr)
        return FALSE;
    CDC dc;
    // The DC is borrowed from the menu. Each way out below must restore its state and Detach it,
    // or the CDC destructor would delete a DC it does not own.
    dc.Attach(dis->hDC);
    const int saved = dc.SaveDC();
    const RECT r = dis->rcItem;
    const SIZE icon = IconSizeOf(data);
    const int column = icon.cx + 2 * kIconColumnPad;
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF band = Mix(face, window, 70);
    // The flat look: a light band behind the icons, the menu face white.
    RECT bandRect{r.left, r.top, r.left + column, r.bottom};
    RECT rest{r.left + column, r.top, r.right, r.bottom};
    dc.FillSolidRect(&bandRect, band);
    dc.FillSolidRect(&rest, window);
    if ((data->m_nFlags & MF_SEPARATOR) != 0) {
        const int y = (r.top + r.bottom) / 2;
        dc.FillSolidRect(r.left + column + kTextGap, y, r.right - r.left - column - kTextGap, 1,
                         GetSysColor(COLOR_3DSHADOW));
        dc.RestoreDC(saved);
        dc.Detach();
        return TRUE;
    }
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const bool grayed = (dis->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool checked = (dis->itemState & ODS_CHECKED) != 0;
    // A greyed item is marked only if selectDisabled says so, and then in the face and shadow
    // colours instead of the highlight.
    if (selected && (!grayed || g_style.selectDisabled)) {
        RECT sel = r;
        InflateRect(&sel, -1, 0);
        dc.FillSolidRect(&sel, grayed ? Mix(face, window, 50) : Mix(highlight, window, 30));
        CBrush frame(grayed ? GetSysColor(COLOR_3DSHADOW) : highlight);
        dc.FrameRect(&sel, &frame);
    }
    CImageList* images = nullptr;
    int index = -1;
    const bool hasIcon = data->m_pOwner != nullptr && data->m_pOwner->GetIcon(data->m_nID, images, index);
    const POINT iconAt{r.left + kIconColumnPad, r.top + (r.bottom - r.top - icon.cy) / 2};
    if (checked) {
        // A checked item: its icon framed, or a tick in a frame.
        RECT box{iconAt.x - 2, iconAt.y - 2, iconAt.x + icon.cx + 2, iconAt.y + icon.cy + 2};
        dc.FillSolidRect(&box, Mix(highlight, window, 15));
        CBrush frame(highlight);
        dc.FrameRect(&box, &frame);
        // A radio item shows a bullet in place of the tick.
        MENUITEMINFO type{};
        type.cbSize = sizeof(type);
        type.fMask = MIIM_FTYPE;
        // For ODT_MENU, hwndItem carries the menu handle. The type is asked for by command id, and
        // a failed query counts as no radio item.
        const bool radio = ::GetMenuItemInfo(reinterpret_cast<HMENU>(dis->hwndItem), dis->itemID, FALSE, &type) &&
                           (type.fType & MFT_RADIOCHECK) != 0;
        const COLORREF mark = grayed ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_MENUTEXT);
        const int cx = (box.left + box.right) / 2;
        const int cy = (box.top + box.bottom) / 2;
        if (!hasIcon && radio) {
            CPen pen(PS_SOLID, 1, mark);
            CBrush brush(mark);
            CPen* oldPen = dc.SelectObject(&pen);
            CBrush* oldBrush = dc.SelectObject(&brush);
            dc.Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
            dc.SelectObject(oldBrush);
            dc.SelectObject(oldPen);
        } else if (!hasIcon) {
            CPen pen(PS_SOLID, 1, mark);
            CPen* oldPen = dc.SelectObject(&pen);
            // The same stroke drawn twice, one pixel lower the second time, makes the tick two
            // pixels thick.
            for (int k = 0; k < 2; ++k) {
                dc.MoveTo(cx - 4, cy - 1 + k);
                dc.LineTo(cx - 1, cy + 2 + k);
                dc.LineTo(cx + 5, cy - 4 + k);
            }
            dc.SelectObject(oldPen);
        }
    }
    if (hasIcon) {
        if (grayed)
            DrawGreyIcon(dc, images, index, iconAt, icon, checked ? Mix(highlight, window, 15) : band);
        else
            images->Draw(&dc, index, iconAt, ILD_TRANSPARENT);
    }
    LOGFONT lf = MenuFont();
    if ((dis->itemState & ODS_DEFAULT) != 0)
        lf.lfWeight = FW_BOLD;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(grayed ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_MENUTEXT));
    const std::string text = static_cast<LPCTSTR>(data->m_szMenuText);
    const std::size_t tab = text.find('\t');
    const std::string label = text.substr(0, tab);
    // Label and accelerator share this rectangle, one aligned left and the other right, so the
    // accelerators of a pop-up line up along one edge.
    RECT textRect{r.left + column + kTextGap, r.top, r.right - kArrowRoom, r.bottom};
    dc.DrawText(label.c_str(), static_cast<int>(label.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (tab != std::string::npos) {
        const std::string accel = text.substr(tab + 1);
        dc.DrawText(accel.c_str(), static_cast<int>(accel.size()), &textRect,
                    DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
    // The font leaves the DC before its CFont is destroyed; Detach comes last, as RestoreDC still
    // needs the handle.
    dc.SelectObject(old);
    dc.RestoreDC(saved);
    dc.Detach();
    return TRUE;
}

LRESULT CNewMenu::OnMenuChar(UINT nChar, UINT, CMenu* pMenu)
{
    if (pMenu == nullptr || pMenu->m_hMenu == nullptr)
        return 0;
    const int want = std::tolower(static_cast<int>(nChar & 0xFF));
    std::vector<int> matches;
    const int count = ::GetMenuItemCount(pMenu->m_hMenu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO mi{};
        mi.cbSize = sizeof(mi);
        mi.fMask = MIIM_DATA;
        ::GetMenuItemInfo(pMenu->m_hMenu, static_cast<UINT>(i), TRUE, &mi);
        const CNewMenuItemData* data = ItemDataOf(mi.dwItemData);
        if (data != nullptr && (data->m_nFlags & MF_SEPARATOR) == 0 && MnemonicOf(data->m_szMenuText) == want)
            matches.push_back(i);
    }
    // 0 is MNC_IGNORE, so the system drops the key. Otherwise the low word is the position and the
    // high word the action: one match at 3 gives (3, MNC_EXECUTE), matches at 2 and 5 give (2,
    // MNC_SELECT).
    if (matches.empty())
        return 0;
    // One item chooses (or opens) at once; several are stepped through.
    return MAKELRESULT(matches.front(), matches.size() == 1 ? MNC_EXECUTE : MNC_SELECT);
}

void CNewMenu::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL)
{
    if (pPopupMenu == nullptr || pPopupMenu->m_hMenu == nullptr)
        return;
    // Items the update handlers added join the kit menu their neighbours
    // belong to.
    if (auto* own = dynamic_cast<CNewMenu*>(CMenu::FromHandlePermanent(pPopupMenu->m_hMenu))) {
        own->ConvertMenu(pPopupMenu->m_hMenu, false, 0);
        return;
    }
    // A pop-up without a CNewMenu of its own is traced to its owner through its first kit item. If
    // it has no such item, it is left as it is.
    const int count = ::GetMenuItemCount(pPopupMenu->m_hMenu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO mi{};
        mi.cbSize = sizeof(mi);
        mi.fMask = MIIM_DATA;
        ::GetMenuItemInfo(pPopupMenu->m_hMenu, static_cast<UINT>(i), TRUE, &mi);
        if (CNewMenuItemData* data = ItemDataOf(mi.dwItemData)) {
            // ConvertMenu sets m_pOwner, and live data is held by that owner's m_items, so the
            // owner still exists here. One call covers the whole pop-up, hence the return.
            data->m_pOwner->ConvertMenu(pPopupMenu->m_hMenu, false, 0);
            return;
        }
    }
}

void CNewMenu::SetMenuDrawMode(UINT nMode) { g_style.drawMode = nMode; }
UINT CNewMenu::GetMenuDrawMode() { return g_style.drawMode; }
// Shared by all kit menus and read when an item is drawn; nothing is repainted here.
void CNewMenu::SetSelectDisableMode(BOOL bSelect) { g_style.selectDisabled = bSelect; }
BOOL CNewMenu::GetSelectDisableMode() { return g_style.selectDisabled; }
void CNewMenu::SetXpBlending(BOOL bBlend) { g_style.xpBlending = bBlend; }
BOOL CNewMenu::GetXpBlending() { return g_style.xpBlending; }

// ============================================================ CNewMultiDocTemplate

CNewMultiDocTemplate::CNewMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                           CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
    // Attach converts the items before their icons are loaded, which works because an icon is
    // looked up only at measuring and drawing.
    if (m_hMenuShared != nullptr && m_NewMenuShared.Attach(m_hMenuShared))
        m_NewMenuShared.LoadToolBar(nIDResource);   // no toolbar of that id: no icons
}

CNewMultiDocTemplate::~CNewMultiDocTemplate()
{
    // The kit owns the shared menu now; the base must not destroy it again.
    if (m_NewMenuShared.m_hMenu == m_hMenuShared)
        m_hMenuShared = nullptr;
    // This body runs before the base destructor, so clearing m_hMenuShared above takes effect in
    // time. If the handles differ, the base keeps its own.
    m_NewMenuShared.DestroyMenu();
}
