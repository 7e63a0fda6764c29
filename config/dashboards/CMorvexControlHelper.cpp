#include "config/dashboards/CMorvexControlHelper.h"

IMPLEMENT_DYNAMIC(CMorvexControlHelper, CObject)

void CMorvexControlHelper::Assign(const CMorvexControlHelper& other)
{
    if (&other == this)
        return;
    m_persons.Copy(other.m_persons);
    m_statisticsHolders.Copy(other.m_statisticsHolders);
}

void CMorvexControlHelper::RemoveAll()
{
    m_persons.RemoveAll();
    m_statisticsHolders.RemoveAll();
}
