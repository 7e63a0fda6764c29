#pragma once
// Growable arrays: the CArray template, its fixed-type forms (CByteArray,
// CWordArray, CDWordArray, CUIntArray, CPtrArray, CObArray, CStringArray)
// and CTypedPtrArray over the pointer arrays. Elements live in a
// std::vector. Indexes and counts are INT_PTR; a bad index or count throws
// a heap CInvalidArgException*.
//
// SerializeElements, shared with the lists and maps, lives here too.

#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

#include <concepts>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace collections_detail {

// Types the archive reads and writes with its own operators.
template <class T>
concept ArchiveStreamable = requires(CArchive& ar, const T& in, T& out) {
    ar << in;
    ar >> out;
};

// Plain data without archive operators goes through as its bytes. Pointers
// are excluded (an address means nothing in a file), and so are arithmetic
// types the archive refuses (long: 4 bytes on Windows, 8 here).
template <class T>
inline constexpr bool kArchivedAsBytes =
    !ArchiveStreamable<T> && std::is_trivially_copyable_v<T> && !std::is_arithmetic_v<T> &&
    !std::is_pointer_v<T> && !std::is_member_pointer_v<T> && !std::is_null_pointer_v<T>;

// Element types whose archived size is known: a loaded count can be checked
// against the bytes left before any memory is taken for it.
template <class T>
inline constexpr bool kFixedArchiveSize = (ArchiveStreamable<T> && std::is_arithmetic_v<T>) || kArchivedAsBytes<T>;

template <class T>
void CheckElementsAvailable(CArchive& ar, DWORD_PTR nCount)
{
    if constexpr (kFixedArchiveSize<T>) {
        if (nCount > std::numeric_limits<ULONGLONG>::max() / sizeof(T))
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        ar.CheckAvailable(static_cast<ULONGLONG>(nCount) * sizeof(T));
    }
}

} // namespace collections_detail

// Writes or reads nCount elements. Archivable types use the archive's
// operators, plain structs and enums go through as bytes; anything else
// (pointers, long) throws CNotSupportedException unless a class specialises
// this template for its element type.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    if constexpr (collections_detail::ArchiveStreamable<TYPE>) {
        if (ar.IsStoring()) {
            for (INT_PTR i = 0; i < nCount; ++i)
                ar << static_cast<const TYPE&>(pElements[i]);
        } else {
            for (INT_PTR i = 0; i < nCount; ++i)
                ar >> pElements[i];
        }
    } else if constexpr (collections_detail::kArchivedAsBytes<TYPE>) {
        auto* bytes = reinterpret_cast<BYTE*>(pElements);
        ULONGLONG left = static_cast<ULONGLONG>(nCount) * sizeof(TYPE);
        // The archive takes UINT sizes.
        constexpr ULONGLONG kChunk = 0x40000000;
        while (left > 0) {
            const UINT n = static_cast<UINT>(left < kChunk ? left : kChunk);
            if (ar.IsStoring()) {
                ar.Write(bytes, n);
            } else if (ar.Read(bytes, n) != n) {
                AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
            }
            bytes += n;
            left -= n;
        }
    } else {
        AfxThrowNotSupportedException();
    }
}

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
    static_assert(!std::is_same_v<TYPE, bool>, "std::vector<bool> has no element references: use BOOL");

public:
    using BASE_TYPE = TYPE;
    using BASE_ARG_TYPE = ARG_TYPE;

    CArray() = default;
    ~CArray() override = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // New elements are value-initialised (zero for numbers and pointers).
    // nGrowBy is accepted and ignored: the vector grows geometrically.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& operator[](INT_PTR nIndex) { return m_data[Checked(nIndex)]; }

    // NULL while the array is empty.
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Grows the array when nIndex is past the end.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    // Returns the index of the new element.
    INT_PTR Add(ARG_TYPE newElement);
    // Returns the index of the first appended element (the old size).
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    // Inserting past the end grows the array first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    // The element count (WriteCount), then the elements.
    void Serialize(CArchive& ar) override;

