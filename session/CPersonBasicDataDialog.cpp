/*
 * Holds the riders chosen in the dialog until a file's tree takes them, and the pointer through
 * which lower code reaches the installed dialog. Ownership shows in GetParent: the destructor
 * deletes what is left in the list, so ForgetAdopted must first take out the persons that now have
 * a parent.
 */
#include "session/CPersonBasicDataDialog.h"

#include "session/CMOPFL_Person.h"

#include <algorithm>

namespace {

CPersonBasicDataDialog* g_pPersonBasicDataDialog = nullptr;

} // namespace

CNewMonitorPersons::~CNewMonitorPersons()
{
    for (CMOPFL_Person* pPerson : m_persons)
        delete pPerson;
}

CMOPFL_Person* CNewMonitorPersons::GetPersonAt(int nIndex) const
{
    // An index out of range gives null instead of an exception.
    if (nIndex < 0 || nIndex >= GetPersonCount())
        return nullptr;
    return m_persons[static_cast<size_t>(nIndex)];
}

void CNewMonitorPersons::Add(CMOPFL_Person* pPerson)
{
    if (pPerson != nullptr)
        m_persons.push_back(pPerson);
}

void CNewMonitorPersons::ForgetAdopted()
{
    m_persons.erase(std::remove_if(m_persons.begin(), m_persons.end(),
                                   [](const CMOPFL_Person* pPerson) { return pPerson->GetParent() != nullptr; }),
                    m_persons.end());
}

CPersonBasicDataDialog* CPersonBasicDataDialog::Get()
{
    return g_pPersonBasicDataDialog;
}

CPersonBasicDataDialog* CPersonBasicDataDialog::Set(CPersonBasicDataDialog* pDialog)
{
    CPersonBasicDataDialog* pPrevious = g_pPersonBasicDataDialog;
    g_pPersonBasicDataDialog = pDialog;
    return pPrevious;
}
