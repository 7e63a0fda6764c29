/*
 * Starts the table tree over the two system databases and checks what it leaves behind: the global
 * set pointers, the file locks and the recorded progress calls. CMOTables::Init opens the
 * parameters first and the personals second, and creates the record sets as it goes. Destroying
 * the tree must undo all of that, and a start that fails part of the way must clean up as well.
 */
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_AMGraphSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPE_PersonsSet.h"
#include "model/MorvexGlobals.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/platform/dao/DaoTestFiles.h"

#include <memory>

namespace {

class CMOTablesTest : public SystemDatabasesTest {
protected:
    // Opens the database exclusively, so it has to run before Init takes the file for itself.
    void DropParametersTable(const char* table)
    {
        CDaoDatabase db;
        db.Open(ParametersDatabasePath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::Parameters));
        db.DeleteTableDef(table);
        db.Close();
    }

    std::vector<CString> ProgressTexts() const
    {
        std::vector<CString> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::ProgressSetText))
            texts.push_back(call.text);
        return texts;
    }

    // The first error code of opening the file a second time, 0 when it opens.
    static long SecondOpenError(const CString& path, MorvexDatabaseKind kind)
    {
        // The attempt asks for shared access, so an error means that someone else holds the file
        // exclusively. The local database is closed again when the lambda ends.
        return DaoErrorOf([&] {
            CDaoDatabase db;
            db.Open(path, FALSE, FALSE, MakeDatabaseConnect(kind));
        });
    }
};

TEST_F(CMOTablesTest, InitOpensBothDatabasesExclusivelyAndBuildsEverySet)
{
    auto tables = std::make_unique<CMOTables>();
    tables->Init();

    ASSERT_EQ(tables->GetChildCount(), 2);
    EXPECT_EQ(tables->ChildAt(0), g_pMOTablesMorvexParameters);
    EXPECT_EQ(tables->ChildAt(1), g_pMOTablesMorvexPersonals);
    EXPECT_EQ(g_pMOTablesMorvexParameters->GetName(), "MorvexParameters tables");
    EXPECT_EQ(g_pMOTablesMorvexParameters->GetChildCount(), 42);
    EXPECT_EQ(g_pMOTablesMorvexPersonals->GetChildCount(), 6);
    EXPECT_EQ(g_pMOTablesMorvexParameters->ChildAt(7)->GetName(), "MPA_Components");
    EXPECT_TRUE(tables->IsInitialised());
    EXPECT_FALSE(tables->IsModified(TRUE));

    // Every member is initialised and, where its table exists, owns its set.
    for (CMorvexObj* pCollection : {static_cast<CMorvexObj*>(g_pMOTablesMorvexParameters),
                                    static_cast<CMorvexObj*>(g_pMOTablesMorvexPersonals)}) {
        // The assertion on the cast comes first, since the lines after it use the pointer.
        for (int i = 0; i < pCollection->GetChildCount(); ++i) {
            auto* pTable = dynamic_cast<CMOTable*>(pCollection->ChildAt(i));
            ASSERT_NE(pTable, nullptr);
            EXPECT_TRUE(pTable->IsInitialised()) << pTable->GetName().GetString();
            EXPECT_NE(pTable->GetRecordSet(), nullptr) << pTable->GetName().GetString();
        }
    }
    ASSERT_NE(g_pMPA_ParametersSet, nullptr);
    EXPECT_EQ(g_pMPA_ParametersSet->GetDefaultDBName(), ParametersDatabasePath);
    ASSERT_NE(g_pMPE_PersonsSet, nullptr);
    EXPECT_EQ(g_pMPE_PersonsSet->GetDefaultDBName(), PersonalsDatabasePath);
    EXPECT_EQ(g_pMPA_DevicesSet->OpenSql("SELECT * FROM [DEVICES]"), 2);

    // Init has returned but the tree is alive, so both files must still be locked.
    EXPECT_NE(SecondOpenError(ParametersDatabasePath, MorvexDatabaseKind::Parameters), 0);
    EXPECT_NE(SecondOpenError(PersonalsDatabasePath, MorvexDatabaseKind::Personals), 0);

    const std::vector<CString> texts = ProgressTexts();
    // There is one text per table: 42 parameters tables at index 0 to 41 and 6 personals tables at
    // 42 to 47, which makes 48.
    ASSERT_EQ(texts.size(), 48u);
    EXPECT_EQ(texts.front(), "Load MPA_AAMsToDevice table");
    EXPECT_EQ(texts[41], "Load MPA_ZonesFamilies table");
    EXPECT_EQ(texts[42], "Load MPE_MorvexPersonalsInfo table");
    EXPECT_EQ(texts.back(), "Load MPE_RFLs table");
    const auto begins = m_ui.CallsOf(CRecordingUiServices::Kind::ProgressBegin);
    ASSERT_EQ(begins.size(), 2u);
    EXPECT_EQ(begins[0].text, "Progress");
    // The recorded type field carries the number of steps, equal to the child count of each
    // collection.
    EXPECT_EQ(begins[0].type, 42u);
    EXPECT_EQ(begins[1].type, 6u);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::ProgressEnd).size(), 2u);
}

