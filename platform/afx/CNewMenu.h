#pragma once
// The owner-drawn menu kit: a menu whose pop-up items are drawn flat with
// the icons of toolbar resources beside their commands. The bar's own items
// stay text. Frames forward the menu messages through CNewFrame, and
// CNewMultiDocTemplate gives each document kind a kit menu.

#include "platform/afx/CDocTemplate.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CImageList.h"
#include "platform/afx/CMDIFrameWnd.h"
#include "platform/afx/CMenu.h"
#include "platform/base/CString.h"

#include <map>
#include <memory>
#include <vector>

class CNewMenu;

// What the kit keeps for each owner-drawn item (the item data).
struct CNewMenuItemData {
    CString m_szMenuText;     // with its '&' mnemonic and "\t" accelerator
    UINT m_nID = 0;           // 0 for a separator, -1 for a pop-up
    UINT m_nFlags = 0;        // MF_SEPARATOR / MF_POPUP as the item was
    CNewMenu* m_pOwner = nullptr;
    DWORD m_dwMagic = 0;      // tells the kit's data from another's
};

class CNewMenu : public CMenu {
    DECLARE_DYNCREATE(CNewMenu)
public:
    CNewMenu() = default;
    ~CNewMenu() override;

    // The menu resource, its pop-up items made owner-drawn.
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    // Takes an existing menu over (the kit owns it from now on); its top
    // level is taken as a bar unless made with CreatePopupMenu here.
    BOOL Attach(HMENU hMenu);
    // An empty pop-up of the kit: items appended later are converted when
    // it opens (through CNewFrame's WM_INITMENUPOPUP) or by ConvertToOwnerDraw.
    BOOL CreatePopupMenu();
    // Frees the items' data and destroys the menu.
    BOOL DestroyMenu();

    // The toolbar resource's buttons give the icons of their commands
    // (the bitmap of the same id, grey 192 transparent). Several toolbars
    // add up; a later one wins for a command both have.
    BOOL LoadToolBar(UINT nToolBar);
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    // The icon of a command (image list and index), false without one.
    bool GetIcon(UINT nID, CImageList*& pImages, int& nIndex) const;

    // Makes every item of the pop-ups (recursively) owner-drawn; already
    // converted items and the bar's own items are left as they are.
    void ConvertToOwnerDraw();
    // The text the kit keeps for an item (by position in hMenu); false when
    // the item is not the kit's.
    static BOOL SetItemText(HMENU hMenu, UINT nPos, LPCTSTR lpszText);
    static BOOL GetItemText(HMENU hMenu, UINT nPos, CString& rText);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // The frame forwards its messages here. Each answers TRUE when the item
    // was the kit's (the frame then skips its own handling).
    static BOOL OnMeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    static BOOL OnDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // WM_MENUCHAR for a kit pop-up: the item whose mnemonic is nChar
    // (MNC_EXECUTE, or MNC_SELECT when several share it); 0 when none.
    static LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    // WM_INITMENUPOPUP: converts items added since (by update handlers).
    static void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    // The item data is the kit's.
    static bool IsNewMenuItem(ULONG_PTR itemData);
    static CNewMenuItemData* ItemDataOf(ULONG_PTR itemData);

    // The look: mode 2 is the flat one (the only one drawn; others are kept
    // for the callers that set them).
    static void SetMenuDrawMode(UINT nMode);
    static UINT GetMenuDrawMode();
    static void SetSelectDisableMode(BOOL bSelect);
    static BOOL GetSelectDisableMode();
    static void SetXpBlending(BOOL bBlend);
    static BOOL GetXpBlending();

private:
    void ConvertMenu(HMENU hMenu, bool bBar, int depth);
    void FreeItemData();

    bool m_bBar = true;
    std::vector<std::unique_ptr<CNewMenuItemData>> m_items;
    std::vector<std::unique_ptr<CImageList>> m_imageLists;
    std::map<UINT, std::pair<CImageList*, int>> m_icons;
};

// A frame that hands the kit's menu messages to the kit, all others to the
// base. Base is CFrameWnd, CMDIFrameWnd or CMDIChildWnd.
template <class Base>
class CNewFrame : public Base {
public:
    CNewFrame() = default;

    // The frame's own kit menu, when it keeps one (LoadFrameMenu-style use).
    CNewMenu m_DefaultNewMenu;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_MEASUREITEM: {
            auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
            if (mis != nullptr && mis->CtlType == ODT_MENU && CNewMenu::OnMeasureItem(mis))
                return TRUE;
            break;
        }
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
            if (dis != nullptr && dis->CtlType == ODT_MENU && CNewMenu::OnDrawItem(dis))
                return TRUE;
            break;
        }
        case WM_MENUCHAR: {
            CMenu* pMenu = CMenu::FromHandle(reinterpret_cast<HMENU>(lParam));
            const LRESULT r = CNewMenu::OnMenuChar(LOWORD(wParam), HIWORD(wParam), pMenu);
            if (r != 0)
                return r;
            break;
        }
        case WM_INITMENUPOPUP: {
            // The framework's update handlers first, then the kit converts
            // what they added.
            const LRESULT r = Base::WindowProc(message, wParam, lParam);
            CNewMenu::OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam),
                                      HIWORD(lParam));
            return r;
        }
        default:
            break;
        }
        return Base::WindowProc(message, wParam, lParam);
    }
};

// A multiple-document template whose shared menu is a kit menu (icons from
// the toolbar of the same id); the template owns it.
class CNewMultiDocTemplate : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CNewMultiDocTemplate)
public:
    CNewMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                         CRuntimeClass* pViewClass);
    ~CNewMultiDocTemplate() override;

    CNewMenu m_NewMenuShared;
};
