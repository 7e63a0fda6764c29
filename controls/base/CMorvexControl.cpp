#include "controls/base/CMorvexControl.h"

#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/base/CFramedPanelParams.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/themes/CMCTheme.h"
#include "model/gui/DrawingHelpers.h"
#include "model/CMOID.h"
#include "model/CMORuntimeClasses.h"
#include "platform/afx/COleDataObject.h"
#include "platform/afx/COleDataSource.h"
#include "platform/base/GlobalMemory.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"
#include "session/CMOPerson.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CMorvexControl, CWnd)

BEGIN_MESSAGE_MAP(CMorvexControl, CWnd)
    ON_MESSAGE(WM_CONTEXTMENU, &CMorvexControl::OnContextMenuMessage)
    ON_MESSAGE(WM_CTRL_MENU_NOTIFY, &CMorvexControl::OnMenuNotify)
END_MESSAGE_MAP()

namespace {

// The live controls by drag handle. GUI thread only, like the controls.
struct HandleTable {
    std::unordered_map<DWORD, CMorvexControl*> controls;
    DWORD next = 1;
};

HandleTable& Handles()
{
    static HandleTable table;
    return table;
}

DWORD NewHandle(CMorvexControl* pControl)
{
    HandleTable& table = Handles();
    // Handles are never 0 and, while a control lives, never reused.
    while (table.next == 0 || table.controls.count(table.next) != 0)
        ++table.next;
    const DWORD dwHandle = table.next++;
    table.controls.emplace(dwHandle, pControl);
    return dwHandle;
}

// The spare when it has the size, cleared; else a new picture. The spare
// is used up either way.
std::unique_ptr<Gdiplus::Bitmap> ReuseOrMake(std::unique_ptr<Gdiplus::Bitmap>& pSpare, INT nWidth, INT nHeight,
                                            bool bClear = true)
{
    std::unique_ptr<Gdiplus::Bitmap> pBitmap = std::move(pSpare);
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    if (pBitmap && static_cast<INT>(pBitmap->GetWidth()) == nWidth &&
        static_cast<INT>(pBitmap->GetHeight()) == nHeight) {
        if (!bClear)
            return pBitmap;
        Gdiplus::Graphics g(pBitmap.get());
        if (g.Clear(Gdiplus::Color(0, 0, 0, 0)) == Gdiplus::Ok)
            return pBitmap;
    }
    pBitmap = std::make_unique<Gdiplus::Bitmap>(nWidth, nHeight, Gdiplus::PixelFormat32bppPARGB);
    if (pBitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return pBitmap;
}

Gdiplus::ColorMatrix IdentityMatrix()
{
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    return matrix;
}

}  // namespace

CMorvexControl::CMorvexControl(LPCTSTR lpszCaption)
    : m_strCaption(lpszCaption != nullptr ? lpszCaption : "")
    , m_colorMatrix(IdentityMatrix())
    , m_dwHandle(NewHandle(this))
{
    m_pParams = &m_baseParams;
}

CMorvexControl::~CMorvexControl()
{
    Handles().controls.erase(m_dwHandle);
    m_pBackgroundCache.reset();
    m_pContentCache.reset();
    delete m_pStyle;
    m_pStyle = nullptr;
    delete m_pOwnSettings;
    m_pOwnSettings = nullptr;
    m_pSettings = nullptr;
    delete m_pProvider;
    m_pProvider = nullptr;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Themes ---------------------------------------------------------------------

BOOL CMorvexControl::SupportsTheme(int nThemeId)
{
    return GetThemeClass(nThemeId) != nullptr;
}

// --- Window -------------------------------------------------------------------------

void CMorvexControl::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr || GetSafeHwnd() == nullptr)
        return;
    MoveWindow(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top, bRepaint);
}

void CMorvexControl::ShowControl(int nCmdShow)
{
    if (GetSafeHwnd() != nullptr)
        ShowWindow(nCmdShow);
}

BOOL CMorvexControl::SetControlPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return GetSafeHwnd() != nullptr && SetWindowPos(pWndInsertAfter, x, y, cx, cy, nFlags);
}

void CMorvexControl::EnableControl(BOOL bEnable)
{
    if (GetSafeHwnd() != nullptr)
        EnableWindow(bEnable);
}

