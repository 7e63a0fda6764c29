/*
 * Holds the constant tables that tie a template id to a resource and class names, and a document
 * kind, view type and working mode to a menu and a toolbar id. The lookups scan the tables from
 * the top and hand out pointers into them, so a caller frees nothing. The menu and toolbar lookups
 * share one row search and one step from mode to column, and turn a miss in either into 0.
 */
#include "app/CMorvexDocTemplate.h"

#include "config/CMOMVX_WorkingModes.h"

IMPLEMENT_DYNAMIC(CMorvexDocTemplate, CNewMultiDocTemplate)

CMorvexDocTemplate::CMorvexDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CNewMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CMorvexDocTemplate::~CMorvexDocTemplate() = default;

// Ids 1 and 4 name the same three classes and differ only in the resource id, as do 2 and 8. The
// names are plain text, so the compiler does not notice when a class is renamed. Keep
// DocumentTemplateRowCount equal to the rows: a larger count adds zero-filled rows, and id 0 would
// then match one with null names.
const DocumentTemplateRow DocumentTemplateTable[DocumentTemplateRowCount] = {
    {1, 0, 3851, "CPFL_Document_Monitor", "CPFL_CldFrm_Monitor", "CPFL_View_Signals_Monitor"},
    {2, 0, 3861, "CPFL_Document_Recall", "CPFL_CldFrm_Recall", "CPFL_View_Signals_Recall"},
    {4, 0, 3825, "CPFL_Document_Monitor", "CPFL_CldFrm_Monitor", "CPFL_View_Signals_Monitor"},
    {8, 0, 3837, "CPFL_Document_Recall", "CPFL_CldFrm_Recall", "CPFL_View_Signals_Recall"},
    {16, 0, 3879, "CRFL_Document_Monitor", "CRFL_CldFrm_Monitor", "CRFL_View_Race_Monitor"},
    {32, 0, 3887, "CRFL_Document_Recall", "CRFL_CldFrm_Recall", "CRFL_View_Race_Recall"},
};

const DocumentTemplateRow* FindDocumentTemplateRow(int nTemplateId)
{
    for (const DocumentTemplateRow& row : DocumentTemplateTable) {
        if (row.nTemplateId == nTemplateId)
            return &row;
    }
    return nullptr;
}

// Each toolbar id is its menu id plus one. Kinds 16 and 32 hold 0 in the third column, so a
// matching row can still answer 0.
const ViewMenuRow ViewMenuTable[ViewMenuRowCount] = {
    {16, 1, {3851, 3825, 0, 0}, {3852, 3826, 0, 0}},
    {16, 8, {3857, 3823, 0, 0}, {3858, 3824, 0, 0}},
    {16, 16, {3855, 3819, 0, 0}, {3856, 3820, 0, 0}},
    {16, 32, {3853, 3821, 0, 0}, {3854, 3822, 0, 0}},
    {16, 64, {3849, 3827, 0, 0}, {3850, 3828, 0, 0}},
    {32, 1, {3861, 3837, 0, 0}, {3862, 3838, 0, 0}},
    {32, 2, {3863, 3831, 0, 0}, {3864, 3832, 0, 0}},
    {32, 4, {3871, 3829, 0, 0}, {3872, 3830, 0, 0}},
    {32, 8, {3873, 3841, 0, 0}, {3874, 3842, 0, 0}},
    {32, 16, {3869, 3839, 0, 0}, {3870, 3840, 0, 0}},
    {32, 32, {3865, 3843, 0, 0}, {3866, 3844, 0, 0}},
    {32, 64, {3859, 3835, 0, 0}, {3860, 3836, 0, 0}},
    {256, 128, {3879, 3879, 3879, 3879}, {3880, 3880, 3880, 3880}},
    {512, 128, {3887, 3887, 3887, 3887}, {3888, 3888, 3888, 3888}},
    {512, 256, {3891, 3891, 3891, 3891}, {3892, 3892, 3892, 3892}},
};

int WorkingModeColumn(int nWorkingMode)
{
    switch (nWorkingMode) {
    case WORKINGMODE_STANDARD: return 0;
    case WORKINGMODE_SCIENTIFIC: return 1;
    case WORKINGMODE_RACE: return 2;
    default: return -1;
    }
}

namespace {

const ViewMenuRow* FindViewMenuRow(ULONGLONG nDocumentKind, ULONGLONG nViewType)
{
    for (const ViewMenuRow& row : ViewMenuTable) {
        // Both values are compared whole, not as bit masks: view type 3 finds no row although 1
        // and 2 exist for kind 32.
        if (row.nDocumentKind == nDocumentKind && row.nViewType == nViewType)
            return &row;
    }
    return nullptr;
}

} // namespace

UINT LookupViewMenuId(ULONGLONG nDocumentKind, ULONGLONG nViewType, int nWorkingMode)
{
    const ViewMenuRow* pRow = FindViewMenuRow(nDocumentKind, nViewType);
    const int nColumn = WorkingModeColumn(nWorkingMode);
    // The column is tested before it is used as an index, since an unknown mode gives -1. Kind 16,
    // view type 1 gives 3851 in mode 1, 3825 in mode 2 and 0 in mode 4.
    return pRow != nullptr && nColumn >= 0 ? pRow->nMenuIds[nColumn] : 0;
}

UINT LookupViewToolbarId(ULONGLONG nDocumentKind, ULONGLONG nViewType, int nWorkingMode)
{
    const ViewMenuRow* pRow = FindViewMenuRow(nDocumentKind, nViewType);
    const int nColumn = WorkingModeColumn(nWorkingMode);
    return pRow != nullptr && nColumn >= 0 ? pRow->nToolbarIds[nColumn] : 0;
}
