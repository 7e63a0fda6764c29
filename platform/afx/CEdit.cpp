/*
 * Turns each call into a message to the edit control behind m_hWnd and converts the arguments and
 * the packed results. The wrapper holds no text, selection or limit of its own, so a call means
 * something only while the window exists. Where two values share one 32-bit word, the code here
 * decides how their signs and ranges survive.
 */
#include "platform/afx/CEdit.h"

#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::LimitText(int nChars) { ::SendMessage(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0); }
void CEdit::SetLimitText(UINT nMax) { ::SendMessage(m_hWnd, EM_SETLIMITTEXT, nMax, 0); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }

// One result carries both offsets in 16 bits each; for longer text use the overload with two
// references.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETSEL, 0, 0)); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // Both start at 0, so the results are defined even if the message writes nothing.
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

// Each half is read as a signed 16-bit value, so 0xFFFF0000 becomes (0, -1), which selects
// everything. Offsets above 32767 would turn negative and need the overload with two ints.
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    SetSel(static_cast<int>(static_cast<short>(LOWORD(dwSelection))),
           static_cast<int>(static_cast<short>(HIWORD(dwSelection))), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    ::SendMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nStartChar)),
                  static_cast<LPARAM>(nEndChar));
    // Setting the selection does not bring the caret into view; that takes this second message.
    if (!bNoScroll)
        ::SendMessage(m_hWnd, EM_SCROLLCARET, 0, 0);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    ::SendMessage(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

BOOL CEdit::CanUndo() const { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_CANUNDO, 0, 0)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_UNDO, 0, 0)); }
void CEdit::EmptyUndoBuffer() { ::SendMessage(m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0); }
void CEdit::Clear() { ::SendMessage(m_hWnd, WM_CLEAR, 0, 0); }
void CEdit::Copy() { ::SendMessage(m_hWnd, WM_COPY, 0, 0); }
void CEdit::Cut() { ::SendMessage(m_hWnd, WM_CUT, 0, 0); }
void CEdit::Paste() { ::SendMessage(m_hWnd, WM_PASTE, 0, 0); }

int CEdit::GetLineCount() const { return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0)); }

int CEdit::LineIndex(int nLine) const
{
    return static_cast<int>(::SendMessage(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(static_cast<INT_PTR>(nLine)), 0));
}

int CEdit::LineFromChar(int nIndex) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, EM_LINEFROMCHAR, static_cast<WPARAM>(static_cast<INT_PTR>(nIndex)), 0));
}

int CEdit::LineLength(int nLine) const
{
    return static_cast<int>(
        ::SendMessage(m_hWnd, EM_LINELENGTH, static_cast<WPARAM>(static_cast<INT_PTR>(nLine)), 0));
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer) const
{
    return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINE, static_cast<WPARAM>(nIndex),
                                          reinterpret_cast<LPARAM>(lpszBuffer)));
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // The size is written into the buffer itself, so the buffer must have room for a WORD: a
    // length of 1 returns 0 with nothing written.
    if (lpszBuffer == nullptr || nMaxLength < static_cast<int>(sizeof(WORD)))
        return 0;
    // A WORD holds at most 65535, so a buffer of 70000 bytes is announced as 65535 instead of
    // wrapping to 4464.
    const WORD size = static_cast<WORD>(nMaxLength > 0xFFFF ? 0xFFFF : nMaxLength);
    // Copied bytewise because a character buffer need not be aligned for a WORD.
    std::memcpy(lpszBuffer, &size, sizeof(size));
    return GetLine(nIndex, lpszBuffer);
}

int CEdit::GetFirstVisibleLine() const
{
    return static_cast<int>(::SendMessage(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0));
}

// The message takes its arguments the other way round: characters in wParam, lines in lParam.
void CEdit::LineScroll(int nLines, int nChars)
{
    ::SendMessage(m_hWnd, EM_LINESCROLL, static_cast<WPARAM>(static_cast<INT_PTR>(nChars)),
                  static_cast<LPARAM>(nLines));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly), 0));
}

BOOL CEdit::GetModify() const { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0)); }
void CEdit::SetModify(BOOL bModified) { ::SendMessage(m_hWnd, EM_SETMODIFY, static_cast<WPARAM>(bModified), 0); }

// Going through unsigned char stops sign extension, so the byte 0xE9 is sent as 0xE9 and not as a
// huge value.
void CEdit::SetPasswordChar(TCHAR ch)
{
    ::SendMessage(m_hWnd, EM_SETPASSWORDCHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)), 0);
}

TCHAR CEdit::GetPasswordChar() const
{
    return static_cast<TCHAR>(::SendMessage(m_hWnd, EM_GETPASSWORDCHAR, 0, 0));
}

// Both margin flags are passed, so both sides change together; left travels in the low word, right
// in the high word.
void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    ::SendMessage(m_hWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                  MAKELPARAM(static_cast<WORD>(nLeft), static_cast<WORD>(nRight)));
}

DWORD CEdit::GetMargins() const { return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETMARGINS, 0, 0)); }

void CEdit::GetRect(LPRECT lpRect) const { ::SendMessage(m_hWnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }

CPoint CEdit::PosFromChar(UINT nChar) const
{
    const LRESULT r = ::SendMessage(m_hWnd, EM_POSFROMCHAR, nChar, 0);
    // The signed casts matter for text scrolled out of view: a high word of 0xFFF0 is y = -16, not
    // 65520.
    return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
}

int CEdit::CharFromPos(CPoint pt) const
{
    return static_cast<int>(::SendMessage(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}
