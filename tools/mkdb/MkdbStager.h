#pragma once
// Makes the staged installation: the two system databases and the file
// templates, each made from its schema file, filled with its shipped rows
// and its version row, and keyed with its kind's password, plus the empty
// folders a working directory needs.
//
// The whole folder is built beside the destination under a temporary name
// and renamed into place at the end, so a failed run leaves the previous
// staging folder (or none) and never a half-made one.

#include "model/MorvexGlobals.h"
#include "tools/schemagen/SchemaDefinition.h"

#include <filesystem>
#include <string>
#include <vector>

struct MkdbStagedFile {
    const char* schemaName;     // res/schema/<schemaName>.schema, res/data/<schemaName>/
    MorvexDatabaseKind kind;    // whose password keys the file
    const char* relativePath;   // inside the staging folder
};

// The staged database files, in the order they are made.
const std::vector<MkdbStagedFile>& MkdbStagedFiles();
// The empty folders of a working directory, relative to the staging folder.
const std::vector<const char*>& MkdbStagedFolders();

class MkdbStager {
public:
    MkdbStager(std::filesystem::path schemaDir, std::filesystem::path dataDir);

    // Replaces the folder `out` by a newly made staging folder. Throws
    // MkdbError; then `out` is as it was before.
    void Stage(const std::filesystem::path& out);

    // The schema and rows files read by the last Stage.
    const std::vector<std::string>& FilesRead() const { return m_filesRead; }

    // One database file (which must not exist yet) from a schema and the
    // rows files in rowsDir (a missing folder ships no rows), in one
    // transaction. Throws MkdbError.
    void MakeDatabase(const SchemaDefinition& schema, const std::filesystem::path& rowsDir, const CString& password,
                      const std::filesystem::path& file);

private:
    void Build(const std::filesystem::path& dir);

    std::filesystem::path m_schemaDir;
    std::filesystem::path m_dataDir;
    std::vector<std::string> m_filesRead;
};
