#include "session/SessionComboFillers.h"

#include "platform/afx/CComboBox.h"
#include "session/CMOPFL_Intervals.h"
#include "session/CMOPFL_Sessions.h"

int FillIntervalCombo(CComboBox* pCombo, const CMOPFL_Session* pSession, BOOL bAll)
{
    if (pCombo == nullptr)
        return 0;
    pCombo->ResetContent();
    const CMorvexObj* pIntervals = pSession != nullptr ? pSession->GetIntervals() : nullptr;
    for (int i = 0; pIntervals != nullptr && i < pIntervals->GetChildCount(); ++i) {
        auto* pInterval = dynamic_cast<CMOPFL_Interval*>(pIntervals->ChildAt(i));
        if (pInterval == nullptr || pInterval->m_nID == 0)
            continue;
        if (!bAll && !pInterval->IsInitialised())
            continue;
        const int nItem = pCombo->AddString(pInterval->GetName());
        if (nItem >= 0)
            pCombo->SetItemData(nItem, reinterpret_cast<DWORD_PTR>(pInterval));
    }
    pCombo->SetCurSel(-1);
    return pCombo->GetCount();
}
