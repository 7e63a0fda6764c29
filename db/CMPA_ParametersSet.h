#pragma once
// The settings store: the Parameters table of the parameters database,
// one row per setting, found by its name without regard to case.
//
// Every call runs its own query and leaves the set on the key's row, so a
// caller must not keep a position in this set across a settings call.
// Texts are stored as given (an empty text as NULL), integers in decimal,
// Booleans as "1"/"0", floating values with '.' whatever the user's
// separator (read back with either). Arrays are kept in the Values column
// as a 32-bit count followed by the 32-bit items, little-endian.

#include "db/generated/ParametersSets.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"

#include <functional>
#include <set>
#include <string>

// The array kinds of the Values column.
enum : int {
    PARAMETER_ARRAY_INT = 1,    // CArray<int, int>
    PARAMETER_ARRAY_DWORD = 2,  // CDWordArray
};

class CMPA_ParametersSet : public CMPA_ParametersSetBase {
public:
    using CMPA_ParametersSetBase::CMPA_ParametersSetBase;

    // The Value of the key's row; empty when there is no row or the query
    // failed (its error shown).
    CString GetParameter(LPCTSTR lpszKey);
    // The leading integer of the text (blanks skipped), 0 without one.
    int GetParameterInt(LPCTSTR lpszKey);
    // TRUE for any non-zero leading integer ("2" and "-1" too).
    BOOL GetParameterBool(LPCTSTR lpszKey);
    // The leading number, with '.' or ','; 0.0 without one.
    double GetParameterDouble(LPCTSTR lpszKey);

    // Writes the Value, adding the row when the key is new. FALSE when
    // the query or the write failed (the error has been shown).
    BOOL SetParameter(LPCTSTR lpszKey, LPCTSTR lpszValue);
    BOOL SetParameterBool(LPCTSTR lpszKey, BOOL bValue);
    BOOL SetParameterInt(LPCTSTR lpszKey, int nValue);
    // Ten significant digits (1.0 is "1.", 0.1 is "0.1").
    BOOL SetParameterDouble(LPCTSTR lpszKey, double dValue);

    // Adds the row only when no row has the key and bAdd is set; never
    // changes an existing row. FALSE after an error (shown).
    BOOL AddParameterIfMissing(LPCTSTR lpszKey, BOOL bAdd, LPCTSTR lpszValue);
    // The keys of all rows as stored, in one read of the table; empty when
    // the read failed (nothing shown: the lookups that follow show it).
    std::set<std::string> GetParameterNames();

    // Appends the stored items to the array of the kind (callers pass an
    // empty one). No row, an empty or malformed Values column, or an array
    // that is not of the kind leave it unchanged.
    void GetParameterArray(LPCTSTR lpszKey, int nArrayKind, CObject* pArray);
    // Replaces the Values column of the key's row (adding the row when the
    // key is new). FALSE when nothing was stored: an error (shown), an
    // array not of the kind, or a file without a Values column.
    BOOL SetParameterArray(LPCTSTR lpszKey, int nArrayKind, CObject* pArray);

private:
    // The key's query; its count, or -1 after an error that was shown.
    int QueryKey(LPCTSTR lpszKey);
    void AbandonEdit();
    // Finds the key's row (adding it when missing), lets fill set the
    // value columns, and writes it unless unchanged says the one row holds
    // those values already; a database error is shown once.
    BOOL WriteKeyRow(LPCTSTR lpszKey, const std::function<void()>& fill,
                     const std::function<bool()>& unchanged = {});
};

// The Values form of an array, by the archive's direction. Loading appends
// and stops at a count that is not positive; reading past the end of the
// bytes throws the archive's end-of-file error. An array that is not of
// the kind reads and writes nothing.
void SerializeParameterArray(CArchive& ar, int nArrayKind, CObject* pArray);
