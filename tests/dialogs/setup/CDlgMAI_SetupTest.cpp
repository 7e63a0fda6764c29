// The setup dialog run modally on the headless display over copies of the
// staged databases and the real configuration root: its tree and pages,
// the values each page shows and writes, the change mask, the units
// checks, the device change and the setup object's life in the root.

#include "dialogs/setup/CDlgMAI_Setup.h"

#include "config/CMOMVX_WorkingModes.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_CompsSet.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_DevicesSet.h"
#include "db/CMPA_LanguagesSet.h"
#include "db/CMPA_ParametersSet.h"
#include "model/CMOID.h"
#include "model/CMOMVX_Errors.h"
#include "model/CMORoot.h"
#include "model/CMORuntimeClasses.h"
#include "config/CMOMorvex.h"
#include "platform/afx/CMFCPropertyGridProperty.h"
#include "platform/afx/CWinApp.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/RecordingMainFrame.h"
#include "tests/support/ScriptedDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using CScriptedSetup = testsupport::CScriptedDialog<CDlgMAI_Setup>;

constexpr int kModelASubDevice = 3;
constexpr int kModelADevice = 6;

void Pump()
{
    user::PumpMessagesUntilIdle();
}

class SetupDialogTest : public SystemDatabasesTest {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        m_app = std::make_unique<CWinApp>("Morvex");
        AfxSetUiServices(&m_ui);
        m_errors = std::unique_ptr<CMorvexObj>(CreateObjectByTypeId(CMOMVX_Errors::kTypeId));
        m_errors->Init();
        m_root.reset(CreateObjectByTypeId(CMORoot::TypeId));
        m_root->Init();
        static_cast<CMORoot*>(m_root.get())->LoadAll();
        ASSERT_NE(g_pMOMorvex, nullptr);
        ASSERT_NE(g_pMPA_ParametersSet, nullptr);
        SetCurrentSubdevice(kModelASubDevice, FALSE);
    }
    void TearDown() override
    {
        user::DestroyAllWindows();
        Pump();
        AfxDeleteTempMaps();
        m_root.reset();
        if (g_pMOMVX_Errors == nullptr)
            (void)m_errors.release();
        m_errors.reset();
        m_app.reset();
        user::ResetInputState();
        SystemDatabasesTest::TearDown();
    }

    // Runs the dialog; the script acts on it and ends it (OK or Cancel).
    INT_PTR Run(const std::function<void(CScriptedSetup&)>& script, int nPage = 2305)
    {
        m_dialog = std::make_unique<CScriptedSetup>(nullptr, 0, 0, nPage, nullptr);
        m_dialog->script = [script](auto& dialog) {
            Pump();
            script(static_cast<CScriptedSetup&>(dialog));
        };
        return m_dialog->DoModal();
    }
    static void Press(CDlgMAI_Setup& dialog, int nId)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0);
        Pump();
    }
    // What the grid does when the user picks a value: the value, then the
    // notice to the page.
    static void Choose(CSetupPropertyPage& page, int nIndex, LPCTSTR lpszText)
    {
        CMFCPropertyGridProperty* pProp = page.FindProperty(nIndex);
        ASSERT_NE(pProp, nullptr) << nIndex;
        pProp->SetValue(COleVariant(CString(lpszText)));
        page.SendMessage(AFX_WM_PROPERTYCHANGED, CSetupPropertyPage::kGridId, reinterpret_cast<LPARAM>(pProp));
        Pump();
    }
    static std::string Text(CSetupPropertyPage& page, int nIndex)
    {
        CMFCPropertyGridProperty* pProp = page.FindProperty(nIndex);
        return pProp != nullptr ? pProp->GetValue().AsString().str() : std::string("<none>");
    }
    static std::vector<std::string> TreeItems(CDlgMAI_Setup& dialog)
    {
        std::vector<std::string> items;
        std::function<void(HTREEITEM)> walk = [&](HTREEITEM hItem) {
            for (; hItem != nullptr; hItem = dialog.GetTree().GetNextSiblingItem(hItem)) {
                items.push_back(dialog.GetTree().GetItemText(hItem).str());
                walk(dialog.GetTree().GetChildItem(hItem));
            }
        };
        walk(dialog.GetTree().GetRootItem());
        return items;
    }
    static int SetupObjectsInRoot()
    {
        int nCount = 0;
        for (int i = 0; i < g_pMOMorvex->GetChildCount(); ++i)
            nCount += g_pMOMorvex->ChildAt(i)->GetTypeId() == CDlgMAI_Setup::kSetupTypeId ? 1 : 0;
        return nCount;
    }
    std::string Setting(const char* key) { return g_pMPA_ParametersSet->GetParameter(key).str(); }
    std::vector<std::string> InfoTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text.str());
        return texts;
    }

    CRecordingMainFrame m_frame;
    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CMorvexObj> m_errors;
    std::unique_ptr<CMorvexObj> m_root;
    std::unique_ptr<CScriptedSetup> m_dialog;
};

