/*
 * Finds and checks the files of a model-B medium without changing it. The folder functions build
 * their paths from the root, ListFiles gives the names inside such a folder, and the remaining
 * functions read a person record, take a date from a file name or test whether a name or path may
 * be used. The functions share no state, and file system errors come back as FALSE or as a shorter
 * list. An unfit user name yields an empty folder, which FolderExists answers with FALSE.
 */
#include "dialogs/transfer/ModelBMedium.h"

#include "model/OutputFormats.h"
#include "platform/base/PathHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace modelbmedium {

namespace {

fs::path NativeOf(const CString& strPath)
{
    return fs::path(AfxNativePath(strPath).GetString());
}

}  // namespace

CString RootWithSeparator(const CString& strRoot)
{
    // Either kind of slash counts as a separator. An empty root stays empty, so it does not turn
    // into the file system's root "/".
    CString strResult = strRoot;
    if (!strResult.IsEmpty() && strResult[strResult.GetLength() - 1] != '/' &&
        strResult[strResult.GetLength() - 1] != '\\')
        strResult += '/';
    return strResult;
}

CString PersonsFolder(const CString& strRoot)
{
    return RootWithSeparator(strRoot) + PersonsFolderName;
}

CString SessionFilesFolder(const CString& strRoot)
{
    return RootWithSeparator(strRoot) + SessionFilesFolderName;
}

BOOL FolderExists(const CString& strFolder)
{
    if (strFolder.IsEmpty())
        return FALSE;
    std::error_code ec;
    return fs::is_directory(NativeOf(strFolder), ec) ? TRUE : FALSE;
}

std::vector<CString> ListFiles(const CString& strFolder, LPCTSTR lpszExtension)
{
    std::vector<CString> names;
    std::error_code ec;
    // An error when opening the folder leaves the list empty; one while stepping on ends it with
    // the names found so far.
    for (fs::directory_iterator it(NativeOf(strFolder), ec), end; !ec && it != end; it.increment(ec)) {
        // Has its own error code, so that one unreadable entry is skipped instead of ending the
        // loop.
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const CString strName(it->path().filename().string().c_str());
        if (AfxPathExtension(strName).CompareNoCase(lpszExtension) == 0)
            names.push_back(strName);
    }
    // The directory iterator promises no order.
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return names;
}

BOOL ReadPersonRecord(const CString& strPath, std::vector<BYTE>& record)
{
    record.clear();
    std::ifstream in(NativeOf(strPath), std::ios::binary);
    if (!in)
        return FALSE;
    // Reads 50 + 2488 = 2538 bytes and drops the first 50. A shorter file leaves the record empty;
    // bytes beyond 2538 are ignored.
    std::vector<BYTE> bytes(static_cast<size_t>(PersonRecordOffset + 2488));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        return FALSE;
    record.assign(bytes.begin() + PersonRecordOffset, bytes.end());
    return TRUE;
}

BOOL IsPlainUserName(const CString& strUserName)
{
    CString strName = strUserName;
    strName.TrimRight(' ');
    // Finding ".." anywhere refuses the name, so "a..b" is not plain either.
    if (strName.IsEmpty() || strName == "." || strName.Find("..") >= 0)
        return FALSE;
    for (int i = 0; i < strName.GetLength(); ++i) {
        // Without the cast, letters above 0x7F could be negative and would be refused as control
        // characters.
        const auto c = static_cast<unsigned char>(strName[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return FALSE;
    }
    return TRUE;
}

CString SessionFolder(const CString& strRoot, const CString& strUserName)
{
    if (!IsPlainUserName(strUserName))
        return CString();
    CString strName = strUserName;
    strName.TrimRight(' ');
    return SessionFilesFolder(strRoot) + strName + "/";
}

BOOL SessionDateTime(const CString& strFileName, COleDateTime& dateTime)
{
    // The same reading as the one the lists show: "DD.MM.YYYY hh:mm:ss".
    CString strText;
    FormatFileNameDateTime(strText, strFileName, 1);
    if (strText.GetLength() != 19)
        return FALSE;
    const auto number = [&](int nStart, int nCount) { return atoi(strText.Mid(nStart, nCount)); };
    COleDateTime result;
    // "05.03.2024 14:07:09" gives 2024 from position 6, 3 from position 3 and 5 from position 0. A
    // date that does not exist makes SetDateTime return nonzero, and the caller's dateTime stays
    // as it was.
    if (result.SetDateTime(number(6, 4), number(3, 2), number(0, 2), number(11, 2), number(14, 2), number(17, 2)) != 0)
        return FALSE;
    dateTime = result;
    return TRUE;
}

BOOL IsInsideFolder(const CString& strPath, const CString& strFolder)
{
    std::error_code ec;
    // Links are resolved in both paths before they are compared, so a link that leads out shows
    // its real target.
    const fs::path file = fs::weakly_canonical(NativeOf(strPath), ec);
    if (ec)
        return FALSE;
    const fs::path folder = fs::weakly_canonical(NativeOf(strFolder), ec);
    if (ec)
        return FALSE;
    const fs::path relative = file.lexically_relative(folder);
    // "/r/S/a/b.zse" against "/r/S" gives "a/b.zse" and passes; "/r/T/b.zse" gives "../T/b.zse"
    // and fails. The folder itself gives "." and fails as no regular file.
    return !relative.empty() && *relative.begin() != ".." && fs::is_regular_file(file, ec) ? TRUE : FALSE;
}

}  // namespace modelbmedium