TEST_F(CMOTablesTest, DestroyingTheBranchDeletesEverySetAndReleasesTheFiles)
{
    auto tables = std::make_unique<CMOTables>();
    tables->Init();
    // After this the global pointers must be null and not left pointing at deleted objects, and
    // both files must open again.
    tables.reset();

    EXPECT_EQ(g_pMOTables, nullptr);
    EXPECT_EQ(g_pMOTablesMorvexParameters, nullptr);
    EXPECT_EQ(g_pMOTablesMorvexPersonals, nullptr);
    EXPECT_EQ(g_pMPA_ParametersSet, nullptr);
    EXPECT_EQ(g_pMPA_DevicesSet, nullptr);
    EXPECT_EQ(g_pMPA_ZonesFamiliesSet, nullptr);
    EXPECT_EQ(g_pMPE_PersonsSet, nullptr);
    EXPECT_EQ(g_pMPE_RFLsSet, nullptr);
    EXPECT_EQ(SecondOpenError(ParametersDatabasePath, MorvexDatabaseKind::Parameters), 0);
    EXPECT_EQ(SecondOpenError(PersonalsDatabasePath, MorvexDatabaseKind::Personals), 0);
}

TEST_F(CMOTablesTest, AMissingCheckedTableLeavesItsSetNullAndTheStartGoesOn)
{
    // This table may be missing: its member still counts as initialised but has no record set, so
    // code that uses the global pointer must expect null. The tables after it are still loaded.
    DropParametersTable("AMGRAPH");
    auto tables = std::make_unique<CMOTables>();
    tables->Init();

    EXPECT_EQ(g_pMPA_AMGraphSet, nullptr);
    auto* pGraph = dynamic_cast<CMOTable*>(g_pMOTablesMorvexParameters->ChildAt(1));
    ASSERT_NE(pGraph, nullptr);
    EXPECT_EQ(pGraph->GetName(), "MPA_AMGraph");
    EXPECT_TRUE(pGraph->IsInitialised());
    EXPECT_EQ(pGraph->GetRecordSet(), nullptr);
    EXPECT_NE(g_pMPA_ZonesFamiliesSet, nullptr);
    EXPECT_NE(g_pMPE_PersonsSet, nullptr);
}

TEST_F(CMOTablesTest, AMissingRequiredTableOrDatabaseThrowsToTheCaller)
{
    // Unlike AMGRAPH, this table is required, so the error leaves Init and reaches the caller.
    DropParametersTable("DEVICES");
    {
        auto tables = std::make_unique<CMOTables>();
        EXPECT_NE(DaoErrorOf([&] { tables->Init(); }), 0);
        EXPECT_EQ(g_pMPA_DevicesSet, nullptr);
        // The progress display ends however the start ends.
        EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::ProgressEnd).size(), 1u);
    }
    // This set was created before the failure, so its pointer being null shows that destroying a
    // partly started tree cleans up too.
    EXPECT_EQ(g_pMPA_AAMsToDeviceSet, nullptr);

    std::filesystem::remove(PathOf("MorvexPersonals.mvb"));
    auto tables = std::make_unique<CMOTables>();
    // Used directly, because a start through the whole tree would stop at the missing [DEVICES]
    // table before it reached the personals.
    CMOTablesMorvexPersonals personals;
    EXPECT_NE(DaoErrorOf([&] { personals.Init(); }), 0);
    EXPECT_EQ(personals.GetDatabase(), nullptr);
}

} // namespace
