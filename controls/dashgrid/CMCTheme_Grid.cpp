/*
 * Turns modules, their values and persons into styled grid cells for the tables built on this
 * provider. AttachControl takes the grid and its style, which the fill helpers then share; colours
 * come from the module, the zone, the person or the style, with the text colour chosen against
 * dark grounds. A table sets its cells first and ends with FinishTable. A flip of the detail flag
 * arrives through RebuildOnToggle, which refills the table and then resizes the host item.
 */
#include "controls/dashgrid/CMCTheme_Grid.h"

#include "config/CMOMVX_ZonesFamilies.h"
#include "config/dashboards/CMCS_Grid.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/properties/CColorGradient.h"
#include "controls/coloredit/CColorStyleValues.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/MorvexHelpers.h"
#include "model/OutputFormats.h"
#include "session/CMOModule.h"

#include <cmath>
#include <memory>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMCTheme_Grid, CMCTheme)
IMPLEMENT_DYNCREATE(CMCTheme_Grid_PER_BasicData, CMCTheme_Grid)
IMPLEMENT_DYNCREATE(CMCTheme_Grid_PER_TrainingSummary, CMCTheme_Grid)
IMPLEMENT_DYNCREATE(CMCTheme_Grid_PER_TotalSummary, CMCTheme_Grid)
IMPLEMENT_DYNCREATE(CMCTheme_Grid_GEN_PersonsList, CMCTheme_Grid)

namespace {

constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kBlack = 0xFF000000;
// ZoneColoring: the zone's colour as the cell's background, or as its text.
constexpr int kZoneBackground = 2;
constexpr int kZoneText = 3;
constexpr int kNotifyToggled = 101;

}  // namespace

ARGB CMCTheme_Grid::ModuleArgb(const CMOModule& module)
{
    // A COLORREF holds red in its low byte and ARGB holds blue there, hence the swap: 0x000000FF,
    // pure red, becomes 0xFFFF0000. The mask drops whatever the top byte held before full alpha is
    // set.
    return 0xFF000000u | (SwapRedBlue(static_cast<DWORD>(module.m_nColor)) & 0x00FFFFFFu);
}

ARGB CMCTheme_Grid::HeaderTextOn(ARGB background, ARGB preferred)
{
    // The preferred colour stays when it contrasts with the ground. Dark on dark turns white and
    // light on light turns black, so a black preference on a navy header gives white text.
    const BOOL bDarkBack = IsDarkArgb(background);
    if (IsDarkArgb(preferred))
        return bDarkBack ? kWhite : preferred;
    return bDarkBack ? preferred : kBlack;
}

CString CMCTheme_Grid::ValueText(const CMOModule& module, double dValue)
{
    // Only OF_VALUE reaches the finite test below; for the other formats FormatValue gets the
    // value as it is.
    if (module.m_nOutputFormat != OF_VALUE)
        return module.FormatValue(dValue);
    if (!std::isfinite(dValue))
        return "--";
    CString text;
    text.Format("%.*f", module.m_nDecimalPlaces, dValue);
    return text;
}

void CMCTheme_Grid::AttachControl(int nThemeId, CMorvexControl* pControl)
{
    CMCTheme::AttachControl(nThemeId, pControl);
    TakeKind(pControl, m_pGrid, m_pStyle);
}

ARGB CMCTheme_Grid::StyleColor(LPCTSTR lpszName, ARGB dflt) const
{
    return CColorStyleValues(m_pStyle).Color(lpszName, dflt);
}

BOOL CMCTheme_Grid::IsDetail() const
{
    const auto* pSettings = m_pGrid != nullptr ? dynamic_cast<const CMCS_Grid*>(m_pGrid->GetSettings()) : nullptr;
    // Detail is the default, also without a grid or when the settings are of another class.
    return pSettings == nullptr || pSettings->m_bDetail != 0;
}

CGridCell* CMCTheme_Grid::SetModuleHeader(int nColumn, CMOModule& module, BOOL bGradient)
{
    CString text;
    text.Format("%s [%s]", module.m_strShortName.GetString(), module.m_strUnit.GetString());
    const ARGB back = ModuleArgb(module);
    const ARGB textColor = HeaderTextOn(back, StyleColor("HeaderTextColor", kBlack));
    CGridCell* pCell = m_pGrid->SetColumnHeaderStyled(nColumn, text, nullptr, &module, textColor, back, FALSE);
    // The gradient is made from the same colour as the flat background, and the cell takes
    // ownership of it.
    if (pCell != nullptr && bGradient) {
        auto pGradient = std::make_unique<CColorGradient>();
        SetupColorGradient(*pGradient, back, 3, 0.4, 1.4, 1.0);
        pCell->m_pBackGradient = std::move(pGradient);
    }
    return pCell;
}

