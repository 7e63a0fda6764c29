// The split of a transfer's personal file into one file per session, on
// real files from the staged template and the staged personals database.

#include "dialogs/transfer/CTransferFileSplitter.h"

#include "db/CDB_PFL.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_FLsSet.h"
#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "tests/session/PFLTestNodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Blob = std::vector<BYTE>;

// The bytes travel as a CByteArray inside the variant, so that samples and coefficients are bound
// to the query as binary parameters and zero bytes in them do not end the value.
COleVariant BlobOf(const Blob& bytes)
{
    CByteArray array;
    for (BYTE b : bytes)
        array.Add(b);
    return COleVariant(array);
}

struct Rows {
    std::vector<std::vector<COleVariant>> values;
};

// Every row the query gives, each column as the file holds it.
Rows Query(const CString& path, LPCTSTR lpszSql)
{
    // Opened shared and read-only, so a check cannot change the file it looks at. The file is
    // closed again before the rows are returned, which lets the next query or CheckFile open it
    // anew.
    CDaoDatabase file;
    file.Open(path, FALSE, TRUE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
    CDaoRecordset rows(&file);
    rows.Open(dbOpenSnapshot, lpszSql);
    Rows out;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        // The values are copied out row by row, because the recordset is gone when the caller
        // compares them. A query without hits gives an empty list, which the tests count as 0
        // rows.
        std::vector<COleVariant> row;
        for (short i = 0; i < rows.GetFieldCount(); ++i)
            row.push_back(rows.GetFieldValue(i));
        out.values.push_back(row);
    }
    rows.Close();
    file.Close();
    return out;
}

// Reads the whole file in binary mode for comparisons byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string Bytes(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each test builds its own transfer file, hands its path to the splitter in two lists and then
// reads the resulting files back through fresh connections.
class TransferFileSplitterTest : public PFLDatabaseTest {
protected:
    // A transfer file of the rider A B with two components and the given
    // sessions (ids 0, 1, ...), each with its count of intervals and two
    // signals with their blobs.
    CString MakeTransferFile(const std::vector<COleDateTime>& starts, const std::vector<int>& intervals)
    {
        // The personal file comes with rows of its own. The four tables filled below are emptied
        // first, so that the counts the tests expect come from the parameters alone.
        const CString path = MakePersonalFile("ZENT_A_B_first.pdb", "SDE_ZENTROVA", "A", "B", 1);
        CDaoDatabase file;
        file.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        file.Execute("DELETE FROM [COMPONENTS]");
        file.Execute("DELETE FROM [SESSIONS]");
        file.Execute("DELETE FROM [INTERVALS]");
        file.Execute("DELETE FROM [SIGNALS]");
        // Two components with the IDs 1 and 2 and different types and colours. They belong to no
        // session, which is why every file made by the split is expected to hold both.
        for (LONG nComponent : {1, 2})
            file.Execute("INSERT INTO [COMPONENTS] (ID, Type, Color, Visible, Generated) VALUES (?1, ?2, ?3, 1, 0)",
                         {COleVariant(nComponent), COleVariant(nComponent == 1 ? "CD_FORCE" : "CD_MARKER"),
                          COleVariant(static_cast<LONG>(0x102030 * nComponent))});
        for (size_t k = 0; k < starts.size(); ++k) {
            // The session ID is the index in starts, and Sort gets the same value through the
            // repeated ?1. The start also serves as the end date through ?3. The intervals list
            // needs an entry for each start, since it is read at the same index.
            const COleVariant id(static_cast<short>(k));
            file.Execute("INSERT INTO [SESSIONS] (ID, Name, Sort, SampleRate, StartDate, EndDate) "
                         "VALUES (?1, ?2, ?1, 200, ?3, ?3)",
                         {id, COleVariant(CString("Transfer ") + char('A' + k)), COleVariant(starts[k])});
            for (int i = 0; i < intervals[k]; ++i)
                file.Execute("INSERT INTO [INTERVALS] (SessionID, Name, Sort, StartSample, EndSample) "
                             "VALUES (?1, 'Lap', ?2, 0, 100)",
                             {id, COleVariant(static_cast<short>(i))});
            for (LONG nSignal : {0, 1}) {
                Blob values, coefs;
                // The pattern differs by session and by signal: the first byte is 0 and 1 for the
                // signals of session 0, but 13 and 14 for those of session 1. Rows copied from the
                // wrong session would show. 300 bytes in steps of 7 also run through every byte
                // value, zero included.
                for (int b = 0; b < 300; ++b)
                    values.push_back(static_cast<BYTE>((b * 7 + k * 13 + nSignal) & 0xFF));
                for (int b = 0; b < 24; ++b)
                    coefs.push_back(static_cast<BYTE>(0xF0 ^ (b + k)));
                // Signal IDs are 10 * k + nSignal: 0 and 1, then 10 and 11, then 20 and 21.
                // Ordered by ID, the signals of session k therefore stand at the positions 2 * k
                // and 2 * k + 1, which the comparison after the split relies on.
                file.Execute("INSERT INTO [SIGNALS] (ID, SessionID, ComponentType, [Values], CalibrationCoefs) "
                             "VALUES (?1, ?2, ?3, ?4, ?5)",
                             {COleVariant(static_cast<LONG>(10 * k + nSignal)), id,
                              COleVariant(nSignal == 0 ? "CD_FORCE" : "CD_MARKER"), BlobOf(values), BlobOf(coefs)});
            }
        }
        // The file was opened exclusively, so it has to be closed before the splitter and the
        // queries open it.
        file.Close();
        return path;
    }

