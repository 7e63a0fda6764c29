/*
 * Checks a web address or folder path and starts the opener program with it as the single
 * argument. The check comes first: a refused string yields -1 and no process is started. The two
 * Spawn functions of the header hand the child's process id to the caller, who then has to collect
 * its exit, while OpenWebAddress and OpenFolder pass the id to Detach, which waits on a thread of
 * its own.
 */
#include "platform/base/ExternalOpener.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace {

CString g_strOpener = "xdg-open";

BOOL HasControlCharacters(const CString& strText, BOOL bBlanksToo)
{
    for (int i = 0; i < strText.GetLength(); ++i) {
        // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative, compare
        // below ' ' and count as a control character.
        const unsigned char ch = static_cast<unsigned char>(strText[i]);
        if (ch < ' ' || ch == 0x7F || (bBlanksToo && ch == ' '))
            return TRUE;
    }
    return FALSE;
}

int Spawn(const CString& strArgument)
{
    const CString strProgram = g_strOpener;
    char* argv[] = {const_cast<char*>(strProgram.GetString()), const_cast<char*>(strArgument.GetString()), nullptr};
    // The opener may outlive the program: it must not keep our files open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    const int nError = posix_spawnp(&pid, strProgram.GetString(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return nError == 0 ? static_cast<int>(pid) : -1;
}

BOOL Detach(int nPid)
{
    if (nPid <= 0)
        return FALSE;
    // An exited child stays a zombie until somebody waits for it. The thread takes the id by value
    // because it outlives this call.
    std::thread([nPid] {
        int nStatus = 0;
        waitpid(static_cast<pid_t>(nPid), &nStatus, 0);
    }).detach();
    return TRUE;
}

} // namespace

BOOL IsWebAddress(LPCTSTR lpszAddress)
{
    if (lpszAddress == nullptr)
        return FALSE;
    const CString strAddress = lpszAddress;
    int nHost = 0;
    if (strAddress.Left(7).CompareNoCase("http://") == 0)
        nHost = 7;
    else if (strAddress.Left(8).CompareNoCase("https://") == 0)
        nHost = 8;
    else
        return FALSE;
    if (strAddress.GetLength() <= nHost || strAddress[nHost] == '/')
        return FALSE;
    return !HasControlCharacters(strAddress, TRUE);
}

BOOL IsOpenableFolder(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || lpszPath[0] != '/')
        return FALSE;
    const CString strPath = lpszPath;
    if (HasControlCharacters(strPath, FALSE))
        return FALSE;
    struct stat info {};
    return ::stat(lpszPath, &info) == 0 && S_ISDIR(info.st_mode);
}

void SetWebPageOpener(LPCTSTR lpszProgram)
{
    g_strOpener = lpszProgram != nullptr && *lpszProgram != '\0' ? lpszProgram : "xdg-open";
}

int SpawnWebPageOpener(LPCTSTR lpszAddress)
{
    return IsWebAddress(lpszAddress) ? Spawn(lpszAddress) : -1;
}

int SpawnFolderOpener(LPCTSTR lpszPath)
{
    return IsOpenableFolder(lpszPath) ? Spawn(lpszPath) : -1;
}

BOOL OpenWebAddress(LPCTSTR lpszAddress)
{
    return Detach(SpawnWebPageOpener(lpszAddress));
}

BOOL OpenFolder(LPCTSTR lpszPath)
{
    return Detach(SpawnFolderOpener(lpszPath));
}
