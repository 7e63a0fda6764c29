#include "model/CRegistryStringValue.h"

#include <vector>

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

CRegistryStringValue::~CRegistryStringValue()
{
    if (m_hKey != nullptr)
        RegCloseKey(m_hKey);
}

CString CRegistryStringValue::ReadValue()
{
    if (RegOpenKeyEx(m_hRoot, m_strKeyPath, 0, KEY_READ, &m_hKey) != ERROR_SUCCESS) {
        m_hKey = nullptr;
        return m_strDefault;
    }
    CString strResult = m_strDefault;
    DWORD dwType = 0;
    DWORD cbData = 0;
    if (RegQueryValueEx(m_hKey, m_strValueName, nullptr, &dwType, nullptr, &cbData) == ERROR_SUCCESS &&
        (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        std::vector<BYTE> data(cbData + 1, 0);
        if (RegQueryValueEx(m_hKey, m_strValueName, nullptr, &dwType, data.data(), &cbData) == ERROR_SUCCESS) {
            m_strValue = reinterpret_cast<LPCTSTR>(data.data());
            m_bRead = TRUE;
            strResult = m_strValue;
        }
    }
    RegCloseKey(m_hKey);
    m_hKey = nullptr;
    return strResult;
}

CString CRegistryStringValue::GetValue()
{
    if (!m_bRead || m_bAlwaysReread)
        return ReadValue();
    return m_strValue;
}