BOOL CMorvexControl::CreateControlWindow(CWnd* pParent, const RECT* pRect)
{
    if (m_strCaption.IsEmpty() && m_nControlType > 0)
        m_strCaption.LoadString(static_cast<UINT>(m_nControlType));
    // A control made without a place is a hidden pop-up: never a tab stop.
    m_bTabStopStyle = m_bTabStopAllowed && m_bFocusable && m_bTabStop && pRect != nullptr;
    static const LPCTSTR s_lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_PARENTDC);
    DWORD dwStyle = WS_CHILD;
    if (pRect != nullptr)
        dwStyle |= WS_VISIBLE;
    if (m_bTabStopStyle)
        dwStyle |= WS_TABSTOP;
    const RECT rect = pRect != nullptr ? *pRect : RECT{0, 0, 0, 0};
    return CreateEx(WS_EX_TRANSPARENT, s_lpszClass, "", dwStyle, rect, pParent, 1);
}

// --- Configuration ---------------------------------------------------------------------

void CMorvexControl::ResetContent()
{
}

void CMorvexControl::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                         LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL)
{
    m_strKey = lpszKey != nullptr ? lpszKey : "";
    m_strCaption = lpszCaption != nullptr ? lpszCaption : "";
    LookUpStyle(pStyle);
    if (auto* pDashboardItem = dynamic_cast<CMOMVX_DashboardItem*>(pItem))
        m_pItem = pDashboardItem;
    if (pSettings == nullptr) {
        delete m_pOwnSettings;
        m_pOwnSettings = nullptr;
        const CRuntimeClass* pClass =
            g_pMOMVX_Controls != nullptr ? g_pMOMVX_Controls->GetSettingsClass(m_nControlType) : nullptr;
        if (pClass != nullptr) {
            CObject* pObject = pClass->CreateObject();
            m_pOwnSettings = dynamic_cast<CMCSettings*>(pObject);
            if (m_pOwnSettings == nullptr)
                delete pObject;
        }
        // A kind without a registered settings class still gets the plain
        // settings, so that every configured control has a theme id.
        if (m_pOwnSettings == nullptr)
            m_pOwnSettings = new CMCSettings;
        pSettings = m_pOwnSettings;
    }
    m_pSettings = pSettings;
    if (!SupportsTheme(m_pSettings->m_nThemeId))
        m_pSettings->m_nThemeId = 0;
    CreateContentProvider(m_pSettings->m_nThemeId);
    m_pTheme = CMOMVX_ControlThemes::GetTheme(m_pSettings->m_nThemeId);
}

void CMorvexControl::FillSampleContent()
{
}

void CMorvexControl::EnableSampleContent(BOOL bEnable)
{
    if (!bEnable)
        return;
    m_bSample = TRUE;
    FillSampleContent();
}

BOOL CMorvexControl::OnObjectNotify(const CMODashboardMessage& message)
{
    m_bNotified = FALSE;
    if (message.nCode == CTRL_NOTIFY_DIMENSION) {
        // The sending item's size follows to this control's item.
        const auto* pSource = dynamic_cast<const CMOMVX_DashboardItem*>(message.pObject);
        if (m_pItem != nullptr && pSource != nullptr) {
            m_pItem->SetDimension(pSource->GetDimension());
            m_pItem->SetRelativeDimension(pSource->GetRelativeDimension());
        }
        return TRUE;
    }
    if (m_pTheme != nullptr && !m_pTheme->AcceptsSender(message.nSenderTheme))
        return FALSE;
    return TRUE;
}

// --- Drawing ---------------------------------------------------------------------------------

