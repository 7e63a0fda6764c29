#pragma once
// The drop target on a device tile's window. It reads the controls' drag
// record and links the tile's own drag back onto it, or the drag of another
// live tile that carries an object, onto a tile that can be used. A record
// whose source control is gone, or of another format, is refused. A drop
// changes nothing: no operation gives a tile an object yet.

#include "platform/afx/COleDropTarget.h"

class CMorvexDevice;

class CMDeviceDropTarget : public COleDropTarget {
public:
    explicit CMDeviceDropTarget(CMorvexDevice& tile) : m_tile(tile) {}

    // The effect the tile takes for the drag's data: link or none.
    DROPEFFECT EffectFor(COleDataObject* pDataObject) const;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

private:
    CMorvexDevice& m_tile;
};
