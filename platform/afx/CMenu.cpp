/*
 * Wraps a menu handle in an object and forwards item operations to the system menu functions. A
 * map from handle to object records who owns a menu: attaching adds the entry, and only the object
 * found there destroys the menu. A second map holds borrowing wrappers, made on demand for handles
 * without an owner and dropped together later. While a pop-up is tracked, its owner window and
 * handle are kept per thread so that AfxGetTrackingMenu can answer from inside the modal loop.
 */
#include "platform/afx/CMenu.h"

#include "platform/afx/CWnd.h"
#include "platform/base/Resources.h"

#include <map>
#include <memory>
#include <utility>

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

std::map<HMENU, CMenu*>& PermanentMap()
{
    static std::map<HMENU, CMenu*> map;
    return map;
}

std::map<HMENU, std::unique_ptr<CMenu>>& TempMap()
{
    static std::map<HMENU, std::unique_ptr<CMenu>> map;
    return map;
}

// Null means no bitmap and becomes a null handle, so callers may pass it on unchecked.
HBITMAP HandleOf(const CBitmap* pBitmap)
{
    return pBitmap != nullptr ? static_cast<HBITMAP>(pBitmap->m_hObject) : nullptr;
}

}  // namespace

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    if (CMenu* permanent = FromHandlePermanent(hMenu))
        return permanent;
    // Indexing creates an empty slot for a new handle, which the test below fills. Later calls
    // return the same wrapper until DeleteTempMap runs, so callers must not keep the pointer
    // beyond that or delete it.
    auto& temp = TempMap()[hMenu];
    if (!temp) {
        // A temporary wrapper only borrows the menu: it is never in the
        // permanent map, so its destruction leaves the menu alone.
        temp = std::make_unique<CMenu>();
        temp->m_hMenu = hMenu;
    }
    return temp.get();
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    auto it = PermanentMap().find(hMenu);
    return it != PermanentMap().end() ? it->second : nullptr;
}

// Invalidates the pointers FromHandle made for unowned menus. The map is emptied before the
// wrappers die, and their handles are cleared so that the destructor's DestroyMenu returns at
// once.
void CMenu::DeleteTempMap()
{
    std::map<HMENU, std::unique_ptr<CMenu>> temp = std::exchange(TempMap(), {});
    for (auto& [handle, wrapper] : temp)
        wrapper->m_hMenu = nullptr;
}

// Takes ownership: from here on the destructor destroys the menu. Refuses a null handle, which is
// how a failed create or load comes back as FALSE, and refuses to replace a menu already held.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    PermanentMap()[hMenu] = this;
    return TRUE;
}

// Gives the handle up without destroying it; the caller now has to.
HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h != nullptr) {
        auto it = PermanentMap().find(h);
        // If another object has since attached the same handle, the entry is that object's and
        // must stay.
        if (it != PermanentMap().end() && it->second == this)
            PermanentMap().erase(it);
    }
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    // The resource handle first, then the program's own module, as MFC
    // finds its resources.
    const void* data = nullptr;
    std::size_t size = 0;
    if (!AfxFindResourceData(lpszResourceName, RT_MENU, data, size))
        return FALSE;
    return Attach(::LoadMenuIndirect(data));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCE(nIDResource));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    return Attach(::LoadMenuIndirect(lpMenuTemplate));
}

// Returns FALSE for an empty object and for a borrowing wrapper, though the wrapper still loses
// its handle.
BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // A temporary wrapper is not in the permanent map and destroys nothing.
    const bool owned = FromHandlePermanent(m_hMenu) == this;
    // Ownership had to be tested first, because Detach erases the map entry that proves it.
    HMENU h = Detach();
    return owned ? ::DestroyMenu(h) : FALSE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

// Unlike DeleteMenu, this leaves a submenu's handle alive, so it can be used again.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    // With MF_BITMAP set, the system reads the text argument as a bitmap handle, hence the cast.
    return ::AppendMenu(m_hMenu, nFlags | MF_BITMAP, nIDNewItem, reinterpret_cast<LPCSTR>(HandleOf(pBmp)));
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem,
                        reinterpret_cast<LPCSTR>(HandleOf(pBmp)));
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem,
                        reinterpret_cast<LPCSTR>(HandleOf(pBmp)));
}

BOOL CMenu::InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::InsertMenuItem(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

UINT CMenu::GetMenuItemCount() const
{
    // A failure of -1 comes out as the largest UINT, so compare with that before looping up to the
    // count.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // A null buffer asks only for the length. For "Open" that is 4, so the second call gets room
    // for 5 characters, terminator included, and ReleaseBuffer sets the length to the 4 copied.
    const int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (length <= 0) {
        rString.Empty();
        return 0;
    }
    const int copied = ::GetMenuString(m_hMenu, nIDItem, rString.GetBuffer(length + 1), length + 1, nFlags);
    rString.ReleaseBuffer(copied);
    return copied;
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::GetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return ::SetMenuItemInfo(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

// The result usually is a borrowing wrapper, valid until DeleteTempMap; null when the item opens
// no submenu.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    // The previous state, or -1 cast to UINT when there is no such item; EnableMenuItem reports
    // the same way.
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::SetMenuDefaultItem(m_hMenu, uItem, static_cast<UINT>(fByPos));
}

UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos)
{
    return ::GetMenuDefaultItem(m_hMenu, static_cast<UINT>(fByPos), gmdiFlags);
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked,
                               const CBitmap* pBmpChecked)
{
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, HandleOf(pBmpUnchecked), HandleOf(pBmpChecked));
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT)
{
    // Owner-drawn items are the deriving class's to draw.
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

namespace {

// The pop-up a CMenu is tracking and its owner, for WM_MEASUREITEM (whose
// record names no menu) while the loop runs; nested loops restore the outer one.
struct Tracking {
    HWND hWnd = nullptr;
    HMENU hMenu = nullptr;
};
// Per thread, since each thread runs its own menu loop.
thread_local Tracking t_tracking;

class TrackingScope {
public:
    // The outer record is saved before it is overwritten. If window A tracks menu 1 and B then
    // opens menu 2, a query for A gives null until the inner scope ends and restores A's record.
    TrackingScope(HWND hWnd, HMENU hMenu) : m_outer(t_tracking) { t_tracking = Tracking{hWnd, hMenu}; }
    ~TrackingScope() { t_tracking = m_outer; }
    TrackingScope(const TrackingScope&) = delete;
    TrackingScope& operator=(const TrackingScope&) = delete;

private:
    Tracking m_outer;
};

}  // namespace

// Null unless the innermost pop-up tracked on this thread belongs to hWnd.
HMENU AfxGetTrackingMenu(HWND hWnd)
{
    return t_tracking.hWnd == hWnd ? t_tracking.hMenu : nullptr;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    (void)lpRect;
    const HWND hOwner = AfxSafeHwnd(pWnd);
    // Must be a named local: it has to live until the modal call returns, as the owner's messages
    // arrive during that call.
    TrackingScope scope(hOwner, m_hMenu);
    // Passed back unchanged, because with TPM_RETURNCMD the result is the chosen command id and
    // not a plain TRUE or FALSE.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, hOwner, nullptr);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    const HWND hOwner = AfxSafeHwnd(pWnd);
    TrackingScope scope(hOwner, m_hMenu);
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, hOwner, lptpm);
}