    static CString Prefix() { return g_pMPA_SubDevicesSet->GetFilePrefix("SDE_ZENTROVA"); }

    // Counts the entries for the file in the index of the personals database: 0 means not
    // registered, 1 registered exactly once. The index knows files by bare name, so the directory
    // is cut off; without a slash ReverseFind gives -1 and Mid(0) keeps the whole string.
    static int RegisteredCount(const CString& path)
    {
        CString strName = path.Mid(path.ReverseFind('/') + 1);
        CDaoRecordset rows(g_pMPE_FLsSet->m_pDatabase);
        rows.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM [FLs] WHERE [FileName] = ?1", 0, {COleVariant(strName)});
        const int n = static_cast<int>(rows.GetFieldValue(0).AsInteger());
        rows.Close();
        return n;
    }

    // Two sessions on one day and one on the next, so the expected names differ in time as well as
    // in date. The seconds of 14:07:09 have to show up in the name as 140709.
    const std::vector<COleDateTime> m_starts = {COleDateTime(2011, 3, 5, 9, 0, 0), COleDateTime(2011, 3, 5, 14, 7, 9),
                                                COleDateTime(2011, 3, 6, 8, 30, 0)};
};

TEST_F(TransferFileSplitterTest, ThreeSessionsEndAsThreeFilesEachWithThePersonAllComponentsAndItsOwnRows)
{
    const CString first = MakeTransferFile(m_starts, {1, 2, 1});
    // Taken before the split, because the rows of the sessions 1 and 2 are gone from the first
    // file afterwards.
    const Rows signalsBefore = Query(first, "SELECT ID, [Values], CalibrationCoefs FROM [SIGNALS] ORDER BY ID");
    std::vector<CString> transferred = {first}, finished = {first};
    CTransferFileSplitter().Split(transferred, finished);

    // The name of a new file is the device's prefix, the rider's last and first name and the start
    // of its session as ddmmyyyy_hhmmss: 5 March 2011, 14:07:09 becomes 05032011_140709.
    const CString second = PersonalFilesDirectory + Prefix() + "_A_B_05032011_140709.pdb";
    const CString third = PersonalFilesDirectory + Prefix() + "_A_B_06032011_083000.pdb";
    EXPECT_EQ(transferred, (std::vector<CString>{first, second, third}));
    EXPECT_EQ(finished, transferred);

    // The first file keeps session 0 with its single interval. The rows of the sessions that moved
    // out must be gone from the dependent tables too, not just from SESSIONS.
    EXPECT_EQ(Query(first, "SELECT ID FROM [SESSIONS]").values.size(), 1u);
    EXPECT_EQ(Query(first, "SELECT * FROM [INTERVALS]").values.size(), 1u);
    EXPECT_EQ(Query(first, "SELECT * FROM [SIGNALS] WHERE SessionID <> 0").values.size(), 0u);
    EXPECT_TRUE(CDB_PFL(first, FALSE).CheckFile(TRUE, FALSE));
    // Interval counts of the moved sessions, read with k - 1: session 1 has 2 intervals, session 2
    // has 1.
    const int intervals[] = {2, 1};
    for (int k = 1; k <= 2; ++k) {
        const CString path = k == 1 ? second : third;
        SCOPED_TRACE(path.GetString());
        EXPECT_TRUE(CDB_PFL(path, FALSE).CheckFile(TRUE, FALSE));
        const Rows general = Query(path, "SELECT LastName, FirstName, Date, JustMonitor, SubDeviceType FROM [GENERAL]");
        ASSERT_EQ(general.values.size(), 1u);
        EXPECT_EQ(general.values[0][0].AsString(), "A");
        EXPECT_EQ(general.values[0][1].AsString(), "B");
        // Dates are counted in days, so the tolerance of 1e-6 is less than a tenth of a second.
        // The file's date has to be the start of its own session, not that of the first one.
        EXPECT_NEAR(general.values[0][2].AsDouble(), m_starts[static_cast<size_t>(k)].m_dt, 1e-6);
        EXPECT_EQ(general.values[0][3].AsInteger(), 0);
        EXPECT_EQ(general.values[0][4].AsString(), "SDE_ZENTROVA");
        EXPECT_EQ(Query(path, "SELECT * FROM [COMPONENTS]").values.size(), 2u);
        const Rows sessions = Query(path, "SELECT ID, Name FROM [SESSIONS]");
        ASSERT_EQ(sessions.values.size(), 1u);
        // The session keeps its old ID, so the SessionID in its intervals and signals still
        // matches, but its name starts again at "Session 1" in place of "Transfer B" or "Transfer
        // C".
        EXPECT_EQ(sessions.values[0][0].AsInteger(), k);
        EXPECT_EQ(sessions.values[0][1].AsString(), "Session 1");
        EXPECT_EQ(Query(path, "SELECT * FROM [INTERVALS]").values.size(), static_cast<size_t>(intervals[k - 1]));
        const Rows signals = Query(path, "SELECT ID, [Values], CalibrationCoefs FROM [SIGNALS] ORDER BY ID");
        ASSERT_EQ(signals.values.size(), 2u);
        for (size_t s = 0; s < 2; ++s) {
            // For session 2 this reads the rows 4 and 5 of the earlier result, the signals with
            // the IDs 20 and 21.
            const auto& before = signalsBefore.values[static_cast<size_t>(2 * k) + s];
            EXPECT_EQ(signals.values[s][0].AsInteger(), before[0].AsInteger());
            EXPECT_EQ(signals.values[s][1].AsBytes(), before[1].AsBytes()) << "samples byte for byte";
            EXPECT_EQ(signals.values[s][2].AsBytes(), before[2].AsBytes()) << "calibration byte for byte";
        }
        EXPECT_EQ(RegisteredCount(path), 1);
    }
}