TEST_F(SetupDialogTest, TreeShowsEveryPageAndTheChoicePagesOnlyWithoutAChildFrame)
{
    const std::vector<std::string> all = {"Setup",         "Monitor signals", "Recall signals", "Parameters",
                                          "Signals view",  "Report view",     "AMGraph view",   "AMXYplot view",
                                          "AMStat view",   "Polar view",      "XYplot view",    "Units",
                                          "Calibration",   "Race",            "Analysis",       "Languages",
                                          "Working mode"};
    EXPECT_EQ(Run([&](CScriptedSetup& dialog) {
                  EXPECT_EQ(TreeItems(dialog), all);
                  EXPECT_EQ(dialog.GetPageCount(), 16);
                  EXPECT_EQ(dialog.m_nCurrentPageId, 2305);
                  EXPECT_EQ(SetupObjectsInRoot(), 1);
                  EXPECT_TRUE(dialog.GetDeviceCombo().IsWindowVisible());
                  EXPECT_FALSE(dialog.GetDlgItem(IDC_SETUP_DEVICE_NAME)->IsWindowVisible());
                  Press(dialog, IDCANCEL);
              }),
              IDCANCEL);
    // Closing takes the setup object out of the root and the main tree.
    EXPECT_EQ(SetupObjectsInRoot(), 0);
    const int nRefills = m_frame.refills;
    EXPECT_GE(nRefills, 2);

    m_frame.childFrames = 1;
    std::vector<std::string> withFile(all.begin(), all.end() - 2);
    Run([&](CScriptedSetup& dialog) {
        EXPECT_EQ(TreeItems(dialog), withFile);
        EXPECT_EQ(dialog.GetPageCount(), 14);
        EXPECT_EQ(dialog.FindPage(2405), nullptr);
        EXPECT_EQ(dialog.FindPage(2410), nullptr);
        Press(dialog, IDCANCEL);
    });
}

