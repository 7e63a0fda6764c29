// A rider monitored twice in the real main frame with the program's own
// "Personal data" dialog: the first "Monitor..." names a new rider and
// makes his file, the ride is saved; the second lists him, one click takes
// him, and the second ride gets a new file of his, as every monitoring does, where
// both rides are recalled with their own sessions.

#include "config/CurrentSubdevice.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "dialogs/persons/CDlgPFL_BasicData.h"
#include "dialogs/persons/CPersonBasicDataEntry.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"
#include "tests/app/LiveRideFixture.h"
#include "tests/support/ModalDriver.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using liveride::kModelA;

// The device gate as the monitor tests answer it; the rider's file from
// the program's own dialog.
class CRealBasicDataDialogs : public CMonitorDialogs {
public:
    BOOL RunPersonBasicData(LPCTSTR lpszType, int nMode, CString& strNewFile) override
    {
        asked.push_back(CString(lpszType) + " " + std::to_string(nMode).c_str());
        if (beforeDialog)
            beforeDialog();
        return CPersonBasicDataEntry::RunForNewFile(lpszType, nMode, strNewFile, AfxGetMainWnd());
    }
    // Arms the test's script once the gate has passed.
    std::function<void()> beforeDialog;
};

class PersonalDataRoadTest : public liveride::LiveRideTest {
protected:
    void BeforeStart() override
    {
        LiveRideTest::BeforeStart();
        CShellDialogs::Set(&m_realDialogs);
    }
    void SetUp() override
    {
        LiveRideTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_driver.CreateEx(0, nullptr, "driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        if (m_driver.GetSafeHwnd() != nullptr)
            m_driver.DestroyWindow();
        LiveRideTest::TearDown();
    }

    // "Monitor..." with the script acting on "Personal data"; then the
    // whole ride, F6, and the close that saves.
    void MonitorAndRide(const std::function<void(CDlgPFL_BasicData&)>& script)
    {
        m_realDialogs.beforeDialog = [&] {
            m_driver.Arm("Personal data", [&](HWND hDialog) {
                auto* pDialog = dynamic_cast<CDlgPFL_BasicData*>(CWnd::FromHandlePermanent(hDialog));
                ASSERT_NE(pDialog, nullptr);
                script(*pDialog);
            });
        };
        m_realDialogs.serial = kModelA.serial;
        user::InjectKey(VK_CONTROL, true);
        CHeadlessDisplay::PressKey(VK_RETURN);
        user::InjectKey(VK_CONTROL, false);
        Pump();
        ASSERT_TRUE(m_driver.Ran());
        auto* pFrame = dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive());
        ASSERT_NE(pFrame, nullptr);
        ASSERT_EQ(pFrame->GetDocumentKind(), 16u);
        if (pFrame->GetShownPageId() != 1u)
            pFrame->SwitchView(1, TRUE, TRUE);
        auto* pPage = dynamic_cast<CPFL_View_Signals_Monitor*>(pFrame->GetSignalsView());
        ASSERT_NE(pPage, nullptr);
        ASSERT_TRUE(PressF5On(*pPage, *pPage));
        for (int nDone = 0; nDone < kModelA.nRecords; nDone += kModelA.nChunk) {
            Feed(kModelA, nDone, kModelA.nChunk);
            const int nWanted = 2 * (nDone + kModelA.nChunk);
            ASSERT_TRUE(testsupport::PumpUntil([&] { return pPage->GetSampleIndex() >= nWanted; }));
        }
        CHeadlessDisplay::PressKey(VK_F6);
        Pump();
        EXPECT_EQ(CloseSaving(*pFrame).size(), 1u);
    }
    std::vector<std::filesystem::path> RiderFiles() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir / "PersonalFiles"))
            if (entry.is_regular_file() && entry.path().filename().string().find("_MEIER_ANNA_") != std::string::npos)
                files.push_back(entry.path());
        return files;
    }
    static long Rows(const char* sql)
    {
        CDaoRecordset set(g_pMPE_PersonsSet->m_pDatabase);
        set.Open(dbOpenSnapshot, sql);
        const long n = static_cast<long>(set.GetFieldValue(0).AsInteger());
        set.Close();
        return n;
    }

    CRealBasicDataDialogs m_realDialogs;
    testsupport::CModalDriver m_driver;
};

