#pragma once
// The text of the owner-drawn edit: one record per character (a whole code
// point) with where GDI+ measured it and where it is placed now, the caret,
// the selection [start, end) and an optional maximum length. Every change
// re-measures the characters from the edit on and lays the text out again,
// which brings the caret into view. The lock is recursive: a change may
// lay out, and the layout takes it again.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CEditLayoutParams;
class CMOMVX_ControlStyle;
class CMorvexEdit;

class CMorvexEditChar {
public:
    explicit CMorvexEditChar(char32_t code);
    virtual ~CMorvexEditChar();

    // The 32 ASCII punctuation characters; with the space they are the
    // separators of word moves.
    static const std::u16string& Punctuation();

    // UTF-16 units the character takes in the text (2 above U+FFFF).
    int Units() const { return m_code > 0xFFFF ? 2 : 1; }

    char32_t m_code;
    bool m_bSpace;
    bool m_bSeparator;
    // Content coordinates: the measured bounds shifted by the text origin.
    Gdiplus::RectF m_rcPlaced;
    // Relative to the text's own origin.
    Gdiplus::Rect m_rcMeasured;
};

class CMorvexEditModel {
public:
    CMorvexEditModel();
    virtual ~CMorvexEditModel();
    CMorvexEditModel(const CMorvexEditModel&) = delete;
    CMorvexEditModel& operator=(const CMorvexEditModel&) = delete;

    // Keeps the back references and measures the letter "A" for the caret
    // of an empty text.
    void Attach(CMorvexEdit* pControl, const CMOMVX_ControlStyle* pStyle, CEditLayoutParams* pLayout, HWND hWnd);
    // UTF-8 text, cut to the maximum length; caret and selection at its end.
    void AssignText(const CString& text, BOOL bRelayout);
    // n not negative; a longer text is cut to n characters.
    void SetMaxLength(int n);

    // Each answers whether the text changed; refused input beeps.
    bool InsertChar(char32_t code);
    bool InsertText(const std::u16string& text);
    bool DeleteForward();
    bool DeleteBackward();
    std::u16string GetSelectedText() const;

    // Character position for a window x coordinate.
    int HitTest(int x) const;
    // Double click: the word, separator or run of spaces at the position.
    bool SelectWordAt(int p);
    int WordLeftPosition(int p) const;
    int WordRightPosition(int p) const;
    // False when all three are as they were; else sets them and brings
    // the caret into view.
    bool SetCaretAndSelection(int nStart, int nEnd, int nCaret);

    void MeasureChar(int i);
    void MeasureAll();

    // --- State --------------------------------------------------------------------
    int GetLength() const { return static_cast<int>(m_chars.size()); }
    int GetCaret() const { return m_nCaret; }
    int GetSelStart() const { return m_nSelStart; }
    int GetSelEnd() const { return m_nSelEnd; }
    bool HasSelection() const { return m_nSelStart != m_nSelEnd; }
    int GetMaxLength() const { return m_nMaxLength; }
    const std::u16string& GetText16() const { return m_text; }
    CString GetText() const;
    const CMorvexEditChar& GetChar(int i) const { return *m_chars[static_cast<size_t>(i)]; }
    // The layout places the characters.
    CMorvexEditChar& GetChar(int i) { return *m_chars[static_cast<size_t>(i)]; }
    Gdiplus::SizeF GetTextExtent() const { return m_textExtent; }
    Gdiplus::SizeF GetEmptyExtent() const { return m_emptyExtent; }
    const Gdiplus::Rect& GetEmptyBounds() const { return m_rcEmpty; }
    bool IsCaretPhaseVisible() const { return m_bCaretVisible; }
    void SetCaretPhaseVisible(bool bVisible) { m_bCaretVisible = bVisible; }
    std::recursive_mutex& GetLock() const { return m_lock; }
    CMorvexEdit* GetControl() const { return m_pControl; }

private:
    bool CanGrowBy(int nAdded) const;
    // Replaces the selection (or inserts at the caret) by the code points;
    // caret, start and end go after them.
    void ReplaceSelection(const std::u32string& codes);
    void EraseRange(int nFirst, int nLast);
    // The UTF-16 index where character i starts.
    size_t UnitOffset(int i) const;
    void MeasureExtent();
    // Measures from character i on and lays the text out.
    void Remeasure(int i);
    void Relayout();

    bool m_bCaretVisible = false;
    int m_nCaret = 0;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    std::vector<std::unique_ptr<CMorvexEditChar>> m_chars;
    std::u16string m_text;
    Gdiplus::SizeF m_textExtent{0.0f, 0.0f};
    Gdiplus::SizeF m_emptyExtent{0.0f, 0.0f};
    Gdiplus::Rect m_rcEmpty{0, 0, 0, 0};
    int m_nMaxLength = -1;
    mutable std::recursive_mutex m_lock;
    CMorvexEdit* m_pControl = nullptr;
    CEditLayoutParams* m_pLayout = nullptr;
    HWND m_hWnd = nullptr;
    const CMOMVX_ControlStyle* m_pStyle = nullptr;
};
