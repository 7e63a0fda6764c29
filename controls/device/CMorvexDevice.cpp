/*
 * Renders a tile's looks into bitmaps when something they are made from changes, and later copies
 * the one that fits the tile's present state. Style, rectangle, caption and pictures go into the
 * layout first; RenderStateBitmaps then reads the layout, and DrawContentLayer picks a bitmap
 * through GetShownState. Hover and focus render nothing and only post a redraw request to the
 * parent. A device code that arrives with a provider before the first configuration is just
 * stored, and AttachConfiguration loads its pictures.
 */
#include "controls/device/CMorvexDevice.h"

#include "config/CMOMVX_Devices.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/device/CMCTheme_Device.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/gui/DrawingHelpers.h"

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexDevice, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexDevice, CMorvexPresentationControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CMorvexDevice::CMorvexDevice()
    : CMorvexPresentationControl("")
    , m_dropTarget(*this)
{
    // The base class works on the layout through this pointer, and the layout reads the caption
    // through the next one, so both see the members' current values without copies.
    m_pParams = &m_layout;
    m_layout.m_pCaption = &m_strCaption;
}

CMorvexDevice::~CMorvexDevice()
{
    // The drop target holds a reference to this tile, so it is revoked while all members still
    // exist.
    m_dropTarget.Revoke();
}

BOOL CMorvexDevice::SupportsTheme(int nThemeId)
{
    return FindThemeRow(ThemeTableKind::Device, nThemeId) != nullptr;
}

const CRuntimeClass* CMorvexDevice::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::Device, nThemeId);
}

BOOL CMorvexDevice::CreateContentProvider(int nThemeId)
{
    if (!CMorvexPresentationControl::CreateContentProvider(nThemeId))
        return FALSE;
    // The base call has to come first, as the provider examined here is the one it leaves in
    // m_pProvider. An empty code or one equal to the present key changes nothing, which saves a
    // reload.
    const auto* pProvider = dynamic_cast<const CMCTheme_Device*>(m_pProvider);
    if (pProvider != nullptr && !pProvider->GetDeviceCode().IsEmpty() &&
        pProvider->GetDeviceCode() != m_strDeviceTypeKey) {
        if (m_bConfigured)
            SetDeviceTypeKey(pProvider->GetDeviceCode());
        else
            m_strDeviceTypeKey = pProvider->GetDeviceCode();   // the attachment loads the pictures
    }
    return TRUE;
}

BOOL CMorvexDevice::CreateControlWindow(CWnd* pParent, const RECT* pRect)
{
    if (!CMorvexPresentationControl::CreateControlWindow(pParent, pRect))
        return FALSE;
    // Registration needs an existing window, so it follows the base call and is skipped when that
    // fails.
    m_dropTarget.Register(this);
    return TRUE;
}

// --- Style, layout and pictures ---------------------------------------------------

void CMorvexDevice::AttachDeviceStyle()
{
    // The layout takes ownership of the graphics. Without a window there is nothing to measure on,
    // and it gets null.
    m_layout.ApplyStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    m_layout.Refit();
}

void CMorvexDevice::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                        LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // The order matters: the layout gets its style before LoadPictures recalculates and renders
    // from it, and the flag makes later provider changes load their pictures themselves.
    AttachDeviceStyle();
    m_bConfigured = TRUE;
    LoadPictures();
    EnableSampleContent(bSample);
}

void CMorvexDevice::ApplyStyle()
{
    AttachDeviceStyle();
    RenderStateBitmaps();
    DropBackgroundCache();
}

void CMorvexDevice::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The fit comes first because the comparison below needs the new frame. Moving a 100 by 80
    // frame elsewhere at the same scale renders nothing; widening it to 120 does.
    m_layout.FitToRect(pRect);
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
    // The looks are drawn at the frame's size and scale (a tile that starts
    // keeping its aspect may keep its size too); a move alone keeps them.
    if (m_layout.m_rcFrame.Width != m_renderedSize.Width || m_layout.m_rcFrame.Height != m_renderedSize.Height ||
        m_layout.m_fScale != m_fRenderedScale)
        RenderStateBitmaps();
}

void CMorvexDevice::SetText(const CString& text)
{
    m_strCaption = text;
    // The layout measures m_strCaption through its pointer, so the text is stored before this call
    // and the looks are rendered after it.
    m_layout.LayoutTextPanel();
    RenderStateBitmaps();
}

void CMorvexDevice::SetDeviceTypeKey(const CString& key)
{
    m_strDeviceTypeKey = key;
    LoadPictures();
}

