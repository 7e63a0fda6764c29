#pragma once
// The edit control's wrapper: each call is one EM_* or WM_* message.

#include "platform/afx/CWnd.h"
#include "platform/user/controls/ControlTypes.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    ~CEdit() override = default;

    using CWnd::Create;
    // A child "EDIT" window; dwStyle takes the WS_* and ES_* styles.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Limits are in bytes of UTF-8 text; 0 lifts the limit.
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;

    // Selections are byte offsets; (0, -1) selects everything, a start of
    // -1 drops the selection. The caret ends up at nEndChar.
    DWORD GetSel() const;   // MAKELONG(start, end), clipped to 16 bits
    void GetSel(int& nStartChar, int& nEndChar) const;
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);

    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void Clear();
    void Copy();
    void Cut();
    void Paste();

    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;
    // The length of the line holding character nLine (as Windows names it).
    int LineLength(int nLine = -1) const;
    // Copies the line without a terminator; returns the bytes copied.
    int GetLine(int nIndex, LPTSTR lpszBuffer) const;   // the buffer's first WORD holds its size
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;
    int GetFirstVisibleLine() const;
    void LineScroll(int nLines, int nChars = 0);

    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    void SetPasswordChar(TCHAR ch);
    TCHAR GetPasswordChar() const;
    void SetMargins(UINT nLeft, UINT nRight);
    DWORD GetMargins() const;
    void GetRect(LPRECT lpRect) const;
    CPoint PosFromChar(UINT nChar) const;
    int CharFromPos(CPoint pt) const;   // MAKELONG(character, line)
};
