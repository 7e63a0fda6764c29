/*
 * Builds per-class dispatch tables at compile time out of macros. BEGIN_MESSAGE_MAP opens a
 * function and a static array, each ON_ macro adds one brace-enclosed entry, and END_MESSAGE_MAP
 * closes the array and links it to the base class's table, so the three must appear in that order.
 * A dispatcher starts from the virtual GetMessageMap, compares message, code and id with the
 * entries, and calls the matching thunk. The thunk casts the target to the class, unpacks wParam
 * and lParam into typed arguments and turns the handler's answer into an LRESULT. What does not
 * fit in those two parameters travels in AFX_CALL, which also carries the handled flag back.
 */
#pragma once
// Message maps: each class with DECLARE_MESSAGE_MAP has a static table of
// entries chained to its base class's table. An entry names the message
// (and for commands and notifications the code and id range) and a thunk:
// a capture-less lambda written inside the class's own GetThisMessageMap,
// so it may call the class's protected handlers with their usual
// signatures.
//
// Commands and notifications use the usual encoding: OnCmdMsg(nID, nCode)
// with nCode = MAKELONG(notification code, message) (0 for WM_COMMAND) or
// CN_UPDATE_COMMAND_UI; reflected messages are WM_REFLECT_BASE + message.
//
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//       ON_WM_SIZE()
//       ON_BN_CLICKED(IDC_GO, &CMyWnd::OnGo)
//   END_MESSAGE_MAP()

#include "platform/user/UserTypes.h"
#include "platform/user/controls/ControlTypes.h"

// Only declared here, but each thunk casts CCmdTarget* down to its own class, so a source file
// that expands a map needs the full class definitions, as well as CWnd, CDC and CScrollBar where
// the entries used name them.
class CCmdTarget;
class CCmdUI;

// What a thunk gets besides wParam/lParam.
struct AFX_CALL {
    // The id that actually arrived, not the one in the entry: a range entry covers several ids,
    // and its handler learns from this which one was meant.
    UINT nID = 0;            // command or control id
    UINT nCode = 0;          // notification code; the CTLCOLOR_* kind for WM_CTLCOLOR
    // Untyped, so the dispatcher must supply what the matched entry expects. The notification
    // thunks dereference it without a null check; the update thunks just cast it and pass it on.
    void* pExtra = nullptr;  // CCmdUI* for update handlers, AFX_NOTIFY* for notifications
    // Starts as TRUE because the plain thunks never write it: running one counts as handling the
    // message. A handler behind an _EX entry can return FALSE to say that it did not.
    BOOL bHandled = TRUE;    // the _EX handlers answer here
};

using AFX_THUNK = LRESULT (*)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, AFX_CALL& call);

enum AfxEntryKind : UINT {
    // Zero, to agree with the terminator written by END_MESSAGE_MAP. The kind has to mark the end,
    // because code 0 and id 0 occur in real entries: BN_CLICKED is 0, and reflected entries have
    // id 0.
    AfxKindEnd = 0,
    AfxKindWindow,       // a window message (OnWndMsg)
    AfxKindRegistered,   // RegisterWindowMessage number behind pRegistered
    AfxKindCommand,      // WM_COMMAND / WM_NOTIFY / update UI / reflected (OnCmdMsg)
};

// The macros fill this by position. Adding, removing or moving a field means changing
// AFX_WND_ENTRY, AFX_CMD_ENTRY, ON_REGISTERED_MESSAGE and the terminator in END_MESSAGE_MAP
// together.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    // Notification codes are cut to 16 bits before they are stored, so that they equal the low
    // word of a MAKELONG code. NM_CLICK is -2 and is stored as 0xFFFE. CN_UPDATE_COMMAND_UI is not
    // cut in the ordinary update entries and becomes 0xFFFFFFFF, which no 16-bit notification code
    // can equal.
    UINT nCode;
    UINT nID;
    // Inclusive end of the id range that starts at nID; an entry for a single id has the same
    // value in both.
    UINT nLastID;
    UINT nKind;
    // A registered message gets its number at run time, so the constant table keeps the address of
    // the variable and the number is read at dispatch. The variable must therefore live as long as
    // the table. Null for the other kinds.
    const UINT* pRegistered;
    // Null in the terminator, so a walk over the table has to test nKind before it calls this.
    AFX_THUNK pfn;
};

