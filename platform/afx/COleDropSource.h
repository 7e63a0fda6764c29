#pragma once
// COleDropSource: the source's side of a drag. OnBeginDrag waits, before
// the drag proper, until the pointer leaves the start rectangle;
// QueryContinueDrag and GiveFeedback are asked while the drag runs
// (user::IDropSource). Kinds override GiveFeedback to show a cursor of
// their own.

#include "platform/afx/CCmdTarget.h"
#include "platform/gdi/CRect.h"
#include "platform/user/DragDrop.h"

using SCODE = HRESULT;

class CWnd;

class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource() = default;
    ~COleDropSource() override = default;
    COleDropSource(const COleDropSource&) = delete;
    COleDropSource& operator=(const COleDropSource&) = delete;

    // DRAGDROP_S_USEDEFAULTCURSORS: the drag loop's own cursors.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // ESC or the other button cancels; releasing the button that began the
    // drag drops.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // TRUE once the pointer left the start rectangle (at once for an empty
    // one); FALSE when the button is released first (the release stays
    // queued for the window, as a click's), on ESC, on the other button,
    // or when no button is held at all. pWnd (may be null) holds the
    // capture meanwhile.
    virtual BOOL OnBeginDrag(CWnd* pWnd);

protected:
    // Screen coordinates; set by COleDataSource::DoDragDrop.
    CRect m_rectStartDrag;
    DWORD m_dwButtonDrop = MK_LBUTTON;
    DWORD m_dwButtonCancel = MK_RBUTTON;

    friend class COleDataSource;
};
