/*
 * Maps a run of consecutive command ids to list commands and enables them.
 */
#include "views/pages/CPageListCommands.h"

int CPageListCommands::CommandOf(UINT nId) const
{
    // With first id 100, ids 100 to 104 give 0 to 4, and 105 gives -1.
    if (nId < m_nFirstId || nId >= m_nFirstId + CommandCount)
        return -1;
    return static_cast<int>(nId - m_nFirstId);
}

void CPageListCommands::Update(CCmdUI* pCmdUI, BOOL bList, int nSelected, int nRows) const
{
    if (pCmdUI == nullptr)
        return;
    // Add needs only the list.
    BOOL bEnable = bList;
    switch (CommandOf(pCmdUI->m_nID)) {
    case Edit:
    case Comment: bEnable = bList && nSelected == 1; break;
    case Delete: bEnable = bList && nSelected >= 1; break;
    case DeleteAll: bEnable = bList && nRows > 0; break;
    default: break;
    }
    pCmdUI->Enable(bEnable);
}
