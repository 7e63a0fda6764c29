/*
 * Builds a folder of database files from schema files and rows files, then swaps it into place as
 * a whole. Stage runs the job: it has Build fill a work folder beside the target, renames that
 * into place and puts the previous folder back if the swap fails. For each staged file Build calls
 * MakeDatabase, which creates the tables, inserts rows whose text FieldValue has checked and
 * converted, and adds the version row, all in one transaction. DAO and file system errors met
 * while building become MkdbError. m_filesRead gathers the schema and rows paths along the way.
 */
#include "tools/mkdb/MkdbStager.h"

#include "platform/base/FaultInjection.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoTypes.h"
#include "tools/mkdb/MkdbError.h"
#include "tools/mkdb/MkdbRows.h"
#include "tools/schemagen/SchemaParser.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The version row's key in every info table.
constexpr const char* kVersionKey = "_Version_";

// Tables and columns are found as the engine finds them, ignoring case.
const SchemaTableDef* FindTable(const SchemaDefinition& schema, const std::string& name)
{
    // The result points into schema.tables, so it is valid only while the schema lives unchanged.
    // MakeDatabase relies on this and compares tables by address.
    for (const SchemaTableDef& table : schema.tables) {
        if (SchemaSameName(table.name, name))
            return &table;
    }
    return nullptr;
}

const SchemaColumnDef* FindColumn(const SchemaTableDef& table, const std::string& name)
{
    for (const SchemaColumnDef& column : table.columns) {
        if (SchemaSameName(column.name, name))
            return &column;
    }
    return nullptr;
}

short DaoType(SchemaColumnType type)
{
    switch (type) {
    case SchemaColumnType::Text: return dbText;
    case SchemaColumnType::Memo: return dbMemo;
    case SchemaColumnType::Long: return dbLong;
    case SchemaColumnType::Short: return dbInteger;
    case SchemaColumnType::Bool: return dbBoolean;
    case SchemaColumnType::Byte: return dbByte;
    case SchemaColumnType::Single: return dbSingle;
    case SchemaColumnType::Double: return dbDouble;
    case SchemaColumnType::DateTime: return dbDate;
    case SchemaColumnType::Binary: return dbBinary;
    case SchemaColumnType::LongBinary: return dbLongBinary;
    }
    // Reached only for a value outside the enumeration; FieldValue's default case then refuses the
    // column.
    return 0;
}

// Being [[noreturn]], it lets the cases of FieldValue end in a call to it without returning a
// value.
[[noreturn]] void FailField(const MkdbRows& rows, int line, const std::string& column, const std::string& message)
{
    throw MkdbError(rows.path, line, "column " + column + ": " + message);
}

