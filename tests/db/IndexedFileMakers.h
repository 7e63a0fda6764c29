#pragma once
// Personal and race files that pass their checks and so enter the index:
// copies of the working directory's templates with one rider (one race)
// and, for a personal file, just enough of a recording.

#include "model/MorvexGlobals.h"
#include "platform/base/CString.h"
#include "platform/dao/CDaoDatabase.h"

#include <filesystem>
#include <string>

namespace testsupport {

// A copy of the template (relative to dir) at relPath, its folder made.
inline std::filesystem::path CopyOfTemplate(const std::filesystem::path& dir, const char* templatePath,
                                            const std::string& relPath)
{
    const std::filesystem::path path = dir / relPath;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(dir / templatePath, path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

// relPath is relative to the working directory dir.
inline CString MakeIndexablePersonalFile(const std::filesystem::path& dir, const std::string& relPath,
                                         const char* last, const char* first = "Anna")
{
    const std::filesystem::path path = CopyOfTemplate(dir, "PersonalFiles/Template/PersonalFileTemplate.pdb", relPath);
    CDaoDatabase db;
    db.Open(CString(path.string()), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    db.Execute("DELETE FROM [GENERAL]");
    db.Execute("INSERT INTO [GENERAL] (LastName, FirstName, Birthyear, SportSince, Sex, SubDeviceType, Height, "
               "Weight, [Group], [Date]) VALUES (?1, ?2, 1990, 2000, 'F', 'SDE_ZENTROVA', 170, 60, 1, ?3)",
               {COleVariant(last), COleVariant(first), COleVariant(COleDateTime(2024, 5, 1, 10, 30, 0))});
    db.Execute("INSERT INTO [COMPONENTS] (ID, Type) VALUES (1, 'CD_FORCE')");
    db.Execute("INSERT INTO [SESSIONS] (ID, Name, StartDate, EndDate) VALUES (1, 'Morning', ?1, ?2)",
               {COleVariant(COleDateTime(2024, 5, 1, 10, 0, 0)), COleVariant(COleDateTime(2024, 5, 2, 10, 0, 0))});
    db.Execute("INSERT INTO [SIGNALS] (ID, SessionID, ComponentType) VALUES (1, 1, 'CD_FORCE')");
    db.Execute("INSERT INTO [INTERVALS] (SessionID, Name, StartSample, EndSample, Sort) VALUES (1, 'All', 0, 1000, 0)");
    db.Close();
    return CString(path.string());
}

inline CString MakeIndexableRaceFile(const std::filesystem::path& dir, const std::string& relPath, const char* name,
                                     double value)
{
    const std::filesystem::path path = CopyOfTemplate(dir, "RaceFiles/Template/RaceFileTemplate.rdb", relPath);
    CDaoDatabase db;
    db.Open(CString(path.string()), TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
    db.Execute("DELETE FROM [GENERAL]");
    db.Execute("INSERT INTO [GENERAL] (Name, Town, RaceName, [Value], [Date]) VALUES (?1, 'Ghent', 'Final', ?2, ?3)",
               {COleVariant(name), COleVariant(value), COleVariant(COleDateTime(2024, 6, 2, 9, 0, 0))});
    db.Close();
    return CString(path.string());
}

}  // namespace testsupport
