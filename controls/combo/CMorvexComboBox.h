#pragma once
// The drop-down selector of the dashboards: a framed box showing the
// current item (an optional picture and a text) beside a drop-down button
// with a downward arrow. A click opens the item list (CMorvexComboList)
// below it; a click on an item takes it. Home, End and the arrow keys step
// through the items without opening the list, and close it when open.
// Every change of the current item posts WM_CTRL_ITEM_SELECTED (wParam the
// index, lParam this combo box) to the notification target and, when a
// host is set, WM_CTRL_HOST_COLLAPSE to the host.
//
// The list is a hidden child window of the same parent; this control
// places it below itself, draws it in its foreground layer and, while open,
// holds the capture and relays the mouse to it. Whoever uses the combo box
// fills it with AddItem. A click gives it the keyboard focus.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/combo/CComboBoxLayoutParams.h"
#include "controls/combo/CMorvexComboList.h"

#include <memory>

class CMorvexComboBox : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexComboBox)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13111;
    static constexpr int kListTypeId = CMorvexComboList::kTypeId;
    // The design preview's pictures.
    static constexpr UINT kSampleImageA = 2249;
    static constexpr UINT kSampleImageB = 2387;

    CMorvexComboBox();
    ~CMorvexComboBox() override;

    using CMorvexPresentationControl::MoveToRect;
    // Fits, moves the window and places the list (closing it when open).
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    // No items and no current item; the list stays, closed.
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    // Becoming unusable closes the list.
    void SetFocusable(BOOL bFocusable) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;
    // Relays the mouse to the open list; steps at Home, End and the arrows.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The item takes the picture (may be null); answers its index, -1
    // before attachment (there is no list yet). The current item stays.
    int AddItem(const CString& text, Gdiplus::Bitmap* pImage, int nValue);
    // A new list for the current style (any old one goes with its items).
    void CreateList();
    void PlaceList();
    void NotifyOwner();
    void SelectPrevious();
    void SelectNext();
    void SelectFirst();
    void SelectLast();

    // --- What tests and hosts look at ------------------------------------------
    int GetCurrent() const { return m_nCurrent; }
    int GetCount() const { return m_pList ? m_pList->GetCount() : 0; }
    BOOL IsOpen() const { return m_bOpen; }
    BOOL IsHover() const { return m_bHover; }
    CMorvexComboList* GetList() const { return m_pList.get(); }
    // The list's place in the parent's client coordinates.
    const RECT& GetListRect() const { return m_rcList; }
    const CComboBoxLayoutParams& GetLayoutParams() const { return m_layout; }
    ComboBoxState GetShownState() const;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnItemSelected(WPARAM wParam, LPARAM lParam);

private:
    void TrackLeave();
    void AttachBoxStyle();
    void Close();
    // Closes the list and steps to the target, kept inside the items.
    void StepTo(int nTarget);
    // The index becomes current: the list follows, the owner hears it.
    void Select(int nIndex);
    void Redraw();

    std::unique_ptr<CMorvexComboList> m_pList;
    BOOL m_bOpen = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bTrackLeave = TRUE;
    BOOL m_bLeaveTracked = FALSE;
    int m_nCurrent = -1;
    RECT m_rcList{0, 0, 0, 0};
    CComboBoxLayoutParams m_layout;
};
