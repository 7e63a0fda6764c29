/*
 * Lets the user pick another display unit for a signal's component and applies it at once. The
 * list is filled from the component's units, and a click on an entry closes the dialog, with IDOK
 * only if the unit was changed. The change first rewrites the component's rows for the file's
 * device type in one database transaction, then updates the signals in the open object tree. If
 * the database part fails, the open signals are left alone.
 */
#include "dialogs/units/CDlgPFL_Units.h"

#include "db/CMOTable.h"
#include "db/CMPA_CompsSet.h"
#include "db/CMPA_CompsToDeviceSet.h"
#include "db/CMPA_SubDevicesSet.h"
#include "platform/afx/DDX.h"
#include "platform/base/CException.h"
#include "session/CMOPFL.h"
#include "session/CMOPFL_Signals.h"

namespace {

CMOPFL* FileOf(const CMorvexObj* pNode)
{
    // The search starts at the parent, so the node itself is never the result; null means no file
    // lies above it.
    for (CMorvexObj* p = pNode != nullptr ? pNode->GetParent() : nullptr; p != nullptr; p = p->GetParent())
        if (auto* pFile = dynamic_cast<CMOPFL*>(p))
            return pFile;
    return nullptr;
}

template <class Fn>
void ForEachSignal(CMorvexObj* pNode, Fn fn)
{
    // Goes down through nodes that are not signals; what lies below a signal is not visited.
    for (int i = 0; i < pNode->GetChildCount(); ++i) {
        CMorvexObj* pChild = pNode->ChildAt(i);
        if (auto* pSignal = dynamic_cast<CMOPFL_Signal*>(pChild))
            fn(*pSignal);
        else
            ForEachSignal(pChild, fn);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgPFL_Units, CMorvexDialog)
    ON_LBN_SELCHANGE(IDC_PFL_UN_LIST, &CDlgPFL_Units::OnUnitSelected)
END_MESSAGE_MAP()

CDlgPFL_Units::CDlgPFL_Units(CMOPFL_Signal& signal, CWnd* pParent)
    : CMorvexDialog(IDD, pParent), m_signal(signal)
{
    SetCentredOverOwner();
}

void CDlgPFL_Units::DoDataExchange(CDataExchange* pDX)
{
    CMorvexDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PFL_UN_LIST, m_list);
}

BOOL CDlgPFL_Units::OnInitDialog()
{
    CMorvexDialog::OnInitDialog();
    // The list fills the dialog.
    CRect rect;
    GetClientRect(&rect);
    m_list.MoveWindow(&rect);
    FillUnitList();
    m_list.SetFocus();
    // FALSE tells the dialog manager to leave the focus on the list, where it was just set.
    return FALSE;
}

BOOL CDlgPFL_Units::ReadUnits(CStringArray& names, CDoubleArray& factors) const
{
    // Emptied first, so that units from an earlier call do not outlast a failed read.
    names.RemoveAll();
    factors.RemoveAll();
    if (g_pMPA_CompsSet == nullptr)
        return FALSE;
    try {
        const int nId = g_pMPA_CompsSet->GetComponentId(m_signal.m_strComponentType);
        // A negative id means the component type is not known, so there are no units to read.
        return nId >= 0 && g_pMPA_CompsSet->GetComponentUnits(nId, names, factors);
    } catch (CException* e) {
        e->ReportError(MB_OK);
        e->Delete();
        return FALSE;
    }
}

void CDlgPFL_Units::FillUnitList()
{
    m_list.ResetContent();
    m_nOpenedIndex = -1;
    CStringArray names;
    CDoubleArray factors;
    ReadUnits(names, factors);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        m_list.AddString(names[i]);
        // The first name that matches the signal's unit wins, ignoring case. With no match the
        // index stays -1, and SetCurSel(-1) leaves nothing selected.
        if (m_nOpenedIndex < 0 && names[i].CompareNoCase(m_signal.m_strUnit) == 0)
            m_nOpenedIndex = static_cast<int>(i);
    }
    m_list.SetCurSel(m_nOpenedIndex);
}

void CDlgPFL_Units::OnUnitSelected()
{
    const int nRow = m_list.GetCurSel();
    // The unit the dialog opened with counts as cancelling, and ChangeUnit is not called for it.
    EndDialog(nRow != m_nOpenedIndex && ChangeUnit(nRow) ? IDOK : IDCANCEL);
}

