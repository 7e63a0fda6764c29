/*
 * Lays out a report as one flat list of elements in tenths of a millimetre and draws it page by
 * page. BeginReport empties the report, takes a layout DC, makes the fonts and places the first
 * headers; the adding methods then write at m_nPosition, which grows downward. NewPage closes a
 * page by noting the element count in m_pageEnds, and drawing finds a page's elements from these
 * counts. SetColumns and the wrapped texts use what BeginReport prepares, so they belong between
 * it and EndReport, which closes the last page and gives the DC back.
 */
#include "views/reports/CReport.h"

#include "platform/afx/CPrintDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/user/Windows.h"
#include "views/reports/CReportElement.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

IMPLEMENT_SERIAL(CReport, CObject, 1)

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Font 5 writes cells and single lines; its metrics are the column unit
// and the line step.
constexpr int kCellFont = 5;
constexpr int kFreeTextFont = 6;

// CreateFonts takes the metrics as they stand here instead of measuring the font, so line step and
// column unit are the same on each layout device.
struct FontSpec {
    int nPoints;
    int nWeight;
    BYTE bItalic;
    BYTE nOutPrecision;
    BYTE nQuality;
    BYTE nPitchAndFamily;
    CReport::FontMetrics metrics;
};

constexpr BYTE kRoman = VARIABLE_PITCH | FF_ROMAN;
constexpr FontSpec kFonts[6] = {
    {10, FW_BOLD, TRUE, OUT_STROKE_PRECIS, PROOF_QUALITY, kRoman, {17, 42}},
    {16, FW_BOLD, TRUE, OUT_STROKE_PRECIS, PROOF_QUALITY, kRoman, {5, 25}},
    {14, FW_BOLD, TRUE, OUT_STROKE_PRECIS, PROOF_QUALITY, kRoman, {5, 25}},
    {10, FW_BOLD, TRUE, OUT_STROKE_PRECIS, PROOF_QUALITY, kRoman, {17, 42}},
    {10, FW_BOLD, TRUE, OUT_TT_PRECIS, PROOF_QUALITY, kRoman, {17, 42}},
    {10, FW_NORMAL, FALSE, OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, {17, 42}},
};
// The race report's own title line.
constexpr FontSpec kRaceTitleFont = {12, FW_BOLD, FALSE, OUT_STROKE_PRECIS, PROOF_QUALITY, kRoman, {17, 42}};

// Which elements of [nFirst, nEnd) paint where one drawn before them may
// have painted, on a device whose pixel is nPixel units or less. Text
// boxes that only touch do not overlap on any device: their edges round
// alike. Elements are found by bands of y.
std::vector<bool> CoverEarlierOnes(const std::vector<CReportElement*>& elements, int nFirst, int nEnd, int nPixel)
{
    constexpr int kBand = 64;
    std::vector<bool> covers(static_cast<size_t>(nEnd - nFirst), false);
    std::vector<RECT> rects;
    rects.reserve(covers.size());
    std::map<int, std::vector<int>> bands;
    // Rounds down for negative y too: -1 and -64 give band -1, -65 gives -2. Plain division would
    // put -63 to 63 all into band 0.
    auto bandOf = [](int y) { return y >= 0 ? y / kBand : -((-y + kBand - 1) / kBand); };
    for (int i = nFirst; i < nEnd; ++i) {
        const RECT r = elements[static_cast<size_t>(i)]->GetPaintedRect(nPixel);
        const int nIndex = i - nFirst;
        const int nTopBand = bandOf(r.top);
        const int nBottomBand = bandOf(r.bottom);
        // Only elements before i are in the bands yet, since i is entered after its own test. The
        // break below leaves just the inner loop; the test of covers here ends the walk over the
        // bands.
        for (auto it = bands.lower_bound(nTopBand); it != bands.end() && it->first <= nBottomBand && !covers[static_cast<size_t>(nIndex)]; ++it)
            for (int j : it->second) {
                const RECT& e = rects[static_cast<size_t>(j)];
                // Strict comparisons let touching edges pass: a box from 0 to 64 is also listed in
                // band 1 and is compared with one from 64 to 128, but 64 < 64 fails.
                if (r.left < e.right && e.left < r.right && r.top < e.bottom && e.top < r.bottom) {
                    covers[static_cast<size_t>(nIndex)] = true;
                    break;
                }
            }
        rects.push_back(r);
        for (int b = nTopBand; b <= nBottomBand; ++b)
            bands[b].push_back(nIndex);
    }
    return covers;
}