int CMorvexControl::Draw(Gdiplus::Graphics* pGraphics, BOOL bClip, UINT nLayers)
{
    if (pGraphics == nullptr)
        return Gdiplus::InvalidParameter;
    CParams& params = *m_pParams;
    pGraphics->GetTransform(params.m_pSavedTransform.get());
    pGraphics->ResetTransform();
    // Saved and restored under the identity transform, so the region stays
    // in the caller's device coordinates.
    if (bClip) {
        pGraphics->GetClip(params.m_pSavedClip.get());
        pGraphics->SetClip(Gdiplus::RectF(static_cast<Gdiplus::REAL>(params.m_nDrawLeft),
                                          static_cast<Gdiplus::REAL>(params.m_nDrawTop),
                                          static_cast<Gdiplus::REAL>(params.m_nDrawWidth),
                                          static_cast<Gdiplus::REAL>(params.m_nDrawHeight)),
                           Gdiplus::CombineModeReplace);
    }
    pGraphics->TranslateTransform(static_cast<Gdiplus::REAL>(params.m_nDrawLeft),
                                  static_cast<Gdiplus::REAL>(params.m_nDrawTop), Gdiplus::MatrixOrderPrepend);

    const Gdiplus::RectF frame(0.0f, 0.0f, static_cast<Gdiplus::REAL>(params.m_nDrawWidth),
                               static_cast<Gdiplus::REAL>(params.m_nDrawHeight));
    constexpr UINT nGroundAndContent = CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT;
    if ((nLayers & nGroundAndContent) != nGroundAndContent || !DrawGroundAndContent(pGraphics)) {
        if (nLayers & CTRL_LAYER_BACKGROUND)
            DrawBackgroundLayer(pGraphics);
        if (nLayers & CTRL_LAYER_CONTENT)
            DrawContentLayer(pGraphics);
    }
    if ((nLayers & CTRL_LAYER_ITEM_NUMBER) && m_pItem != nullptr)
        DrawItemNumber(pGraphics, m_pItem->GetSequenceNumber());
    if (nLayers & CTRL_LAYER_FOREGROUND)
        DrawForegroundLayer(pGraphics);
    if ((nLayers & CTRL_LAYER_ITEM_FRAME) && m_pItem != nullptr && m_bHighlight)
        DrawRedFrame(pGraphics, frame);
    if ((nLayers & (CTRL_LAYER_ITEM_FRAME | CTRL_LAYER_SELECTION)) && m_bSelected)
        DrawSelectionFrame(pGraphics, frame, false);

    const Gdiplus::Status status = pGraphics->GetLastStatus();
    pGraphics->ResetTransform();
    if (bClip)
        pGraphics->SetClip(params.m_pSavedClip.get(), Gdiplus::CombineModeReplace);
    pGraphics->SetTransform(params.m_pSavedTransform.get());
    return status;
}

Gdiplus::Rect CMorvexControl::GetOpaqueCover(BOOL bClip, UINT nLayers)
{
    if ((nLayers & CTRL_LAYER_BACKGROUND) == 0)
        return Gdiplus::Rect();
    const CParams& params = *m_pParams;
    Gdiplus::Rect cover = GetGroundCover(nLayers);
    cover.Offset(params.m_nDrawLeft, params.m_nDrawTop);
    if (bClip)
        cover.Intersect(Gdiplus::Rect(params.m_nDrawLeft, params.m_nDrawTop, params.m_nDrawWidth, params.m_nDrawHeight));
    return cover.IsEmptyArea() ? Gdiplus::Rect() : cover;
}

void CMorvexControl::LookUpStyle(CMOMVX_ControlStyle* pStyle)
{
    // The style given may be the one worn now: it goes only once copied.
    const std::unique_ptr<CMOMVX_ControlStyle> pOld(m_pStyle);
    m_pStyle = nullptr;
    if (pStyle == nullptr && g_pMOMVX_ControlFamilies != nullptr)
        pStyle = g_pMOMVX_ControlFamilies->GetDefaultStyle(m_nControlType);
    if (pStyle == nullptr && g_pMOMVX_Controls != nullptr)
        pStyle = g_pMOMVX_Controls->GetBuiltInStyle(m_nControlType);
    if (pStyle == nullptr)
        return;
    CMorvexObj* pCopy = CloneObject(pStyle, FALSE, nullptr, FALSE, FALSE);
    m_pStyle = dynamic_cast<CMOMVX_ControlStyle*>(pCopy);
    if (m_pStyle == nullptr)
        delete pCopy;
}

void CMorvexControl::ApplyStyle()
{
}