int CMorvexDevice::PictureIndexOf(int nState)
{
    // Indexed by DEVICE_STATE_*: the hovered state (2) gives 2, the assigned hovered state (3)
    // gives 6, and a state outside 0 to 4 gives -1.
    static constexpr int kIndexes[DEVICE_STATE_COUNT] = {1, 5, 2, 6, 4};
    return nState >= 0 && nState < DEVICE_STATE_COUNT ? kIndexes[nState] : -1;
}

void CMorvexDevice::LoadPictures()
{
    for (int nState = 0; nState < DEVICE_STATE_COUNT; ++nState) {
        const int nId = CMOMVX_Devices::GetDeviceStatePicture(m_strDeviceTypeKey, PictureIndexOf(nState));
        // A negative id stores null, which also drops the picture of the previous key, so models
        // never mix.
        m_layout.SetPicture(nState, nId >= 0 ? LoadBitmapFromResource(static_cast<UINT>(nId), "PNG") : nullptr);
    }
    // The normal picture sizes the picture's place.
    m_layout.Recalculate();
    RenderStateBitmaps();
}

void CMorvexDevice::SetPicture(Bitmap* pPicture, int nState)
{
    if (nState >= 0 && nState < DEVICE_STATE_COUNT) {
        m_layout.SetPicture(nState, pPicture);
        m_layout.Recalculate();
    } else {
        // Ownership passed to this method with the call, so a picture that no state can take is
        // freed here.
        delete pPicture;
    }
    RenderStateBitmaps();
}

void CMorvexDevice::SetAssignedObject(CMorvexObj* pObject)
{
    m_pAssignedObject = pObject;
    // RenderStateBitmaps fills only the looks that match having or lacking an object, so a change
    // between the two needs a new rendering before the next paint.
    RenderStateBitmaps();
}

// --- Drawing ------------------------------------------------------------------------

void CMorvexDevice::RenderStateBitmaps()
{
    // All five are dropped first, so a look that is not rendered below stays null instead of
    // showing old content.
    for (auto& pBitmap : m_stateBitmaps)
        pBitmap.reset();
    ++m_nRenders;
    const CDeviceLayoutParams& l = m_layout;
    // Recorded even when the frame turns out empty, so MoveToRect does not try again until size or
    // scale changes. The size is kept unrounded, while the bitmap's is cut to whole pixels: 120.7
    // becomes 120.
    m_renderedSize = SizeF(l.m_rcFrame.Width, l.m_rcFrame.Height);
    m_fRenderedScale = l.m_fScale;
    const INT nWidth = static_cast<INT>(l.m_rcFrame.Width);
    const INT nHeight = static_cast<INT>(l.m_rcFrame.Height);
    if (nWidth <= 0 || nHeight <= 0)
        return;
    const int nAssigned[] = {DEVICE_STATE_ASSIGNED, DEVICE_STATE_ASSIGNED_HOVERED, DEVICE_STATE_INACTIVE};
    const int nPlain[] = {DEVICE_STATE_NORMAL, DEVICE_STATE_HOVERED, DEVICE_STATE_INACTIVE};
    // Three of the five looks are enough, because GetShownState can reach only these while the
    // assigned object stays the same.
    for (const int nState : m_pAssignedObject != nullptr ? nAssigned : nPlain) {
        auto pBitmap = std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
        // A bitmap that could not be created leaves its slot null, and the paint then skips the
        // copy.
        if (pBitmap->GetLastStatus() != Ok)
            continue;
        const DeviceStateLook& look = l.GetLook(nState);
        {
            Graphics g(pBitmap.get());
            SetHighQualityRendering(&g);
            // Clipped to the frame's inside: a turned picture never covers the ring.
            DrawFramedBackground(&g, l.m_rcFrame, true, l.m_fBorderWidth, l.m_fCornerRadius, look.frame,
                                 look.frameBorder);
            if (l.m_bInnerArea) {
                if (Bitmap* pPicture = l.GetPicture(nState)) {
                    // GDI+ prepends each transform by default, so points are rotated first and
                    // then translated, although the calls read the other way round.
                    g.TranslateTransform(l.m_fRotationX, l.m_fRotationY);
                    g.RotateTransform(l.m_fAngle);
                    g.DrawImage(pPicture, l.m_rcPicture, 0.0f, 0.0f, static_cast<REAL>(pPicture->GetWidth()),
                                static_cast<REAL>(pPicture->GetHeight()), UnitPixel);
                    // The caption panel is drawn upright, so the turn is undone here. Only the
                    // world transform is reset; the clip stays.
                    g.ResetTransform();
                }
                // No caption, no panel: an empty box would look like a fault.
                if (l.HasCaption() && l.m_pFont) {
                    DrawFramedBackground(&g, l.m_rcPanel, false, l.m_fPanelBorderWidth, l.m_fPanelCornerRadius,
                                         look.panel, look.panelBorder);
                    DrawTextWithShadow(&g, m_strCaption, *l.m_pFont, l.m_rcCaption, l.m_fShadowOffset,
                                       l.m_fShadowOffset, l.GetCaptionFormat(), l.GetCaptionBrush(nState),
                                       l.GetShadowBrush(nState));
                }
            }
        }
        m_stateBitmaps[static_cast<size_t>(nState)] = std::move(pBitmap);
    }
}

