/*
 * Draws one document in two ways, as shapes on a scrolled or printed page and as a plain list, and
 * answers the commands that reach a view. Both views use the same helpers for adding a line,
 * logging a traced command and logging an activation, so they behave alike. Screen and paper share
 * DrawRows: OnDraw passes it all rows after painting desk, page and ruler, while OnPrint passes
 * the range PrintedRows gives for its page. A choice in the context menu goes back through the
 * main window as WM_COMMAND.
 */
#include "tools/mdidemo/DemoViews.h"

#include "tools/mdidemo/DemoDoc.h"
#include "tools/mdidemo/DemoResources.h"
#include "tools/mdidemo/DemoTrace.h"

#include "tools/mdidemo/DemoApp.h"
#include "tools/mdidemo/DemoFrames.h"

#include "platform/afx/CMenu.h"
#include "platform/afx/CPrintInfo.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kDesk = RGB(128, 128, 128);
constexpr COLORREF kRuler = RGB(236, 233, 216);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr int kRulerWidth = 100;   // 1 cm

// The new line's name is derived from the number of lines before it is added. With no document, or
// with kMaxLines lines already there, the command does nothing and reports nothing.
void AddShapeLine(CView* pView)
{
    CDemoDoc* pDoc = static_cast<CDemoDoc*>(pView->GetDocument());
    if (pDoc == nullptr || static_cast<int>(pDoc->Lines().size()) >= CDemoDoc::kMaxLines)
        return;
    pDoc->AddLine(DemoNextShapeName(pDoc->Lines().size()));
}

// The result steers the command route: an ON_COMMAND_EX handler that returns FALSE lets the
// command go on to the next target. With m_stopAt at 0 the view logs itself and passes the command
// on; with DemoLevelView set the route ends here.
BOOL TraceView(CView* pView)
{
    DemoTrace().Add("view " + DemoViewName(pView));
    return (DemoTrace().m_stopAt & DemoLevelView) != 0;
}

void TraceActivation(CView* pView, BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // An entry reads like "activate draw Shapes1 (new draw Shapes1, old none)", so a prefix search
    // for "activate " or "deactivate " finds one kind.
    DemoTrace().Add(std::string(bActivate ? "activate " : "deactivate ") + DemoViewName(pView) + " (new " +
                    DemoViewName(pActivateView) + ", old " + DemoViewName(pDeactiveView) + ")");
}

