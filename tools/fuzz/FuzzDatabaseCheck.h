#pragma once
// What the database-file check targets share. The checks get a damaged
// file and must report, never crash. A database file is encrypted page by
// page, so bytes alone reach little past the first page's check; the
// first byte of an input picks how the file is damaged:
//   0  the rest of the input is the whole file, but for the salt (its
//      first 16 bytes), which stays the template's;
//   1  a copy of the staged file with bytes overwritten: (offset as two
//      bytes times 16, value) triples, then the length it is cut to (two
//      bytes times 16, 0 keeps it);
//   2  a copy of the staged file changed through the database: a list of
//      operations on its own tables and columns (delete rows, drop a
//      table or a column, rename a column, add a row, set a column to a
//      value of any type, set the user version).
// Then the target's check runs on the file.

#include "tools/fuzz/FuzzSupport.h"

#include "db/CMOTables.h"
#include "model/MorvexGlobals.h"
#include "platform/base/CException.h"
#include "platform/dao/CDaoConnection.h"
#include "platform/dao/DaoKeys.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

namespace fuzz {

class CDatabaseCheckTarget {
public:
    struct Table {
        std::string name;
        std::vector<std::string> columns;
    };

    // templateName: the staged file, relative to the installation; fileName:
    // the name the damaged copy is checked under.
    CDatabaseCheckTarget(MorvexDatabaseKind kind, std::string templateName, std::string fileName,
                         std::function<void(const CString&)> fnCheck)
        : m_kind(kind)
        , m_templateName(std::move(templateName))
        , m_fileName(std::move(fileName))
        , m_fnCheck(std::move(fnCheck))
    {
    }

    // The staged installation with its system databases open, and the
    // template's tables and columns.
    void SetUp()
    {
        const std::string install = UseStagedInstallation();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        m_template = ReadFile(install + "/" + m_templateName);
        m_dir = ScratchDir() + "/check";
        std::filesystem::create_directories(m_dir);
        m_path = m_dir + "/" + m_fileName;
        WriteFile(m_path, m_template);
        ReadSchema();
    }

    std::vector<std::string> Seeds() const
    {
        std::vector<std::string> seeds;
        seeds.push_back(std::string(1, '\0') + m_template);
        seeds.push_back(std::string(1, '\0') + m_template.substr(0, m_template.size() / 2));
        seeds.push_back(std::string("\1\0\0\x41", 4));       // the first byte of the header
        seeds.push_back(std::string("\1\x01\x01\x00", 4));   // a byte of the second page
        // Operations: a row in every table, a text in an integer column, a dropped table.
        std::string ops(1, '\2');
        for (std::size_t t = 0; t < m_schema.size(); ++t)
            ops += std::string{'\4', static_cast<char>(t), 0};
        ops += std::string{'\5', 0, 1, 0, '\3', 3, 'a', 'b', 'c'};
        seeds.push_back(ops);
        seeds.push_back(std::string{'\2', '\1', 1});
        seeds.push_back(std::string{'\2', '\2', 0, 1, '\5', 1, 0, '\0'});
        return seeds;
    }

    void Run(const std::uint8_t* pData, std::size_t nSize)
    {
        ResetCommonState();
        InputReader in(pData, nSize);
        switch (in.Byte() % 3) {
        case 0: WriteFile(m_path, WithTemplateSalt(in.Rest())); break;
        case 1: WriteFile(m_path, Patched(in)); break;
        default:
            WriteFile(m_path, m_template);
            ApplyOperations(in);
            break;
        }
        m_fnCheck(CString(m_path.c_str()));
        std::error_code ignored;
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            std::filesystem::remove(m_path + suffix, ignored);
        // What this input recorded goes with it: memory left for the next
        // input makes libFuzzer run this one again to look for a leak.
        ResetCommonState();
    }

private:
    // The key is stretched from the password and the salt: any other salt
    // gives a key that opens nothing, the same early failure every time, at
    // the price of a new 64000-round derivation (most of a run's time).
    // Mode 1 damages the salt on purpose (offset 0), with few distinct values.
    std::string WithTemplateSalt(std::string file) const
    {
        if (file.size() >= kDaoSaltBytes && m_template.size() >= kDaoSaltBytes)
            file.replace(0, kDaoSaltBytes, m_template, 0, kDaoSaltBytes);
        return file;
    }

