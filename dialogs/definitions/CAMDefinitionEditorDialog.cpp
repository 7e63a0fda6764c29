/*
 * Keeps track of which person's group supplies modules to a definition editor and which sub-group
 * narrows them. m_nCurrentGroup and m_pGroupModules are set together wherever the group changes,
 * and must stay a pair because the editor looks modules of that group up in that object. Opening
 * starts with the first person's group, showing a definition switches to its own, and a choice in
 * either box refills the module lists before the controls are updated.
 */
#include "dialogs/definitions/CAMDefinitionEditorDialog.h"

#include "config/ComboFillers.h"
#include "db/CMOTable.h"
#include "db/CMPA_GroupsNameSet.h"
#include "dialogs/definitions/DefinitionEditorSupport.h"
#include "platform/afx/DDX.h"

CAMDefinitionEditorDialog::CAMDefinitionEditorDialog(UINT nIDTemplate, CWnd* pParent, BOOL bBroadcastOnDestroy,
                                                     const Controls& controls, const GroupControls& groupControls,
                                                     int nMode, int nRequestedId, CMOPFL* pFile)
    : CDefinitionEditorDialog(nIDTemplate, pParent, bBroadcastOnDestroy, controls, nMode, nRequestedId, pFile),
      m_groupControls(groupControls)
{
}

void CAMDefinitionEditorDialog::DoDataExchange(CDataExchange* pDX)
{
    CDefinitionEditorDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_groupControls.nPosition, m_positionBox);
    DDX_Control(pDX, m_groupControls.nFilter, m_filterBox);
    // The base's scope ended with its call, so the flag is raised again before the group name is
    // exchanged.
    FillingScope filling(m_bFilling);
    DDX_Text(pDX, m_groupControls.nGroupName, m_strGroupName);
}

void CAMDefinitionEditorDialog::StartInFirstPersonGroup()
{
    defeditor::SetItemTextQuietly(*this, m_groupControls.nFilterLabel, defeditor::FilterLabelText(SubDeviceType()),
                                  m_bFilling);
    m_nCurrentGroup = FirstPersonGroup();
    m_pGroupModules = defeditor::GroupModules(m_pFile, m_nCurrentGroup);
}

void CAMDefinitionEditorDialog::OfferGroupOf(const CString& strSubDeviceType, int nGroup)
{
    m_strGroupName =
        g_pMPA_GroupsNameSet != nullptr ? g_pMPA_GroupsNameSet->GetGroupName(strSubDeviceType, nGroup) : CString();
    m_nCurrentGroup = nGroup;
    m_pGroupModules = defeditor::GroupModules(m_pFile, m_nCurrentGroup);
    FillGroupCombo(&m_positionBox, SubDeviceType(), nGroup);
}

void CAMDefinitionEditorDialog::ClearGroup()
{
    m_strGroupName.Empty();
    m_positionBox.ResetContent();
}

void CAMDefinitionEditorDialog::FillFilterBox()
{
    FillingScope filling(m_bFilling);
    FillSubGroupCombo(&m_filterBox, SubDeviceType(), m_nCurrentGroup, m_nFilterValue, TRUE);
}

void CAMDefinitionEditorDialog::UpdateGroupControls(BOOL bEdited, BOOL bNoModules)
{
    const int nPersons = defeditor::PersonCount(m_pFile);
    defeditor::EnableItem(*this, m_groupControls.nFilter, bEdited);
    // An edited definition without modules in a file of two persons hides the group name and shows
    // the position box; with one person it is the other way round, and with no person both are
    // hidden.
    defeditor::ShowItem(*this, m_groupControls.nGroupName, bEdited ? !(bNoModules && nPersons != 1) : TRUE);
    defeditor::ShowItem(*this, m_groupControls.nPosition, bNoModules && nPersons > 1);
}

void CAMDefinitionEditorDialog::OnSelchangePosition()
{
    if (m_bFilling)
        return;
    const int nSel = m_positionBox.GetCurSel();
    if (nSel < 0)
        return;
    // Takes in the typed name and comment first, as UpdateData(FALSE) below writes the exchanged
    // members back to the controls.
    UpdateData(TRUE);
    // The offered modules follow; the definition keeps the group it was made in.
    m_nCurrentGroup = static_cast<int>(m_positionBox.GetItemData(nSel));
    // A sub-group chosen within the former group does not carry over to the new one.
    m_nSubGroupFilter = -1;
    m_pGroupModules = defeditor::GroupModules(m_pFile, m_nCurrentGroup);
    m_strGroupName =
        g_pMPA_GroupsNameSet != nullptr ? g_pMPA_GroupsNameSet->GetGroupName(SubDeviceType(), m_nCurrentGroup) : CString();
    UpdateData(FALSE);
    RefillModuleLists();
    UpdateControls();
}

void CAMDefinitionEditorDialog::OnSelchangeFilter()
{
    if (m_bFilling)
        return;
    if (!defeditor::ApplyFilterChoice(m_filterBox, m_nCurrentGroup, m_nSubGroupFilter, m_nFilterValue))
        return;
    // The lists come before UpdateControls, which reads their rows and selections to enable the
    // buttons.
    RefillModuleLists();
    UpdateControls();
}