int CMorvexDevice::GetShownState() const
{
    // Being unusable outranks both the object and the hover: a hovered tile that is not focusable
    // still shows the inactive look.
    if (!m_bFocusable)
        return DEVICE_STATE_INACTIVE;
    if (m_pAssignedObject != nullptr)
        return m_bHovered ? DEVICE_STATE_ASSIGNED_HOVERED : DEVICE_STATE_ASSIGNED;
    return m_bHovered ? DEVICE_STATE_HOVERED : DEVICE_STATE_NORMAL;
}

void CMorvexDevice::DrawContentLayer(Graphics* pGraphics)
{
    Region clip;
    // The caller's clip is saved here and put back at the end, so drawing the outline cannot
    // change it for later layers.
    pGraphics->GetClip(&clip);
    // The slot is null after a failed rendering or with an empty frame; nothing is copied then.
    if (Bitmap* pBitmap = m_stateBitmaps[static_cast<size_t>(GetShownState())].get()) {
        pGraphics->DrawImage(pBitmap, 0, 0, static_cast<INT>(pBitmap->GetWidth()),
                             static_cast<INT>(pBitmap->GetHeight()));
    }
    if (m_bFocused) {
        // A one-pixel pen on the frame's outermost pixels all round: drawn
        // on the frame itself its right and bottom sides fall outside.
        const RectF& frame = m_layout.m_rcFrame;
        DrawRoundRect(pGraphics, RectF(frame.X, frame.Y, frame.Width - 1.0f, frame.Height - 1.0f),
                      m_layout.m_fCornerRadius);
    }
    pGraphics->SetClip(&clip, CombineModeReplace);
}

BOOL CMorvexDevice::SetHighlight(BOOL)
{
    return FALSE;
}

// --- Mouse ---------------------------------------------------------------------------

void CMorvexDevice::TrackLeave()
{
    if (!m_bTrackLeave || m_bLeaveTracked)
        return;
    // A leave request is good for one notice, so it is made once and not on every move. If it
    // fails the flag stays FALSE and the next move or click tries again.
    m_bLeaveTracked = RequestMouseLeave();
}

void CMorvexDevice::SetHovered(BOOL bHovered)
{
    // Mouse moves arrive in quick succession; only a real change posts a redraw.
    if (m_bHovered == bHovered)
        return;
    m_bHovered = bHovered;
    // The new look is a finished picture: only the owner's paint is asked.
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexDevice::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    // PtInRect leaves out the right and bottom edges: with a hit rectangle from 0 to 100, x = 99
    // hovers and x = 100 does not.
    SetHovered(::PtInRect(&m_layout.m_rcHit, point) ? TRUE : FALSE);
    Default();
}

void CMorvexDevice::OnMouseLeave()
{
    // The request is used up, so clearing the flag lets the next move ask again.
    m_bLeaveTracked = FALSE;
    SetHovered(FALSE);
    Default();
}

void CMorvexDevice::OnSetFocus(CWnd* pOldWnd)
{
    CMorvexPresentationControl::OnSetFocus(pOldWnd);
    // The outline comes and goes with the focus.
    if (m_bFocused)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexDevice::OnKillFocus(CWnd* pNewWnd)
{
    CMorvexPresentationControl::OnKillFocus(pNewWnd);
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexDevice::OnLButtonDown(UINT, CPoint)
{
    TrackLeave();
    // Both conditions match what CMDeviceDropTarget asks for: another tile accepts the drag only
    // if the source carries an object.
    if (m_bFocusable && m_pAssignedObject != nullptr) {
        HICON hIcon = nullptr;
        BuildDragImage(&hIcon, m_strCaption, nullptr, m_layout.GetMeasure());
        m_dropSource.SetDragIcon(hIcon);
        // The drop source is a member reused by each drag, so the mark of the previous one is
        // cleared before StartDrag.
        m_dropSource.SetDragStarted(FALSE);
        // The record's two values after the handle: the kind, and no point.
        StartDrag(PointF(static_cast<REAL>(DeviceDragKind), 0.0f), &m_dataSource, &m_dropSource,
                  m_layout.m_rcFrame);
    }
    Default();
}