struct AFX_MSGMAP {
    // A function rather than a pointer to the table: each table is a static inside its function,
    // so going through the call guarantees that it is initialised, whatever the order in which
    // source files are. END_MESSAGE_MAP always fills this in, so the class at the root of the
    // chain must define its table without that macro.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// ON_NOTIFY's pExtra.
struct AFX_NOTIFY {
    // The handler's reply to WM_NOTIFY goes through this pointer. The notification thunks
    // themselves return 0, so their return value says nothing about the reply.
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// OnCmdMsg codes.
enum : int {
    // The same value as BN_CLICKED, so ON_COMMAND and ON_BN_CLICKED with the same id produce
    // entries with equal message, code and id. One table cannot tell a menu command from a button
    // click by these fields.
    CN_COMMAND = 0,
    CN_UPDATE_COMMAND_UI = -1,
};

// Framework messages (plain constants: they are added to message numbers).
inline constexpr UINT WM_CTLCOLOR = 0x0019;          // every WM_CTLCOLOR* in a map entry
// System messages lie below 0x0400, so their reflected numbers stay in 0xBC00 to 0xBFFF, just
// under the registered messages that begin at 0xC000. WM_COMMAND, 0x0111, becomes 0xBD11, which
// keeps a control's own entries apart from those it has for its children.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;      // reflected to the control: WM_REFLECT_BASE + message
inline constexpr UINT WM_SETMESSAGESTRING = 0x0362;
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;   // wParam: disable commands without a handler
inline constexpr UINT WM_INITIALUPDATE = 0x0364;
inline constexpr UINT WM_KICKIDLE = 0x036A;

#define afx_msg

// Leaves the access level at protected, so members declared after it are protected unless a new
// access label follows. The static function names the table of this one class and serves the
// chain; the virtual one finds the table of the object's most derived class that has a map.
#define DECLARE_MESSAGE_MAP()                          \
public:                                                \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;  \
protected:

// Defines two non-inline functions, so it belongs in one source file and not in a header.
// baseClass should be the direct base: naming a more distant one leaves the maps in between out of
// the chain. The two local aliases are what the entry macros and END_MESSAGE_MAP use to refer to
// the classes.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass [[maybe_unused]] = theClass; /* an empty map needs none */    \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The table stores no length, so this terminator is what stops a search. If the base class
// declares no map of its own, name lookup finds the GetThisMessageMap it inherits and the chain
// continues from there. Both objects are static, so the returned pointer stays valid after the
// call.
#define END_MESSAGE_MAP()                                                  \
        {0, 0, 0, 0, AfxKindEnd, nullptr, nullptr}};                       \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                              &_messageEntries[0]};        \
        return &messageMap;                                                \
    }

// ---- Entry builders (the body sees pThis, wParam, lParam and call) ----
#define AFX_THUNK_BODY(...)                                                          \
    [](CCmdTarget* pTarget_, WPARAM wParam, LPARAM lParam, AFX_CALL& call) -> LRESULT { \
        ThisClass* pThis = static_cast<ThisClass*>(pTarget_);                        \
        (void)pThis; (void)wParam; (void)lParam; (void)call;                         \
        __VA_ARGS__                                                                  \
    }
