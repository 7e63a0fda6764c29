#pragma once
// One cell of the grid kit: its text, label, number, looks, cell type and
// the values its owner keeps in it. Every property remembers whether it was
// set, so a stored cell lays over its column's default (GetCellIndirect).

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFont;
class CBitmap;

class CUGCell {
public:
    // Which properties a cell sets.
    enum : unsigned {
        UGCELL_TEXT = 1u << 0,
        UGCELL_LABEL = 1u << 1,
        UGCELL_NUMBER = 1u << 2,
        UGCELL_ALIGNMENT = 1u << 3,
        UGCELL_TEXTCOLOR = 1u << 4,
        UGCELL_BACKCOLOR = 1u << 5,
        UGCELL_HTEXTCOLOR = 1u << 6,
        UGCELL_HBACKCOLOR = 1u << 7,
        UGCELL_FONT = 1u << 8,
        UGCELL_BITMAP = 1u << 9,
        UGCELL_BORDER = 1u << 10,
        UGCELL_BORDERCOLOR = 1u << 11,
        UGCELL_CELLTYPE = 1u << 12,
        UGCELL_CELLTYPEEX = 1u << 13,
        UGCELL_PARAM = 1u << 14,
        UGCELL_READONLY = 1u << 15,
        UGCELL_KIND = 1u << 16,
        UGCELL_EXTRA = 1u << 17,
        UGCELL_TOOLTIP = 1u << 18,
    };

    CUGCell() = default;

    // Back to a cell that sets nothing.
    void ClearAll() { *this = CUGCell(); }
    // Takes every property that `source` sets (the rest stays).
    void AddInfoFrom(const CUGCell& source);
    unsigned GetPropertyFlags() const { return m_flags; }
    BOOL IsPropertySet(unsigned flag) const { return (m_flags & flag) != 0 ? TRUE : FALSE; }

    // Text. Setting text drops a stored number; GetNumber then reads the text.
    void SetText(LPCTSTR text);
    LPCTSTR GetText() const { return m_text; }
    void GetText(CString* text) const { *text = m_text; }
    int GetTextLength() const { return m_text.GetLength(); }
    void SetLabelText(LPCTSTR text);
    LPCTSTR GetLabelText() const { return m_label; }
    void SetToolTip(LPCTSTR text);
    LPCTSTR GetToolTip() const { return m_toolTip; }

    // A number: kept, and shown as its shortest text.
    void SetNumber(double number);
    // The stored number, else the text read as one (thousands separators
    // and a currency sign dropped, a decimal comma taken as a point); a
    // text that is no number gives 0. UG_ERROR when the cell has neither.
    int GetNumber(double* number) const;
    double GetNumber() const;
    // A boolean is the text "1" or "0".
    void SetBool(BOOL state);
    BOOL GetBool() const;

    void SetAlignment(short alignment);
    short GetAlignment() const { return m_alignment; }
    void SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    void SetBackColor(COLORREF color);
    COLORREF GetBackColor() const { return m_backColor; }
    // The colours of a selected or current cell.
    void SetHTextColor(COLORREF color);
    COLORREF GetHTextColor() const { return m_hTextColor; }
    void SetHBackColor(COLORREF color);
    COLORREF GetHBackColor() const { return m_hBackColor; }
    // Fonts and bitmaps stay their owner's.
    void SetFont(CFont* font);
    CFont* GetFont() const { return m_font; }
    void SetBitmap(CBitmap* bitmap);
    CBitmap* GetBitmap() const { return m_bitmap; }
    // Border bits: 1 left, 2 top, 4 right, 8 bottom.
    void SetBorder(short border);
    short GetBorder() const { return m_border; }
    void SetBorderColor(COLORREF color);
    COLORREF GetBorderColor() const { return m_borderColor; }

    // The index of the cell type (AddCellType) and its extended style.
    void SetCellType(int index);
    int GetCellType() const { return m_cellType; }
    void SetCellTypeEx(long style);
    long GetCellTypeEx() const { return m_cellTypeEx; }

    // The owner's value: wide enough for a pointer.
    void SetParam(LONG_PTR param);
    LONG_PTR GetParam() const { return m_param; }
    void SetReadOnly(BOOL state);
    BOOL GetReadOnly() const { return m_readOnly; }

    // Two integers of the program's own: a kind (-1 until set) and a value
    // beside it (0 until set).
    void SetCellKind(int kind);
    int GetCellKind() const { return m_kind; }
    void SetCellExtra(int value);
    int GetCellExtra() const { return m_extra; }

private:
    unsigned m_flags = 0;
    CString m_text;
    CString m_label;
    CString m_toolTip;
    double m_number = 0.0;
    short m_alignment = 0;
    short m_border = 0;
    COLORREF m_textColor = 0;
    COLORREF m_backColor = 0xFFFFFF;
    COLORREF m_hTextColor = 0xFFFFFF;
    COLORREF m_hBackColor = 0;
    COLORREF m_borderColor = 0;
    CFont* m_font = nullptr;
    CBitmap* m_bitmap = nullptr;
    int m_cellType = 0;
    long m_cellTypeEx = 0;
    LONG_PTR m_param = 0;
    BOOL m_readOnly = FALSE;
    int m_kind = -1;
    int m_extra = 0;
};
