// The rider behind the dashboards in the real main frame: files of two
// riders opened by their keys as recalls, with the program's own pages and
// bars. The active person follows the frame the user works in, and a
// sessions slider on a dashboard beside the frame lists the rider's files
// of the personals index with the opened one selected. The dashboard's
// MDI child is the test's: nothing in the program hosts a dashboard yet.

#include "app/CMainFrameCommands.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "controls/themes/CMCTheme.h"
#include "controls/timeslider/CMorvexTimeSlider.h"
#include "controls/timeslider/CTimeSliderArray.h"
#include "controls/timeslider/CTimeSliderItem.h"
#include "model/CMOID.h"
#include "model/MorvexGlobals.h"
#include "platform/dao/CDaoDatabase.h"
#include "session/CMOFile.h"
#include "session/CMOPFL_Person.h"
#include "tests/app/DashboardChildFrameFixture.h"
#include "tests/app/RecordedHourFixture.h"
#include "tools/controlgallery/host/CGalleryDashboard.h"

#include <memory>
#include <string>

namespace {

const CMOID kPersons(3460, 9);

CMOPFL_Person* RiderOf(const CMorvexCldFrm* pFrame)
{
    CMorvexObj* pFile = pFrame != nullptr ? pFrame->GetFileObject() : nullptr;
    return pFile != nullptr ? dynamic_cast<CMOPFL_Person*>(pFile->FindDescendant(&kPersons)) : nullptr;
}

std::string LastNameOf(const CMorvexObj* pPerson)
{
    const auto* pRider = dynamic_cast<const CMOPFL_Person*>(pPerson);
    return pRider != nullptr ? pRider->m_strLastName.GetString() : "(none)";
}

class RiderOfTheFrameEndToEndTest : public RecordedHourTest {
protected:
    void TearDown() override
    {
        if (m_pChild != nullptr && ::IsWindow(m_pChild->GetSafeHwnd())) {
            m_pChild->host.SetDashboard(nullptr);
            m_pChild->DestroyWindow();
        }
        m_pDashboard.reset();
        RecordedHourTest::TearDown();
    }

    // A personal file of the rider dated as given, in the personal files' folder.
    CString FileOf(const char* pszName, const char* pszLastName, const COleDateTime& date)
    {
        const CString strPath = MakePersonalFileIn(m_dir, pszName, pszLastName);
        CDaoDatabase file;
        file.Open(strPath, TRUE, FALSE, MakeDatabaseConnect(MorvexDatabaseKind::PersonalFile));
        file.Execute("UPDATE [GENERAL] SET [Date] = ?1", {COleVariant(date)});
        file.Close();
        return strPath;
    }
    void Close(CMorvexCldFrm* pFrame)
    {
        ::SendMessage(pFrame->GetSafeHwnd(), WM_CLOSE, 0, 0);
        Pump();
    }
    // A dashboard of one sessions slider in an MDI child beside the frame,
    // which stays the active one; the slider.
    CMorvexTimeSlider* SliderBeside(CMorvexCldFrm& frame)
    {
        m_pDashboard = std::make_unique<CMOMVX_Dashboard>();
        m_pDashboard->Init(nullptr);
        m_pDashboard->SetDashboardName("Sessions");
        CMOMVX_DashboardItem* pRoot = CGalleryDashboard::AddItem(*m_pDashboard, "CTRL_PANEL", "");
        pRoot->SetLayoutKind(CDashboardControlFactory::kLayoutAnchors);
        CMOMVX_DashboardItem* pItem =
            CGalleryDashboard::AddPlaced(*pRoot, "CTRL_TIMESLIDER", "Sessions", CRect(10, 10, 590, 90));
        pItem->SetTheme(8);
        pItem->CreateSettings();
        MainFrame()->MDIRestore(&frame);
        m_pChild = new CDashboardChildFrame;
        if (!m_pChild->Create(nullptr, "Sessions", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(420, 0, 1020, 200), MainFrame(), nullptr, 0, nullptr))
            return nullptr;
        m_pChild->InitialUpdateFrame(nullptr, TRUE);
        Pump();
        if (m_pChild->host.SetDashboard(m_pDashboard.get()) != 2)
            return nullptr;
        MainFrame()->MDIActivate(&frame);
        Pump();
        return dynamic_cast<CMorvexTimeSlider*>(pItem->GetControl());
    }