// The entry ends with its own comma, so map lines are written without separators. Code and ids are
// 0 here because a window message is selected by its number alone. The body is variadic so that
// declarations, several statements and commas can pass through the macro.
#define AFX_WND_ENTRY(msg, ...) {static_cast<UINT>(msg), 0, 0, 0, AfxKindWindow, nullptr, AFX_THUNK_BODY(__VA_ARGS__)},
// The casts to UINT are required, since brace initialisation rejects a narrowing conversion and
// CN_UPDATE_COMMAND_UI is a negative int.
#define AFX_CMD_ENTRY(msg, code, id, lastId, ...)                                                \
    {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId), \
     AfxKindCommand, nullptr, AFX_THUNK_BODY(__VA_ARGS__)},

// Reads both halves as signed 16-bit values. Points left of or above the origin are negative, on a
// second monitor or while the mouse is captured: lParam 0x0064FFF6 gives (-10, 100), where LOWORD
// would give 65526 for x. The argument is evaluated twice.
#define AFX_PT(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))
// Passes the handle on unchecked. Several messages can carry a null one, such as WM_SETFOCUS when
// no window had the focus, so a handler should not assume that there is another window.
#define AFX_WND(h) CWnd::FromHandle(reinterpret_cast<HWND>(h))
// The control of WM_HSCROLL/WM_VSCROLL (a scroll bar, slider or spin) as a
// CScrollBar: its own object when it is one, else a temporary one of its
// handle; compare handles, not objects, to tell a slider or spin.
#define AFX_SCROLLBAR(h) CWnd::FromHandleAs<CScrollBar>(reinterpret_cast<HWND>(h))

// ---- Any message ----
#define ON_MESSAGE(message, memberFxn) \
    AFX_WND_ENTRY(message, return (pThis->*(static_cast<LRESULT (ThisClass::*)(WPARAM, LPARAM)>(memberFxn)))(wParam, lParam);)
// Takes the address of its first argument, so this must be a variable and not a literal or a call.
// 0xC000 merely fills the message field; the number to compare is the one behind pRegistered. The
// cast of the handler selects the right overload and makes a wrong signature a compile error.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                         \
    {0xC000, 0, 0, 0, AfxKindRegistered, &(nMessageVariable),                                       \
     AFX_THUNK_BODY(return (pThis->*(static_cast<LRESULT (ThisClass::*)(WPARAM, LPARAM)>(memberFxn)))(wParam, lParam);)},

// ---- Commands ----
#define ON_COMMAND(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (pThis->*(static_cast<void (ThisClass::*)()>(memberFxn)))(); return 0;)
// The handler's BOOL becomes the handled flag, not the result of the thunk, so FALSE reports the
// command as not handled even though the handler has run.
#define ON_COMMAND_EX(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, call.bHandled = (pThis->*(static_cast<BOOL (ThisClass::*)(UINT)>(memberFxn)))(call.nID); return 0;)
// One handler serves the whole range and is told which id came in. With ID_WINDOW_ARRANGE to
// ID_WINDOW_SPLIT, 0xE131 to 0xE135, the Cascade command calls it with 0xE132.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, (pThis->*(static_cast<void (ThisClass::*)(UINT)>(memberFxn)))(call.nID); return 0;)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, call.bHandled = (pThis->*(static_cast<BOOL (ThisClass::*)(UINT)>(memberFxn)))(call.nID); return 0;)
// Differs from the ON_COMMAND entry of the same id in its code only, which is why both can stand
// in one map: one carries out the command, the other sets the state of its menu item or button.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, (pThis->*(static_cast<void (ThisClass::*)(CCmdUI*)>(memberFxn)))(static_cast<CCmdUI*>(call.pExtra)); return 0;)
// Unlike the command ranges, this does not pass the id as an argument; the handler has to get it
// from the CCmdUI.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, (pThis->*(static_cast<void (ThisClass::*)(CCmdUI*)>(memberFxn)))(static_cast<CCmdUI*>(call.pExtra)); return 0;)

// ---- Control notifications (WM_COMMAND) ----
#define ON_CONTROL(code, id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, static_cast<WORD>(code), id, id, (pThis->*(static_cast<void (ThisClass::*)()>(memberFxn)))(); return 0;)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, static_cast<WORD>(code), id, idLast, (pThis->*(static_cast<void (ThisClass::*)(UINT)>(memberFxn)))(call.nID); return 0;)