void CMorvexControl::DropBackgroundCache()
{
    if (m_pBackgroundCache)
        m_pSpareBackground = std::move(m_pBackgroundCache);
    m_backgroundOpacity.Reset();
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexControl::DropContentCache()
{
    if (m_pContentCache)
        m_pSpareContent = std::move(m_pContentCache);
}

std::unique_ptr<Gdiplus::Bitmap> CMorvexControl::NewBackgroundBitmap(INT nWidth, INT nHeight)
{
    return ReuseOrMake(m_pSpareBackground, nWidth, nHeight);
}

std::unique_ptr<Gdiplus::Bitmap> CMorvexControl::NewContentBitmap(INT nWidth, INT nHeight)
{
    return ReuseOrMake(m_pSpareContent, nWidth, nHeight);
}

std::unique_ptr<Gdiplus::Bitmap> CMorvexControl::NewUnclearedContentBitmap(INT nWidth, INT nHeight)
{
    return ReuseOrMake(m_pSpareContent, nWidth, nHeight, false);
}

// --- Content provider ---------------------------------------------------------------------------

BOOL CMorvexControl::SetThemeId(int nThemeId, BOOL bUpdate)
{
    if (m_pSettings != nullptr)
        m_pSettings->m_nThemeId = nThemeId;
    const BOOL bCreated = CreateContentProvider(nThemeId);
    if (bUpdate)
        return UpdateData(FALSE);
    return bCreated;
}

BOOL CMorvexControl::CreateContentProvider(int nThemeId)
{
    const CRuntimeClass* pClass = GetThemeClass(nThemeId);
    if (pClass == nullptr)
        return FALSE;
    // The old provider goes before the new one exists: never two at once.
    delete m_pProvider;
    m_pProvider = nullptr;
    CObject* pObject = pClass->CreateObject();
    m_pProvider = dynamic_cast<CMCTheme*>(pObject);
    if (m_pProvider == nullptr) {
        delete pObject;
        return FALSE;
    }
    m_pProvider->AttachControl(nThemeId, this);
    return TRUE;
}

const CRuntimeClass* CMorvexControl::GetThemeClass(int)
{
    return nullptr;
}

BOOL CMorvexControl::UpdateData(int nArg)
{
    if (m_pProvider != nullptr)
        m_pProvider->UpdateData(nArg);
    return TRUE;
}

void CMorvexControl::FillContent()
{
    if (m_pProvider != nullptr)
        m_pProvider->FillContent();
}

void CMorvexControl::OnDataChanged(CObject*)
{
}

void CMorvexControl::SetProviderData(void*)
{
}

// --- Texts and picture -----------------------------------------------------------------------------

void CMorvexControl::SetTextById(UINT nId)
{
    CString text;
    if (nId != 0)
        text.LoadString(nId);
    SetText(text);
}

void CMorvexControl::SetText(const CString&)
{
}

void CMorvexControl::SetSubtitleById(UINT nId)
{
    CString text;
    if (nId != 0)
        text.LoadString(nId);
    SetSubtitle(text);
}

void CMorvexControl::SetSubtitle(const CString&)
{
}

void CMorvexControl::SetPicture(Gdiplus::Bitmap*, int, int)
{
}

// --- Mouse capture ---------------------------------------------------------------------------------------

CWnd* CMorvexControl::CaptureMouse()
{
    const HWND hPrevious = ::GetCapture();
    if (GetSafeHwnd() != nullptr)
        ::SetCapture(m_hWnd);
    m_hPrevCapture = hPrevious != m_hWnd ? hPrevious : nullptr;
    m_bCapturing = TRUE;
    return hPrevious != nullptr ? CWnd::FromHandle(hPrevious) : nullptr;
}

BOOL CMorvexControl::ReleaseMouse()
{
    const BOOL bReleased = ::ReleaseCapture();
    if (bReleased) {
        m_bCapturing = FALSE;
        NotifyCaptureReleased();
        m_hPrevCapture = nullptr;
    }
    return bReleased;
}

BOOL CMorvexControl::RestoreMouse()
{
    if (m_hPrevCapture == nullptr)
        return ReleaseMouse();
    const HWND hPrevious = m_hPrevCapture;
    m_hPrevCapture = nullptr;
    m_bCapturing = FALSE;
    if (::IsWindow(hPrevious))
        ::SetCapture(hPrevious);
    else
        ::ReleaseCapture();
    return TRUE;
}

BOOL CMorvexControl::RequestMouseLeave()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    tme.dwHoverTime = HOVER_DEFAULT;
    return ::TrackMouseEvent(&tme);
}

