#pragma once
// Values with program lifetime that many parts of the program read: texts
// and tables, the program paths, the database passwords, a few constants
// and the single-instance mutex. They are plain variables; start-up fills
// the ones that start empty.
//
// All of them are made before main runs (in the order of this header) and
// go in reverse order after it. The fonts, bitmaps and shared GDI objects
// live with the drawing helpers.

#include "model/CReleasedObjectList.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/WinTypes.h"

#include <bit>
#include <cmath>
#include <cstdint>

// --- Texts and tables ---------------------------------------------------

// Calendar order; the spelling is the calendars' own ("Jun", "Oktober").
extern const LPCTSTR MonthNames[12];

// The 32 characters the character edit control treats as word delimiters.
// Only ASCII, so the program's 8-bit text serves where a wide text was used.
extern const char WordDelimiters[];

// printf/scanf formats of the property grid's value kinds, by index.
enum PropertyGridValueFormat : int {
    PGF_CHAR = 0,
    PGF_SHORT,
    PGF_LONG,
    PGF_USHORT,
    PGF_ULONG,
    PGF_FLOAT,
    PGF_DOUBLE,
    PGF_COUNT
};
// LONG is 32-bit here while C's long is 64-bit, so the LONG kind uses "%d":
// "%ld" would read or write 8 bytes for a 4-byte value.
extern const LPCTSTR PropertyGridValueFormats[PGF_COUNT];

// Registered messages the property grid sends to its owner: their names,
// and their numbers (0 until RegisterPropertyGridMessages has run).
inline constexpr LPCTSTR PropertyChangedMessageName = "AFX_WM_PROPERTYCHANGED";
inline constexpr LPCTSTR PropertyItemChangedMessageName = "AFX_WM_PROPERTYITEMCHANGED";
inline constexpr LPCTSTR SelectionChangedMessageName = "AFX_WM_SELECTIONCHANGED";
inline constexpr LPCTSTR SetFocusMessageName = "AFX_WM_SETFOCUS";
extern UINT PropertyChangedMessage;
extern UINT PropertyItemChangedMessage;
extern UINT SelectionChangedMessage;
extern UINT SetFocusMessage;
// Start-up passes the window layer's RegisterWindowMessage. A registrar
// that fails (0) leaves that number 0; FALSE when any failed or none is given.
using MessageRegistrar = UINT (*)(LPCTSTR lpszName);
BOOL RegisterPropertyGridMessages(MessageRegistrar pfnRegister);

// Key of the language loaded last (the languages collection keeps it).
extern CString CurrentLanguageKey;
// Type key of the current sub-device; SetCurrentSubdevice keeps it.
extern CString CurrentSubdeviceTypeKey;
// The active working mode (1 standard, 2 scientific, 4 race); 0 until the
// working modes apply the stored one.
extern int CurrentWorkingMode;
// Texts of the race controls and the race model; empty in this system.
extern CString RaceTexts[3];

// --- Paths --------------------------------------------------------------
// Folders end in a separator, so a file name can be appended directly.
// The working directory is empty until start-up sets it. The two database
// paths start out in the directory the process started in, the folders
// empty; BuildProgramPaths gives all five their final values.

extern CString WorkingDirectory;
extern CString ParametersDatabasePath;
extern CString PersonalsDatabasePath;
extern CString PersonalFilesDirectory;
extern CString UploadDirectory;
extern CString RaceFilesDirectory;

inline constexpr LPCTSTR ParametersDatabaseName = "MorvexParameters.mvb";
inline constexpr LPCTSTR PersonalsDatabaseName = "MorvexPersonals.mvb";

// Sets the working directory, adding the trailing separator when it lacks
// one. FALSE (and nothing changed) for an empty or null path.
BOOL SetWorkingDirectory(LPCTSTR lpszDirectory);
// The same with the process's current directory; FALSE when it cannot be read.
BOOL InitWorkingDirectory();
// The database paths and the three folders from the working directory.
void BuildProgramPaths();

// --- File extensions ----------------------------------------------------

inline constexpr LPCTSTR PersonalFileExtension = ".pdb";
inline constexpr LPCTSTR CalibrationFileExtension = ".cdb";
inline constexpr LPCTSTR RaceFileExtension = ".rdb";

// --- Database passwords -------------------------------------------------
// Each database kind has its password in an installation setting; the
// shipped value is the default. Passwords are secrets: never log them,
// never show them, and build the connect text only in the call that opens
// the database.

enum class MorvexDatabaseKind {
    Parameters,
    Personals,
    ActivityFile,
    PersonalFile,
    RaceFile,
    CalibrationFile,
};

// The name of the installation setting that holds the kind's password.
LPCTSTR GetDatabasePasswordSettingName(MorvexDatabaseKind kind);
CString GetDatabasePassword(MorvexDatabaseKind kind);
// ";PWD=" followed by the kind's password: the connect text of an open.
CString MakeDatabaseConnect(MorvexDatabaseKind kind);

// --- Constants ----------------------------------------------------------

// Used for the equilateral triangles of the controls.
extern const float SquareRootOf3;

// The undefined value: a quiet NaN with the bits 0x7FFFFFFF. It stands for
// a missing value or bound. A NaN equals nothing, itself included, so test
// with IsNoValue, never with ==.
inline constexpr float NoValueFloat = std::bit_cast<float>(std::uint32_t{0x7FFFFFFF});
inline bool IsNoValue(float value) { return std::isnan(value); }
inline bool IsNoValue(double value) { return std::isnan(value); }

// Bounds of the session time slider: 1 January 2000 and 1 January 2100,
// midnight local time. A failed conversion throws CInvalidArgException
// while the program starts, which stops it.
extern const CTime SessionSliderMinimumTime;
extern const CTime SessionSliderMaximumTime;

// --- Other globals ------------------------------------------------------

// Objects waiting for deletion (see CReleasedObjectList). Start-up begins
// with it empty; the application object deletes what is left at its end.
extern CReleasedObjectList ReleasedObjects;

// --- Small interfaces ---------------------------------------------------

CString MakeEmptyString();
// No list kind defines codes for its texts yet: 0 for every input.
int TextToCode(int nListId, LPCTSTR lpszText);

// --- Single instance ----------------------------------------------------
// The program creates the mutex before its application object exists; a
// second process that creates it finds ERROR_ALREADY_EXISTS, says so and
// ends. The handle stays open for the life of the process. One copy runs
// per working directory: two copies would share the system databases,
// while copies on other data folders have nothing in common.

inline constexpr LPCTSTR SingleInstanceMutexName = "Global\\{5D3B7A10-94C2-4E6F-B81A-ZENTROVA-MORVEX}";
extern HANDLE SingleInstanceMutex;
extern DWORD SingleInstanceMutexError;

// The mutex name of one working directory: the fixed name and a hash of
// the folder's absolute path.
CString MakeSingleInstanceMutexName(LPCTSTR lpszWorkingDirectory);
// Creates the mutex once (later calls change nothing) and keeps the handle
// and the error of the creation. TRUE when no other instance holds it.
BOOL CreateSingleInstanceMutex(LPCTSTR lpszName = SingleInstanceMutexName);
// TRUE when the creation found the mutex already there (error 183).
BOOL IsAnotherInstanceRunning();