TEST_F(TransferFileSplitterTest, OneSessionChangesNothing)
{
    const CString first = MakeTransferFile({m_starts[0]}, {1});
    // Comparing the raw bytes is stricter than comparing rows: even a rewrite that left the same
    // data behind would be noticed.
    const std::string before = Bytes(first);
    std::vector<CString> transferred = {first}, finished = {first};
    CTransferFileSplitter().Split(transferred, finished);
    EXPECT_EQ(transferred, std::vector<CString>{first});
    EXPECT_EQ(finished, std::vector<CString>{first});
    EXPECT_EQ(Bytes(first), before);
}

// Splits, one table's copy failing for the second session.
class CFailingSplitter : public CTransferFileSplitter {
protected:
    int CopyRows(CDaoDatabase& source, CDaoDatabase& target, const Table& table, LPCTSTR lpszWhere,
                 const std::vector<COleVariant>& params,
                 const std::vector<std::pair<CString, COleVariant>>& overrides) override
    {
        // The table is recognised by its address, not by its name. The first parameter is taken as
        // the session ID, so session 0 and copies without parameters pass through to the real
        // method. The -1 stands for a failed copy, in contrast to a count of rows.
        if (&table == &Intervals && !params.empty() && params[0].AsInteger() == 1)
            return -1;
        return CTransferFileSplitter::CopyRows(source, target, table, lpszWhere, params, overrides);
    }
};

TEST_F(TransferFileSplitterTest, ASessionWhoseFileCouldNotBeMadeWholeStaysInTheFirstFile)
{
    struct Case {
        const char* what;
        bool bExisting;
    };
    // Both causes must end the same way: the second session stays where it was, and neither list
    // entry nor registration appears for it.
    for (const Case& c : {Case{"an existing name", true}, Case{"a failed copy of its intervals", false}}) {
        SCOPED_TRACE(c.what);
        const CString first = MakeTransferFile({m_starts[0], m_starts[1]}, {1, 2});
        const CString second = PersonalFilesDirectory + Prefix() + "_A_B_05032011_140709.pdb";
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the split starts.
        if (c.bExisting)
            std::ofstream(second.GetString()) << "someone else's";
        std::vector<CString> transferred = {first}, finished = {first};
        if (c.bExisting)
            CTransferFileSplitter().Split(transferred, finished);
        else
            CFailingSplitter().Split(transferred, finished);
        EXPECT_EQ(transferred, std::vector<CString>{first});
        // Nothing may have left the first file: 2 sessions, 1 + 2 intervals and 2 signals for each
        // session.
        EXPECT_EQ(Query(first, "SELECT ID FROM [SESSIONS]").values.size(), 2u);
        EXPECT_EQ(Query(first, "SELECT * FROM [INTERVALS]").values.size(), 3u);
        EXPECT_EQ(Query(first, "SELECT * FROM [SIGNALS]").values.size(), 4u);
        if (c.bExisting)
            EXPECT_EQ(Bytes(second), "someone else's");
        else
            EXPECT_FALSE(std::filesystem::exists(second.GetString())) << "no partial file is left";
        EXPECT_EQ(RegisteredCount(second), 0);
        // Both cases use the same names, so the files of the first round must not be there when
        // the second starts.
        std::filesystem::remove(first.GetString());
        std::filesystem::remove(second.GetString());
    }
}

} // namespace