TEST_F(SetupDialogTest, ViewPagesShowTheirChoicesAndWriteWhatWasChosen)
{
    g_pMPA_ParametersSet->SetParameterInt("Setup_Signals_Zoom", 9);
    ASSERT_EQ(Setting("Setup_AMXYplot_Amplitude"), "");
    EXPECT_EQ(Run([&](CScriptedSetup& dialog) {
                  // A new database has no rows for this page: all read 0.
                  CSetupPropertyPage& xy = dialog.m_amXYplotParameters;
                  EXPECT_EQ(Text(xy, 0), "x1");
                  for (int i = 1; i <= 3; ++i)
                      EXPECT_EQ(Text(xy, i), "False");
                  // A value outside its group shows the group's first caption.
                  EXPECT_EQ(Text(dialog.m_signalsParameters, 0), "0.5 sec/div");
                  Choose(xy, 0, "/4");
                  Choose(dialog.m_xyPlotParameters, 0, "2");
                  Choose(dialog.m_reportParameters, 0, "False");
                  Choose(dialog.m_parameters, CDlgMAI_SetupParameters::kRecallView, "XY Plot");
                  EXPECT_EQ(dialog.GetChanges(), CDlgMAI_Setup::SETUP_CHANGED_VIEWS);
                  Press(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Setting("Setup_AMXYplot_Amplitude"), "2");
    EXPECT_EQ(Setting("Setup_AMXYplot_AxisXBar"), "0");
    EXPECT_EQ(Setting("Setup_AMXYplot_AxisYLeftBar"), "0");
    EXPECT_EQ(Setting("Setup_AMXYplot_PultBar"), "0");
    EXPECT_EQ(Setting("Setup_Signals_Zoom"), "9");
    EXPECT_EQ(Setting("Setup_XYplot_Filter"), "2");
    EXPECT_EQ(Setting("Setup_Report_PultBar"), "0");
    EXPECT_EQ(g_pMPA_DevicesSet->GetOpeningView(32, 16, "DE_ZENTROVA"), 64);
}

TEST_F(SetupDialogTest, CancelWritesNothing)
{
    const std::string before = Setting("Setup_Report_PultBar");
    Run([&](CScriptedSetup& dialog) {
        Choose(dialog.m_reportParameters, 0, "False");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(Setting("Setup_Report_PultBar"), before);
}

TEST_F(SetupDialogTest, TimeFilterThatIsNotAPositiveWholeNumberBecomesOne)
{
    for (const char* text : {"0", "-3", "2.5", "abc"}) {
        g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_TimeMode_TimeFilter", 7);
        m_ui.Clear();
        Run([&](CScriptedSetup& dialog) {
            Choose(dialog.m_analysis, CDlgMAI_SetupAnalysis::kTimeFilter, text);
            EXPECT_EQ(Text(dialog.m_analysis, CDlgMAI_SetupAnalysis::kTimeFilter), "1") << text;
            EXPECT_EQ(dialog.GetChanges(), CDlgMAI_Setup::SETUP_CHANGED_ANALYSIS);
            Press(dialog, IDOK);
        });
        EXPECT_EQ(InfoTexts(), std::vector<std::string>{"Invalide value!"}) << text;
        EXPECT_EQ(Setting("Setup_Analysis_TimeMode_TimeFilter"), "1") << text;
    }
}

TEST_F(SetupDialogTest, DeviceWithoutTimeModeHasNoAnalyseTypeAndKeepsTheStoredOne)
{
    g_pMPA_ParametersSet->SetParameterInt("Setup_Analysis_Type", 1);
    ASSERT_GT(g_pMPA_DevicesSet->OpenSql("SELECT * FROM [DEVICES] WHERE ID = 6"), 0);
    g_pMPA_DevicesSet->Edit();
    g_pMPA_DevicesSet->SetFieldIfExists("TimeAnalyseMode", "0", FALSE);
    g_pMPA_DevicesSet->Update();
    Run([&](CScriptedSetup& dialog) {
        EXPECT_EQ(Text(dialog.m_analysis, CDlgMAI_SetupAnalysis::kType), "<none>");
        EXPECT_EQ(Text(dialog.m_analysis, CDlgMAI_SetupAnalysis::kOnOff), "True");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(Setting("Setup_Analysis_Type"), "1");
}

TEST_F(SetupDialogTest, CalibrationColoursAndRaceSwitchesAreStoredAsText)
{
    Run([&](CScriptedSetup& dialog) {
        auto* pColor = dynamic_cast<CMFCPropertyGridColorProperty*>(dialog.m_calibration.FindProperty(0));
        ASSERT_NE(pColor, nullptr);
        EXPECT_EQ(pColor->GetColor(), RGB(0, 0, 255));
        pColor->SetColor(RGB(255, 0, 0));
        dialog.m_calibration.SendMessage(AFX_WM_PROPERTYCHANGED, CSetupPropertyPage::kGridId,
                                         reinterpret_cast<LPARAM>(pColor));
        Choose(dialog.m_race, 0, "False");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(Setting("Setup_CalibDisplayBGColor"), "255");
    EXPECT_EQ(Setting("Setup_Race_BeepOnStart"), "0");
    EXPECT_EQ(Setting("Setup_Race_SemaphoreAfterFinish"), "1");
}

}  // namespace
