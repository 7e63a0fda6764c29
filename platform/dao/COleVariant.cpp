/*
 * Builds tagged values and converts between their kinds. The constructors set vt together with the
 * matching storage: a union member for numbers and dates, m_strVal for text, m_bytes for binary
 * data. The reads switch on vt and build on each other, AsDouble falling back to AsInteger and
 * AsString using both, so a change to AsInteger also shows in the other two and in operator==.
 */
#include "platform/dao/COleVariant.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

// The type argument is ignored; the value is tagged as text whatever is passed.
COleVariant::COleVariant(LPCTSTR lpszSrc, VARTYPE)
    : vt(VT_BSTR)
    , llVal(0)
    , m_strVal(lpszSrc)
{
}

COleVariant::COleVariant(const CString& strSrc)
    : vt(VT_BSTR)
    , llVal(0)
    , m_strVal(strSrc)
{
}

COleVariant::COleVariant(BYTE nSrc)
    : vt(VT_UI1)
    , llVal(0)
{
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
    : llVal(0)
{
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        // Any nonzero input is stored as -1, the engine's True, so 1 and 5 give the same Boolean.
        boolVal = nSrc != 0 ? AFX_OLE_TRUE : AFX_OLE_FALSE;
    } else {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc)
    : llVal(0)
{
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc != 0 ? AFX_OLE_TRUE : AFX_OLE_FALSE;
    } else if (vtSrc == VT_I2) {
        vt = VT_I2;
        // Keeps the low 16 bits, so only values from -32768 to 32767 pass unchanged.
        iVal = static_cast<short>(lSrc);
    } else {
        vt = VT_I4;
        lVal = lSrc;
    }
}

COleVariant::COleVariant(LONGLONG llSrc)
    : vt(VT_I8)
    , llVal(llSrc)
{
}

COleVariant::COleVariant(float fltSrc)
    : vt(VT_R4)
    , llVal(0)
{
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc)
    : vt(VT_R8)
    , dblVal(dblSrc)
{
}

COleVariant::COleVariant(const COleDateTime& dateSrc)
    : vt(VT_DATE)
    , date(dateSrc.m_dt)
{
    // A date that is not valid is stored as NULL; its number stays in the union but is not read
    // under that tag.
    if (dateSrc.GetStatus() != COleDateTime::valid)
        vt = VT_NULL;
}

COleVariant::COleVariant(const CByteArray& arrSrc)
    : vt(VT_ARRAY | VT_UI1)
    , llVal(0)
{
    const BYTE* data = arrSrc.GetData();
    m_bytes.assign(data, data + arrSrc.GetSize());
}

COleVariant COleVariant::Null()
{
    COleVariant v;
    v.vt = VT_NULL;
    // The default constructor leaves the union unset, so it is cleared here.
    v.llVal = 0;
    return v;
}

void COleVariant::Clear()
{
    vt = VT_EMPTY;
    llVal = 0;
    m_strVal.Empty();
    m_bytes.clear();
}

LONGLONG COleVariant::AsInteger() const
{
    switch (vt) {
    case VT_UI1: return bVal;
    case VT_I2: return iVal;
    case VT_I4: return lVal;
    case VT_I8: return llVal;
    case VT_BOOL: return boolVal != 0 ? -1 : 0;
    // Fractions are cut toward zero, -2.7 giving -2; a date likewise loses its time of day.
    case VT_R4: return static_cast<LONGLONG>(fltVal);
    case VT_R8: return static_cast<LONGLONG>(dblVal);
    case VT_DATE: return static_cast<LONGLONG>(date);
    case VT_BSTR: {
        LONGLONG value = 0;
        const std::string& s = m_strVal.str();
        // Reads the leading number and ignores the rest: "12abc" gives 12 and "3.7" gives 3. A
        // leading blank or an overflow leaves 0.
        std::from_chars(s.data(), s.data() + s.size(), value);
        return value;
    }
    default: return 0;
    }
}

double COleVariant::AsDouble() const
{
    switch (vt) {
    case VT_R4: return fltVal;
    case VT_R8: return dblVal;
    case VT_DATE: return date;
    case VT_BSTR: {
        double value = 0;
        const std::string& s = m_strVal.str();
        std::from_chars(s.data(), s.data() + s.size(), value);
        return value;
    }
    default: return static_cast<double>(AsInteger());
    }
}

CString COleVariant::AsString() const
{
    switch (vt) {
    case VT_BSTR: return m_strVal;
    case VT_EMPTY:
    case VT_NULL: return CString();
    case VT_R4:
    case VT_R8:
    case VT_DATE: {
        char buf[64];
        const double d = AsDouble();
        // Writes the shortest text that reads back as the same double, with a point in any locale.
        // Dates come out as their day number, and a float is widened first, so 0.1f gives
        // "0.10000000149011612".
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
        return ec == std::errc() ? CString(buf, static_cast<int>(end - buf)) : CString();
    }
    case VT_ARRAY | VT_UI1: return CString(reinterpret_cast<const char*>(m_bytes.data()), static_cast<int>(m_bytes.size()));
    default: {
        CString s;
        // Booleans arrive here too and read "-1" or "0".
        s.Format("%lld", AsInteger());
        return s;
    }
    }
}

std::vector<BYTE> COleVariant::AsBytes() const
{
    if (vt == (VT_ARRAY | VT_UI1))
        return m_bytes;
    if (vt == VT_BSTR)
        return std::vector<BYTE>(m_strVal.str().begin(), m_strVal.str().end());
    return {};
}

bool operator==(const COleVariant& a, const COleVariant& b)
{
    // Values of different types are never equal: a VT_I2 of 5 differs from a VT_I4 of 5, and empty
    // differs from NULL. Unlike in SQL, NULL equals NULL.
    if (a.vt != b.vt)
        return false;
    switch (a.vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BSTR: return a.m_strVal == b.m_strVal;
    case VT_ARRAY | VT_UI1: return a.m_bytes == b.m_bytes;
    case VT_R4: return a.fltVal == b.fltVal;
    case VT_R8: return a.dblVal == b.dblVal;
    case VT_DATE: return a.date == b.date;
    default: return a.AsInteger() == b.AsInteger();
    }
}
