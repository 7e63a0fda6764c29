#pragma once
// The owner-drawn one-line text input of the dashboards. It keeps its own
// text (CMorvexEditModel), measures and draws every character itself, and
// handles the keys, the mouse, the clipboard, the blinking caret and the
// horizontal scrolling on its own. An edit that is not focusable shows its
// text read-only and takes no keys.
//
// The notification target hears WM_CTRL_EDIT_CHANGED (wParam this control)
// after each change of the text by typing, Delete, Backspace, cut or paste,
// and WM_CTRL_EDIT_RETURN when Enter is pressed; Enter inserts nothing.
// The keys are taken in PreTranslateMessage, before they are translated:
// Ctrl+A, C, V and X never reach the text as characters.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/edit/CEditLayoutParams.h"
#include "controls/edit/CMorvexEditModel.h"

class CMorvexEdit : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexEdit)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT_PTR kCaretTimerId = 0xFFFFFFFF;
    static constexpr UINT kCaretBlinkMs = 750;
    // The design preview: the first kSampleMaxLength characters show.
    static constexpr const char* kSampleText =
        "îàèNeki jako()     jako  dugacak     text.  Kako bi se mogla testirati kontrola";
    static constexpr int kSampleMaxLength = 10;

    CMorvexEdit();
    ~CMorvexEdit() override;

    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    // The double-click interval read at construction stays.
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    // Editable and read-only edits have different backgrounds.
    void SetFocusable(BOOL bFocusable) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- The text, for owners ----------------------------------------------------
    CString GetText() const { return m_model.GetText(); }
    void AssignText(const CString& text) { m_model.AssignText(text, TRUE); }
    void SetMaxLength(int nMaxLength) { m_model.SetMaxLength(nMaxLength); }

    // Moves the system caret to the layout's caret while this edit has it.
    void PlaceSystemCaret();

    // --- What tests and hosts look at -----------------------------------------
    const CMorvexEditModel& GetModel() const { return m_model; }
    CMorvexEditModel& GetModel() { return m_model; }
    const CEditLayoutParams& GetLayoutParams() const { return m_layout; }
    BOOL IsMouseSelecting() const { return m_bMouseSelecting; }
    int GetAnchor() const { return m_nAnchor; }
    UINT GetDoubleClickInterval() const { return m_nDoubleClickTime; }
    bool HasSystemCaret() const { return m_bHasCaret; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();

private:
    // What a key did.
    enum class KeyResult { NotHandled, Handled, Moved, Edited };
    KeyResult HandleKey(UINT nVirtKey);
    bool HandleShiftMove(UINT nVirtKey, bool bCtrl);
    // Where Home, End, Left or Right (by words with Ctrl) take the caret.
    int MoveTarget(UINT nVirtKey, bool bCtrl) const;
    bool HandleChar(UINT nCode);
    bool Copy();
    bool Paste();
    bool Cut();
    void AttachEditStyle();
    void RestartBlink();
    void NotifyChanged();
    // The host paints the control's place again.
    void Repaint();

    const CMOMVX_ControlStyle* m_pEditStyle = nullptr;
    CMorvexEditModel m_model;
    CEditLayoutParams m_layout;
    BOOL m_bMouseSelecting = FALSE;
    int m_nAnchor = -1;
    UINT m_nDoubleClickTime;
    // Message time of the last double click; none yet at first.
    bool m_bHadDoubleClick = false;
    DWORD m_dwLastDoubleClick = 0;
    bool m_bHasCaret = false;
    // The first half of a surrogate pair typed, until its second comes.
    char16_t m_highSurrogate = 0;
};
