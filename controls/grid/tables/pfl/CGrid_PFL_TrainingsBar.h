#pragma once
// The programmes and the sessions of the trainings bar.

#include "controls/grid/CMorvexUCGrid.h"

// What the trainings bar offers its programmes list.
class CTrainingsBarGridOwner {
public:
    virtual void FillSessionsGrid(INT_PTR programmeId) = 0;

protected:
    ~CTrainingsBarGridOwner() = default;
};

// The bar makes its lists with CreateGrid: the owner is the parent then.
class CGrid_PFL_TrainingsBar : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_TrainingsBar)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kContextMenu = 23;
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CTrainingsBarGridOwner* m_dialog = nullptr;

protected:
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);

private:
    CTrainingsBarGridOwner* Bar();
    void FillSessions();
};

class CGrid_PFL_TrainingSessionsBar : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_TrainingSessionsBar)
public:
    static constexpr int kContextMenu = 24;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }
};
