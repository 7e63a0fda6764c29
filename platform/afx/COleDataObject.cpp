#include "platform/afx/COleDataObject.h"

#include "platform/afx/COleDataSource.h"

BOOL COleDataObject::IsDataAvailable(UINT cfFormat) const
{
    return m_nDragId != 0 ? COleDataSource::IsDraggedDataAvailable(m_nDragId, cfFormat) : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(UINT cfFormat) const
{
    return m_nDragId != 0 ? COleDataSource::CopyDraggedData(m_nDragId, cfFormat) : nullptr;
}