    CDashboardChildFrame* m_pChild = nullptr;
    std::unique_ptr<CMOMVX_Dashboard> m_pDashboard;
};

} // namespace

TEST_F(RiderOfTheFrameEndToEndTest, TheActivePersonIsTheRiderOfTheFrameTheUserWorksIn)
{
    FileOf("Berg.pdb", "Berg", COleDateTime(2024, 5, 1, 10, 30, 0));
    const CString strDal = FileOf("Dal.pdb", "Dal", COleDateTime(2024, 6, 2, 8, 0, 0));
    EXPECT_EQ(MainFrame()->GetActivePerson(), nullptr);

    CPFL_CldFrm* pBerg = OpenByKeys("Berg.pdb");
    ASSERT_NE(pBerg, nullptr);
    ASSERT_NE(RiderOf(pBerg), nullptr);
    EXPECT_EQ(MainFrame()->GetActivePerson(), RiderOf(pBerg));
    EXPECT_EQ(LastNameOf(MainFrame()->GetActivePerson()), "Berg");

    // The open commands are off while a frame is active: the second file
    // opens by the recall template, as a choice of several files does.
    CPFL_CldFrm* pDal = OpenPath(RecallTemplate(), strDal);
    ASSERT_NE(pDal, nullptr);
    ASSERT_NE(pDal, pBerg);
    EXPECT_EQ(LastNameOf(MainFrame()->GetActivePerson()), "Dal");

    MainFrame()->MDIActivate(pBerg);
    Pump();
    EXPECT_EQ(LastNameOf(MainFrame()->GetActivePerson()), "Berg");

    Close(pBerg);
    EXPECT_EQ(LastNameOf(MainFrame()->GetActivePerson()), "Dal");
    Close(pDal);
    EXPECT_EQ(MainFrame()->GetActivePerson(), nullptr);
}

TEST_F(RiderOfTheFrameEndToEndTest, TheSessionsSliderSelectsTheOpenedFileAmongTheRidersIndexedFiles)
{
    const COleDateTime spring(2024, 5, 1, 10, 30, 0);
    const COleDateTime summer(2024, 6, 2, 8, 0, 0);
    const COleDateTime autumn(2024, 9, 15, 17, 45, 0);
    FileOf("Dal_spring.pdb", "Dal", spring);
    FileOf("Dal_summer.pdb", "Dal", summer);
    FileOf("Dal_autumn.pdb", "Dal", autumn);
    FileOf("Berg.pdb", "Berg", summer);
    // The index rebuilt from the files, as "Refresh Personal database" does.
    RefreshPersonalDatabase(FALSE, nullptr);

    CPFL_CldFrm* pFrame = OpenByKeys("Dal_summer.pdb");
    ASSERT_NE(pFrame, nullptr);
    CMOPFL_Person* pRider = RiderOf(pFrame);
    ASSERT_NE(pRider, nullptr);
    const CMOID files(3100, 199);
    const auto* pFile = dynamic_cast<const CMOFile*>(pRider->FindAncestor(&files));
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetDate(), summer) << "the file is dated by its rider's row";

    CMorvexTimeSlider* pSlider = SliderBeside(*pFrame);
    ASSERT_NE(pSlider, nullptr);
    pSlider->UpdateData(TRUE);
    ASSERT_NE(pSlider->GetProvider(), nullptr);
    EXPECT_EQ(pSlider->GetProvider()->GetPerson(), pRider);
    ASSERT_EQ(pSlider->GetItems().GetCount(), 3) << "the rider's three files, not the other rider's";
    ASSERT_GE(pSlider->GetSelectedIndex(), 0);
    EXPECT_EQ(pSlider->GetSelectedIndex(), 1);
    EXPECT_EQ(pSlider->GetItems().GetAt(pSlider->GetSelectedIndex())->m_time,
              CTime(2024, 6, 2, 8, 0, 0, -1));
}
