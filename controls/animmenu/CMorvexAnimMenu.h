#pragma once
// An owner-drawn vertical menu of picture buttons, built in one call from
// an item table. Command, check and radio items post their own message
// (wParam the item's, lParam the menu) to the notification target when
// activated; separators divide groups. When the items are taller than the
// menu, scroll buttons appear above and below them. The column of items
// can slide sideways out of the menu and back, item after item; the
// notification target then hears WM_CTRL_SLIDE_DONE (sent) with the new
// slide state.

#include "controls/animmenu/CAnimMenuLayoutParams.h"
#include "controls/animmenu/CMorvexAnimMenuItemArray.h"
#include "controls/base/CMorvexControl.h"

class CMorvexAnimMenu : public CMorvexControl {
    DECLARE_DYNCREATE(CMorvexAnimMenu)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13101;
    // The first period of a held scroll button, before the style's repeat.
    static constexpr UINT kFirstRepeat = 50;
    static constexpr UINT_PTR kFirstRepeatTimer = 0;
    static constexpr UINT_PTR kRepeatTimer = 0xFFFFFFFF;
    static constexpr UINT_PTR kSlideTimer = 1;
    static constexpr UINT kSlidePeriod = 20;

    CMorvexAnimMenu();
    ~CMorvexAnimMenu() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override {}
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override {}
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;

    // The window hears the notifications; the style (null: the type's).
    virtual void AttachToOwner(CMOMVX_ControlStyle* pStyle, CWnd* pOwner);
    // Records the sub-device does not match, and unknown kinds, are
    // skipped; the others are added in order.
    virtual void CreateItems(CMOMVX_ControlStyle* pStyle, const AnimMenuRecord* pTable, int nCount, CWnd* pOwner,
                             int nSlideState);
    // Enters the slide state; a moving one runs on the window's timer
    // every nPeriod ms until it ends.
    void StartSlide(int nState, UINT nPeriod = kSlidePeriod);

    int GetItemCount() const { return m_items.GetCount(); }
    CMorvexAnimMenuItem* GetItem(int nIndex) const { return m_items.GetAt(nIndex); }
    const CAnimMenuLayoutParams& GetLayoutParams() const { return m_layout; }
    CAnimMenuLayoutParams& GetLayoutParams() { return m_layout; }
    int GetHotIndex() const { return m_nHot; }
    int GetPressedIndex() const { return m_nPressed; }
    int GetReleasedIndex() const { return m_nReleased; }
    BOOL IsUpPressed() const { return m_bUpPressed; }
    BOOL IsDownPressed() const { return m_bDownPressed; }
    BOOL IsUpHot() const { return m_bUpHot; }
    BOOL IsDownHot() const { return m_bDownHot; }
    BOOL IsTimerRunning() const { return m_bTimer; }
    UINT_PTR GetTimerId() const { return m_nTimer; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);

private:
    void AddRecord(const AnimMenuRecord& record);
    void TrackLeave();
    // Hot item and scroll-button hover at the point (client coordinates).
    void UpdateHot(POINT point);
    void ActivateReleased(int nIndex);
    void Notify(const CMorvexAnimMenuItem& item);
    // n units up (bUp) or down, where the slide state and the column allow.
    void Scroll(bool bUp, int nUnits);
    void StartTimer(UINT_PTR nId, UINT nPeriod);
    void StopTimer();
    BOOL HandleKey(UINT nKey);
    void Redraw();
    POINT CursorInClient() const;
    void DrawScrollButton(Gdiplus::Graphics* pGraphics, bool bUp);

    CAnimMenuLayoutParams m_layout;
    CMorvexAnimMenuItemArray m_items;
    int m_nHot = -1;
    int m_nPressed = -1;
    int m_nReleased = -1;
    BOOL m_bUpPressed = FALSE;
    BOOL m_bDownPressed = FALSE;
    BOOL m_bUpHot = FALSE;
    BOOL m_bDownHot = FALSE;
    BOOL m_bRepeatFirst = FALSE;
    BOOL m_bReleased = FALSE;
    BOOL m_bKeyboardMoved = FALSE;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bTracking = FALSE;
    BOOL m_bTimer = FALSE;
    UINT_PTR m_nTimer = 0;
};
