#pragma once
// The list that carries files from the code that chooses them (commands,
// file checks, transfers) to the document and the file list that open them.
// Each entry is one file and, for files that hold several riders, one
// person of it.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

// One file to open, or one file a transfer created.
class COpenFile {
public:
    COpenFile() = default;
    COpenFile(const COpenFile&) = default;
    COpenFile& operator=(const COpenFile&) = default;
    virtual ~COpenFile() = default;

    // Set by the file lists (the personal-file lists write their window type).
    int m_nNumber1 = 0;
    int m_nNumber2 = 0;
    // Sub-device type key ([GENERAL].SubDeviceType) or a description.
    CString m_strSubDeviceType;
    // Full path of the file.
    CString m_strFileName;
    DATE m_date = 0;
    CString m_strFirstName;
    CString m_strLastName;
};

class COpenFileHelper {
public:
    COpenFileHelper() = default;
    COpenFileHelper(const COpenFileHelper& other);
    COpenFileHelper& operator=(const COpenFileHelper& other);
    virtual ~COpenFileHelper();

    // Appends an entry with these values; its numbers and date are 0.
    COpenFile* AddFile(LPCTSTR lpszFileName, LPCTSTR lpszLastName, LPCTSTR lpszFirstName,
                       LPCTSTR lpszSubDeviceType);
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Throws CInvalidArgException for an index outside the list.
    COpenFile* GetAt(int nIndex) const;
    // The first entry of that person, both names without regard to case; -1 when none.
    int FindFile(LPCTSTR lpszLastName, LPCTSTR lpszFirstName) const;
    // Deletes every entry and zeroes the two numbers and the by-name flag.
    void RemoveAll();

    // The two numbers as one window type, the first number the low half.
    ULONGLONG GetWindowType() const;
    void SetWindowType(ULONGLONG nWindowType);

    // Kept for the list's owner; only cleared and copied here.
    int m_nNumber1 = 0;
    int m_nNumber2 = 0;
    // Non-zero when the list holds only the entries of one named person.
    int m_nByName = 0;

private:
    std::vector<std::unique_ptr<COpenFile>> m_entries;
};
