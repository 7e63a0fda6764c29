#pragma once
// COleDropTarget: a window's side of drag and drop. Register hooks the
// object to the window (user::RegisterDragDrop); the virtual handlers hear
// the drag with its data as a COleDataObject and points in the window's
// client coordinates. The defaults take nothing.

#include "platform/afx/CCmdTarget.h"
#include "platform/afx/COleDataObject.h"
#include "platform/gdi/CRect.h"
#include "platform/user/DragDrop.h"

class CWnd;

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    // Revokes a registration still standing.
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // FALSE for a window that is gone, already has a target, or when this
    // object is registered already.
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    // keyState: MK_* flags. Each answer is the effect the window would take.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // dropEffect: the last answer of OnDragEnter/OnDragOver; FALSE refuses
    // the drop (the drag ends with DROPEFFECT_NONE).
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

private:
    class Sink : public user::IDropTarget {
    public:
        explicit Sink(COleDropTarget& owner) : m_owner(owner) {}
        DROPEFFECT DragEnter(UINT format, ULONG_PTR id, DWORD keyState, POINT screen, DROPEFFECT allowed) override;
        DROPEFFECT DragOver(DWORD keyState, POINT screen, DROPEFFECT allowed) override;
        void DragLeave() override;
        DROPEFFECT Drop(UINT format, ULONG_PTR id, DWORD keyState, POINT screen, DROPEFFECT allowed) override;

    private:
        CWnd* Window() const;
        CPoint Client(POINT screen) const;

        COleDropTarget& m_owner;
        COleDataObject m_data;
        DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
    };

    Sink m_sink;
    HWND m_hWnd = nullptr;
};