void CMCTheme_Grid::SetValueCell(int nRow, int nColumn, const CMOModule& module, double dValue, CMorvexObj* pObject)
{
    const CString text = ValueText(module, dValue);
    const int nZoneColoring = CColorStyleValues(m_pStyle).Int("ZoneColoring");
    DWORD dwZone = 0;
    // GetZoneArgb must succeed before dwZone is used. A module without zones, a value for which it
    // returns false, or any other ZoneColoring setting falls through to the plain cell at the end.
    if ((nZoneColoring == kZoneBackground || nZoneColoring == kZoneText) && module.GetZones() != nullptr &&
        module.GetZones()->GetZoneArgb(dValue, dwZone)) {
        if (nZoneColoring == kZoneBackground)
            m_pGrid->SetCellStyled(nRow, nColumn, text, nullptr, pObject,
                                   IsDarkArgb(dwZone) ? kWhite : StyleColor("CellTextColor", kBlack), dwZone, FALSE);
        else
            m_pGrid->SetCellStyled(nRow, nColumn, text, nullptr, pObject, dwZone, StyleColor("CellBackColor", kWhite),
                                   FALSE);
        return;
    }
    m_pGrid->SetCell(nRow, nColumn, text, nullptr, pObject, FALSE);
}

void CMCTheme_Grid::SetPersonCell(int nRow, int nColumn, const CString& text, CMorvexObj* pObject, ARGB background)
{
    // A person without a colour of its own: a transparent ground would
    // leave its white text unreadable.
    if ((background & 0xFF000000u) == 0) {
        m_pGrid->SetCell(nRow, nColumn, text, nullptr, pObject, FALSE);
        return;
    }
    const ARGB textColor = IsDarkArgb(background) ? kWhite : StyleColor("CellTextColor", kBlack);
    m_pGrid->SetCellStyled(nRow, nColumn, text, nullptr, pObject, textColor, background, FALSE);
}

void CMCTheme_Grid::FillModuleColumn(int nColumn, CMOModule* pModule, int nRows, BOOL bRowNumbers)
{
    if (m_pGrid == nullptr || pModule == nullptr)
        return;
    SetModuleHeader(nColumn, *pModule, TRUE);
    const int nValues = pModule->GetValueCount();
    // The shorter of the two counts wins: with nRows 10 and 7 values, rows 0 to 6 are written and
    // the rest are left as they were. The layout is not updated here, so the caller still has to
    // finish the table.
    for (int i = 0; i < nRows && i < nValues; ++i) {
        SetValueCell(i, nColumn, *pModule, pModule->GetValues().GetAt(i), pModule);
        if (bRowNumbers) {
            CString number;
            number.Format("%d.", i + 1);
            m_pGrid->SetRowHeader(i, number, nullptr, nullptr, FALSE);
        }
    }
}

void CMCTheme_Grid::FinishTable()
{
    m_pGrid->UpdateLayout();
    m_pGrid->SetFirstVisibleRow(0);
    m_pGrid->UpdateScrollbars();
}

BOOL CMCTheme_Grid::RebuildOnToggle(const CMODashboardMessage& message)
{
    if (message.nCode == kNotifyToggled) {
        // The rebuild comes first because the summary branch of ResizeHostForMode reads the grid's
        // content height, which has to be that of the new table.
        UpdateData(TRUE);
        ResizeHostForMode();
    }
    return TRUE;
}

void CMCTheme_Grid::ResizeHostForMode()
{
    // Runs after the detail flag has changed, once per flip: a second call in summary mode would
    // save the fitted height over the host's own size.
    CMOMVX_DashboardItem* pItem = m_pGrid != nullptr ? m_pGrid->GetItem() : nullptr;
    auto* pSettings = m_pGrid != nullptr ? dynamic_cast<CMCS_Grid*>(m_pGrid->GetSettings()) : nullptr;
    if (pItem == nullptr || pSettings == nullptr)
        return;
    if (pSettings->m_bDetail != 0) {
        // The saved flag tells how to read the saved number: a relative dimension with autoscale
        // on, otherwise a fixed one kept as a float, so 240 is stored as 240.0 and cast back to
        // 240.
        pItem->SetAutoscaleDimension(pSettings->m_bSavedAutoscale != 0);
        if (pSettings->m_bSavedAutoscale != 0)
            pItem->SetRelativeDimension(pSettings->m_fSavedDimension);
        else
            pItem->SetDimension(static_cast<int>(pSettings->m_fSavedDimension));
        return;
    }
    // Both values are read before the calls below switch autoscale off and replace the dimension.
    pSettings->m_bSavedAutoscale = pItem->GetAutoscaleDimension() ? 1 : 0;
    pSettings->m_fSavedDimension = pItem->GetAutoscaleDimension() ? pItem->GetRelativeDimension()
                                                                  : static_cast<float>(pItem->GetDimension());
    pItem->SetAutoscaleDimension(FALSE);
    pItem->SetDimension(static_cast<int>(m_pGrid->GetContentSize().cy));
}
