/*
 * Paints a list of controls through one Render, which serves both the window and the bitmaps.
 * CreateControl and AddControl both end by storing an entry, registering the control's menus and
 * placing it; RemoveAll takes the menus and entries away again. CreateHost has to come before
 * CreateControl, which makes the control's window as a child of the host. A redraw request only
 * invalidates the host, so the drawing itself waits for the next paint message.
 */
#include "tools/controlgallery/host/CControlHostWnd.h"

#include "config/controls/CMOMVX_ControlFamilies.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMCSettings.h"
#include "controls/base/CGroundClear.h"
#include "controls/base/CMorvexControl.h"
#include "controls/base/ControlMessages.h"
#include "controls/dashboard/CDashboardControlFactory.h"
#include "platform/afx/CPaintDC.h"
#include "tools/controlgallery/host/GalleryKinds.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>

using namespace Gdiplus;

IMPLEMENT_DYNAMIC(CControlHostWnd, CWnd)

BEGIN_MESSAGE_MAP(CControlHostWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_CTRL_REDRAW, &CControlHostWnd::OnCtrlRedraw)
END_MESSAGE_MAP()

CControlHostWnd::CControlHostWnd() = default;

CControlHostWnd::~CControlHostWnd()
{
    // Done while the host's window and menu list still exist, since the controls are unregistered
    // from that list and their windows are children of this one.
    RemoveAll();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CControlHostWnd::CreateHost(CWnd* pParent, const RECT& rect, BOOL bVisible)
{
    // No WS_CLIPCHILDREN: the host paints its controls where their windows lie.
    DWORD style = pParent != nullptr ? WS_CHILD : WS_POPUP;
    if (bVisible)
        style |= WS_VISIBLE;
    // Without CS_DBLCLKS Windows would send the host no double-click messages, only a second
    // press.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    return CreateEx(0, lpszClass, "Controls", style, rect, pParent, 0);
}

CMorvexControl* CControlHostWnd::CreateControl(int nTypeId, const RECT& rect, BOOL bSample)
{
    CMOMVX_Controls* pRegistry = g_pMOMVX_Controls;
    if (pRegistry == nullptr || GetSafeHwnd() == nullptr)
        return nullptr;
    // Held here until the entry takes it over, so that each early return below deletes the
    // control.
    std::unique_ptr<CMorvexControl> owner = CDashboardControlFactory::MakeControl(nTypeId);
    if (!owner)
        return nullptr;
    CMorvexControl* pControl = owner.get();

    std::unique_ptr<CMCSettings> pSettings;
    if (const CRuntimeClass* pSettingsClass = pRegistry->GetSettingsClass(nTypeId)) {
        CObject* pMade = pSettingsClass->CreateObject();
        // A made object that is not a CMCSettings fails the cast and is deleted; plain settings
        // then take its place, so the control is never configured with null settings.
        pSettings.reset(dynamic_cast<CMCSettings*>(pMade));
        if (!pSettings)
            delete pMade;
    }
    if (!pSettings)
        pSettings = std::make_unique<CMCSettings>();

    const GalleryKind* pKind = FindGalleryKind(nTypeId);
    // A gallery row may name another type to take the style from; a type without a row uses its
    // own id. The style stays null when there are no control families.
    const int nStyleType = pKind != nullptr ? pKind->nStyleTypeId : nTypeId;
    CMOMVX_ControlStyle* pStyle =
        g_pMOMVX_ControlFamilies != nullptr ? g_pMOMVX_ControlFamilies->GetDefaultStyle(nStyleType) : nullptr;

    // Nothing has been stored yet, so a failure here leaves the host's list as it was and frees
    // both the control and its settings.
    if (!pControl->CreateControlWindow(this, &rect))
        return nullptr;
    pControl->AttachConfiguration(pStyle, pSettings.get(), nullptr, "", pKind != nullptr ? pKind->pszCaption : "",
                                  bSample);
    Entry entry;
    // From here the entry owns the control. Moving the settings pointer does not move the
    // settings, so the address handed to AttachConfiguration stays good.
    entry.pControl = owner.release();
    entry.rect = rect;
    entry.bOwned = TRUE;
    entry.pSettings = std::move(pSettings);
    m_entries.push_back(std::move(entry));
    pControl->RegisterPopups(&m_menus);
    pControl->MoveToRect(&rect, FALSE);
    Invalidate(FALSE);
    return pControl;
}

// A null control is ignored. The entry keeps no settings for a control added this way, so any it
// was given must be kept alive by the caller for as long as the control uses them.
void CControlHostWnd::AddControl(CMorvexControl* pControl, const RECT& rect, BOOL bOwned)
{
    if (pControl == nullptr)
        return;
    Entry entry;
    entry.pControl = pControl;
    entry.rect = rect;
    entry.bOwned = bOwned;
    m_entries.push_back(std::move(entry));
    pControl->RegisterPopups(&m_menus);
    pControl->MoveToRect(&rect, FALSE);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CControlHostWnd::RemoveAll()
{
    // The controls go before the settings they were given.
    std::vector<Entry> entries = std::move(m_entries);
    // The host's list is empty while the controls are being deleted, so a paint or lookup that
    // comes in meanwhile finds none of them.
    m_entries.clear();
    for (Entry& entry : entries) {
        // Unregistered while the control still exists. The settings are freed with the local
        // vector, after the loop has deleted the owned controls.
        entry.pControl->UnregisterPopups(&m_menus);
        if (entry.bOwned)
            delete entry.pControl;
        entry.pControl = nullptr;
    }
}

CMorvexControl* CControlHostWnd::GetControl(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetControlCount())
        return nullptr;
    return m_entries[static_cast<size_t>(nIndex)].pControl;
}

RECT CControlHostWnd::GetControlRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetControlCount())
        return RECT{0, 0, 0, 0};
    return m_entries[static_cast<size_t>(nIndex)].rect;
}

