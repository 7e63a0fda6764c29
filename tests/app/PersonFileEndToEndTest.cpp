// A user's round through the person-file frames in the real main frame:
// "Open Personal file direct..." by its keys with the file typed into the
// file dialog, "Monitor..." on the simulated model-A bike, the desktop
// cover in each frame, and the main frame as it started once each frame is
// closed. The pages are the test's stand-ins.

#include "app/CMorvexDocTemplate.h"
#include "config/CMOMVX_Devices.h"
#include "config/CMOMVX_WorkingModes.h"
#include "platform/afx/CFileDialog.h"
#include "platform/afx/CTreeCtrl.h"
#include "platform/devices/DeviceNotification.h"
#include "platform/user/InputInjection.h"
#include "session/CMOPFL_Directories.h"
#include "tests/app/RecordedHourFixture.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "views/documents/ActiveFrameLookups.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

class PersonFileEndToEndTest : public KeyedFileOpenTest {
protected:
    // Inside the model-A serial range of the device-type table.
    static constexpr const char* kSerial = "22000001";

    void BeforeStart() override
    {
        // Only the test's device notices, not the machine's.
        devnotify::EnableUdevMonitor(FALSE);
        KeyedFileOpenTest::BeforeStart();
        CShellDialogs::Set(&m_dialogs);
    }
    void TearDown() override
    {
        ::unsetenv(Variable().c_str());
        m_bike.Stop();
        KeyedFileOpenTest::TearDown();
        devnotify::EnableUdevMonitor(TRUE);
    }

    static std::string Variable() { return std::string("MORVEX_FTDI_PORT_") + kSerial; }

    static void Chord(int vkModifier, int vk)
    {
        user::InjectKey(vkModifier, true);
        CHeadlessDisplay::PressKey(vk);
        user::InjectKey(vkModifier, false);
    }

    // The bike plugged in: its adapter's notice, then the driver's settle
    // time on the message clock until the device definitions hold it.
    bool BikeArrives()
    {
        if (!m_bike.Start())
            return false;
        ::setenv(Variable().c_str(), m_bike.SlavePath().c_str(), 1);
        devnotify::DeviceEvent event;
        event.bArrival = TRUE;
        event.classGuid = GUID_DEVINTERFACE_USB_DEVICE;
        event.strName = devnotify::MakeUsbInterfaceName(0x0403, 0x6001, kSerial);
        devnotify::InjectDeviceEvent(event);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            Pump();
            if (HasBike())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    static bool HasBike()
    {
        if (g_pMOMVX_Devices == nullptr)
            return false;
        for (int i = 0; i < g_pMOMVX_Devices->GetChildCount(); ++i)
            if (auto* pDevice = dynamic_cast<CMOMVX_Device*>(g_pMOMVX_Devices->ChildAt(i)))
                if (pDevice->m_strSerialNumber == kSerial)
                    return true;
        return false;
    }

    // What "as it started" compares.
    struct FrameState {
        CString caption;
        UINT nMenuId = 0;
        std::vector<int> menuItems;
        std::vector<UINT> toolbars;
        int nOpenDocuments = 0;
        int nChildFrames = 0;
        bool operator==(const FrameState&) const = default;
    };
    FrameState State() const
    {
        FrameState state;
        MainFrame()->GetWindowText(state.caption);
        state.nMenuId = MainFrame()->GetCurrentMenuId();
        state.menuItems = shelltest::ItemIds(::GetMenu(MainFrame()->GetSafeHwnd()));
        state.toolbars = VisibleToolbars();
        state.nOpenDocuments = MainFrame()->GetOpenDocumentCount();
        state.nChildFrames = MainFrame()->GetChildFrameCount();
        return state;
    }
    static CString Caption(CWnd& window)
    {
        CString text;
        window.GetWindowText(text);
        return text;
    }
    CPFL_CldFrm* ActiveFrame() const { return dynamic_cast<CPFL_CldFrm*>(MainFrame()->MDIGetActive()); }

    // F8 in the page shown and out again: no toolbar under the cover, and
    // the toolbars of the page's key once it is left.
    void CoverInAndOut(CPFL_CldFrm& frame, const char* pszName)
    {
        const ULONGLONG nPage = frame.GetShownPageId();
        const UINT nToolbar = LookupViewToolbarId(frame.GetDocumentKind(), nPage, CurrentWorkingMode);
        ASSERT_NE(nToolbar, 0u) << pszName;
        const std::vector<UINT> before = VisibleToolbars();
        EXPECT_TRUE(IsToolbarShown(nToolbar)) << pszName;
        CWnd* pPage = GetActiveFrameView(kShownPage);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage, frame.GetPageView(nPage));
        pPage->SetFocus();
        Pump();

        CHeadlessDisplay::PressKey(VK_F8);
        Pump();
        ASSERT_TRUE(MainFrame()->IsDesktopCovered()) << pszName;
        EXPECT_TRUE(VisibleToolbars().empty()) << pszName;
        EXPECT_EQ(ActiveFrame(), &frame);
        Shot((std::string(pszName) + "_3_cover.png").c_str());

        CHeadlessDisplay::PressKey(VK_F8);
        Pump();
        ASSERT_FALSE(MainFrame()->IsDesktopCovered()) << pszName;
        EXPECT_TRUE(IsToolbarShown(nToolbar)) << pszName;
        EXPECT_EQ(VisibleToolbars(), before) << pszName;
        EXPECT_TRUE(frame.IsZoomed()) << pszName;
        Shot((std::string(pszName) + "_4_uncovered.png").c_str());
    }