void CMorvexControl::NotifyCaptureReleased()
{
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->PostMessage(WM_CTRL_CAPTURE_RELEASED, reinterpret_cast<WPARAM>(this), 0);
}

// --- Focus, layout and selection ---------------------------------------------------------------------------

void CMorvexControl::SetFocusable(BOOL bFocusable)
{
    m_bFocusable = bFocusable;
    if (!m_bTabStopAllowed || GetSafeHwnd() == nullptr)
        return;
    const BOOL bHasStyle = (GetStyle() & WS_TABSTOP) != 0;
    const BOOL bWanted = bFocusable && m_bTabStop;
    if (bHasStyle != bWanted)
        ModifyStyle(bWanted ? 0u : DWORD{WS_TABSTOP}, bWanted ? DWORD{WS_TABSTOP} : 0u);
    m_bTabStopStyle = bWanted;
}

void CMorvexControl::SetTabStop(BOOL bTabStop)
{
    if (!m_bTabStopAllowed)
        return;
    m_bTabStop = bTabStop;
    if (!m_bFocusable || GetSafeHwnd() == nullptr)
        return;
    ModifyStyle(bTabStop ? 0u : DWORD{WS_TABSTOP}, bTabStop ? DWORD{WS_TABSTOP} : 0u);
    m_bTabStopStyle = bTabStop;
}

void CMorvexControl::OnSetFocus(CWnd*)
{
    if (m_bFocusable) {
        Default();
        m_bFocused = TRUE;
        return;
    }
    // An unusable control passes the focus on, backwards with Shift.
    const WPARAM wPrevious = (::GetKeyState(VK_SHIFT) & 0x8000) != 0 ? 1 : 0;
    PostToParent(WM_NEXTDLGCTL, wPrevious, 0);
}

void CMorvexControl::OnKillFocus(CWnd*)
{
    Default();
    m_bFocused = FALSE;
}

void CMorvexControl::SetKeepAspect(BOOL bKeep)
{
    m_pParams->m_bKeepAspect = bKeep;
}

void CMorvexControl::SetDesignSize(int nWidth, int nHeight)
{
    m_pParams->m_fDesignWidth = static_cast<float>(nWidth);
    m_pParams->m_fDesignHeight = static_cast<float>(nHeight);
    m_pParams->m_fDesignAspect = nHeight != 0 ? static_cast<float>(nWidth) / static_cast<float>(nHeight) : 0.0f;
    m_pParams->Recalculate();
}

void CMorvexControl::SetDesignSizeByRatio(int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return;
    const int nHeight = GetStyleHeight();
    const double dWidth = std::floor(static_cast<double>(nHeight) * nNumerator / nDenominator);
    SetDesignSize(static_cast<int>(dWidth), nHeight);
}

int CMorvexControl::GetStyleWidth() const
{
    return m_pStyle != nullptr ? m_pStyle->GetDesignWidth() : 0;
}

int CMorvexControl::GetStyleHeight() const
{
    return m_pStyle != nullptr ? m_pStyle->GetDesignHeight() : 0;
}

float CMorvexControl::GetStyleAspect() const
{
    const int nWidth = GetStyleWidth();
    return nWidth != 0 ? static_cast<float>(GetStyleHeight()) / static_cast<float>(nWidth) : 0.0f;
}

float CMorvexControl::GetDesignWidth() const
{
    return m_pParams->m_fDesignWidth;
}

float CMorvexControl::GetDesignHeight() const
{
    return m_pParams->m_fDesignHeight;
}

float CMorvexControl::GetDesignAspect() const
{
    return m_pParams->m_fDesignWidth != 0.0f ? m_pParams->m_fDesignHeight / m_pParams->m_fDesignWidth : 0.0f;
}

BOOL CMorvexControl::HitTest(const Gdiplus::PointF& point) const
{
    Gdiplus::RectF rect;
    GetDrawRect(&rect);
    return point.X >= rect.X && point.X <= rect.X + rect.Width && point.Y >= rect.Y && point.Y <= rect.Y + rect.Height;
}