// The shape a line stands for, drawn in its box.
void DrawShape(CDC* pDC, int index, int colour, const CRect& box)
{
    // A negative colour picks the swatch by row: row 7 gets 7 % 6 = swatch 1. Any other value
    // indexes kDemoColours directly, so it must be below kDemoColourCount. The form goes by index
    // % 3, which makes row 7 a rectangle.
    CBrush brush(kDemoColours[colour >= 0 ? static_cast<std::size_t>(colour) : index % kDemoColourCount]);
    CPen pen(PS_SOLID, 4, kInk);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    switch (index % 3) {
    case 0:
        pDC->Ellipse(&box);
        break;
    case 1:
        pDC->Rectangle(&box);
        break;
    default: {
        const POINT points[] = {{box.CenterPoint().x, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
        pDC->Polygon(points, 3);
        break;
    }
    }
    // The old pen and brush go back before the local ones are destroyed, because GDI must not
    // delete an object that is still selected.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

// The document's title, then rows first..last-1 from the first row's place.
void DrawRows(CDC* pDC, const CDemoDoc* pDoc, int first, int last)
{
    // A negative height asks for that character height in logical units, so in tenths of a
    // millimetre the heading is 7 mm high and the rows' text 5 mm.
    CFont heading;
    heading.CreateFont(-70, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    CFont body;
    body.CreateFont(-50, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    CFont* oldFont = pDC->SelectObject(&heading);
    pDC->TextOut(kRulerWidth + 100, -60, pDoc->GetTitle());
    pDC->SelectObject(&body);
    // The place counts from first, while shape, colour and text go by the document's index. When
    // page 2 starts at i = 3, that row stands at LineTop(0) = -200 but looks as it does on screen.
    // Its box ends at -280, and the next row begins at -310.
    for (int i = first; i < last; ++i) {
        const int top = CDemoDrawView::LineTop(i - first);
        DrawShape(pDC, i, pDoc->Colour(), CRect(kRulerWidth + 100, top, kRulerWidth + 180, top - 80));
        pDC->TextOut(kRulerWidth + 230, top - 10, pDoc->Lines()[static_cast<std::size_t>(i)]);
    }
    // Only the first SelectObject returned the caller's font; putting it back also releases body
    // before its destructor runs.
    pDC->SelectObject(oldFont);
}

} // namespace

// A null view gives "none", which the activation entries need when there is no old or new view; a
// view without a document gives "draw -" or "list -".
std::string DemoViewName(const CView* pView)
{
    if (pView == nullptr)
        return "none";
    const char* kind = pView->IsKindOf(RUNTIME_CLASS(CDemoDrawView)) ? "draw"
                       : pView->IsKindOf(RUNTIME_CLASS(CDemoListView)) ? "list"
                                                                        : "view";
    const CDocument* pDoc = const_cast<CView*>(pView)->GetDocument();
    return std::string(kind) + " " + (pDoc != nullptr ? std::string(pDoc->GetTitle()) : std::string("-"));
}

// ---- CDemoDrawView ----

IMPLEMENT_DYNCREATE(CDemoDrawView, CScrollView)

BEGIN_MESSAGE_MAP(CDemoDrawView, CScrollView)
    ON_COMMAND(ID_EDIT_ADD_LINE, &CDemoDrawView::OnAddLine)
    ON_COMMAND_EX(ID_DEMO_TRACE, &CDemoDrawView::OnTrace)
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CDemoDoc* CDemoDrawView::GetDocument() const
{
    return static_cast<CDemoDoc*>(m_pDocument);
}

void CDemoDrawView::OnInitialUpdate()
{
    // The mapping mode and page size come before the base call, since a scroll view must know them
    // before its first update and drawing.
    SetScrollSizes(MM_LOMETRIC, CSize(kDemoPageWidth, kDemoPageHeight));
    CScrollView::OnInitialUpdate();
}

void CDemoDrawView::OnDraw(CDC* pDC)
{
    // The desk round the page, then the page (logical units, y negative).
    CRect clip;
    // In this mapping mode y falls going down, so the clip box has top above bottom in value.
    // Normalizing swaps them and makes Height() positive for the fill that follows.
    pDC->GetClipBox(&clip);
    clip.NormalizeRect();
    pDC->FillSolidRect(clip.left, clip.top, clip.Width(), clip.Height(), kDesk);
    pDC->FillSolidRect(0, 0, kDemoPageWidth, -kDemoPageHeight, kPaper);

    // Ruler down the left edge: a tick every 5 mm, a number every centimetre.
    const bool ruler = DemoApp() == nullptr || DemoApp()->RulerShown();
    CPen tickPen(PS_SOLID, 2, kInk);
    CPen* oldPen = pDC->SelectObject(&tickPen);
    CFont small;
    small.CreateFont(-32, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    CFont* oldFont = pDC->SelectObject(&small);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kInk);
    // The ruler also shows when there is no application object to ask, so the view can draw
    // without one.
    if (ruler) {
        pDC->FillSolidRect(0, 0, kRulerWidth, -kDemoPageHeight, kRuler);
        pDC->MoveTo(kRulerWidth, 0);
        pDC->LineTo(kRulerWidth, -kDemoPageHeight);
    }
    // At y = 150 the tick is 20 units long and has no number; at y = 200 it is 40 long and
    // labelled "2". The label starts 36 units above its tick, so the 32-unit digits sit just over
    // the line. The largest number is 29, well within the buffer.
    for (int y = 0; ruler && y <= kDemoPageHeight; y += 50) {
        const bool centimetre = y % 100 == 0;
        pDC->MoveTo(kRulerWidth - (centimetre ? 40 : 20), -y);
        pDC->LineTo(kRulerWidth, -y);
        if (centimetre && y > 0) {
            char label[8];
            std::snprintf(label, sizeof label, "%d", y / 100);
            pDC->TextOut(8, -y + 36, label, static_cast<int>(std::strlen(label)));
        }
    }

    // One row per line: the shape, then its text.
    if (const CDemoDoc* pDoc = GetDocument())
        DrawRows(pDC, pDoc, 0, static_cast<int>(pDoc->Lines().size()));
    pDC->SelectObject(oldFont);
    pDC->SelectObject(oldPen);
}

// The first page takes the extra row of an odd count: five lines give [0, 3) and [3, 5). With one
// line page 2 has an empty range, and with none both have, yet the title and page number are still
// printed.
void CDemoDrawView::PrintedRows(int nLines, UINT nPage, int& first, int& last)
{
    const int half = (nLines + 1) / 2;
    first = nPage <= 1 ? 0 : half;
    last = nPage <= 1 ? half : nLines;
}

BOOL CDemoDrawView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The page count is set before DoPreparePrinting so that the print dialog can offer the right
    // range.
    pInfo->SetMaxPage(kPrintPages);
    return DoPreparePrinting(pInfo);
}

void CDemoDrawView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // OnPrepareDC has set the page's tenths of a millimetre; no desk and
    // no ruler on paper.
    const CDemoDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kInk);
    CFont small;
    small.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    CFont* oldFont = pDC->SelectObject(&small);
    CString header;
    header.Format("Page %u of %u", pInfo->m_nCurPage, kPrintPages);
    pDC->TextOut(kDemoPageWidth - 500, -60, header);
    pDC->SelectObject(oldFont);
    int first = 0, last = 0;
    PrintedRows(static_cast<int>(pDoc->Lines().size()), pInfo->m_nCurPage, first, last);
    DrawRows(pDC, pDoc, first, last);
}

void CDemoDrawView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // Logged before the base call, so this entry precedes whatever the base class sets off.
    TraceActivation(this, bActivate, pActivateView, pDeactiveView);
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CDemoDrawView::OnAddLine()
{
    AddShapeLine(this);
}

BOOL CDemoDrawView::OnTrace(UINT)
{
    return TraceView(this);
}

void CDemoDrawView::OnContextMenu(CWnd*, CPoint pos)
{
    // A keyboard request carries no pointer position, so the menu opens 8 pixels inside the client
    // area, converted to the screen coordinates that TrackPopupMenu takes.
    if (pos.x == -1 && pos.y == -1) {
        pos = CPoint(8, 8);
        ClientToScreen(&pos);
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_CONTEXT))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    CWnd* pOwner = AfxGetMainWnd();
    if (pPopup == nullptr || pOwner == nullptr)
        return;
    DemoMakeSwatchesOwnerDrawn(pPopup->GetSafeHmenu());
    // The main frame owns the loop: its update handlers grey and check the
    // items as they open, and it measures and draws the swatches.
    const UINT nCmd = static_cast<UINT>(
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, pos.x, pos.y, pOwner));
    // TPM_RETURNCMD hands the choice back instead of sending it. Cancelling gives 0, which is
    // logged but not sent on.
    DemoTrace().Add("context menu " + std::to_string(nCmd));
    if (nCmd != 0)
        pOwner->SendMessage(WM_COMMAND, nCmd);
}