void CControlHostWnd::MoveControl(int nIndex, const RECT& rect)
{
    if (nIndex < 0 || nIndex >= GetControlCount())
        return;
    Entry& entry = m_entries[static_cast<size_t>(nIndex)];
    entry.rect = rect;
    entry.pControl->MoveToRect(&rect, FALSE);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CControlHostWnd::LayoutControls()
{
    for (Entry& entry : m_entries)
        entry.pControl->MoveToRect(&entry.rect, FALSE);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// These bits are added to the over pass even when SetLayers left them out.
UINT CControlHostWnd::FrameLayers() const
{
    UINT nLayers = 0;
    if ((m_nOptions & kDrawItemFrames) != 0)
        nLayers |= CTRL_LAYER_ITEM_FRAME;
    if ((m_nOptions & kDrawSelection) != 0)
        nLayers |= CTRL_LAYER_SELECTION;
    return nLayers;
}

void CControlHostWnd::Render(Graphics* pGraphics)
{
    // Splits the layers into two passes. The default layers 7 give 3 for the under pass and 4 for
    // the over pass; with kDrawItemFrames the over pass becomes 20.
    const UINT nUnder = m_nLayers & (CTRL_LAYER_BACKGROUND | CTRL_LAYER_CONTENT);
    const UINT nOver = (m_nLayers & ~nUnder) | FrameLayers();
    // Not cleared where a control's opaque ground goes at once.
    CGroundClear ground;
    if (nUnder != 0) {
        // Every control is asked before the ground is cleared, and with the same arguments as the
        // Draw below, so that the part left uncleared matches what is then drawn.
        for (const Entry& entry : m_entries)
            ground.Cover(*entry.pControl, TRUE, nUnder);
    }
    ground.Clear(pGraphics, Color(m_background));
    if (nUnder != 0) {
        for (const Entry& entry : m_entries)
            entry.pControl->Draw(pGraphics, TRUE, nUnder);
    }
    // Over every control's ground and content, and not cut at its edges.
    if (nOver != 0) {
        // Drawn in the order of adding, so where two foregrounds overlap the later control lies on
        // top.
        for (const Entry& entry : m_entries)
            entry.pControl->Draw(pGraphics, FALSE, nOver);
    }
}

std::unique_ptr<Bitmap> CControlHostWnd::RenderToBitmap()
{
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    // At least one pixel each way: a host without a window, or with an empty client area, gives a
    // 1 by 1 bitmap.
    auto pBitmap = std::make_unique<Bitmap>(std::max(1, client.Width()), std::max(1, client.Height()),
                                            PixelFormat32bppARGB);
    RenderInto(*pBitmap);
    return pBitmap;
}

void CControlHostWnd::RenderInto(Bitmap& bitmap)
{
    Graphics g(&bitmap);
    Render(&g);
}

BOOL CControlHostWnd::SavePng(Bitmap& bitmap, const std::string& path)
{
    cairo_surface_t* pSurface = detail::ImageSurface(bitmap);
    if (pSurface == nullptr) {
        std::fprintf(stderr, "cannot write %s: the picture is empty\n", path.c_str());
        return FALSE;
    }
    // Finishes any pending drawing before the pixels are read.
    cairo_surface_flush(pSurface);
    const cairo_status_t status = cairo_surface_write_to_png(pSurface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return FALSE;
    }
    return TRUE;
}

BOOL CControlHostWnd::PreTranslateMessage(MSG* pMsg)
{
    // The menus see the message before it is dispatched, and it goes on to the base class whatever
    // they do with it.
    m_menus.OnMessage(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

void CControlHostWnd::OnPaint()
{
    CPaintDC dc(this);
    // Counts paint messages only; rendering into a bitmap leaves it alone.
    ++m_nPaints;
    Graphics g(dc.GetSafeHdc());
    Render(&g);
}

BOOL CControlHostWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // The paint fills every pixel.
    return TRUE;
}

LRESULT CControlHostWnd::OnCtrlRedraw(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Several requests before the next paint merge into one invalid area, so this count can run
    // ahead of the paint count.
    ++m_nRedrawRequests;
    Invalidate(FALSE);
    return 0;
}
