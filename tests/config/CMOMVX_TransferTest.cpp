/*
 * Checks that fixed-layout byte records load into the transfer person and session objects, that
 * copies carry the loaded values, and that the objects list their fields as grid rows. The Put
 * helpers write bytes at literal offsets, LoadFromRecord reads them, and the expectations name the
 * values put in. Grid output goes to a recorder installed through a static setter on CMorvexObj,
 * so a test that installs one must set it back to null before the recorder goes out of scope. The
 * last test covers the collection and its program-wide pointer.
 */
#include "config/CMOMVX_Transfer.h"

#include "tests/support/RecordingGridAccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes no terminator. The text ends at the zero fill of the record, or at the end of its slot
// when it fills it. The caller must make sure that offset plus length stays inside the record,
// since memcpy does not grow the vector.
void PutText(std::vector<BYTE>& record, size_t offset, const std::string& text)
{
    std::memcpy(record.data() + offset, text.data(), text.size());
}

// Low byte first, whatever the host's byte order: 123456 is 0x0001E240 and becomes 40 E2 01 00.
void PutU32(std::vector<BYTE>& record, size_t offset, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + static_cast<size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

void PutFloat(std::vector<BYTE>& record, size_t offset, float value)
{
    DWORD bits;
    // Copies the bit pattern. A plain conversion to DWORD would turn 172.5 into 172.
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(record, offset, bits);
}

// A person record followed by bytes that must never be read.
std::vector<BYTE> PersonRecord()
{
    std::vector<BYTE> record(CMOMVX_TransferPerson::kRecordSize + 16, 0);
    // The comment slot covers bytes 488 to 2487 and is filled completely below, so no zero stops a
    // read that runs too far; it would pick up these letters.
    std::memset(record.data() + CMOMVX_TransferPerson::kRecordSize, 'Y', 16);
    PutText(record, 0, "rider_with_16chr");   // fills its slot: no terminator
    PutText(record, 16, "Novak");
    PutText(record, 32, "Ana");
    PutText(record, 48, "P-0042");
    record[64] = 3;
    record[65] = 2;
    record[66] = 0xEE; // not read
    // The year is two bytes, low byte first: 0x07 * 256 + 0xC6 = 1792 + 198 = 1990.
    record[68] = 0xC6; // 1990
    record[69] = 0x07;
    PutFloat(record, 72, 172.5f);
    PutFloat(record, 76, 64.25f);
    PutU32(record, 80, 48);
    PutU32(record, 84, 0xFFFFFFFF); // -1
    PutText(record, 88, "Main street 1");
    PutText(record, 288, "ana@example.org");
    std::memset(record.data() + 488, 'c', 2000);
    return record;
}

TEST(TransferPerson, ReadsEachFieldWithinItsSlot)
{
    const std::vector<BYTE> record = PersonRecord();
    CMOMVX_TransferPerson person;
    // Set to a value other than 0 so that the 0 expected below can only come from LoadFromRecord.
    person.m_nSessionsInitialized = 1;
    person.LoadFromRecord(record.data());

    EXPECT_EQ(person.m_nSessionsInitialized, 0);
    EXPECT_EQ(person.m_strUserName, "rider_with_16chr");
    EXPECT_EQ(person.GetName(), "rider_with_16chr");
    EXPECT_EQ(person.m_strLastName, "Novak");
    EXPECT_EQ(person.m_strFirstName, "Ana");
    EXPECT_EQ(person.m_strUniquePersonID, "P-0042");
    EXPECT_EQ(person.m_nSportLevel, 3);
    EXPECT_EQ(person.m_nSex, 2);
    EXPECT_EQ(person.m_nBirthYear, 1990);
    EXPECT_FLOAT_EQ(person.m_fHeight, 172.5f);
    EXPECT_FLOAT_EQ(person.m_fWeight, 64.25f);
    EXPECT_EQ(person.m_nHRMin, 48);
    EXPECT_EQ(person.m_nHRMax, -1);
    EXPECT_EQ(person.m_strAddress, "Main street 1");
    EXPECT_EQ(person.m_strEmail, "ana@example.org");
    // A full comment slot ends with the slot, not at the bytes after it.
    EXPECT_EQ(person.m_strComment, CString('c', 2000));

    CMOMVX_TransferPerson copy;
    // The copy is compared with the literals and not with the source, so a change to the source
    // during copying would not hide a wrong value.
    copy.CopyValues(&person);
    EXPECT_EQ(copy.GetName(), "rider_with_16chr");
    EXPECT_EQ(copy.m_nBirthYear, 1990);
    EXPECT_EQ(copy.m_strComment.GetLength(), 2000);
    EXPECT_EQ(copy.m_strEmail, "ana@example.org");
    EXPECT_FLOAT_EQ(copy.m_fWeight, 64.25f);
}

TEST(TransferPerson, TextsComeFromTheDevicesCodePage)
{
    std::vector<BYTE> record = PersonRecord();
    // The explicit length keeps the zero inside the string: seven written bytes plus the literal's
    // own terminator make 8.
    PutText(record, 16, std::string("M\xFCller\0", 8));
    // The zero matters here. The slot already holds 16 characters without a terminator, so without
    // it the rest of the old user name would follow the new one.
    PutText(record, 0, std::string("J\xF6rg\x80\0", 6));
    CMOMVX_TransferPerson person;
    person.LoadFromRecord(record.data());
    // Byte 0xFC is U+00FC in Windows-1252 and is held as UTF-8, C3 BC. Byte 0x80 below tells that
    // code page from Latin-1: it is the euro sign, E2 82 AC.
    EXPECT_EQ(person.m_strLastName, "M\xC3\xBCller");
    EXPECT_EQ(person.m_strUserName, "J\xC3\xB6rg\xE2\x82\xAC");
}

TEST(TransferPerson, GridListsTheFieldsInOrder)
{
    const std::vector<BYTE> record = PersonRecord();
    CMOMVX_TransferPerson person;
    person.LoadFromRecord(record.data());
    // Replaces the 2000 loaded characters, so that the last grid row can be written out in full.
    person.m_strComment = "note";

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    // The recorder is not a grid control. The cast pointer only fills the parameter, and the calls
    // arrive through the access object installed above.
    person.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    // The setter holds a pointer to a local object, so it has to be cleared before grid is
    // destroyed.
    CMorvexObj::SetPropertyGridAccess(nullptr);
    const std::vector<std::string> expected = {
        "group Morvex object: CMOMVX_TransferPerson",
        "row SessionsInitialized=0 (under first) ro",
        "row Username=rider_with_16chr (under first) ro",
        "row Last name=Novak (under first) ro",
        "row First name=Ana (under first) ro",
        "row UniquePersonID=P-0042 (under first) ro",
        "row SportLevel=3 (under first) ro",
        "row Sex=2 (under first) ro",
        "row Birthyear=1990 (under first) ro",
        "row Height=172.50000 (under first) ro",
        "row Weight=64.25000 (under first) ro",
        "row HRMin=48 (under first) ro",
        "row HRMax=-1 (under first) ro",
        "row Address=Main street 1 (under first) ro",
        "row Email=ana@example.org (under first) ro",
        "row Comment=note (under first) ro",
        "expand",
    };
    EXPECT_EQ(grid.calls, expected);
}

TEST(TransferSession, ReadsTheRecordAndKeepsTheBlockAsRead)
{
    std::vector<BYTE> record(CMOMVX_TransferSession::kRecordSize, 0);
    PutText(record, 0, "P-0042");
    // Sixteen characters without a terminator, ending where the type begins at 32. A read past the
    // slot would append the byte 5.
    PutText(record, 16, "S-0000000000007x"); // fills its slot
    PutU32(record, 32, 5);
    // Bytes 0xA0 to 0xBF, all different, so that a shifted or reordered copy of the block fails
    // the comparison.
    for (int i = 0; i < 32; ++i)
        record[36 + static_cast<size_t>(i)] = static_cast<BYTE>(0xA0 + i);
    PutU32(record, 68, 20);
    record[72] = 6;
    // The sub-type is the single byte at 72. A four-byte read there would give 0xEEEEEE06 instead
    // of 6.
    std::memset(record.data() + 73, 0xEE, 3); // not read
    PutU32(record, 76, 123456);
    PutFloat(record, 80, -1.5f);
    PutFloat(record, 84, 0.25f);
    PutFloat(record, 88, 1.0f);
    PutFloat(record, 92, 2.0f);
    record[96] = 175;
    PutU32(record, 100, 3600);
    PutU32(record, 104, 1);
    PutU32(record, 108, 12);

    CMOMVX_TransferSession session;
    // The directory is not part of the record. It is set before loading to show that
    // LoadFromRecord leaves it alone.
    session.m_strDirectory = "E:\\";
    session.LoadFromRecord(record.data());
    EXPECT_EQ(session.m_strDirectory, "E:\\");
    EXPECT_EQ(session.m_strUniquePersonID, "P-0042");
    EXPECT_EQ(session.m_strUniqueSessionID, "S-0000000000007x");
    EXPECT_EQ(session.m_nType, 5);
    EXPECT_EQ(std::memcmp(session.m_block, record.data() + 36, 32), 0);
    EXPECT_EQ(session.m_nDeviceID, 20);
    EXPECT_EQ(session.m_nSensorSubType, 6);
    EXPECT_EQ(session.m_nSensorID, 123456);
    EXPECT_FLOAT_EQ(session.m_fForceOffset, -1.5f);
    EXPECT_FLOAT_EQ(session.m_fForceCoef[0], 0.25f);
    EXPECT_FLOAT_EQ(session.m_fForceCoef[2], 2.0f);
    EXPECT_EQ(session.m_nCrankRadius, 175);
    EXPECT_EQ(session.m_nProposedSessionLength, 3600);
    EXPECT_EQ(session.m_nSessionCompleted, 1);
    EXPECT_EQ(session.m_nIntervalsCount, 12);

    CMOMVX_TransferSession copy;
    copy.CopyValues(&session);
    EXPECT_EQ(copy.m_strDirectory, "E:\\");
    EXPECT_EQ(std::memcmp(copy.m_block, session.m_block, 32), 0);
    EXPECT_FLOAT_EQ(copy.m_fForceCoef[1], 1.0f);
    EXPECT_EQ(copy.m_nIntervalsCount, 12);

    CRecordingGridAccess grid;
    CMorvexObj::SetPropertyGridAccess(&grid);
    copy.FillPropertyGrid(reinterpret_cast<CMFCPropertyGridCtrl*>(&grid));
    CMorvexObj::SetPropertyGridAccess(nullptr);
    // One group call, sixteen rows and the closing expand. Row indexes therefore run from 1 to 16.
    ASSERT_EQ(grid.calls.size(), 18u);
    EXPECT_EQ(grid.calls[1], "row Directory=E:\\ (under first) ro");
    EXPECT_EQ(grid.calls[10], "row ForceCoef[0]=0.25000 (under first) ro");
    EXPECT_EQ(grid.calls[16], "row IntervalsCount=12 (under first) ro");
}

TEST(TransferCollection, LoadOnlyClearsModifiedMarksAndFirstInstanceIsProgramWide)
{
    CMOMVX_Transfer transfer;
    // Holds only if no other transfer collection is alive when the test starts, since the pointer
    // goes to the first instance.
    EXPECT_EQ(g_pMOMVX_Transfer, &transfer);
    {
        CMOMVX_Transfer second;
        EXPECT_EQ(g_pMOMVX_Transfer, &transfer);
    }
    // The second instance has been destroyed by now. Its end must not clear a pointer that belongs
    // to another object.
    EXPECT_EQ(g_pMOMVX_Transfer, &transfer);

    transfer.Init();
    auto* pPerson = new CMOMVX_TransferPerson;
    pPerson->Init();
    transfer.InsertChild(pPerson, -1, TRUE);
    pPerson->SetModified(TRUE, FALSE, TRUE);
    // Load reads no records here: the one child put in by hand is still the only one afterwards,
    // and just the modified marks are gone.
    transfer.Load(-1);
    EXPECT_FALSE(transfer.IsModified(TRUE));
    EXPECT_EQ(transfer.GetChildCount(), 1);
}

} // namespace
