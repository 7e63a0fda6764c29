#include "controls/chart/AMGraphTables.h"

#include "platform/afx/CComboBox.h"

const AMGraphTypeRow AMGraphTypeTable[AMGraphTypeRowCount] = {
    {0, 1, "AMG_TYPE_LINE", "Line", 7129, 1},
    {1, 2, "AMG_TYPE_BAR", "Bar", 7130, 0},
};

const AMGraphDrawTypeRow AMGraphDrawTypeTable[AMGraphDrawTypeRowCount] = {
    {1, 1, "AMG_DRAWTYPE_FLAT", "Flat", 0},
    {1, 2, "AMG_DRAWTYPE_SMOOTH", "Smooth", 1},
    {2, 1, "AMG_DRAWTYPE_FLAT", "Flat", 1},
};

void FillGraphDrawTypeCombo(CComboBox* pCombo, int nGraphType, int nDrawType)
{
    pCombo->ResetContent();
    int nSelectedIndex = -1;
    int nDefaultIndex = -1;
    for (const AMGraphDrawTypeRow& row : AMGraphDrawTypeTable) {
        if (row.GraphTypeId != nGraphType)
            continue;
        const int nIndex = pCombo->AddString(row.Caption);
        if (nIndex < 0)
            continue;
        pCombo->SetItemData(nIndex, static_cast<DWORD_PTR>(row.DrawTypeId));
        if (nSelectedIndex < 0 && row.DrawTypeId == nDrawType)
            nSelectedIndex = nIndex;
        if (nDefaultIndex < 0 && row.Default == 1)
            nDefaultIndex = nIndex;
    }
    pCombo->SetCurSel(nSelectedIndex >= 0 ? nSelectedIndex : nDefaultIndex);
}