UINT FormatOfAlignment(int nAlignment)
{
    switch (nAlignment) {
    case 1:
        return DT_CENTER;
    case 2:
    case 3:
        return DT_RIGHT;
    default:
        return 0;
    }
}

// The length in bytes of the UTF-8 character that ends before nEnd.
int LastCharacterLength(const char* psz, int nStart, int nEnd)
{
    // Steps back over continuation bytes (10xxxxxx) to the lead byte. For the bytes 61 C3 A9 and
    // nEnd 3 it stops at C3 and the length is 2.
    int n = nEnd - 1;
    while (n > nStart && (static_cast<unsigned char>(psz[n]) & 0xC0) == 0x80)
        --n;
    return nEnd - n;
}

} // namespace

CReport::CReport() = default;

CReport::~CReport()
{
    Clear();
    // A report destroyed between BeginReport and EndReport still holds the DC; after EndReport
    // this does nothing.
    GiveBackLayoutDC();
}

// --- Virtual operations --------------------------------------------------------

void CReport::Clear()
{
    for (CReportElement* pElement : m_elements)
        delete pElement;
    // The page ends are indexes into this list, so both must be emptied together.
    m_elements.clear();
    DeleteFonts();
    m_pageEnds.clear();
}

// The reference clears the slot in the array itself, so GetFont gives null afterwards and a second
// call deletes nothing twice.
void CReport::DeleteFonts()
{
    for (CFont*& pFont : m_pFonts) {
        delete pFont;
        pFont = nullptr;
    }
}

void CReport::AddReportHeader(const RECT& rect)
{
    AddElement(new CTextBox(this, rect, m_strTitle, 0, kBlack, 0));
    // With the line height of 42 units the rule lies 46 units, 4.6 mm, below the top of the
    // header.
    AddRuleAt(rect.left, rect.right, rect.top + m_metrics[0].nLineHeight + 4);
}

void CReport::AddReportTrailer(const RECT& rect)
{
    AddElement(new CTextBox(this, rect, m_strFooter, 0, kBlack, DT_CENTER));
    AddRuleAt(rect.left, rect.right, rect.top + 10);
}

void CReport::AddPageHeader(int nLeft, int nTop, int nRight, int)
{
    AddElement(new CTextBox(this, RECT{nLeft, nTop, nRight, nTop + m_metrics[4].nLineHeight}, m_strPageHeader, 0,
                            kBlack, 0));
    AddRuleAt(nLeft, nRight, nTop + m_metrics[0].nLineHeight + 4);
}

void CReport::AddPageFooter(int nLeft, int nTop, int nRight, int)
{
    AddRuleAt(nLeft, nRight, nTop + 10);
    // The number starts 2 mm below the top of the footer and is 42 units high, so the footer takes
    // 62 units in all.
    AddElement(new CPageNum(this, RECT{nLeft, nTop + 20, nRight, nTop + 20 + m_metrics[4].nLineHeight}, 4, kBlack,
                            DT_CENTER));
}

// DEVMODE gives paper sizes in tenths of a millimetre, the unit of MM_LOMETRIC, so the values go
// into the layout without conversion.
SIZE CReport::GetDefaultPaperSize()
{
    SIZE paper{0, 0};
    PRINTDLG pd;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->GetPrinterDeviceDefaults(&pd) && pd.hDevMode != nullptr) {
        if (const auto* pMode = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode))) {
            if (pMode->dmOrientation == DMORIENT_PORTRAIT)
                paper = SIZE{pMode->dmPaperWidth, pMode->dmPaperLength};
            else if (pMode->dmOrientation == DMORIENT_LANDSCAPE)
                paper = SIZE{pMode->dmPaperLength, pMode->dmPaperWidth};
            GlobalUnlock(pd.hDevMode);
        }
    }
    // No printer defaults, or an orientation that is neither of the two, leaves both at 0 and
    // gives A4, 210 by 297 mm.
    if (paper.cx == 0 && paper.cy == 0)
        paper = SIZE{2100, 2970};
    return paper;
}

