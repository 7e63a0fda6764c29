#pragma once
// Drag and drop inside the process. What travels is a format and an id the
// source chose; the target looks the id up among its live objects and
// refuses one that names nothing (the layer never carries pointers).

#include "platform/base/ComStream.h"
#include "platform/user/UserTypes.h"

using DROPEFFECT = DWORD;
enum : DROPEFFECT {
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
    DROPEFFECT_LINK = 4,
    DROPEFFECT_SCROLL = 0x80000000,
};

constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102);

namespace user {

// keyState carries MK_* flags (buttons, MK_SHIFT, MK_CONTROL); points are
// screen coordinates. Each answer is the effect the target would take
// (within allowed), DROPEFFECT_NONE to refuse.
class IDropTarget {
public:
    virtual ~IDropTarget() = default;
    virtual DROPEFFECT DragEnter(UINT format, ULONG_PTR id, DWORD keyState, POINT screen, DROPEFFECT allowed) = 0;
    virtual DROPEFFECT DragOver(DWORD keyState, POINT screen, DROPEFFECT allowed) = 0;
    virtual void DragLeave() = 0;
    virtual DROPEFFECT Drop(UINT format, ULONG_PTR id, DWORD keyState, POINT screen, DROPEFFECT allowed) = 0;
};

// The source's say in a running drag. QueryContinueDrag comes after each
// mouse or key message with the key state after it (MK_* flags) and
// escapePressed for ESC: S_OK goes on, DRAGDROP_S_DROP drops where the
// pointer is, DRAGDROP_S_CANCEL ends without a drop. GiveFeedback comes
// after each answer of a target (the pointer moved or the keys changed the
// effect); DRAGDROP_S_USEDEFAULTCURSORS lets the loop show its own cursor,
// S_OK means the source set one.
class IDropSource {
public:
    virtual ~IDropSource() = default;
    virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) = 0;
    virtual HRESULT GiveFeedback(DROPEFFECT effect) = 0;
};

// The window does not own the target; revoke before the target dies (a
// destroyed window's registration goes by itself).
HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target);
HRESULT RevokeDragDrop(HWND hwnd);
// The target registered for exactly this window, or null.
IDropTarget* RegisteredDropTarget(HWND hwnd);

// Runs a loop on the calling (GUI) thread that follows the mouse: targets
// are the registered windows under the pointer (or their nearest registered
// ancestor). Ends on the release of the button that was down at the start
// (DRAGDROP_S_DROP; *effect = the target's answer, DROPEFFECT_NONE when
// nothing took it) or on ESC (DRAGDROP_S_CANCEL, *effect = DROPEFFECT_NONE).
// Other messages are dispatched as usual meanwhile. With a source, the
// source decides when the drag ends (see IDropSource) and picks the cursor;
// the default cursors are IDC_NO while nothing would take the drop and the
// arrow otherwise, and the cursor from before comes back at the end.
HRESULT DoDragDrop(UINT format, ULONG_PTR id, DROPEFFECT allowed, DROPEFFECT* effect,
                   IDropSource* source = nullptr);
bool IsDragging();

}  // namespace user
