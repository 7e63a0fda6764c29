/*
 * Carries out a shell file operation by splitting the path lists, choosing the handler for the
 * requested function and working through the sources in order. COperation wraps the caller's
 * structure for one call and reports refusals and failures back through its fAnyOperationsAborted.
 * Failures of a step pass through Fail, which sets that flag, shows the message unless told not
 * to, and hands back the error code to return. Bad parameters return before any file is touched,
 * without a message.
 */
#include "platform/base/ShellFileOperation.h"

#include "platform/base/FileSystem.h"
#include "platform/base/LastError.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/UiServices.h"

#include <cstring>
#include <vector>

namespace {

std::vector<CString> SplitList(LPCSTR list)
{
    std::vector<CString> paths;
    if (list == nullptr)
        return paths;
    // Each step jumps past one path and its NUL; an empty string ends the list. "a\0b\0\0" gives a
    // and b. The second closing NUL is required, or the loop would read on beyond the list.
    for (LPCSTR p = list; *p != '\0'; p += std::strlen(p) + 1)
        paths.emplace_back(p);
    return paths;
}

BOOL IsFolder(const CString& path)
{
    const DWORD attributes = GetFileAttributes(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

CString Reason(DWORD err)
{
    const CString text = AfxGetSystemErrorText(err);
    return text.IsEmpty() ? CString("An error occurred.") : text;
}

// A folder with everything in it, or one file; 0 or the first error.
DWORD CopyTree(const CString& from, const CString& to)
{
    if (!IsFolder(from))
        return CopyFile(from, to, FALSE) ? 0 : GetLastError();
    // An existing target folder is reused and merged into: files of the same name are overwritten,
    // and others already there remain.
    if (!IsFolder(to) && !CreateDirectory(to, nullptr))
        return GetLastError();
    WIN32_FIND_DATA data{};
    HANDLE hFind = FindFirstFile(AfxPathCombine(from, "*"), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    DWORD err = 0;
    do {
        // Following "." or ".." would recurse into the same folder or its parent. The continue
        // still runs the loop condition, which fetches the next name.
        if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0)
            continue;
        err = CopyTree(AfxPathCombine(from, data.cFileName), AfxPathCombine(to, data.cFileName));
    } while (err == 0 && FindNextFile(hFind, &data));
    FindClose(hFind);
    return err;
}

class COperation {
public:
    explicit COperation(SHFILEOPSTRUCTA& op) : m_op(op) {}

    int Run()
    {
        m_op.fAnyOperationsAborted = FALSE;
        const std::vector<CString> sources = SplitList(m_op.pFrom);
        // The range test relies on the four FO_ values being consecutive, 1 to 4.
        if (sources.empty() || m_op.wFunc < FO_MOVE || m_op.wFunc > FO_RENAME)
            return ERROR_INVALID_PARAMETER;
        if (m_op.wFunc == FO_DELETE)
            return Delete(sources);
        const std::vector<CString> targets = SplitList(m_op.pTo);
        if (targets.empty())
            return ERROR_INVALID_PARAMETER;
        if (m_op.wFunc == FO_RENAME)
            return Rename(sources.front(), targets.front());
        return Transfer(sources, targets);
    }

private:
    const char* Caption() const
    {
        switch (m_op.wFunc) {
        case FO_MOVE: return "Move";
        case FO_COPY: return "Copy";
        case FO_DELETE: return "Delete";
        default: return "Rename";
        }
    }

    bool Confirm(const CString& question) const
    {
        if ((m_op.fFlags & FOF_NOCONFIRMATION) != 0)
            return true;
        return AfxGetUiServices().MessageBox(question, Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    }

    int Fail(DWORD err, const CString& text)
    {
        m_op.fAnyOperationsAborted = TRUE;
        if ((m_op.fFlags & FOF_NOERRORUI) == 0)
            AfxGetUiServices().MessageBox(text, Caption(), MB_OK | MB_ICONERROR);
        return static_cast<int>(err);
    }

    int FailOnLastError(const CString& path)
    {
        // Read before the message is built, because calls made on the way could change the last
        // error. For the same reason this must be called straight after the failing call.
        const DWORD err = GetLastError();
        return Fail(err, "\"" + path + "\": " + Reason(err));
    }

    int Delete(const std::vector<CString>& sources)
    {
        CString question;
        if (sources.size() == 1)
            question = "Move \"" + AfxPathFileName(sources.front()) + "\" to the trash?";
        else
            question.Format("Move these %d items to the trash?", static_cast<int>(sources.size()));
        // One question covers the whole list and comes before anything is moved, so declining
        // leaves every source in place.
        if (!Confirm(question)) {
            m_op.fAnyOperationsAborted = TRUE;
            return 0;
        }
        for (const CString& path : sources) {
            if (!PathFileExists(path))
                return Fail(ERROR_FILE_NOT_FOUND, "\"" + path + "\": " + Reason(ERROR_FILE_NOT_FOUND));
            CString error;
            if (!AfxGetUiServices().MoveToTrash(path, error))
                return Fail(ERROR_ACCESS_DENIED,
                            "\"" + path + "\" could not be moved to the trash and was not deleted.\n" + error);
        }
        return 0;
    }

    int Rename(const CString& source, const CString& target)
    {
        if (!MoveFile(source, target))
            return FailOnLastError(source);
        return 0;
    }

    int Transfer(const std::vector<CString>& sources, const std::vector<CString>& targets)
    {
        const bool multiple = (m_op.fFlags & FOF_MULTIDESTFILES) != 0;
        if (multiple && targets.size() != sources.size())
            return ERROR_INVALID_PARAMETER;
        // One destination for several sources, or an existing folder, takes them by name.
        const CString& folder = targets.front();
        // Decided once, before the loop can create the folder. Sources /a/x and /a/y with target
        // /b give /b/x and /b/y. A single /a/x goes to /b/x if /b is a folder, otherwise it
        // becomes /b itself.
        const bool intoFolder = !multiple && (sources.size() > 1 || IsFolder(folder));
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const CString& source = sources[i];
            const CString target =
                multiple ? targets[i] : intoFolder ? AfxPathCombine(folder, AfxPathFileName(source)) : folder;
            if (!PathFileExists(source))
                return Fail(ERROR_FILE_NOT_FOUND, "\"" + source + "\": " + Reason(ERROR_FILE_NOT_FOUND));
            // Comes after the source check, so a missing first source does not leave a new empty
            // folder behind. Later rounds find the folder already there.
            if (intoFolder && !IsFolder(folder) && !CreateDirectory(folder, nullptr))
                return FailOnLastError(folder);
            // Declining skips just this item and the loop goes on, so the call can return 0 with
            // the flag set although other items were transferred.
            if (PathFileExists(target) && !Confirm("\"" + target + "\" already exists. Replace it?")) {
                m_op.fAnyOperationsAborted = TRUE;
                continue;
            }
            // CopyTree returns its error as a value, whereas MoveFileEx leaves it in the last
            // error, hence the two ways of failing. Replacing is allowed in both because an
            // existing target has been dealt with above.
            if (m_op.wFunc == FO_COPY) {
                if (const DWORD err = CopyTree(source, target); err != 0)
                    return Fail(err, "\"" + source + "\": " + Reason(err));
            } else if (!MoveFileEx(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
                return FailOnLastError(source);
            }
        }
        return 0;
    }

    // The caller's own structure, not a copy, so the abort flag set here is what the caller sees.
    SHFILEOPSTRUCTA& m_op;
};

}  // namespace

int SHFileOperationA(LPSHFILEOPSTRUCTA lpFileOp)
{
    if (lpFileOp == nullptr)
        return ERROR_INVALID_PARAMETER;
    return COperation(*lpFileOp).Run();
}
