/*
 * Lists the analysis modules of the open file as check items and writes the checked ones side by
 * side, a column each. The module pointer travels as the item's data: FillModuleList stores it and
 * WriteExportFile casts it back, so the modules must stay alive while the dialog uses them.
 * OnExport takes over the switches and asks for a path. WriteExportFile then works out captions
 * and row count before the base class opens the file and calls back for the rows.
 */
#include "dialogs/exports/CDlgPFL_ExportPAMs.h"

#include "model/CMOID.h"
#include "model/DecimalSeparator.h"
#include "model/gui/MessageBoxes.h"
#include "platform/base/UiServices.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_AnalyseModules.h"
#include "session/analysis/CMOAM.h"

#include <algorithm>
#include <cmath>

namespace {

// Both ends count, so types 3405 to 3444 pass the test in FillModuleList.
constexpr int kFirstModuleType = 3405;
constexpr int kModuleTypeRange = 39;
constexpr int kProgressSteps = 20;

CString ValueText(CMOPFL_AnalyseModule& module, double dValue)
{
    CString text;
    if (auto* pParameter = dynamic_cast<CMOAM*>(module.GetParameter())) {
        pParameter->FormatValue(text, dValue);
    } else if (!std::isfinite(dValue)) {
        text = "--";
    } else {
        // A negative precision would make Format fall back to six decimals, hence the lower bound:
        // 3.14159 gives 3.14 with 2 places and 3 with -1.
        text.Format("%.*f", std::max(0, module.m_nDecimalPlaces), dValue);
    }
    FixDecimalSeparator(text);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgPFL_ExportPAMs, CExportTextDialog)
    ON_BN_CLICKED(IDC_PFL_EX_EXPORT, &CDlgPFL_ExportPAMs::OnExport)
END_MESSAGE_MAP()

CDlgPFL_ExportPAMs::CDlgPFL_ExportPAMs(CMOPFL* pFile, CWnd* pParent)
    : CExportTextDialog(IDD, IDC_PFL_XP_HEADER, pParent), m_pFile(pFile)
{
}

BOOL CDlgPFL_ExportPAMs::OnInitDialog()
{
    // The base call creates m_list, which the filling needs.
    CExportTextDialog::OnInitDialog();
    FillModuleList();
    return TRUE;
}

void CDlgPFL_ExportPAMs::FillModuleList()
{
    ClearList("Analysis modules to export:");
    const CMOID listId(CMOPFL_AnalyseModules::TypeId, 0);
    for (CMorvexObj* pList = m_pFile != nullptr ? m_pFile->NextDescendant(&listId, -1, nullptr) : nullptr;
         pList != nullptr; pList = m_pFile->NextDescendant(&listId, -1, pList))
        for (int i = 0; i < pList->GetChildCount(); ++i) {
            auto* pModule = dynamic_cast<CMOPFL_AnalyseModule*>(pList->ChildAt(i));
            if (pModule == nullptr || pModule->GetTypeId() < kFirstModuleType ||
                pModule->GetTypeId() > kFirstModuleType + kModuleTypeRange)
                continue;
            AddItem(pModule->m_strModuleName, reinterpret_cast<DWORD_PTR>(pModule));
        }
    m_list.AdjustLayout();
    m_list.Invalidate();
}

void CDlgPFL_ExportPAMs::OnExport()
{
    // Brings the header and index switches into the members that WriteHeader and BeginRow read.
    UpdateData(TRUE);
    if (CheckedItems().empty()) {
        ShowInfoMessageById(IDS_PFL_XP_NOTHING_TO_EXPORT, this, FALSE);
        return;
    }
    CString strPath;
    if (AskOutputPath(strPath))
        WriteExportFile(strPath);
}

BOOL CDlgPFL_ExportPAMs::WriteExportFile(const CString& strPath)
{
    CWaitCursor wait;
    StartProgress(kProgressSteps);
    std::vector<CMOPFL_AnalyseModule*> modules;
    std::vector<CString> captions;
    int nRows = 0;
    for (DWORD_PTR dwData : CheckedItems()) {
        auto* pModule = reinterpret_cast<CMOPFL_AnalyseModule*>(dwData);
        modules.push_back(pModule);
        CString strCaption = pModule->m_strModuleName;
        if (!pModule->m_strUnit.IsEmpty())
            strCaption.Format("%s [%s]", pModule->m_strModuleName.GetString(), pModule->m_strUnit.GetString());
        captions.push_back(strCaption);
        // The longest module sets the row count: 50 and 30 values give 50 rows.
        nRows = std::max(nRows, pModule->GetValueCount());
    }
    return WriteTextFile(strPath, [&](CTextFile& file) {
        int d = 1;
        // At 100 rows a step falls due every 5 rows. At 50 it is every 2, which makes 25, and
        // StepProgress stops at 20. Below 20 rows the bar's top becomes the row count.
        if (nRows >= kProgressSteps)
            d = nRows / kProgressSteps;
        else
            StartProgress(nRows);
        WriteHeader(file, captions);
        for (int i = 0; i < nRows; ++i) {
            BOOL bFirst = BeginRow(file, i + 1);
            for (CMOPFL_AnalyseModule* pModule : modules) {
                // Modules with fewer strokes than the longest are padded.
                file.Field(i < pModule->GetValueCount() ? ValueText(*pModule, pModule->GetValues()[i]) : CString("--"),
                           bFirst);
                bFirst = FALSE;
            }
            file.EndLine();
            if (i % d == 0)
                StepProgress();
        }
    });
}
