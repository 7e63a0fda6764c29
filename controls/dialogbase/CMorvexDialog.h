#pragma once
// The base of every program dialog: one placement policy on the desktop,
// the program's Enter and Esc rules, no AutoPlay while it is in front, a
// modified flag with an update hook, and a place in the list of open
// dialogs, so the program-wide broadcast reaches it. Closing a dialog
// announces a settings change (code 10) unless the dialog says otherwise.

#include "model/BroadcastUpdate.h"
#include "platform/afx/CDialog.h"

class CMorvexDialog : public CDialog, public CBroadcastReceiver {
    DECLARE_DYNCREATE(CMorvexDialog)
    DECLARE_MESSAGE_MAP()

public:
    CMorvexDialog() = default;
    // bBroadcastOnDestroy: announce a settings change when destroyed.
    explicit CMorvexDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr, BOOL bBroadcastOnDestroy = TRUE);
    ~CMorvexDialog() override;

    virtual void SetModified(BOOL bModified);
    virtual BOOL IsModified() const { return m_bModified; }
    virtual LRESULT OnCreateHook(LPARAM lParam);
    // Dialogs enable or disable their buttons from the modified flag here.
    virtual void UpdateControls() {}
    // Dialogs react to the broadcast codes they know.
    void OnBroadcast(int nCode, INT_PTR nValue1, INT_PTR nValue2, INT_PTR nValue3, INT_PTR nValue4,
                     INT_PTR nValue5) override;
    // Runs after placement in OnInitDialog, placed or not.
    virtual void AfterPlacement() {}
    virtual BOOL ApplyPlacement();
    // Places the window on the desktop (deflated by 2 pixels per side):
    // maximised, or per axis centred (mode 2) or at the rectangle's offsets.
    virtual BOOL PlaceWindow(bool bMaximize, int nHorzMode, int nVertMode, const RECT& rect);
    virtual void SetMovable(bool bMovable) { m_bMovable = bMovable; }
    virtual void SetMaximized(bool bMaximize);
    virtual void SetHorzMode(int nMode);
    virtual void SetVertMode(int nMode);
    virtual void SetRect(int x, int y, int nWidth, int nHeight);
    virtual void SetRect(const RECT& rect);
    virtual void SetPosition(int x, int y);
    virtual void SetSize(int nWidth, int nHeight);
    // Centres the dialog, at its template's size, over its owner's window
    // (the work area without a shown owner), kept inside the work area, as
    // a message box is placed. Any other setter called later wins.
    virtual void SetCentredOverOwner();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bModified = FALSE;
    UINT m_nTemplateId = 0;
    BOOL m_bBroadcastOnDestroy = TRUE;
    BOOL m_bIsMaximized = FALSE;
    RECT m_rcDesktop = {};
    RECT m_rcPlaced = {};
    bool m_bMovable = true;
    bool m_bMaximize = false;
    int m_nHorzMode = 2;
    int m_nVertMode = 2;
    RECT m_rcRequested = {0, 0, 800, 600};
    bool m_bPlacementRequested = false;
    bool m_bCentreOverOwner = false;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
};

// The registered "QueryCancelAutoPlay" message; 0 until a dialog has
// initialised.
extern UINT QueryCancelAutoPlayMessage;
