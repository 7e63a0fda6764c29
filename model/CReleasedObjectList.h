#pragma once
// Objects handed over for deletion at a later, safe moment: a child frame
// deletes one when it is told to, and whatever is left goes when the list
// does. The list owns its entries.

#include "platform/base/CObject.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CReleasedObjectList {
public:
    CReleasedObjectList() = default;
    ~CReleasedObjectList();
    CReleasedObjectList(const CReleasedObjectList&) = delete;
    CReleasedObjectList& operator=(const CReleasedObjectList&) = delete;

    // Takes ownership; null and objects already listed are ignored.
    void Add(CObject* pObject);
    BOOL Contains(const CObject* pObject) const;
    // Deletes the object and takes it out when it is listed; FALSE (and the
    // object left alone) when it is not.
    BOOL DeleteObject(CObject* pObject);
    // Deletes every entry. Destructors that add new entries are safe: those
    // are deleted too.
    void DeleteAll();
    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_objects.size()); }
    BOOL IsEmpty() const { return m_objects.empty(); }

private:
    std::vector<CObject*> m_objects;
};
