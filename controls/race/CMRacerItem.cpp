/*
 * Fills a racer's modules, texts and colours once, at construction; later changes to the person's
 * name or colour do not reach the copies held here.
 */
#include "controls/race/CMRacerItem.h"

#include "controls/drawing/ControlDrawing.h"
#include "model/CMOID.h"
#include "model/MorvexHelpers.h"
#include "session/CMOPerson.h"

namespace {

CMorvexObj* FindModule(const CMorvexObj* pContext, LPCTSTR lpszName)
{
    const CMOID_MAI_AnalyseModule id(-1, lpszName);
    return pContext->FindDescendant(&id);
}

}  // namespace

CMRacerItem::CMRacerItem(int nStartNumber, CMOPerson* pPerson, const CMorvexObj* pContext)
    : m_pPerson(pPerson), m_nStartNumber(nStartNumber)
{
    // Without a context all three pointers stay null and LacksModules answers true.
    if (pContext != nullptr) {
        m_pDistanceModule = FindModule(pContext, "AAM_DISTANCE_TOT");
        m_pVelocityModule = FindModule(pContext, "AAM_VELOCITY_STR");
        m_pTimeModule = FindModule(pContext, "AAM_TIME_TOT");
    }
    m_strNumber.Format("%d", nStartNumber);
    // Without a person the name stays empty and the gradient is not set up here.
    if (pPerson != nullptr) {
        m_strName.Format("%s %s", pPerson->m_strFirstName.GetString(), pPerson->m_strLastName.GetString());
        m_bDarkColor = IsDarkArgb(pPerson->m_dwColor) != FALSE;
        SetupColorGradient(m_gradient, pPerson->m_dwColor, 3, 0.4, 1.4, 1.0);
    }
}
