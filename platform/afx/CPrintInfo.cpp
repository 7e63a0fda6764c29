/*
 * Keeps a print job's page range in the PRINTDLG of a dialog it creates and deletes itself.
 */
#include "platform/afx/CPrintInfo.h"

#include <climits>

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    SetMinPage(1);
    // The largest value the WORD field holds.
    SetMaxPage(0xffff);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xffff;
    m_strPageDesc = "Page %u\nPages %u-%u\n";
}

CPrintInfo::~CPrintInfo()
{
    // The dialog's blocks are copies made for this job; its DC is the job's.
    if (m_pPD->m_pd.hDevMode != nullptr)
        GlobalFree(m_pPD->m_pd.hDevMode);
    if (m_pPD->m_pd.hDevNames != nullptr)
        GlobalFree(m_pPD->m_pd.hDevNames);
    m_pPD->m_pd.hDevMode = nullptr;
    m_pPD->m_pd.hDevNames = nullptr;
    delete m_pPD;
}

UINT CPrintInfo::GetFromPage() const
{
    // A typed range of 3 to 5 counts only with PD_PAGENUMS set; otherwise the minimum stands, 1 by
    // default.
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) != 0 ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const
{
    return (m_pPD->m_pd.Flags & PD_PAGENUMS) != 0 ? m_pPD->m_pd.nToPage : GetMaxPage();
}
