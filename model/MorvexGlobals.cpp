#include "model/MorvexGlobals.h"

#include "platform/base/CException.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InstallationSettings.h"
#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"

#include <cstdint>
#include <vector>

namespace {

CString CurrentDirectory()
{
    const DWORD nNeeded = GetCurrentDirectory(0, nullptr);
    if (nNeeded == 0)
        return CString();
    std::vector<char> buffer(nNeeded + 1, '\0');
    const DWORD nLength = GetCurrentDirectory(static_cast<DWORD>(buffer.size()), buffer.data());
    if (nLength == 0 || nLength >= buffer.size())
        return CString();
    return CString(buffer.data(), static_cast<int>(nLength));
}

// The platform hands out '/' paths; a directory the caller gave with
// backslashes keeps its own style.
char SeparatorOf(const CString& strDirectory)
{
    return strDirectory.Find('\\') >= 0 && strDirectory.Find('/') < 0 ? '\\' : '/';
}

CString WithTrailingSeparator(CString strDirectory)
{
    if (strDirectory.IsEmpty())
        return strDirectory;
    const char chLast = strDirectory[strDirectory.GetLength() - 1];
    if (chLast != '/' && chLast != '\\')
        strDirectory += SeparatorOf(strDirectory);
    return strDirectory;
}

// Before start-up the databases are looked for where the process started.
CString StartPath(LPCTSTR lpszFileName)
{
    return WithTrailingSeparator(CurrentDirectory()) + lpszFileName;
}

CTime LocalMidnightOfNewYear(int nYear)
{
    const CTime midnight(nYear, 1, 1, 0, 0, 0);
    if (midnight.GetTime() == static_cast<time_t>(-1))
        AfxThrowInvalidArgException();
    return midnight;
}

} // namespace

// --- Texts and tables (in the order they are made) ------------------------

const LPCTSTR MonthNames[12] = {
    "January", "February", "March",     "April",   "May",      "Jun",
    "July",    "August",   "September", "Oktober", "November", "December",
};

const char WordDelimiters[] = ";:,.?_'/\"\\@`~!#$%^&*()-=+[{]}|<>";
static_assert(sizeof(WordDelimiters) - 1 == 32, "the delimiter set has 32 characters");

const LPCTSTR PropertyGridValueFormats[PGF_COUNT] = {"%c", "%d", "%d", "%u", "%u", "%f", "%lf"};

UINT PropertyChangedMessage = 0;
UINT PropertyItemChangedMessage = 0;
UINT SelectionChangedMessage = 0;
UINT SetFocusMessage = 0;

CString CurrentLanguageKey;
int CurrentWorkingMode = 0;
CString CurrentSubdeviceTypeKey;
CString RaceTexts[3];

// --- Paths ----------------------------------------------------------------

CString WorkingDirectory;
CString ParametersDatabasePath = StartPath(ParametersDatabaseName);
CString PersonalsDatabasePath = StartPath(PersonalsDatabaseName);
CString PersonalFilesDirectory;
CString UploadDirectory;
CString RaceFilesDirectory;

// --- Constants and the single instance ------------------------------------

const float SquareRootOf3 = std::sqrt(3.0f);

const CTime SessionSliderMinimumTime = LocalMidnightOfNewYear(2000);
const CTime SessionSliderMaximumTime = LocalMidnightOfNewYear(2100);

CReleasedObjectList ReleasedObjects;

HANDLE SingleInstanceMutex = nullptr;
DWORD SingleInstanceMutexError = ERROR_SUCCESS;

// --------------------------------------------------------------------------

BOOL RegisterPropertyGridMessages(MessageRegistrar pfnRegister)
{
    if (pfnRegister == nullptr)
        return FALSE;
    PropertyChangedMessage = pfnRegister(PropertyChangedMessageName);
    PropertyItemChangedMessage = pfnRegister(PropertyItemChangedMessageName);
    SelectionChangedMessage = pfnRegister(SelectionChangedMessageName);
    SetFocusMessage = pfnRegister(SetFocusMessageName);
    return PropertyChangedMessage != 0 && PropertyItemChangedMessage != 0 && SelectionChangedMessage != 0 &&
           SetFocusMessage != 0;
}

