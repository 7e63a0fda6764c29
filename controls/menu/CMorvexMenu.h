#pragma once
// The owner-drawn pop-up menu of the dashboard controls. Another control
// (its host) keeps one as its context menu: it fills it, places it with
// MoveToRect at a point (the menu sizes itself and finds room in its
// parent), shows it, draws it on top of its own drawing, passes it input
// and closes it again. The menu never hides or moves itself.
//
// A pick posts the item's message (wParam the item's value, lParam the
// menu) to the item's target, else the notification target, else the
// parent; an item that closes the menu then sends WM_CTRL_MENU_NOTIFY
// with 1, so the host has closed the menu before it handles the pick.
// WM_CTRL_MENU_NOTIFY (sent, lParam 0) goes to the parent menu, else the
// notification target, else the parent window: 1 after a closing pick or
// Escape, 0 when a press fell outside an open menu or the menu asks to be
// closed. A submenu is a hidden sibling window of its menu; its parent
// menu shows, hides and draws it.

#include "controls/base/CMorvexControl.h"
#include "controls/menu/CMenuLayoutParams.h"
#include "controls/menu/CMorvexMenuItem.h"
#include "controls/menu/CMorvexMenuItemArray.h"

#include <memory>

class CMorvexMenu : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexMenu)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13120;

    CMorvexMenu();
    ~CMorvexMenu() override;

    // --- Filling (each add measures the item; RecalcLayout after filling) ---------
    CMorvexMenuItem* AddItem(const CString& text, Gdiplus::Bitmap* pImage, UINT nMessage, INT_PTR nValue, CWnd* pTarget,
                             BOOL bClosesMenu = TRUE, LPCTSTR lpszSecondText = nullptr, BOOL bOwnsImage = TRUE);
    CMorvexMenuItem* AddSeparator();
    // The item always owns the check mark it loads.
    CMorvexMenuItem* AddCheckItem(const CString& text, UINT nMessage, INT_PTR nValue, CWnd* pTarget,
                                  BOOL bClosesMenu = TRUE, BOOL bChecked = FALSE, LPCTSTR lpszSecondText = nullptr,
                                  BOOL bOwnsImage = TRUE);
    CMorvexMenuItem* AddRadioItem(const CString& text, UINT nMessage, INT_PTR nValue, CWnd* pTarget,
                                  BOOL bClosesMenu = TRUE, int nGroup = 0, BOOL bChecked = FALSE,
                                  LPCTSTR lpszSecondText = nullptr, BOOL bOwnsImage = TRUE);
    // A submenu item at the index (-1 or past the end: appended) with its
    // child menu: a hidden window beside this one, of this menu's style,
    // whose owner is the target (else this menu's owner).
    CMorvexMenuItem* InsertSubmenu(const CString& text, Gdiplus::Bitmap* pImage, UINT nMessage, INT_PTR nValue,
                                   CWnd* pTarget, int nIndex = -1, LPCTSTR lpszSecondText = nullptr,
                                   BOOL bOwnsImage = TRUE);
    void RemoveAllItems();
    // Deletes the entry (and its child menu); FALSE outside the menu.
    BOOL RemoveItem(int nIndex);
    CMorvexMenuItem* GetItem(int nIndex) const { return m_items.GetAt(nIndex); }
    int GetItemCount() const { return m_items.GetCount(); }
    void RecalcLayout();
    // (0, 0, width, height), whole pixels.
    RECT GetMenuRect() const;

    // --- Opening and closing (for the host) ------------------------------------------
    BOOL IsOpen() const { return m_bOpen; }
    void SetOpen(BOOL bOpen) { m_bOpen = bOpen; }
    // Places the menu at the point of its parent's client area, shows it
    // on top and marks it open; FALSE, with nothing done, when it has no
    // items.
    BOOL OpenAt(POINT ptParent);
    // What a host's ClosePopup does with the menu: hidden, no selection,
    // not open.
    void Hide();
    // No item hot, pressed or released, no hover flag, no submenu open.
    void ResetSelection();
    // The mouse left: the selection goes unless the pointer went on into
    // the open submenu of the highlighted item.
    void ClearHover();

    // --- Selection (what the keys do, for hosts that relay keys) ----------------------
    // Highlights the item (-1 none), opening or closing submenus.
    void SetHotIndex(int nIndex);
    int GetHotIndex() const { return m_nHot; }
    int GetPressedIndex() const { return m_nPressed; }
    int GetReleasedIndex() const { return m_nReleased; }
    BOOL IsHoverTrackingEnabled() const { return m_bHoverTracking; }
    // Picks the item as a click does.
    void Activate(int nIndex);

    CMorvexMenu* GetParentMenu() const { return m_pParentMenu; }
    const CMenuLayoutParams& GetLayoutParams() const { return m_layout; }
    Gdiplus::Bitmap* GetArrowImage() const { return m_pArrowImage; }

    // --- Control operations ---------------------------------------------------------------
    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexControl::MoveToRect;
    // Only the rectangle's top-left corner counts.
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    // Closed, nothing selected, hover tracking on; items, style and
    // submenus stay.
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    // Asks the owner to close the menu.
    void ClosePopup() override;
    void OnMouseDownElsewhere(HWND hwnd, const POINT* pPoint) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

protected:
    afx_msg LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnMenuNotify(WPARAM wParam, LPARAM lParam);

private:
    CMorvexMenuItem* Append(CMorvexMenuItem* pItem, int nIndex = -1);
    void LoadLayoutStyle();
    // Measures every item and lays the menu out.
    void Relayout();
    void TrackLeave();
    // No leave tracking pending, no item pressed or released.
    void ForgetPress();
    // Every hover flag from the hot index, submenus opened and closed.
    void UpdateHover();
    void OpenSubmenu(CMorvexMenuItem& item);
    static void CloseSubmenu(CMorvexMenuItem& item);
    void PlaceSubmenus();
    void PlaceSubmenu(const CMorvexMenuItem& item);
    // Posts the item's message.
    void Post(const CMorvexMenuItem& item);
    // WM_CTRL_MENU_NOTIFY to the parent menu, else (the item's target,
    // then) the notification target, else the parent window.
    void SendMenuNotify(WPARAM wParam, CWnd* pFirstTarget = nullptr);
    BOOL HandleKey(UINT nKey);
    // A key changed the selection: the mouse move that follows it changes
    // nothing, here and in the parent menu.
    void IgnoreNextMove();
    void Redraw();
    BOOL IsOwnWindow(HWND hwnd) const;
    CPoint CursorInClient() const;

    BOOL m_bOpen = FALSE;
    CMorvexMenuItemArray m_items;
    CMenuLayoutParams m_layout;
    CMorvexMenu* m_pParentMenu = nullptr;
    int m_nHot = -1;
    int m_nPressed = -1;
    int m_nReleased = -1;
    BOOL m_bIgnoreNextMove = FALSE;
    BOOL m_bHoverTracking = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    Gdiplus::Bitmap* m_pArrowImage = nullptr;
};
