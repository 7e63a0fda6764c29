/*
 * Holds the values of one grid cell together with a bit mask, m_flags, that records which of them
 * were set. The setters store a value and raise its bit, and AddInfoFrom uses the bits to lay one
 * cell over another. Text and number are tied together: a number also writes the text, while a new
 * text drops the number, which GetNumber then parses from the text on demand.
 */
#include "platform/afx/grid/CUGCell.h"

#include "platform/afx/grid/UGDefs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Values whose bit is clear in s keep what this cell had. To combine layers, start with the most
// general cell and add the more specific ones after it.
void CUGCell::AddInfoFrom(const CUGCell& s)
{
    const unsigned f = s.m_flags;
    if ((f & UGCELL_TEXT) != 0)
        m_text = s.m_text;
    if ((f & UGCELL_LABEL) != 0)
        m_label = s.m_label;
    if ((f & UGCELL_TOOLTIP) != 0)
        m_toolTip = s.m_toolTip;
    if ((f & UGCELL_NUMBER) != 0)
        m_number = s.m_number;
    else if ((f & UGCELL_TEXT) != 0)
        m_flags &= ~UGCELL_NUMBER;   // the text laid over replaces a default number
    if ((f & UGCELL_ALIGNMENT) != 0)
        m_alignment = s.m_alignment;
    if ((f & UGCELL_TEXTCOLOR) != 0)
        m_textColor = s.m_textColor;
    if ((f & UGCELL_BACKCOLOR) != 0)
        m_backColor = s.m_backColor;
    if ((f & UGCELL_HTEXTCOLOR) != 0)
        m_hTextColor = s.m_hTextColor;
    if ((f & UGCELL_HBACKCOLOR) != 0)
        m_hBackColor = s.m_hBackColor;
    if ((f & UGCELL_FONT) != 0)
        m_font = s.m_font;
    if ((f & UGCELL_BITMAP) != 0)
        m_bitmap = s.m_bitmap;
    if ((f & UGCELL_BORDER) != 0)
        m_border = s.m_border;
    if ((f & UGCELL_BORDERCOLOR) != 0)
        m_borderColor = s.m_borderColor;
    if ((f & UGCELL_CELLTYPE) != 0)
        m_cellType = s.m_cellType;
    if ((f & UGCELL_CELLTYPEEX) != 0)
        m_cellTypeEx = s.m_cellTypeEx;
    if ((f & UGCELL_PARAM) != 0)
        m_param = s.m_param;
    if ((f & UGCELL_READONLY) != 0)
        m_readOnly = s.m_readOnly;
    if ((f & UGCELL_KIND) != 0)
        m_kind = s.m_kind;
    if ((f & UGCELL_EXTRA) != 0)
        m_extra = s.m_extra;
    // The result counts as having everything that either cell had, so it can itself be laid over
    // another.
    m_flags |= f;
}

void CUGCell::SetText(LPCTSTR text)
{
    m_text = text;
    m_flags |= UGCELL_TEXT;
    // Without this GetNumber would go on answering the earlier number instead of reading the new
    // text.
    m_flags &= ~UGCELL_NUMBER;
}

void CUGCell::SetLabelText(LPCTSTR text)
{
    m_label = text;
    m_flags |= UGCELL_LABEL;
}

void CUGCell::SetToolTip(LPCTSTR text)
{
    m_toolTip = text;
    m_flags |= UGCELL_TOOLTIP;
}

// Keeps the exact value beside a text of at most 15 significant digits. Both bits are set
// directly, as going through SetText would clear the number's one.
void CUGCell::SetNumber(double number)
{
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%.15g", number);
    m_text = buf;
    m_number = number;
    m_flags |= UGCELL_TEXT | UGCELL_NUMBER;
}

