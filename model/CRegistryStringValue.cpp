#include "model/CRegistryStringValue.h"

namespace {

CString TrimBackslashes(CString text)
{
    text.Trim('\\');
    return text;
}

}  // namespace

CRegistryStringValue::CRegistryStringValue(LPCTSTR lpszFullPath, LPCTSTR lpszDefault, BOOL bAlwaysReread,
                                           HKEY hRoot)
    : m_hRoot(hRoot), m_strDefault(lpszDefault), m_bAlwaysReread(bAlwaysReread)
{
    CString strPath(lpszFullPath);
    strPath.TrimRight('\\');
    const int nLast = strPath.ReverseFind('\\');
    if (nLast >= 0) {
        m_strKeyPath = TrimBackslashes(strPath.Left(nLast));
        m_strValueName = TrimBackslashes(strPath.Mid(nLast + 1));
    } else {
        m_strValueName = TrimBackslashes(strPath);
    }
    ReadValue();
}

CString CRegistryStringValue::ReadValue()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(m_hRoot, m_strKeyPath, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return m_strDefault;
    CString strValue;
    const LONG nError = AfxRegQueryString(hKey, m_strValueName, strValue);
    RegCloseKey(hKey);
    if (nError != ERROR_SUCCESS)
        return m_strDefault;
    m_strValue = strValue;
    m_bRead = TRUE;
    return m_strValue;
}

CString CRegistryStringValue::GetValue()
{
    if (!m_bRead || m_bAlwaysReread)
        return ReadValue();
    return m_strValue;
}
