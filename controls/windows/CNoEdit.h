#pragma once
// An edit that only shows its text: no key, character, paste or right
// click reaches it, and it never takes the caret. The calendar window
// shows its read-only lines in it, in the stock GUI font.

#include "platform/afx/CEdit.h"
#include "platform/gdi/CGdiObject.h"

class CNoEdit : public CEdit {
    DECLARE_DYNAMIC(CNoEdit)
    DECLARE_MESSAGE_MAP()
public:
    CNoEdit() = default;
    // Lets the stock font go without deleting it.
    ~CNoEdit() override;

    using CEdit::Create;
    // Standard controls come to their object only once made, so the font is
    // set here rather than on WM_CREATE.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);

private:
    CFont m_font;
};
