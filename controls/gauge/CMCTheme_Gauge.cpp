/*
 * Passes the newest value of a gauge's first bound module to that gauge. AttachControl must run
 * first, since the other methods work through the gauge pointer it stores and do nothing to the
 * gauge while it is null. UpdateData prepares the gauge for a changed data set, and FillContent,
 * which the gauge calls before it paints, brings in later values.
 */
#include "controls/gauge/CMCTheme_Gauge.h"

#include "controls/gauge/CMorvexGauge.h"
#include "session/CMOModule.h"

namespace {

CMOModule* FirstModule(const CMorvexGauge* pControl)
{
    return pControl != nullptr ? pControl->GetFirstBoundModule() : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CMCTheme_Gauge, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_Gauge_PER_AM_Revolutions, CMCTheme_Gauge)

void CMCTheme_Gauge::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    // The cast gives null for a control of another kind.
    m_pGauge = dynamic_cast<CMorvexGauge*>(pControl);
    m_pStyle = pControl != nullptr ? pControl->GetControlStyle() : nullptr;
}

int CMCTheme_Gauge::UpdateData(int nFlag)
{
    // The content follows the data set: painted anew.
    const int nResult = CMCTheme::UpdateData(nFlag);
    if (m_pGauge != nullptr)
        m_pGauge->DropContentCache();
    return nResult;
}

void CMCTheme_Gauge::FillContent()
{
    CMOModule* pModule = FirstModule(m_pGauge);
    if (m_pGauge == nullptr || pModule == nullptr)
        return;
    const int nCount = pModule->GetValueCount();
    // The count serves as the mark of change: while it stays at 12, repeated paints return here
    // and do not set the value again.
    if (nCount == m_pGauge->GetLastModuleCount() || !pModule->HasValues())
        return;
    m_pGauge->SetValue(pModule->GetLastValue());
    m_pGauge->SetLastModuleCount(nCount);
}

int CMCTheme_Gauge_PER_AM_Revolutions::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Gauge::UpdateData(nFlag);
    CMOModule* pModule = FirstModule(m_pGauge);
    if (m_pGauge == nullptr || pModule == nullptr)
        return nResult;
    m_pGauge->SetValueFormat(pModule->m_nOutputFormat, pModule->m_nDecimalPlaces);
    m_pGauge->SetText(pModule->m_strModuleName);
    CString unit;
    unit.Format("[%s]", pModule->m_strUnit.GetString());
    m_pGauge->SetUnitText(unit);
    // The reset comes before the offers, because TrackMarkerB ignores a value that is not above
    // the extreme it already holds.
    m_pGauge->ResetMarkerA();
    m_pGauge->ResetMarkerB();
    const BOOL bMaximum = pModule->HasMaximum();
    if (bMaximum) {
        m_pGauge->TrackMarkerA(pModule->GetMaximum());
        m_pGauge->TrackMarkerB(pModule->GetMaximum());
    }
    // The markers are offered the maximum, else the newest value, else 0.
    double dOffered = bMaximum ? pModule->GetMaximum() : 0.0;
    if (pModule->HasValues()) {
        const double dValue = pModule->GetLastValue();
        m_pGauge->SetValue(dValue);
        if (!bMaximum)
            dOffered = dValue;
    }
    // SetValue may have cut short a walk back to the start, which resets both markers, so the
    // maximum is offered after it too.
    m_pGauge->TrackMarkerA(dOffered);
    m_pGauge->TrackMarkerB(dOffered);
    if (nFlag != 0)
        m_pGauge->RelayoutDial();
    return nResult;
}

BOOL CMCTheme_Gauge_PER_AM_Revolutions::OnObjectNotify(const CMODashboardMessage& message)
{
    if (m_pGauge != nullptr)
        m_pGauge->FollowNotifiedModule(message);
    return TRUE;
}

void CMCTheme_Gauge_PER_AM_Revolutions::PushToControl(double, double)
{
    if (CMOModule* pModule = FirstModule(m_pGauge); pModule != nullptr && m_pGauge != nullptr)
        m_pGauge->OnDataChanged(pModule);
}
