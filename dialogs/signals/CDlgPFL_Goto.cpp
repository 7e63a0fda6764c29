/*
 * Turns a typed number and a unit into a scroll position of the signal view and moves the view
 * there. Each change of number or unit recomputes the position, which decides whether the button
 * is enabled; the jump computes it once more before using it. The last used number and unit are
 * kept in the parameter table and come back when the dialog opens again.
 */
#include "dialogs/signals/CDlgPFL_Goto.h"

#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "model/BroadcastUpdate.h"
#include "model/MaskedInput.h"
#include "platform/afx/DDX.h"
#include "views/CSignalViewTools.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr LPCTSTR kValueKey = "Goto_Value";
constexpr LPCTSTR kUnitKey = "Goto_SettingSeconds";
// The row in the list box, the factor and the instruction share one index, so the three arrays
// must keep the same order. The unit is also stored as this text, and a stored text that no longer
// matches falls back to seconds.
constexpr LPCTSTR kUnits[] = {"Seconds", "Minutes", "Hours"};
// Half-seconds of one unit.
constexpr int kHalfSeconds[] = {2, 120, 7200};
constexpr LPCTSTR kInstructions[] = {
    "Plaese enter the second of the signals, that you want to see and than press GoTo button!",
    "Plaese enter the minute of the signals, that you want to see and than press GoTo button!",
    "Plaese enter the hour of the signals, that you want to see and than press GoTo button!",
};

int UnitRow(const CString& strUnit)
{
    if (strUnit == kUnits[1])
        return 1;
    if (strUnit == kUnits[2])
        return 2;
    return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgPFL_Goto, CMorvexDialog)
    ON_LBN_SELCHANGE(IDC_PFL_GT_UNITS, &CDlgPFL_Goto::OnUnitChanged)
    ON_EN_CHANGE(IDC_PFL_GT_VALUE, &CDlgPFL_Goto::OnValueChanged)
    ON_BN_CLICKED(IDC_PFL_GT_GOTO, &CDlgPFL_Goto::OnGoto)
END_MESSAGE_MAP()

CDlgPFL_Goto::CDlgPFL_Goto(CSignalViewTools& view) : CMorvexDialog(IDD, view.GetToolsWnd()), m_view(view)
{
    SetCentredOverOwner();
}

void CDlgPFL_Goto::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_GT_UNITS, m_units);
    DDX_Control(pDX, IDC_PFL_GT_VALUE, m_value);
}

BOOL CDlgPFL_Goto::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    CString strValue;
    CString strUnit;
    if (g_pMPA_ParametersSet != nullptr) {
        strValue = g_pMPA_ParametersSet->GetParameter(kValueKey);
        strUnit = g_pMPA_ParametersSet->GetParameter(kUnitKey);
    }
    m_value.SetWindowText(strValue);
    for (LPCTSTR lpszUnit : kUnits)
        m_units.AddString(lpszUnit);
    m_units.SetCurSel(UnitRow(strUnit));
    ShowInstruction();
    m_value.SetFocus();
    m_value.SetSel(0, -1);
    UpdateControls();
    // The focus was set by hand; TRUE would let the dialog manager move it.
    return FALSE;
}

BOOL CDlgPFL_Goto::PreTranslateMessage(MSG* pMsg)
{
    // Enter is consumed even while the button is disabled, so it never reaches the base.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        if (GetDlgItem(IDC_PFL_GT_GOTO)->IsWindowEnabled())
            OnGoto();
        return TRUE;
    }
    return CMorvexDialog::PreTranslateMessage(pMsg);
}

void CDlgPFL_Goto::ShowInstruction()
{
    const int nRow = m_units.GetCurSel();
    SetDlgItemText(IDC_PFL_GT_INSTRUCTION, kInstructions[nRow == 0 ? 0 : nRow == 1 ? 1 : 2]);
}

int CDlgPFL_Goto::ComputeScrollPosition()
{
    // Reset first, so that each early return leaves no position from an earlier text.
    m_nPosition = -1;
    CString strValue;
    m_value.GetWindowText(strValue);
    // The check also takes a comma; the time is typed with a point only.
    if (strValue.IsEmpty() || strValue.Find(',') >= 0 || !CheckFloatText(strValue, FALSE, FALSE, FALSE, NAN, NAN))
        return -1;
    // The number is cut to whole units before the unit is applied.
    const long long n = static_cast<long long>(std::atof(strValue));
    const int nRow = m_units.GetCurSel();
    const long long h = n * kHalfSeconds[nRow == 1 ? 1 : nRow == 2 ? 2 : 0];
    const int z = m_view.GetZoomStep();
    if (z <= 0)
        return -1;
    // Whole steps, rounded down: 2 minutes are 240 half-seconds, which at zoom step 7 gives
    // position 34.
    const long long p = h / z;
    if (p < 0 || p > m_view.GetLargestScrollPosition())
        return -1;
    m_nPosition = static_cast<int>(p);
    return m_nPosition;
}

void CDlgPFL_Goto::UpdateControls()
{
    GetDlgItem(IDC_PFL_GT_GOTO)->EnableWindow(ComputeScrollPosition() >= 0);
}

void CDlgPFL_Goto::OnUnitChanged()
{
    ShowInstruction();
    UpdateControls();
}

void CDlgPFL_Goto::OnValueChanged()
{
    UpdateControls();
}

void CDlgPFL_Goto::OnGoto()
{
    if (ComputeScrollPosition() < 0)
        return;
    CString strValue;
    m_value.GetWindowText(strValue);
    CString strUnit;
    m_units.GetText(m_units.GetCurSel(), strUnit);
    if (g_pMPA_ParametersSet != nullptr) {
        // The text is stored as typed: "2.7" comes back as "2.7" although the jump used 2.
        g_pMPA_ParametersSet->SetParameter(kValueKey, strValue);
        g_pMPA_ParametersSet->SetParameter(kUnitKey, strUnit);
    }
    m_view.SetScrollPosition(m_nPosition);
    BroadcastUpdate(FALSE, -1, -1, UPD_CURSOR_MOVED);
    EndDialog(IDOK);
}
