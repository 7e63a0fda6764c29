#include "session/CMOPFL_Directories.h"

#include "model/CMOID.h"
#include "model/CMORoot.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "session/CMOPFL_Monitor.h"
#include "session/CMOPFL_Recall.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kind = CRecordingUiServices::Kind;

class PFLDirectoriesTest : public SystemDatabasesTest {};

TEST_F(PFLDirectoriesTest, InitMakesTheMonitorThenTheRecallDirectory)
{
    {
        CMOPFL_Directories directories;
        EXPECT_EQ(g_pMOPFL_Directories, &directories);
        directories.Init();
        ASSERT_EQ(directories.GetChildCount(), 2);
        auto* pMonitor = dynamic_cast<CMOPFL_MonitorDirectory*>(directories.ChildAt(0));
        auto* pRecall = dynamic_cast<CMOPFL_RecallDirectory*>(directories.ChildAt(1));
        ASSERT_NE(pMonitor, nullptr);
        ASSERT_NE(pRecall, nullptr);
        EXPECT_STREQ(pMonitor->GetName(), "Monitor PersonalDirectory");
        EXPECT_STREQ(pRecall->GetName(), "Recall PersonalDirectory");
        EXPECT_EQ(pMonitor->GetTypeId(), 3021);
        EXPECT_EQ(pRecall->GetTypeId(), 3022);
        EXPECT_TRUE(pMonitor->IsInitialised());
        EXPECT_EQ(g_pMOPFL_MonitorDirectory, pMonitor);
        EXPECT_EQ(g_pMOPFL_RecallDirectory, pRecall);
        directories.Init();
        EXPECT_EQ(directories.GetChildCount(), 2);

        m_ui.Clear();
        directories.SetModified(TRUE, TRUE, TRUE);
        directories.Load(-1);
        EXPECT_FALSE(directories.IsModified(TRUE));
        ASSERT_EQ(m_ui.CallsOf(Kind::ProgressBegin).size(), 1u);
        EXPECT_EQ(m_ui.CallsOf(Kind::ProgressBegin)[0].type, 40u);
        const auto texts = m_ui.CallsOf(Kind::ProgressSetText);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "Load Monitor objects");
        EXPECT_EQ(texts[1].text, "Load Recall objects");
        EXPECT_EQ(m_ui.CallsOf(Kind::ProgressSetPos).back().type, 40u);
        EXPECT_EQ(m_ui.CallsOf(Kind::ProgressEnd).size(), 1u);
    }
    EXPECT_EQ(g_pMOPFL_Directories, nullptr);
    EXPECT_EQ(g_pMOPFL_MonitorDirectory, nullptr);
    EXPECT_EQ(g_pMOPFL_RecallDirectory, nullptr);
}

TEST_F(PFLDirectoriesTest, TheRootsFirstChildIsThePersonalDirectories)
{
    // The root's other branches belong to other parts; plain nodes stand in.
    const LONG others[] = {3011, 3012, 8000, 1000};
    for (LONG id : others)
        ASSERT_TRUE(g_pMORuntimeClasses->OverrideClass(id, RUNTIME_CLASS(CMorvexObj)));
    {
        CMORoot root;
        root.Init();
        auto* pDirectories = dynamic_cast<CMOPFL_Directories*>(root.ChildAt(CMORoot::PersonalDirectories));
        ASSERT_NE(pDirectories, nullptr);
        EXPECT_STREQ(pDirectories->GetName(), "PersonalDirectories");
        EXPECT_EQ(pDirectories->GetChildCount(), 2);
    }
    for (LONG id : others)
        g_pMORuntimeClasses->OverrideClass(id, nullptr);
}

TEST_F(PFLDirectoriesTest, FileListsCarryTheirWindowTypes)
{
    CMOPFL_MonitorFiles monitor;
    CMOPFL_RecallFiles recall;
    EXPECT_EQ(monitor.GetWindowType(), 16u);
    EXPECT_EQ(recall.GetWindowType(), 32u);
    EXPECT_EQ(monitor.GetStyle(), 0);
    EXPECT_EQ(g_pMOPFL_MonitorFiles, &monitor);
    EXPECT_EQ(g_pMOPFL_RecallFiles, &recall);
    {
        CMOPFL_RecallFiles second;
        EXPECT_EQ(g_pMOPFL_RecallFiles, &recall);
    }
    EXPECT_EQ(g_pMOPFL_RecallFiles, &recall);
}

class PFLOpenFilesTest : public PFLDatabaseTest {
protected:
    // A recall list whose open-file list holds the paths, as a document copies it.
    std::unique_ptr<CMOPFL_Files> MakeList(ULONGLONG nWindowType, std::initializer_list<CString> paths)
    {
        std::unique_ptr<CMOPFL_Files> pList;
        if (nWindowType == 16)
            pList = std::make_unique<CMOPFL_MonitorFiles>();
        else
            pList = std::make_unique<CMOPFL_RecallFiles>();
        pList->Init();
        for (const CString& path : paths)
            pList->GetOpenFiles().AddFile(path, "", "", "");
        pList->GetOpenFiles().SetWindowType(nWindowType);
        return pList;
    }
    static std::vector<CString> ToVector(const CStringArray& array)
    {
        std::vector<CString> v;
        for (INT_PTR i = 0; i < array.GetSize(); ++i)
            v.push_back(array[i]);
        return v;
    }
    static BOOL IsLockedByAnother(const CString& path)
    {
        CDaoDatabase other;
        return ThrowsFrameworkException<CDaoException>(
            [&] { other.Open(path, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile)); });
    }
};

