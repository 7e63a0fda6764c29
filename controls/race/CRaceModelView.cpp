#include "controls/race/CRaceModelView.h"

namespace {

CRaceModelLookup* g_pLookup = nullptr;

}  // namespace

CRaceModelLookup* CRaceModelLookup::Get()
{
    return g_pLookup;
}

CRaceModelLookup* CRaceModelLookup::Set(CRaceModelLookup* pLookup)
{
    CRaceModelLookup* pPrevious = g_pLookup;
    g_pLookup = pLookup;
    return pPrevious;
}

CMRaceModelHelper* CRaceModelLookup::ModelOf(const CMorvexObj* pFiles)
{
    return pFiles != nullptr && g_pLookup != nullptr ? g_pLookup->GetRaceModel(pFiles) : nullptr;
}

void ShowRaceModelOf(CRaceModelView* pView, const CMorvexObj* pFiles, bool bRows)
{
    CMRaceModelHelper* pModel = CRaceModelLookup::ModelOf(pFiles);
    if (pView == nullptr || pModel == nullptr)
        return;
    if (pView->GetRaceModel() != pModel)
        pView->SetRaceModel(pModel, true);
    if (bRows)
        pView->RefreshRows();
    else
        pView->RefreshLanes();
}
