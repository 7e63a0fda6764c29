/*
 * Collects formatted runs and draws them without a window. A default format, taken from the
 * system's message font and later from SetFont, and a list of tab stops are the state that
 * appending reads. Both are resolved at that moment, so changing them affects later text only.
 */
#include "controls/richtext/CRichDrawText.h"

#include "platform/user/SystemMetrics.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CRichDrawText, CCmdTarget)

namespace {

int ScreenDpiY()
{
    CDC screen;
    // An information context is enough for a query. If it cannot be made, 96 dpi stands in, and
    // the divisor in TakeFont is never 0.
    const int dpi = screen.CreateIC("DISPLAY", nullptr, nullptr, nullptr) ? screen.GetDeviceCaps(LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : 96;
}

gdi::RichAlign ParagraphAlign(int n)
{
    switch (n) {
    case 1: return gdi::RichAlign::Center;
    case 2: return gdi::RichAlign::Right;
    case 3: return gdi::RichAlign::Justify;
    default: return gdi::RichAlign::Left;
    }
}

gdi::RichTabAlign TabAlign(int n)
{
    // The cast relies on the enumerators having the values 0 to 4 in AddTab's order; other numbers
    // mean left.
    return n >= 0 && n <= 4 ? static_cast<gdi::RichTabAlign>(n) : gdi::RichTabAlign::Left;
}

}  // namespace

CRichDrawText::CRichDrawText()
{
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    LOGFONTA lf{};
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        lf = ncm.lfMessageFont;
    // If the query failed, lf is all zero: the face is empty and the size falls back to 8 points.
    // The message font's own weight and effects are not taken.
    TakeFont(lf, GetSysColor(COLOR_BTNTEXT), false);
}

void CRichDrawText::TakeFont(const LOGFONTA& lf, COLORREF color, bool effects)
{
    // The length is bounded because a name that fills the whole array has no terminator.
    m_defaultFormat.face.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    m_defaultFormat.pitchAndFamily = lf.lfPitchAndFamily;
    // Whole points, rounded as MulDiv rounds. A cell height (positive)
    // counts the same; a height of 0 names no size and keeps the one there
    // is (the dialog font's 8 points when the system gave no font).
    const long points = std::labs(std::lround(lf.lfHeight * 72.0 / ScreenDpiY()));
    // At 96 dpi a height of -16 gives 16 * 72 / 96 = 12 points, and -15 gives 11.25, rounded to
    // 11.
    if (points > 0)
        m_fDefaultSize = static_cast<float>(points);
    else if (m_fDefaultSize <= 0)
        m_fDefaultSize = 8;
    m_defaultFormat.points = m_fDefaultSize;
    m_defaultFormat.bold = effects && lf.lfWeight >= FW_BOLD;
    m_defaultFormat.italic = effects && lf.lfItalic != 0;
    m_defaultFormat.underline = effects && lf.lfUnderline != 0;
    m_defaultFormat.strikeOut = effects && lf.lfStrikeOut != 0;
    m_defaultFormat.color = color & 0xFFFFFF;
}

void CRichDrawText::SetFont(const LOGFONTA& lf, COLORREF color)
{
    TakeFont(lf, color, true);
}

void CRichDrawText::ClearTabs()
{
    m_tabs.clear();
}

void CRichDrawText::AddTab(float position, int alignment, int leader)
{
    m_tabs.push_back(gdi::RichTabStop{position, TabAlign(alignment), leader});
}

void CRichDrawText::Clear()
{
    // Only the text goes; the tab stops and the default format stay for the next run.
    m_layout.Clear();
}

void CRichDrawText::AppendText(LPCTSTR lpszText, int nAlignment, COLORREF color, float fSize, int nFlags)
{
    if (lpszText == nullptr)
        return;
    gdi::RichCharFormat chars;
    chars.face = m_defaultFormat.face;
    chars.pitchAndFamily = m_defaultFormat.pitchAndFamily;
    // Effects come from the flags alone: a bold default font does not make the run bold.
    chars.bold = (nFlags & RDT_BOLD) != 0;
    chars.italic = (nFlags & RDT_ITALIC) != 0;
    chars.underline = (nFlags & RDT_UNDERLINE) != 0;
    chars.strikeOut = (nFlags & RDT_STRIKEOUT) != 0;
    // The marker has the value 1, so that near-black cannot be asked for as a colour; 0 gives true
    // black.
    chars.color = color == RDT_DEFAULT_COLOR ? m_defaultFormat.color : color & 0xFFFFFF;
    chars.points = fSize > 0 ? fSize : m_fDefaultSize;
    gdi::RichParaFormat para;
    para.align = ParagraphAlign(nAlignment);
    para.tabs = m_tabs;
    m_layout.Append(lpszText, chars, para);
}

void CRichDrawText::Draw(CDC* pDC, const CRect& rect) const
{
    if (pDC != nullptr)
        m_layout.Draw(*pDC, rect);
}
