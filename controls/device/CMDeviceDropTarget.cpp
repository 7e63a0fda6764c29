#include "controls/device/CMDeviceDropTarget.h"

#include "controls/device/CMorvexDevice.h"

DROPEFFECT CMDeviceDropTarget::EffectFor(COleDataObject* pDataObject) const
{
    POINT values{0, 0};
    // The record names its source by handle: a gone control finds nothing.
    CMorvexControl* pSource = CMorvexControl::ReadDragRecord(pDataObject, &values);
    if (pSource == nullptr)
        return DROPEFFECT_NONE;
    if (pSource == &m_tile)
        return DROPEFFECT_LINK;
    // The object is asked of the live source tile, never read from the record.
    const auto* pSourceTile = dynamic_cast<const CMorvexDevice*>(pSource);
    if (m_tile.IsFocusable() && values.x == CMorvexDevice::DeviceDragKind && pSourceTile != nullptr &&
        pSourceTile->GetAssignedObject() != nullptr)
        return DROPEFFECT_LINK;
    return DROPEFFECT_NONE;
}

DROPEFFECT CMDeviceDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD, CPoint)
{
    return EffectFor(pDataObject);
}

DROPEFFECT CMDeviceDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD, CPoint)
{
    return EffectFor(pDataObject);
}

BOOL CMDeviceDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT, CPoint)
{
    return EffectFor(pDataObject) == DROPEFFECT_LINK;
}