protected:
    std::size_t Checked(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            AfxThrowInvalidArgException();
        return static_cast<std::size_t>(nIndex);
    }

    std::vector<TYPE> m_data;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nNewSize == 0) {
        // An emptied array gives its memory back.
        std::vector<TYPE>().swap(m_data);
        return;
    }
    m_data.resize(static_cast<std::size_t>(nNewSize));
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (nIndex >= GetSize()) {
        // newElement may refer into this array: copy it before growing.
        TYPE value(newElement);
        m_data.resize(static_cast<std::size_t>(nIndex) + 1);
        m_data[static_cast<std::size_t>(nIndex)] = std::move(value);
        return;
    }
    m_data[static_cast<std::size_t>(nIndex)] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    const INT_PTR nIndex = GetSize();
    TYPE value(newElement);
    m_data.push_back(std::move(value));
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    if (this == &src)
        AfxThrowInvalidArgException();
    const INT_PTR nOldSize = GetSize();
    m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this != &src)
        m_data = src.m_data;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    const TYPE value(newElement);
    const auto first = static_cast<std::size_t>(nIndex);
    const auto count = static_cast<std::size_t>(nCount);
    if (first >= m_data.size()) {
        m_data.resize(first + count);
        for (std::size_t i = first; i < first + count; ++i)
            m_data[i] = value;
        return;
    }
    m_data.insert(m_data.begin() + nIndex, count, value);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    if (pNewArray == nullptr || nStartIndex < 0)
        AfxThrowInvalidArgException();
    if (pNewArray->IsEmpty())
        return;
    // A copy, so that inserting an array into itself works.
    const std::vector<TYPE> values = pNewArray->m_data;
    if (static_cast<std::size_t>(nStartIndex) > m_data.size())
        m_data.resize(static_cast<std::size_t>(nStartIndex));
    m_data.insert(m_data.begin() + nStartIndex, values.begin(), values.end());
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0 || nIndex > GetSize() || nCount > GetSize() - nIndex)
        AfxThrowInvalidArgException();
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    } else {
        // ReadCount has checked the count against the bytes left.
        const DWORD_PTR nCount = ar.ReadCount();
        collections_detail::CheckElementsAvailable<TYPE>(ar, nCount);
        SetSize(static_cast<INT_PTR>(nCount));
    }
    SerializeElements<TYPE>(ar, GetData(), GetSize());
}

// --- Fixed element types ----------------------------------------------------

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
};

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};

// Holds pointers it does not own; its Serialize throws CNotSupportedException.
class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

// Holds objects it does not own; its Serialize throws CNotSupportedException
// (the archive writes no objects by pointer).
class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObArray)
};

// Takes CString and LPCTSTR alike. Serialize: the count, then each string.
class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
};

// --- Typed pointer arrays ---------------------------------------------------

namespace afx_detail {
// The pointer as the untyped collection stores it (void* or CObject*).
template <class Stored, class TYPE>
Stored ToStoredPointer(TYPE p)
{
    if constexpr (std::is_same_v<Stored, void*>)
        return const_cast<void*>(static_cast<const volatile void*>(p));
    else
        return p;
}
} // namespace afx_detail

// A CPtrArray or CObArray whose accessors speak TYPE, a pointer type. The
// reference accessors (ElementAt, non-const operator[]) view the stored
// pointer as TYPE, so TYPE must point to a class whose CObject base (for
// CObArray) sits at its start: single inheritance, as in every use.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
    static_assert(std::is_pointer_v<TYPE>, "CTypedPtrArray holds pointers");
    using Stored = typename BASE_CLASS::BASE_TYPE;

    static Stored ToStored(TYPE p) { return afx_detail::ToStoredPointer<Stored>(p); }

public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE& ElementAt(INT_PTR nIndex) { return *static_cast<TYPE*>(static_cast<void*>(&BASE_CLASS::ElementAt(nIndex))); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ToStored(ptr)); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, ToStored(newElement)); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(ToStored(newElement)); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, ToStored(newElement), nCount);
    }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }

    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};
