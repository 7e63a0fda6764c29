#include "platform/afx/DDX.h"

#include "platform/afx/CWnd.h"
#include "platform/base/CException.h"
#include "platform/base/Locale.h"
#include "platform/base/UiServices.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "platform/user/controls/ControlTypes.h"
#include "platform/user/controls/DateTimeTypes.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CTime.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException();
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // Loading has no user to send back; the caller still learns of it.
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        HWND hWndLast = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), m_idLastControl);
        if (hWndLast != nullptr) {
            ::SetFocus(hWndLast);
            if (m_bEditLastControl)
                ::SendMessage(hWndLast, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

namespace {

AFX_DECIMAL_SEPARATOR_PROC g_pfnDecimalSeparator = nullptr;

CString WindowText(HWND hWnd)
{
    int nLen = ::GetWindowTextLength(hWnd);
    CString text;
    if (nLen > 0) {
        std::string buffer(static_cast<std::size_t>(nLen) + 1, '\0');
        int nGot = ::GetWindowText(hWnd, buffer.data(), nLen + 1);
        text = CString(buffer.data(), nGot < 0 ? 0 : nGot);
    }
    return text;
}

[[noreturn]] void FailWith(CDataExchange* pDX, UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt);
    pDX->Fail();
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v';
}

// The whole text as one integer with blanks around it allowed.
bool ParseSigned(const CString& text, long long& value)
{
    const char* p = text.GetString();
    while (IsBlank(*p))
        ++p;
    if (*p == '\0')
        return false;
    if (!(*p == '-' || *p == '+' || (*p >= '0' && *p <= '9')))
        return false;
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE)
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0')
        return false;
    value = parsed;
    return true;
}

// 1: parsed; 0: not an integer; -1: negative.
int ParseUnsigned(const CString& text, unsigned long long& value)
{
    const char* p = text.GetString();
    while (IsBlank(*p))
        ++p;
    if (*p == '-') {
        long long negative = 0;
        return ParseSigned(text, negative) ? (negative == 0 ? (value = 0, 1) : -1) : 0;
    }
    if (!(*p == '+' || (*p >= '0' && *p <= '9')))
        return 0;
    errno = 0;
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(p, &end, 10);
    if (end == p || errno == ERANGE)
        return 0;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0')
        return 0;
    value = parsed;
    return 1;
}

template <class T>
void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseSigned(WindowText(hWndCtrl), parsed) || parsed < static_cast<long long>(std::numeric_limits<T>::min()) ||
            parsed > static_cast<long long>(std::numeric_limits<T>::max()))
            FailWith(pDX, AFX_IDP_PARSE_INT);
        value = static_cast<T>(parsed);
    } else {
        AfxSetWindowText(hWndCtrl, std::to_string(static_cast<long long>(value)).c_str());
    }
}

template <class T>
void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        unsigned long long parsed = 0;
        int result = ParseUnsigned(WindowText(hWndCtrl), parsed);
        if (result < 0)
            FailWith(pDX, AFX_IDP_PARSE_UINT);
        if (result == 0 || parsed > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
            FailWith(pDX, AFX_IDP_PARSE_INT);
        value = static_cast<T>(parsed);
    } else {
        AfxSetWindowText(hWndCtrl, std::to_string(static_cast<unsigned long long>(value)).c_str());
    }
}

CString FormatReal(double value, int nDigits)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", nDigits, value);
    char chSeparator = AfxGetDataExchangeDecimalSeparator();
    if (chSeparator != '.') {
        if (char* dot = std::strchr(buffer, '.'))
            *dot = chSeparator;
    }
    return CString(buffer);
}

void ExchangeReal(CDataExchange* pDX, int nIDC, double& value, int nDigits, double maxMagnitude)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double parsed = 0;
        if (!AfxParseDouble(WindowText(hWndCtrl), AfxGetDataExchangeDecimalSeparator(), &parsed) ||
            std::fabs(parsed) > maxMagnitude)
            FailWith(pDX, AFX_IDP_PARSE_REAL);
        value = parsed;
    } else {
        AfxSetWindowText(hWndCtrl, FormatReal(value, nDigits));
    }
}

