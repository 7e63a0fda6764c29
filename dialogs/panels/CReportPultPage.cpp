/*
 * Shows report components and two print options as check boxes and writes each switch to the
 * database at once. FillReportProperties obtains the device type, then has the component group and
 * the option group built in that order. The data value on each box tells OnPropertyChanged whether
 * a component row or an option was switched. A stored change is broadcast, while a failed one
 * turns the box back.
 */
#include "dialogs/panels/CReportPultPage.h"

#include "config/properties/CCheckBoxProp.h"
#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_ReportCompsSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/BroadcastUpdate.h"

#include <vector>

IMPLEMENT_DYNAMIC(CReportPultPage, CPanelPropertyPage)

namespace {

// Holds the fields taken from one database record, so that the property tree is built after the
// set has been read through.
struct ComponentRow {
    LONG nId;
    CString strType;
    short nLevel;
    BOOL bUsed;
};

} // namespace

CReportPultPage::CReportPultPage(UINT nIDTemplate) : CPanelPropertyPage(nIDTemplate) {}

void CReportPultPage::RefreshPage()
{
    if (m_bFilledOnce)
        return;
    // Set whether or not the fill finds a file; any later fill has to call FillReportProperties
    // directly.
    m_bFilledOnce = TRUE;
    FillReportProperties();
}

void CReportPultPage::FillReportProperties()
{
    CString strDeviceType;
    if (m_properties.GetSafeHwnd() == nullptr || !GetFileDeviceType(strDeviceType))
        return;
    // The components come first because this call empties the grid; in the reverse order the
    // options would be lost.
    FillReportComponents(strDeviceType);
    FillReportOptions();
}

void CReportPultPage::FillReportComponents(const CString& strDeviceType)
{
    m_properties.RemoveAll();
    std::vector<ComponentRow> rows;
    if (CMPA_ReportCompsToDeviceSet* pSet = g_pMPA_ReportCompsToDeviceSet) {
        // An open error is shown in the set's own box; the group stays empty.
        const int nRows = pSet->OpenSql("SELECT * FROM [REPORTCOMPONENTSTODEVICE] WHERE (DEVICETYPE = ?1 AND "
                                        "TYPE = ?2) ORDER BY ID",
                                        {COleVariant(strDeviceType), COleVariant(ReportKind())});
        // A count of zero or below runs no pass, and the IsEOF test ends the loop if the records
        // run out before the count does.
        for (int i = 0; i < nRows && !pSet->IsEOF(); ++i, pSet->MoveNext())
            if (pSet->m_Visible)
                rows.push_back({pSet->m_ID, pSet->m_ComponentType, pSet->m_Level, pSet->m_Used});
    }
    auto* pComponents = new CMFCPropertyGridProperty("Report components:");
    // Starts at the group itself, so a level 2 row that precedes every heading still has a parent.
    // Levels 1, 2, 2, 1, 2 give two headings, the first with two boxes and the second with one.
    // Rows of other levels are left out.
    CMFCPropertyGridProperty* pHeading = pComponents;
    for (const ComponentRow& row : rows) {
        const CString strName =
            g_pMPA_ReportCompsSet != nullptr ? g_pMPA_ReportCompsSet->GetReportComponentName(row.strType) : CString();
        if (row.nLevel == 1) {
            pHeading = new CMFCPropertyGridProperty(strName);
            pComponents->AddSubItem(pHeading);
        } else if (row.nLevel == 2) {
            // The record's ID travels as the item data and comes back in OnPropertyChanged as the
            // key for WriteUsed.
            pHeading->AddSubItem(new CCheckBoxProp(strName, row.bUsed, strName, static_cast<DWORD_PTR>(row.nId)));
        }
    }
    m_properties.AddProperty(pComponents);
}

void CReportPultPage::FillReportOptions()
{
    auto* pOptions = new CMFCPropertyGridProperty("Report options:");
    // Without the parameter set both options show as off.
    const BOOL bColors = g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterBool(PrintColorsKey());
    const BOOL bBreaks =
        g_pMPA_ParametersSet != nullptr && g_pMPA_ParametersSet->GetParameterBool(PrintWithBreaksKey());
    pOptions->AddSubItem(new CCheckBoxProp("Print color", bColors, nullptr, PrintColorItem));
    pOptions->AddSubItem(new CCheckBoxProp("Break after component", bBreaks, nullptr, BreakAfterComponentItem));
    m_properties.AddProperty(pOptions);
}

BOOL CReportPultPage::WriteUsed(int nId, int nValue)
{
    CMPA_ReportCompsToDeviceSet* pSet = g_pMPA_ReportCompsToDeviceSet;
    if (pSet == nullptr || g_pMOTablesMorvexParameters == nullptr)
        return FALSE;
    // An open error is shown in the set's own box; a vanished row takes nothing.
    if (pSet->OpenSql("SELECT * FROM [REPORTCOMPONENTSTODEVICE] WHERE ID = ?1", {COleVariant(static_cast<LONG>(nId))}) <
        1)
        return FALSE;
    return defeditor::SaveInTransaction(g_pMOTablesMorvexParameters->GetDatabase(), [&](bool&) {
        try {
            pSet->Edit();
            pSet->SetFieldIfExists("Used", nValue != 0 ? "1" : "0", FALSE);
            pSet->Update();
        } catch (CException*) {
            // The pending edit is dropped before the same exception goes on to SaveInTransaction,
            // so the set does not stay in edit mode.
            pSet->CancelUpdate();
            throw;
        }
    });
}

void CReportPultPage::OnPropertyChanged(CMFCPropertyGridProperty* pProperty)
{
    int nValue = 0;
    // Properties that hold no check value are ignored.
    if (!CheckedValue(*pProperty, nValue))
        return;
    const DWORD_PTR nItem = pProperty->GetData();
    BOOL bWritten = FALSE;
    // Values up to 0xEFFF are component IDs, so 0x12 writes the record with ID 18, whereas 0xF001
    // selects the colour option. Other values above the limit are ignored without a broadcast.
    if (nItem <= LastComponentItem)
        bWritten = WriteUsed(static_cast<int>(nItem), nValue);
    else if (nItem == PrintColorItem || nItem == BreakAfterComponentItem)
        bWritten = g_pMPA_ParametersSet != nullptr &&
                   g_pMPA_ParametersSet->SetParameterBool(
                       nItem == PrintColorItem ? PrintColorsKey() : PrintWithBreaksKey(), nValue);
    else
        return;
    // nValue is the state just clicked, so its opposite is the state before: a failed switch to 1
    // puts 0 back.
    if (!bWritten) {
        // The box shows what the database holds.
        pProperty->SetValue(COleVariant(static_cast<LONG>(nValue != 0 ? 0 : 1)));
        m_properties.RedrawWindow();
        return;
    }
    // Sent only after a successful write, so a report laid out in response can read the new
    // setting from the database.
    BroadcastUpdate(FALSE, -1, -1, ReportChangedCode());
}