void CMorvexControl::GetDrawRect(Gdiplus::RectF* pRect) const
{
    if (pRect == nullptr)
        return;
    *pRect = Gdiplus::RectF(m_pParams->m_fOffsetX, m_pParams->m_fOffsetY, m_pParams->m_fDrawWidth,
                            m_pParams->m_fDrawHeight);
}

int CMorvexControl::HitTestHandle(const Gdiplus::PointF& point, BOOL bCornersOnly) const
{
    Gdiplus::RectF rect;
    GetDrawRect(&rect);
    return FindSelectionHandle(point, rect, bCornersOnly != FALSE);
}

BOOL CMorvexControl::SetSelected(BOOL bSelected)
{
    bSelected = bSelected ? TRUE : FALSE;
    if (m_bSelected == bSelected)
        return FALSE;
    m_bSelected = bSelected;
    return TRUE;
}

void CMorvexControl::ToggleSelected()
{
    m_bSelected = !m_bSelected;
}

float CMorvexControl::GetOpacity() const
{
    return m_colorMatrix.m[3][3];
}

void CMorvexControl::SetOpacity(float fOpacity)
{
    m_colorMatrix.m[3][3] = fOpacity;
}

// --- Pop-ups -----------------------------------------------------------------------------------------------------

void CMorvexControl::CloseAllPopups()
{
    ClosePopup();
}

void CMorvexControl::OnContextMenu(POINT)
{
}

void CMorvexControl::ShowPopupAt(int, int)
{
}

void CMorvexControl::ClosePopup()
{
}

void CMorvexControl::RegisterPopups(CMorvexMenuList*)
{
}

void CMorvexControl::UnregisterPopups(CMorvexMenuList*)
{
}

void CMorvexControl::OnMouseDownElsewhere(HWND, const POINT*)
{
}

LRESULT CMorvexControl::OnContextMenuMessage(WPARAM, LPARAM lParam)
{
    OnContextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
}

LRESULT CMorvexControl::OnMenuNotify(WPARAM, LPARAM)
{
    ClosePopup();
    return 0;
}

// --- Layers -----------------------------------------------------------------------------------------------------------

void CMorvexControl::DrawBackgroundLayer(Gdiplus::Graphics*)
{
}

void CMorvexControl::DrawPanelBackground(Gdiplus::Graphics* pGraphics, const CFramedPanelParams& panel)
{
    if (pGraphics == nullptr)
        return;
    if (m_pBackgroundCache == nullptr) {
        m_pBackgroundCache = panel.RenderPanel();
        m_backgroundOpacity.Reset();
    }
    DrawBackgroundCache(pGraphics);
}

void CMorvexControl::DrawCachedBackground(Gdiplus::Graphics* pGraphics,
                                          const std::function<void(Gdiplus::Graphics&)>& paint)
{
    const int nWidth = m_pParams->m_nDrawWidth;
    const int nHeight = m_pParams->m_nDrawHeight;
    if (m_pBackgroundCache == nullptr && nWidth > 0 && nHeight > 0) {
        std::unique_ptr<Gdiplus::Bitmap> pCache = NewBackgroundBitmap(nWidth, nHeight);
        if (pCache) {
            Gdiplus::Graphics g(pCache.get());
            SetHighQualityRendering(&g);
            paint(g);
        }
        SetBackgroundCache(pCache.release());
    }
    DrawBackgroundCache(pGraphics);
}

void CMorvexControl::DrawBackgroundCache(Gdiplus::Graphics* pGraphics)
{
    if (m_pBackgroundCache != nullptr)
        CLayerOpacity::Draw(pGraphics, m_pBackgroundCache.get(), 0, 0, GetBackgroundOpacity());
}

void CMorvexControl::DrawContentLayer(Gdiplus::Graphics*)
{
}

void CMorvexControl::DrawForegroundLayer(Gdiplus::Graphics*)
{
}

BOOL CMorvexControl::DrawGroundAndContent(Gdiplus::Graphics*)
{
    return FALSE;
}