void CReport::CreateFonts(int nKind, HDC hDC)
{
    const SIZE paper = GetDefaultPaperSize();
    m_nPageWidth = paper.cx;
    m_nPageHeight = paper.cy;
    // Any other kind gets the page size but no fonts, and m_metrics keeps the values it had.
    if (nKind != TrainingReport && nKind != RaceReport)
        return;

    CDC* pDC = CDC::FromHandle(hDC);
    const int nPixelsPerInch = pDC->GetDeviceCaps(LOGPIXELSY);
    for (int i = 0; i < 6; ++i) {
        const FontSpec& spec = i == 3 && nKind == RaceReport ? kRaceTitleFont : kFonts[i];
        // The character height of the point size on this device, in logical
        // units (negative in MM_LOMETRIC).
        POINT height{0, nPixelsPerInch * spec.nPoints / 72};
        // Needs the DC already in MM_LOMETRIC. 10 points at 600 dpi are 83 pixels, about 35 units;
        // the y axis points up, so the height comes out as -35. A negative lfHeight asks for the
        // character height, a positive one would be read as the cell height and give smaller
        // letters.
        pDC->DPtoLP(&height);
        LOGFONT lf{};
        lf.lfHeight = height.y;
        lf.lfWeight = spec.nWeight;
        lf.lfItalic = spec.bItalic;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfOutPrecision = spec.nOutPrecision;
        lf.lfQuality = spec.nQuality;
        lf.lfPitchAndFamily = spec.nPitchAndFamily;
        static const char kFace[] = "Arial";
        static_assert(sizeof(kFace) <= LF_FACESIZE);
        std::memcpy(lf.lfFaceName, kFace, sizeof(kFace));
        m_pFonts[i] = new CFont;
        m_pFonts[i]->CreateFontIndirect(&lf);
        CFont* pOld = pDC->SelectObject(m_pFonts[i]);
        TEXTMETRIC tm{};
        pDC->GetTextMetrics(&tm);
        pDC->SelectObject(pOld);
        m_metrics[i] = spec.metrics;
    }
    // Font 6 is the stock variable font; an own copy, so Clear can delete it.
    // Its height is in pixels of the screen's logical inch: taken as it
    // stands on a printer's DC it would print a few points high, so it is
    // brought to the same size on the layout device, like the others.
    LOGFONT lf{};
    ::GetObject(::GetStockObject(ANSI_VAR_FONT), sizeof(lf), &lf);
    HDC hScreen = ::GetDC(nullptr);
    const int nScreenPixelsPerInch = hScreen != nullptr ? ::GetDeviceCaps(hScreen, LOGPIXELSY) : 96;
    if (hScreen != nullptr)
        ::ReleaseDC(nullptr, hScreen);
    if (nScreenPixelsPerInch > 0) {
        // A stock height of 12 pixels on a 96 dpi screen becomes 75 pixels at 600 dpi, about 32
        // units or 3.2 mm on both devices.
        POINT height{0, std::abs(lf.lfHeight) * nPixelsPerInch / nScreenPixelsPerInch};
        pDC->DPtoLP(&height);
        // DPtoLP flips the sign of y, so the stock font's own sign is put back: it decides between
        // character height and cell height.
        lf.lfHeight = lf.lfHeight < 0 ? -std::abs(height.y) : std::abs(height.y);
    }
    m_pFonts[kFreeTextFont] = new CFont;
    m_pFonts[kFreeTextFont]->CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(m_pFonts[kFreeTextFont]);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    pDC->SelectObject(pOld);
    // Unlike the fonts of the table, this one is laid out by its measured metrics.
    m_metrics[kFreeTextFont] = {tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading};
    // The wrapping of cells in font 5 breaks at this character too.
    m_chBreak = tm.tmBreakChar;
}

