#pragma once
// One cell of the dashboard grid: a text, an optional picture before it,
// the model object it stands for (not owned) and its colours, with the
// sizes the matrix measured and the places the layout gave it. Four kinds
// add a check box, a drop-down list, a colour swatch with its picker and
// a details button. Header cells are text cells (row -1 for a column
// header, column -1 for a row header).

#include "config/properties/CColorGradient.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdiplus.h"

#include <memory>

class CGridLayoutParams;
class CGCListItem;
class CMOMVX_ControlStyle;
class CMorvexGCList;
class CMorvexGridColorPicker;
class CMorvexObj;
class CWnd;

class CGridCell {
public:
    enum Kind { kindText = 1, kindCheckBox = 2, kindCombo = 3, kindColor = 4, kindDetails = 5 };

    CGridCell(int nRow, int nColumn, const CString& text, Gdiplus::Bitmap* pPicture, CMorvexObj* pObject,
              Gdiplus::ARGB textColor, Gdiplus::ARGB backColor, int nKind = kindText);
    virtual ~CGridCell();
    CGridCell(const CGridCell&) = delete;
    CGridCell& operator=(const CGridCell&) = delete;

    virtual BOOL GetCheck() const { return FALSE; }
    virtual void SetCheck(BOOL) {}
    virtual BOOL ToggleCheck() { return FALSE; }

    Gdiplus::Bitmap* GetPicture() const { return m_pPicture.get(); }
    // Takes the picture (null: none); the old one goes.
    void SetPicture(Gdiplus::Bitmap* pPicture) { m_pPicture.reset(pPicture); }

    int m_nKind;
    int m_nRow;
    int m_nColumn;
    CString m_strText;
    std::unique_ptr<Gdiplus::Bitmap> m_pPicture;
    CMorvexObj* m_pObject;
    Gdiplus::ARGB m_backColor;
    Gdiplus::ARGB m_textColor;
    std::unique_ptr<CColorGradient> m_pBackGradient;
    BYTE m_bSelected = 0;
    Gdiplus::RectF m_rcText{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcPicture{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcPictureBox{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcContent{0.0f, 0.0f, 0.0f, 0.0f};
};

class CGridCellCheckBox : public CGridCell {
public:
    CGridCellCheckBox(int nRow, int nColumn, BOOL bChecked, const CString& text, CMorvexObj* pObject,
                      Gdiplus::ARGB textColor, Gdiplus::ARGB backColor);

    BOOL GetCheck() const override { return m_bChecked; }
    void SetCheck(BOOL bChecked) override { m_bChecked = bChecked ? 1 : 0; }
    BOOL ToggleCheck() override;

    BYTE m_bChecked;
};

// The list and the picker are siblings of the grid in its parent, made
// with the cell and gone with it; the grid opens, places and draws them.
class CGridCellCombo : public CGridCell {
public:
    CGridCellCombo(int nRow, int nColumn, CWnd* pGrid, const CMOMVX_ControlStyle* pStyle, CGridLayoutParams* pLayout,
                   CMorvexObj* pObject, Gdiplus::ARGB textColor, Gdiplus::ARGB backColor);
    ~CGridCellCombo() override;

    // Takes the list's current item: its text and a copy of its picture,
    // or nothing when the list has none. TRUE when that changed the cell.
    BOOL TakeListSelection();
    CMorvexGCList* GetList() const { return m_pList.get(); }

    CWnd* m_pGrid;
    BYTE m_bOpen = 0;
    const CGCListItem* m_pCurrent = nullptr;
    std::unique_ptr<RECT> m_pListRect;
    Gdiplus::RectF m_rcButton{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::PointF m_arrow[3]{};

private:
    std::unique_ptr<CMorvexGCList> m_pList;
};

class CGridCellColorPicker : public CGridCell {
public:
    // The colour is COLORREF order with alpha on top.
    CGridCellColorPicker(int nRow, int nColumn, CWnd* pGrid, const CMOMVX_ControlStyle* pStyle,
                         CGridLayoutParams* pLayout, DWORD dwColor, Gdiplus::ARGB textColor, Gdiplus::ARGB backColor);
    ~CGridCellColorPicker() override;

    DWORD GetColor() const { return m_dwColor; }
    // Keeps the colour and builds the swatch's gradient from it.
    void SetColor(DWORD dwColor);
    CMorvexGridColorPicker* GetPicker() const { return m_pPicker.get(); }

    CWnd* m_pGrid;
    BYTE m_bOpen = 0;
    DWORD m_dwColor = 0;
    CColorGradient m_swatch;
    std::unique_ptr<RECT> m_pPickerRect;
    Gdiplus::RectF m_rcButton{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcSwatch{0.0f, 0.0f, 0.0f, 0.0f};
    Gdiplus::RectF m_rcSwatchColor{0.0f, 0.0f, 0.0f, 0.0f};

private:
    std::unique_ptr<CMorvexGridColorPicker> m_pPicker;
};

class CGridCellDetails : public CGridCell {
public:
    CGridCellDetails(int nRow, int nColumn, CWnd* pGrid, const CString& text, Gdiplus::Bitmap* pPicture,
                     CMorvexObj* pObject, Gdiplus::ARGB textColor, Gdiplus::ARGB backColor);

    CWnd* m_pGrid;
    BYTE m_bPressed = 0;
    RECT m_rcButton{0, 0, 0, 0};
    RECT m_rcDots[3]{};
};
