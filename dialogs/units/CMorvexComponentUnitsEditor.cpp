/*
 * Opens the units dialog modally for one component, whose ID travels inside the item pointer
 * itself.
 */
#include "dialogs/units/CMorvexComponentUnitsEditor.h"

#include "dialogs/units/CDlgPFL_EditUnits.h"

INT_PTR CMorvexComponentUnitsEditor::EditUnits(void* component)
{
    if (component == nullptr)
        return IDCANCEL;
    CDlgPFL_EditUnits dialog(static_cast<int>(reinterpret_cast<INT_PTR>(component)), nullptr);
    return dialog.DoModal();
}