// These shorthands fix the code and leave the rest to ON_CONTROL. Codes are unique only within one
// kind of control: CBN_SELCHANGE and LBN_SELCHANGE are both 1, and STN_CLICKED is 0 like
// BN_CLICKED. It is the id that tells the controls apart, so the macro should match the control
// that owns the id.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(STN_ENABLE, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(STN_DISABLE, id, memberFxn)

// ---- WM_NOTIFY ----
#define ON_NOTIFY(code, id, memberFxn)                                                                 \
    AFX_CMD_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, id,                                           \
                  AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                               \
                  (pThis->*(static_cast<void (ThisClass::*)(NMHDR*, LRESULT*)>(memberFxn)))(n_->pNMHDR, n_->pResult); \
                  return 0;)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                    \
    AFX_CMD_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, idLast,                                       \
                  AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                               \
                  (pThis->*(static_cast<void (ThisClass::*)(UINT, NMHDR*, LRESULT*)>(memberFxn)))(call.nID, n_->pNMHDR, n_->pResult); \
                  return 0;)
// Three answers leave by separate routes: the reply to the control through pResult, whether the
// notification was handled through bHandled, and a constant 0 from the thunk. Returning FALSE does
// not undo what the handler wrote to pResult.
#define ON_NOTIFY_EX(code, id, memberFxn)                                                               \
    AFX_CMD_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, id,                                           \
                  AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                               \
                  call.bHandled = (pThis->*(static_cast<BOOL (ThisClass::*)(UINT, NMHDR*, LRESULT*)>(memberFxn)))(call.nID, n_->pNMHDR, n_->pResult); \
                  return 0;)
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                                                 \
    AFX_CMD_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, idLast,                                       \
                  AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                               \
                  call.bHandled = (pThis->*(static_cast<BOOL (ThisClass::*)(UINT, NMHDR*, LRESULT*)>(memberFxn)))(call.nID, n_->pNMHDR, n_->pResult); \
                  return 0;)

// ---- Reflected to the control itself ----
#define ON_CONTROL_REFLECT(code, memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(code), 0, 0, (pThis->*(static_cast<void (ThisClass::*)()>(memberFxn)))(); return 0;)
// The ids are 0 because the receiver is the control itself and has nothing to choose between.
// FALSE from the handler marks the notification as not handled.
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(code), 0, 0, call.bHandled = (pThis->*(static_cast<BOOL (ThisClass::*)()>(memberFxn)))(); return 0;)
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
#define ON_EN_CHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(EN_CHANGE, memberFxn)
// Uses 0xFFFF, not the 0xFFFFFFFF of ON_UPDATE_COMMAND_UI: the reflected code is a 16-bit half
// beside the message number, and -1 cut to 16 bits is 0xFFFF.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn) \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, 0xFFFF, 0, 0, (pThis->*(static_cast<void (ThisClass::*)(CCmdUI*)>(memberFxn)))(static_cast<CCmdUI*>(call.pExtra)); return 0;)
// The message field is 0xBC00 + 0x004E = 0xBC4E, and a code such as NM_CUSTOMDRAW, -12, is stored
// as 0xFFF4. The handler replies through pResult, as with ON_NOTIFY.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                              \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(code), 0, 0,                           \
                  AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                               \
                  (pThis->*(static_cast<void (ThisClass::*)(NMHDR*, LRESULT*)>(memberFxn)))(n_->pNMHDR, n_->pResult); \
                  return 0;)
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                           \
    AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(code), 0, 0,                           \
                  AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                               \
                  call.bHandled = (pThis->*(static_cast<BOOL (ThisClass::*)(NMHDR*, LRESULT*)>(memberFxn)))(n_->pNMHDR, n_->pResult); \
                  return 0;)
