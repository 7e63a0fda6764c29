/*
 * Keeps settings as named rows and converts between their stored text or bytes and typed values.
 * The typed getters go through GetParameter, and the typed setters through SetParameter, so text
 * handling sits in one place. Both directions start at QueryKey, which turns a database exception
 * into -1; callers must test for that before reading members or adding a row. SetParameter and
 * SetParameterArray share WriteKeyRow, which chooses between adding and editing. Arrays travel as
 * archive bytes, with one function serving both loading and storing so that the two layouts cannot
 * drift apart.
 */
#include "db/CMPA_ParametersSet.h"

#include "model/CBMemFile.h"
#include "model/DecimalSeparator.h"
#include "model/OutputFormats.h"
#include "platform/base/CMemFile.h"
#include "platform/dao/CDaoException.h"

#include <climits>
#include <cstring>
#include <functional>

namespace {

// The key is always bound: it may come from a format ("LockedDevice%d")
// and a quote in it must not change the query.
constexpr const char* kKeyQuery = "SELECT * FROM [PARAMETERS] WHERE NAME = ?1";

// Skips blanks, takes one optional sign, then reads digits up to the first other character: "
// -12abc" gives -12, "abc" gives 0 and "99999999999" gives INT_MAX.
int LeadingInt(const CString& text)
{
    const std::string& s = text.str();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        // The cap is one above INT_MAX so that "-2147483648" still negates to exactly INT_MIN; a
        // positive value at the cap is brought down to INT_MAX below. Capping at each digit also
        // keeps the long long from overflowing on a long run of digits.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;   // saturates; no wrap-around
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// STORED is the type written to the archive and ITEM the type the array holds, so a DWORD array is
// stored as UINT. The ints 5 and 7 are written as 2, 5, 7, which makes 12 bytes.
template <class ARRAY, class ITEM, class STORED>
void SerializeItems(CArchive& ar, ARRAY& array)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(array.GetSize());
        for (INT_PTR i = 0; i < array.GetSize(); ++i)
            ar << static_cast<STORED>(array.GetAt(i));
        return;
    }
    int count = 0;
    ar >> count;
    // The array grows with each item read instead of being sized from the count, so a damaged,
    // oversized count ends in the archive's exception when the bytes run out, not in one huge
    // allocation.
    for (int i = 0; i < count; ++i) {
        STORED item{};
        ar >> item;
        array.SetAtGrow(array.GetSize(), static_cast<ITEM>(item));
    }
}

// Reads the blob whole before anything reaches the caller's array, so a
// truncated blob leaves it as it was.
template <class ARRAY>
void AppendFromBytes(const CByteArray& bytes, int nArrayKind, ARRAY& target)
{
    ARRAY loaded;
    try {
        LoadArchiveBytes(bytes, [&](CArchive& ar) { SerializeParameterArray(ar, nArrayKind, &loaded); });
    } catch (CArchiveException* e) {
        e->Delete();
        return;
    }
    target.Append(loaded);
}

// The kind code and the real class of the object must both match; PARAMETER_ARRAY_INT with a
// CDWordArray gives nullptr, which callers take as a refusal.
CArray<int, int>* AsIntArray(int nArrayKind, CObject* pArray)
{
    return nArrayKind == PARAMETER_ARRAY_INT ? dynamic_cast<CArray<int, int>*>(pArray) : nullptr;
}

CDWordArray* AsDWordArray(int nArrayKind, CObject* pArray)
{
    return nArrayKind == PARAMETER_ARRAY_DWORD ? dynamic_cast<CDWordArray*>(pArray) : nullptr;
}

} // namespace

void SerializeParameterArray(CArchive& ar, int nArrayKind, CObject* pArray)
{
    if (auto* ints = AsIntArray(nArrayKind, pArray))
        SerializeItems<CArray<int, int>, int, int>(ar, *ints);
    else if (auto* dwords = AsDWordArray(nArrayKind, pArray))
        SerializeItems<CDWordArray, DWORD, UINT>(ar, *dwords);
}

// A null key is looked up as an empty name. On success the set stands on the found row and its
// members are loaded, which the callers rely on.
int CMPA_ParametersSet::QueryKey(LPCTSTR lpszKey)
{
    try {
        return OpenSql(kKeyQuery, {COleVariant(CString(lpszKey != nullptr ? lpszKey : ""))}, TRUE);
    } catch (CDaoException* e) {
        // The walk after the open failed; the open's own errors are shown by OpenSql.
        e->ReportError(MB_OK);
        e->Delete();
        return -1;
    }
}

// Drops a pending AddNew or Edit after a failed write, so the set is not left in edit mode for the
// next call. An error from the cancel itself is discarded, because the failure that led here was
// already shown.
void CMPA_ParametersSet::AbandonEdit()
{
    try {
        if (IsOpen() && GetEditMode() != dbEditNone)
            CancelUpdate();
    } catch (CDaoException* e) {
        e->Delete();
    }
}

CString CMPA_ParametersSet::GetParameter(LPCTSTR lpszKey)
{
    // A failed query leaves the members of an earlier row: never answer them.
    if (QueryKey(lpszKey) <= 0)
        return CString();
    return m_Value;
}

// A missing row, a failed query and text without a leading number all come out as 0, so the result
// cannot tell them apart from a stored "0".
int CMPA_ParametersSet::GetParameterInt(LPCTSTR lpszKey)
{
    return LeadingInt(GetParameter(lpszKey));
}

