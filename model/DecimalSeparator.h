#pragma once
// The program's decimal separator.
//
// The process locale is never switched. Instead the program keeps two
// separators, and every number helper passes one of them explicitly to
// AfxFormatDouble / AfxParseDouble:
//   - the user separator, taken from the user's settings at start-up;
//   - the active separator ("," or "."), used for everything shown to and
//     typed by the user. It normally equals the user separator; a
//     DecimalSeparatorScope may switch it for a while.
// Numbers kept in files and databases do not follow either: they are
// written with "." (kStoredDecimalSeparator) and read back accepting both
// separators, so a file written under one setting reads the same under the
// other.

#include "platform/base/CString.h"

inline constexpr char kStoredDecimalSeparator = '.';

// '?' reads the user's settings: exactly "." gives '.', anything else
// (or a failed read) ','. Any other character is taken as the separator.
// Sets the user separator and makes the active one match.
void InitDecimalSeparator(char chSeparator);
// '?' means the user separator; ',' activates ','; anything else '.'.
void SetNumericSeparator(char chSeparator);

char GetUserDecimalSeparator();
char GetActiveDecimalSeparator();

// Activates a separator for its lifetime ("<" keeps the current one) and
// restores the one that was active when it was made.
class DecimalSeparatorScope {
public:
    explicit DecimalSeparatorScope(char chSeparator);
    ~DecimalSeparatorScope();
    DecimalSeparatorScope(const DecimalSeparatorScope&) = delete;
    DecimalSeparatorScope& operator=(const DecimalSeparatorScope&) = delete;

private:
    char m_chRemembered;
};

// Replaces the "other" separator that directly follows the leading number
// (blanks, an optional '-', digits) by chSeparator (0: the active one).
// The other separator is ',' for '.' and '.' for anything else.
void FixDecimalSeparator(CString& strText, char chSeparator = 0);

// A number typed by the user: the whole text must be one number in the
// active separator, the other separator being corrected first.
// *pValue changes only on success.
BOOL ParseTypedDouble(LPCTSTR lpszText, double* pValue);

// The leading decimal number of a stored text (blanks, sign, digits, one
// '.' or ',', an optional exponent); 0.0 when the text starts with no
// number or the number is out of range.
double StoredTextToDouble(LPCTSTR lpszText);
