/*
 * Feeds a gauge control from the first module bound to the theme. AttachControl caches the control
 * under its gauge type, and the update and fill paths then read the module and push into that
 * gauge. The base class copies a value only when the module's count has moved, while the
 * revolutions class rewrites format, texts and markers at each update.
 */
#include "controls/themes/CMCTheme_Gauge.h"

#include "controls/gauge/CMorvexGauge.h"
#include "session/CMOModule.h"

IMPLEMENT_DYNCREATE(CMCTheme_Gauge, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_Gauge_PER_AM_Revolutions, CMCTheme_Gauge)

void CMCTheme_Gauge::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    // The cast gives null for a null control or one of another kind, so the methods below test
    // m_pGauge before use.
    m_pGauge = dynamic_cast<CMorvexGauge*>(pControl);
    m_pStyle = pControl != nullptr ? pControl->GetControlStyle() : nullptr;
}

int CMCTheme_Gauge::UpdateData(int nFlag)
{
    return UpdateDataDroppingContent(nFlag);
}

void CMCTheme_Gauge::FillContent()
{
    CMOModule* pModule = GetFirstBoundModule();
    if (m_pGauge == nullptr || pModule == nullptr)
        return;
    const int nCount = pModule->GetValueCount();
    // The gauge remembers the count it last showed: with 5 stored and 5 counted nothing happens,
    // at 6 the value is pushed and 6 stored. An empty module returns before its count is stored.
    if (nCount == m_pGauge->GetLastModuleCount() || !pModule->HasValues())
        return;
    m_pGauge->SetValue(pModule->GetLastValue());
    m_pGauge->SetLastModuleCount(nCount);
}

int CMCTheme_Gauge_PER_AM_Revolutions::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Gauge::UpdateData(nFlag);
    CMOModule* pModule = GetFirstBoundModule();
    if (m_pGauge == nullptr || pModule == nullptr)
        return nResult;
    m_pGauge->SetValueFormat(pModule->m_nOutputFormat, pModule->m_nDecimalPlaces);
    m_pGauge->SetText(pModule->m_strModuleName);
    CString unit;
    unit.Format("[%s]", pModule->m_strUnit.GetString());
    m_pGauge->SetUnitText(unit);
    // Both markers start afresh, so a maximum from an earlier module does not carry over.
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
    m_pGauge->TrackMarkerA(dOffered);
    m_pGauge->TrackMarkerB(dOffered);
    if (nFlag != 0)
        m_pGauge->RelayoutDial();
    return nResult;
}

void CMCTheme_Gauge_PER_AM_Revolutions::PushToControl(double, double)
{
    // The two numbers passed in are ignored; the gauge gets the whole module and reads what it
    // needs.
    if (CMOModule* pModule = GetFirstBoundModule(); pModule != nullptr && m_pGauge != nullptr)
        m_pGauge->OnDataChanged(pModule);
}