    // Closed as its caption's close button closes it.
    void Close(CPFL_CldFrm* pFrame)
    {
        const HWND hFrame = pFrame->GetSafeHwnd();
        ::PostMessage(hFrame, WM_CLOSE, 0, 0);
        Pump();
        EXPECT_FALSE(::IsWindow(hFrame));
    }

    CMonitorDialogs m_dialogs;
    bikesim::ModelABikeSim m_bike;
};

TEST_F(PersonFileEndToEndTest, OpenDirectByKeysThenMonitorOnTheBikeWithTheCoverInEachAndTheFrameAsItStarted)
{
    ASSERT_EQ(CurrentWorkingMode, WORKINGMODE_SCIENTIFIC);
    const FrameState started = State();
    ASSERT_EQ(started.nOpenDocuments, 0);
    ASSERT_EQ(started.nChildFrames, 0);
    ASSERT_FALSE(started.toolbars.empty());
    ASSERT_EQ(started.caption.Left(16), "ZENTROVA Morvex ");
    Shot("0_started.png");

    // Ctrl+F, the name typed into the dialog, Enter.
    const CString strPath = MakePersonalFileIn(m_dir, "Direct.pdb", "Berg");
    CPFL_CldFrm* pRecall = OpenByKeys("Direct.pdb", [this] {
        const std::string path = shelltest::ScreenshotPath("morvex_pfl_frame", "recall_1_dialog.png");
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str()));
        m_shots.push_back(path);
    });
    EXPECT_EQ(m_chooser.title, "Open personal file");
    EXPECT_TRUE(m_chooser.nameBoxFocused);
    EXPECT_TRUE(m_chooser.typedInBox);
    ASSERT_TRUE(m_chooser.done);
    ASSERT_NE(pRecall, nullptr);
    EXPECT_EQ(pRecall, ActiveFrame());
    EXPECT_EQ(pRecall->GetDocumentKind(), 32u);
    auto* pRecallDocument = dynamic_cast<CPFL_Document_Recall*>(pRecall->GetActiveDocument());
    ASSERT_NE(pRecallDocument, nullptr);
    ASSERT_EQ(pRecallDocument->GetPaths().GetSize(), 1);
    EXPECT_EQ(pRecallDocument->GetPaths().GetAt(0), strPath);
    ASSERT_NE(pRecallDocument->GetFilesObject(), nullptr);
    EXPECT_EQ(MainFrame()->GetPersonalDirectoriesTreeCtrl()->GetSelectedItem(),
              pRecallDocument->GetFilesObject()->GetTreeItem());
    EXPECT_TRUE(pRecall->IsZoomed());
    EXPECT_EQ(MainFrame()->GetOpenDocumentCount(), 1);
    EXPECT_NE(State().nMenuId, started.nMenuId);
    // The product caption stays, with the maximised file's after it.
    EXPECT_EQ(State().caption, started.caption + " - [" + Caption(*pRecall) + "]");
    Shot("recall_2_open.png");
    CoverInAndOut(*pRecall, "recall");

    // The bike arrives; "Monitor..." waits until no file is active.
    ASSERT_TRUE(BikeArrives());
    Chord(VK_CONTROL, VK_RETURN);
    Pump();
    EXPECT_TRUE(m_dialogs.asked.empty());
    EXPECT_EQ(MainFrame()->GetChildFrameCount(), 1);

    Close(pRecall);
    EXPECT_EQ(State(), started);
    Shot("recall_5_closed.png");

    m_dialogs.newFile = MakePersonalFileIn(m_dir, "Session.pdb", "Dal");
    Chord(VK_CONTROL, VK_RETURN);
    Pump();
    EXPECT_EQ(m_dialogs.asked, std::vector<CString>{"SDE_ZENTROVA 1"});
    CPFL_CldFrm* pMonitor = ActiveFrame();
    ASSERT_NE(pMonitor, nullptr);
    EXPECT_EQ(pMonitor->GetDocumentKind(), 16u);
    auto* pMonitorDocument = dynamic_cast<CPFL_Document_Monitor*>(pMonitor->GetActiveDocument());
    ASSERT_NE(pMonitorDocument, nullptr);
    EXPECT_EQ(pMonitorDocument->GetPaths().GetAt(0), m_dialogs.newFile);
    EXPECT_EQ(MainFrame()->GetPersonalDirectoriesTreeCtrl()->GetSelectedItem(),
              pMonitorDocument->GetFilesObject()->GetTreeItem());
    EXPECT_TRUE(pMonitor->IsZoomed());
    EXPECT_EQ(State().caption, started.caption + " - [" + Caption(*pMonitor) + "]");
    Shot("monitor_2_open.png");
    CoverInAndOut(*pMonitor, "monitor");

    Close(pMonitor);
    EXPECT_EQ(State(), started);
    Shot("monitor_5_closed.png");
}

}  // namespace
