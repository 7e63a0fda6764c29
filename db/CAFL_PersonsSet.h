#pragma once
// The Persons table of the activity file. Its query helpers are members of this class.

#include "db/generated/ActivityFileSets.h"

class CAFL_PersonsSet : public CAFL_PersonsSetBase {
public:
    using CAFL_PersonsSetBase::CAFL_PersonsSetBase;

    // Appends a rider with the three names; address, e-mail, sex, birth
    // year and sport-since stay NULL. Columns the file lacks are skipped.
    void AddPerson(LPCTSTR lpszUserName, LPCTSTR lpszLastName, LPCTSTR lpszFirstName);
};
