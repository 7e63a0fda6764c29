#pragma once
// What a print job or a print preview knows while it runs: the print
// dialog with the page range, the page being printed and the area to draw.

#include "platform/afx/CPrintDialog.h"
#include "platform/gdi/CRect.h"

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage); }
    void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
    UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    // The chosen range; "all pages" is the whole of min..max.
    UINT GetFromPage() const;
    UINT GetToPage() const;
    // Preview: how many pages one screen shows before the current one.
    UINT GetOffsetPage() const { return m_nOffsetPage; }

    CPrintDialog* m_pPD;
    BOOL m_bDocObject = FALSE;
    BOOL m_bDirect = FALSE;          // no dialog: the application's printer defaults
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 0;     // 0 means "ask the application"; 1 or 2 otherwise
    CString m_strPageDesc;           // the preview's page text, "Page %u\nPages %u-%u\n"
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;                // the page area, logical units
    UINT m_nOffsetPage = 0;
    // Where a job printed to the "PDF file" printer goes; empty asks the user.
    CString m_strOutputFile;
    // The name the save dialog proposes for it; empty: the document's own
    // path with ".pdf".
    CString m_strProposedOutput;
};
