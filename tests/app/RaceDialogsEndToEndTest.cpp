// The race working mode from its start: the program starts in race mode
// with the race intro, "Race" opens the race basic-data dialog with the two
// bikes of the device list, two persons double-clicked onto them and the
// distance typed make the race on OK, which opens in the race monitor with
// a track each; a raced and saved race is then found by "Open Race from
// database" on its name page and its day, and "Call" opens it for replay.

#include "app/CMainFrame.h"
#include "app/CMorvexShellDialogs.h"
#include "config/CMOMVX_Devices.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_SubDevicesSet.h"
#include "db/CMPE_PersonsSet.h"
#include "dialogs/intro/CDlgRFL_Intro.h"
#include "dialogs/races/CDlgRFL_BasicData.h"
#include "dialogs/races/CDlgRFL_Find.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timers.h"
#include "platform/user/Windows.h"
#include "race/CRFL_Bar_Race_RaceTrack.h"
#include "res/resource.h"
#include "tests/app/RaceDocumentFixture.h"
#include "tests/support/ModalDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The program's own dialogs, without the first-start wizard.
class CRaceModeDialogs : public CMorvexShellDialogs {
public:
    void RunInitialization() override {}
    BOOL RunFindRaces(std::vector<CString>& paths) override
    {
        ++nFinds;
        return CMorvexShellDialogs::RunFindRaces(paths);
    }
    int nFinds = 0;
};

POINT ScreenCentre(HWND hwnd)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT CellCentre(CMorvexUCGrid& grid, int col, long row)
{
    CRect r;
    EXPECT_TRUE(grid.GetCellRect(col, row, &r));
    POINT p = r.CenterPoint();
    ::ClientToScreen(grid.m_hWnd, &p);
    return p;
}

class RaceDialogsEndToEndTest : public RaceDocumentTest {
protected:
    void BeforeStart() override
    {
        RaceDocumentTest::BeforeStart();
        SetParameter("WorkingMode", "WORKINGMODE_OFW_RACE");
        SetParameter("NewInstallation", "0");
        SetParameter("Setup_IntroDialog", "1");
        SetParameter("Race_Distance", "");
        CShellDialogs::Set(&m_dialogs);
        for (testsupport::CModalDriver* pDriver : {&m_introDriver, &m_dataDriver, &m_findDriver})
            ASSERT_TRUE(pDriver->CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        m_introDriver.Arm("", [this](HWND hIntro) {
            ASSERT_NE(dynamic_cast<CDlgRFL_Intro*>(CWnd::FromHandlePermanent(hIntro)), nullptr);
            m_bIntro = true;
            AddBikesAndPersons();
            CHeadlessDisplay::ClickAt(ScreenCentre(::GetDlgItem(hIntro, IDC_RFL_INTRO_RACE)));
            Pump();
            // Armed once the intro has gone, so that its tries wait in the
            // dialog's own loop. The caption names the current sub-device.
            m_caption = CString(" RACE BASIC DATA [" + g_pMPA_SubDevicesSet->GetSubDeviceNameById(CurrentSubdeviceId) +
                                "]")
                            .GetString();
            m_dataDriver.Arm(m_caption.c_str(), [this](HWND hData) { SetUpRace(hData); });
        });
    }
    void TearDown() override
    {
        for (testsupport::CModalDriver* pDriver : {&m_introDriver, &m_dataDriver, &m_findDriver})
            if (pDriver->GetSafeHwnd() != nullptr)
                pDriver->DestroyWindow();
        RaceDocumentTest::TearDown();
    }

    // Two model-A bikes in the device list, and two persons.
    static void AddBikesAndPersons()
    {
        ASSERT_NE(g_pMOMVX_Devices, nullptr);
        for (int i = 0; i < 2; ++i) {
            auto* pDevice = new CMOMVX_Device;
            CString text;
            text.Format("%d", 22000001 + i);
            pDevice->m_strSerialNumber = text;
            pDevice->m_nSerialNumber = 22000001 + i;
            pDevice->m_strDeviceType = "DE_ZENTROVA";
            pDevice->m_dwVendorID = CMOMVX_Devices::GetDeviceTypeVendorId("DE_ZENTROVA");
            pDevice->m_dwProductID = CMOMVX_Devices::GetDeviceTypeProductId("DE_ZENTROVA");
            g_pMOMVX_Devices->InsertChild(pDevice, -1, FALSE);
        }
        CDaoDatabase* pPersonals = g_pMPE_PersonsSet->m_pDatabase;
        pPersonals->Execute("INSERT INTO [PERSONS] (ID, Lastname, Firstname, Sex) VALUES (1, 'Abel', 'Anna', 'Female')");
        pPersonals->Execute("INSERT INTO [PERSONS] (ID, Lastname, Firstname, Sex) VALUES (2, 'o''Brien', 'Bea', 'Female')");
    }

    void SetUpRace(HWND hData)
    {
        auto* pData = dynamic_cast<CDlgRFL_BasicData*>(CWnd::FromHandlePermanent(hData));
        ASSERT_NE(pData, nullptr);
        m_nBikeRows = pData->m_devicesGrid.GetNumberRows();
        // The first row is current: each double click fills it and moves on.
        for (long nPerson = 0; nPerson < 2; ++nPerson) {
            user::AdvanceMessageClock(1000);
            CHeadlessDisplay::DoubleClickAt(CellCentre(pData->m_personsGrid, 0, nPerson));
            Pump();
        }
        ::SetFocus(::GetDlgItem(hData, IDC_RFL_BD_DISTANCE));
        CHeadlessDisplay::TypeText("750");
        Pump();
        pData->UpdateWindow();
        Pump();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hData, (::testing::TempDir() + "race_basic_data.png").c_str()));
        CHeadlessDisplay::ClickAt(ScreenCentre(::GetDlgItem(hData, IDOK)));
        Pump();
    }

    static std::vector<CString> Racers(CRFL_CldFrm& frame)
    {
        std::vector<CString> names;
        for (int i = 0; i < frame.GetBarCount(RFLBarRow::RaceTrack); ++i) {
            auto* pTrack = dynamic_cast<CRFL_Bar_Race_RaceTrack*>(frame.GetRaceTrackBar(i));
            names.push_back(pTrack != nullptr && pTrack->GetRacer() != nullptr ? pTrack->GetRacer()->m_strLastName
                                                                                  : CString("?"));
        }
        return names;
    }

    CRaceModeDialogs m_dialogs;
    testsupport::CModalDriver m_introDriver, m_dataDriver, m_findDriver;
    bool m_bIntro = false;
    std::string m_caption;
    long m_nBikeRows = 0;
};

