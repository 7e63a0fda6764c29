#include "controls/dashgrid/CMCTheme_Grid_PER_AM_Revolutions.h"

#include "config/dashboards/CMCS_Grid.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/scrollbar/CMorvexScrollbar.h"
#include "model/CMOID.h"
#include "model/gui/MessageBoxes.h"
#include "res/resource.h"
#include "session/CMOModule.h"
#include "session/CMOPerson.h"
#include "session/CMOSM.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CMCTheme_Grid_PER_AM_Revolutions, CMCTheme_Grid)
IMPLEMENT_DYNCREATE(CMCTheme_Grid_PER_SM_Trainings, CMCTheme_Grid)

namespace {

constexpr int kPersonTypeId = 3450;
constexpr int kPersonTypeRange = 39;

std::vector<CMOModule*> ModulesOf(std::vector<CMorvexObj*>* pList)
{
    std::vector<CMOModule*> modules;
    if (pList != nullptr) {
        for (CMorvexObj* pObject : *pList) {
            if (auto* pModule = dynamic_cast<CMOModule*>(pObject))
                modules.push_back(pModule);
        }
    }
    return modules;
}

int LargestCount(const std::vector<CMOModule*>& modules)
{
    int nCount = 0;
    for (const CMOModule* pModule : modules)
        nCount = std::max(nCount, pModule->GetValueCount());
    return nCount;
}

}  // namespace

int CMCTheme_Grid_PER_AM_Revolutions::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Grid::UpdateData(nFlag);
    if (m_pGrid == nullptr)
        return nResult;
    if (IsDetail())
        BuildDetail();
    else
        BuildSummary();
    return nResult;
}

void CMCTheme_Grid_PER_AM_Revolutions::BuildDetail()
{
    m_pGrid->SetTitleImage(LoadBitmapFromResource(IDR_GRID_DETAIL_PNG, "PNG"));
    const std::vector<CMOModule*> modules = ModulesOf(m_pGrid->GetDataList(CMODashboardControl::DataAll));
    const int nRows = LargestCount(modules);
    m_pGrid->SetDimensions(nRows, static_cast<int>(modules.size()));
    for (size_t k = 0; k < modules.size(); ++k)
        FillModuleColumn(static_cast<int>(k), modules[k], modules[k]->GetValueCount(), TRUE);
    m_pGrid->SetFilledCount(nRows);
    FinishTable();
}

void CMCTheme_Grid_PER_AM_Revolutions::BuildSummary()
{
    m_pGrid->SetTitleImage(LoadBitmapFromResource(IDR_GRID_CORNER_PNG, "PNG"));
    const std::vector<CMOModule*> modules = ModulesOf(m_pGrid->GetDataList(CMODashboardControl::DataAll));
    if (modules.empty())
        return;
    const CMOID personId(kPersonTypeId, kPersonTypeRange);
    const auto* pPerson = dynamic_cast<const CMOPerson*>(modules.front()->FindAncestor(&personId));
    const std::vector<CMOModule*> statistics =
        ModulesOf(m_pGrid->GetDataList(CMODashboardControl::DataStatistics));
    if (statistics.empty())
        return;
    m_pGrid->SetDimensions(1, static_cast<int>(statistics.size()) + 1);
    m_pGrid->SetColumnHeader(0, GetResourceStringOrLast(IDS_GRID_SESSION_DATE), nullptr, nullptr, FALSE);
    m_pGrid->SetRowHeader(0, "1", nullptr, nullptr, FALSE);
    const auto* pSession = pPerson != nullptr ? dynamic_cast<const CMOSession*>(pPerson->GetCurrentSession()) : nullptr;
    for (size_t k = 0; k < statistics.size(); ++k) {
        CMOModule& module = *statistics[k];
        const int nColumn = static_cast<int>(k) + 1;
        SetModuleHeader(nColumn, module, FALSE);
        CMOSMItem* pItem = nullptr;
        if (pSession != nullptr) {
            const CMOID_MAI_SMItem itemId(pSession->m_StartDate, pSession->m_EndDate);
            pItem = dynamic_cast<CMOSMItem*>(module.FindDescendant(&itemId));
        }
        // A module without an item for the session has nothing to show.
        if (pItem == nullptr) {
            m_pGrid->SetCell(0, nColumn, "--", nullptr, &module, FALSE);
            continue;
        }
        m_pGrid->SetCell(0, 0, pItem->GetName(), nullptr, pItem, FALSE);
        SetValueCell(0, nColumn, module, pItem->m_dValue, &module);
    }
    FinishTable();
}