// --- Building -----------------------------------------------------------------

HDC CReport::TakeLayoutDC()
{
    // A BeginReport without an EndReport before it would otherwise leak the earlier DC.
    GiveBackLayoutDC();
    // The default printer's context, asked of a print dialog without
    // showing it; only when the application has printer defaults.
    PRINTDLG defaults;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->GetPrinterDeviceDefaults(&defaults)) {
        CPrintDialog dialog(FALSE, PD_RETURNDC);
        if (dialog.GetDefaults() && dialog.m_pd.hDC != nullptr) {
            // The context now belongs to the report, and GiveBackLayoutDC deletes it; the dialog's
            // handle is cleared so that it has one owner.
            m_hLayoutDC = dialog.m_pd.hDC;
            dialog.m_pd.hDC = nullptr;
            m_bLayoutOnPrinter = true;
        }
        // The memory blocks that GetDefaults returns are the caller's to free, whether or not a DC
        // came with them.
        GlobalFree(dialog.m_pd.hDevMode);
        GlobalFree(dialog.m_pd.hDevNames);
        dialog.m_pd.hDevMode = nullptr;
        dialog.m_pd.hDevNames = nullptr;
    }
    // Without a printer the layout is measured on the screen. The flag must match the source, as
    // it selects how the DC is released.
    if (m_hLayoutDC == nullptr) {
        m_hLayoutDC = ::GetDC(nullptr);
        m_bLayoutOnPrinter = false;
    }
    return m_hLayoutDC;
}

BOOL CReport::GiveBackLayoutDC()
{
    if (m_hLayoutDC == nullptr)
        return FALSE;
    // A created printer DC is deleted, a screen DC from GetDC released; the two calls cannot stand
    // in for each other.
    const BOOL bDone = m_bLayoutOnPrinter ? ::DeleteDC(m_hLayoutDC) : ::ReleaseDC(nullptr, m_hLayoutDC) != 0;
    m_hLayoutDC = nullptr;
    m_bLayoutOnPrinter = false;
    return bDone;
}

// The order matters: the map mode must be set before CreateFonts converts heights, and the headers
// need the page width and metrics that CreateFonts sets.
int CReport::BeginReport(int nKind)
{
    Clear();
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // tm_mon counts from 0 and tm_year from 1900. The month comes first, and %2d pads with a
    // blank, so month 3 is written as " 3".
    m_strDate.Format("Date: %2d/%2d/%4d", today.tm_mon + 1, today.tm_mday, today.tm_year + 1900);

    HDC hDC = TakeLayoutDC();
    if (hDC != nullptr)
        CDC::FromHandle(hDC)->SetMapMode(MM_LOMETRIC);
    CreateFonts(nKind, hDC);

    m_nPosition = m_nTopMargin;
    m_nPageCount = 0;
    m_nCurrentPage = 0;
    const int nLeft = m_nLeftMargin;
    const int nRight = m_nPageWidth - m_nRightMargin;
    // The report header stands on the first page only. The first page header is placed here
    // because NewPage writes one only for the page after the one it closes.
    if (m_nReportHeaderHeight > 0) {
        AddReportHeader(RECT{nLeft, m_nPosition, nRight, m_nPosition + m_nReportHeaderHeight});
        m_nPosition += m_nReportHeaderHeight;
    }
    if (m_nPageHeaderHeight > 0) {
        AddPageHeader(nLeft, m_nPosition, nRight, m_nPosition + m_nPageHeaderHeight);
        m_nPosition += m_nPageHeaderHeight;
    }
    return 1;
}