// The whole text must be the number: "12x", " 12" and an empty field are refused, as is a value
// too large for long long. from_chars does not take a leading '+', so that is stepped over first.
bool ParseInteger(const std::string& text, long long& value)
{
    if (text.empty())
        return false;
    const char* begin = text.data();
    if (*begin == '+')
        ++begin;
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Numbers are written with '.' whatever the builder's locale.
bool ParseReal(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    // from_chars ignores the locale and reads forms such as "1.5" and "1e3". A leading '+' is
    // refused here, unlike in ParseInteger.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// A text column's size counts characters, not the bytes of their UTF-8 form.
long Characters(const std::string& text)
{
    long count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
bool ParseDate(const std::string& text, COleDateTime& date)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int used = 0;
    // %n stores how many characters were read and does not add to sscanf's result, so 3 means that
    // all three numbers were found.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3)
        return false;
    // Text left after the date must be a full time that reaches the end. For "2024-05-06 07:08:09"
    // used is 10 and more is 9, together the 19 characters of the field. Without a time the hour,
    // minute and second stay 0.
    if (static_cast<std::size_t>(used) != text.size()) {
        int more = 0;
        if (std::sscanf(text.c_str() + used, " %2d:%2d:%2d%n", &h, &mi, &s, &more) != 3 ||
            static_cast<std::size_t>(used + more) != text.size())
            return false;
    }
    // SetDateTime returns 0 for a valid date, so a day such as 2023-02-30, which passes the
    // pattern, is refused here.
    return date.SetDateTime(y, mo, d, h, mi, s) == 0;
}

// The value of one field for its column's type.
COleVariant FieldValue(const SchemaColumnDef& column, const std::optional<std::string>& field, const MkdbRows& rows,
                       int line)
{
    // NULL is accepted for any type; whether the column allows it is not checked here.
    if (!field)
        return COleVariant::Null();
    const std::string& text = *field;
    // The range is tested on the long long before the callers narrow it, so 256 for a byte column
    // is an error and does not wrap to 0.
    auto integer = [&](long long lo, long long hi) {
        long long value = 0;
        if (!ParseInteger(text, value) || value < lo || value > hi)
            FailField(rows, line, column.name, "'" + text + "' is not a whole number from " + std::to_string(lo) +
                                                   " to " + std::to_string(hi));
        return value;
    };
    switch (DaoType(column.type)) {
    case dbText:
        if (Characters(text) > column.size)
            FailField(rows, line, column.name, "longer than " + std::to_string(column.size) + " characters");
        return COleVariant(CString(text));
    case dbMemo: return COleVariant(CString(text));
    case dbBoolean: {
        const CString word(text);
        // -1 is accepted as well because it is the value Access uses for true; all three forms are
        // stored as the same boolean.
        if (text == "1" || text == "-1" || word.CompareNoCase("TRUE") == 0)
            return COleVariant(static_cast<short>(1), VT_BOOL);
        if (text == "0" || word.CompareNoCase("FALSE") == 0)
            return COleVariant(static_cast<short>(0), VT_BOOL);
        FailField(rows, line, column.name, "'" + text + "' is not 0, 1, TRUE or FALSE");
    }
    case dbByte: return COleVariant(static_cast<BYTE>(integer(0, 255)));
    case dbInteger: {
        using Limits = std::numeric_limits<short>;
        return COleVariant(static_cast<short>(integer(Limits::min(), Limits::max())));
    }
    case dbLong: {
        using Limits = std::numeric_limits<LONG>;
        return COleVariant(static_cast<LONG>(integer(Limits::min(), Limits::max())));
    }
    case dbSingle:
    case dbDouble: {
        double value = 0;
        if (!ParseReal(text, value))
            FailField(rows, line, column.name, "'" + text + "' is not a number (written with '.')");
        if (column.type == SchemaColumnType::Single)
            return COleVariant(static_cast<float>(value));
        return COleVariant(value);
    }
    case dbDate: {
        COleDateTime date;
        if (!ParseDate(text, date))
            FailField(rows, line, column.name, "'" + text + "' is not a date YYYY-MM-DD [HH:MM:SS]");
        return COleVariant(date);
    }
    case dbBinary:
    case dbLongBinary: {
        // Bytes as pairs of hexadecimal digits.
        if (text.size() % 2 != 0)
            FailField(rows, line, column.name, "bytes are written as pairs of hexadecimal digits");
        CByteArray bytes;
        for (std::size_t i = 0; i < text.size(); i += 2) {
            const int hi = HexDigit(text[i]);
            const int lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0)
                FailField(rows, line, column.name, "bytes are written as pairs of hexadecimal digits");
            bytes.Add(static_cast<BYTE>(hi * 16 + lo));
        }
        // The size limit holds for Binary columns alone; LongBinary takes any length. "0aFF"
        // becomes the two bytes 10 and 255, and an empty field an empty array rather than NULL.
        if (column.type == SchemaColumnType::Binary && bytes.GetSize() > column.size)
            FailField(rows, line, column.name, "longer than " + std::to_string(column.size) + " bytes");
        return COleVariant(bytes);
    }
    default: FailField(rows, line, column.name, "has a type the staging tool cannot fill");
    }
}

std::string Bracketed(const std::string& name)
{
    return "[" + name + "]";
}

// Column names are resolved once, before the first row, so a wrong heading fails without inserting
// anything. From then on columns[i], parameter i + 1 and row.fields[i] belong together.
void InsertRows(CDaoDatabase& db, const SchemaTableDef& table, const MkdbRows& rows, bool isInfoTable)
{
    std::vector<const SchemaColumnDef*> columns;
    for (const std::string& name : rows.columns) {
        const SchemaColumnDef* column = FindColumn(table, name);
        if (column == nullptr)
            throw MkdbError(rows.path, 1, "table " + table.name + " has no column '" + name + "'");
        // Comparing the columns found, not the names, also catches "Name" beside "NAME", which the
        // rows parser lets through.
        for (const SchemaColumnDef* earlier : columns) {
            if (earlier == column)
                throw MkdbError(rows.path, 1, "column '" + name + "' named twice");
        }
        columns.push_back(column);
    }
    const SchemaColumnDef* description = FindColumn(table, "Description");
    std::string sql = "INSERT INTO " + Bracketed(table.name) + " (";
    std::string values;
    // For columns A and B of table T this gives INSERT INTO [T] ([A], [B]) VALUES (?1, ?2). The
    // values travel as parameters, so they need no quoting in the SQL.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i != 0 ? ", " : "") + Bracketed(columns[i]->name);
        values += (i != 0 ? ", ?" : "?") + std::to_string(i + 1);
    }
    sql += ") VALUES (" + values + ")";
    for (const MkdbRow& row : rows.rows) {
        std::vector<COleVariant> params;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // MakeDatabase writes the version row itself, so one in the rows would be a second. In
            // a table without a Description column description is null and matches no entry of
            // columns, so the test stays false.
            const bool versionRow = isInfoTable && columns[i] == description && row.fields[i] &&
                                    SchemaSameName(*row.fields[i], kVersionKey);
            if (versionRow)
                throw MkdbError(rows.path, row.line, "the version row comes from the schema file, not from rows");
            params.push_back(FieldValue(*columns[i], row.fields[i], rows, row.line));
        }
        try {
            db.Execute(sql.c_str(), params);
        } catch (CDaoException* e) {
            // The text is copied before Delete frees the exception. Rethrowing as MkdbError keeps
            // the row's line, and since that is no CException it passes MakeDatabase's handler
            // unchanged.
            const std::string text = e->GetErrorMessageText().str();
            e->Delete();
            throw MkdbError(rows.path, row.line, text);
        }
    }
}

