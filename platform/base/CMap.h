#pragma once
// Hash maps: the CMap template, its fixed-type forms (CMapStringToPtr,
// CMapStringToOb, CMapStringToString, CMapWordToPtr, CMapWordToOb,
// CMapPtrToPtr, CMapPtrToWord) and CTypedPtrMap over the pointer maps.
//
// Keys are hashed with std::hash<KEY> and compared with ==, so string keys
// match exactly (case counts). Iteration runs in insertion order; a
// POSITION stays valid until its own entry is removed, so the entry just
// returned by GetNextAssoc may be removed while walking.

#include "platform/base/CArray.h"

#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    using BASE_KEY = KEY;
    using BASE_ARG_KEY = ARG_KEY;
    using BASE_VALUE = VALUE;
    using BASE_ARG_VALUE = ARG_VALUE;

    class CPair {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(const KEY& keyval) : key(keyval), value() {}
    };

private:
    class CAssoc : public CPair {
    public:
        CAssoc(const KEY& keyval, const CMap* owner) : CPair(keyval), pOwner(owner) {}
        CAssoc* pNext = nullptr;
        CAssoc* pPrev = nullptr;
        const CMap* pOwner;
    };

public:
    // The block size is a hint from an allocator this map does not need.
    explicit CMap(INT_PTR nBlockSize = 10) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_index.empty(); }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    const CPair* PLookup(ARG_KEY key) const { return FindAssoc(key); }
    CPair* PLookup(ARG_KEY key) { return FindAssoc(key); }

    // Adds the key, with a value-initialised value, when it is missing.
    VALUE& operator[](ARG_KEY key) { return Assoc(key).value; }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { Assoc(key).value = newValue; }

    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // NULL for an empty map.
    POSITION GetStartPosition() const { return Pos(m_pHead); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
    const CPair* PGetFirstAssoc() const { return m_pHead; }
    CPair* PGetFirstAssoc() { return m_pHead; }
    const CPair* PGetNextAssoc(const CPair* pAssoc) const { return NextOf(pAssoc); }
    CPair* PGetNextAssoc(const CPair* pAssoc) { return NextOf(pAssoc); }

    // Sizes the hash table for about hashSize entries.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) { m_index.reserve(hashSize); }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_index.bucket_count()); }

    // The count, then key and value of each entry; loading adds to the map.
    void Serialize(CArchive& ar) override;

private:
    // The index refers to the key inside its entry, so each key is stored once.
    using KeyRef = std::reference_wrapper<const KEY>;
    struct KeyHash {
        std::size_t operator()(const KeyRef& k) const { return std::hash<KEY>{}(k.get()); }
    };
    struct KeyEqual {
        bool operator()(const KeyRef& a, const KeyRef& b) const { return a.get() == b.get(); }
    };

    static POSITION Pos(CAssoc* pAssoc) { return reinterpret_cast<POSITION>(pAssoc); }

    CAssoc* FindAssoc(const KEY& key) const
    {
        const auto it = m_index.find(std::cref(key));
        return it == m_index.end() ? nullptr : it->second;
    }

    // A NULL position or entry, or one of another map, throws.
    CAssoc* Owned(CAssoc* pAssoc) const
    {
        if (pAssoc == nullptr || pAssoc->pOwner != this)
            AfxThrowInvalidArgException();
        return pAssoc;
    }

    CAssoc* NextOf(const CPair* pPair) const { return Owned(static_cast<CAssoc*>(const_cast<CPair*>(pPair)))->pNext; }

    CAssoc& Assoc(const KEY& key);

    std::unordered_map<KeyRef, CAssoc*, KeyHash, KeyEqual> m_index;
    CAssoc* m_pHead = nullptr;
    CAssoc* m_pTail = nullptr;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    const CAssoc* pAssoc = FindAssoc(key);
    if (pAssoc == nullptr)
        return FALSE;
    rValue = pAssoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Assoc(const KEY& key)
{
    if (CAssoc* pFound = FindAssoc(key))
        return *pFound;
    auto* pAssoc = new CAssoc(key, this);
    try {
        m_index.emplace(std::cref(pAssoc->key), pAssoc);
    } catch (...) {
        delete pAssoc;
        throw;
    }
    pAssoc->pPrev = m_pTail;
    if (m_pTail != nullptr)
        m_pTail->pNext = pAssoc;
    else
        m_pHead = pAssoc;
    m_pTail = pAssoc;
    return *pAssoc;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    const KEY& k = key;
    const auto it = m_index.find(std::cref(k));
    if (it == m_index.end())
        return FALSE;
    CAssoc* pAssoc = it->second;
    m_index.erase(it);
    if (pAssoc->pPrev != nullptr)
        pAssoc->pPrev->pNext = pAssoc->pNext;
    else
        m_pHead = pAssoc->pNext;
    if (pAssoc->pNext != nullptr)
        pAssoc->pNext->pPrev = pAssoc->pPrev;
    else
        m_pTail = pAssoc->pPrev;
    delete pAssoc;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    m_index.clear();
    CAssoc* pAssoc = m_pHead;
    while (pAssoc != nullptr) {
        CAssoc* pNext = pAssoc->pNext;
        delete pAssoc;
        pAssoc = pNext;
    }
    m_pHead = m_pTail = nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    const CAssoc* pAssoc = Owned(reinterpret_cast<CAssoc*>(rNextPosition));
    rKey = pAssoc->key;
    rValue = pAssoc->value;
    rNextPosition = Pos(pAssoc->pNext);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
        for (CAssoc* pAssoc = m_pHead; pAssoc != nullptr; pAssoc = pAssoc->pNext) {
            // Storing only reads the key.
            SerializeElements<KEY>(ar, const_cast<KEY*>(&pAssoc->key), 1);
            SerializeElements<VALUE>(ar, &pAssoc->value, 1);
        }
        return;
    }
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        KEY key{};
        VALUE value{};
        SerializeElements<KEY>(ar, &key, 1);
        SerializeElements<VALUE>(ar, &value, 1);
        Assoc(key).value = std::move(value);
    }
}

// --- Fixed key and value types ----------------------------------------------

// The pointer and object maps own nothing; their Serialize throws
// CNotSupportedException.
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// --- Typed pointer maps -----------------------------------------------------

// One of the pointer maps above whose accessors speak KEY and VALUE. The
// reference from operator[] views the stored pointer as VALUE, so a VALUE
// class has its CObject base (for the object maps) at its start.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
    using StoredKey = typename BASE_CLASS::BASE_KEY;
    using StoredValue = typename BASE_CLASS::BASE_VALUE;
    using ArgKey = typename BASE_CLASS::BASE_ARG_KEY;
    static_assert(std::is_pointer_v<VALUE>, "CTypedPtrMap holds pointers");

    template <class To, class From>
    static To Stored(From p)
    {
        if constexpr (std::is_same_v<To, void*> && std::is_pointer_v<From>)
            return const_cast<void*>(static_cast<const volatile void*>(p));
        else
            return p;
    }

public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(ArgKey key, VALUE& rValue) const
    {
        StoredValue value{};
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = static_cast<VALUE>(value);
        return TRUE;
    }
    VALUE& operator[](ArgKey key) { return *static_cast<VALUE*>(static_cast<void*>(&BASE_CLASS::operator[](key))); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(Stored<StoredKey>(key), Stored<StoredValue>(newValue)); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(Stored<StoredKey>(key)); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        StoredKey key{};
        StoredValue value{};
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }
};
