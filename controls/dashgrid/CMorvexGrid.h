#pragma once
// The dashboards' table: a cell matrix with optional column and row header
// bands, a title and a corner picture, two embedded scroll bars, and
// check-box, combo, colour and details cells whose drop-down lists and
// colour pickers it opens, places and draws on top of itself. Content
// providers (and the controls that embed a grid) fill it through the
// content API; it tells its owner (else its parent) about clicks, keys and
// hovering with WM_GRID_CELL_EVENT + GridCellEvent, lParam a packed cell
// (row low, column high), a row or a column, -1 for none.

#include "config/dashboards/CMOControlEventSource.h"
#include "config/properties/CColorGradient.h"
#include "controls/base/CMorvexPresentationControl.h"
#include "controls/dashgrid/CGridLayoutParams.h"
#include "controls/dashgrid/CMGridDropSource.h"
#include "controls/dashgrid/CMorvexGridMatrix.h"
#include "controls/dashgrid/CMorvexGridSelection.h"
#include "controls/scrollbar/CScrollbarPair.h"
#include "platform/afx/COleDataSource.h"

#include <memory>
#include <vector>

class CGridCell;
class CGridCellColorPicker;
class CGridCellCombo;
class CGridCellDetails;
class CMorvexMenu;

class CMorvexGrid : public CMorvexPresentationControl, public CMOControlEventSource {
    DECLARE_DYNCREATE(CMorvexGrid)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13118;
    // Focus zones.
    enum Zone { zoneNone = 1, zoneData = 2, zoneColumnHeaders = 3, zoneRowHeaders = 4 };
    // Drag kinds, carried in the drag record's x.
    static constexpr int kDragKindModule = 104;
    static constexpr int kDragKindPerson = 106;
    static constexpr float kHorizontalLine = 5.0f;

    CMorvexGrid();
    ~CMorvexGrid() override;

    static LPARAM PackCell(int nRow, int nColumn)
    {
        return static_cast<LPARAM>(static_cast<DWORD>((nColumn << 16) | (nRow & 0xFFFF)));
    }

    // --- Control -------------------------------------------------------------------------
    BOOL SupportsTheme(int nThemeId) override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    BOOL OnObjectNotify(const CMODashboardMessage& message) override;
    void ApplyStyle() override;
    void SetText(const CString& text) override;
    void SetSecondText(const CString& text);
    void RegisterPopups(CMorvexMenuList* pList) override;
    void UnregisterPopups(CMorvexMenuList* pList) override;
    void ClosePopup() override;
    void ClearPresentation() override;
    void SetDataSource(CMorvexObj* pSource) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawForegroundLayer(Gdiplus::Graphics* pGraphics) override;
    BOOL DrawGroundAndContent(Gdiplus::Graphics* pGraphics) override;
    Gdiplus::Rect GetGroundCover(UINT nLayers) override;
    void DropBackgroundCache() override;