BOOL CDlgPFL_Units::ChangeUnit(int nRow)
{
    CStringArray names;
    CDoubleArray factors;
    // The units are read again here, so the row is checked against both fresh lists before it is
    // used as an index.
    if (!ReadUnits(names, factors) || nRow < 0 || nRow >= names.GetSize() || nRow >= factors.GetSize())
        return FALSE;
    // The table first: when it cannot take the change, the signals keep
    // theirs too.
    if (!RewriteDeviceRows(names[nRow], factors[nRow]))
        return FALSE;
    ConvertOpenSignals(names[nRow], factors[nRow]);
    return TRUE;
}

BOOL CDlgPFL_Units::RewriteDeviceRows(const CString& strUnit, double dFactor)
{
    CMPA_CompsToDeviceSet* pSet = g_pMPA_CompsToDeviceSet;
    CMOPFL* pFile = FileOf(&m_signal);
    if (pSet == nullptr || g_pMPA_SubDevicesSet == nullptr || g_pMPA_CompsSet == nullptr || pFile == nullptr)
        return FALSE;
    CDaoDatabase* pDatabase = pSet->m_pDatabase;
    BOOL bInTransaction = FALSE;
    try {
        // The lookups come before BeginTrans, so an exception in them needs no rollback.
        const CString strDevice = g_pMPA_SubDevicesSet->GetDeviceTypeOfSubDevice(pFile->GetSubDeviceType());
        const int nComponent = g_pMPA_CompsSet->GetComponentId(m_signal.m_strComponentType);
        pDatabase->BeginTrans();
        bInTransaction = TRUE;
        if (pSet->OpenForComponent(m_signal.m_strComponentType, strDevice) > 0) {
            while (!pSet->IsEOF()) {
                pSet->Edit();
                // Rows may carry different units, so each is converted with its own old factor,
                // read before m_Unit is overwritten.
                const double dRowFactor = g_pMPA_CompsSet->GetUnitFactor(nComponent, pSet->m_Unit);
                // A factor of 0 would give infinite limits: the range stays.
                if (dRowFactor != 0.0 && dFactor != 0.0) {
                    // The old factor is divided out to reach the base unit, then the new one is
                    // applied: a limit of 100 with old factor 2 and new factor 5 becomes 100 / 2 *
                    // 5 = 250.
                    pSet->m_MinValue = static_cast<float>(pSet->m_MinValue / dRowFactor * dFactor);
                    pSet->m_MaxValue = static_cast<float>(pSet->m_MaxValue / dRowFactor * dFactor);
                }
                pSet->m_Unit = strUnit;
                pSet->Update();
                pSet->MoveNext();
            }
        }
        pDatabase->CommitTrans();
        return TRUE;
    } catch (CException* e) {
        if (bInTransaction) {
            try {
                pDatabase->Rollback();
            } catch (CException* eRollback) {
                // A failure of the rollback itself is dropped, so that the user sees the error
                // that caused it.
                eRollback->Delete();
            }
        }
        e->ReportError(MB_OK);
        e->Delete();
        return FALSE;
    }
}

void CDlgPFL_Units::ConvertOpenSignals(const CString& strUnit, double dFactor)
{
    // Climbs to the top of the tree, so signals of this component type in other branches change
    // too, not just the one the dialog was opened for.
    CMorvexObj* pRoot = &m_signal;
    while (pRoot->GetParent() != nullptr)
        pRoot = pRoot->GetParent();
    const CString strComponent = m_signal.m_strComponentType;
    ForEachSignal(pRoot, [&](CMOPFL_Signal& signal) {
        if (signal.m_strComponentType != strComponent)
            return;
        signal.SetProperty(PFLSIGNAL_UNIT, &strUnit, TRUE);
        // The range is divided by the old factor; a new one of 0 leaves it.
        if (dFactor != 0.0) {
            // The value passed is the new factor, not a limit; the signal rescales its own range
            // with it.
            signal.SetProperty(PFLSIGNAL_MAXVALUE, &dFactor, TRUE);
            signal.SetProperty(PFLSIGNAL_MINVALUE, &dFactor, TRUE);
        }
        // Must stay last: the range calls above still need the old factor, which this one
        // replaces.
        signal.SetProperty(PFLSIGNAL_UNITCOEF, &dFactor, TRUE);
    });
}
