/*
 * Supplies race databases for the tests and opens them as model objects. MakeRace copies the
 * template and writes its rows, AddValues can add stored series, and Open or OpenList loads the
 * result. The fixture owns the opened lists in m_lists, and through them the files, racers and
 * modules that the helpers return. Exec and Rows work on the file through a database connection of
 * their own, so tests call CloseAll before they use them on an opened race.
 */
#pragma once
// Real race files in a copy of the staged installation: copies of the
// race-file template with a [GENERAL] row and racers, opened through the
// race file lists as the race documents open them.

#include "db/CMOTables.h"
#include "model/CMOMVX_Errors.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "session/race/CMORFL_Directories.h"
#include "session/race/CMORFL_Person.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/DaoQueryRows.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The defaults describe a race that opens without complaint, so a test changes just the field it
// is about. A distance of 0 or less, or an unknown bike type, makes the file list refuse the file.
struct RaceGeneral {
    const char* subDeviceType = "SDE_ZENTROVA";
    const char* name = "Final";
    double value = 400.0;
    COleDateTime date = COleDateTime(2013, 3, 5, 14, 7, 9);
};

// The racers of a file are ordered by sort, not by id. The device id is text because ids that are
// no number are tested too.
struct RaceRacer {
    int id;
    const char* lastName;
    const char* firstName;
    int sort;
    const char* deviceId = "22000001";
};

