#include "controls/edit/CMorvexEdit.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/base/GlobalMemory.h"
#include "platform/user/Clipboard.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"

#include <algorithm>
#include <cstring>
#include <mutex>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexEdit, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexEdit, CMorvexPresentationControl)
    ON_WM_TIMER()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {

bool IsDown(int vk)
{
    return (::GetKeyState(vk) & 0x8000) != 0;
}

}  // namespace

CMorvexEdit::CMorvexEdit()
    : CMorvexPresentationControl("")
    , m_layout(this, &m_model)
    , m_nDoubleClickTime(::GetDoubleClickTime())
{
    m_pParams = &m_layout;
}

CMorvexEdit::~CMorvexEdit()
{
    // The window goes while the model its messages reach is alive.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Configuration -------------------------------------------------------------------

void CMorvexEdit::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

void CMorvexEdit::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
    m_pEditStyle = nullptr;
    m_bMouseSelecting = FALSE;
    m_nAnchor = 0;
}

void CMorvexEdit::AttachEditStyle()
{
    m_pEditStyle = m_pStyle;
    m_layout.AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
}

void CMorvexEdit::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                      LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    AttachEditStyle();
    m_model.Attach(this, m_pStyle, &m_layout, GetSafeHwnd());
    EnableSampleContent(bSample);
}

void CMorvexEdit::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    m_model.SetMaxLength(kSampleMaxLength);
    m_model.AssignText(kSampleText, TRUE);
}

void CMorvexEdit::ApplyStyle()
{
    AttachEditStyle();
    m_model.MeasureAll();
    m_layout.LayoutText();
    DropBackgroundCache();
}

const CRuntimeClass* CMorvexEdit::GetThemeClass(int nThemeId)
{
    return nThemeId == 0 ? FindThemeClass(ThemeTableKind::Edit, 0) : nullptr;
}

void CMorvexEdit::SetFocusable(BOOL bFocusable)
{
    if ((bFocusable != FALSE) == (m_bFocusable != FALSE))
        return;
    CMorvexPresentationControl::SetFocusable(bFocusable);
    DropBackgroundCache();
}

// --- Drawing --------------------------------------------------------------------------------

void CMorvexEdit::DrawBackgroundLayer(Graphics* pGraphics)
{
    const RectF& rcBack = m_layout.m_rcBackground;
    const int nWidth = static_cast<int>(rcBack.Width);
    const int nHeight = static_cast<int>(rcBack.Height);
    if (nWidth <= 0 || nHeight <= 0)
        return;
    if (GetBackgroundCache() == nullptr) {
        auto* pCache = new Bitmap(nWidth, nHeight, PixelFormat32bppPARGB);
        if (pCache->GetLastStatus() != Ok) {
            delete pCache;
            return;
        }
        {
            Graphics g(pCache);
            SetHighQualityRendering(&g);
            const EditLook& look = m_layout.GetLook(m_bFocusable != FALSE);
            DrawFramedBackground(&g, rcBack, false, m_layout.m_metrics.fFrameWidth, m_layout.m_metrics.fCornerRadius, look.fill,
                                 look.frame);
        }
        SetBackgroundCache(pCache);
    }
    Bitmap* pCache = GetBackgroundCache();
    pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
}

void CMorvexEdit::DrawContentLayer(Graphics* pGraphics)
{
    Region clip;
    pGraphics->GetClip(&clip);
    pGraphics->IntersectClip(m_layout.m_rcTextArea);
    const bool bEditable = m_bFocusable != FALSE;
    {
        std::lock_guard<std::recursive_mutex> lock(m_model.GetLock());
        if (m_model.GetLength() > 0 && m_layout.m_pFont != nullptr) {
            if (bEditable && m_layout.m_bHasSelection) {
                const SolidBrush selection{Color(m_layout.m_selectionColor)};
                pGraphics->FillRectangle(&selection, m_layout.m_rcSelection);
            }
            const EditLook& look = m_layout.GetLook(bEditable);
            const SolidBrush text{Color(look.text)};
            const SolidBrush shadow{Color(look.shadow)};
            const float d = m_layout.m_metrics.fShadowOffset;
            DrawTextWithShadowW(pGraphics, m_model.GetText16(), *m_layout.m_pFont, m_layout.GetTextRect(), d, d,
                                m_layout.m_pFormat.get(), &text, &shadow);
        }
    }
    if (bEditable && m_bFocused && m_model.IsCaretPhaseVisible()) {
        const SolidBrush caret{Color(m_layout.m_caretColor)};
        pGraphics->FillRectangle(&caret, m_layout.m_rcCaret);
    }
    pGraphics->SetClip(&clip, CombineModeReplace);
}

