#pragma once
// A static that shows its text as seven-segment characters: digits, the
// minus, the decimal point and colon, and the few letters a segment can
// spell. Lit segments take the on colour; every other segment of a
// character cell is drawn in the off colour, so a display whose off colour
// is its background shows only what is lit. Unknown characters are blank.
// The read-outs of the person-file bars, calibration dialogs and race bars
// subclass their template statics with it.

#include "platform/afx/CStatic.h"
#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CRect.h"

#include <memory>
#include <vector>

class CDigiStatic : public CStatic {
    DECLARE_DYNAMIC(CDigiStatic)
    DECLARE_MESSAGE_MAP()
public:
    // Segment bits of a character (1 = lit).
    enum : unsigned {
        SegTop = 0x01, SegUpperLeft = 0x02, SegUpperRight = 0x04, SegMiddle = 0x08,
        SegLowerLeft = 0x10, SegLowerRight = 0x20, SegBottom = 0x40,
    };

    // Green on black, the off segments a dark green.
    CDigiStatic();
    ~CDigiStatic() override;

    // Each repaints only when something changed.
    void SetText(LPCTSTR lpszText);
    void SetBackgroundColor(COLORREF crBackground);
    void SetSegmentColors(COLORREF crOn, COLORREF crOff);
    const CString& GetText() const { return m_strText; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    COLORREF GetOnColor() const { return m_crOn; }
    COLORREF GetOffColor() const { return m_crOff; }

    // The segments of a character; 0 for the blank and for the point,
    // comma and colon, which have cells of their own shape.
    static unsigned SegmentsOf(char ch);
    // The point, comma and colon take a narrow cell.
    static bool IsNarrow(char ch) { return ch == '.' || ch == ',' || ch == ':'; }

    // The background and the text, right-aligned in the rectangle and as
    // large as its height and width allow.
    void Draw(CDC* pDC, const CRect& rect) const;
    // Only what lies in rcPart of that picture.
    void Draw(CDC* pDC, const CRect& rect, const CRect& rcPart) const;
    // A character drawn once at a cell is kept as pixels and copied there
    // afterwards (a ticking read-out paints the same few again and again);
    // off, every paint draws the segments.
    void KeepCellPictures(bool bKeep);
    int CountKeptPictures() const { return m_pPictures != nullptr ? static_cast<int>(m_pPictures->kept.size()) : 0; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

private:
    struct Cell {
        double x;
        double w;
        bool operator==(const Cell&) const = default;
    };
    // Where a text's characters sit in a rectangle.
    struct Layout {
        CString text;
        bool bDrawn = false;   // false where the rectangle is too small
        double h = 0.0;
        double t = 0.0;
        double top = 0.0;
        std::vector<Cell> cells;
    };
    static Layout LayOut(const CString& strText, const CRect& rect);
    // The pixels a character's cell may lay, inside rect.
    static CRect CellBounds(const Layout& layout, int nIndex, const CRect& rect);
    // The segments (or dots) of character i; the box of every corner they
    // have, one pixel more to the right and below: nothing they lay lies
    // outside it.
    void DrawCharacter(CDC& dc, const Layout& layout, int nIndex, CBrush& brOn, CBrush& brOff) const;
    CRect CharacterBox(const Layout& layout, int nIndex) const;
    // Lays character i from its kept picture, kept first; false where the
    // picture cannot stand for the drawing (the caller draws it).
    bool LayKeptPicture(CDC& dc, const Layout& layout, int nIndex, const CRect& part) const;
    // Whether this paint lays kept pictures (the boxes of the text's
    // characters worked out for it).
    bool UseCellPictures(CDC& dc, const Layout& layout) const;
    void DropCellPictures() const;

    // The kept pictures of one layout and its colours: side by side in a
    // strip of slots, each one character at one cell.
    struct Picture {
        int nCell;
        char ch;
        int nSlot;
        CRect box;   // where it lies in the window, empty where nothing is drawn
    };
    struct Pictures {
        double h = 0.0;
        double top = 0.0;
        std::vector<Cell> cells;   // the positions of the layout the pictures belong to
        std::vector<CRect> boxes;  // each cell's box for its current character
        CString boxesText;         // the text the boxes were worked out for
        bool bBoxesWorkedOut = false;
        bool bBoxesApart = false;  // no two boxes meet: the pictures may stand
        std::vector<Picture> kept;
        CSize slot;
        int nSlots = 0;
        std::unique_ptr<CDC> pDC;
        CBitmap bitmap;
        // A handle, not the wrapper SelectObject gives: that one is a
        // temporary the idle pass deletes.
        HGDIOBJ hOldBitmap = nullptr;
        ~Pictures();
    };
    bool m_bKeepPictures = true;
    mutable std::unique_ptr<Pictures> m_pPictures;

    CString m_strText;
    COLORREF m_crBackground;
    COLORREF m_crOn;
    COLORREF m_crOff;
};