// HBRUSH CtlColor(CDC*, UINT nCtlColor): null leaves the colours to the parent.
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, return reinterpret_cast<LRESULT>(pThis->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), call.nCode));)
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, pThis->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_MEASUREITEM_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, pThis->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_DELETEITEM_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_DELETEITEM, pThis->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); return TRUE;)
// Returns the handler's value, unlike the other owner-draw entries, which answer TRUE: the sign of
// the comparison is the result that the sort needs.
#define ON_WM_COMPAREITEM_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_COMPAREITEM, return pThis->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));)
// Passes no scroll bar, since the control that receives this is the one being scrolled. The
// position has only 16 bits, as in ON_WM_HSCROLL.
#define ON_WM_HSCROLL_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, pThis->HScroll(LOWORD(wParam), HIWORD(wParam)); return 0;)
#define ON_WM_VSCROLL_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, pThis->VScroll(LOWORD(wParam), HIWORD(wParam)); return 0;)
#define ON_WM_PARENTNOTIFY_REFLECT() \
    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_PARENTNOTIFY, pThis->ParentNotify(static_cast<UINT>(wParam), lParam); return 0;)

// ---- Window messages with their usual handler signatures ----
#define ON_WM_CREATE() AFX_WND_ENTRY(WM_CREATE, return pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() AFX_WND_ENTRY(WM_DESTROY, pThis->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() AFX_WND_ENTRY(WM_NCDESTROY, pThis->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() AFX_WND_ENTRY(WM_CLOSE, pThis->OnClose(); return 0;)
// Width and height are read as unsigned, unlike the position in ON_WM_MOVE, which can be negative.
// lParam 0x01E00280 calls OnSize with 640 and 480.
#define ON_WM_SIZE() AFX_WND_ENTRY(WM_SIZE, pThis->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
// The handler changes the drag rectangle in place, and TRUE tells the system that the message was
// processed.
#define ON_WM_SIZING() AFX_WND_ENTRY(WM_SIZING, pThis->OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)); return TRUE;)
#define ON_WM_MOVE() AFX_WND_ENTRY(WM_MOVE, pThis->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
#define ON_WM_MOVING() AFX_WND_ENTRY(WM_MOVING, pThis->OnMoving(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)); return TRUE;)
#define ON_WM_PAINT() AFX_WND_ENTRY(WM_PAINT, pThis->OnPaint(); return 0;)
#define ON_WM_NCPAINT() AFX_WND_ENTRY(WM_NCPAINT, pThis->OnNcPaint(); return 0;)
// The cast is made even when wParam is FALSE and lParam points to a single RECT. That RECT
// coincides with rgrc[0], the first member, so in this case the handler may touch nothing else in
// the structure. The thunk answers 0, so a handler cannot return WVR_ flags.
#define ON_WM_NCCALCSIZE() AFX_WND_ENTRY(WM_NCCALCSIZE, pThis->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); return 0;)
#define ON_WM_ERASEBKGND() AFX_WND_ENTRY(WM_ERASEBKGND, return pThis->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));)
#define ON_WM_TIMER() AFX_WND_ENTRY(WM_TIMER, pThis->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
#define ON_WM_LBUTTONDOWN() AFX_WND_ENTRY(WM_LBUTTONDOWN, pThis->OnLButtonDown(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_LBUTTONUP() AFX_WND_ENTRY(WM_LBUTTONUP, pThis->OnLButtonUp(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_LBUTTONDBLCLK() AFX_WND_ENTRY(WM_LBUTTONDBLCLK, pThis->OnLButtonDblClk(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_RBUTTONDOWN() AFX_WND_ENTRY(WM_RBUTTONDOWN, pThis->OnRButtonDown(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_RBUTTONUP() AFX_WND_ENTRY(WM_RBUTTONUP, pThis->OnRButtonUp(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_RBUTTONDBLCLK() AFX_WND_ENTRY(WM_RBUTTONDBLCLK, pThis->OnRButtonDblClk(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_MBUTTONDOWN() AFX_WND_ENTRY(WM_MBUTTONDOWN, pThis->OnMButtonDown(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_MBUTTONUP() AFX_WND_ENTRY(WM_MBUTTONUP, pThis->OnMButtonUp(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_MOUSEMOVE() AFX_WND_ENTRY(WM_MOUSEMOVE, pThis->OnMouseMove(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
// The rotation is signed: the high word 0xFF88 becomes -120 through the cast to short and would be
// 65416 without it. The point is in screen coordinates, unlike that of the button and move
// messages.
#define ON_WM_MOUSEWHEEL() \
    AFX_WND_ENTRY(WM_MOUSEWHEEL, return pThis->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), AFX_PT(lParam));)