void CMorvexEdit::Repaint()
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pParent == nullptr)
        return;
    const RECT rc = m_layout.m_rcWindow;
    pParent->InvalidateRect(&rc, FALSE);
}

// --- Caret ------------------------------------------------------------------------------------

void CMorvexEdit::PlaceSystemCaret()
{
    if (!m_bHasCaret)
        return;
    ::SetCaretPos(static_cast<int>(m_layout.m_fOffsetX + m_layout.m_rcCaret.X),
                  static_cast<int>(m_layout.m_rcCaret.Y + m_layout.m_fOffsetY));
}

void CMorvexEdit::RestartBlink()
{
    m_model.SetCaretPhaseVisible(true);
    if (GetSafeHwnd() == nullptr)
        return;
    KillTimer(kCaretTimerId);
    SetTimer(kCaretTimerId, kCaretBlinkMs, nullptr);
}

void CMorvexEdit::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kCaretTimerId) {
        Default();
        return;
    }
    m_model.SetCaretPhaseVisible(!m_model.IsCaretPhaseVisible());
    Repaint();
}

void CMorvexEdit::OnSetFocus(CWnd* pOldWnd)
{
    CMorvexPresentationControl::OnSetFocus(pOldWnd);
    if (!m_bFocusable)
        return;
    m_model.SetCaretPhaseVisible(true);
    SetTimer(kCaretTimerId, kCaretBlinkMs, nullptr);
    ::CreateCaret(m_hWnd, nullptr, 0, 0);
    m_bHasCaret = true;
    PlaceSystemCaret();
    ::ShowCaret(m_hWnd);
    Repaint();
}

void CMorvexEdit::OnKillFocus(CWnd* pNewWnd)
{
    CMorvexPresentationControl::OnKillFocus(pNewWnd);
    KillTimer(kCaretTimerId);
    m_model.SetCaretPhaseVisible(false);
    const int nLength = m_model.GetLength();
    m_model.SetCaretAndSelection(nLength, nLength, nLength);
    if (m_bHasCaret) {
        ::HideCaret(m_hWnd);
        ::DestroyCaret();
        m_bHasCaret = false;
    }
    m_bMouseSelecting = FALSE;
    Repaint();
}

// --- Mouse -------------------------------------------------------------------------------------

void CMorvexEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bFocusable)
        return;
    if (::GetFocus() != m_hWnd)
        SetFocus();
    const int nLength = m_model.GetLength();
    bool bChanged = false;
    const DWORD dwNow = static_cast<DWORD>(::GetMessageTime());
    if (m_bHadDoubleClick && dwNow - m_dwLastDoubleClick <= m_nDoubleClickTime) {
        // The third click of a quick triple: all of it.
        bChanged = m_model.SetCaretAndSelection(0, nLength, nLength);
    } else if ((nFlags & MK_SHIFT) == 0) {
        const int p = m_model.HitTest(point.x);
        bChanged = m_model.SetCaretAndSelection(p, p, p);
        m_nAnchor = p;
    }
    // A Shift press extends from the last plain click; without one (or
    // past a text that shrank since) from the caret.
    if (m_nAnchor < 0 || m_nAnchor > nLength)
        m_nAnchor = m_model.GetCaret();
    m_bMouseSelecting = TRUE;
    CaptureMouse();
    if (bChanged)
        RestartBlink();
    Repaint();
}

