/*
 * Keeps the run-time class records and answers questions about them. Static AFX_CLASSINIT objects
 * add records to a registry guarded by a mutex, FromName searches it, and creation calls the
 * factory stored in the record found. IsKindOf starts at the object's own record and follows the
 * base links.
 */
#include "platform/base/CObject.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct ClassRegistry {
    std::mutex lock;
    std::vector<CRuntimeClass*> classes;
};

// Function-local so that registration from any translation unit's static
// initialisers finds it constructed.
ClassRegistry& Registry()
{
    static ClassRegistry registry;
    return registry;
}

} // namespace

// The null base ends every walk up the class tree. This record is not put in the registry, so
// FromName checks for its name separately.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    ClassRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.classes.push_back(pNewClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        // Records are compared by address, and a class counts as derived from itself.
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    if (std::strcmp(lpszClassName, "CObject") == 0)
        return &CObject::classCObject;
    ClassRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (CRuntimeClass* p : r.classes) {
        // If two classes share a name, the one registered first is returned.
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    // FromName has released the registry lock by the time the factory runs.
    CRuntimeClass* p = FromName(lpszClassName);
    return p != nullptr ? p->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&)
{
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}