void CreateTable(CDaoDatabase& db, const SchemaTableDef& table)
{
    // The fields are gathered in the definition first; Append then adds the finished table to the
    // database.
    CDaoTableDef def(&db);
    def.Create(table.name.c_str());
    for (const SchemaColumnDef& column : table.columns) {
        CDaoFieldInfo info;
        info.m_strName = CString(column.name);
        info.m_nType = DaoType(column.type);
        info.m_lSize = column.size;
        info.m_lAttributes = column.counter ? long{dbAutoIncrField} : 0L;
        info.m_bRequired = column.required ? TRUE : FALSE;
        info.m_strDefaultValue = CString(column.defaultValue);
        def.CreateField(info);
    }
    def.Append();
}

// A rename that the fault seam can make fail, as the file layers' renames.
void Rename(const fs::path& from, const fs::path& to)
{
    // Cleared first so that a failure forced by the seam, which may set no errno, is reported as
    // EIO and not with a stale error.
    errno = 0;
    if (AfxFaultShouldFail(AfxFaultPoint::Rename) || ::rename(from.c_str(), to.c_str()) != 0) {
        throw MkdbError(from.string(), 0,
                        "cannot be renamed to " + to.string() + " (" + std::strerror(errno != 0 ? errno : EIO) + ")");
    }
}