// A stored number is returned as it is; otherwise the text is parsed. UG_ERROR means the cell has
// neither. Text without a readable number still succeeds, with 0.
int CUGCell::GetNumber(double* number) const
{
    if ((m_flags & UGCELL_NUMBER) != 0) {
        *number = m_number;
        return UG_SUCCESS;
    }
    if ((m_flags & UGCELL_TEXT) == 0) {
        *number = 0.0;
        return UG_ERROR;
    }
    // Digits, sign, exponent and one decimal mark; grouping and currency
    // signs go, whatever the user's locale writes there.
    std::string clean;
    for (char c : m_text.str()) {
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E')
            clean += c;
        else if (c == '.' || c == ',')
            clean += '.';
    }
    // A point before the last one was a thousands separator.
    const auto last = clean.rfind('.');
    // "1.234,56" has become "1.234.56" by now; dropping all points but the last gives "1234.56".
    if (last != std::string::npos) {
        std::string kept;
        for (std::size_t i = 0; i < clean.size(); ++i)
            if (clean[i] != '.' || i == last)
                kept += clean[i];
        clean = kept;
    }
    char* end = nullptr;
    const double v = std::strtod(clean.c_str(), &end);
    *number = end != clean.c_str() ? v : 0.0;
    return UG_SUCCESS;
}

// The result code is dropped: a cell with neither text nor number reads as 0.
double CUGCell::GetNumber() const
{
    double v = 0.0;
    GetNumber(&v);
    return v;
}

// Stored as text, so GetBool reads it back by parsing, and a cell holding any other non-zero
// number is TRUE as well.
void CUGCell::SetBool(BOOL state)
{
    SetText(state ? "1" : "0");
}

BOOL CUGCell::GetBool() const
{
    return GetNumber() != 0.0 ? TRUE : FALSE;
}

void CUGCell::SetAlignment(short alignment)
{
    m_alignment = alignment;
    m_flags |= UGCELL_ALIGNMENT;
}

void CUGCell::SetTextColor(COLORREF color)
{
    m_textColor = color;
    m_flags |= UGCELL_TEXTCOLOR;
}

// The bit, not the value, says that a colour was set, so black (0) is a colour like any other.
void CUGCell::SetBackColor(COLORREF color)
{
    m_backColor = color;
    m_flags |= UGCELL_BACKCOLOR;
}

void CUGCell::SetHTextColor(COLORREF color)
{
    m_hTextColor = color;
    m_flags |= UGCELL_HTEXTCOLOR;
}

void CUGCell::SetHBackColor(COLORREF color)
{
    m_hBackColor = color;
    m_flags |= UGCELL_HBACKCOLOR;
}

void CUGCell::SetFont(CFont* font)
{
    m_font = font;
    m_flags |= UGCELL_FONT;
}

void CUGCell::SetBitmap(CBitmap* bitmap)
{
    m_bitmap = bitmap;
    m_flags |= UGCELL_BITMAP;
}

void CUGCell::SetBorder(short border)
{
    m_border = border;
    m_flags |= UGCELL_BORDER;
}

void CUGCell::SetBorderColor(COLORREF color)
{
    m_borderColor = color;
    m_flags |= UGCELL_BORDERCOLOR;
}

void CUGCell::SetCellType(int index)
{
    m_cellType = index;
    m_flags |= UGCELL_CELLTYPE;
}

void CUGCell::SetCellTypeEx(long style)
{
    m_cellTypeEx = style;
    m_flags |= UGCELL_CELLTYPEEX;
}

void CUGCell::SetParam(LONG_PTR param)
{
    m_param = param;
    m_flags |= UGCELL_PARAM;
}

// FALSE is recorded as well: in AddInfoFrom it overrides a TRUE from the cell underneath, which a
// cell never given a value would not do.
void CUGCell::SetReadOnly(BOOL state)
{
    m_readOnly = state;
    m_flags |= UGCELL_READONLY;
}

void CUGCell::SetCellKind(int kind)
{
    m_kind = kind;
    m_flags |= UGCELL_KIND;
}

void CUGCell::SetCellExtra(int value)
{
    m_extra = value;
    m_flags |= UGCELL_EXTRA;
}
