#pragma once
// The PERSONS table of the personals database. Its query helpers are members of this class.

#include "db/generated/PersonalsSets.h"

#include <vector>

class CMPE_PersonsSet : public CMPE_PersonsSetBase {
public:
    using CMPE_PersonsSetBase::CMPE_PersonsSetBase;

    // TRUE when exactly one row has the id.
    BOOL PersonExists(LONG nId);
    // "<Lastname> <Firstname>" of the first row with the id; empty when none.
    CString GetPersonDisplayName(LONG nId);
    // Deletes the row of the id; with no such row the CDaoException of
    // Delete reaches the caller.
    void DeletePersonById(LONG nId);
    // What the persons lists show of a row.
    struct ListedPerson {
        LONG nId;
        CString strLast, strFirst, strAddress, strEmail, strSex;
        short nBirthyear, nSportSince;
    };
    // The rows of the open query from the current one, in its order or
    // (bReversed) from the last.
    std::vector<ListedPerson> ReadListedPersons(BOOL bReversed);

    // Appends a person with the three names; address, e-mail, sex, birth
    // year and sport-since stay NULL. Columns the file lacks are skipped.
    void AddPerson(LPCTSTR lpszUserName, LPCTSTR lpszLastName, LPCTSTR lpszFirstName);

private:
    int OpenById(LONG nId);
};
