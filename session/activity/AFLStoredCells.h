#pragma once
// Cells of an activity file that older saves wrote as text: the session
// dates as the locale's date text, [General].Value as a number with ten
// decimals (with the locale's decimal sign). The recordsets read a date
// column as a number, which turns such a text into nonsense, so these read
// the cell as stored and take either form. Saves write both typed, and
// TypeStoredCells turns what an older save left as text into typed values.

#include "platform/base/COleDateTime.h"
#include "platform/base/WinTypes.h"

class CDaoDatabase;

// Both dates of the [Sessions] row with the id; FALSE when there is none.
BOOL AFLReadSessionDates(CDaoDatabase& db, LONG nSessionId, COleDateTime& start, COleDateTime& end);
// Date and Value of the [General] row; FALSE when there is none.
BOOL AFLReadGeneralCells(CDaoDatabase& db, COleDateTime& date, double& dValue);
// Rewrites text dates of [Sessions] and [General] and a text [General].Value
// as typed values; a text that reads as neither is left alone.
void AFLTypeStoredCells(CDaoDatabase& db);