// Closes the current page and, unless it is the last, opens the next. The result is false only
// when the last page had no room for a trailer.
bool CReport::NewPage(bool bLast)
{
    const int nBottom = m_nPageHeight - m_nBottomMargin;
    const int nLeft = m_nLeftMargin;
    const int nRight = m_nPageWidth - m_nRightMargin;
    const int F = m_nPageFooterHeight;
    const int T = m_nReportTrailerHeight;
    bool bResult = true;
    if (bLast) {
        // With nBottom 2870 and trailer and footer of 100 each, a position up to 2670 fits: footer
        // from 2670 to 2770, trailer below it. At 2700 the trailer is left out and the footer
        // moves to the bottom, 2770 to 2870.
        if (m_nPosition + T + F > nBottom) {
            // The trailer no longer fits.
            AddPageFooter(nLeft, nBottom - F, nRight, nBottom);
            bResult = T <= 0;
        } else {
            AddPageFooter(nLeft, nBottom - T - F, nRight, nBottom - T);
            if (T != 0)
                AddReportTrailer(RECT{nLeft, nBottom - T, nRight, nBottom});
        }
    } else if (F > 0) {
        AddPageFooter(nLeft, nBottom - F, nRight, nBottom);
    }
    // Must come after the footer and before the next page header. The count is the end of this
    // page, exclusive: with 40 elements so far the next page starts at element 40.
    m_pageEnds.push_back(static_cast<int>(m_elements.size()));
    ++m_nPageCount;
    m_nPosition = m_nTopMargin;
    if (!bLast && m_nPageHeaderHeight > 0) {
        AddPageHeader(nLeft, m_nPosition, nRight, m_nPosition + m_nPageHeaderHeight);
        m_nPosition += m_nPageHeaderHeight;
    }
    return bResult;
}

// Breaks the page as soon as another full line would reach the footer, so a cell written after a
// line feed needs no check of its own. With a page of 2970, bottom margin and footer of 100 each
// and a step of 42, the break comes once the position passes 2728.
void CReport::LineFeed(bool bHalf)
{
    const int nStep = m_metrics[kCellFont].nLineHeight;
    m_nPosition += bHalf ? nStep / 2 : nStep;
    if (m_nPageFooterHeight + m_nPosition + nStep > m_nPageHeight - m_nBottomMargin)
        NewPage(false);
}

void CReport::AddRuleAt(int nLeft, int nRight, int y)
{
    AddElement(new CReportLine(this, RECT{nLeft, y, nRight, y}));
}

void CReport::AddRule()
{
    AddElement(new CReportLine(this, RECT{m_nLeftMargin, m_nPosition, m_nPageWidth - m_nRightMargin,
                                          m_nPosition + 1}));
}

void CReport::SetColumns(const CReportColumn* pColumns, int nCount)
{
    m_columnPositions.clear();
    if (pColumns != nullptr && nCount > 0) {
        // Only the pointer is kept: the caller's array must live as long as cells are added, since
        // AddCell reads the alignment from it.
        m_pColumns = pColumns;
        m_nColumnCount = nCount;
        int x = m_nLeftMargin;
        for (int i = 0; i < nCount; ++i) {
            // One position more than there are columns. From a left margin of 100, widths of 10
            // and 20 characters at 17 units give 100, 270 and 610.
            m_columnPositions.push_back(x);
            x += pColumns[i].nWidth * m_metrics[kCellFont].nCharWidth;
        }
        m_columnPositions.push_back(x);
        return;
    }
    // Without columns AddCell falls back to wrapped text, and the positions become stops eight
    // average characters of font 6 apart.
    m_pColumns = nullptr;
    m_nColumnCount = 0;
    const int nTabs = (m_nPageWidth - m_nRightMargin) / 8;
    for (int i = 0; i <= nTabs; ++i)
        m_columnPositions.push_back(m_nLeftMargin + i * 8 * m_metrics[kFreeTextFont].nCharWidth);
}

