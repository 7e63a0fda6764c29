#pragma once
// The files that failed their test; a double click on a marked row tests
// that file again.

#include "controls/grid/CMorvexUCGrid.h"

// What the bad-files dialog offers its grid.
class CDlgMAI_BadFilesGridOwner {
public:
    virtual void UpdateControls() = 0;
    virtual void TestFileAtRow(long row) = 0;

protected:
    ~CDlgMAI_BadFilesGridOwner() = default;
};

class CGrid_MAI_BadFiles : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_MAI_BadFiles)
    DECLARE_MESSAGE_MAP()
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    CDlgMAI_BadFilesGridOwner* m_dialog = nullptr;
};