// For clean-up, where a failure must not hide the error being reported. A path that does not exist
// is no error either.
void RemoveQuietly(const fs::path& path)
{
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

} // namespace

const std::vector<MkdbStagedFile>& MkdbStagedFiles()
{
    // The schema name serves twice in Build: "parameters" selects both parameters.schema and the
    // rows folder of that name. The path is relative to the staged folder.
    static const std::vector<MkdbStagedFile> files = {
        {"parameters", MorvexDatabaseKind::Parameters, "MorvexParameters.mvb"},
        {"personals", MorvexDatabaseKind::Personals, "MorvexPersonals.mvb"},
        {"personalfile", MorvexDatabaseKind::PersonalFile, "PersonalFiles/Template/PersonalFileTemplate.pdb"},
        {"calibrationfile", MorvexDatabaseKind::CalibrationFile, "PersonalFiles/Template/CalibrationFileTemplate.cdb"},
        {"racefile", MorvexDatabaseKind::RaceFile, "RaceFiles/Template/RaceFileTemplate.rdb"},
    };
    return files;
}

const std::vector<const char*>& MkdbStagedFolders()
{
    static const std::vector<const char*> folders = {"PersonalFiles/Rescue", "PersonalFiles/TrainingPeaks",
                                                     "RaceFiles"};
    return folders;
}

MkdbStager::MkdbStager(fs::path schemaDir, fs::path dataDir)
    : m_schemaDir(std::move(schemaDir)), m_dataDir(std::move(dataDir))
{
}

void MkdbStager::MakeDatabase(const SchemaDefinition& schema, const fs::path& rowsDir, const CString& password,
                              const fs::path& file)
{
    // Checked before any file is made, because the version row at the end uses both columns
    // without testing for null again.
    const SchemaTableDef* info = FindTable(schema, schema.infoTable);
    if (info == nullptr || FindColumn(*info, "Description") == nullptr || FindColumn(*info, "Value") == nullptr)
        throw MkdbError(schema.path, schema.line, "the info table needs the columns Description and Value");

    // Every rows file must belong to a table: a misspelt name would
    // otherwise ship nothing without a word.
    std::vector<std::pair<const SchemaTableDef*, fs::path>> rowsFiles;
    std::error_code ec;
    // A missing rows folder is allowed and means that this kind ships no rows.
    if (fs::is_directory(rowsDir, ec)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(rowsDir)) {
            if (entry.path().extension() != ".rows")
                continue;
            const SchemaTableDef* table = FindTable(schema, entry.path().stem().string());
            if (table == nullptr)
                throw MkdbError(entry.path().string(), 0, "names no table of " + schema.path);
            // File names can differ only in case and still mean one table, so the tables found are
            // compared.
            for (const auto& [earlier, earlierPath] : rowsFiles) {
                if (earlier == table)
                    throw MkdbError(entry.path().string(), 0, "names the table of " + earlierPath.string());
            }
            rowsFiles.emplace_back(table, entry.path());
        }
    }

    // The connect text separates its parts with ';'.
    if (password.Find(';') >= 0)
        throw MkdbError(file.string(), 0, "the password setting of this kind holds a ';'");

    try {
        CDaoDatabase db;
        db.Create(CString(file.string()), CString(dbLangGeneral) + ";pwd=" + password);
        db.BeginTrans();
        // All tables exist before the first row goes in, and rows follow the schema's table order,
        // because a directory listing comes in no fixed order.
        for (const SchemaTableDef& table : schema.tables)
            CreateTable(db, table);
        for (const SchemaTableDef& table : schema.tables) {
            for (const auto& [rowsTable, path] : rowsFiles) {
                if (rowsTable != &table)
                    continue;
                // Noted before reading, so the list also names a file that turns out to be faulty.
                m_filesRead.push_back(path.string());
                InsertRows(db, table, MkdbReadRows(path), rowsTable == info);
            }
        }
        const std::string sql = "INSERT INTO " + Bracketed(info->name) + " (" +
                                Bracketed(FindColumn(*info, "Description")->name) + ", " +
                                Bracketed(FindColumn(*info, "Value")->name) + ") VALUES (?1, ?2)";
        // The version goes in last, within the same transaction as the tables and rows.
        db.Execute(sql.c_str(), {COleVariant(kVersionKey), COleVariant(CString(schema.version))});
        db.CommitTrans();
        db.Close();
    } catch (CException* e) {
        // This handler names the database file as a whole; faults in rows arrive as MkdbError and
        // go past it with their own place.
        const std::string text = e->GetErrorMessageText().str();
        e->Delete();
        throw MkdbError(file.string(), 0, text);
    }
}