void CMorvexEdit::OnMouseMove(UINT, CPoint point)
{
    if (!m_bFocusable || !m_bMouseSelecting)
        return;
    const int p = m_model.HitTest(point.x);
    if (m_model.SetCaretAndSelection(std::min(p, m_nAnchor), std::max(p, m_nAnchor), p)) {
        RestartBlink();
        Repaint();
    }
}

void CMorvexEdit::OnLButtonUp(UINT, CPoint)
{
    if (!m_bFocusable)
        return;
    m_bMouseSelecting = FALSE;
    if (IsCapturingMouse())
        RestoreMouse();
}

void CMorvexEdit::OnLButtonDblClk(UINT, CPoint point)
{
    if (m_bFocusable && m_model.SelectWordAt(m_model.HitTest(point.x))) {
        RestartBlink();
        Repaint();
    }
    m_bHadDoubleClick = true;
    m_dwLastDoubleClick = static_cast<DWORD>(::GetMessageTime());
}

UINT CMorvexEdit::OnGetDlgCode()
{
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// --- Keyboard ------------------------------------------------------------------------------------

BOOL CMorvexEdit::PreTranslateMessage(MSG* pMsg)
{
    if (!m_bFocusable || pMsg == nullptr || pMsg->hwnd != m_hWnd)
        return CMorvexPresentationControl::PreTranslateMessage(pMsg);
    if (pMsg->message == WM_KEYDOWN) {
        const KeyResult result = HandleKey(static_cast<UINT>(pMsg->wParam));
        if (result == KeyResult::NotHandled)
            return FALSE;
        if (result == KeyResult::Edited)
            NotifyChanged();
        if (result == KeyResult::Edited || result == KeyResult::Moved) {
            RestartBlink();
            Repaint();
        }
        return TRUE;
    }
    if (pMsg->message == WM_CHAR) {
        if (HandleChar(static_cast<UINT>(pMsg->wParam))) {
            NotifyChanged();
            RestartBlink();
            Repaint();
        }
        return FALSE;
    }
    return CMorvexPresentationControl::PreTranslateMessage(pMsg);
}

bool CMorvexEdit::HandleChar(UINT nCode)
{
    const auto unit = static_cast<char16_t>(nCode & 0xFFFF);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        m_highSurrogate = unit;
        return false;
    }
    char32_t code = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (m_highSurrogate == 0)
            return false;
        code = 0x10000 + ((static_cast<char32_t>(m_highSurrogate) - 0xD800) << 10) + (unit - 0xDC00);
    }
    m_highSurrogate = 0;
    // Ctrl+letter, Escape, Tab and the like arrive as control characters:
    // they have no place in a one-line text.
    if (code < 0x20 || code == 0x7F)
        return false;
    return m_model.InsertChar(code);
}

CMorvexEdit::KeyResult CMorvexEdit::HandleKey(UINT nVirtKey)
{
    const bool bCtrl = IsDown(VK_CONTROL);
    const bool bShift = IsDown(VK_SHIFT);
    const auto moved = [](bool bChanged) { return bChanged ? KeyResult::Moved : KeyResult::Handled; };
    const auto edited = [](bool bChanged) { return bChanged ? KeyResult::Edited : KeyResult::Handled; };
    const int nLength = m_model.GetLength();
    const int nStart = m_model.GetSelStart();
    const int nEnd = m_model.GetSelEnd();

    switch (nVirtKey) {
    case VK_RETURN:
        PostToTarget(WM_CTRL_EDIT_RETURN, reinterpret_cast<WPARAM>(this), 0);
        return KeyResult::Handled;
    case 'A':
        if (!bCtrl)
            return KeyResult::NotHandled;
        return moved(m_model.SetCaretAndSelection(0, nLength, nLength));
    case 'C':
        if (!bCtrl)
            return KeyResult::NotHandled;
        Copy();
        return KeyResult::Handled;
    case 'V':
        if (!bCtrl)
            return KeyResult::NotHandled;
        return edited(Paste());
    case 'X':
        if (!bCtrl)
            return KeyResult::NotHandled;
        return edited(Cut());
    case VK_DELETE:
        return edited(m_model.DeleteForward());
    case VK_BACK:
        return edited(m_model.DeleteBackward());
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
        break;
    default:
        return KeyResult::NotHandled;
    }
    if (bShift)
        return moved(HandleShiftMove(nVirtKey, bCtrl));
    int p = MoveTarget(nVirtKey, bCtrl);
    // A plain arrow first collapses a selection to its side.
    if (!bCtrl && nStart != nEnd && nVirtKey == VK_LEFT)
        p = nStart;
    else if (!bCtrl && nStart != nEnd && nVirtKey == VK_RIGHT)
        p = nEnd;
    return moved(m_model.SetCaretAndSelection(p, p, p));
}

