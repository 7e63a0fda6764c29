/*
 * Connects a polar plot to its data. FillContent takes a new curve when the person's counter has
 * moved, and UpdateData has the content painted anew.
 */
#include "controls/polar/CMCTheme_Polar.h"

#include "controls/polar/CMorvexPolar.h"
#include "session/CMOPerson.h"

IMPLEMENT_DYNCREATE(CMCTheme_Polar, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_Polar_PER_AM_Revolutions, CMCTheme_Polar)

void CMCTheme_Polar::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    // Null for any other control, which the methods below check for.
    m_pPolar = dynamic_cast<CMorvexPolar*>(pControl);
    m_pStyle = pControl != nullptr ? pControl->GetControlStyle() : nullptr;
}

int CMCTheme_Polar::UpdateData(int nFlag)
{
    // The content follows the data set: painted anew.
    const int nResult = CMCTheme::UpdateData(nFlag);
    if (m_pPolar != nullptr)
        m_pPolar->DropContentCache();
    return nResult;
}

void CMCTheme_Polar::FillContent()
{
    if (m_pPolar == nullptr)
        return;
    const CMOPerson* pPerson = m_pPolar->GetPerson();
    if (pPerson == nullptr)
        return;
    const int nCounter = pPerson->m_nCurveCounter.load();
    // An unchanged counter means the curve was already taken. The value read once above is the one
    // stored, so a curve arriving meanwhile is noticed next time.
    if (nCounter == m_pPolar->GetLastCurveCounter())
        return;
    m_pPolar->TakeNewCurve();
    m_pPolar->SetLastCurveCounter(nCounter);
    m_pPolar->DropContentCache();
}

int CMCTheme_Polar_PER_AM_Revolutions::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Polar::UpdateData(nFlag);
    // Set after the base update, so this caption stands.
    if (m_pPolar != nullptr)
        m_pPolar->SetText(kCaption);
    return nResult;
}

BOOL CMCTheme_Polar_PER_AM_Revolutions::OnObjectNotify(const CMODashboardMessage& message)
{
    // The command runs only when the plot did not follow the notified module.
    if (m_pPolar != nullptr && !m_pPolar->FollowNotifiedModule(message))
        m_pPolar->RunNotificationCommand(message.nCode);
    return TRUE;
}