// The line at the current position. With positions 100, 270 and 610, index 0 or less gives 100 to
// 270, index 1 gives 270 to 610, index 2 the empty 610 to 610, and index 3 or more 270 to the
// right margin.
RECT CReport::GetColumnRect(int nIndex) const
{
    RECT rect{0, m_nPosition, 0, m_nPosition + m_metrics[kCellFont].nLineHeight};
    const int nPositions = static_cast<int>(m_columnPositions.size());
    if (nPositions < 2) {
        rect.left = m_nLeftMargin;
        rect.right = m_nPageWidth - m_nRightMargin;
    } else if (nIndex <= 0) {
        rect.left = m_nLeftMargin;
        rect.right = m_columnPositions[1];
    } else if (nIndex >= nPositions) {
        // Past the last column: the last one stretched to the right margin.
        rect.left = m_columnPositions[static_cast<size_t>(nPositions - 2)];
        rect.right = m_nPageWidth - m_nRightMargin;
    } else if (nIndex + 1 < nPositions) {
        rect.left = m_columnPositions[static_cast<size_t>(nIndex)];
        rect.right = m_columnPositions[static_cast<size_t>(nIndex + 1)];
    } else {
        // The right edge of the last column: nothing to its right.
        rect.left = m_columnPositions[static_cast<size_t>(nIndex)];
        rect.right = rect.left;
    }
    return rect;
}

// Leaves m_nPosition alone, so the cells of a row share one line until LineFeed; only the fallback
// without columns moves on. A column number out of range is still written, aligned left.
void CReport::AddCell(int nColumn, const CString& text, COLORREF color)
{
    if (m_pColumns == nullptr || m_nColumnCount <= 0) {
        AddWrappedText(text);
        return;
    }
    const int nAlignment = nColumn >= 0 && nColumn < m_nColumnCount ? m_pColumns[nColumn].nAlignment : 0;
    AddElement(new CTextBox(this, GetColumnRect(nColumn), text, kCellFont, color, FormatOfAlignment(nAlignment)));
}

void CReport::AddText(const CString& text, int nFont, COLORREF color, int nAlignment)
{
    const int nHeight = nFont >= 0 && nFont < FontCount ? m_metrics[nFont].nLineHeight : 0;
    // Values 0 to 3 are alignment codes, others are taken as DT_ flags. Codes 1 and 2 have the
    // same values as DT_CENTER and DT_RIGHT, so either reading agrees for them.
    const UINT nFormat = nAlignment >= 0 && nAlignment <= 3 ? FormatOfAlignment(nAlignment)
                                                            : static_cast<UINT>(nAlignment);
    AddElement(new CTextBox(this, RECT{m_nLeftMargin, m_nPosition, m_nPageWidth - m_nRightMargin, m_nPosition + nHeight},
                            text, nFont, color, nFormat));
}

// Gives the exclusive end of the line that starts at nStart. If nine characters of "one two three"
// fit, nEnd is 9, inside a word; the search goes back to the blank at 7 and the line is "one two".
// The caller then skips that blank. The font to measure with must already be selected.
int CReport::FitLine(CDC* pDC, const char* psz, int nStart, int nLength, int nWidth) const
{
    pDC->SetTextJustification(0, 0);
    int nFit = 0;
    SIZE size{};
    pDC->GetTextExtentExPoint(psz + nStart, nLength - nStart, nWidth, &nFit, nullptr, &size);
    int nEnd = nStart + nFit;
    // At the end of the text, or with a break character right behind the fit, the line is kept
    // whole.
    if (nEnd < nLength && psz[nEnd] != m_chBreak) {
        int nBreak = nEnd - 1;
        while (nBreak > nStart && psz[nBreak] != m_chBreak)
            --nBreak;
        // A break at nStart itself does not count, as it would leave an empty line.
        if (nBreak > nStart)
            nEnd = nBreak;
        else if (nFit > 0)
            // No break on the line: the word is cut one character short.
            nEnd -= LastCharacterLength(psz, nStart, nEnd);
    }
    // A line holds at least one whole character.
    if (nEnd <= nStart)
        nEnd = nStart + 1;
    // Completes a UTF-8 character that the line end would cut, such as the second byte of one
    // taken by nStart + 1.
    while (nEnd < nLength && (static_cast<unsigned char>(psz[nEnd]) & 0xC0) == 0x80)
        ++nEnd;
    return nEnd;
}