// ---- CDemoListView ----

IMPLEMENT_DYNCREATE(CDemoListView, CView)

BEGIN_MESSAGE_MAP(CDemoListView, CView)
    ON_WM_ERASEBKGND()
    ON_COMMAND(ID_EDIT_ADD_LINE, &CDemoListView::OnAddLine)
    ON_COMMAND_EX(ID_DEMO_TRACE, &CDemoListView::OnTrace)
END_MESSAGE_MAP()

CDemoDoc* CDemoListView::GetDocument() const
{
    return static_cast<CDemoDoc*>(m_pDocument);
}

BOOL CDemoListView::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    // TRUE tells Windows that the background is already painted, so it does not erase it again.
    return TRUE;
}

void CDemoListView::OnDraw(CDC* pDC)
{
    CDemoDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // This is a stock font, so nothing here has to delete it; the old one is still put back at the
    // end.
    CFont* oldFont = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    CString header;
    header.Format("%d shapes%s", static_cast<int>(pDoc->Lines().size()), pDoc->IsModified() ? " (modified)" : "");
    pDC->TextOut(6, 4, header);
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(4, 22, client.Width() - 8, 1, GetSysColor(COLOR_BTNSHADOW));
    int y = 28;
    // There is no scrolling: rows start at 28, 16 apart, and stop at the bottom edge. A client
    // area 100 high shows five rows, at 28, 44, 60, 76 and 92, while the header still counts them
    // all.
    for (std::size_t i = 0; i < pDoc->Lines().size() && y < client.bottom; ++i, y += 16) {
        CString row;
        row.Format("%2zu  %s", i + 1, pDoc->Lines()[i].GetString());
        pDC->TextOut(10, y, row);
    }
    pDC->SelectObject(oldFont);
}

void CDemoListView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    TraceActivation(this, bActivate, pActivateView, pDeactiveView);
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CDemoListView::OnAddLine()
{
    AddShapeLine(this);
}

BOOL CDemoListView::OnTrace(UINT)
{
    return TraceView(this);
}
