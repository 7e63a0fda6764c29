/*
 * Edits zone families, their lists and zones on a private clone, so the live configuration stays
 * untouched until OK. Control runs down a chain: the family combo sets m_pFamily, the module grid
 * sets m_pZones, and the zone grid's single selected row gives the zone behind the fields. Bounds
 * are kept as fractions of the list's range and become values or percentages only for display and
 * typing. Change handlers write to the clone at once and then call RefreshControls, which works
 * out what is enabled from m_nState and the selection. OK saves to the database first and swaps
 * the clone in afterwards.
 */
#include "dialogs/setup/CDlgMAI_EditZones.h"

#include "config/CMOMVX_WorkingModes.h"
#include "config/CMOMVX_ZonesFamilies.h"
#include "config/ComboFillers.h"
#include "config/CurrentSubdevice.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "model/CMORuntimeClasses.h"
#include "model/CMainFrameAccess.h"
#include "model/MaskedInput.h"
#include "model/MorvexGlobals.h"
#include "model/gui/MessageBoxes.h"
#include "config/CMOMorvex.h"
#include "platform/afx/grid/CUGPaintGuard.h"
#include "platform/afx/grid/UGDefs.h"
#include "platform/base/UiServices.h"
#include "platform/dao/CDaoException.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

// Text columns of the zone grid, in display order. The colour column has its own constant in the
// grid class.
enum : int { kColName = 0, kColFromValue = 1, kColFromPercent = 2, kColTillValue = 3, kColTillPercent = 4 };

// Both colours stand in when no list is current; a zone made by OnAdd also starts black.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The leading number of a text, as the range edits take it.
double LeadingNumber(const CString& strText)
{
    // A decimal comma is accepted: "12,5" gives 12.5. Parsing stops at the first character that
    // does not fit, so "12abc" gives 12 and an empty text gives 0. Words such as "nan" and "inf"
    // parse too, which is why HasValueRange tests for finite numbers.
    CString strNumber = strText;
    strNumber.Replace(',', '.');
    return std::strtod(strNumber.GetString(), nullptr);
}

CString FormatRange(double dValue)
{
    CString strText;
    strText.Format("%.5f", dValue);
    return strText;
}

// One channel of the i-th of n autoplaced colours.
int StepChannel(int nMin, int nMax, int i, int n)
{
    // A single zone takes the minimum colour; without this exit the division below would be by
    // zero.
    if (n <= 1)
        return nMin;
    // Spreads the channel evenly so that the first zone gets nMin and the last gets nMax. From 0
    // to 255 over 4 zones the steps are 0, 85, 170 and 255; a falling channel works the same way
    // because the difference is then negative.
    return static_cast<int>(nMin + static_cast<double>(i) * (nMax - nMin) / (n - 1));
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgMAI_EditZones, CMorvexDialog)

BEGIN_MESSAGE_MAP(CDlgMAI_EditZones, CMorvexDialog)
    ON_CBN_SELCHANGE(IDC_MAI_EZ_FAMILY, &CDlgMAI_EditZones::OnFamilySelected)
    ON_EN_CHANGE(IDC_MAI_EZ_NAME, &CDlgMAI_EditZones::OnFamilyNameChanged)
    ON_EN_CHANGE(IDC_MAI_EZ_COMMENT, &CDlgMAI_EditZones::OnCommentChanged)
    ON_EN_CHANGE(IDC_MAI_EZ_MIN, &CDlgMAI_EditZones::OnRangeChanged)
    ON_EN_CHANGE(IDC_MAI_EZ_MAX, &CDlgMAI_EditZones::OnRangeChanged)
    ON_EN_CHANGE(IDC_MAI_EZ_COUNT, &CDlgMAI_EditZones::OnZoneCountChanged)
    ON_BN_CLICKED(IDC_MAI_EZ_IN_PERCENT, &CDlgMAI_EditZones::OnInputInPercent)
    ON_BN_CLICKED(IDC_MAI_EZ_AUTOPLACE, &CDlgMAI_EditZones::OnAutoplace)
    ON_BN_CLICKED(IDC_MAI_EZ_ADD, &CDlgMAI_EditZones::OnAdd)
    ON_BN_CLICKED(IDC_MAI_EZ_DELETE, &CDlgMAI_EditZones::OnDelete)
    ON_BN_CLICKED(IDC_MAI_EZ_DELETE_ALL, &CDlgMAI_EditZones::OnDeleteAll)
    ON_EN_CHANGE(IDC_MAI_EZ_ZONE_NAME, &CDlgMAI_EditZones::OnZoneNameChanged)
    ON_EN_CHANGE(IDC_MAI_EZ_FROM_VALUE, &CDlgMAI_EditZones::OnFromValueChanged)
    ON_EN_CHANGE(IDC_MAI_EZ_TILL_VALUE, &CDlgMAI_EditZones::OnTillValueChanged)
    ON_EN_CHANGE(IDC_MAI_EZ_FROM_PERCENT, &CDlgMAI_EditZones::OnFromPercentChanged)
    ON_EN_CHANGE(IDC_MAI_EZ_TILL_PERCENT, &CDlgMAI_EditZones::OnTillPercentChanged)
    ON_MESSAGE(CPN_SELENDOK, &CDlgMAI_EditZones::OnColorPicked)