void CReport::AddWrappedText(const CString& text)
{
    CDC* pDC = m_hLayoutDC != nullptr ? CDC::FromHandle(m_hLayoutDC) : nullptr;
    // After EndReport there is no layout DC to measure with, and nothing is added.
    if (pDC == nullptr || text.IsEmpty())
        return;
    CFont* pOldFont = m_pFonts[kFreeTextFont] != nullptr ? pDC->SelectObject(m_pFonts[kFreeTextFont]) : nullptr;
    pDC->SetTextCharacterExtra(0);
    const int nWidth = m_nPageWidth - m_nRightMargin - m_nLeftMargin;
    const int nLowest = m_nPageHeight - m_nPageFooterHeight - m_nBottomMargin;
    const int nLineHeight = m_metrics[kFreeTextFont].nLineHeight;
    const char* psz = text.GetString();
    const int nLength = text.GetLength();
    int nStart = 0;
    while (nStart < nLength) {
        // Tested before each line, so the text may start at any position, even right above the
        // footer.
        if (m_nPosition + nLineHeight > nLowest)
            NewPage(false);
        int nEnd = FitLine(pDC, psz, nStart, nLength, nWidth);
        AddElement(new CTextBox(this,
                                RECT{m_nLeftMargin, m_nPosition, m_nPageWidth - m_nRightMargin,
                                     m_nPosition + nLineHeight},
                                CString(psz + nStart, nEnd - nStart), kFreeTextFont, kBlack, 0));
        // Swallows one break character; further ones open the next line.
        if (nEnd < nLength && psz[nEnd] == m_chBreak)
            ++nEnd;
        m_nPosition += nLineHeight;
        nStart = nEnd;
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CReport::AddWrappedCell(int nColumn, const CString& text, COLORREF color)
{
    CDC* pDC = m_hLayoutDC != nullptr ? CDC::FromHandle(m_hLayoutDC) : nullptr;
    // Without columns or a DC there is nothing to wrap against, and AddCell decides what to do.
    if (m_pColumns == nullptr || m_nColumnCount <= 0 || pDC == nullptr) {
        AddCell(nColumn, text, color);
        return;
    }
    RECT cell = GetColumnRect(nColumn);
    CFont* pOldFont = m_pFonts[kCellFont] != nullptr ? pDC->SelectObject(m_pFonts[kCellFont]) : nullptr;
    pDC->SetTextCharacterExtra(0);
    if (pDC->GetTextExtent(text).cx <= cell.right - cell.left) {
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
        AddCell(nColumn, text, color);
        return;
    }
    // A text too wide for its column runs from the column's left edge to the right margin, over
    // the columns after it, and wraps there.
    cell.right = m_nPageWidth - m_nRightMargin;
    const char* psz = text.GetString();
    const int nLength = text.GetLength();
    const UINT nFormat =
        FormatOfAlignment(nColumn >= 0 && nColumn < m_nColumnCount ? m_pColumns[nColumn].nAlignment : 0);
    int nStart = 0;
    do {
        int nEnd = nLength > 0 ? FitLine(pDC, psz, nStart, nLength, cell.right - cell.left) : 0;
        // The top comes from m_nPosition, not from cell, because LineFeed moves it and may have
        // begun a new page.
        AddElement(new CTextBox(this, RECT{cell.left, m_nPosition, cell.right, m_nPosition + m_metrics[kCellFont].nLineHeight},
                                CString(psz + nStart, nEnd - nStart), kCellFont, color, nFormat));
        if (nEnd < nLength && psz[nEnd] == m_chBreak)
            ++nEnd;
        nStart = nEnd;
        // Each further line on a line of its own, breaking the page as a line feed does.
        if (nStart < nLength)
            LineFeed();
    } while (nStart < nLength);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// The result tells whether the DC was given back, not whether the trailer found room.
BOOL CReport::EndReport()
{
    NewPage(true);
    m_nCurrentPage = 0;
    return GiveBackLayoutDC();
}

// Takes ownership; Clear deletes the element. The order of adding is the order of drawing, and the
// element belongs to the page open at the time.
void CReport::AddElement(CReportElement* pElement)
{
    m_elements.push_back(pElement);
}

// --- The result ------------------------------------------------------------------

CFont* CReport::GetFont(int nIndex) const
{
    return nIndex >= 0 && nIndex < FontCount ? m_pFonts[nIndex] : nullptr;
}

bool CReport::NextPage()
{
    if (m_nCurrentPage >= m_nPageCount - 1)
        return false;
    ++m_nCurrentPage;
    return true;
}

bool CReport::PreviousPage()
{
    if (m_nCurrentPage <= 0)
        return false;
    --m_nCurrentPage;
    return true;
}

void CReport::FirstPage()
{
    m_nCurrentPage = 0;
}

void CReport::LastPage()
{
    if (m_nPageCount - 1 != m_nCurrentPage)
        m_nCurrentPage = m_nPageCount - 1;
}

// Gives back the number asked for, even when it is out of range and the current page stays as it
// was.
int CReport::SetCurrentPage(int nPage)
{
    if (nPage >= 0 && nPage < m_nPageCount)
        m_nCurrentPage = nPage;
    return nPage;
}

// A page starts where the one before it ends: with ends 40 and 75, page 1 holds elements 40 to 74.
// nPage must not exceed the number of closed pages.
int CReport::GetPageFirstElement(int nPage) const
{
    return nPage <= 0 || m_pageEnds.empty() ? 0 : m_pageEnds[static_cast<size_t>(nPage - 1)];
}

// A page that does not exist ends at 0, which DrawPage takes as an empty range.
int CReport::GetPageEndElement(int nPage) const
{
    return nPage >= 0 && nPage < static_cast<int>(m_pageEnds.size()) ? m_pageEnds[static_cast<size_t>(nPage)] : 0;
}

void CReport::DrawPage(CDC* pDC, int nOffsetX, int nOffsetY)
{
    // Clear empties m_pageEnds but leaves the page count, so both are tested.
    if (pDC == nullptr || m_nPageCount <= 0 || m_pageEnds.empty())
        return;
    pDC->SetMapMode(MM_LOMETRIC);
    const int nFirst = GetPageFirstElement(m_nCurrentPage);
    const int nEnd = std::min(GetPageEndElement(m_nCurrentPage), static_cast<int>(m_elements.size()));
    if (nEnd <= nFirst)
        return;
    // A white text box on the white paper only shows where it covers an
    // element drawn before it; elsewhere it would cost a fill of its own on
    // a PDF page for nothing, so those boxes are drawn transparent.
    const int nOldBkMode = pDC->GetBkMode();
    const COLORREF clrOldBk = pDC->GetBkColor();
    const bool bWhiteBoxes = nOldBkMode == OPAQUE && clrOldBk == kWhite;
    if (pDC->IsPrinting()) {
        // The paper first, as the view paints it: on a PDF page Cairo then
        // keeps what the page draws as that one rectangle, where each text
        // of its own would grow a region with every cell.
        pDC->FillSolidRect(0, 0, m_nPageWidth, -m_nPageHeight, kWhite);
        pDC->SetBkColor(clrOldBk);
    }
    std::vector<bool> covers;
    if (bWhiteBoxes) {
        // The pixel size in units, rounded up, for the coarser direction: 96 dpi gives 3, 600 dpi
        // gives 1. Rounding down could miss an overlap.
        const int nDpi = std::min(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
        covers = CoverEarlierOnes(m_elements, nFirst, nEnd, nDpi > 0 ? (254 + nDpi - 1) / nDpi : 254);
    }
    int nBkMode = nOldBkMode;
    for (int i = nFirst; i < nEnd; ++i) {
        // A caller with another background mode or colour keeps its mode for the whole page.
        const int nWanted = !bWhiteBoxes || covers[static_cast<size_t>(i - nFirst)] ? nOldBkMode : TRANSPARENT;
        if (nWanted != nBkMode) {
            pDC->SetBkMode(nWanted);
            nBkMode = nWanted;
        }
        m_elements[static_cast<size_t>(i)]->Draw(pDC, nOffsetX, nOffsetY);
    }
    if (nBkMode != nOldBkMode)
        pDC->SetBkMode(nOldBkMode);
}
