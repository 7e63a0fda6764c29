#pragma once
// The programmes and their sessions in the training-programmes editor.

#include "controls/grid/CMorvexUCGrid.h"

// What the training-programmes editor offers its two lists.
class CTrainingsEditorGridOwner {
public:
    // The programme of a row, null for none (the list is emptied).
    virtual void FillSessionsGrid(void* programme) = 0;
    virtual void MarkModified() = 0;
    virtual void SetEditMode(BOOL editing) = 0;
    virtual void ClearTrainingFields() = 0;
    virtual void ClearSessionFields() = 0;

protected:
    ~CTrainingsEditorGridOwner() = default;
};

class CGrid_PFL_EditTrainings : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditTrainings)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    // Greyed, or with no row, the editor's fields are cleared.
    void OnRowChange(long oldrow, long newrow) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CTrainingsEditorGridOwner* m_dialog = nullptr;
};

class CGrid_PFL_EditTrainingSessions : public CMorvexUCGrid {
    DECLARE_DYNAMIC(CGrid_PFL_EditTrainingSessions)
public:
    BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;
    void DefineColumns() override;
    void OnSetup() override;
    void OnRowChange(long oldrow, long newrow) override;
    virtual int ResetSelection() { return ClearSelection(TRUE); }

    CTrainingsEditorGridOwner* m_dialog = nullptr;
};
