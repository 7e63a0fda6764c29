/*
 * Carries the numbers of the first bound module to a digital read-out. AttachControl has to run
 * first, since it sets the control pointer that the other methods test; without a control or a
 * module they push no numbers. FillContent works only when the module's value count has changed,
 * while the derived theme's UpdateData pushes name, unit, format and numbers on every call.
 */
#include "controls/digital/CMCTheme_Digital.h"

#include "controls/digital/CMorvexDigital.h"
#include "session/CMOModule.h"

namespace {

CMOModule* FirstModule(const CMorvexDigital* pControl)
{
    return pControl != nullptr ? pControl->GetFirstBoundModule() : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CMCTheme_Digital, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_Digital_PER_AM_Revolutions, CMCTheme_Digital)

void CMCTheme_Digital::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    // Null for a control of another kind, which turns the later pushes into no-ops.
    m_pDigital = dynamic_cast<CMorvexDigital*>(pControl);
    m_pStyle = pControl != nullptr ? pControl->GetControlStyle() : nullptr;
}

int CMCTheme_Digital::UpdateData(int nFlag)
{
    // The content follows the data set: painted anew.
    const int nResult = CMCTheme::UpdateData(nFlag);
    if (m_pDigital != nullptr)
        m_pDigital->DropContentCache();
    return nResult;
}

void CMCTheme_Digital::FillContent()
{
    CMOModule* pModule = FirstModule(m_pDigital);
    if (m_pDigital == nullptr || pModule == nullptr)
        return;
    const int nCount = pModule->GetValueCount();
    // The count marks what was last pushed: with 12 stored, a module still at 12 returns here.
    // Without values the stored count stays as it was, so a later call tries again.
    if (nCount == m_pDigital->GetLastValueCount() || !pModule->HasValues())
        return;
    m_pDigital->SetValue(pModule->GetLastValue());
    if (pModule->HasAverage()) {
        // FALSE here because the average that follows passes TRUE, after both texts are set.
        if (pModule->HasMaximum())
            m_pDigital->SetMaximum(pModule->GetMaximum(), FALSE);
        m_pDigital->SetAverage(pModule->GetAverage(), TRUE);
    } else if (pModule->HasMaximum()) {
        // The maximum row alone: its box fits the new text.
        m_pDigital->SetMaximum(pModule->GetMaximum(), TRUE);
    }
    if (pModule->HasTotal())
        m_pDigital->SetTotal(pModule->GetTotal());
    m_pDigital->SetLastValueCount(nCount);
    m_pDigital->DropContentCache();
}

int CMCTheme_Digital_PER_AM_Revolutions::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Digital::UpdateData(nFlag);
    CMOModule* pModule = FirstModule(m_pDigital);
    if (m_pDigital == nullptr || pModule == nullptr)
        return nResult;
    m_pDigital->SetText(pModule->m_strModuleName);
    CString unit;
    // A unit of "km" becomes "[km]"; an empty one still gives "[]".
    unit.Format("[%s]", pModule->m_strUnit.GetString());
    m_pDigital->SetUnitText(unit);
    m_pDigital->SetFormat(pModule->m_nOutputFormat, pModule->m_nDecimalPlaces);
    m_pDigital->SetMaximum(pModule->GetMaximum(), FALSE);
    m_pDigital->SetAverage(pModule->GetAverage(), TRUE);
    if (pModule->HasValues())
        m_pDigital->SetValue(pModule->GetLastValue());
    // Comes last so that the layout sees the new texts.
    if (nFlag != 0)
        m_pDigital->RecalculateLayout();
    return nResult;
}

BOOL CMCTheme_Digital_PER_AM_Revolutions::OnObjectNotify(const CMODashboardMessage& message)
{
    if (m_pDigital != nullptr)
        m_pDigital->FollowNotifiedModule(message);
    return TRUE;
}

void CMCTheme_Digital_PER_AM_Revolutions::PushToControl(double, double)
{
    // Both numbers passed in are ignored; the control receives the module instead.
    if (CMOModule* pModule = FirstModule(m_pDigital); pModule != nullptr && m_pDigital != nullptr)
        m_pDigital->OnDataChanged(pModule);
}
