/*
 * Copies one grid's settings to another, leaving the target's saved autoscale and dimension
 * untouched.
 */
#include "config/dashboards/CMCS_Grid.h"

IMPLEMENT_DYNCREATE(CMCS_Grid, CMCSettings)

void CMCS_Grid::CopyFrom(const CMCSettings* pOther)
{
    CMCSettings::CopyFrom(pOther);
    if (const auto* pGrid = dynamic_cast<const CMCS_Grid*>(pOther))
        m_bDetail = pGrid->m_bDetail;
}
