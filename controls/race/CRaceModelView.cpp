/*
 * Finds the race model behind a files object through one replaceable look-up and brings a race
 * view up to date from it. The look-up sits in a single pointer shared by the whole program; Set
 * hands back the previous one so that a caller can restore it, and null there makes ModelOf answer
 * null.
 */
#include "controls/race/CRaceModelView.h"

#include "session/race/CMORFL_Directories.h"

namespace {

class CRaceFilesLookup : public CRaceModelLookup {
public:
    constexpr CRaceFilesLookup() = default;
    CMRaceModelHelper* GetRaceModel(const CMorvexObj* pFiles) const override
    {
        // A null object casts to null, skips the parent step and ends in the null result; only the
        // direct parent is tried.
        const auto* pList = dynamic_cast<const CMORFL_Files*>(pFiles);
        // A race frame's files object is the race file below its list.
        if (pList == nullptr && pFiles != nullptr)
            pList = dynamic_cast<const CMORFL_Files*>(pFiles->GetParent());
        return pList != nullptr ? pList->m_pRaceModel : nullptr;
    }
};

// Constant-initialised, so the pointer below is usable even from other static initialisers.
constinit CRaceFilesLookup g_raceFilesLookup;
CRaceModelLookup* g_pLookup = &g_raceFilesLookup;

}  // namespace

CRaceModelLookup* CRaceModelLookup::RaceFiles()
{
    return &g_raceFilesLookup;
}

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
