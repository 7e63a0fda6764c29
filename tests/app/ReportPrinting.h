#pragma once
// What the report page tests share: a page range printed through the
// framework's own steps into a PDF, and the poppler tools' answers.

#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/afx/CView.h"
#include "platform/gdi/CDC.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace reportprinting {

// A command's standard output.
inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The page count pdfinfo reads; -1 without one.
inline int PdfPages(const std::filesystem::path& pdf)
{
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Pages nFrom to nTo of the view printed into the PDF as the framework
// prints them, with the range as the print dialog hands it back; the
// print's maximum page, 0 when the printing could not start.
template <class TView>
UINT PrintPageRange(TView& view, UINT nFrom, UINT nTo, const std::filesystem::path& pdf)
{
    CPrintInfo info;
    info.m_bDirect = TRUE;
    if (!view.OnPreparePrinting(&info))
        return 0;
    info.m_pPD->m_pd.Flags |= PD_PAGENUMS;
    info.m_pPD->m_pd.nFromPage = static_cast<WORD>(nFrom);
    info.m_pPD->m_pd.nToPage = static_cast<WORD>(nTo);
    CDC dc;
    dc.Attach(info.m_pPD->m_pd.hDC);
    dc.m_bPrinting = TRUE;
    DOCINFO doc{};
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = "range";
    doc.lpszOutput = pdf.c_str();
    view.OnBeginPrinting(&dc, &info);
    const UINT nMaxPage = info.GetMaxPage();
    if (dc.StartDoc(&doc) > 0) {
        for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
            dc.StartPage();
            view.OnPrepareDC(&dc, &info);
            view.OnPrint(&dc, &info);
            dc.EndPage();
        }
        dc.EndDoc();
    }
    view.OnEndPrinting(&dc, &info);
    dc.Detach();
    return nMaxPage;
}

} // namespace reportprinting