void CMCTheme_Grid_PER_AM_Revolutions::FillContent()
{
    if (m_pGrid == nullptr || !IsDetail())
        return;
    const std::vector<CMOModule*> modules = ModulesOf(m_pGrid->GetDataList(CMODashboardControl::DataAll));
    if (modules.empty())
        return;
    const int nNew = modules.back()->GetValueCount();
    const int nFilled = m_pGrid->GetFilledCount();
    if (nNew - nFilled <= 0)
        return;
    CMorvexScrollbar* pBar = m_pGrid->GetVerticalBar();
    // The user holding the bar, or looking at earlier rows, keeps the view.
    const BOOL bFollow = pBar == nullptr || (!pBar->IsTracking() && pBar->IsAtEnd());
    CMorvexGridMatrix& matrix = m_pGrid->GetMatrix();
    m_pGrid->SetDimensions(std::max(matrix.GetRowCount(), nNew), matrix.GetColumnCount());
    for (int e = nFilled; e < nNew; ++e) {
        CString number;
        number.Format("%d.", e + 1);
        m_pGrid->SetRowHeader(e, number, nullptr, nullptr, FALSE);
        for (size_t k = 0; k < modules.size() && static_cast<int>(k) < matrix.GetColumnCount(); ++k) {
            CMOModule& module = *modules[k];
            if (e < module.GetValueCount())
                SetValueCell(e, static_cast<int>(k), module, module.GetValues().GetAt(e), &module);
        }
    }
    m_pGrid->MeasureRows(nFilled, nNew - 1);
    m_pGrid->SetFilledCount(nNew);
    m_pGrid->PlaceScrollbars();
    if (bFollow)
        m_pGrid->ScrollToEnd();
    // The bar's range takes the new rows; its place stays where the view is.
    if (pBar != nullptr) {
        pBar->SetMaximum(static_cast<float>(matrix.GetRowCount()));
        pBar->SetPageSize(static_cast<float>(m_pGrid->GetGridLayout().m_nFullyVisibleRows));
        if (bFollow)
            pBar->SetPosition(static_cast<float>(std::max(0, m_pGrid->GetGridLayout().m_nFirstRow)));
    }
    m_pGrid->DropContentCache();
}

BOOL CMCTheme_Grid_PER_AM_Revolutions::OnObjectNotify(const CMODashboardMessage& message)
{
    return RebuildOnToggle(message);
}

void CMCTheme_Grid_PER_AM_Revolutions::ResizeHost()
{
    ResizeHostForMode();
}

int CMCTheme_Grid_PER_SM_Trainings::UpdateData(int nFlag)
{
    const int nResult = CMCTheme_Grid::UpdateData(nFlag);
    if (m_pGrid == nullptr)
        return nResult;
    const std::vector<CMOModule*> modules = ModulesOf(m_pGrid->GetDataList(CMODashboardControl::DataAll));
    if (modules.empty())
        return nResult;
    const int nRows = LargestCount(modules);
    m_pGrid->SetDimensions(nRows, static_cast<int>(modules.size()) + 1);
    m_pGrid->SetColumnHeader(0, GetResourceStringOrLast(IDS_GRID_SESSION_DATE), nullptr, nullptr, FALSE);
    // The sessions of the first module inside the history interval, from the top.
    int nRow = 0;
    const CMOModule& first = *modules.front();
    for (int i = 0; i < first.GetChildCount() && nRow < nRows; ++i) {
        auto* pItem = dynamic_cast<CMOSMItem*>(first.ChildAt(i));
        if (pItem == nullptr || pItem->m_nFiltered == 0)
            continue;
        CString number;
        number.Format("%d", nRow + 1);
        m_pGrid->SetRowHeader(nRow, number, nullptr, pItem, FALSE);
        m_pGrid->SetCell(nRow, 0, pItem->GetName(), nullptr, pItem, FALSE);
        ++nRow;
    }
    for (size_t k = 0; k < modules.size(); ++k)
        FillModuleColumn(static_cast<int>(k) + 1, modules[k], modules[k]->GetValueCount(), FALSE);
    FinishTable();
    return nResult;
}