#define ON_WM_MOUSEHWHEEL() \
    AFX_WND_ENTRY(WM_MOUSEHWHEEL, pThis->OnMouseHWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), AFX_PT(lParam)); return 0;)
#define ON_WM_MOUSELEAVE() AFX_WND_ENTRY(WM_MOUSELEAVE, pThis->OnMouseLeave(); return 0;)
#define ON_WM_MOUSEHOVER() AFX_WND_ENTRY(WM_MOUSEHOVER, pThis->OnMouseHover(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_MOUSEACTIVATE() \
    AFX_WND_ENTRY(WM_MOUSEACTIVATE, return pThis->OnMouseActivate(AFX_WND(wParam), LOWORD(lParam), HIWORD(lParam));)
#define ON_WM_SETCURSOR() \
    AFX_WND_ENTRY(WM_SETCURSOR, return pThis->OnSetCursor(AFX_WND(wParam), LOWORD(lParam), HIWORD(lParam));)
#define ON_WM_NCHITTEST() AFX_WND_ENTRY(WM_NCHITTEST, return pThis->OnNcHitTest(AFX_PT(lParam));)
// For this and the non-client button entries wParam is a hit-test code such as HTCAPTION, not a
// set of key flags, and the point is in screen coordinates.
#define ON_WM_NCMOUSEMOVE() AFX_WND_ENTRY(WM_NCMOUSEMOVE, pThis->OnNcMouseMove(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_NCLBUTTONDOWN() AFX_WND_ENTRY(WM_NCLBUTTONDOWN, pThis->OnNcLButtonDown(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_NCLBUTTONUP() AFX_WND_ENTRY(WM_NCLBUTTONUP, pThis->OnNcLButtonUp(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_NCLBUTTONDBLCLK() AFX_WND_ENTRY(WM_NCLBUTTONDBLCLK, pThis->OnNcLButtonDblClk(static_cast<UINT>(wParam), AFX_PT(lParam)); return 0;)
#define ON_WM_CAPTURECHANGED() AFX_WND_ENTRY(WM_CAPTURECHANGED, pThis->OnCaptureChanged(AFX_WND(lParam)); return 0;)
#define ON_WM_CANCELMODE() AFX_WND_ENTRY(WM_CANCELMODE, pThis->OnCancelMode(); return 0;)
// Splits lParam into the repeat count and the flags. In the flags the previous key state, bit 30
// of lParam, is bit 14: 0x40000001 gives a count of 1 and flags 0x4000, a key that was already
// down.
#define ON_WM_KEYDOWN() AFX_WND_ENTRY(WM_KEYDOWN, pThis->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_KEYUP() AFX_WND_ENTRY(WM_KEYUP, pThis->OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_CHAR() AFX_WND_ENTRY(WM_CHAR, pThis->OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_SYSKEYDOWN() AFX_WND_ENTRY(WM_SYSKEYDOWN, pThis->OnSysKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_SYSKEYUP() AFX_WND_ENTRY(WM_SYSKEYUP, pThis->OnSysKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_SYSCHAR() AFX_WND_ENTRY(WM_SYSCHAR, pThis->OnSysChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_GETDLGCODE() AFX_WND_ENTRY(WM_GETDLGCODE, return static_cast<LRESULT>(pThis->OnGetDlgCode());)
#define ON_WM_SETFOCUS() AFX_WND_ENTRY(WM_SETFOCUS, pThis->OnSetFocus(AFX_WND(wParam)); return 0;)
#define ON_WM_KILLFOCUS() AFX_WND_ENTRY(WM_KILLFOCUS, pThis->OnKillFocus(AFX_WND(wParam)); return 0;)
// A menu requested from the keyboard arrives with lParam -1, which the signed reading turns into
// (-1, -1), so the handler can recognise it and choose a position itself.
#define ON_WM_CONTEXTMENU() AFX_WND_ENTRY(WM_CONTEXTMENU, pThis->OnContextMenu(AFX_WND(wParam), AFX_PT(lParam)); return 0;)
// The position is the 16-bit high word, so 70000 would arrive as 4464; a longer range has to be
// read from the scroll bar itself. lParam is 0 when the scroll bar is part of the window and not a
// control.
#define ON_WM_HSCROLL() \
    AFX_WND_ENTRY(WM_HSCROLL, pThis->OnHScroll(LOWORD(wParam), HIWORD(wParam), AFX_SCROLLBAR(lParam)); return 0;)
