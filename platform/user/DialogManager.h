#pragma once
// The dialog manager: dialog windows made from templates (ResourceFormats.h),
// the dialog class's default procedure, keyboard navigation
// (IsDialogMessage), modal runs and the dialog-item helpers.
//
// The indirect calls take the parsed template; the calls by name find the
// RT_DIALOG resource (a null instance looks through AfxGetResourceHandle()
// and then the program) and parse it.

#include "platform/base/ResourceFormats.h"
#include "platform/user/UserTypes.h"

// Dialog template styles (the low word of the dialog's style).
enum : DWORD {
    DS_ABSALIGN = 0x0001,
    DS_SYSMODAL = 0x0002,
    DS_3DLOOK = 0x0004,
    DS_FIXEDSYS = 0x0008,
    DS_NOFAILCREATE = 0x0010,
    DS_LOCALEDIT = 0x0020,
    DS_SETFONT = 0x0040,
    DS_MODALFRAME = 0x0080,
    DS_NOIDLEMSG = 0x0100,
    DS_SETFOREGROUND = 0x0200,
    DS_CONTROL = 0x0400,
    DS_CENTER = 0x0800,
    DS_CENTERMOUSE = 0x1000,
    DS_CONTEXTHELP = 0x2000,
    DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS,
};

// A visible child control of a template made in code, in dialog units.
inline DialogItem DialogControl(const char* cls, const char* text, DWORD id, DWORD style, SHORT x, SHORT y, SHORT cx,
                                SHORT cy)
{
    DialogItem item;
    item.className = cls;
    item.text = text;
    item.id = id;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

// The dialog class ("#32770"); its window procedure is DefDlgProc.
inline constexpr const char* WC_DIALOG = "#32770";

// TRUE when the message was handled (the answer in DWLP_MSGRESULT, except
// for WM_INITDIALOG and WM_CTLCOLOR*, which answer with the return value).
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPCDLGTEMPLATE = const DialogTemplate*;

// Modeless: null when the template is missing or damaged or a control cannot
// be made (unless DS_NOFAILCREATE). WM_INITDIALOG (wParam: the first tab
// stop, lParam: dwInitParam) comes before the function returns; a nonzero
// answer focuses that first tab stop.
HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
inline HWND CreateDialogIndirect(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                                 DLGPROC lpDialogFunc)
{
    return CreateDialogIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0);
}
inline HWND CreateDialog(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc)
{
    return CreateDialogParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}

// Modal: the owner's top-level window is disabled while the dialog runs
// (user::RunModalLoop) and enabled and activated again after. Returns the
// EndDialog result, -1 when the dialog could not be made or died unended.
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
inline INT_PTR DialogBox(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc)
{
    return DialogBoxParam(hInstance, lpTemplateName, hWndParent, lpDialogFunc, 0);
}
// Ends a modal dialog's loop with nResult; a modeless one is only hidden.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);

LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);

// Dialog keyboard handling for a message meant for hDlg or one of its
// descendants: Tab / Shift+Tab, arrows within a group, Enter (the focused
// push button, else the default one, else IDOK), Esc (IDCANCEL) and
// mnemonics, each unless the focused control's WM_GETDLGCODE asks for the
// key. Other messages for the dialog are translated and dispatched here.
// FALSE for messages meant for other windows.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);

// ---- Dialog items ----
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// *lpTranslated FALSE for text that is no number in range.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

namespace user {

// Placement of top-level windows as the dialog manager does it, for the
// boxes that are no dialogs: the top-left corner moved so that a window of
// this size lies inside the work area, and the corner that centres it over
// the owner's window rectangle (the work area's when the owner is missing,
// hidden or minimised), kept inside the work area.
POINT KeptInWorkArea(POINT at, SIZE size);
POINT CentredOverOwner(HWND owner, SIZE size);

}  // namespace user