BOOL CMPA_ParametersSet::GetParameterBool(LPCTSTR lpszKey)
{
    return GetParameterInt(lpszKey) != 0 ? TRUE : FALSE;
}

double CMPA_ParametersSet::GetParameterDouble(LPCTSTR lpszKey)
{
    return StoredTextToDouble(GetParameter(lpszKey));
}

// The unchanged test runs after the query, so it compares with the row as just read. It is used
// only for a single row; with duplicates the write always goes ahead, to the row on which the set
// stands.
BOOL CMPA_ParametersSet::WriteKeyRow(LPCTSTR lpszKey, const std::function<void()>& fill,
                                     const std::function<bool()>& unchanged)
{
    const int count = QueryKey(lpszKey);
    if (count < 0)
        return FALSE;
    // Writing what the row holds already would only cost a synced commit.
    if (count == 1 && unchanged && unchanged())
        return TRUE;
    try {
        // NAME is set only on a new row, so an existing one keeps the spelling it was first stored
        // with. The fill call must stay between AddNew or Edit and Update, as it changes the
        // fields of the pending record.
        if (count == 0) {
            AddNew();
            SetFieldIfExists("NAME", lpszKey, FALSE);
        } else {
            Edit();
        }
        fill();
        Update();
    } catch (CDaoException* e) {
        e->ReportError(MB_OK);
        e->Delete();
        AbandonEdit();
        return FALSE;
    }
    return TRUE;
}

BOOL CMPA_ParametersSet::SetParameter(LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    // An empty value is written as NULL, which a stored empty text is not.
    const CString value = lpszValue != nullptr ? lpszValue : "";
    return WriteKeyRow(lpszKey, [&] { SetFieldIfExists("VALUE", lpszValue, FALSE); },
                       [&] { return !value.IsEmpty() && FieldExists("VALUE") && m_Value == value; });
}

BOOL CMPA_ParametersSet::SetParameterBool(LPCTSTR lpszKey, BOOL bValue)
{
    return SetParameter(lpszKey, bValue ? "1" : "0");
}

BOOL CMPA_ParametersSet::SetParameterInt(LPCTSTR lpszKey, int nValue)
{
    return SetParameter(lpszKey, IntToStr(nValue, 10));
}

BOOL CMPA_ParametersSet::SetParameterDouble(LPCTSTR lpszKey, double dValue)
{
    return SetParameter(lpszKey, DoubleToStoredText(dValue, 10, -1));
}

// TRUE means no error, not that the row exists: it is also the answer when the key is missing and
// bAdd is FALSE.
BOOL CMPA_ParametersSet::AddParameterIfMissing(LPCTSTR lpszKey, BOOL bAdd, LPCTSTR lpszValue)
{
    const int count = QueryKey(lpszKey);
    if (count < 0)
        return FALSE;
    if (count > 0 || !bAdd)
        return TRUE;
    try {
        AddNew();
        SetFieldIfExists("NAME", lpszKey, FALSE);
        SetFieldIfExists("VALUE", lpszValue, FALSE);
        Update();
    } catch (CDaoException* e) {
        e->ReportError(MB_OK);
        e->Delete();
        AbandonEdit();
        return FALSE;
    }
    return TRUE;
}

// Unlike the key lookups, this leaves the set closed. The names compare by case in the result, so
// a caller searching it must use the stored spelling.
std::set<std::string> CMPA_ParametersSet::GetParameterNames()
{
    std::set<std::string> names;
    try {
        if (IsOpen())
            Close();
        // A snapshot reads the rows in one pass rather than each by its id.
        Open(dbOpenSnapshot, "SELECT * FROM [PARAMETERS]");
        for (; !IsEOF(); MoveNext())
            names.insert(m_Name.str());
        Close();
    } catch (CDaoException* e) {
        e->Delete();
        // A read that fails halfway would leave a partial list, in which existing keys would look
        // missing; an empty one is returned instead.
        names.clear();
    }
    return names;
}

void CMPA_ParametersSet::GetParameterArray(LPCTSTR lpszKey, int nArrayKind, CObject* pArray)
{
    // The kind is checked before the query, so a mismatched array costs no database access and
    // does not move the set.
    auto* ints = AsIntArray(nArrayKind, pArray);
    auto* dwords = AsDWordArray(nArrayKind, pArray);
    if (ints == nullptr && dwords == nullptr)
        return;
    if (QueryKey(lpszKey) <= 0 || m_Values.GetSize() == 0)
        return;
    if (ints != nullptr)
        AppendFromBytes(m_Values, nArrayKind, *ints);
    else
        AppendFromBytes(m_Values, nArrayKind, *dwords);
}

BOOL CMPA_ParametersSet::SetParameterArray(LPCTSTR lpszKey, int nArrayKind, CObject* pArray)
{
    if (AsIntArray(nArrayKind, pArray) == nullptr && AsDWordArray(nArrayKind, pArray) == nullptr)
        return FALSE;
    if (!FieldExists("Values"))
        return FALSE;

    // The bytes are built first and copied into m_Values only inside fill, because the query in
    // WriteKeyRow reloads that member from an existing row. No unchanged test is passed, so an
    // array is written even when it equals the stored one.
    CByteArray stored;
    StoreArchiveBytes(stored, [&](CArchive& ar) { SerializeParameterArray(ar, nArrayKind, pArray); });
    return WriteKeyRow(lpszKey, [&] { m_Values.Copy(stored); });
}
