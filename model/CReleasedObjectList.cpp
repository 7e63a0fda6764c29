#include "model/CReleasedObjectList.h"

#include <algorithm>

CReleasedObjectList::~CReleasedObjectList()
{
    DeleteAll();
}

void CReleasedObjectList::Add(CObject* pObject)
{
    if (pObject != nullptr && !Contains(pObject))
        m_objects.push_back(pObject);
}

BOOL CReleasedObjectList::Contains(const CObject* pObject) const
{
    return std::find(m_objects.begin(), m_objects.end(), pObject) != m_objects.end();
}

BOOL CReleasedObjectList::DeleteObject(CObject* pObject)
{
    const auto it = std::find(m_objects.begin(), m_objects.end(), pObject);
    if (pObject == nullptr || it == m_objects.end())
        return FALSE;
    // Out of the list first, so that the destructor sees a consistent list.
    m_objects.erase(it);
    delete pObject;
    return TRUE;
}

void CReleasedObjectList::DeleteAll()
{
    while (!m_objects.empty()) {
        std::vector<CObject*> objects;
        objects.swap(m_objects);
        for (CObject* pObject : objects)
            delete pObject;
    }
}
