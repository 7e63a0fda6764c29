// The analysis-module export over a recorded personal file: the module
// list, rows padded with "--", captions with units, the progress bar's
// range and steps, the file read back byte by byte, and the refusals.

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "dialogs/exports/CDlgPFL_ExportPAMs.h"
#include "model/CMOID.h"
#include "model/DecimalSeparator.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"
#include "tests/dialogs/exports/ExportTextFixture.h"

#include <cmath>

namespace recallbars {
namespace {

class ExportPAMsTest : public ExportTextTest {
protected:
    void SetUp() override
    {
        ExportTextTest::SetUp();
        if (HasFatalFailure())
            return;
        const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
        for (CMorvexObj* pList = file_->NextDescendant(&listId, -1, nullptr); pList != nullptr;
             pList = file_->NextDescendant(&listId, -1, pList))
            for (int i = 0; i < pList->GetChildCount(); ++i)
                if (auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i)))
                    m_modules.push_back(pModule);
        ASSERT_GE(m_modules.size(), 2u) << "the file's analysis modules";
    }
    // What an analysis run leaves: n values of a stroke.
    static void GiveValues(CMOPFL_AnalyseModule& module, int n, double dFirst)
    {
        module.m_values.SetSize(n);
        for (int i = 0; i < n; ++i)
            module.m_values[i] = dFirst + i;
    }
    INT_PTR Run(std::function<void(CDlgPFL_ExportPAMs&)> fn)
    {
        Drive<CDlgPFL_ExportPAMs>(" Export analysis modules values to ASCII", std::move(fn));
        CDlgPFL_ExportPAMs dialog(file_, &m_view);
        return dialog.DoModal();
    }
    static void Check(CDlgPFL_ExportPAMs& dialog, std::initializer_list<int> items)
    {
        dialog.SetAllChecks(FALSE);
        for (int n : items)
            dialog.GetItem(n)->SetValue(COleVariant(static_cast<LONG>(1), VT_I4));
    }
    static CString Caption(const CMOPFL_AnalyseModule& module)
    {
        return module.m_strUnit.IsEmpty() ? module.m_strModuleName
                                          : module.m_strModuleName + " [" + module.m_strUnit + "]";
    }

    std::vector<CMOPFL_AnalyseModule*> m_modules;
};

TEST_F(ExportPAMsTest, TheShorterModuleIsPaddedAndTheHeaderHoldsACaptionPerModule)
{
    CMOPFL_AnalyseModule& first = *m_modules[0];
    CMOPFL_AnalyseModule& second = *m_modules[1];
    GiveValues(first, 30, 10.0);
    GiveValues(second, 25, 100.0);
    second.m_values[3] = std::nan("");
    const CString strPath = PathOf("modules.dat");
    int nTop = -1;
    int nSteps = 0;
    Run([&](CDlgPFL_ExportPAMs& dialog) {
        ASSERT_EQ(dialog.GetItemCount(), static_cast<int>(m_modules.size()));
        EXPECT_EQ(static_cast<int>(dialog.CheckedItems().size()), dialog.GetItemCount()) << "all checked";
        Check(dialog, {0, 1});
        SetSwitches(dialog, IDC_PFL_XP_HEADER, 1, 0);
        ExportTo(dialog, strPath);
        nTop = dialog.GetLastProgressTop();
        nSteps = dialog.GetLastProgressSteps();
        EXPECT_EQ(dialog.m_progress.GetPos(), 0) << "set back after the export";
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(nTop, 20) << "thirty rows: the bar keeps 0-20";
    EXPECT_EQ(nSteps, 20) << "one step per row while below the top";
    const std::vector<std::string> lines = Split(Bytes(strPath), "\r\n");
    ASSERT_EQ(lines.size(), 1u + 30u + 1u) << "header, 30 rows, and the last CR LF";
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(Split(lines[0], "\t"), (std::vector<std::string>{Caption(first).GetString(), Caption(second).GetString()}));
    for (int i = 0; i < 30; ++i) {
        const std::vector<std::string> fields = Split(lines[1 + i], "\t");
        ASSERT_EQ(fields.size(), 2u) << i;
        CString strFirst;
        dynamic_cast<CMOAM*>(first.GetParameter())->FormatValue(strFirst, 10.0 + i);
        EXPECT_EQ(fields[0], strFirst.GetString()) << i;
        if (i >= 25 || i == 3) {
            EXPECT_EQ(fields[1], "--") << "row " << i + 1 << ": padded, or a value that is not finite";
        } else {
            EXPECT_NE(fields[1], "--") << i;
        }
    }
}

TEST_F(ExportPAMsTest, TwelveRowsStepTheBarOnEveryRowAndUseTheCommaWhenActive)
{
    DecimalSeparatorScope comma(',');
    GiveValues(*m_modules[0], 12, 0.25);
    const CString strPath = PathOf("twelve.dat");
    Run([&](CDlgPFL_ExportPAMs& dialog) {
        Check(dialog, {0});
        SetSwitches(dialog, IDC_PFL_XP_HEADER, 0, 1);
        ExportTo(dialog, strPath);
        EXPECT_EQ(dialog.GetLastProgressTop(), 12);
        EXPECT_EQ(dialog.GetLastProgressSteps(), 12);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    const std::vector<std::string> lines = Split(Bytes(strPath), "\r\n");
    ASSERT_EQ(lines.size(), 13u);
    for (int i = 0; i < 12; ++i) {
        const std::vector<std::string> fields = Split(lines[static_cast<std::size_t>(i)], "\t");
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(fields[0], std::to_string(i + 1));
        EXPECT_EQ(fields[1].find('.'), std::string::npos) << fields[1];
    }
}

TEST_F(ExportPAMsTest, WithoutAnAnalysisRunOnlyTheHeaderIsWrittenAndNothingCheckedWritesNothing)
{
    for (CMOPFL_AnalyseModule* pModule : m_modules)
        pModule->m_values.RemoveAll();
    const CString strPath = PathOf("empty.dat");
    Run([&](CDlgPFL_ExportPAMs& dialog) {
        Check(dialog, {0, 1});
        SetSwitches(dialog, IDC_PFL_XP_HEADER, 1, 1);
        ExportTo(dialog, strPath);
        Click(dialog, IDC_PFL_EX_DESELECT_ALL);
        Click(dialog, IDC_PFL_EX_EXPORT);
        EXPECT_FALSE(dialog.WriteExportFile(PathOf("missing/x.dat")));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Bytes(strPath), "Index\t" + std::string(Caption(*m_modules[0])) + "\t" +
                                  std::string(Caption(*m_modules[1])) + "\r\n");
    const auto boxes = m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(std::string(boxes[0].text), "Nothing to export! Select some analyse module(s) to export!");
    EXPECT_EQ(std::string(boxes[1].text), "Error by making file!");
    EXPECT_EQ(std::string(g_pMPA_ParametersSet->GetParameter("Export_MakeIndex")), "1") << "OK stores the switches";
}

}  // namespace
}  // namespace recallbars