    // --- Content API ------------------------------------------------------------------------
    // Answers rows - 1; the focus indices follow the new size.
    int SetDimensions(int nRows, int nColumns);
    // Answers the new row's index.
    int AddRow();
    CGridCell* SetCell(int nRow, int nColumn, const CString& text, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject,
                       BOOL bWiden);
    CGridCell* SetCellStyled(int nRow, int nColumn, const CString& text, Gdiplus::Bitmap* pPicture,
                             CMorvexObj* pObject, Gdiplus::ARGB textColor, Gdiplus::ARGB backColor, BOOL bWiden);
    CGridCell* SetCheckBoxCell(int nRow, int nColumn, BOOL bChecked, const CString& text, CMorvexObj* pObject,
                               BOOL bWiden);
    CGridCell* SetDetailsCell(int nRow, int nColumn, const CString& text, Gdiplus::Bitmap* pPicture,
                              CMorvexObj* pObject, BOOL bWiden);
    CGridCellCombo* SetComboCell(int nRow, int nColumn, CMorvexObj* pObject, BOOL bWiden);
    CGridCell* SetImageCell(int nRow, int nColumn, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject);
    CGridCell* SetImageCellStyled(int nRow, int nColumn, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject,
                                  Gdiplus::ARGB textColor, Gdiplus::ARGB backColor);
    CGridCell* SetColumnHeader(int nColumn, const CString& text, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject,
                               BOOL bWiden);
    CGridCell* SetColumnHeaderStyled(int nColumn, const CString& text, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject,
                                     Gdiplus::ARGB textColor, Gdiplus::ARGB backColor, BOOL bWiden);
    CGridCell* SetRowHeader(int nRow, const CString& text, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject,
                            BOOL bWiden);
    // Takes the picture (null: none); the old one goes.
    void SetTitleImage(Gdiplus::Bitmap* pPicture);
    // Measures the rows and lays out.
    void MeasureRows(int nFirst, int nLast);
    // Measures everything, lays out, places the bars and redraws.
    void UpdateLayout();
    void UpdateScrollbars();
    void PlaceScrollbars();
    void SetFirstVisibleRow(int nRow);
    void ScrollToEnd();
    SIZE GetContentSize() const;
    int CountFittingRows(const RECT* pRect, BOOL bWithScrollbar) const;
    // Null for a negative header index; any other index outside raises
    // the invalid-argument error.
    CMorvexObj* GetCellObject(int nRow, int nColumn) const override;
    CMorvexObj* GetRowObject(int nRow) const override;
    CMorvexObj* GetColumnObject(int nColumn) const override;
    void ClearSelection();
    // Negative: the style's block width.
    void SetColorBlockWidth(int nWidth);
    // Empties the rows; the columns keep their headers and widths.
    void ClearRows();
    // 1 left, 2 centre, 3 right, -1 the style's.
    void SetColumnAlignment(int nColumn, int nAlignment);
    // -1: no zone highlight.
    void SetZoneHighlight(int nIndex);
    int GetZoneHighlight() const { return m_nZoneHighlight; }
    void SetRelayMouseLeave(BOOL bRelay) { m_bRelayMouseLeave = bRelay; }

    // --- The configured themes' view ----------------------------------------------------------
    int GetEventThemeId() const override;
    CMorvexObj* GetEventItem() const override;
    int GetEventItemId() const override;
    CMCSettings* GetEventSettings() const override;
    // The data focus (else the topmost and leftmost selected cell).
    int GetCurrentRow() const override;
    int GetCurrentColumn() const override;

