#pragma once
// The drop-list cell type (UGCT_DROPLIST): the cell's label holds the
// choices, one a line; a click (on the button, or anywhere with
// UGCT_DROPLISTHIDEBUTTON) or F4 / Alt+Down drops them in a list, and the
// pick becomes the cell's text before the grid hears of it
// (OnCellTypeNotify UGCT_DROPLISTSELECT, then OnDropListSelected).

#include "platform/afx/grid/CUGCellType.h"

#include <memory>

class CComboBox;

class CUGDropListType : public CUGCellType {
public:
    CUGDropListType();
    ~CUGDropListType() override;

    LPCTSTR GetName() override;
    LPCUGID GetUGID() override;
    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    BOOL OnKeyDown(int col, long row, UINT* vcKey) override;
    BOOL OnCharDown(int col, long row, UINT* vcKey) override;
    BOOL CanTextEdit() override { return FALSE; }
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    void GetBestSize(CDC* dc, CSize* size, CUGCell* cell) override;

    // Drops the list of the cell; FALSE when it has no choices.
    BOOL StartDropList(int col, long row);
    BOOL IsDropped() const;
    // The combo box whose list drops (null before the first drop).
    CComboBox* GetCombo() const;

    // The combo's answers.
    void OnPicked();
    void OnClosed();

private:
    static CRect ButtonRect(const RECT& cell);
    std::unique_ptr<CComboBox> m_combo;
    int m_col = -1;
    long m_row = -1;
};
