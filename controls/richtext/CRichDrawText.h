#pragma once
// Rich text drawn without a window: runs appended one by one, each with its
// own bold, italic, underline, strike-out, colour and size, each giving its
// paragraph an alignment and the tab stops set at the time, and the whole
// drawn into any device context and rectangle (a window, an image, a
// printer page). The dashboards' rich text control draws through it.

#include "platform/afx/CCmdTarget.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRect.h"
#include "platform/gdi/RichTextLayout.h"

#include <vector>

// AppendText's style bits.
enum : int {
    RDT_BOLD = 0x1,
    RDT_ITALIC = 0x2,
    RDT_UNDERLINE = 0x4,
    RDT_STRIKEOUT = 0x8,
};

// AppendText's colour that stands for the default text colour.
inline constexpr COLORREF RDT_DEFAULT_COLOR = 1;

class CRichDrawText : public CCmdTarget {
    DECLARE_DYNAMIC(CRichDrawText)
public:
    // The system's message font in the button text colour.
    CRichDrawText();
    ~CRichDrawText() override = default;

    // The look of the default text: face, size in points at the screen's
    // resolution, effects and the colour's low 24 bits.
    void SetFont(const LOGFONTA& lf, COLORREF color);
    void ClearTabs();
    // Position in points; alignment 0 left, 1 centre, 2 right, 3 decimal,
    // 4 bar; the leader is kept with the stop.
    void AddTab(float position, int alignment, int leader);
    void Clear();
    // UTF-8 text in the default face. Alignment 0 left, 1 centre, 2 right,
    // 3 justify; colour RDT_DEFAULT_COLOR and size 0 take the defaults;
    // flags are the RDT_ style bits. Every paragraph the text touches takes
    // the alignment and the tab stops.
    void AppendText(LPCTSTR lpszText, int nAlignment, COLORREF color, float fSize, int nFlags);
    // Lays the text out for the rectangle's width and draws it there.
    void Draw(CDC* pDC, const CRect& rect) const;

    // Where the next text goes: the story's length in bytes.
    int GetTextLength() const { return m_layout.Length(); }
    float GetDefaultSize() const { return m_fDefaultSize; }
    COLORREF GetDefaultColor() const { return m_defaultFormat.color; }
    const gdi::RichTextLayout& GetLayout() const { return m_layout; }

private:
    void TakeFont(const LOGFONTA& lf, COLORREF color, bool effects);

    gdi::RichTextLayout m_layout;
    gdi::RichCharFormat m_defaultFormat;
    float m_fDefaultSize = 0;
    std::vector<gdi::RichTabStop> m_tabs;
};
