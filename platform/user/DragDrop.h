#pragma once
// Drag and drop inside the process. What travels is a format and an id the
// source chose; the target looks the id up among its live objects and
// refuses one that names nothing (the layer never carries pointers).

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

// The window does not own the target; revoke before the target dies (a
// destroyed window's registration goes by itself).
HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target);
HRESULT RevokeDragDrop(HWND hwnd);

// Runs a loop on the calling (GUI) thread that follows the mouse: targets
// are the registered windows under the pointer (or their nearest registered
// ancestor). Ends on the release of the button that was down at the start
// (DRAGDROP_S_DROP; *effect = the target's answer, DROPEFFECT_NONE when
// nothing took it) or on ESC (DRAGDROP_S_CANCEL, *effect = DROPEFFECT_NONE).
// Other messages are dispatched as usual meanwhile.
HRESULT DoDragDrop(UINT format, ULONG_PTR id, DROPEFFECT allowed, DROPEFFECT* effect);
bool IsDragging();

}  // namespace user
