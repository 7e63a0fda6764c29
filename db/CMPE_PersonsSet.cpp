/*
 * Finds, lists, adds and deletes persons. The lookups by id all start with OpenById, which moves
 * this set to its own result, while ReadListedPersons consumes whatever query the caller has
 * opened.
 */
#include "db/CMPE_PersonsSet.h"

#include <algorithm>

int CMPE_PersonsSet::OpenById(LONG nId)
{
    return OpenSql("SELECT * FROM [PERSONS] WHERE ID = ?1", {COleVariant(nId)});
}

std::vector<CMPE_PersonsSet::ListedPerson> CMPE_PersonsSet::ReadListedPersons(BOOL bReversed)
{
    std::vector<ListedPerson> rows;
    // The walk leaves the set at its end, so a second call without reopening returns nothing.
    for (; IsOpen() && !IsEOF(); MoveNext())
        rows.push_back({m_ID, m_Lastname, m_Firstname, m_Address, m_Email, m_Sex, m_Birthyear, m_SportSince});
    // Reversing the copies spares a second query: IDs 3, 5, 9 come back as 9, 5, 3.
    if (bReversed)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

BOOL CMPE_PersonsSet::PersonExists(LONG nId)
{
    return OpenById(nId) == 1;
}

CString CMPE_PersonsSet::GetPersonDisplayName(LONG nId)
{
    if (OpenById(nId) <= 0)
        return CString();
    CString name;
    // Lastname "Doe" and Firstname "Jane" give "Doe Jane"; the space stays even when one of them
    // is empty.
    name.Format("%s %s", m_Lastname.GetString(), m_Firstname.GetString());
    return name;
}

void CMPE_PersonsSet::DeletePersonById(LONG nId)
{
    OpenById(nId);
    Delete();
}

void CMPE_PersonsSet::AddPerson(LPCTSTR lpszUserName, LPCTSTR lpszLastName, LPCTSTR lpszFirstName)
{
    // AddNew starts the new record and Update writes it, so every field must be set between the
    // two.
    AddNew();
    SetFieldIfExists("Username", lpszUserName, FALSE);
    SetFieldIfExists("Lastname", lpszLastName, FALSE);
    SetFieldIfExists("Firstname", lpszFirstName, FALSE);
    // The empty text writes NULL.
    for (LPCTSTR column : {"Address", "Email", "Sex", "Birthyear", "SportSince"})
        SetFieldIfExists(column, "", FALSE);
    Update();
}
