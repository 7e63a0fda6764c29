/*
 * Builds a check box for each analysis module whose parameter supports the polar view, and carries
 * a changed box into the module, the database and a broadcast. FillModuleProperties stores the
 * module pointer in each box, and OnPropertyChanged reads it back from there. The boxes must
 * therefore be refilled whenever the modules are replaced.
 */
#include "dialogs/panels/CDlgPFL_PultPolarPAM.h"

#include "config/properties/CCheckBoxProp.h"
#include "db/CMOTable.h"
#include "db/generated/ParametersSets.h"
#include "model/BroadcastUpdate.h"
#include "model/CMOID.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "views/documents/CPFL_View.h"

IMPLEMENT_DYNCREATE(CDlgPFL_PultPolarPAM, CPanelPropertyPage)

namespace {

const CMOID kModuleLists(CMOPFL_AnalyseModules::TypeId, 0);

} // namespace

CDlgPFL_PultPolarPAM::CDlgPFL_PultPolarPAM() : CPanelPropertyPage(IDD) {}

CMOPFL* CDlgPFL_PultPolarPAM::File() const
{
    const auto* pView = dynamic_cast<const CPFL_View*>(m_pView);
    return pView != nullptr ? pView->m_pFileObject : nullptr;
}

void CDlgPFL_PultPolarPAM::RefreshPage()
{
    if (m_bFilledOnce)
        return;
    m_bFilledOnce = TRUE;
    FillModuleProperties();
}

void CDlgPFL_PultPolarPAM::FillModuleProperties()
{
    if (m_properties.GetSafeHwnd() == nullptr)
        return;
    // RemoveAll deletes the old properties; the new group passes to the grid with AddProperty
    // below, so nothing is deleted here by hand.
    m_properties.RemoveAll();
    auto* pGroup = new CMFCPropertyGridProperty("Analysis modules for visualisation");
    const CMOPFL* pFile = File();
    for (CMorvexObj* pList = pFile != nullptr ? pFile->NextDescendant(&kModuleLists, -1, nullptr) : nullptr;
         pList != nullptr; pList = pFile->NextDescendant(&kModuleLists, -1, pList))
        for (int i = 0; i < pList->GetChildCount(); ++i) {
            auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i));
            const auto* pParameter = pModule != nullptr ? dynamic_cast<const CMOAM*>(pModule->GetParameter()) : nullptr;
            // Also skips children that are not modules, since their parameter is null.
            if (pParameter == nullptr || !pParameter->SupportsView(ViewType))
                continue;
            pGroup->AddSubItem(new CCheckBoxProp(pModule->m_strModuleName, pModule->GetViewFlag(ViewType), nullptr,
                                                 reinterpret_cast<DWORD_PTR>(pModule)));
        }
    m_properties.AddProperty(pGroup);
}

void CDlgPFL_PultPolarPAM::OnPropertyChanged(CMFCPropertyGridProperty* pProperty)
{
    auto* pModule = reinterpret_cast<CMOPFL_AnalyseModule*>(pProperty->GetData());
    int nValue = 0;
    // The group heading carries no module pointer, so a change reported for it ends here.
    if (pModule == nullptr || !CheckedValue(*pProperty, nValue))
        return;
    // The module is switched before the database is touched, so the change holds in memory even if
    // no row is found or the update fails.
    pModule->m_bVisualPolarActive = nValue;
    const CMOPFL* pFile = File();
    CMPA_PAMsToDeviceSet* pSet = g_pMPA_PAMsToDeviceSet;
    if (pSet != nullptr && pFile != nullptr) {
        // An open error is shown in the set's own box.
        if (pSet->OpenSql("SELECT * FROM [PAMSTODEVICE] WHERE (SUBDEVICETYPE = ?1 AND COMPONENTTYPE = ?2) ORDER BY ID",
                          {COleVariant(pFile->GetSubDeviceType()), COleVariant(pModule->m_strModuleType)}) > 0) {
            try {
                pSet->Edit();
                pSet->SetFieldIfExists("VisualPolarActive", nValue != 0 ? "1" : "0", FALSE);
                pSet->Update();
            } catch (CException* e) {
                // Ends the edit begun above, so the set is not left in edit mode; MFC exceptions
                // caught by pointer must be freed with Delete.
                pSet->CancelUpdate();
                e->ReportError();
                e->Delete();
            }
        }
    }
    // Sent whether or not the value was stored, because the module's flag has changed either way.
    BroadcastUpdate(FALSE, -1, -1, UPD_POLAR_SELECTED);
}
