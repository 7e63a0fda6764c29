#include "device/CPersonComHelper.h"

#include "device/CDeviceGuiDispatcher.h"

CPersonComHelper::CPersonComHelper(CMorvexObj* pPerson) : m_pPerson(pPerson)
{
    CDeviceGuiDispatcher::RegisterPerson(m_pPerson);
}

CPersonComHelper::~CPersonComHelper()
{
    // First, so that work already posted for the person does nothing: the
    // person's destructor is what takes the wrapper down.
    CDeviceGuiDispatcher::UnregisterPerson(m_pPerson);
    // The holder closes as it goes.
}

void CPersonComHelper::SetDetaching()
{
    if (CMorvexCommunication* pCommunication = m_holder.GetCommunication())
        pCommunication->m_bDetaching = 1;
}

void CPersonComHelper::Close()
{
    m_holder.Close();
}

CCommWorker* CPersonComHelper::GetCommWorker() const
{
    CMorvexCommunication* pCommunication = m_holder.GetCommunication();
    return pCommunication != nullptr ? pCommunication->m_pWorker : nullptr;
}
