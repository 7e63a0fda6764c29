#pragma once
// An activity file as the program expects to find one: made from the
// schema file the staging tool makes every database from, keyed with the
// activity-file password, holding its one [General] row and nothing else.

#include "model/MorvexGlobals.h"
#include "platform/base/COleDateTime.h"
#include "platform/dao/CDaoDatabase.h"
#include "tools/mkdb/MkdbStager.h"
#include "tools/schemagen/SchemaParser.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct ActivityFileGeneral {
    const char* subDeviceType = "SDE_ZENTROVA_B";
    const char* name = "Spinning";
    const char* activityType = "AT_GROUP";
    double date = 46000.5;
    double value = 0.0;
};

inline CString MakeActivityFile(const std::filesystem::path& path, const ActivityFileGeneral& general = {})
{
    const std::filesystem::path schemaPath = std::filesystem::path(MORVEX_SCHEMA_DIR) / "activityfile.schema";
    std::ifstream in(schemaPath);
    std::stringstream text;
    text << in.rdbuf();
    const SchemaDefinition schema = ParseSchema(text.str(), schemaPath.string());
    std::filesystem::remove(path);
    MkdbStager stager(MORVEX_SCHEMA_DIR, {});
    const CString password = GetDatabasePassword(MorvexDatabaseKind::ActivityFile);
    stager.MakeDatabase(schema, path.parent_path() / "no-rows", password, path);

    const CString strPath(path.string().c_str());
    CDaoDatabase db;
    db.Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::ActivityFile));
    db.Execute("INSERT INTO [General] (ID, Name, Date, SubDeviceType, ActivityType, Value) VALUES (1, ?1, ?2, ?3, ?4, ?5)",
               {COleVariant(CString(general.name)), COleVariant(COleDateTime(general.date)),
                COleVariant(CString(general.subDeviceType)), COleVariant(CString(general.activityType)),
                COleVariant(general.value)});
    db.Close();
    return strPath;
}
