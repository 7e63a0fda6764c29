#pragma once
// A number as a row of seven-segment characters. It is a hidden child
// window of its owner (the digital read-out, the gauge) and never paints
// itself: the owner calls Draw with its own graphics while it paints. All
// measures are device pixels; scaling is the owner's business.
//
// Each character kind renders once into a cached bitmap of its cell, so a
// running value costs one blit per character. A new value of the same
// shape (length and narrow characters) keeps the layout and the caches;
// colours, the transparent flag, the format, the size and every new
// layout drop them.

#include "controls/digits/CDigitalChar.h"
#include "controls/digits/CDigitalCharMap.h"
#include "platform/afx/CWnd.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

class CDigitalNumber : public CWnd {
    DECLARE_DYNAMIC(CDigitalNumber)
    DECLARE_MESSAGE_MAP()
public:
    CDigitalNumber();
    ~CDigitalNumber() override;

    // Each of the three does nothing when the value is unchanged.
    void SetTransparent(bool bTransparent);
    void SetBackgroundColor(Gdiplus::ARGB color);
    void SetSegmentColors(Gdiplus::ARGB unlit, Gdiplus::ARGB lit);
    // An OF_* output format code and its decimals; the value is formatted
    // anew and laid out.
    void SetFormat(int nFormatCode, int nDecimals);
    // Lays out again when either changed.
    void SetSize(int nWidth, int nHeight);
    // Without a size, the window's client rectangle less twice the padding
    // (a given padding is kept; without one the old one stays).
    void Setup(double dValue, LPCTSTR lpszFormat, const SIZE* pSize = nullptr,
               const Gdiplus::SizeF* pPadding = nullptr);
    // A format text differing from the stored one lays out again, as does
    // a text of another shape; otherwise only the text changes.
    void SetValue(double dValue, LPCTSTR lpszFormat = nullptr);
    // Fills the display with its padding (width and height plus twice the
    // padding) unless transparent, then draws the characters from the
    // origin moved by the layout offset and the padding.
    void Draw(Gdiplus::Graphics* pGraphics, const Gdiplus::PointF& origin);

    double GetValue() const { return m_dValue; }
    const CString& GetText() const { return m_strText; }
    const DigitalColors& GetColors() const { return m_colors; }
    // All zero while there is nothing to lay out (no text, no area).
    const DigitalGeometry& GetGeometry() const { return m_geometry; }
    const CDigitalCharMap& GetCharMap() const { return m_chars; }
    // How often the layout was made.
    int GetLayoutCount() const { return m_nLayouts; }

private:
    // The text's span in fifths of a cell: 5 per character, 2 per narrow one.
    static int SpanInFifths(const CString& text);
    void FormatText();
    void RecalcLayout();
    void DropCaches() { m_chars.DropCaches(); }

    DigitalColors m_colors;
    double m_dValue = 0.0;
    CString m_strText;
    int m_nTextLength = 0;
    CString m_strFormat = "%010.3f";
    int m_nFormatCode = 0;
    int m_nDecimals = 0;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    DigitalGeometry m_geometry;
    CDigitalCharMap m_chars;
    int m_nSpan = 0;   // SpanInFifths of the laid-out text
    int m_nLayouts = 0;
};
