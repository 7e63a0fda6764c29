/*
 * Shows formatted text over a framed panel. A style goes through the layout, which yields the
 * paddings, font and colour; the font and colour then become the document's default format. The
 * document resolves each run's format and tab stops when the run is appended, so the default and
 * the stops must be set before the text, and a new style needs the text built again.
 */
#include "controls/richedit/CMorvexRichEdit.h"

#include "controls/drawing/ControlDrawing.h"
#include "platform/gdi/CDC.h"

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexRichEdit, CMorvexPresentationControl)

namespace {

// The sample's tab stops, in points.
constexpr float kSampleTabs[] = {50.0f, 150.0f, 250.0f};

}  // namespace

CMorvexRichEdit::CMorvexRichEdit() : CMorvexPresentationControl(kControlText)
{
    m_pParams = &m_layout;
}

CMorvexRichEdit::~CMorvexRichEdit() = default;

// --- Configuration ---------------------------------------------------------------

void CMorvexRichEdit::TakeStyle()
{
    // The layout owns the Graphics it receives, so it is not deleted here. Without a window there
    // is nothing to measure on, and null goes in.
    m_layout.ApplyStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
}

void CMorvexRichEdit::TakeDefaultFormat()
{
    // The style's colour is ARGB and the document wants red in the low byte: 0xFF102030 becomes
    // 0x302010 once the document has masked off the top byte.
    SetDefaultFormat(m_layout.m_logFont, static_cast<COLORREF>(SwapRedBlueBytes(m_layout.m_textColor)));
}

void CMorvexRichEdit::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                          LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The base goes first, because TakeStyle reads m_pStyle and not the argument.
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    TakeStyle();
    m_layout.Recalculate();
    TakeDefaultFormat();
    m_document.ClearTabs();
    EnableSampleContent(bSample);
}

void CMorvexRichEdit::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    BuildSampleDocument();
}

void CMorvexRichEdit::ApplyStyle()
{
    TakeStyle();
    // Taking the style put the layout back to its design size, so it is fitted again to the
    // rectangle it had.
    m_layout.Refit();
    // Runs keep the look they were appended with, so only new runs show the new font. Text added
    // through AppendText is cleared along with the old sample.
    BuildSampleDocument();
    DropBackgroundCache();
}

const CRuntimeClass* CMorvexRichEdit::GetThemeClass(int)
{
    return nullptr;
}

void CMorvexRichEdit::SetDefaultFormat(const LOGFONT& logFont, COLORREF color)
{
    m_document.SetFont(logFont, color);
}

void CMorvexRichEdit::AppendText(LPCTSTR lpszText, int nAlignment, COLORREF color, float fSize, int nFlags)
{
    m_document.AppendText(lpszText, nAlignment, color, fSize, nFlags);
}

void CMorvexRichEdit::BuildSampleDocument()
{
    TakeDefaultFormat();
    m_document.ClearTabs();
    for (const float fTab : kSampleTabs)
        m_document.AddTab(fTab, 0, 0);
    // Cleared first, so that every application shows the sample once.
    m_document.Clear();
    for (int i = 0; i < kSampleParagraphs; ++i)
        m_document.AppendText(kSampleParagraph, 0, RDT_DEFAULT_COLOR, 0.0f, 0);
}

// --- Placing and drawing -----------------------------------------------------------

void CMorvexRichEdit::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // Fitted before the base moves the window, so that whatever the move sets off finds the new
    // geometry.
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

CRect CMorvexRichEdit::GetTextRect() const
{
    const RECT& rc = m_layout.m_rcWindow;
    // With a padding of 8, a window from 10 to 210 leaves text from 18 to 202.
    return CRect(rc.left + m_layout.m_nPaddingX, rc.top + m_layout.m_nPaddingY, rc.right - m_layout.m_nPaddingX,
                 rc.bottom - m_layout.m_nPaddingY);
}

void CMorvexRichEdit::DrawBackgroundLayer(Graphics* pGraphics)
{
    // The panel comes before GetHDC, since GDI+ refuses other calls on a Graphics until its device
    // context is released.
    DrawPanelBackground(pGraphics, m_layout);

    // The device context carries no world transform: the document goes
    // where the control stands in its parent.
    HDC hdc = pGraphics->GetHDC();
    if (hdc == nullptr)
        return;
    CDC dc;
    dc.Attach(hdc);
    m_document.Draw(&dc, GetTextRect());
    // The handle belongs to the Graphics; left attached, it would be deleted with the wrapper.
    dc.Detach();
    pGraphics->ReleaseHDC(hdc);
}
