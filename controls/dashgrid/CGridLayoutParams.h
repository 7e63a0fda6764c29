#pragma once
// The geometry of the dashboard grid: its style's values at the grid's
// scale, the frame, title, header bands, data area, the two scroll bars'
// places and the range of rows and columns in view, all worked out from
// the style, the control's rectangle and the cell matrix. The grid's
// drop-down lists and colour pickers read their sizes here too.
//
// Rows are found by arithmetic on the row pitch, never by walking them,
// so that a grid of many thousand rows scrolls as fast as a short one.

#include "controls/base/CParams.h"
#include "platform/base/CString.h"
#include "platform/base/CSyncObject.h"

#include <memory>
#include <vector>

class CGridCell;
class CMOMVX_ControlStyle;
class CMorvexGridMatrix;
class CMorvexScrollbar;

// Where a cell in view is drawn: its pixels, its rectangle inside the cell
// margins, the content inside the padding, and the text and picture.
struct GridCellPlaces {
    RECT rcPixels{0, 0, 0, 0};
    Gdiplus::RectF rcCell{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF rcText{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF rcPicture{0.0f, 0.0f, 0.0f, 0.0f};
};

class CGridLayoutParams : public CParams {
public:
    CGridLayoutParams();
    ~CGridLayoutParams() override;

    // A new style (not owned) and measuring graphics (owned): design size,
    // fonts and values at their unscaled sizes, scrolled to the start.
    void TakeStyle(const CMOMVX_ControlStyle* pStyle, Gdiplus::Graphics* pGraphics);
    // The values and fonts at the current scale, the title's size, the row
    // height and the derived flags.
    void Recalculate() override;
    // Frame, title, bands, data area and bars; with the flag also the rows
    // and columns in view.
    void Layout(BOOL bUpdateVisible);
    void UpdateVisibleCells();

    void SetMatrix(CMorvexGridMatrix* pMatrix) { m_pMatrix = pMatrix; }
    void SetTitle(const CString& title) { m_strTitle = title; }
    void SetScrollbars(CMorvexScrollbar* pHorizontal, CMorvexScrollbar* pVertical);
    const CMOMVX_ControlStyle* GetStyle() const { return m_pStyle; }

    // --- Scrolling ---------------------------------------------------------------------
    void SetFirstVisibleRow(int nRow);
    void SetHorizontalOffset(float fOffset);
    BOOL EnsureRowVisible(int nRow);
    BOOL EnsureColumnVisible(int nColumn);
    BOOL EnsureCellVisible(int nRow, int nColumn);

    // --- Hit tests (control coordinates; -1 for none) -------------------------------------
    int HitTestColumnHeader(float x, float y) const;
    int HitTestRowHeader(float x, float y) const;
    // The data cell's absolute column (x) and row (y); (-1, -1) for none.
    POINT HitTestCell(float x, float y) const;
    int HitTestColumn(float x) const;
    int HitTestRow(float x, float y) const;

    // --- Derived sizes ------------------------------------------------------------------------
    // The pitch of every row: the base height with the cell margins and the
    // horizontal line.
    int GetRowHeight() const { return m_nRowHeight; }
    // What every row-based total agrees with: row count x row height.
    float GetTotalHeight() const;
    float GetTotalWidth() const;
    int GetRowCount() const;
    int GetColumnCount() const;

    // --- Style values at the grid's scale (record names in comments) --------------------
    BOOL m_bScaleFonts = FALSE;          // ScaleWithSize
    float m_fCornerRadius = 0.0f;        // CornerRadius
    float m_fFrameWidth = 0.0f;          // BorderWidth
    float m_fContentMarginX = 0.0f;      // MarginX
    float m_fContentMarginY = 0.0f;      // MarginY
    float m_fScrollbarThickness = 0.0f;  // ScrollbarSize, never scaled
    float m_fTitlePaddingX = 0.0f;
    float m_fTitlePaddingY = 0.0f;
    float m_fTitleShadowOffset = 0.0f;
    int m_nTitleAlignment = 1;
    int m_nTitlePosition = 1;
    BOOL m_bStyleColumnHeaders = FALSE;  // ShowColumnHeaders
    float m_fColumnHeaderHeight = 0.0f;
    float m_fColumnHeaderPaddingX = 0.0f;
    float m_fColumnHeaderPaddingY = 0.0f;
    float m_fColumnHeaderPictureWidth = 0.0f;   // ColumnHeaderImageWidth
    float m_fColumnHeaderPictureHeight = 0.0f;  // ColumnHeaderImageHeight
    float m_fColumnHeaderPictureMargin = 0.0f;  // ColumnHeaderImageMargin
    BOOL m_bStyleRowHeaders = FALSE;     // ShowRowHeaders
    float m_fRowHeaderWidth = 0.0f;
    BOOL m_bRowHeaderAutoWidth = FALSE;
    float m_fRowHeaderPaddingX = 0.0f;
    float m_fRowHeaderPaddingY = 0.0f;
    float m_fRowHeaderPictureWidth = 0.0f;
    float m_fRowHeaderPictureHeight = 0.0f;
    float m_fRowHeaderPictureMargin = 0.0f;
    float m_fRowBaseHeight = 0.0f;       // DataRowHeight
    float m_fCellBorderHeight = 0.0f;    // CellMarginY
    float m_fCellBorderWidth = 0.0f;     // CellMarginX
    float m_fCellPaddingX = 0.0f;
    float m_fCellPaddingY = 0.0f;
    float m_fCellPictureWidth = 0.0f;    // CellImageWidth
    float m_fCellPictureHeight = 0.0f;
    float m_fCellPictureMargin = 0.0f;
    float m_fCellShadowOffset = 0.0f;    // TextShadowOffset
    BOOL m_bStyleHorizontalLines = FALSE;
    BOOL m_bStyleVerticalLines = FALSE;
    float m_fHorizontalLineWidth = 0.0f;
    float m_fVerticalLineWidth = 0.0f;
    float m_fGridFrameWidth = 0.0f;      // FrameLineWidth
    int m_nCellClickMode = 1;            // CellSelectionMode
    int m_nColumnHeaderClickMode = 1;    // ColumnHeaderSelectionMode
    int m_nRowHeaderClickMode = 1;       // RowHeaderSelectionMode
    float m_fCheckBoxSize = 0.0f;
    float m_fCheckBoxGap = 0.0f;
    float m_fCheckBoxMargin = 0.0f;      // CheckBoxMarginY
    float m_fComboButtonWidth = 0.0f;
    float m_fColorSwatchWidth = 0.0f;
    float m_fColorSwatchHeight = 0.0f;
    float m_fDetailsButtonWidth = 0.0f;
    float m_fDetailsDotMaxSize = 0.0f;   // DetailsDotSize
    float m_fComboArrowMaxSize = 0.0f;   // ComboArrowSize
    float m_fColorButtonWidth = 0.0f;
    int m_nColumnHeaderAlignment = 2;    // ColumnHeaderHorzAlignment
    int m_nColumnHeaderVAlign = 2;       // ColumnHeaderVertAlignment
    int m_nRowHeaderAlignment = 3;       // RowHeaderHorzAlignment
    int m_nRowHeaderVAlign = 2;          // RowHeaderVertAlignment
    int m_nCellAlignment = 3;            // CellHorzAlignment
    int m_nCellVAlign = 2;               // CellVertAlignment
    float m_fCornerPicturePaddingX = 0.0f;  // CornerImagePaddingX
    float m_fCornerPicturePaddingY = 0.0f;  // CornerImagePaddingY
    float m_fCornerPictureWidth = 0.0f;     // CornerImageWidth
    float m_fCornerPictureHeight = 0.0f;    // CornerImageHeight
    int m_nCornerPictureAlignment = 2;      // CornerImageHorzAlignment
    int m_nCornerPictureVAlign = 2;         // CornerImageVertAlignment

    // The drop-down list's sizes (the record's List values).
    float m_fListFrameRadius = 0.0f;     // ListCornerRadius
    float m_fListFrameWidth = 0.0f;      // ListBorderWidth
    float m_fListPaddingX = 0.0f;
    float m_fListPaddingY = 0.0f;
    float m_fListScrollbarWidth = 0.0f;  // ListScrollbarSize
    float m_fListItemRadius = 0.0f;      // ListItemCornerRadius
    float m_fListItemFrameWidth = 0.0f;  // ListItemBorderWidth
    float m_fListItemPadding = 0.0f;
    float m_fListItemIndent = 0.0f;
    float m_fListItemSpacing = 0.0f;
    float m_fListTextShadowOffset = 0.0f;  // ListShadowOffset
    int m_nListItemAlignment = 1;
    int m_nListPictureWidth = 0;         // ListImageWidth, rounded up
    int m_nListPictureHeight = 0;        // ListImageHeight, rounded up
    float m_fListPictureGap = 0.0f;      // ListImageGap
    float m_fListPictureSlot = 0.0f;     // picture width and gap

    // The colour picker's sizes (the record's Picker values).
    int m_nPickerWidth = 0;              // PickerWidth, never scaled
    int m_nPickerHeight = 0;             // PickerHeight, never scaled
    float m_fPickerFrameRadius = 0.0f;   // PickerCornerRadius
    float m_fPickerFrameWidth = 0.0f;    // PickerBorderWidth
    float m_fPickerPaddingX = 0.0f;
    float m_fPickerPaddingY = 0.0f;
    float m_fSwatchMargin = 0.0f;        // PickerSwatchMargin
    float m_fSwatchFrameRadius = 0.0f;   // PickerSwatchCornerRadius
    float m_fSwatchFrameWidth = 0.0f;    // PickerSwatchBorderWidth
    float m_fSwatchInsetX = 0.0f;        // PickerColorInsetX
    float m_fSwatchInsetY = 0.0f;        // PickerColorInsetY
    float m_fSwatchColorRadius = 0.0f;   // PickerColorCornerRadius
    float m_fSwatchColorFrameWidth = 0.0f;  // PickerColorBorderWidth

    // Fonts at the scaled size, and the centred format the pop-ups share.
    std::unique_ptr<Gdiplus::Font> m_pTitleFont;
    std::unique_ptr<Gdiplus::Font> m_pColumnHeaderFont;
    std::unique_ptr<Gdiplus::Font> m_pRowHeaderFont;
    std::unique_ptr<Gdiplus::Font> m_pCellFont;
    std::unique_ptr<Gdiplus::Font> m_pListFont;
    std::unique_ptr<Gdiplus::StringFormat> m_pFormat;
    // The check box cells' tick (the program's picture 2271); null when
    // the resources lack it.
    std::unique_ptr<Gdiplus::Bitmap> m_pCheckMark;
    int m_nCheckMarkWidth = 0;
    int m_nCheckMarkHeight = 0;

    // --- Derived flags ------------------------------------------------------------------------
    BOOL m_bTitleShown = FALSE;
    BOOL m_bColumnHeadersShown = FALSE;
    BOOL m_bRowHeadersShown = FALSE;
    BOOL m_bHorizontalLines = FALSE;
    BOOL m_bVerticalLines = FALSE;
    BOOL m_bHorizontalBar = FALSE;
    BOOL m_bVerticalBar = FALSE;
    BOOL m_bAlternate = FALSE;           // AlternateShading
    int m_nColorBlockWidth = 0;          // AlternateColumnGroup
    BOOL m_bPaintEmptyCells = FALSE;
    BOOL m_bCornerButton = FALSE;        // ShowCornerCell, both bands shown
    // The zone flags the grid's interaction reads.
    BOOL m_bCellMode = FALSE;
    BOOL m_bRowsLinked = FALSE;
    BOOL m_bColumnsLinked = FALSE;
    BOOL m_bDataFocusable = FALSE;
    BOOL m_bRowHeadersFocusable = FALSE;
    BOOL m_bColumnHeadersFocusable = FALSE;
    // -1 (negative for the block width): the style's.
    int m_nShowColumnHeaders = -1;
    int m_nShowRowHeaders = -1;
    int m_nAlternateOverride = -1;
    int m_nColorBlockOverride = -1;
    int m_nPaintEmptyOverride = -1;
    int m_nCornerButtonOverride = -1;

    // --- Rectangles (control coordinates) ------------------------------------------------------
    Gdiplus::RectF m_rcControl{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcTitle{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcData{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcColumnBand{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcColumnBandInner{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcRowBand{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcRowBandInner{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcHorizontalBar{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcVerticalBar{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcCorner{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcCornerButton{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcCornerPicture{0.0f, 0.0f, 0.0f, 0.0f};
    // In the parent's coordinates, right and bottom outside.
    RECT m_rcHorizontalBarWindow{0, 0, 0, 0};
    RECT m_rcVerticalBarWindow{0, 0, 0, 0};

    // --- In view ----------------------------------------------------------------------------------
    float m_fHorizontalOffset = 0.0f;
    int m_nFirstRow = 0;
    int m_nLastRow = -1;
    int m_nFirstColumn = -1;
    int m_nLastColumn = -1;
    int m_nFullyVisibleRows = 0;
    int m_nLastFullyVisibleRow = -1;
    BOOL m_bDataShown = FALSE;
    // Per column {left, top, right, bottom}: left and right in control
    // pixels, top and bottom of the whole column of rows.
    std::vector<RECT> m_columnSpans;
    // The cells in view: a column header per visible column, a row header
    // per visible row, and the data cells row by row.
    std::vector<GridCellPlaces> m_columnHeaderPlaces;
    std::vector<GridCellPlaces> m_rowHeaderPlaces;
    std::vector<GridCellPlaces> m_cellPlaces;

    // Taken while the spans are rebuilt and while they are read; after the
    // matrix's lock.
    mutable CMutex m_lock;

private:
    void ReadValues(float s, bool bScaleFrame);
    void MakeFonts(float fFactor);
    void LayoutFrameAndTitle();
    void LayoutBands();
    void DecideBars();
    // The data area's full rows: floor(data height / row height).
    int RowsFitting(float fHeight) const;
    void LayoutCornerButton();
    void PlaceVisibleCells();
    // The cell's content, text and picture in its rectangle, and the parts
    // of its kind.
    void PlaceCell(CGridCell& cell, const Gdiplus::RectF& rcCell, GridCellPlaces& places, float fPadX, float fPadY,
                   int nAlign, int nVAlign) const;
    float WidestRowHeader() const;

    const CMOMVX_ControlStyle* m_pStyle = nullptr;
    CMorvexGridMatrix* m_pMatrix = nullptr;
    CMorvexScrollbar* m_pHorizontalBar = nullptr;
    CMorvexScrollbar* m_pVerticalBar = nullptr;
    CString m_strTitle;
    Gdiplus::SizeF m_titleSize{0.0f, 0.0f};
    int m_nRowHeight = 0;
    float m_fKnownRowHeaderWidth = -1.0f;
    // The unscaled font sizes.
    float m_fTitleFontSize = 0.0f;
    float m_fColumnHeaderFontSize = 0.0f;
    float m_fRowHeaderFontSize = 0.0f;
    float m_fCellFontSize = 0.0f;
    float m_fListFontSize = 0.0f;
};
