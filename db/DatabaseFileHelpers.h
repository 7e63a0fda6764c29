#pragma once
// Small operations around the database files that several parts share:
// the versions each kind of file must carry, version texts, compaction,
// the start-up check of the two system databases, the template checks,
// the removal of temporary files, tests whether a file is readable or
// already open, and column writers that store a text or NULL.
//
// The checks themselves belong to the database classes and are reached
// through CDatabaseFileChecks; the open documents through
// COpenDocumentSource.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CDaoRecordset;

// Database kinds of the version table.
inline constexpr int DatabaseKindParameters = 1;
inline constexpr int DatabaseKindPersonals = 2;
inline constexpr int DatabaseKindPersonalFile = 16;
inline constexpr int DatabaseKindRaceFile = 32;
inline constexpr int DatabaseKindCalibrationFile = 64;

// Modes of GetRequiredDatabaseVersion.
inline constexpr int DatabaseVersionHighest = 1;
inline constexpr int DatabaseVersionLowest = 2;

// The packed version a.b.c.d = a<<24 | b<<16 | c<<8 | d that a file of the
// kind must carry: the highest accepted (mode 1) or the lowest (mode 2).
// 0 (no check) for any other kind or mode.
DWORD GetRequiredDatabaseVersion(int nKind, int nMode);
// The highest version of the kind as "a.b.c.d" ("0.0.0.0" for none).
void FormatDatabaseVersion(CString& strResult, int nKind);
// "a.b.c.d", or "a.b" / "a.b.c" with the missing parts 0; blanks around the
// parts are allowed. 0 when the text is not such a version: another
// separator, anything after the fourth part, or a part outside 0..255.
DWORD ParseVersionNumber(LPCTSTR lpszText);

// Compacts the source into a new destination file (the source stays as
// it was). Never throws: on an error, with bShowMessage, the box "Error by
// Database compacting" comes first, then the error's own report; FALSE.
BOOL CompactDatabase(LPCTSTR lpszSource, LPCTSTR lpszDestination, LPCTSTR lpszPassword, int nShowMessage);

// Checks the parameters and then the personals database on their program
// paths: readable, the database's check, its version check, and its check
// again (which must answer exactly 1). The first failing step shows its
// text in the information box and answers FALSE; a missing or unreadable
// file fails as its first check does.
BOOL OpenSystemDatabases();

// The full file check of "Template/PersonalFileTemplate.pdb" in the
// personal-files folder, or of "Template/RaceFileTemplate.rdb" in the
// race-files folder; FALSE when it fails or no checks are installed.
BOOL CheckPersonalFileTemplate();
BOOL CheckRaceFileTemplate();
// The template every new personal file is copied from.
CString GetPersonalFileTemplatePath();
// "Template/CalibrationFileTemplate.cdb" in the personal-files folder.
CString GetCalibrationFileTemplatePath();

// Removes the file's index entry from the personals database, then moves
// the file to the trash; with nShowProgress a progress display is shown
// meanwhile. A file already gone counts as removed. TRUE when the file is
// gone; FALSE (and nothing removed) when no checks are installed, and
// FALSE after an information box when the trash refuses the file, which
// then stays.
BOOL DeleteTemporaryFile(LPCTSTR lpszPath, int nShowProgress);
BOOL DeleteTemporaryRaceFile(LPCTSTR lpszPath, int nShowProgress);

// Renames a personal or race file to its stored name in its own folder and
// makes its index row ([FLs] or [RFLs]) follow in the same step. A name
// that already is the stored one (any case) or an empty stored name is
// left alone. Taken: another file holds the name; Failed: the move or the
// index update failed, and the file keeps its old name and row.
enum class StoredNameMove { Unchanged, Moved, Taken, Failed };
StoredNameMove MoveFileToStoredName(const CString& strPath, const CString& strStoredName, BOOL bRaceFile,
                                    CString* pNewPath = nullptr);

// TRUE when a document of the main frame has a file of that path open
// (compared as Windows names files, case ignored); with nShowMessage the
// information box tells the user so.
BOOL IsFileAlreadyOpen(LPCTSTR lpszPath, int nShowMessage);
// TRUE when the file can be opened for reading (it is closed at once);
// otherwise, with nShowMessage, the information box says it doesn't exist.
BOOL CheckFileReadable(LPCTSTR lpszPath, int nShowMessage);

// Column writers for a recordset in an edit or add. The text, or NULL for
// an empty one.
void SetFieldOrNull(CDaoRecordset& set, LPCTSTR lpszName, LPCTSTR lpszValue);
// The value as "%f" text with '.' whatever the user's separator, as every
// stored number; NULL when it is not finite.
void SetFieldFloatOrNull(CDaoRecordset& set, LPCTSTR lpszName, float fValue);
// The value as "%d" text.
void SetFieldIntText(CDaoRecordset& set, LPCTSTR lpszName, int nValue);

// Selects the person's rows in the program-wide personals sets: with
// bReRead the persons set first re-reads the person, then the file index
// and the statistics sets hold that person's rows. A set that is not open
// (null) is left out.
void FilterPersonRecords(LONG nPersonId, BOOL bReRead);