[[noreturn]] void FailMinMax(CDataExchange* pDX, UINT nIDPrompt, const CString& minText, const CString& maxText)
{
    CString prompt;
    AfxFormatString2(prompt, nIDPrompt, minText, maxText);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

template <class T>
void CheckIntegerRange(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    auto text = [](T v) {
        if constexpr (std::numeric_limits<T>::is_signed)
            return CString(std::to_string(static_cast<long long>(v)).c_str());
        else
            return CString(std::to_string(static_cast<unsigned long long>(v)).c_str());
    };
    FailMinMax(pDX, AFX_IDP_PARSE_INT_RANGE, text(minVal), text(maxVal));
}

void CheckRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int nDigits)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    FailMinMax(pDX, AFX_IDP_PARSE_REAL_RANGE, FormatReal(minVal, nDigits), FormatReal(maxVal, nDigits));
}

void ReplaceAll(CString& text, LPCTSTR lpszMarker, LPCTSTR lpszWith)
{
    text.Replace(lpszMarker, lpszWith != nullptr ? lpszWith : "");
}

}  // namespace

void AfxSetDataExchangeDecimalSeparator(AFX_DECIMAL_SEPARATOR_PROC pfn)
{
    g_pfnDecimalSeparator = pfn;
}

char AfxGetDataExchangeDecimalSeparator()
{
    return g_pfnDecimalSeparator != nullptr ? g_pfnDecimalSeparator() : AfxGetUserDecimalSeparator();
}

void AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew)
{
    CString wanted = lpszNew != nullptr ? lpszNew : "";
    if (WindowText(hWndCtrl) != wanted)
        ::SetWindowText(hWndCtrl, wanted);
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    CString format;
    format.LoadString(nIDS);
    ReplaceAll(format, "%1", lpsz1);
    rString = format;
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString format;
    format.LoadString(nIDS);
    // One pass, so a %2 inside the first argument stays as typed.
    CString result;
    for (int i = 0; i < format.GetLength(); ++i) {
        if (format[i] == '%' && i + 1 < format.GetLength() && (format[i + 1] == '1' || format[i + 1] == '2')) {
            LPCTSTR arg = format[i + 1] == '1' ? lpsz1 : lpsz2;
            result += arg != nullptr ? arg : "";
            ++i;
        } else {
            result += format[i];
        }
    }
    rString = result;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        AfxSetWindowText(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseSigned(WindowText(hWndCtrl), parsed) || parsed < 0 || parsed > 255)
            FailWith(pDX, AFX_IDP_PARSE_BYTE);
        value = static_cast<BYTE>(parsed);
    } else {
        AfxSetWindowText(hWndCtrl, std::to_string(static_cast<int>(value)).c_str());
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeUnsigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value) { ExchangeUnsigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value) { ExchangeSigned(pDX, nIDC, value); }
void DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value) { ExchangeUnsigned(pDX, nIDC, value); }

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    double d = value;
    ExchangeReal(pDX, nIDC, d, FLT_DIG, FLT_MAX);
    value = static_cast<float>(d);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, DBL_DIG, DBL_MAX);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        if (value < 0 || value > 2)
            value = 0;   // nothing else a check box can show
        ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = -1;
    int iButton = 0;
    do {
        if ((::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    index = iButton;
            } else {
                ::SendMessage(hWndCtrl, BM_SETCHECK, iButton == index ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++iButton;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && (::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP) == 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace {

CString ListItemText(HWND hWndCtrl, UINT lenMsg, UINT textMsg, int nIndex)
{
    LRESULT nLen = ::SendMessage(hWndCtrl, lenMsg, static_cast<WPARAM>(nIndex), 0);
    if (nLen <= 0)
        return CString();
    std::string buffer(static_cast<std::size_t>(nLen) + 1, '\0');
    LRESULT nGot = ::SendMessage(hWndCtrl, textMsg, static_cast<WPARAM>(nIndex),
                                 reinterpret_cast<LPARAM>(buffer.data()));
    return nGot > 0 ? CString(buffer.data(), static_cast<int>(nGot)) : CString();
}

void SaveComboString(HWND hWndCtrl, CString& value)
{
    // A combo with an edit answers with what was typed.
    if (::GetWindowTextLength(hWndCtrl) > 0) {
        value = WindowText(hWndCtrl);
        return;
    }
    int nIndex = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
    value = nIndex != CB_ERR ? ListItemText(hWndCtrl, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex) : CString();
}

}  // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        SaveComboString(hWndCtrl, value);
    } else if (::SendMessage(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
        AfxSetWindowText(hWndCtrl, value);
    }
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        SaveComboString(hWndCtrl, value);
    } else if (!value.IsEmpty()) {
        LRESULT nIndex = ::SendMessage(hWndCtrl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(value.GetString()));
        if (nIndex == CB_ERR)
            AfxSetWindowText(hWndCtrl, value);
        else
            ::SendMessage(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int nIndex = static_cast<int>(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
        value = nIndex != LB_ERR ? ListItemText(hWndCtrl, LB_GETTEXTLEN, LB_GETTEXT, nIndex) : CString();
    } else {
        // Selects nothing when no item starts with the value.
        ::SendMessage(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(value.GetString()));
    }
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        DDX_LBString(pDX, nIDC, value);
    } else {
        LRESULT nIndex = ::SendMessage(hWndCtrl, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(value.GetString()));
        ::SendMessage(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(nIndex == LB_ERR ? -1 : nIndex), 0);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) { CheckIntegerRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) { CheckIntegerRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { CheckIntegerRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) { CheckIntegerRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) { CheckIntegerRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxULong(CDataExchange* pDX, unsigned long value, unsigned long minVal, unsigned long maxVal) { CheckIntegerRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) { CheckIntegerRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal) { CheckIntegerRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal) { CheckIntegerRange(pDX, value, minVal, maxVal); }

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() <= nChars)
            return;
        CString prompt;
        AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, std::to_string(nChars).c_str());
        AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        pDX->Fail();
    }
    // The edit of the DDX call just before.
    if (pDX->m_idLastControl != 0 && pDX->m_bEditLastControl) {
        HWND hWndLast = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), pDX->m_idLastControl);
        ::SendMessage(hWndLast, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}

namespace {

// GUI-thread state: exchanges run on the window's thread.
HWND g_hLockoutNotifyWindow = nullptr;

}  // namespace

HWND AfxGetLockoutNotifyWindow()
{
    return g_hLockoutNotifyWindow;
}

BOOL AfxUpdateData(CWnd* pWnd, BOOL bSaveAndValidate, const std::function<void(CDataExchange*)>& exchange)
{
    CDataExchange dx(pWnd, bSaveAndValidate);
    HWND hWndOldLockout = g_hLockoutNotifyWindow;
    g_hLockoutNotifyWindow = pWnd->GetSafeHwnd();
    BOOL bOK = FALSE;
    try {
        exchange(&dx);
        bOK = TRUE;
    } catch (CUserException* e) {
        // Already reported to the user.
        e->Delete();
    }
    g_hLockoutNotifyWindow = hWndOldLockout;
    return bOK;
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    SYSTEMTIME st{};
    if (pDX->m_bSaveAndValidate) {
        const LRESULT result = ::SendMessage(hWndCtrl, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
        if (result == GDT_VALID)
            value = COleDateTime(st);
        else
            value.SetStatus(result == GDT_NONE ? COleDateTime::null : COleDateTime::invalid);
        return;
    }
    if (value.GetStatus() == COleDateTime::valid && value.GetAsSystemTime(st))
        ::SendMessage(hWndCtrl, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    else
        ::SendMessage(hWndCtrl, DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    SYSTEMTIME st{};
    if (pDX->m_bSaveAndValidate) {
        if (::SendMessage(hWndCtrl, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
            value = CTime(st);
        return;
    }
    if (value.GetAsSystemTime(st))
        ::SendMessage(hWndCtrl, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}