#define ON_WM_VSCROLL() \
    AFX_WND_ENTRY(WM_VSCROLL, pThis->OnVScroll(LOWORD(wParam), HIWORD(wParam), AFX_SCROLLBAR(lParam)); return 0;)
// One entry for every WM_CTLCOLOR* message; call.nCode carries the CTLCOLOR_* kind.
#define ON_WM_CTLCOLOR() \
    AFX_WND_ENTRY(WM_CTLCOLOR, return reinterpret_cast<LRESULT>(pThis->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), AFX_WND(lParam), call.nCode));)
#define ON_WM_DRAWITEM() \
    AFX_WND_ENTRY(WM_DRAWITEM, pThis->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_MEASUREITEM() \
    AFX_WND_ENTRY(WM_MEASUREITEM, pThis->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_DELETEITEM() \
    AFX_WND_ENTRY(WM_DELETEITEM, pThis->OnDeleteItem(static_cast<int>(wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); return TRUE;)
#define ON_WM_COMPAREITEM() \
    AFX_WND_ENTRY(WM_COMPAREITEM, return pThis->OnCompareItem(static_cast<int>(wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));)
#define ON_WM_SHOWWINDOW() AFX_WND_ENTRY(WM_SHOWWINDOW, pThis->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return 0;)
#define ON_WM_ACTIVATE() \
    AFX_WND_ENTRY(WM_ACTIVATE, pThis->OnActivate(LOWORD(wParam), AFX_WND(lParam), static_cast<BOOL>(HIWORD(wParam))); return 0;)
#define ON_WM_ACTIVATEAPP() AFX_WND_ENTRY(WM_ACTIVATEAPP, pThis->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); return 0;)
// The handler's answer goes back to the system, and FALSE while the window is being deactivated
// prevents the change.
#define ON_WM_NCACTIVATE() AFX_WND_ENTRY(WM_NCACTIVATE, return pThis->OnNcActivate(static_cast<BOOL>(wParam));)
#define ON_WM_ENABLE() AFX_WND_ENTRY(WM_ENABLE, pThis->OnEnable(static_cast<BOOL>(wParam)); return 0;)
#define ON_WM_DEVICECHANGE() \
    AFX_WND_ENTRY(WM_DEVICECHANGE, return pThis->OnDeviceChange(static_cast<UINT>(wParam), static_cast<DWORD_PTR>(lParam));)
// Sent before the change, so what the handler writes to the structure alters the new position or
// size. In ON_WM_WINDOWPOSCHANGED the same structure describes a change already made.
#define ON_WM_WINDOWPOSCHANGING() AFX_WND_ENTRY(WM_WINDOWPOSCHANGING, pThis->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;)
#define ON_WM_WINDOWPOSCHANGED() AFX_WND_ENTRY(WM_WINDOWPOSCHANGED, pThis->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;)
#define ON_WM_GETMINMAXINFO() AFX_WND_ENTRY(WM_GETMINMAXINFO, pThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;)
// The system uses the low four bits of wParam itself, and they are passed on here, so a handler
// has to mask with 0xFFF0 before it compares with an SC_ value.
#define ON_WM_SYSCOMMAND() AFX_WND_ENTRY(WM_SYSCOMMAND, pThis->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;)
#define ON_WM_SETTINGCHANGE() \
    AFX_WND_ENTRY(WM_SETTINGCHANGE, pThis->OnSettingChange(static_cast<UINT>(wParam), reinterpret_cast<LPCTSTR>(lParam)); return 0;)
#define ON_WM_SYSCOLORCHANGE() AFX_WND_ENTRY(WM_SYSCOLORCHANGE, pThis->OnSysColorChange(); return 0;)
#define ON_WM_PARENTNOTIFY() AFX_WND_ENTRY(WM_PARENTNOTIFY, pThis->OnParentNotify(static_cast<UINT>(wParam), lParam); return 0;)
#define ON_WM_ENTERIDLE() AFX_WND_ENTRY(WM_ENTERIDLE, pThis->OnEnterIdle(static_cast<UINT>(wParam), AFX_WND(lParam)); return 0;)
// When the menu closes, the flags are 0xFFFF and the menu handle is null, so the handler must
// check for this before it uses the handle.
#define ON_WM_MENUSELECT() \
    AFX_WND_ENTRY(WM_MENUSELECT, pThis->OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam)); return 0;)
#define ON_WM_ENTERSIZEMOVE() AFX_WND_ENTRY(WM_ENTERSIZEMOVE, pThis->OnEnterSizeMove(); return 0;)
#define ON_WM_EXITSIZEMOVE() AFX_WND_ENTRY(WM_EXITSIZEMOVE, pThis->OnExitSizeMove(); return 0;)
#define ON_WM_QUERYENDSESSION() AFX_WND_ENTRY(WM_QUERYENDSESSION, return pThis->OnQueryEndSession();)
#define ON_WM_ENDSESSION() AFX_WND_ENTRY(WM_ENDSESSION, pThis->OnEndSession(static_cast<BOOL>(wParam)); return 0;)

// Menu and MDI messages (the menu entries name CMenu, complete wherever a
// message map is).
#define ON_WM_INITMENU() \
    AFX_WND_ENTRY(WM_INITMENU, pThis->OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam))); return 0;)
