/*
 * Copies the polar plot's settings from one object to another, on top of what the base class
 * copies.
 */
#include "controls/polar/CMCS_Polar.h"

IMPLEMENT_DYNCREATE(CMCS_Polar, CMCSettings)

void CMCS_Polar::CopyFrom(const CMCSettings* pOther)
{
    CMCSettings::CopyFrom(pOther);
    // Null or another kind of settings ends here, with the polar values unchanged.
    const auto* pPolar = dynamic_cast<const CMCS_Polar*>(pOther);
    if (pPolar == nullptr)
        return;
    m_nMaximumSeen = pPolar->m_nMaximumSeen;
    m_nRangeMaximum = pPolar->m_nRangeMaximum;
    m_nZoneRingMode = pPolar->m_nZoneRingMode;
    m_nRangeMode = pPolar->m_nRangeMode;
    m_bShowPreviousCurve = pPolar->m_bShowPreviousCurve;
    m_bShowPeaks = pPolar->m_bShowPeaks;
}
