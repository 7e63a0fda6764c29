#pragma once
// Dialog data exchange: moving values between member variables and the
// controls of a dialog (or of any window with child controls), with the
// validation that refuses a value with a message and puts the user back
// into the offending control.
//
// A DDV call validates the control of the DDX call just before it. A
// failed exchange has shown its message already and throws CUserException
// (CDataExchange::Fail); UpdateData catches it.
//
// Numbers are shown and read with the program's decimal separator
// (AfxSetDataExchangeDecimalSeparator), the user's one until the program
// installs its own.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <functional>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control with that id becomes the last control (the one DDV
    // checks and Fail returns to); CNotSupportedException when the window
    // has no such control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // When saving: focuses the last control (selecting all of an edit's
    // text); then throws CUserException.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;   // TRUE: controls to variables, with validation
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// CWnd::UpdateData's body: runs exchange(pDX) and answers FALSE when it
// failed (its message shown already). Meanwhile the window's control
// notifications are locked out (AfxGetLockoutNotifyWindow), so texts set
// while loading raise no EN_CHANGE work in the window's own handlers.
BOOL AfxUpdateData(CWnd* pWnd, BOOL bSaveAndValidate, const std::function<void(CDataExchange*)>& exchange);
// The window whose OnCommand ignores control notifications just now (null: none).
HWND AfxGetLockoutNotifyWindow();

// Message ids of the exchange, in the program's string table.
inline constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
inline constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF111;
inline constexpr UINT AFX_IDP_PARSE_REAL = 0xF113;
inline constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 0xF114;
inline constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF115;
inline constexpr UINT AFX_IDP_PARSE_UINT = 0xF116;
inline constexpr UINT AFX_IDP_PARSE_BYTE = 0xF117;

// The decimal separator the exchange shows and reads numbers with; the
// layers above keep theirs and install a getter. NULL goes back to the
// user's separator (AfxGetUserDecimalSeparator).
using AFX_DECIMAL_SEPARATOR_PROC = char (*)();
void AfxSetDataExchangeDecimalSeparator(AFX_DECIMAL_SEPARATOR_PROC pfn);
char AfxGetDataExchangeDecimalSeparator();

// Texts. Load: sets the control's text when it differs; save: reads it.
// Integers allow blanks around them; reals show 15 (float: 6) significant
// digits and read the whole text as one number.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);   // also DWORD
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value);
void DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// Check boxes: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The radio buttons of the group that starts at nIDC (WS_GROUP), counted
// in window order: the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& index);

// Combo and list boxes, through their messages.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Save: the edit text, or the selected item's text. Load: selects the
// first item starting with the value; without one the text is set.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// Load selects only an item equal to the value (case ignored).
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);

// Date-time pickers: the picker's value to and from the variable. An
// unchecked DTS_SHOWNONE picker gives a null COleDateTime (and sets a null
// one); a CTime cannot be null, so an unchecked picker leaves it as it was.
class COleDateTime;
class CTime;
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);

// Subclasses the control into rControl the first time (the wrapper then
// gets the control's messages first); later calls change nothing.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Validation, when saving only: out of range shows "Please enter an
// integer between %1 and %2." (or the real form) and fails.
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxULong(CDataExchange* pDX, unsigned long value, unsigned long minVal, unsigned long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal);
void DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
// Load: limits the edit to nChars (EM_LIMITTEXT). Save: a longer text
// shows "Please enter no more than %1 characters." and fails. Counts bytes,
// as the edit's limit does.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// A string resource with %1 (and %2) replaced; an id without a text gives "".
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);
// Sets a window's text only when it differs (no needless repaint or EN_CHANGE).
void AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew);
