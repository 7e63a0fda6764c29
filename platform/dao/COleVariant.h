#pragma once
// The tagged value that field reads and writes of a recordset carry: empty,
// NULL, a number of one of the engine's sizes, a date, text or bytes.

#include "platform/base/CArray.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

#include <vector>

using VARTYPE = unsigned short;
using VARIANT_BOOL = short;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_UI1 = 17,
    VT_I8 = 20,
    VT_ARRAY = 0x2000,
};

inline constexpr VARIANT_BOOL AFX_OLE_TRUE = -1;
inline constexpr VARIANT_BOOL AFX_OLE_FALSE = 0;
// Text given to the constructor is ANSI text in the original API; here it is UTF-8.
inline constexpr VARTYPE VT_BSTRT = VT_BSTR;

class COleVariant {
public:
    COleVariant() = default;
    COleVariant(LPCTSTR lpszSrc, VARTYPE vtSrc = VT_BSTR);
    COleVariant(const CString& strSrc);
    COleVariant(BYTE nSrc);
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);   // VT_BOOL makes a Boolean
    COleVariant(LONG lSrc, VARTYPE vtSrc = VT_I4);
    COleVariant(LONGLONG llSrc);
    COleVariant(float fltSrc);
    COleVariant(double dblSrc);
    COleVariant(const COleDateTime& dateSrc);
    COleVariant(const CByteArray& arrSrc);

    static COleVariant Null();

    void Clear();
    bool IsNull() const { return vt == VT_NULL || vt == VT_EMPTY; }

    // Converted reads; NULL gives 0, "" or an empty array. Text that is
    // not a number gives 0 for the numeric reads.
    LONGLONG AsInteger() const;
    double AsDouble() const;
    CString AsString() const;
    std::vector<BYTE> AsBytes() const;

    VARTYPE vt = VT_EMPTY;
    union {
        BYTE bVal;
        short iVal;
        LONG lVal;
        LONGLONG llVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        DATE date;
    };

    CString m_strVal;              // VT_BSTR
    std::vector<BYTE> m_bytes;     // VT_ARRAY | VT_UI1

    friend bool operator==(const COleVariant& a, const COleVariant& b);
};
