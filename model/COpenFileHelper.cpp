#include "model/COpenFileHelper.h"

#include "platform/base/CException.h"

COpenFileHelper::COpenFileHelper(const COpenFileHelper& other)
{
    *this = other;
}

COpenFileHelper& COpenFileHelper::operator=(const COpenFileHelper& other)
{
    if (&other == this)
        return *this;
    RemoveAll();
    m_nNumber1 = other.m_nNumber1;
    m_nNumber2 = other.m_nNumber2;
    m_nByName = other.m_nByName;
    m_entries.reserve(other.m_entries.size());
    for (const auto& entry : other.m_entries)
        m_entries.push_back(std::make_unique<COpenFile>(*entry));
    return *this;
}

COpenFileHelper::~COpenFileHelper() = default;

COpenFile* COpenFileHelper::AddFile(LPCTSTR lpszFileName, LPCTSTR lpszLastName, LPCTSTR lpszFirstName,
                                    LPCTSTR lpszSubDeviceType)
{
    auto entry = std::make_unique<COpenFile>();
    entry->m_strFileName = lpszFileName;
    entry->m_strLastName = lpszLastName;
    entry->m_strFirstName = lpszFirstName;
    entry->m_strSubDeviceType = lpszSubDeviceType;
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

COpenFile* COpenFileHelper::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        AfxThrowInvalidArgException();
    return m_entries[static_cast<size_t>(nIndex)].get();
}

int COpenFileHelper::FindFile(LPCTSTR lpszLastName, LPCTSTR lpszFirstName) const
{
    const CString strLast(lpszLastName);
    const CString strFirst(lpszFirstName);
    for (int i = 0; i < GetCount(); ++i) {
        const COpenFile& entry = *m_entries[static_cast<size_t>(i)];
        if (entry.m_strLastName.CompareNoCase(strLast) == 0 && entry.m_strFirstName.CompareNoCase(strFirst) == 0)
            return i;
    }
    return -1;
}

void COpenFileHelper::RemoveAll()
{
    m_entries.clear();
    m_nNumber1 = 0;
    m_nNumber2 = 0;
    m_nByName = 0;
}

ULONGLONG COpenFileHelper::GetWindowType() const
{
    return static_cast<ULONGLONG>(static_cast<DWORD>(m_nNumber1)) |
           (static_cast<ULONGLONG>(static_cast<DWORD>(m_nNumber2)) << 32);
}

void COpenFileHelper::SetWindowType(ULONGLONG nWindowType)
{
    m_nNumber1 = static_cast<int>(static_cast<DWORD>(nWindowType & 0xFFFFFFFFu));
    m_nNumber2 = static_cast<int>(static_cast<DWORD>(nWindowType >> 32));
}