BOOL SetWorkingDirectory(LPCTSTR lpszDirectory)
{
    if (lpszDirectory == nullptr || *lpszDirectory == '\0')
        return FALSE;
    WorkingDirectory = WithTrailingSeparator(CString(lpszDirectory));
    return TRUE;
}

BOOL InitWorkingDirectory()
{
    const CString strCurrent = CurrentDirectory();
    return SetWorkingDirectory(strCurrent);
}

void BuildProgramPaths()
{
    const char chSeparator = SeparatorOf(WorkingDirectory);
    const CString strPersonalFiles = CString("PersonalFiles") + chSeparator;
    ParametersDatabasePath = WorkingDirectory + ParametersDatabaseName;
    PersonalsDatabasePath = WorkingDirectory + PersonalsDatabaseName;
    PersonalFilesDirectory = WorkingDirectory + strPersonalFiles;
    UploadDirectory = PersonalFilesDirectory + "TrainingPeaks" + chSeparator;
    RaceFilesDirectory = WorkingDirectory + "RaceFiles" + chSeparator;
}

// --- Database passwords ---------------------------------------------------

namespace {

struct PasswordSetting {
    LPCTSTR lpszName;
    LPCTSTR lpszShipped;
};

PasswordSetting SettingOf(MorvexDatabaseKind kind)
{
    switch (kind) {
    case MorvexDatabaseKind::Parameters:
        return {"ParametersDatabasePassword", "plomkishu"};
    case MorvexDatabaseKind::Personals:
        return {"PersonalsDatabasePassword", "plomkishu"};
    case MorvexDatabaseKind::ActivityFile:
        return {"ActivityFilePassword", "plomkishu"};
    case MorvexDatabaseKind::PersonalFile:
        return {"PersonalFilePassword", "volbet"};
    case MorvexDatabaseKind::RaceFile:
        return {"RaceFilePassword", "volbet"};
    case MorvexDatabaseKind::CalibrationFile:
        return {"CalibrationFilePassword", "volbet"};
    }
    AfxThrowInvalidArgException();
}

} // namespace

LPCTSTR GetDatabasePasswordSettingName(MorvexDatabaseKind kind)
{
    return SettingOf(kind).lpszName;
}

CString GetDatabasePassword(MorvexDatabaseKind kind)
{
    const PasswordSetting setting = SettingOf(kind);
    return AfxGetInstallationString(setting.lpszName, setting.lpszShipped);
}

CString MakeDatabaseConnect(MorvexDatabaseKind kind)
{
    return CString(";PWD=") + GetDatabasePassword(kind);
}

// --- Small interfaces -----------------------------------------------------

CString MakeEmptyString()
{
    return CString();
}

int TextToCode(int /*nListId*/, LPCTSTR /*lpszText*/)
{
    return 0;
}

// --- Single instance ------------------------------------------------------

CString MakeSingleInstanceMutexName(LPCTSTR lpszWorkingDirectory)
{
    // FNV-1a over the path's bytes: stable across runs and builds, and
    // short enough for a lock file's name however deep the folder is.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char* p = lpszWorkingDirectory != nullptr ? lpszWorkingDirectory : ""; *p != '\0'; ++p) {
        hash ^= static_cast<unsigned char>(*p);
        hash *= 0x100000001b3ull;
    }
    CString name;
    name.Format("%s-%016llX", SingleInstanceMutexName, static_cast<unsigned long long>(hash));
    return name;
}

BOOL CreateSingleInstanceMutex(LPCTSTR lpszName)
{
    if (SingleInstanceMutex == nullptr) {
        SingleInstanceMutex = CreateMutex(nullptr, FALSE, lpszName);
        SingleInstanceMutexError = GetLastError();
    }
    return !IsAnotherInstanceRunning();
}

BOOL IsAnotherInstanceRunning()
{
    return SingleInstanceMutexError == ERROR_ALREADY_EXISTS;
}
