/*
 * Checks the input at two levels: while the user types, InvalidField and EnableOnly lock the
 * dialog down to a field whose text cannot be read, and OK then tests the limits. The program is
 * changed only in OnOK, in place, so leaving by Cancel keeps it as it was. The type combo has to
 * be filled before the value texts, since the label, the zero text and the reading follow the
 * selected type.
 */
#include "dialogs/devices/CDlgDEV_AddWorkoutIntervals.h"

#include "config/CMOMVX_Workouts.h"
#include "dialogs/devices/WorkoutTexts.h"
#include "model/gui/MessageBoxes.h"
#include "platform/user/controls/RangeControlTypes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// OnOK pairs entry i + 1 with its value i (0 value, 1 rest, 2 pace), so the repeats must stay
// first and the order must match the texts read there.
const UINT kFields[] = {IDC_DEV_AW_REPEATS, IDC_DEV_AW_VALUE, IDC_DEV_AW_REST, IDC_DEV_AW_PACE};

CString LoadText(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    return strText;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgDEV_AddWorkoutIntervals, CMorvexDialog)
    ON_CBN_SELCHANGE(IDC_DEV_AW_TYPE, &CDlgDEV_AddWorkoutIntervals::OnTypeChange)
    ON_EN_CHANGE(IDC_DEV_AW_REPEATS, &CDlgDEV_AddWorkoutIntervals::OnFieldChange)
    ON_EN_CHANGE(IDC_DEV_AW_VALUE, &CDlgDEV_AddWorkoutIntervals::OnFieldChange)
    ON_EN_CHANGE(IDC_DEV_AW_REST, &CDlgDEV_AddWorkoutIntervals::OnFieldChange)
    ON_EN_CHANGE(IDC_DEV_AW_PACE, &CDlgDEV_AddWorkoutIntervals::OnFieldChange)
    ON_NOTIFY(UDN_DELTAPOS, IDC_DEV_AW_REPEATS_SPIN, &CDlgDEV_AddWorkoutIntervals::OnRepeatsSpin)
END_MESSAGE_MAP()

CDlgDEV_AddWorkoutIntervals::CDlgDEV_AddWorkoutIntervals(CMOMVX_WorkoutProgram* pProgram, int nUnitsNumber,
                                                         CWnd* pParent)
    : CMorvexDialog(IDD, pParent, FALSE), m_pProgram(pProgram), m_nUnitsNumber(nUnitsNumber)
{
    SetCentredOverOwner();
}

BOOL CDlgDEV_AddWorkoutIntervals::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    SetWindowText(LoadText(IDS_ADD_INTERVALS));
    m_type.SubclassDlgItem(IDC_DEV_AW_TYPE, this);
    FillWorkoutIntervalTypeCombo(&m_type, WORKOUTINTERVALTYPE_TIME);
    SetDlgItemText(IDC_DEV_AW_REPEATS, "1");
    ShowTypeTexts();
    SetDlgItemText(IDC_DEV_AW_REST, workouttexts::MinSec(0));
    SetDlgItemText(IDC_DEV_AW_PACE, workouttexts::MinSec(0));
    if (CWnd* pRepeats = GetDlgItem(IDC_DEV_AW_REPEATS))
        pRepeats->SetFocus();
    return FALSE;
}

int CDlgDEV_AddWorkoutIntervals::SelectedType() const
{
    const int nIndex = m_type.GetCurSel();
    return nIndex >= 0 ? static_cast<int>(m_type.GetItemData(nIndex)) : static_cast<int>(WORKOUTINTERVALTYPE_NONE);
}

// The value restarts at zero in the format of the selected type, so an old time text is not read
// as a distance. Any units number but 2 gets the metres label.
void CDlgDEV_AddWorkoutIntervals::ShowTypeTexts()
{
    const DWORD dwType = static_cast<DWORD>(SelectedType());
    UINT nLabel = IDS_TIME_HHMMSS;
    if (dwType == WORKOUTINTERVALTYPE_DISTANCE)
        nLabel = m_nUnitsNumber == 2 ? IDS_DISTANCE_MILES : IDS_DISTANCE_METERS;
    SetDlgItemText(IDC_DEV_AW_VALUE_LABEL, LoadText(nLabel));
    SetDlgItemText(IDC_DEV_AW_VALUE, workouttexts::Value(dwType, 0, m_nUnitsNumber));
}

void CDlgDEV_AddWorkoutIntervals::OnTypeChange()
{
    ShowTypeTexts();
    if (CWnd* pRepeats = GetDlgItem(IDC_DEV_AW_REPEATS))
        pRepeats->SetFocus();
}

// Only digits count after trimming: " 12 " gives 12, while an empty text, "-3" or "1.5" gives -1,
// which is below the lower limit of 1.
int CDlgDEV_AddWorkoutIntervals::Repeats() const
{
    CString strText;
    GetDlgItemText(IDC_DEV_AW_REPEATS, strText);
    strText.Trim();
    if (strText.IsEmpty() || strText.SpanIncluding("0123456789").GetLength() != strText.GetLength())
        return -1;
    return std::atoi(strText);
}