TEST_F(PFLOpenFilesTest, ARecallListOpensAModelBFileAsItsRecallClass)
{
    const CString path = MakePersonalFile("bea.pdb", "SDE_ZENTROVA_B", "Berg", "Bea");
    auto pList = MakeList(32, {path});
    pList->GetOpenFiles().m_nByName = 1;
    CStringArray opened;
    pList->OpenFiles(&opened, FALSE);

    EXPECT_EQ(ToVector(opened), std::vector<CString>{path});
    EXPECT_EQ(pList->GetWindowType(), 32u);
    EXPECT_EQ(pList->GetByName(), 1);
    const COpenFile* pEntry = pList->GetOpenFiles().GetAt(0);
    EXPECT_EQ(pEntry->m_nNumber1, 32);
    EXPECT_EQ(pEntry->m_nNumber2, 0);
    EXPECT_EQ(pEntry->m_strSubDeviceType, "SDE_ZENTROVA_B");

    ASSERT_EQ(pList->GetChildCount(), 1);
    auto* pFile = dynamic_cast<CMOPFL_RecallZentRovaB*>(pList->ChildAt(0));
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetName(), path);
    EXPECT_EQ(pFile->GetSubDeviceType(), "SDE_ZENTROVA_B");
    EXPECT_TRUE(pFile->IsInitialised());
    EXPECT_EQ(pFile->GetMaxPeriodeFreq(), 200);
    EXPECT_EQ(pFile->GetSpecialFields()->GetRuntimeClass(), RUNTIME_CLASS(CFileSpecialFieldsZentRovaB));
    EXPECT_EQ(pList->FindFileObject(path), pFile);
    // The person holds the file for as long as it is open.
    EXPECT_TRUE(IsLockedByAnother(path));
    EXPECT_TRUE(m_ui.CallsOf(Kind::MessageBox).empty());
    EXPECT_FALSE(pList->IsModified(TRUE));
    pList.reset();
    EXPECT_FALSE(IsLockedByAnother(path));
}

TEST_F(PFLOpenFilesTest, AFailingSecondFileShowsOneErrorAndKeepsTheFirst)
{
    const CString first = MakePersonalFile("anna.pdb", "SDE_ZENTROVA");
    const CString second = MakePersonalFile("john.pdb", "SDE_ZENTROVA", "Doe", "John");
    const CString third = MakePersonalFile("eve.pdb", "SDE_ZENTROVA", "Eve", "Ada");
    CDaoDatabase elsewhere;
    elsewhere.Open(second, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));

    auto pList = MakeList(32, {first, second, third});
    CStringArray opened;
    pList->OpenFiles(&opened, TRUE);

    const auto boxes = m_ui.CallsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_FALSE(boxes[0].text.IsEmpty());
    // Listed before its open; nothing after the failure.
    EXPECT_EQ(ToVector(opened), (std::vector<CString>{first, second}));
    ASSERT_EQ(pList->GetChildCount(), 1);
    EXPECT_EQ(pList->ChildAt(0)->GetName(), first);
    EXPECT_FALSE(IsLockedByAnother(third));
}

TEST_F(PFLOpenFilesTest, APathAlreadyListedIsNotOpenedAgain)
{
    const CString path = MakePersonalFile("anna.pdb", "SDE_ZENTROVA");
    CString upper = path;
    upper.MakeUpper();
    auto pList = MakeList(32, {path, upper});
    CStringArray opened;
    pList->OpenFiles(&opened, FALSE);
    EXPECT_EQ(ToVector(opened), std::vector<CString>{path});
    EXPECT_EQ(pList->GetChildCount(), 1);

    pList->OpenFiles(&opened, FALSE);
    EXPECT_EQ(opened.GetSize(), 0);
    EXPECT_EQ(pList->GetChildCount(), 1);
    EXPECT_TRUE(m_ui.CallsOf(Kind::MessageBox).empty());
}

TEST_F(PFLOpenFilesTest, AFileOfAnUnknownDeviceMakesNoObject)
{
    const CString path = MakePersonalFile("odd.pdb", "SDE_OTHER");
    auto pList = MakeList(32, {path});
    CStringArray opened;
    pList->OpenFiles(&opened, FALSE);
    EXPECT_EQ(ToVector(opened), std::vector<CString>{path});
    EXPECT_EQ(pList->GetChildCount(), 0);
    const auto boxes = m_ui.CallsOf(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].text.Find("SDE_OTHER"), 0);
    EXPECT_FALSE(IsLockedByAnother(path));
}

TEST_F(PFLOpenFilesTest, AnEmptyListOnlySetsTheModifiedState)
{
    auto pList = MakeList(32, {});
    CStringArray opened;
    opened.Add("left over");
    pList->OpenFiles(&opened, TRUE);
    EXPECT_EQ(opened.GetSize(), 0);
    EXPECT_TRUE(pList->IsModified(FALSE));
    pList->OpenFiles(&opened, FALSE);
    EXPECT_FALSE(pList->IsModified(TRUE));
}

TEST_F(PFLOpenFilesTest, AMonitorListOpensTheMonitorClassThatAnswersToItsPath)
{
    const CString path = MakePersonalFile("anna.pdb", "SDE_ZENTROVA");
    auto pList = MakeList(16, {path});
    CStringArray opened;
    pList->OpenFiles(&opened, FALSE);
    ASSERT_EQ(pList->GetChildCount(), 1);
    auto* pFile = dynamic_cast<CMOPFL_MonitorZentRova*>(pList->ChildAt(0));
    ASSERT_NE(pFile, nullptr);
    const CMOID_MAI_File byPath(path);
    EXPECT_EQ(pList->FindDescendant(&byPath), pFile);
    EXPECT_EQ(pList->GetOpenFiles().GetAt(0)->m_nNumber1, 16);
    EXPECT_EQ(pFile->GetMaxPeriodeFreq(), 200);
}

} // namespace