int CMorvexEdit::MoveTarget(UINT nVirtKey, bool bCtrl) const
{
    const int nLength = m_model.GetLength();
    const int nCaret = m_model.GetCaret();
    switch (nVirtKey) {
    case VK_HOME:
        return 0;
    case VK_END:
        return nLength;
    case VK_LEFT:
        if (nCaret <= 0)
            return 0;
        return bCtrl ? m_model.WordLeftPosition(nCaret) : nCaret - 1;
    default:   // VK_RIGHT
        if (nCaret >= nLength)
            return nLength;
        return bCtrl ? m_model.WordRightPosition(nCaret) : nCaret + 1;
    }
}

bool CMorvexEdit::HandleShiftMove(UINT nVirtKey, bool bCtrl)
{
    const int nCaret = m_model.GetCaret();
    const int nStart = m_model.GetSelStart();
    const int nEnd = m_model.GetSelEnd();
    const bool bLeft = nVirtKey == VK_LEFT || nVirtKey == VK_HOME;
    if (bLeft ? nCaret <= 0 : nCaret >= m_model.GetLength())
        return false;
    // The end the caret is not at stays where it is (without a selection
    // both are at the caret).
    const int nAnchor = nStart != nEnd && nCaret == nStart ? nEnd : nStart;
    const int p = MoveTarget(nVirtKey, bCtrl);
    return m_model.SetCaretAndSelection(std::min(nAnchor, p), std::max(nAnchor, p), p);
}

void CMorvexEdit::NotifyChanged()
{
    PostToTarget(WM_CTRL_EDIT_CHANGED, reinterpret_cast<WPARAM>(this), 0);
}

// --- Clipboard --------------------------------------------------------------------------------------

bool CMorvexEdit::Copy()
{
    const std::u16string text = m_model.GetSelectedText();
    if (text.empty() || !::OpenClipboard(m_hWnd))
        return false;
    bool bPlaced = false;
    ::EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(char16_t);
    if (HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* pBlock = ::GlobalLock(hText)) {
            std::memcpy(pBlock, text.c_str(), bytes);
            ::GlobalUnlock(hText);
            bPlaced = ::SetClipboardData(CF_UNICODETEXT, hText) != nullptr;
        }
        if (!bPlaced)
            ::GlobalFree(hText);
    }
    ::CloseClipboard();
    return bPlaced;
}

bool CMorvexEdit::Paste()
{
    if (!::OpenClipboard(m_hWnd))
        return false;
    std::u16string text;
    if (HANDLE hText = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* pText = static_cast<const char16_t*>(::GlobalLock(hText))) {
            // Never past the block, terminated or not.
            const size_t nMax = ::GlobalSize(hText) / sizeof(char16_t);
            size_t n = 0;
            while (n < nMax && pText[n] != 0)
                ++n;
            text.assign(pText, n);
            ::GlobalUnlock(hText);
        }
    }
    ::CloseClipboard();
    return m_model.InsertText(text);
}

bool CMorvexEdit::Cut()
{
    // Without a selection there is nothing to cut; the selection goes
    // only once it is on the clipboard.
    if (!m_model.HasSelection() || !Copy())
        return false;
    return m_model.DeleteForward();
}