// The low word of lParam is the position of the item that opens the submenu, and the high word is
// nonzero when the popup is the window menu.
#define ON_WM_INITMENUPOPUP()                                                                              \
    AFX_WND_ENTRY(WM_INITMENUPOPUP, pThis->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), \
                                                           LOWORD(lParam), HIWORD(lParam)); return 0;)
#define ON_WM_ENTERMENULOOP() \
    AFX_WND_ENTRY(WM_ENTERMENULOOP, pThis->OnEnterMenuLoop(static_cast<BOOL>(wParam)); return 0;)
#define ON_WM_EXITMENULOOP() \
    AFX_WND_ENTRY(WM_EXITMENULOOP, pThis->OnExitMenuLoop(static_cast<BOOL>(wParam)); return 0;)
#define ON_WM_CHILDACTIVATE() AFX_WND_ENTRY(WM_CHILDACTIVATE, pThis->OnChildActivate(); return 0;)
// wParam the child losing activation, lParam the one gaining it; each child
// gets bActivate for itself.
#define ON_WM_MDIACTIVATE()                                                                       \
    AFX_WND_ENTRY(WM_MDIACTIVATE, pThis->OnMDIActivate(reinterpret_cast<HWND>(lParam) == pThis->m_hWnd, \
                                                       AFX_WND(lParam), AFX_WND(wParam)); return 0;)