    // --- State -----------------------------------------------------------------------------------
    CMorvexGridMatrix& GetMatrix() { return m_matrix; }
    CMorvexGridSelection& GetSelection() { return m_selection; }
    CGridLayoutParams& GetGridLayout() { return m_layout; }
    const CGridLayoutParams& GetGridLayout() const { return m_layout; }
    CMorvexScrollbar* GetHorizontalBar() const { return m_bars.GetHorizontal(); }
    CMorvexScrollbar* GetVerticalBar() const { return m_bars.GetVertical(); }
    // The context menu views fill and open; made on first use.
    CMorvexMenu* GetContextMenu();
    CGridCellCombo* GetOpenCombo() const { return m_pOpenCombo; }
    CGridCellColorPicker* GetOpenColor() const { return m_pOpenColor; }
    CMGridDropSource& GetDropSource() { return m_dropSource; }
    const CString& GetTitle() const { return m_strTitle; }
    int GetFocusZone() const { return m_nFocusZone; }
    int GetFocusRow() const { return m_nFocusRow; }
    int GetFocusColumn() const { return m_nFocusColumn; }
    int GetFocusRowHeader() const { return m_nFocusRowHeader; }
    int GetFocusColumnHeader() const { return m_nFocusColumnHeader; }
    void SetFocusZone(int nZone) { m_nFocusZone = nZone; }
    void SetFocusCell(int nRow, int nColumn);
    void SetFocusRowHeader(int nRow) { m_nFocusRowHeader = nRow; }
    void SetFocusColumnHeader(int nColumn) { m_nFocusColumnHeader = nColumn; }
    int GetFilledCount() const { return m_nFilled; }
    void SetFilledCount(int nCount) { m_nFilled = nCount; }

protected:
    afx_msg LRESULT OnScrollChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnItemPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorPicked(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);

private:
    // --- Painting ----------------------------------------------------------------------------------
    void BuildBackground();
    // The content cache, on a copy of the ground when one is given.
    void BuildContentCache(Gdiplus::Bitmap* pGround);
    // The whole pixels the data area's opaque fill lays anew on every
    // build (false for none): the ground need not be copied under them.
    bool GetDataCover(RECT* pBox) const;
    // The bars and the zone highlight, over the content.
    void DrawOverContent(Gdiplus::Graphics* pGraphics);
    void BuildContent(Gdiplus::Graphics* g);
    // bGround false: the cell's ground is laid already; the rest is drawn.
    void DrawHeaderCell(Gdiplus::Graphics* g, CGridCell& cell, const GridCellPlaces& places, bool bColumn,
                        bool bFocus, bool bGround = true);
    // A header band's fill and its headers' grounds when each header has the
    // style's square look on whole pixels and none has the focus: they are
    // laid first, from the picture kept of the last page whose band was the
    // same, then the headers' pictures and texts, which stay inside their
    // cells. False (nothing drawn) otherwise.
    bool DrawBandOnKeptGrounds(Gdiplus::Graphics* g, bool bColumn, const Gdiplus::Region& outer,
                               const CColorGradient& area);
    // bGroundLaid: the cell's plain ground is already filled with its row's.
    void DrawDataCell(Gdiplus::Graphics* g, CGridCell& cell, const GridCellPlaces& places, int nVisibleRow,
                      int nVisibleColumn, bool bFocus, bool bGroundLaid = false);
    // The data cell that has the keyboard focus in cell mode.
    bool IsFocusCell(int nRow, int nColumn) const;
    // Whether a data cell's ground is a plain fill of its colour.
    bool HasPlainGround(const CGridCell& cell, bool bFocus) const;
    // A row's touching cells of one plain ground: their pixels within the
    // data clip, colour and visible columns.
    struct GroundRun {
        Gdiplus::RectF rc;
        Gdiplus::ARGB color = 0;
        int nFirst = 0;
        int nLast = 0;
    };
    void RowGroundRuns(int nVisibleRow, int nColumnsInView, std::vector<GroundRun>& runs) const;
    void FillRowGrounds(Gdiplus::Graphics* g, int nVisibleRow, int nColumnsInView, std::vector<bool>& laid);
    // The box of whole pixels the rows' opaque grounds lay from the top row
    // down, every column of each (false for none).
    bool GetRowGroundCover(int nRowsInView, int nColumnsInView, RECT* pBox) const;
    // The texts of a row's plain cells waiting to be drawn together: none of
    // what the row draws after them touches their cells.
    void DrawRowTexts(Gdiplus::Graphics* g);
    void DrawCellBorders(Gdiplus::Graphics* g, const RECT& rc);
    void DrawGridLines(Gdiplus::Graphics* g);
    void DrawFocusMarks(Gdiplus::Graphics* g);
    void DrawZoneHighlight(Gdiplus::Graphics* g);
    void Redraw();

    // --- Input ---------------------------------------------------------------------------------
    BOOL RelayToOpenPopup(MSG* pMsg);
    BOOL RelayToBars(const MSG& msg);
    void OnKey(UINT nKey);
    void MoveZone(BOOL bBackward);
    void MoveFocus(UINT nKey);
    void OnSpace();
    void OnPress(POINT point);
    void OnRelease(POINT point);
    void OnHover(POINT point);
    void TryPendingDrag(POINT point);
    // The press's selection in the bands, with the shift and control keys.
    void SelectDataHit(int nRow, int nColumn);
    void SelectColumnHeaderHit(int nColumn);
    void SelectRowHeaderHit(int nRow);
    void HoverSelect(POINT point);
    void ClearAllPosting();
    void PostEvent(UINT nEvent, LPARAM lParam);
    // The selection message of the data area's mode.
    UINT DataEvent() const;
    // The selection cleared and -1 posted with the event.
    void ClearAndPost(UINT nEvent);
    void PostCellSelected(int nRow, int nColumn);
    void PostIndexSelected(UINT nEvent, int nIndex);
    void TrackLeave();
    // Layout coordinates of a client point.
    Gdiplus::PointF ToLayout(POINT point) const;
    // The visible cell under the point (visible row, visible column); -1s.
    POINT HitVisibleCell(const Gdiplus::PointF& pt) const;
    CGridCell* VisibleCell(int nVisibleRow, int nVisibleColumn) const;
    const GridCellPlaces* VisiblePlaces(int nVisibleRow, int nVisibleColumn) const;
    BOOL CanDragColumn(int nColumn) const;
    BOOL CanDragRow() const;
    BOOL StartRowOrColumnDrag(BOOL bRow, int nIndex);