void MkdbStager::Build(const fs::path& dir)
{
    for (const MkdbStagedFile& staged : MkdbStagedFiles()) {
        const fs::path schemaPath = m_schemaDir / (std::string(staged.schemaName) + ".schema");
        m_filesRead.push_back(schemaPath.string());
        const SchemaDefinition schema = ReadSchemaFile(schemaPath.string());
        const fs::path file = dir / staged.relativePath;
        // Some files lie in subfolders, which have to exist before the database can be created in
        // them.
        fs::create_directories(file.parent_path());
        MakeDatabase(schema, m_dataDir / staged.schemaName, GetDatabasePassword(staged.kind), file);
    }
    // These folders may hold nothing after staging. One that a database's path has already made is
    // simply kept.
    for (const char* folder : MkdbStagedFolders())
        fs::create_directories(dir / folder);
}

void MkdbStager::Stage(const fs::path& out)
{
    // A second run on the same object then lists its own files and not those of the run before.
    m_filesRead.clear();
    // A path with a trailing slash has no file name, so "dist/" is taken as "dist"; the names
    // below are built from that last part.
    const fs::path target = out.has_filename() ? out : out.parent_path();
    const std::string suffix = "-" + std::to_string(::getpid());
    // For "dist" and process 123 the work folder is "dist.new-123" and the set-aside one
    // "dist.old-123". Both lie beside the target, so the renames stay within one folder and need
    // no copying.
    const fs::path work = target.parent_path() / (target.filename().string() + ".new" + suffix);
    const fs::path old = target.parent_path() / (target.filename().string() + ".old" + suffix);

    // Clears what an earlier process with the same id may have left behind.
    RemoveQuietly(work);
    try {
        fs::create_directories(work);
        Build(work);
    } catch (const fs::filesystem_error& e) {
        RemoveQuietly(work);
        throw MkdbError(e.what());
    } catch (...) {
        RemoveQuietly(work);
        throw;
    }

    std::error_code ec;
    // symlink_status looks at the link itself, so a link at the target's place counts as existing
    // even if it leads nowhere, and it is the link that gets moved aside.
    const bool replacing = fs::exists(fs::symlink_status(target, ec));
    try {
        // The previous folder has to move away first, since rename cannot replace a directory that
        // is not empty. If this fails it is still in place, and only the work folder is dropped.
        if (replacing)
            Rename(target, old);
    } catch (...) {
        RemoveQuietly(work);
        throw;
    }
    try {
        // Between the two renames there is briefly no target folder. If this one fails, the
        // previous folder is renamed back before the error goes on to the caller.
        Rename(work, target);
    } catch (...) {
        if (replacing) {
            try {
                Rename(old, target);
            } catch (const MkdbError&) {
                // The previous folder stays under its .old name; the error
                // below already says the run failed.
            }
        }
        RemoveQuietly(work);
        throw;
    }
    // The new folder is in place by now, so failing to delete the old one is not treated as an
    // error.
    if (replacing)
        RemoveQuietly(old);
}
