#include "db/CAFL_PersonsSet.h"

void CAFL_PersonsSet::AddPerson(LPCTSTR lpszUserName, LPCTSTR lpszLastName, LPCTSTR lpszFirstName)
{
    AddNew();
    SetFieldIfExists("UserName", lpszUserName, FALSE);
    SetFieldIfExists("LastName", lpszLastName, FALSE);
    SetFieldIfExists("FirstName", lpszFirstName, FALSE);
    // The empty text writes NULL.
    for (LPCTSTR column : {"Address", "Email", "Sex", "Birthyear", "SportSince"})
        SetFieldIfExists(column, "", FALSE);
    Update();
}