END_MESSAGE_MAP()

CDlgMAI_EditZones::CDlgMAI_EditZones(int nZonesFamily, CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_nPreselectedFamily(nZonesFamily)
{
    // The clone is what the whole dialog edits. Without a collection m_pCopy stays empty, no
    // family can be found in it, and SaveZones refuses to run.
    if (g_pMOMVX_ZonesFamilies != nullptr)
        m_pCopy.reset(dynamic_cast<CMOMVX_ZonesFamilies*>(
            CloneObject(g_pMOMVX_ZonesFamilies, TRUE, nullptr, FALSE, TRUE)));
    if (g_pMPA_ParametersSet != nullptr)
        m_bInputInPercent = g_pMPA_ParametersSet->GetParameterInt(InputInPercentKey) != 0 ? TRUE : FALSE;
}

// Defined here because the header only forward-declares CMOMVX_ZonesFamilies, and the unique_ptr
// needs the complete type to delete it.
CDlgMAI_EditZones::~CDlgMAI_EditZones() = default;

CString CDlgMAI_EditZones::FormatBoundValue(double dMin, double dMax, double dBound)
{
    // The added half turns the cut to a whole number into rounding. With a range of 100 to 200, a
    // bound of 0.254 gives 125.9 and shows 125, while 0.256 gives 126.1 and shows 126. The
    // fallback branch takes the half off again.
    const double dValue = dMin + (dMax - dMin) * dBound + 0.5;
    CString strText;
    // A stored bound may be anything; only a number that fits is cut to a whole.
    if (std::isfinite(dValue) && std::fabs(dValue) < 1e15)
        strText.Format("%lld", static_cast<long long>(dValue));
    else
        strText.Format("%g", dValue - 0.5);
    return strText;
}

CString CDlgMAI_EditZones::FormatBoundPercent(double dBound)
{
    CString strText;
    // %g keeps six significant digits, so a bound of one third shows as 33.3333. The text is
    // therefore less exact than the stored bound.
    strText.Format("%g", dBound * 100.0);
    return strText;
}

// ---- Fields -----------------------------------------------------------------

CString CDlgMAI_EditZones::ItemText(int nId) const
{
    // A control that does not exist reads as an empty text, which the number helpers then take as
    // 0.
    CString strText;
    if (CWnd* pItem = GetDlgItem(nId))
        pItem->GetWindowText(strText);
    return strText;
}

void CDlgMAI_EditZones::SetItemText(int nId, const CString& strText)
{
    // The earlier flag is put back instead of FALSE, because FillModules and LoadRangeFields call
    // this while they are filling themselves; clearing the flag here would let their later notices
    // pass as user edits.
    const BOOL bFilling = m_bFilling;
    m_bFilling = TRUE;
    if (CWnd* pItem = GetDlgItem(nId))
        pItem->SetWindowText(strText);
    m_bFilling = bFilling;
}

double CDlgMAI_EditZones::RangeMin() const
{
    // The range comes from the edit fields, not from m_pZones. LoadRangeFields must therefore run
    // before anything that formats bounds, or rows would be shown in the range of the previous
    // list.
    return LeadingNumber(ItemText(IDC_MAI_EZ_MIN));
}

double CDlgMAI_EditZones::RangeMax() const
{
    return LeadingNumber(ItemText(IDC_MAI_EZ_MAX));
}

BOOL CDlgMAI_EditZones::HasValueRange() const
{
    // Written so that a NaN bound fails too.
    return RangeMax() > RangeMin() && std::isfinite(RangeMax() - RangeMin());
}

long CDlgMAI_EditZones::SelectedZoneRow() const
{
    // Zero or several selected rows count as no selection, so the zone fields never edit more than
    // one zone.
    if (m_gridZones.GetSafeHwnd() == nullptr || m_gridZones.m_selCount != 1)
        return -1;
    const long nRow = m_gridZones.GetCurrentRow();
    return nRow >= 0 && nRow < m_gridZones.GetNumberRows() ? nRow : -1;
}

CMOMVX_Zone* CDlgMAI_EditZones::SelectedZone() const
{
    const long nRow = SelectedZoneRow();
    // Row data holds a plain pointer to a zone owned by the clone, put there by FillZones. After
    // zones are deleted the grid has to be refilled before anyone asks for the selection.
    return nRow >= 0 ? static_cast<CMOMVX_Zone*>(m_gridZones.GetRowData(nRow)) : nullptr;
}

// ---- Initialisation and fills -------------------------------------------------

BOOL CDlgMAI_EditZones::OnInitDialog()
{
    // Set before the base class call so that notices sent while the controls are created and
    // attached are not taken for edits.
    m_bFilling = TRUE;
    CMorvexDialog::OnInitDialog();
    m_gridModules.AttachToDialog(this, IDC_MAI_EZ_MODULES_GRID, FALSE, TRUE, 0, FALSE, FALSE, TRUE);
    m_gridZones.AttachToDialog(this, IDC_MAI_EZ_ZONES_GRID, FALSE, TRUE, 0, FALSE, FALSE, TRUE);
    m_comboFamily.SubclassDlgItem(IDC_MAI_EZ_FAMILY, this);
    m_comboModes.SubclassDlgItem(IDC_MAI_EZ_MODES, this);
    m_minColor.SubclassDlgItem(IDC_MAI_EZ_MIN_COLOR, this);
    m_maxColor.SubclassDlgItem(IDC_MAI_EZ_MAX_COLOR, this);
    for (int nId : {IDC_MAI_EZ_MODES_LABEL, IDC_MAI_EZ_MODES})
        defeditor::ShowItem(*this, nId, FALSE);
    m_buttonPictures.Show(*this, IDC_MAI_EZ_ADD, IDC_MAI_EZ_DELETE, IDC_MAI_EZ_DELETE_ALL);
    CheckDlgButton(IDC_MAI_EZ_IN_PERCENT, m_bInputInPercent ? BST_CHECKED : BST_UNCHECKED);

    // The working mode has to be known first, since the family combo is filled for that mode. The
    // mode combo is hidden but still supplies the number.
    const CMOMVX_WorkingMode* pMode = FillWorkingModeCombo(&m_comboModes, CurrentWorkingMode);
    m_nWorkingMode = pMode != nullptr ? pMode->GetNumber() : CurrentWorkingMode;
    m_pFamily = FillZonesFamilyCombo(&m_comboFamily, CurrentSubdeviceTypeKey, m_pCopy.get(), m_nWorkingMode,
                                     m_nPreselectedFamily);
    m_bFilling = FALSE;
    // FillModules loads the range and zones itself when it finds a list. The calls after it cover
    // the case of no list at all, where m_pZones stays null and FillModules sees no change.
    FillModules();
    LoadRangeFields();
    FillZones();
    RefreshControls(0, 0, nullptr);
    return TRUE;
}

void CDlgMAI_EditZones::FillFamilies()
{
    // The id is taken before refilling so that the same family is selected again afterwards.
    const int nId = m_pFamily != nullptr ? m_pFamily->GetZonesId() : m_nPreselectedFamily;
    m_bFilling = TRUE;
    m_pFamily = FillZonesFamilyCombo(&m_comboFamily, CurrentSubdeviceTypeKey, m_pCopy.get(), m_nWorkingMode, nId);
    m_bFilling = FALSE;
}

void CDlgMAI_EditZones::FillModules()
{
    // Rebuilds the module grid and keeps the current list if the family still has it; otherwise
    // the first row becomes current. Only when the list really changes are the range, zones and
    // fields reloaded.
    m_bFilling = TRUE;
    SetItemText(IDC_MAI_EZ_NAME, m_pFamily != nullptr ? m_pFamily->GetName() : CString());
    SetItemText(IDC_MAI_EZ_COMMENT, m_pFamily != nullptr ? m_pFamily->GetComment() : CString());
    CMOMVX_Zones* pCurrent = nullptr;
    long nCurrentRow = -1;
    {
        CUGPaintGuard guard(m_gridModules, true);
        for (int i = 0; m_pFamily != nullptr && i < m_pFamily->GetChildCount(); ++i) {
            // Children of another type get no row, so a row number need not equal a child index.
            // Use the row data to get back to the list.
            auto* pList = dynamic_cast<CMOMVX_Zones*>(m_pFamily->ChildAt(i));
            if (pList == nullptr)
                continue;
            const long nRow = m_gridModules.AppendEmptyRow();
            m_gridModules.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
            m_gridModules.QuickSetText(0, nRow, pList->GetName());
            m_gridModules.SetCheckCell(CGrid_MAI_EditZonesAM::kActiveCol, nRow, pList->GetActive() != 0);
            // The pointer is stored as CMOMVX_Zones* and must be read back as exactly that type,
            // since it passes through an untyped cell.
            m_gridModules.SetRowData(nRow, pList);
            if (pList == m_pZones) {
                pCurrent = pList;
                nCurrentRow = nRow;
            }
        }
    }
    if (pCurrent == nullptr && m_gridModules.GetNumberRows() > 0) {
        nCurrentRow = 0;
        pCurrent = static_cast<CMOMVX_Zones*>(m_gridModules.GetRowData(0));
    }
    // Done while m_bFilling is still set, so a resulting call to SelectAnalysisModule returns at
    // once and the switch is handled below.
    if (nCurrentRow >= 0)
        m_gridModules.GotoRow(nCurrentRow, FALSE, -1);
    m_bFilling = FALSE;
    if (pCurrent != m_pZones) {
        m_pZones = pCurrent;
        LoadRangeFields();
        FillZones();
        ClearZoneFields();
    }
}

void CDlgMAI_EditZones::LoadRangeFields()
{
    m_bFilling = TRUE;
    // Without a list both ends become 0.00000, which makes HasValueRange fail and keeps the value
    // fields disabled.
    SetItemText(IDC_MAI_EZ_MIN, FormatRange(m_pZones != nullptr ? m_pZones->GetMinX() : 0.0));
    SetItemText(IDC_MAI_EZ_MAX, FormatRange(m_pZones != nullptr ? m_pZones->GetMaxX() : 0.0));
    m_minColor.SetColor(m_pZones != nullptr ? m_pZones->GetMinColor() : kWhite);
    m_maxColor.SetColor(m_pZones != nullptr ? m_pZones->GetMaxColor() : kBlack);
    CString strCount;
    strCount.Format("%d", m_pZones != nullptr ? m_pZones->GetZoneNumber() : 0);
    SetItemText(IDC_MAI_EZ_COUNT, strCount);
    m_bFilling = FALSE;
    // The loaded count is a number: a correction state of the list before
    // does not carry over.
    if (m_nState == StateRangeCorrection)
        m_nState = StateNormal;
}

void CDlgMAI_EditZones::ShowZoneRow(long nRow, const CMOMVX_Zone& zone)
{
    // Needs the range fields loaded. For a range of 50 to 150, a lower bound of 0.2 is shown as 70
    // and as 20 percent.
    const double dMin = RangeMin();
    const double dMax = RangeMax();
    m_gridZones.QuickSetText(-1, nRow, defeditor::RowNumber(nRow));
    m_gridZones.QuickSetText(kColName, nRow, zone.GetName());
    m_gridZones.QuickSetText(kColFromValue, nRow, FormatBoundValue(dMin, dMax, zone.GetFrom()));
    m_gridZones.QuickSetText(kColFromPercent, nRow, FormatBoundPercent(zone.GetFrom()));
    m_gridZones.QuickSetText(kColTillValue, nRow, FormatBoundValue(dMin, dMax, zone.GetTill()));
    m_gridZones.QuickSetText(kColTillPercent, nRow, FormatBoundPercent(zone.GetTill()));
    m_gridZones.SetColorCell(CGrid_MAI_EditZones::kColorCol, nRow, zone.GetColor());
}

void CDlgMAI_EditZones::FillZones()
{
    m_bFilling = TRUE;
    {
        // Row -1 is the heading row and column -1 the side heading; the unit in brackets follows
        // the current list, so headings are rewritten on each fill.
        CUGPaintGuard guard(m_gridZones, true);
        CString strUnit;
        strUnit.Format("[%s]", m_pZones != nullptr ? m_pZones->GetUnit().GetString() : "");
        for (int nCol : {kColFromValue, kColTillValue})
            m_gridZones.QuickSetText(nCol, -1, strUnit);
        for (int nCol : {kColFromPercent, kColTillPercent})
            m_gridZones.QuickSetText(nCol, -1, "[%]");
        m_gridZones.QuickSetText(-1, -1, "Nr.");
        for (int i = 0; m_pZones != nullptr && i < m_pZones->GetChildCount(); ++i) {
            auto* pZone = dynamic_cast<CMOMVX_Zone*>(m_pZones->ChildAt(i));
            if (pZone == nullptr)
                continue;
            const long nRow = m_gridZones.AppendEmptyRow();
            m_gridZones.SetRowData(nRow, pZone);
            ShowZoneRow(nRow, *pZone);
        }
    }
    // After a refill no zone is selected, so callers follow up with ClearZoneFields to empty the
    // edits that showed the old one.
    m_gridZones.ClearSelection(TRUE);
    m_bFilling = FALSE;
}

// ---- What the grids call ------------------------------------------------------

void CDlgMAI_EditZones::ShowSelectedZone(BOOL bKeepFocus)
{
    if (m_bFilling)
        return;
    // Filling goes through SetItemText, so showing a zone does not write to it. Otherwise the
    // rounded text would replace the bound: 0.254 in a range of 100 to 200 shows 125 and would
    // come back as 0.25.
    const CMOMVX_Zone* pZone = SelectedZone();
    if (pZone == nullptr) {
        ClearZoneFields();
        return;
    }
    const double dMin = RangeMin();
    const double dMax = RangeMax();
    SetItemText(IDC_MAI_EZ_ZONE_NAME, pZone->GetName());
    SetItemText(IDC_MAI_EZ_FROM_VALUE, FormatBoundValue(dMin, dMax, pZone->GetFrom()));
    SetItemText(IDC_MAI_EZ_FROM_PERCENT, FormatBoundPercent(pZone->GetFrom()));
    SetItemText(IDC_MAI_EZ_TILL_VALUE, FormatBoundValue(dMin, dMax, pZone->GetTill()));
    SetItemText(IDC_MAI_EZ_TILL_PERCENT, FormatBoundPercent(pZone->GetTill()));
    RefreshControls(0, 0, nullptr);
    if (!bKeepFocus)
        if (CWnd* pName = GetDlgItem(IDC_MAI_EZ_ZONE_NAME))
            pName->SetFocus();
}

void CDlgMAI_EditZones::ClearZoneFields()
{
    // The fields are emptied with notices suppressed, so a zone does not lose its name or bounds
    // through this.
    for (int nId : {IDC_MAI_EZ_ZONE_NAME, IDC_MAI_EZ_FROM_VALUE, IDC_MAI_EZ_FROM_PERCENT, IDC_MAI_EZ_TILL_VALUE,
                    IDC_MAI_EZ_TILL_PERCENT})
        SetItemText(nId, CString());
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::SelectAnalysisModule()
{
    if (m_bFilling)
        return;
    // Choosing the current list again skips the reload, which would clear the zone selection.
    const long nRow = m_gridModules.GetCurrentRow();
    auto* pList = nRow >= 0 ? static_cast<CMOMVX_Zones*>(m_gridModules.GetRowData(nRow)) : nullptr;
    if (pList != nullptr && pList != m_pZones) {
        m_pZones = pList;
        LoadRangeFields();
        FillZones();
        ClearZoneFields();
    }
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::SetModified(BOOL bModified)
{
    // The grids' "Active" toggle changes the list.
    if (bModified)
        MarkListsChanged();
    // The base class keeps the modified state; the refresh afterwards lets the OK button follow
    // it.
    CMorvexDialog::SetModified(bModified);
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::SetModifiedFlag()
{
    // For changes to lists or zones. It does not refresh the controls, so each handler calls
    // RefreshControls after it. Edits of the family's name, its comment or the percent setting set
    // m_bModified directly and leave unread zones alone.
    MarkListsChanged();
    m_bModified = TRUE;
}

void CDlgMAI_EditZones::MarkListsChanged()
{
    if (m_pFamily != nullptr && m_pFamily->HasUnreadZones())
        m_pFamily->DropUnreadZones();
}

void CDlgMAI_EditZones::RefreshControls(int, int, LPCTSTR)
{
    // The parameters belong to the grid owner interface and are ignored; everything is worked out
    // from the current state. The grids may call before the window exists.
    if (GetSafeHwnd() == nullptr)
        return;
    // A correction state locks nearly everything. An unreadable count leaves the range, colour and
    // count controls usable, while a bad bound leaves just that bound's own field, so the user
    // cannot move to another zone with a wrong text standing.
    const BOOL bNormal = m_nState == StateNormal;
    const BOOL bBound = m_nState == StateFromCorrection || m_nState == StateTillCorrection;
    const BOOL bHasFamily = m_pFamily != nullptr;
    const BOOL bHasList = m_pZones != nullptr;
    const BOOL bOneZone = SelectedZone() != nullptr;
    const BOOL bAnyZone = bHasList && m_pZones->GetChildCount() > 0;

    const auto enable = [this](int nId, BOOL bEnable) { defeditor::EnableItem(*this, nId, bEnable); };
    const auto setGrid = [](CMorvexUCGrid& grid, BOOL bEnable, BOOL bGrey) {
        if (grid.GetSafeHwnd() == nullptr)
            return;
        grid.EnableWindow(bEnable);
        // SetDisabled is called only on a real change. Greying is separate from enabling: a list
        // without zones leaves the zone grid enabled but grey.
        if (grid.IsDisabled() != bGrey)
            grid.SetDisabled(bGrey);
    };

    // Without a family there is nothing to edit: only Cancel is left.
    setGrid(m_gridModules, bNormal && bHasFamily, !(bNormal && bHasFamily));
    setGrid(m_gridZones, bNormal && bHasList, !(bNormal && bAnyZone));
    enable(IDC_MAI_EZ_FAMILY, bNormal && bHasFamily);
    enable(IDC_MAI_EZ_NAME, bNormal && bHasFamily);
    enable(IDC_MAI_EZ_COMMENT, bNormal && bHasFamily);
    for (int nId : {IDC_MAI_EZ_MIN, IDC_MAI_EZ_MAX, IDC_MAI_EZ_MIN_COLOR, IDC_MAI_EZ_MAX_COLOR, IDC_MAI_EZ_COUNT})
        enable(nId, !bBound && bHasList);
    enable(IDC_MAI_EZ_IN_PERCENT, bNormal && bHasList);
    enable(IDC_MAI_EZ_AUTOPLACE, bNormal && bHasList);
    enable(IDC_MAI_EZ_ADD, bNormal && bHasList);
    enable(IDC_MAI_EZ_DELETE, bNormal && bOneZone);
    enable(IDC_MAI_EZ_DELETE_ALL, bNormal && bAnyZone);
    enable(IDC_MAI_EZ_ZONE_NAME, bNormal && bOneZone);
    // A bound typed as a value is divided by the range: none without one.
    const BOOL bValues = HasValueRange();
    enable(IDC_MAI_EZ_FROM_VALUE, ((bNormal && bOneZone) || m_nState == StateFromCorrection) && bValues);
    enable(IDC_MAI_EZ_TILL_VALUE, ((bNormal && bOneZone) || m_nState == StateTillCorrection) && bValues);
    enable(IDC_MAI_EZ_FROM_PERCENT, (bNormal && bOneZone) || m_nState == StateFromCorrection);
    enable(IDC_MAI_EZ_TILL_PERCENT, (bNormal && bOneZone) || m_nState == StateTillCorrection);
    // OK needs a change as well as a normal state, so handlers must set m_bModified before they
    // refresh.
    enable(IDOK, bNormal && bHasFamily && m_bModified);

    // Each bound has a value field and a percent field, and the check box decides which pair is
    // visible.
    const BOOL bPercent = IsDlgButtonChecked(IDC_MAI_EZ_IN_PERCENT) == BST_CHECKED;
    for (int nId : {IDC_MAI_EZ_FROM_PERCENT, IDC_MAI_EZ_TILL_PERCENT})
        defeditor::ShowItem(*this, nId, bPercent);
    for (int nId : {IDC_MAI_EZ_FROM_VALUE, IDC_MAI_EZ_TILL_VALUE})
        defeditor::ShowItem(*this, nId, !bPercent);
}

// ---- The family and its lists -------------------------------------------------

void CDlgMAI_EditZones::OnFamilySelected()
{
    if (m_bFilling)
        return;
    const int nIndex = m_comboFamily.GetCurSel();
    // The item data was set by the combo fill and points to a family in the clone.
    auto* pFamily = nIndex >= 0 ? reinterpret_cast<CMOMVX_ZonesFamily*>(m_comboFamily.GetItemData(nIndex)) : nullptr;
    if (pFamily == nullptr)
        return;
    m_pFamily = pFamily;
    // The old list belongs to the family being left. Clearing it first makes FillModules treat the
    // new family's first list as a change and load it.
    m_pZones = nullptr;
    FillModules();
    // A family without lists: FillModules compared null with null and reloaded nothing, so the
    // previous family's range and zones are emptied here.
    if (m_pZones == nullptr) {
        LoadRangeFields();
        FillZones();
        ClearZoneFields();
    }
    // The choice alone is worth saving, because SaveZones writes the family's id to the
    // sub-device.
    m_bModified = TRUE;
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::OnFamilyNameChanged()
{
    if (m_bFilling || m_pFamily == nullptr)
        return;
    m_pFamily->SetName(ItemText(IDC_MAI_EZ_NAME));
    // The combo is filled again so that it shows the new name; this runs on every change of the
    // text.
    FillFamilies();
    m_bModified = TRUE;
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::OnCommentChanged()
{
    if (m_bFilling || m_pFamily == nullptr)
        return;
    m_pFamily->SetComment(ItemText(IDC_MAI_EZ_COMMENT));
    m_bModified = TRUE;
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::OnRangeChanged()
{
    if (m_bFilling || m_pZones == nullptr)
        return;
    // Bounds are fractions, so they stay as they are and only the shown values move: 0.5 shows as
    // 100 in a range of 0 to 200 and as 150 in 0 to 300.
    m_pZones->SetRangeX(RangeMin(), RangeMax());
    for (long nRow = 0; nRow < m_gridZones.GetNumberRows(); ++nRow)
        if (const auto* pZone = static_cast<const CMOMVX_Zone*>(m_gridZones.GetRowData(nRow)))
            ShowZoneRow(nRow, *pZone);
    m_gridZones.RedrawAll();
    // The focus is kept, because the user is still typing in a range field.
    if (SelectedZone() != nullptr)
        ShowSelectedZone(TRUE);
    SetModifiedFlag();
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::OnZoneCountChanged()
{
    if (m_bFilling || m_pZones == nullptr)
        return;
    const CString strText = ItemText(IDC_MAI_EZ_COUNT);
    // Stores only the number; the zones themselves change when OnAutoplace runs. An unreadable
    // text leaves the last good number in the list and locks the dialog until it is corrected.
    if (CheckIntegerText(strText, FALSE, FALSE, FALSE)) {
        m_pZones->SetZoneNumber(std::atoi(strText.GetString()));
        if (m_nState == StateRangeCorrection)
            m_nState = StateNormal;
        SetModifiedFlag();
    } else {
        m_nState = StateRangeCorrection;
    }
    RefreshControls(0, 0, nullptr);
}

LRESULT CDlgMAI_EditZones::OnColorPicked(WPARAM wParam, LPARAM lParam)
{
    if (m_pZones == nullptr)
        return 0;
    // wParam carries the colour and lParam the id of the button. SetColors takes both ends, so the
    // one that was not picked is passed again.
    const auto color = static_cast<COLORREF>(wParam);
    switch (static_cast<int>(lParam)) {
    case IDC_MAI_EZ_MIN_COLOR: m_pZones->SetColors(color, m_pZones->GetMaxColor()); break;
    case IDC_MAI_EZ_MAX_COLOR: m_pZones->SetColors(m_pZones->GetMinColor(), color); break;
    default: return 0;
    }
    SetModifiedFlag();
    RefreshControls(0, 0, nullptr);
    return 0;
}

void CDlgMAI_EditZones::OnInputInPercent()
{
    m_bInputInPercent = IsDlgButtonChecked(IDC_MAI_EZ_IN_PERCENT) == BST_CHECKED;
    FillZones();
    // While a bound is typed, only its own field and the grid row are up to date. Emptying the
    // fields keeps the pair that now becomes visible from showing an old number.
    ClearZoneFields();
    m_bModified = TRUE;
    RefreshControls(0, 0, nullptr);
}

// ---- The zones ----------------------------------------------------------------

void CDlgMAI_EditZones::OnAutoplace()
{
    if (m_pZones == nullptr)
        return;
    // All checks come before the first change, so a refusal, an unreadable count or one above
    // MaxZones leaves the list as it was.
    if (AskQuestionById(IDS_MAI_EZ_ASK_AUTOPLACE, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    const CString strCount = ItemText(IDC_MAI_EZ_COUNT);
    if (!CheckIntegerText(strCount, FALSE, FALSE, FALSE))
        return;
    const int nZones = std::atoi(strCount.GetString());
    if (nZones > MaxZones) {
        ShowInfoMessageById(IDS_MAI_EZ_MAX_100_ZONES, this, FALSE);
        if (CWnd* pCount = GetDlgItem(IDC_MAI_EZ_COUNT))
            pCount->SetFocus();
        return;
    }
    m_pZones->SetZoneNumber(nZones);
    // The grid still points to these zones until FillZones runs below.
    m_pZones->DeleteAllChildren();
    const COLORREF minColor = m_pZones->GetMinColor();
    const COLORREF maxColor = m_pZones->GetMaxColor();
    for (int i = 0; i < nZones; ++i) {
        CString strName;
        strName.Format("Zone%d", i + 1);
        CMOMVX_Zone* pZone = CreateTypedNode<CMOMVX_Zone>(CMOMVX_Zone::kTypeId, strName);
        if (pZone == nullptr)
            continue;
        pZone->Init(nullptr);
        // Splits the range evenly: 4 zones get 0 to 0.25, 0.25 to 0.5, 0.5 to 0.75 and 0.75 to 1.
        // Neighbours meet exactly, as the end of one and the start of the next come from the same
        // division. With a count of 0 the loop does not run and nothing is divided.
        pZone->SetBounds(static_cast<double>(i) / nZones, static_cast<double>(i + 1) / nZones);
        pZone->SetColor(RGB(StepChannel(GetRValue(minColor), GetRValue(maxColor), i, nZones),
                            StepChannel(GetGValue(minColor), GetGValue(maxColor), i, nZones),
                            StepChannel(GetBValue(minColor), GetBValue(maxColor), i, nZones)));
        m_pZones->InsertChild(pZone, -1, TRUE);
    }
    FillZones();
    ClearZoneFields();
    SetModifiedFlag();
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::OnAdd()
{
    if (m_pZones == nullptr)
        return;
    CMOMVX_Zone* pZone = CreateTypedNode<CMOMVX_Zone>(CMOMVX_Zone::kTypeId, "New");
    if (pZone == nullptr)
        return;
    pZone->Init(nullptr);
    const int n = m_pZones->GetChildCount();
    // Each new zone is a fifth of the range wide and placed by the number of children: the first
    // covers 0 to 0.2, the third 0.4 to 0.6.
    pZone->SetBounds(n * 0.2, (n + 1) * 0.2);
    pZone->SetColor(kBlack);
    m_pZones->InsertChild(pZone, -1, TRUE);
    FillZones();
    ClearZoneFields();
    SetModifiedFlag();
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::OnDelete()
{
    CMOMVX_Zone* pZone = SelectedZone();
    if (pZone == nullptr || m_pZones == nullptr)
        return;
    if (AskQuestionById(IDS_MAI_EZ_ASK_DELETE_ZONE, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    // The index is looked up from the pointer, because grid rows leave out children of other
    // types.
    const int nIndex = m_pZones->IndexOfChild(pZone);
    if (nIndex >= 0)
        m_pZones->RemoveChildAt(nIndex, TRUE);
    // Refilled straight away so that no row keeps a pointer to the removed zone.
    FillZones();
    ClearZoneFields();
    SetModifiedFlag();
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::OnDeleteAll()
{
    if (m_pZones == nullptr || m_pZones->GetChildCount() == 0)
        return;
    if (AskQuestionById(IDS_MAI_EZ_ASK_DELETE_ALL, FALSE, FALSE, this, FALSE) != IDOK)
        return;
    m_pZones->DeleteAllChildren();
    FillZones();
    ClearZoneFields();
    SetModifiedFlag();
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::OnZoneNameChanged()
{
    CMOMVX_Zone* pZone = m_bFilling ? nullptr : SelectedZone();
    if (pZone == nullptr)
        return;
    pZone->SetName(ItemText(IDC_MAI_EZ_ZONE_NAME));
    // Only this cell is updated. A full FillZones would clear the selection, and the next key
    // typed would find no zone to rename.
    m_gridZones.QuickSetText(kColName, SelectedZoneRow(), pZone->GetName());
    m_gridZones.RedrawRow(SelectedZoneRow());
    SetModifiedFlag();
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::ApplyValueBound(BOOL bFrom, int nId)
{
    CMOMVX_Zone* pZone = m_bFilling ? nullptr : SelectedZone();
    // Without a range a typed value has no place in it (it would divide by
    // nought); the field is disabled then, and its notices change nothing.
    if (pZone == nullptr || !HasValueRange())
        return;
    const double dMin = RangeMin();
    // The reverse of FormatBoundValue: 75 typed in a range of 50 to 150 is stored as 0.25.
    // HasValueRange has made sure that the divisor is positive and finite.
    const double dBound = (LeadingNumber(ItemText(nId)) - dMin) / (RangeMax() - dMin);
    if (bFrom)
        pZone->SetBounds(dBound, pZone->GetTill());
    else
        pZone->SetBounds(pZone->GetFrom(), dBound);
    const long nRow = SelectedZoneRow();
    // The grid row is rewritten but not the edit field, whose text would otherwise be replaced by
    // its rounded form during typing.
    ShowZoneRow(nRow, *pZone);
    m_gridZones.RedrawRow(nRow);
    SetModifiedFlag();
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::ApplyPercentBound(BOOL bFrom, int nId)
{
    CMOMVX_Zone* pZone = m_bFilling ? nullptr : SelectedZone();
    if (pZone == nullptr)
        return;
    const CString strText = ItemText(nId);
    const int nCorrection = bFrom ? StateFromCorrection : StateTillCorrection;
    if (!CheckFloatText(strText, FALSE, FALSE, FALSE, 0.0, 100.0)) {
        // The zone keeps its last good bound while the text is wrong. RefreshControls then locks
        // the rest of the dialog, including the grid, so the selected zone stays the one being
        // corrected.
        m_nState = nCorrection;
        RefreshControls(0, 0, nullptr);
        return;
    }
    // Releases only the lock set by this same bound.
    if (m_nState == nCorrection)
        m_nState = StateNormal;
    // "37,5" is stored as 0.375.
    const double dBound = LeadingNumber(strText) / 100.0;
    if (bFrom)
        pZone->SetBounds(dBound, pZone->GetTill());
    else
        pZone->SetBounds(pZone->GetFrom(), dBound);
    const long nRow = SelectedZoneRow();
    ShowZoneRow(nRow, *pZone);
    m_gridZones.RedrawRow(nRow);
    SetModifiedFlag();
    RefreshControls(0, 0, nullptr);
}

void CDlgMAI_EditZones::OnFromValueChanged() { ApplyValueBound(TRUE, IDC_MAI_EZ_FROM_VALUE); }
void CDlgMAI_EditZones::OnTillValueChanged() { ApplyValueBound(FALSE, IDC_MAI_EZ_TILL_VALUE); }
void CDlgMAI_EditZones::OnFromPercentChanged() { ApplyPercentBound(TRUE, IDC_MAI_EZ_FROM_PERCENT); }
void CDlgMAI_EditZones::OnTillPercentChanged() { ApplyPercentBound(FALSE, IDC_MAI_EZ_TILL_PERCENT); }

// ---- OK and Cancel ------------------------------------------------------------

BOOL CDlgMAI_EditZones::SaveZones()
{
    CMPA_ParametersSet* pParameters = g_pMPA_ParametersSet;
    if (pParameters == nullptr || m_pCopy == nullptr)
        return FALSE;
    // Any exception thrown in the body makes the whole save fail. bShown is set where the error
    // has already been reported, so that it is not shown a second time.
    return defeditor::SaveInTransaction(pParameters->m_pDatabase, [&](bool& bShown) {
        if (!pParameters->SetParameterInt(InputInPercentKey, m_bInputInPercent ? 1 : 0)) {
            bShown = true;
            AfxThrowDaoException(0, InputInPercentKey);
        }
        if (CMPA_SubDevicesSet* pSubDevices = g_pMPA_SubDevicesSet; pSubDevices != nullptr && m_pFamily != nullptr) {
            // If the sub-device has no row, the family choice is skipped and the rest is still
            // saved.
            if (pSubDevices->OpenSql("SELECT * FROM [SUBDEVICES] WHERE ID = ?1",
                                     {COleVariant(static_cast<LONG>(CurrentSubdeviceId))}) > 0) {
                CString strFamily;
                strFamily.Format("%d", m_pFamily->GetZonesId());
                pSubDevices->Edit();
                try {
                    pSubDevices->SetFieldIfExists("ZonesFamily", strFamily, FALSE);
                    pSubDevices->Update();
                } catch (CException*) {
                    // The record must not stay in edit mode after a failure. The bare throw passes
                    // the same exception on, so the surrounding transaction fails too.
                    if (pSubDevices->GetEditMode() != dbEditNone)
                        pSubDevices->CancelUpdate();
                    throw;
                }
            }
        }
        // The collection's save is a transaction of its own, inside this
        // one; it shows its error.
        if (m_pCopy->Save() != 1) {
            bShown = true;
            AfxThrowDaoException(0, "ZONESFAMILIES");
        }
    });
}

void CDlgMAI_EditZones::OnOK()
{
    if (m_nState != StateNormal || m_pFamily == nullptr)
        return;
    // Read again from the check box so that SaveZones stores what the user sees.
    m_bInputInPercent = IsDlgButtonChecked(IDC_MAI_EZ_IN_PERCENT) == BST_CHECKED;
    CWaitCursor wait;
    // Written first: a failed save leaves the configuration's zones and the
    // dialog as they were, so the user may try again or cancel.
    if (!SaveZones())
        return;
    // The copy takes the collection's place in the configuration; a
    // collection outside it (none in the program) is left to its owner.
    CMOMVX_ZonesFamilies* pOld = g_pMOMVX_ZonesFamilies;
    if (pOld != nullptr && pOld->GetParent() != nullptr) {
        // Ownership passes to the configuration tree. Left in m_pCopy, the collection would be
        // deleted along with the dialog while the tree still used it.
        CMOMVX_ZonesFamilies* pCopy = m_pCopy.release();
        pOld->GetParent()->ReplaceChild(pOld, pCopy, TRUE);
        g_pMOMVX_ZonesFamilies = pCopy;
    } else if (g_pMOMorvex != nullptr) {
        // With no collection in the tree to replace, the clone is added under the root object
        // instead.
        CMOMVX_ZonesFamilies* pCopy = m_pCopy.release();
        g_pMOMorvex->InsertChild(pCopy, -1, TRUE);
        g_pMOMVX_ZonesFamilies = pCopy;
    }
    // Comes after the global pointer is set, so the tree is rebuilt from the new collection.
    if (CMainFrameAccess* pFrame = CMainFrameAccess::Get())
        pFrame->RefillMorvexTree();
    EndDialog(IDOK);
}

void CDlgMAI_EditZones::OnCancel()
{
    // No undo is needed, as the edits touched only the clone. m_pFamily, m_pZones and the grids'
    // row data point into it and must not be used after this.
    m_pCopy.reset();
    CMorvexDialog::OnCancel();
}
