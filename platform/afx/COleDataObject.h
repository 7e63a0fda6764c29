#pragma once
// COleDataObject: what a drop target reads of a drag: the data of the drag
// id it was handed, looked up in the data sources' table of running drags
// (COleDataSource). An id whose drag is over, or none, gives no data.

#include "platform/base/GlobalMemory.h"

class COleDataObject {
public:
    COleDataObject() = default;
    explicit COleDataObject(ULONG_PTR nDragId) : m_nDragId(nDragId) {}

    void Attach(ULONG_PTR nDragId) { m_nDragId = nDragId; }
    void Release() { m_nDragId = 0; }
    ULONG_PTR GetDragId() const { return m_nDragId; }

    BOOL IsDataAvailable(UINT cfFormat) const;
    // A new movable block with a copy of the data (the caller frees it), or
    // null when there is none of that format.
    HGLOBAL GetGlobalData(UINT cfFormat) const;

private:
    ULONG_PTR m_nDragId = 0;
};
