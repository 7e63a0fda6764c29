#pragma once
// An activity rider for the statistics collections: a files list with a
// file of sub-device SDE_TEST, a person with a sessions list, and the
// rider's [PERSONS] row; with the configuration rows the collections read.

#include "db/CMOTable.h"
#include "db/generated/PersonalsSets.h"
#include "model/CBMemFile.h"
#include "session/CMOFile.h"
#include "platform/base/CArchive.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOPerson.h"
#include "tests/session/PFLRiderFileTest.h"
#include "tests/session/PFLTestNodes.h"

#include <memory>
#include <vector>

class StatisticsTreeTest : public PFLDatabaseTest {
protected:
    static constexpr LONG PersonId = 41;

    void SetUp() override
    {
        PFLDatabaseTest::SetUp();
        PersonalsDatabase()->Execute("INSERT INTO [PERSONS] (ID, Lastname, Firstname) VALUES (?1, 'Smith', 'Anna')",
                                     {COleVariant(PersonId)});
        m_files = std::make_unique<CMOFiles>(3051);
        m_pFile = new CMOFile(3150, "activity.afl");
        m_pFile->SetSubDeviceType("SDE_TEST");
        m_pFile->SetDate(COleDateTime(2024, 3, 1, 8, 0, 0));
        m_files->InsertChild(m_pFile, -1, FALSE);
        m_pPerson = new CMOPerson(3450, "Anna");
        m_pPerson->m_strLastName = "Smith";
        m_pPerson->m_strFirstName = "Anna";
        m_pFile->InsertChild(m_pPerson, -1, FALSE);
        m_pSessions = new CMOSessions(3600, "Sessions");
        m_pPerson->InsertChild(m_pSessions, -1, FALSE);
    }
    void TearDown() override
    {
        m_files.reset();
        PFLDatabaseTest::TearDown();
    }

    CDaoDatabase* ParametersDatabase() const
    {
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(0))->GetDatabase();
    }
    CDaoDatabase* PersonalsDatabase() const
    {
        return static_cast<CMOTablesDatabase*>(m_tables->ChildAt(1))->GetDatabase();
    }

    CMOSession* AddSession(const COleDateTime& start, const COleDateTime& end)
    {
        auto* pSession = new CMOSession(3650, "Sess");
        pSession->m_StartDate = start;
        pSession->m_EndDate = end;
        m_pSessions->InsertChild(pSession, -1, FALSE);
        return pSession;
    }

    // The size of the rider's stored blob of the column, 0 without a row.
    INT_PTR StoredBlobSize(BOOL bTotal)
    {
        CMPE_PersonsStatisticDataSet* pSet = g_pMPE_PersonsStatisticDataSet;
        if (pSet->OpenSql("SELECT * FROM [PERSONSSTATISTICDATA] WHERE PERSONID = ?1", {COleVariant(PersonId)}) < 1)
            return 0;
        return bTotal ? pSet->m_TotalStatisticData.GetSize() : pSet->m_StatisticData.GetSize();
    }
    void StoreBlob(BOOL bTotal, const CByteArray& blob)
    {
        PersonalsDatabase()->Execute(
            bTotal ? "INSERT INTO [PERSONSSTATISTICDATA] (PersonID, SubDeviceType, TotalStatisticData) VALUES (?1, "
                     "'SDE_TEST', ?2)"
                   : "INSERT INTO [PERSONSSTATISTICDATA] (PersonID, SubDeviceType, StatisticData) VALUES (?1, "
                     "'SDE_TEST', ?2)",
            {COleVariant(PersonId), COleVariant(blob)});
    }
    int StatisticRowCount()
    {
        return g_pMPE_PersonsStatisticDataSet->OpenSql("SELECT * FROM [PERSONSSTATISTICDATA] WHERE PERSONID = ?1",
                                                       {COleVariant(PersonId)});
    }

    std::unique_ptr<CMOFiles> m_files;
    CMOFile* m_pFile = nullptr;
    CMOPerson* m_pPerson = nullptr;
    CMOSessions* m_pSessions = nullptr;
};

// Bytes written through an archive, as the blobs are.
template <class Fn>
void ArchiveBytes(CByteArray& bytes, Fn write)
{
    CBMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        write(ar);
        ar.Close();
    }
    SIZE_T nLength = 0;
    const BYTE* pData = file.GetData(&nLength);
    bytes.SetSize(static_cast<INT_PTR>(nLength));
    for (SIZE_T i = 0; i < nLength; ++i)
        bytes[static_cast<INT_PTR>(i)] = pData[i];
}