class RFLFileTest : public PFLDatabaseTest {
protected:
    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        // Drops what the base set-up may have logged, so tests can count their own entries from
        // zero.
        m_errors->RemoveAll();
        m_ui.Clear();
    }
    void TearDown() override
    {
        // The lists go first, while the databases and services of the base fixture still exist.
        m_lists.clear();
        PFLDatabaseTest::TearDown();
    }

    CString RacePath(const char* name) const { return CString(PathOf(std::string("RaceFiles/") + name).string()); }
    CString MakeRace(const char* name, const RaceGeneral& general, const std::vector<RaceRacer>& racers)
    {
        const CString path = RacePath(name);
        // Overwriting lets a test use one name repeatedly, provided the earlier race has been
        // closed.
        std::filesystem::copy_file(PathOf("RaceFiles/Template/RaceFileTemplate.rdb"), path.GetString(),
                                   std::filesystem::copy_options::overwrite_existing);
        // Leaves the row inserted next as the single general row, whatever the template holds.
        Exec(path, "DELETE FROM [GENERAL]");
        Exec(path, "INSERT INTO [GENERAL] (ID, Name, [Date], SubDeviceType, [Value], Town) VALUES (1, ?1, ?2, ?3, ?4, 'Ghent')",
             {COleVariant(general.name), COleVariant(general.date), COleVariant(general.subDeviceType),
              COleVariant(general.value)});
        for (const RaceRacer& r : racers)
            Exec(path,
                 "INSERT INTO [PERSONS] (ID, LastName, FirstName, Sort, DeviceID, Birthyear, Weight, Disqualified, "
                 "FinalTime, Color) VALUES (?1, ?2, ?3, ?4, ?5, 1990, 61.5, 0, 0, 255)",
                 {COleVariant(static_cast<LONG>(r.id)), COleVariant(r.lastName), COleVariant(r.firstName),
                  COleVariant(static_cast<LONG>(r.sort)), COleVariant(r.deviceId)});
        return path;
    }
    // Builds a stored series: a 4-byte count followed by 8 bytes per value. Three values take 4 +
    // 3 * 8 = 28 bytes, and an empty list still gives the 4 bytes of its zero count.
    static std::vector<BYTE> Blob(const std::vector<double>& values)
    {
        std::vector<BYTE> blob(4 + 8 * values.size());
        const auto n = static_cast<std::uint32_t>(values.size());
        std::memcpy(blob.data(), &n, 4);
        std::memcpy(blob.data() + 4, values.data(), 8 * values.size());
        return blob;
    }
    // Stores the blob as it is, without checking it or the person id, so damaged series and rows
    // of absent racers can be made.
    static void AddValues(const CString& path, int personId, const char* key, int sort, const std::vector<BYTE>& blob)
    {
        CByteArray bytes;
        bytes.SetSize(static_cast<INT_PTR>(blob.size()));
        // An empty vector may return a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!blob.empty())
            std::memcpy(bytes.GetData(), blob.data(), blob.size());
        Exec(path, "INSERT INTO [VALUES] (PersonID, AnalysisModuleType, [Values], Sort) VALUES (?1, ?2, ?3, ?4)",
             {COleVariant(static_cast<LONG>(personId)), COleVariant(key), COleVariant(bytes),
              COleVariant(static_cast<LONG>(sort))});
    }
    static void Exec(const CString& path, const char* sql, const std::vector<COleVariant>& params = {})
    {
        CDaoDatabase db;
        // TRUE asks for exclusive access and FALSE for a writable database. The connection ends
        // with the local object when the call returns.
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
        db.Execute(sql, params);
    }
    static std::vector<std::string> Rows(const CString& path, const std::string& sql)
    {
        CDaoDatabase db;
        db.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::RaceFile));
        return DaoQueryRows(db, sql);
    }
    // Every row of the race tables, blobs in hex.
    static std::string Content(const CString& path)
    {
        // The ORDER BY clauses make the text comparable between two files. Of the general row, the
        // listed columns alone take part.
        std::string text;
        for (const char* sql :
             {"SELECT * FROM [_MorvexInfo_]", "SELECT ID, Name, Date, SubDeviceType, Value, typeof(Value), JustRace, Comment FROM [GENERAL]",
              "SELECT * FROM [PERSONS] ORDER BY ID",
              "SELECT PersonID, AnalysisModuleType, hex([Values]), Sort FROM [VALUES] ORDER BY PersonID, Sort"})
            for (const std::string& row : Rows(path, sql))
                text += row + "\n";
        return text;
    }
    CDaoDatabase* ParametersDatabase() const
    {
        // Relies on the first child of the tables object being the parameters database; the
        // static_cast does not check it.
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
    }

    // A file list of the kind (256 monitor, 512 recall) that opened the file.
    CMORFL_Files* OpenList(int nKind, const CString& path)
    {
        std::unique_ptr<CMORFL_Files> list;
        // Any kind other than 256 gives a recall list.
        if (nKind == 256)
            list = std::make_unique<CMORFL_MonitorFiles>();
        else
            list = std::make_unique<CMORFL_RecallFiles>();
        list->Init();
        // The window type and the file entry have to be in place before OpenFile, which works on
        // them.
        list->GetOpenFiles().SetWindowType(static_cast<ULONGLONG>(nKind));
        list->GetOpenFiles().AddFile(path, "", "", "");
        CStringArray opened;
        list->OpenFile(&opened, FALSE);
        // The fixture takes over the list. Growing the vector moves the unique_ptr, not the list,
        // so pointers returned earlier stay valid until CloseAll or TearDown.
        m_lists.push_back(std::move(list));
        return m_lists.back().get();
    }
    CMORFL* Open(int nKind, const CString& path) { return OpenList(nKind, path)->GetRaceFile(); }
    void CloseAll() { m_lists.clear(); }

    // Keeps the child order, which is the racers' sort order, and skips children of other types.
    static std::vector<CMORFL_Person*> Racers(const CMORFL* pFile)
    {
        std::vector<CMORFL_Person*> racers;
        for (int i = 0; i < pFile->GetChildCount(); ++i)
            if (auto* p = dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i)))
                racers.push_back(p);
        return racers;
    }
    static std::vector<CMORFL_AnalyseModule*> Modules(const CMORFL_Person* pRacer)
    {
        std::vector<CMORFL_AnalyseModule*> modules;
        CArray<CMORFL_AnalyseModule*, CMORFL_AnalyseModule*> list;
        // A racer without a module container gives an empty vector.
        if (pRacer->GetModules() != nullptr)
            pRacer->GetModules()->CollectRaceModules(list);
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            modules.push_back(list[i]);
        return modules;
    }
    // Returns null when the racer has no module with this key.
    static CMORFL_AnalyseModule* ModuleOf(const CMORFL_Person* pRacer, const char* key)
    {
        for (CMORFL_AnalyseModule* p : Modules(pRacer))
            if (p->m_strModuleType == key)
                return p;
        return nullptr;
    }
    static std::vector<double> Values(const CMORFL_AnalyseModule* pModule)
    {
        std::vector<double> values;
        for (INT_PTR i = 0; i < pModule->m_values.GetSize(); ++i)
            values.push_back(pModule->m_values[i]);
        return values;
    }
    int Warnings() const
    {
        int n = 0;
        // Counts entries with the warning code alone; compare with GetCount to see whether others
        // were logged.
        for (INT_PTR i = 0; i < m_errors->GetCount(); ++i)
            n += m_errors->GetAt(i)->m_nCode == MVX_ERROR_WARNING ? 1 : 0;
        return n;
    }
    std::vector<CString> InfoBoxes() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }

    std::vector<std::unique_ptr<CMORFL_Files>> m_lists;
};
