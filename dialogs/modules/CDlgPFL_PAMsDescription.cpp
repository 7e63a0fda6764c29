/*
 * Fills a grid once, when the dialog opens, with the analysed modules found in the file's module
 * collection, and offers no way to write anything back.
 */
#include "dialogs/modules/CDlgPFL_PAMsDescription.h"

#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/CMOID.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/base/UiServices.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"

CDlgPFL_PAMsDescription::CDlgPFL_PAMsDescription(CMOPFL* pFile, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_pFile(pFile)
{
    SetCentredOverOwner();
}

BOOL CDlgPFL_PAMsDescription::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CWaitCursor wait;
    m_grid.AttachToDialog(this, IDC_PFL_PD_GRID, FALSE, FALSE, 2, FALSE, FALSE, TRUE);
    FillGrid();
    return TRUE;
}

void CDlgPFL_PAMsDescription::FillGrid()
{
    {
        CUGPaintGuard guard(m_grid, true);
        m_grid.RemoveAllRows();
        const CMOID collectionId(CMOPFL_AnalyseModules::TypeId, 0);
        // Without a file or a module collection the pointer is null, the loop does not run and the
        // grid stays empty.
        const CMorvexObj* pCollection = m_pFile != nullptr ? m_pFile->FindDescendant(&collectionId) : nullptr;
        for (int i = 0; pCollection != nullptr && i < pCollection->GetChildCount(); ++i) {
            const auto* pModule = dynamic_cast<const CMOAnalyseModule*>(pCollection->ChildAt(i));
            const auto* pPFLModule = dynamic_cast<const CMOPFL_AnalyseModule*>(pModule);
            // The null test comes first because the type ID is read from pModule right after it. A
            // child is listed only if its type ID lies within the analysis module range, it is a
            // CMOPFL_AnalyseModule and its m_bAnalyse is set. The earlier cast from a null pModule
            // is harmless, as it just gives null again.
            if (pModule == nullptr || pModule->GetTypeId() < AnalyseModuleFirstTypeId ||
                pModule->GetTypeId() > AnalyseModuleLastTypeId || pPFLModule == nullptr || !pPFLModule->m_bAnalyse)
                continue;
            const long nRow = m_grid.AppendEmptyRow();
            if (nRow < 0)
                break;
            m_grid.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            m_grid.QuickSetText(ColName, nRow, pModule->m_strModuleName);
            m_grid.QuickSetTextColor(ColName, nRow, static_cast<COLORREF>(pModule->m_nColor));
            m_grid.QuickSetText(ColShortName, nRow, pModule->m_strShortName);
            // A module without a unit gets an empty cell rather than "[]"; the unit "W" is shown
            // as "[W]".
            CString strUnit;
            if (!pModule->m_strUnit.IsEmpty())
                strUnit.Format("[%s]", pModule->m_strUnit.GetString());
            m_grid.QuickSetText(ColUnit, nRow, strUnit);
            m_grid.QuickSetText(ColDescription, nRow, pModule->m_strDescription);
        }
        m_grid.ClearSelection(FALSE);
    }
    m_grid.RedrawGrid();
}