Gdiplus::Rect CMorvexControl::GetGroundCover(UINT)
{
    return Gdiplus::Rect();
}

// --- Messages up --------------------------------------------------------------------------------------------------------

void CMorvexControl::RelayMouseDown(const MSG* pMsg)
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pMsg == nullptr || pParent == nullptr)
        return;
    POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
    ::MapWindowPoints(pMsg->hwnd != nullptr ? pMsg->hwnd : m_hWnd, pParent->GetSafeHwnd(), &point, 1);
    pParent->SendMessage(WM_CTRL_MOUSEDOWN, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
}

void CMorvexControl::PostMessageToOwner(const MSG* pMsg)
{
    if (pMsg != nullptr)
        PostToTarget(pMsg->message, pMsg->wParam, pMsg->lParam);
}

CWnd* CMorvexControl::GetNotifyTarget() const
{
    if (m_pPopupOwner != nullptr)
        return m_pPopupOwner;
    return GetSafeHwnd() != nullptr ? GetParent() : nullptr;
}

BOOL CMorvexControl::PostToTarget(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    CWnd* pTarget = GetNotifyTarget();
    return pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr && pTarget->PostMessage(nMessage, wParam, lParam);
}

LRESULT CMorvexControl::SendToTarget(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    CWnd* pTarget = GetNotifyTarget();
    if (pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        return 0;
    return pTarget->SendMessage(nMessage, wParam, lParam);
}

BOOL CMorvexControl::PostToParent(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    return pParent != nullptr && pParent->PostMessage(nMessage, wParam, lParam);
}

LRESULT CMorvexControl::SendToParent(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    return pParent != nullptr ? pParent->SendMessage(nMessage, wParam, lParam) : 0;
}

// --- Drag ------------------------------------------------------------------------------------------------------------------

namespace {

// The record under the drag format: the source control's handle (never a
// pointer), then x and y.
struct DragRecord {
    DWORD dwHandle;
    LONG x;
    LONG y;
};
static_assert(sizeof(DragRecord) == 12);

}  // namespace

BOOL CMorvexControl::StartDrag(const Gdiplus::PointF& point, COleDataSource* pDataSource,
                               COleDropSource* pDropSource, const Gdiplus::RectF& rect)
{
    const RECT rc{static_cast<LONG>(std::floor(rect.X)), static_cast<LONG>(std::floor(rect.Y)),
                  static_cast<LONG>(std::ceil(rect.X + rect.Width)), static_cast<LONG>(std::ceil(rect.Y + rect.Height))};
    return StartDrag(static_cast<int>(point.X), static_cast<int>(point.Y), pDataSource, pDropSource, rc);
}

BOOL CMorvexControl::StartDrag(int x, int y, COleDataSource* pDataSource, COleDropSource* pDropSource, RECT rect)
{
    if (pDataSource == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    const HGLOBAL hRecord = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(DragRecord));
    if (hRecord == nullptr)
        return FALSE;
    const DragRecord record{m_dwHandle, x, y};
    void* pBlock = ::GlobalLock(hRecord);
    if (pBlock == nullptr) {
        ::GlobalFree(hRecord);
        return FALSE;
    }
    std::memcpy(pBlock, &record, sizeof(record));
    ::GlobalUnlock(hRecord);
    pDataSource->CacheGlobalData(kDragFormat, hRecord);

    // The rectangle is in control coordinates: move it to the drawn place,
    // then to the screen.
    const int dx = static_cast<int>(m_pParams->m_fOffsetX);
    const int dy = static_cast<int>(m_pParams->m_fOffsetY);
    POINT corners[2] = {{rect.left + dx, rect.top + dy}, {rect.right + dx, rect.bottom + dy}};
    ::ClientToScreen(m_hWnd, &corners[0]);
    ::ClientToScreen(m_hWnd, &corners[1]);
    const RECT screen{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    const DROPEFFECT effect = pDataSource->DoDragDrop(DROPEFFECT_LINK, &screen, pDropSource);
    pDataSource->Empty();
    return effect == DROPEFFECT_LINK;
}

CMorvexControl* CMorvexControl::ReadDragRecord(COleDataObject* pData, POINT* pPoint)
{
    if (pData == nullptr || !pData->IsDataAvailable(kDragFormat))
        return nullptr;
    const HGLOBAL hRecord = pData->GetGlobalData(kDragFormat);
    if (hRecord == nullptr)
        return nullptr;
    DragRecord record{};
    bool bRead = false;
    if (::GlobalSize(hRecord) >= sizeof(record)) {
        if (const void* pBlock = ::GlobalLock(hRecord)) {
            std::memcpy(&record, pBlock, sizeof(record));
            ::GlobalUnlock(hRecord);
            bRead = true;
        }
    }
    ::GlobalFree(hRecord);
    if (!bRead)
        return nullptr;
    // A handle of a control that is gone, or of none at all, finds nothing.
    CMorvexControl* pSource = FromDragHandle(record.dwHandle);
    if (pSource != nullptr && pPoint != nullptr)
        *pPoint = POINT{record.x, record.y};
    return pSource;
}

// --- Drag handles -------------------------------------------------------------------------------------------------------

CMorvexControl* CMorvexControl::FromDragHandle(DWORD dwHandle)
{
    const HandleTable& table = Handles();
    const auto it = table.controls.find(dwHandle);
    return it != table.controls.end() ? it->second : nullptr;
}

// --- The dashboard's view of the control ------------------------------------------------------------------------------

void CMorvexControl::BringToTop()
{
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMorvexControl::MoveToRect(const CRect& rect, int)
{
    const RECT rc = rect;
    MoveToRect(&rc, TRUE);
}

CMOMVX_Dashboard* CMorvexControl::GetItemDashboard() const
{
    if (m_pItem == nullptr)
        return nullptr;
    const CMOID dashboards(CMOMVX_Dashboard::kTypeId, 0);
    return dynamic_cast<CMOMVX_Dashboard*>(m_pItem->FindAncestor(&dashboards));
}

CMOPerson* CMorvexControl::GetDashboardPerson() const
{
    // A rider keeps its dashboards below the window type and theme it copied.
    const CMOMVX_Dashboard* pDashboard = GetItemDashboard();
    for (CMorvexObj* pAbove = pDashboard != nullptr ? pDashboard->GetParent() : nullptr; pAbove != nullptr;
         pAbove = pAbove->GetParent()) {
        if (auto* pPerson = dynamic_cast<CMOPerson*>(pAbove))
            return pPerson;
    }
    return nullptr;
}

CMorvexObj* CMorvexControl::GetStyleObject() const
{
    return m_pStyle;
}

void CMorvexControl::GetDesignSize(int& nWidth, int& nHeight) const
{
    nWidth = static_cast<int>(m_pParams->m_fDesignWidth);
    nHeight = static_cast<int>(m_pParams->m_fDesignHeight);
}

void CMorvexControl::GetContentRect(float rect[4]) const
{
    Gdiplus::RectF draw;
    GetDrawRect(&draw);
    rect[0] = draw.X;
    rect[1] = draw.Y;
    rect[2] = draw.Width;
    rect[3] = draw.Height;
}

BOOL CMorvexControl::HitTest(POINT pt) const
{
    return HitTest(Gdiplus::PointF(static_cast<Gdiplus::REAL>(pt.x), static_cast<Gdiplus::REAL>(pt.y)));
}

int CMorvexControl::HandleTest(POINT pt, BOOL bFixedRatio) const
{
    return HitTestHandle(Gdiplus::PointF(static_cast<Gdiplus::REAL>(pt.x), static_cast<Gdiplus::REAL>(pt.y)),
                         bFixedRatio);
}

BOOL CMorvexControl::SetHighlight(BOOL bHighlight)
{
    bHighlight = bHighlight ? TRUE : FALSE;
    if (m_bHighlight == bHighlight)
        return FALSE;
    m_bHighlight = bHighlight;
    return TRUE;
}

CString CMorvexControl::GetDataName() const
{
    return CString();
}

void CMorvexControl::GetDataNames(std::vector<CString>& names) const
{
    names.clear();
}

void CMorvexControl::ClearBoundData()
{
    ResetContent();
}

BOOL CMorvexControl::BindData(CMorvexControlHelper&)
{
    // The base shows no data objects.
    return FALSE;
}