    // --- Pop-ups -------------------------------------------------------------------------------
    void OpenCombo(CGridCellCombo& cell, int nVisibleRow, int nVisibleColumn);
    void OpenColor(CGridCellColorPicker& cell, int nVisibleRow, int nVisibleColumn);
    void CloseCombo();
    void CloseColor();
    void ForgetPopups();
    RECT PlacePopup(const RECT& cellInParent, RECT preferred, BOOL bCombo) const;
    RECT CellInParent(int nVisibleRow, int nVisibleColumn) const;

    // The bars' ranges and pages, their positions where the grid stands.
    void UpdateScrollbarsKeepingPlace();
    void ComposeTitle();
    void AttachMatrix();
    void KeepFocusInRange();
    Gdiplus::ARGB AlternateBackColor(int nRow, int nColumn) const;
    int ThemeId() const;

    // The style's colours every cell reads, taken once per content paint.
    struct PaintLook {
        CColorGradient selection;
        CColorGradient selectionFrame;
        Gdiplus::ARGB selectedText = 0;
        Gdiplus::ARGB selectedShadow = 0;
        Gdiplus::ARGB cellText = 0;
        Gdiplus::ARGB cellShadow = 0;
        Gdiplus::ARGB horizontalLine = 0;
        Gdiplus::ARGB verticalLine = 0;
        struct Header {
            float fRadius = 0.0f;
            float fBorder = 0.0f;
            CColorGradient ground;
            CColorGradient frame;
            Gdiplus::ARGB text = 0;
            Gdiplus::ARGB shadow = 0;
        } column, row;
    };
    void TakePaintLook();

    PaintLook m_look;
    // The content cache holds the ground under it.
    BOOL m_bContentOnGround = FALSE;
    // The data area's clip of the content paint, in whole pixels.
    Gdiplus::RectF m_rcDataClip{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<GroundRun> m_groundRuns;   // scratch of FillRowGrounds
    // The content picture being built (for the kept band grounds).
    Gdiplus::Bitmap* m_pBuilding = nullptr;
    struct KeptBand {
        std::vector<float> key;   // band, cells, look
        std::unique_ptr<Gdiplus::Bitmap> pPicture;
    } m_keptBands[2];             // rows, columns
    std::vector<Gdiplus::StringBox> m_rowTexts;
    Gdiplus::ARGB m_rowTextColor = 0;
    Gdiplus::RectF m_rowTextCells;   // the cells they lie in
    CString m_strTitle;
    CString m_strSecondText;
    int m_nFilled = 0;
    CMorvexGridMatrix m_matrix;
    CMorvexGridSelection m_selection;
    CGridLayoutParams m_layout;
    CScrollbarPair m_bars;
    BOOL m_bHorizontalShown = FALSE;
    BOOL m_bVerticalShown = FALSE;
    BOOL m_bTrackMouseLeave = TRUE;
    BOOL m_bLeaveRequested = FALSE;
    BOOL m_bRelayMouseLeave = FALSE;
    int m_nZoneHighlight = -1;
    POINT m_hovered{-1, -1};
    POINT m_pressed{-1, -1};
    // The pressed data cell (absolute), for the release's check box.
    POINT m_pressedCell{-1, -1};
    CGridCellCombo* m_pOpenCombo = nullptr;
    CGridCellColorPicker* m_pOpenColor = nullptr;
    CGridCellDetails* m_pHoveredDetails = nullptr;
    RECT m_rcOpenPopup{0, 0, 0, 0};   // grid client coordinates
    int m_nFocusZone = zoneData;
    int m_nFocusRow = -1;
    int m_nFocusColumn = -1;
    int m_nFocusRowHeader = -1;
    int m_nFocusColumnHeader = -1;
    CMGridDropSource m_dropSource;
    COleDataSource m_dataSource;
    int m_nLastCell = -1;
    int m_nLastRow = -1;
    int m_nLastColumn = -1;
    int m_nLastRowHeader = -1;
    int m_nLastColumnHeader = -1;
    std::unique_ptr<Gdiplus::Bitmap> m_pDragPicture;
    std::unique_ptr<Gdiplus::Bitmap> m_pTitleImage;
    std::unique_ptr<CMorvexMenu> m_pContextMenu;
    // A press on a row or header that may be dragged: the drag starts once
    // the pointer moved past the drag distance with the button held.
    struct PendingDrag {
        BOOL bActive = FALSE;
        BOOL bRow = FALSE;
        int nIndex = -1;
        POINT start{0, 0};
    } m_pending;
};
