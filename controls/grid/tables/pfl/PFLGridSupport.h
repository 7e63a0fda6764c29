#pragma once
// What the personal-file grid classes share: their column tables, side
// headings, the owner look-up, the key rule of the side-panel grids and the
// colour and decimal-places cells kept in a row's module, and the lists
// that only enable their owner's controls.

#include "controls/grid/CMorvexUCGrid.h"
#include "platform/base/WinTypes.h"

class CMOModule;

// Owners that enable their controls by a list's selection.
class CGridControlsOwner {
public:
    virtual void UpdateControls() = 0;

protected:
    ~CGridControlsOwner() = default;
};

// Owners that load the current row into their edits.
class CGridRowLoaderOwner {
public:
    virtual void LoadRow() = 0;

protected:
    ~CGridRowLoaderOwner() = default;
};

// Owners of a module list whose rows' decimal places and colours the
// grid edits in place.
class CGridModulesOwner {
public:
    virtual void MarkModified() = 0;
    virtual void UpdateControls() = 0;

protected:
    ~CGridModulesOwner() = default;
};

namespace pflgrid {

// Captions and widths of a column table, heading row -1.
template <size_t N>
void DefineTable(CMorvexUCGrid& grid, const CMorvexUCGridColumn (&table)[N], BOOL reserveScrollBar)
{
    grid.DefineColumnsFromTable(-1, static_cast<int>(N), table, reserveScrollBar);
}

// One side-heading column of the width (in place of the table's).
void SetSideHeading(CMorvexUCGrid& grid, int width);

// The owner as the interface it implements, null when it does not.
template <class Owner>
Owner* OwnerAs(CWnd* owner)
{
    return dynamic_cast<Owner*>(owner);
}

// The page the active personal-file frame shows is of that type.
bool ActiveViewIs(ULONGLONG viewType);
// Update code 10 to everyone.
void BroadcastSetupChanged();
// The key a side-panel grid acts on: 0 while greyed or while the active
// frame shows another page than its own; Esc is answered here (update
// code 10) and gives 0 too.
UINT PanelKey(const CMorvexUCGrid& grid, const UINT* vcKey, ULONGLONG ownView);

// The module a row's item holds, null when none.
CMOModule* RowModule(const CMorvexUCGrid& grid, long row);
// A picked decimal-places text: the row's module takes it when it is a
// non-negative integer. TRUE when it was taken.
BOOL ApplyDecimalPlaces(CMorvexUCGrid& grid, long row, const CString& text);
// A picked colour for the current row's module: stored, then the base
// colours the cell. FALSE (nothing changed) without a current row or a
// module.
BOOL StorePickedColor(CMorvexUCGrid& grid, COLORREF color);
// The row's module colour as the cell's background, selected or not.
void ShowModuleColor(const CMorvexUCGrid& grid, long row, CUGCell* cell);

// Data rows only; a marked double click also needs column 0 selected.
inline bool IsDataRow(long row) { return row >= 0; }
inline bool IsMarkedRow(const CMorvexUCGrid& grid, long row) { return row >= 0 && grid.IsSelected(0, row); }

}  // namespace pflgrid

// A list whose row changes (unless greyed) enable the owner's controls and
// whose right click acts as a left click.
#define PFL_DECLARE_CONTROLS_LIST(Class)                                                                       \
    class Class : public CMorvexUCGrid {                                                                       \
        DECLARE_DYNAMIC(Class)                                                                                 \
    public:                                                                                                    \
        BOOL SubclassToDialogItem(CWnd* owner, UINT controlId) override;                                       \
        void DefineColumns() override;                                                                         \
        void OnSetup() override;                                                                               \
        void OnRowChange(long oldrow, long newrow) override;                                                   \
        void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;       \
        CGridControlsOwner* m_dialog = nullptr;                                                                \
    }

#define PFL_IMPLEMENT_CONTROLS_LIST(Class, table, reserveScrollBar, sideWidth)                                 \
    IMPLEMENT_DYNAMIC(Class, CMorvexUCGrid)                                                                    \
    BOOL Class::SubclassToDialogItem(CWnd* owner, UINT controlId)                                              \
    {                                                                                                          \
        m_dialog = pflgrid::OwnerAs<CGridControlsOwner>(owner);                                                \
        return CMorvexUCGrid::SubclassToDialogItem(owner, controlId);                                          \
    }                                                                                                          \
    void Class::DefineColumns() { pflgrid::DefineTable(*this, table, reserveScrollBar); }                      \
    void Class::OnSetup()                                                                                      \
    {                                                                                                          \
        CMorvexUCGrid::OnSetup();                                                                              \
        pflgrid::SetSideHeading(*this, sideWidth);                                                             \
    }                                                                                                          \
    void Class::OnRowChange(long oldrow, long newrow)                                                          \
    {                                                                                                          \
        CMorvexUCGrid::OnRowChange(oldrow, newrow);                                                            \
        if (!IsDisabled() && m_dialog != nullptr)                                                              \
            m_dialog->UpdateControls();                                                                        \
    }                                                                                                          \
    void Class::OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed)              \
    {                                                                                                          \
        OnLClicked(col, row, updn, rect, point, processed);                                                    \
    }
