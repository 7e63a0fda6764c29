#include "session/activity/AFLStoredCells.h"

#include "platform/dao/CDaoConnection.h"
#include "platform/dao/CDaoDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <cstdlib>
#include <string>

namespace {

BOOL ParseNumberText(CString text, double& dValue)
{
    text.Trim();
    if (text.IsEmpty())
        return FALSE;
    text.Replace(',', '.');
    char* pEnd = nullptr;
    const double d = std::strtod(text.GetString(), &pEnd);
    if (pEnd == nullptr || *pEnd != '\0')
        return FALSE;
    dValue = d;
    return TRUE;
}

// FALSE for a text that is neither a number nor a date.
BOOL DateFromCell(const CDaoStatement& st, int nColumn, COleDateTime& date)
{
    switch (st.ColumnType(nColumn)) {
    case SQLITE_NULL:
        date = COleDateTime();
        date.m_dt = 0;
        date.SetStatus(COleDateTime::null);
        return TRUE;
    case SQLITE_TEXT: {
        const CString text(st.ColumnText(nColumn).c_str());
        double d = 0;
        if (ParseNumberText(text, d)) {
            date = COleDateTime(d);
            return TRUE;
        }
        COleDateTime parsed;
        if (!parsed.ParseDateTime(text))
            return FALSE;
        date = parsed;
        return TRUE;
    }
    default:
        date = COleDateTime(st.ColumnDouble(nColumn));
        return TRUE;
    }
}

BOOL NumberFromCell(const CDaoStatement& st, int nColumn, double& dValue)
{
    switch (st.ColumnType(nColumn)) {
    case SQLITE_NULL:
        dValue = 0;
        return TRUE;
    case SQLITE_TEXT:
        return ParseNumberText(CString(st.ColumnText(nColumn).c_str()), dValue);
    default:
        dValue = st.ColumnDouble(nColumn);
        return TRUE;
    }
}

} // namespace

BOOL AFLReadSessionDates(CDaoDatabase& db, LONG nSessionId, COleDateTime& start, COleDateTime& end)
{
    CDaoStatement st(db.Connection().Handle(), "SELECT StartDate, EndDate FROM [Sessions] WHERE ID = ?1");
    st.BindInt(1, nSessionId);
    if (!st.Step())
        return FALSE;
    DateFromCell(st, 0, start);
    DateFromCell(st, 1, end);
    return TRUE;
}

BOOL AFLReadGeneralCells(CDaoDatabase& db, COleDateTime& date, double& dValue)
{
    CDaoStatement st(db.Connection().Handle(), "SELECT Date, Value FROM [General]");
    if (!st.Step())
        return FALSE;
    DateFromCell(st, 0, date);
    NumberFromCell(st, 1, dValue);
    return TRUE;
}

void AFLTypeStoredCells(CDaoDatabase& db)
{
    sqlite3* pDb = db.Connection().Handle();
    struct Column {
        const char* table;
        const char* column;
        bool bDate;
    };
    for (const Column& c : {Column{"Sessions", "StartDate", true}, Column{"Sessions", "EndDate", true},
                            Column{"General", "Date", true}, Column{"General", "Value", false}}) {
        const std::string select = std::string("SELECT rowid, [") + c.column + "] FROM [" + c.table + "] WHERE typeof([" +
                                   c.column + "]) = 'text'";
        const std::string update =
            std::string("UPDATE [") + c.table + "] SET [" + c.column + "] = ?1 WHERE rowid = ?2";
        CDaoStatement st(pDb, select);
        while (st.Step()) {
            double dValue = 0;
            BOOL bRead = FALSE;
            if (c.bDate) {
                COleDateTime date;
                bRead = DateFromCell(st, 1, date);
                dValue = date.m_dt;
            } else {
                bRead = NumberFromCell(st, 1, dValue);
            }
            if (!bRead)
                continue;
            CDaoStatement write(pDb, update);
            write.BindDouble(1, dValue);
            write.BindInt(2, st.ColumnInt(0));
            write.Step();
        }
    }
}
