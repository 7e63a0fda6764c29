// The provider base reads its data context from the main frame: the active
// person-file frame first, else the main frame's own files object.

#include "controls/themes/CMCTheme.h"
#include "model/CMorvexObj.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(CMCThemeTest, UpdateDataFollowsTheActiveFrameElseTheMainFramesFiles)
{
    CMCTheme provider;
    EXPECT_EQ(provider.UpdateData(1), 0);   // no main frame at all

    CRecordingMainFrame frame;
    EXPECT_EQ(provider.UpdateData(1), 0);
    EXPECT_EQ(provider.GetFilesObject(), nullptr);

    // The main frame's files: the person is the first person below them.
    CMorvexObj files(100);
    auto* pGroup = new CMorvexObj(200);
    files.InsertChild(pGroup, -1, FALSE);
    auto* pPerson = new CMorvexObj(3461);
    pGroup->InsertChild(pPerson, -1, FALSE);
    frame.currentFilesObject = &files;
    EXPECT_EQ(provider.UpdateData(0), 1);
    EXPECT_EQ(provider.GetFilesObject(), &files);
    EXPECT_EQ(provider.GetPerson(), pPerson);
    EXPECT_EQ(provider.GetChildFrame(), nullptr);

    // An active person-file frame wins, with its own person.
    CMorvexObj frameFiles(100);
    CMorvexObj framePerson(3450);
    frame.activeFileObject = &frameFiles;
    frame.activePerson = &framePerson;
    EXPECT_EQ(provider.UpdateData(0), 1);
    EXPECT_EQ(provider.GetFilesObject(), &frameFiles);
    EXPECT_EQ(provider.GetPerson(), &framePerson);

    // The frame closes while the main frame holds its files: no frame is
    // kept that is gone.
    frame.activeChildFrame = reinterpret_cast<CMorvexCldFrm*>(&frameFiles);   // only compared, never used
    EXPECT_EQ(provider.UpdateData(0), 1);
    EXPECT_EQ(provider.GetChildFrame(), frame.activeChildFrame);
    frame.activeFileObject = nullptr;
    frame.activeChildFrame = nullptr;
    frame.currentFilesObject = &files;
    EXPECT_EQ(provider.UpdateData(0), 1);
    EXPECT_EQ(provider.GetChildFrame(), nullptr);
    EXPECT_EQ(provider.GetPerson(), pPerson);
    frame.activeFileObject = &frameFiles;
    EXPECT_EQ(provider.UpdateData(0), 1);

    // Nothing found: the members stay as they were.
    frame.activeFileObject = nullptr;
    frame.currentFilesObject = nullptr;
    EXPECT_EQ(provider.UpdateData(0), 0);
    EXPECT_EQ(provider.GetFilesObject(), &frameFiles);
    EXPECT_EQ(provider.GetPerson(), &framePerson);
}

}  // namespace
