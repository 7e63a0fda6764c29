#pragma once
// One period found by the stroke detector: its start, middle and end sample
// and the values the analysis run attaches to it, kept in three maps by
// value kind (1-3).

#include "platform/base/CMap.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

using CPeriodeValueMap = CMap<CString, LPCTSTR, int, int>;

class CPeriodeInfo {
public:
    // A mark not set yet.
    static constexpr int NoMark = -10000;

    CPeriodeInfo() = default;
    CPeriodeInfo(int nStart, int nMiddle, int nEnd) : m_nStart(nStart), m_nMiddle(nMiddle), m_nEnd(nEnd) {}

    CPeriodeInfo(const CPeriodeInfo&) = delete;
    CPeriodeInfo& operator=(const CPeriodeInfo&) = delete;

    // Kinds outside 1-3 are ignored.
    void SetValue(int nKind, LPCTSTR lpszKey, int nValue);
    // FALSE when the kind or the key is unknown.
    BOOL GetValue(int nKind, LPCTSTR lpszKey, int& nValue) const;
    // Null for kinds outside 1-3.
    const CPeriodeValueMap* GetValues(int nKind) const;

    int m_nStart = NoMark;
    int m_nMiddle = NoMark;
    int m_nEnd = NoMark;

private:
    CPeriodeValueMap m_values[3];
};
