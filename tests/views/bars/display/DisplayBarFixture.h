#pragma once
// A model-A rider's personal file made from the staged template and opened
// as the monitor opens it, and a monitor child frame in an MDI main frame on
// the headless display that makes its bars from its bar table: the display
// bar it makes is the real one. Tests choose which of the file's modules
// the display shows, as the display editor would place them.

#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/CMOPFL_Directories.h"
#include "session/CMOPFL_Monitor.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/views/RecordingChildFrameHost.h"
#include "tests/views/TestMdiMainFrame.h"
#include "views/bars/display/CDisplayRows.h"
#include "views/bars/display/CPFL_Bar_Display.h"
#include "views/documents/CPFL_CldFrm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace displaybar {

struct Place {
    const char* key;
    int row;
    int column;
};

class DisplayBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        files_.Open();
        if (HasFatalFailure())
            return;
        MenuItem file;
        file.flags = MF_POPUP;
        file.text = "&File";
        ASSERT_TRUE(main_.Open(app_, host_, {file}, 1400, 800));

        monitor_ = std::make_unique<CMOPFL_MonitorFiles>();
        const CString path = files_.MakePersonalFile("display.pdb", "SDE_ZENTROVA", "Berg", "Anna", 1);
        file_ = PFLDatabases::OpenMonitorFile(*monitor_, path, true);
        ASSERT_NE(file_, nullptr);
        CDisplayRows::ForEachModule(file_, [this](CMOPFL_AnalyseModule& m) { modules_.push_back(&m); });
        ASSERT_GE(modules_.size(), 41u) << "the staged file's rider has the modules of model A";
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        MSG msg{};
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        AfxDeleteTempMaps();
        main_.Close();
        modules_.clear();
        monitor_.reset();
        files_.Close();
        user::ResetInputState();
        if (!HasFailure() && std::getenv("MORVEX_KEEP_SCREENSHOTS") == nullptr)
            for (const std::string& shot : shots_)
                std::filesystem::remove(shot);
    }

    CMOPFL_AnalyseModule* Module(const char* key) const
    {
        for (CMOPFL_AnalyseModule* pModule : modules_)
            if (pModule->m_strModuleType.CompareNoCase(key) == 0)
                return pModule;
        ADD_FAILURE() << "no module " << key;
        return nullptr;
    }
    // Only these modules are on the display, in their places.
    void ShowOnly(const std::vector<Place>& places)
    {
        for (CMOPFL_AnalyseModule* pModule : modules_)
            pModule->m_bDisplay = FALSE;
        for (const Place& p : places) {
            CMOPFL_AnalyseModule* pModule = Module(p.key);
            ASSERT_NE(pModule, nullptr);
            pModule->m_bDisplay = TRUE;
            pModule->m_nRow = p.row;
            pModule->m_nColumn = p.column;
        }
    }
    // The first n modules of the file on the display, row after row of nPerRow.
    void ShowFirst(int n, int nPerRow)
    {
        for (CMOPFL_AnalyseModule* pModule : modules_)
            pModule->m_bDisplay = FALSE;
        for (int i = 0; i < n; ++i) {
            CMOPFL_AnalyseModule* pModule = modules_[static_cast<std::size_t>(i)];
            pModule->m_bDisplay = TRUE;
            pModule->m_nRow = 1 + i / nPerRow;
            pModule->m_nColumn = 1 + i % nPerRow;
        }
    }

    // The monitor frame of the file, its display bar on and its client
    // area nBarWidth pixels wide.
    CPFL_CldFrm* OpenFrame(int nBarWidth)
    {
        auto* pFrame = new CPFL_CldFrm_Monitor;
        if (!pFrame->LoadFrame(CTestMdiMainFrame::IDR_TEST_CHILD, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, main_.pMain,
                              nullptr))
            return nullptr;
        pFrame->SetFileObject(file_);
        pFrame->AttachDocument(nullptr);
        pFrame->SetWindowPos(nullptr, 0, 0, nBarWidth + 100, 600, SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->MDIActivate();
        pFrame->ShowDisplayBar(FALSE, TRUE);
        Pump();
        if (CPFL_Bar* pBar = pFrame->GetDisplayBar()) {
            CRect rcClient;
            pBar->GetClientRect(&rcClient);
            pFrame->SetWindowPos(nullptr, 0, 0, nBarWidth + 100 + nBarWidth - rcClient.Width(), 600,
                                 SWP_NOZORDER | SWP_NOMOVE);
            Pump();
        }
        return pFrame;
    }
    // The display bar the frame of OpenFrame made; null without one.
    CPFL_Bar_Display* OpenBar(int nBarWidth)
    {
        CPFL_CldFrm* pFrame = OpenFrame(nBarWidth);
        return pFrame != nullptr ? dynamic_cast<CPFL_Bar_Display*>(pFrame->GetDisplayBar()) : nullptr;
    }
    static CRect ClientOf(const CWnd& wnd)
    {
        CRect rect;
        wnd.GetClientRect(&rect);
        return rect;
    }
    static void Pump() { user::PumpMessagesUntilIdle(); }
    // A control's rectangle in the bar's client coordinates.
    static CRect InBar(const CWnd& bar, const CWnd& control)
    {
        CRect rect;
        control.GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    }
    // The item's pair index in the bar; -1 when it is no item.
    static int IndexOf(const CPFL_Bar_Display& bar, const CMOPFL_AnalyseModule* pModule)
    {
        for (int i = 0; i < bar.GetItemCount(); ++i)
            if (bar.GetItem(i) == pModule)
                return i;
        return -1;
    }
    // A window's rectangle on the screen, as the screenshots hold it.
    static CRect OnScreen(const CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        return rect;
    }
    // The whole screen (the main frame at its top left).
    std::string Shot(const char* name)
    {
        Pump();
        const std::string path =
            (std::filesystem::temp_directory_path() / ("morvex_display_bar_" + std::string(name) + ".png")).string();
        EXPECT_TRUE(GetHeadlessDisplay()->ScreenshotScreen(path.c_str())) << path;
        shots_.push_back(path);
        return path;
    }

    PFLDatabases files_;
    std::unique_ptr<CMOPFL_MonitorFiles> monitor_;
    CMOPFL_Monitor* file_ = nullptr;
    std::vector<CMOPFL_AnalyseModule*> modules_;

    CWinApp app_{"DisplayBarTest"};
    CRecordingChildFrameHost host_;
    CTestMdiMainFrame main_;
    std::vector<std::string> shots_;
};

}  // namespace displaybar