// The repeats come first and end the search when out of range; without a program or a free slot
// any count is. The other texts are only tested for being readable, so OnOK still has to refuse
// zero.
UINT CDlgDEV_AddWorkoutIntervals::InvalidField() const
{
    const int nFree = m_pProgram != nullptr ? m_pProgram->GetFreeIntervalCount() : 0;
    const int nRepeats = Repeats();
    if (nRepeats < 1 || nRepeats > nFree)
        return IDC_DEV_AW_REPEATS;
    CString strText;
    float fValue = 0;
    GetDlgItemText(IDC_DEV_AW_VALUE, strText);
    if (!workouttexts::ReadValue(static_cast<DWORD>(SelectedType()), strText, fValue))
        return IDC_DEV_AW_VALUE;
    GetDlgItemText(IDC_DEV_AW_REST, strText);
    if (!workouttexts::ReadMinSec(strText, fValue))
        return IDC_DEV_AW_REST;
    GetDlgItemText(IDC_DEV_AW_PACE, strText);
    if (!workouttexts::ReadMinSec(strText, fValue))
        return IDC_DEV_AW_PACE;
    return 0;
}

// A field of 0 enables the whole list again. Cancel is not in the list, so a lock does not keep
// the user in the dialog.
void CDlgDEV_AddWorkoutIntervals::EnableOnly(UINT nField)
{
    // While a field holds an invalid text only that field can be used.
    for (const UINT nId : {UINT(IDC_DEV_AW_TYPE), UINT(IDC_DEV_AW_REPEATS), UINT(IDC_DEV_AW_REPEATS_SPIN),
                           UINT(IDC_DEV_AW_VALUE), UINT(IDC_DEV_AW_REST), UINT(IDC_DEV_AW_PACE), UINT(IDOK)})
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->EnableWindow(nField == 0 || nId == nField ||
                                   (nField == IDC_DEV_AW_REPEATS && nId == IDC_DEV_AW_REPEATS_SPIN));
}

void CDlgDEV_AddWorkoutIntervals::OnFieldChange()
{
    // The repeats may be out of range for a moment without locking the rest: OK checks them.
    const UINT nField = InvalidField();
    // OnOK may have locked the dialog to the repeats; the next edit there comes through here and
    // releases the other controls unless one of them holds an unreadable text.
    EnableOnly(nField == IDC_DEV_AW_REPEATS ? 0 : nField);
}

// The new count is written into the edit here, and the result of 1 stops the up-down control from
// moving its own position.
void CDlgDEV_AddWorkoutIntervals::OnRepeatsSpin(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNotify);
    const int nFree = m_pProgram != nullptr ? m_pProgram->GetFreeIntervalCount() : 0;
    // iDelta is subtracted, so a delta of -1 turns 3 into 4. An unreadable text counts as 0, and
    // the same step gives 1.
    const int nWanted = std::max(Repeats(), 0) - pUpDown->iDelta;
    // std::clamp needs its limits in order, so the upper one is kept at 1 when nothing is free.
    // With 4 free, a step from 4 to 5 is set back to 4 and the range is shown.
    const int nRepeats = std::clamp(nWanted, 1, std::max(nFree, 1));
    CString strText;
    strText.Format("%d", nRepeats);
    SetDlgItemText(IDC_DEV_AW_REPEATS, strText);
    if (nRepeats != nWanted) {
        CString strMessage;
        strMessage.Format(LoadText(IDS_ALLOWED_RANGE), 1, nFree);
        ShowInfoMessage(strMessage, this, FALSE);
    }
    *pResult = 1;
}

void CDlgDEV_AddWorkoutIntervals::OnOK()
{
    if (m_pProgram == nullptr)
        return;
    const int nFree = m_pProgram->GetFreeIntervalCount();
    const int nRepeats = Repeats();
    if (nRepeats < 1 || nRepeats > nFree) {
        CString strMessage;
        strMessage.Format(LoadText(IDS_ALLOWED_RANGE), 1, nFree);
        ShowInfoMessage(strMessage, this, FALSE);
        EnableOnly(IDC_DEV_AW_REPEATS);
        GetDlgItem(IDC_DEV_AW_REPEATS)->SetFocus();
        return;
    }
    const DWORD dwType = static_cast<DWORD>(SelectedType());
    float values[3] = {0, 0, 0};
    CString texts[3];
    GetDlgItemText(IDC_DEV_AW_VALUE, texts[0]);
    GetDlgItemText(IDC_DEV_AW_REST, texts[1]);
    GetDlgItemText(IDC_DEV_AW_PACE, texts[2]);
    const BOOL bRead[3] = {workouttexts::ReadValue(dwType, texts[0], values[0]),
                           workouttexts::ReadMinSec(texts[1], values[1]),
                           workouttexts::ReadMinSec(texts[2], values[2])};
    for (int i = 0; i < 3; ++i) {
        // A value must be above zero even when its text could be read, so the zeros put in at the
        // start have to be replaced. The field is enabled before it gets the focus, which a
        // disabled control cannot take.
        if (!bRead[i] || values[i] <= 0) {
            EnableOnly(kFields[i + 1]);
            GetDlgItem(kFields[i + 1])->SetFocus();
            return;
        }
    }
    // The first free slots follow the used ones.
    int nFilled = 0;
    // Used slots are passed over: with slots 0 to 2 used and 2 repeats, slots 3 and 4 are filled.
    for (int i = 0; i < m_pProgram->GetChildCount() && nFilled < nRepeats; ++i) {
        auto* pInterval = dynamic_cast<CMOMVX_WorkoutInterval*>(m_pProgram->ChildAt(i));
        if (pInterval == nullptr || pInterval->GetIntervalType() != WORKOUTINTERVALTYPE_NONE)
            continue;
        pInterval->LoadFromRecord(dwType, values[0], values[1], values[2]);
        ++nFilled;
    }
    EndDialog(IDOK);
}
