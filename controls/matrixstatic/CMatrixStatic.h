#pragma once
// A static that shows one line of text as a dot matrix: every character
// cell is a grid of 5 x 7 dots, lit dots in the on colour, the others in
// the off colour, on the background. The line holds a fixed number of
// characters; with padding on, shorter texts are filled with spaces.
// SetTextFromAnyThread may be called on another thread: the text reaches
// the window by a posted message and is set there.

#include "platform/afx/CStatic.h"
#include "platform/base/CString.h"

#include <mutex>

class CDC;
class CRect;

inline constexpr UINT WM_MATRIX_TEXT = 0x84C7;

class CMatrixStatic : public CStatic {
    DECLARE_DYNAMIC(CMatrixStatic)
    DECLARE_MESSAGE_MAP()
public:
    enum : int { SizeSmall = 0, SizeLarge = 1 };
    static constexpr int DotColumns = 5;
    static constexpr int DotRows = 7;

    CMatrixStatic();
    ~CMatrixStatic() override = default;

    void SetText(LPCTSTR lpszText);
    void SetTextFromAnyThread(LPCTSTR lpszText);
    CString GetText() const;
    void SetNumberOfLines(int nLines) { m_nLines = nLines < 1 ? 1 : nLines; }
    void SetCharactersPerLine(int nCharacters);
    int GetCharactersPerLine() const { return m_nCharacters; }
    void SetAutoPadding(BOOL bPad) { m_bPad = bPad; }
    void SetSize(int nSize) { m_nSize = nSize; }
    // Background, lit and unlit dots.
    void SetColors(COLORREF crBackground, COLORREF crOn, COLORREF crOff);
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    COLORREF GetOnColor() const { return m_crOn; }
    COLORREF GetOffColor() const { return m_crOff; }
    // The client size that shows nCharacters of the kit's size.
    CSize GetSizeFor(int nCharacters) const;

    // The dot rows of a character: bit 4 is the leftmost dot.
    static const unsigned char* GlyphOf(char ch);
    void Draw(CDC* pDC, const CRect& rect) const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnMatrixText(WPARAM wParam, LPARAM lParam);

private:
    CString Padded(const CString& strText) const;

    mutable std::mutex m_pendingMutex;
    CString m_strPending;
    CString m_strText;
    int m_nLines = 1;
    int m_nCharacters = 20;
    int m_nSize = SizeSmall;
    BOOL m_bPad = FALSE;
    COLORREF m_crBackground;
    COLORREF m_crOn;
    COLORREF m_crOff;
};