    std::string Patched(InputReader& in) const
    {
        std::string file = m_template;
        while (in.Left() >= 3) {
            const std::size_t nOffset = (static_cast<std::size_t>(in.Byte()) | (in.Byte() << 8)) * 16u;
            const char value = static_cast<char>(in.Byte());
            if (nOffset < file.size())
                file[nOffset] = value;
        }
        if (in.Left() == 2) {
            const std::size_t nLength = (static_cast<std::size_t>(in.Byte()) | (in.Byte() << 8)) * 16u;
            if (nLength > 0 && nLength < file.size())
                file.resize(nLength);
        }
        return file;
    }

    // The file straight through the engine: the damage needs the SQL the
    // program's own dialect refuses (DDL, subqueries, pragmas).
    std::unique_ptr<CDaoConnection> Open() const
    {
        return CDaoConnection::Open(CString(m_path.c_str()), GetDatabasePassword(m_kind), false, false);
    }

    void ReadSchema()
    {
        std::unique_ptr<CDaoConnection> pDb = Open();
        for (const CString& name : pDb->TableNames()) {
            Table table{name.GetString(), {}};
            for (const CDaoConnection::ColumnInfo& column : pDb->TableColumns(name))
                table.columns.push_back(column.name.GetString());
            m_schema.push_back(std::move(table));
        }
    }

    // One value of any storage type, bound as parameter 1.
    static void BindValue(CDaoStatement& statement, InputReader& in)
    {
        switch (in.Byte() % 5) {
        case 0: statement.BindNull(1); break;
        case 1: statement.BindInt(1, static_cast<std::int32_t>(in.Word32())); break;
        case 2: {
            const std::uint64_t bits = in.Word32() | (static_cast<std::uint64_t>(in.Word32()) << 32);
            double d = 0.0;
            std::memcpy(&d, &bits, sizeof d);
            statement.BindDouble(1, d);
            break;
        }
        case 3: statement.BindText(1, in.Bytes(in.Byte())); break;
        default: {
            const std::string bytes = in.Bytes(in.Byte());
            statement.BindBlob(1, bytes.data(), bytes.size());
            break;
        }
        }
    }

    void ApplyOperations(InputReader& in)
    {
        if (m_schema.empty())
            return;
        std::unique_ptr<CDaoConnection> pDb;
        try {
            pDb = Open();
        } catch (CException* e) {
            e->Delete();
            return;
        }
        // One transaction, its journal in memory, no syncs: the check finds
        // the same damage as when each change is committed on its own, for
        // a fraction of the file work.
        bool bInTransaction = false;
        try {
            pDb->Exec("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; BEGIN");
            bInTransaction = true;
        } catch (CException* e) {
            e->Delete();
        }
        for (int nOps = 0; !in.Empty() && nOps < 16; ++nOps) {
            const int nOp = in.Byte() % 7;
            const Table& table = m_schema[in.Byte() % m_schema.size()];
            const std::string t = "\"" + table.name + "\"";
            const std::string c =
                table.columns.empty() ? "rowid" : "\"" + table.columns[in.Byte() % table.columns.size()] + "\"";
            try {
                switch (nOp) {
                case 0: pDb->Exec("DELETE FROM " + t); break;
                case 1: pDb->Exec("DROP TABLE " + t); break;
                case 2: pDb->Exec("ALTER TABLE " + t + " DROP COLUMN " + c); break;
                case 3: pDb->Exec("ALTER TABLE " + t + " RENAME COLUMN " + c + " TO \"Renamed\""); break;
                case 4: pDb->Exec("INSERT INTO " + t + " DEFAULT VALUES"); break;
                case 5: {
                    const std::string row = std::to_string(in.Byte() % 4);
                    const std::string sql = "UPDATE " + t + " SET " + c + " = ?1 WHERE rowid IN (SELECT rowid FROM " +
                                            t + " LIMIT 1 OFFSET " + row + ")";
                    CDaoStatement statement(pDb->Handle(), sql);
                    BindValue(statement, in);
                    statement.Step();
                    break;
                }
                default:
                    pDb->Exec("PRAGMA user_version = " + std::to_string(static_cast<std::int32_t>(in.Word32())));
                    break;
                }
            } catch (CException* e) {
                e->Delete();   // a change the file refuses is no damage
            }
        }
        if (bInTransaction) {
            try {
                pDb->Exec("COMMIT");
            } catch (CException* e) {
                e->Delete();
            }
        }
    }

    MorvexDatabaseKind m_kind;
    std::string m_templateName;
    std::string m_fileName;
    std::function<void(const CString&)> m_fnCheck;
    std::unique_ptr<CMOTables> m_tables;
    std::string m_template;
    std::string m_dir;
    std::string m_path;
    std::vector<Table> m_schema;
};

} // namespace fuzz