TEST_F(PersonalDataRoadTest, TheSecondRideOfAKeptRiderGoesIntoANewFileOfHis)
{
    SetCurrentSubdevice(g_pMPA_SubDevicesSet->GetSubDeviceId(kModelA.subDeviceType), TRUE);
    Pump();
    ASSERT_TRUE(BikeArrives(kModelA));

    MonitorAndRide([&](CDlgPFL_BasicData& d) {
        EXPECT_EQ(d.m_personGrid.GetNumberRows(), 0);
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_PFL_BD_LASTNAME));
        CHeadlessDisplay::TypeText("meier");
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_PFL_BD_FIRSTNAME));
        CHeadlessDisplay::TypeText("anna");
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_PFL_BD_HEIGHT));
        CHeadlessDisplay::TypeText("180");
        ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_PFL_BD_WEIGHT));
        CHeadlessDisplay::TypeText("72,5");
        Pump();
        d.SendMessage(WM_COMMAND, IDOK);

    });
    if (HasFatalFailure())
        return;
    const auto first = RiderFiles();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [PERSONS]"), 1);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [FLs]"), 1);

    // The rider is offered with his file; one click takes him.
    MonitorAndRide([&](CDlgPFL_BasicData& d) {
        ASSERT_EQ(d.m_personGrid.GetNumberRows(), 1);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d.m_hWnd, IDC_PFL_BD_NO_PERSONS)));
        CRect cell;
        ASSERT_TRUE(d.m_personGrid.GetCellRect(1, 0, &cell));
        CPoint centre = cell.CenterPoint();
        d.m_personGrid.ClientToScreen(&centre);
        CHeadlessDisplay::ClickAt(centre);
        Pump();
        ASSERT_EQ(d.m_fileGrid.GetNumberRows(), 1);
        EXPECT_EQ(d.m_fileGrid.QuickGetText(4, 0), CString(first[0].filename().string().c_str()));
        CString strWeight;
        d.GetDlgItemText(IDC_PFL_BD_WEIGHT, strWeight);
        EXPECT_EQ(strWeight, "72.5");
        // A file is named by its ride's second: this ride is a minute on,
        // not within the second of the first as a quick test may be.
        d.m_dtDate = d.m_dtDate + COleDateTimeSpan(0, 0, 1, 0);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    if (HasFatalFailure())
        return;
    // One person, a file of each ride: each monitoring makes its own file.
    const auto both = RiderFiles();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(std::find(both.begin(), both.end(), first[0]) != both.end());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [PERSONS]"), 1);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM [FLs]"), 2);
    EXPECT_EQ(m_realDialogs.asked.size(), 2u);

    // Recalled: each file holds its ride, whose whole interval ends at that
    // ride's last sample.
    for (const std::filesystem::path& path : both) {
        SCOPED_TRACE(path.filename().string());
        CMOPFL_RecallFiles list;
        CMOPFL_Recall* pFile = liveride::LoadStoredFile(list, path, kModelA.subDeviceType);
        ASSERT_NE(pFile, nullptr);
        const CMOID intervalId(CMOPFL_Interval::TypeId, 0);
        int nWholeRides = 0;
        for (CMorvexObj* p = pFile->NextDescendant(&intervalId, -1, nullptr); p != nullptr;
             p = pFile->NextDescendant(&intervalId, -1, p))
            if (auto* pInterval = dynamic_cast<CMOPFL_Interval*>(p);
                pInterval != nullptr && pInterval->m_nID == 0 && pInterval->m_nEndSample == 2 * kModelA.nRecords)
                ++nWholeRides;
        EXPECT_EQ(nWholeRides, 1);
    }
}

}  // namespace
