#pragma once
// The workouts editor's grids of model B: its programmes and the intervals
// of the chosen programme.

#include "controls/grid/CMorvexUCGrid.h"

// What the workouts editor offers its programmes and intervals grids.
class CDlgDEV_EditWorkoutsGridOwner {
public:
    virtual void SelectInterval() = 0;
    virtual void SelectProgram() = 0;

protected:
    ~CDlgDEV_EditWorkoutsGridOwner() = default;
};

class CGrid_DEV_EditWorkoutsIntervals : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_DEV_EditWorkoutsIntervals)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgDEV_EditWorkoutsGridOwner* m_dialog = nullptr;
};

class CGrid_DEV_EditWorkoutsPrograms : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_DEV_EditWorkoutsPrograms)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;

    CDlgDEV_EditWorkoutsGridOwner* m_dialog = nullptr;
};
