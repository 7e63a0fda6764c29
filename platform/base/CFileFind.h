#pragma once
// Walks the files that match a pattern, over FindFirstFile/FindNextFile.
// As in the framework, FindFile only starts the search: call FindNextFile
// before reading the first match. FindNextFile returns FALSE when the file
// it moved to is the last one; that file is still valid.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/FileSystem.h"

class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind();
    ~CFileFind() override;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // Null means "*.*". FALSE when nothing matches (GetLastError says why).
    BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    virtual BOOL FindNextFile();
    void Close();

    // The found file's name, its name without the extension, its folder
    // (absolute, with the case found on disk and a trailing '/') and its
    // full path.
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetRoot() const;
    CString GetFilePath() const;

    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
    BOOL GetLastAccessTime(FILETIME* pTimeStamp) const;
    BOOL GetCreationTime(FILETIME* pTimeStamp) const;
    BOOL GetLastWriteTime(CTime& refTime) const;
    BOOL GetLastAccessTime(CTime& refTime) const;
    BOOL GetCreationTime(CTime& refTime) const;

    // TRUE when the found file has any attribute in dwMask.
    BOOL MatchesMask(DWORD dwMask) const;
    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }

private:
    BOOL GetTime(const FILETIME& source, FILETIME* pTimeStamp) const;
    BOOL GetTime(const FILETIME& source, CTime& refTime) const;

    HANDLE m_hFind;
    WIN32_FIND_DATA m_found;     // the file the caller reads
    WIN32_FIND_DATA m_next;      // read ahead, to know whether m_found is the last
    BOOL m_bHasFound;
    BOOL m_bHasNext;
    CString m_strRoot;
};
