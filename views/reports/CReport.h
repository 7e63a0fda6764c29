#pragma once
// The report engine: a report laid out once as a list of positioned
// elements cut into pages, then drawn a page at a time on the screen, in the
// preview and on the printer. Lengths are in 0.1 mm (MM_LOMETRIC); element
// rectangles keep y growing downwards from the top of the paper.
//
// A writer calls SetPageHeaderText, BeginReport, then any mix of LineFeed,
// AddText, SetColumns with AddCell, AddWrappedText, AddRule and
// NewPage(false), then EndReport and SetCurrentPage(0). The layout device
// context lives from BeginReport to EndReport; the page operations work on
// the result until the next BeginReport or Clear.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

class CFont;
class CReportElement;

// One column of a column layout: width in units of font 5's character
// width (1.7 mm), alignment 0 left, 1 centred, 2 or 3 right.
struct CReportColumn {
    int nWidth;
    int nAlignment;
};

class CReport : public CObject {
    DECLARE_SERIAL(CReport)
public:
    static constexpr int FontCount = 7;
    // Report kinds of BeginReport and CreateFonts.
    static constexpr int TrainingReport = 1;
    static constexpr int RaceReport = 2;

    struct FontMetrics {
        int nCharWidth = 0;
        int nLineHeight = 0;
    };

    CReport();
    ~CReport() override;
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;

    // --- Virtual operations, in slot order ---
    virtual void Clear();
    virtual void AddReportHeader(const RECT& rect);
    virtual void AddReportTrailer(const RECT& rect);
    virtual void AddPageHeader(int nLeft, int nTop, int nRight, int nBottom);
    virtual void AddPageFooter(int nLeft, int nTop, int nRight, int nBottom);
    // The paper size from the application's printer defaults (A4 portrait
    // when there never were any), the fonts and their metrics.
    virtual void CreateFonts(int nKind, HDC hDC);

    // The paper of the application's printer defaults, width x length in
    // 0.1 mm as the orientation turns it; A4 portrait without defaults.
    static SIZE GetDefaultPaperSize();

    // --- Building ---
    void SetPageHeaderText(const CString& text) { m_strPageHeader = text; }
    int BeginReport(int nKind);
    bool NewPage(bool bLast);
    void LineFeed(bool bHalf = false);
    void AddRule();
    // The table stays the caller's; null (or a count of 0) gives tab
    // positions for free text.
    void SetColumns(const CReportColumn* pColumns, int nCount);
    RECT GetColumnRect(int nIndex) const;
    void AddCell(int nColumn, const CString& text, COLORREF color = RGB(0, 0, 0));
    void AddText(const CString& text, int nFont, COLORREF color, int nAlignment);
    void AddWrappedText(const CString& text);
    // A cell from its column to the right margin, in the cell font, word
    // wrapped onto further lines; the position stays on the last of them.
    void AddWrappedCell(int nColumn, const CString& text, COLORREF color = RGB(0, 0, 0));
    BOOL EndReport();

    // --- The result ---
    CFont* GetFont(int nIndex) const;
    bool NextPage();
    bool PreviousPage();
    // The names the race pages use.
    bool PrevPage() { return PreviousPage(); }
    void FirstPage();
    void LastPage();
    int GetPageCount() const { return m_nPageCount; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int SetCurrentPage(int nPage);
    void DrawPage(CDC* pDC, int nOffsetX, int nOffsetY);

    // --- Layout values ---
    int GetPageHeight() const { return m_nPageHeight; }
    int GetPageWidth() const { return m_nPageWidth; }
    int GetTopMargin() const { return m_nTopMargin; }
    int GetBottomMargin() const { return m_nBottomMargin; }
    int GetLeftMargin() const { return m_nLeftMargin; }
    int GetRightMargin() const { return m_nRightMargin; }
    int GetPosition() const { return m_nPosition; }
    const FontMetrics& GetFontMetrics(int nIndex) const { return m_metrics[nIndex]; }
    const CString& GetDateText() const { return m_strDate; }
    const CString& GetTitleText() const { return m_strTitle; }
    const CString& GetPageHeaderText() const { return m_strPageHeader; }
    // Every element in building order; entry k of the page ends is the
    // number of elements on pages 0 to k.
    const std::vector<CReportElement*>& GetElements() const { return m_elements; }
    const std::vector<int>& GetPageEnds() const { return m_pageEnds; }
    const std::vector<int>& GetColumnPositions() const { return m_columnPositions; }
    // The elements of page nPage: [first, end).
    int GetPageFirstElement(int nPage) const;
    int GetPageEndElement(int nPage) const;

    int m_nReportHeaderHeight = 0;
    int m_nReportTrailerHeight = 0;
    int m_nPageHeaderHeight = 150;
    int m_nPageFooterHeight = 100;
    CString m_strTitle = "ZENTROVA Morvex report";
    CString m_strFooter = "Report footer";

private:
    void AddElement(CReportElement* pElement);
    void AddRuleAt(int nLeft, int nRight, int y);
    // The end of the line of free text from nStart that fits nWidth with
    // the font selected in the DC: at a break, else the word cut.
    int FitLine(CDC* pDC, const char* psz, int nStart, int nLength, int nWidth) const;
    void DeleteFonts();
    // The default printer's context (or the screen's) in MM_LOMETRIC.
    HDC TakeLayoutDC();
    BOOL GiveBackLayoutDC();

    int m_nPageHeight = 0;
    int m_nPageWidth = 0;
    int m_nTopMargin = 150;
    int m_nBottomMargin = 150;
    int m_nLeftMargin = 150;
    int m_nRightMargin = 200;
    CFont* m_pFonts[FontCount] = {};
    FontMetrics m_metrics[FontCount];
    HDC m_hLayoutDC = nullptr;
    bool m_bLayoutOnPrinter = false;
    int m_nPageCount = 0;
    int m_nCurrentPage = 0;
    int m_nPosition = 0;
    std::vector<CReportElement*> m_elements;
    // 32-bit: a long session's periods table passes 65 535 elements.
    std::vector<int> m_pageEnds;
    std::vector<int> m_columnPositions;
    const CReportColumn* m_pColumns = nullptr;
    int m_nColumnCount = 0;
    char m_chBreak = 0;
    CString m_strPageHeader;
    CString m_strDate;
};