TEST_F(RaceDialogsEndToEndTest, TheIntrosRaceSetsUpARaceAndTheFindDialogCallsARacedOneForReplay)
{
    EXPECT_TRUE(m_bIntro);
    EXPECT_TRUE(m_introDriver.Ran());
    EXPECT_TRUE(m_dataDriver.Ran());
    EXPECT_EQ(m_nBikeRows, 2);
    EXPECT_TRUE(InfoTexts().empty());
    auto* pMonitor = dynamic_cast<CRFL_CldFrm*>(MainFrame()->MDIGetActive());
    ASSERT_NE(pMonitor, nullptr);
    ASSERT_NE(dynamic_cast<CRFL_Document_Monitor*>(pMonitor->GetAttachedDocument()), nullptr);
    EXPECT_EQ(Racers(*pMonitor), (std::vector<CString>{"Abel", "o'Brien"}));
    const std::vector<CString> indexed = IndexedRaceFiles();
    ASSERT_EQ(indexed.size(), 1u);
    EXPECT_EQ(indexed[0].Left(5), "RACE_");

    // Closed unraced, the monitor's race goes with its row.
    CloseNow(pMonitor->GetAttachedDocument());
    EXPECT_TRUE(IndexedRaceFiles().empty());

    // A race run and saved (the bikes' side of a live race belongs to the
    // race bars), made at the day's last second.
    const CString path = MakeRace(COleDateTime(2025, 5, 4, 23, 59, 59), 500.0, 2);
    RunAndSave(path, "Derby");
    std::vector<CString> byName, byDay;
    m_findDriver.Arm(" FIND RACE RECORD(S)", [&](HWND hFind) {
        auto* pFind = dynamic_cast<CDlgRFL_Find*>(CWnd::FromHandlePermanent(hFind));
        ASSERT_NE(pFind, nullptr);
        CGrid_RFL_FindName& names = pFind->m_namePage.m_grid;
        for (long r = 0; r < names.GetNumberRows(); ++r)
            byName.push_back(names.QuickGetText(0, r));
        pFind->m_tab.SetCurSel(1);
        NMHDR nm{pFind->m_tab.m_hWnd, IDC_RFL_FIND_TAB, TCN_SELCHANGE};
        pFind->SendMessage(WM_NOTIFY, IDC_RFL_FIND_TAB, reinterpret_cast<LPARAM>(&nm));
        Pump();
        CDlgRFL_FindDate& page = pFind->m_datePage;
        page.m_calendar->SetSelectedDate(COleDateTime(2025, 5, 4, 0, 0, 0));
        page.OnDatePicked();
        for (long r = 0; r < page.m_grid.GetNumberRows(); ++r)
            byDay.push_back(page.m_grid.QuickGetText(4, r));
        pFind->UpdateWindow();
        Pump();
        EXPECT_TRUE(GetHeadlessDisplay()->Screenshot(hFind, (::testing::TempDir() + "race_find.png").c_str()));
        ASSERT_EQ(page.m_grid.GetNumberRows(), 1);
        CHeadlessDisplay::ClickAt(CellCentre(page.m_grid, 0, 0));
        Pump();
        CHeadlessDisplay::ClickAt(ScreenCentre(::GetDlgItem(hFind, IDC_RFL_FIND_CALL)));
        Pump();
    });
    MainFrame()->SendMessage(WM_COMMAND, ID_RACE_OPEN_DATABASE, 0);
    Pump();
    EXPECT_EQ(m_dialogs.nFinds, 1);
    EXPECT_TRUE(m_findDriver.Ran());
    // The index keeps the name the race had when it was made.
    EXPECT_EQ(byName, (std::vector<CString>{"Undefined"}));
    EXPECT_EQ(byDay, std::vector<CString>{"RACE_04052025_235959.rdb"});
    auto* pRecall = dynamic_cast<CRFL_CldFrm*>(MainFrame()->MDIGetActive());
    ASSERT_NE(pRecall, nullptr);
    auto* pDocument = dynamic_cast<CRFL_Document_Recall*>(pRecall->GetAttachedDocument());
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(Racers(*pRecall).size(), 2u);
}

}  // namespace
