/*
 * Shows a check box from four images rendered in advance, one per look, and turns mouse and key
 * input into toggles. Changes to style, text, pictures or size go through m_layout, whose
 * Recalculate calls back into RenderStateImages; painting then just picks the image that fits the
 * current flags. A completed click or key stroke runs Toggle and then NotifyOwner, while a mere
 * change of look only asks the parent for a redraw. The control owns the pictures and the layout
 * borrows them, so each replacement must be passed on to it.
 */
#include "controls/checkbox/CMorvexCheckBox.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/properties/CColorGradient.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/themes/ContentThemeTables.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Input.h"
#include "res/resource.h"

#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexCheckBox, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexCheckBox, CMorvexPresentationControl)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEHOVER()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

namespace {

// The runtime-class creation's design size, until a style gives its own.
constexpr int kDefaultDesignWidth = 100;
constexpr int kDefaultDesignHeight = 20;

bool IsToggleKey(UINT nChar)
{
    return nChar == VK_SPACE || nChar == VK_RETURN;
}

// A state image or one of its parts: 32-bit premultiplied, drawn at high
// quality.
std::unique_ptr<Bitmap> NewImage(int nWidth, int nHeight)
{
    auto pImage = std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
    // A bitmap that could not be created is reported as null, and the callers then leave that
    // image or the content out.
    if (pImage->GetLastStatus() != Ok)
        return nullptr;
    return pImage;
}

}  // namespace

CMorvexCheckBox::CMorvexCheckBox() : CMorvexCheckBox("", kDefaultDesignWidth, kDefaultDesignHeight)
{
}

CMorvexCheckBox::CMorvexCheckBox(LPCTSTR lpszCaption, int nDesignWidth, int nDesignHeight)
    : CMorvexPresentationControl(lpszCaption)
    , m_layout(this, &m_strCaption)
{
    // Points at a member, so the parameters live exactly as long as the control and are not freed
    // on their own.
    m_pParams = &m_layout;
    m_layout.m_fDesignWidth = static_cast<float>(nDesignWidth);
    m_layout.m_fDesignHeight = static_cast<float>(nDesignHeight);
    m_layout.m_fDesignAspect =
        nDesignHeight != 0 ? static_cast<float>(nDesignWidth) / static_cast<float>(nDesignHeight) : 0.0f;
    // Drawn at the design size until a rectangle is given. No images are made here, since
    // rendering needs a style.
    m_layout.m_fDrawWidth = m_layout.m_fDesignWidth;
    m_layout.m_fDrawHeight = m_layout.m_fDesignHeight;
}

CMorvexCheckBox::~CMorvexCheckBox()
{
    // The window goes while the pictures and the layout it may still
    // reach are alive.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Configuration ---------------------------------------------------------------

void CMorvexCheckBox::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The layout is fitted before the window moves, so that a repaint caused by the move already
    // finds the new geometry.
    m_layout.FitToRect(pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

void CMorvexCheckBox::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                          LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The base class goes first because the lines below read m_pStyle.
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    // The layout takes over the new Graphics. Without a window there is none to create, and null
    // is passed instead.
    m_layout.AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    // A picture the resources lack stays out; its place is kept.
    SetCheckImages(LoadBitmapFromResource(IDR_CHECKBOX_UNCHECKED_PNG, "PNG"),
                   LoadBitmapFromResource(IDR_CHECKBOX_CHECKED_PNG, "PNG"), kPictureSize, kPictureSize);
    m_layout.Recalculate();
    EnableSampleContent(bSample);
}

void CMorvexCheckBox::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    SetText(kSampleCaption);
}

void CMorvexCheckBox::ApplyStyle()
{
    // Attaching sets the drawn size back to the design size and the offset to zero, so the fit
    // below is needed even if the new style has the same design size.
    m_layout.AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    // The style's design size may differ: fitted again to the rectangle it
    // was given, when there was one.
    const RECT& rcWindow = m_layout.m_rcWindow;
    // An empty rectangle means no place was given yet; the design size then stands.
    if (rcWindow.right > rcWindow.left && rcWindow.bottom > rcWindow.top)
        m_layout.FitToRect(&rcWindow);
    else
        m_layout.Recalculate();
    DropBackgroundCache();
}

const CRuntimeClass* CMorvexCheckBox::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::CheckBox, nThemeId);
}

void CMorvexCheckBox::SetText(const CString& text)
{
    m_strCaption = text;
    // The layout reads m_strCaption through its pointer; this call measures the new text and
    // renders all four images again.
    m_layout.Recalculate();
}

// --- Pictures and state --------------------------------------------------------------

void CMorvexCheckBox::SetCheckImages(Bitmap* pUnchecked, Bitmap* pChecked, int nWidth, int nHeight)
{
    // One bitmap for both states would be deleted twice.
    if (pChecked != nullptr && pChecked == pUnchecked)
        pChecked = pUnchecked->Clone();
    // Ownership passes to the control. The bitmap already held is left alone, because reset with
    // the same pointer would delete it and keep the dead address.
    if (pUnchecked != m_pUnchecked.get())
        m_pUnchecked.reset(pUnchecked);
    // The layout gets the current pointers before it recalculates, as the unchecked bitmap it knew
    // may just have been deleted.
    m_layout.SetPictures(m_pUnchecked.get(), m_pChecked.get());
    m_layout.SetPictureSize(static_cast<float>(nWidth), static_cast<float>(nHeight));
    m_layout.Recalculate();
    SetCheckedImage(pChecked, nWidth, nHeight);
}

void CMorvexCheckBox::SetCheckedImage(Bitmap* pChecked, int nWidth, int nHeight)
{
    // The two members each delete their bitmap, so the one already held as unchecked is copied
    // before it is taken as checked too.
    if (pChecked != nullptr && pChecked == m_pUnchecked.get())
        pChecked = pChecked->Clone();
    if (pChecked != m_pChecked.get())
        m_pChecked.reset(pChecked);
    m_layout.SetCheckedPicture(m_pChecked.get());
    // A -1 in either dimension keeps the current width and height together.
    if (nWidth != -1 && nHeight != -1)
        m_layout.SetPictureSize(static_cast<float>(nWidth), static_cast<float>(nHeight));
    m_layout.Recalculate();
}

void CMorvexCheckBox::Toggle()
{
    m_bChecked = !m_bChecked;
    // The check picture is part of every state image, so all four are rendered again. The geometry
    // does not depend on the check, which is why no recalculation is needed.
    RenderStateImages();
    // The host shows the new look at once.
    PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexCheckBox::NotifyOwner()
{
    // Carries the control in WPARAM and the state in LPARAM, 1 for checked. It has to follow
    // Toggle, or the owner would get the old state.
    PostToTarget(WM_CTRL_BUTTON_CLICKED, reinterpret_cast<WPARAM>(this), m_bChecked ? 1 : 0);
}

Bitmap* CMorvexCheckBox::GetStateImage(CheckBoxState state) const
{
    switch (state) {
    case CheckBoxState::Normal:
        return m_pImageNormal.get();
    case CheckBoxState::Hover:
        return m_pImageHover.get();
    case CheckBoxState::Pressed:
        return m_pImagePressed.get();
    case CheckBoxState::Disabled:
        return m_pImageDisabled.get();
    }
    return nullptr;
}

CheckBoxState CMorvexCheckBox::GetShownState() const
{
    // Disabled overrides everything else. After that a held key shows as pressed wherever the
    // mouse is, whereas a mouse press shows only while the pointer is over the box.
    if (!m_bFocusable)
        return CheckBoxState::Disabled;
    if (m_bHover)
        return m_bPressed || m_nKeyDown != 0 ? CheckBoxState::Pressed : CheckBoxState::Hover;
    return m_nKeyDown != 0 ? CheckBoxState::Pressed : CheckBoxState::Normal;
}

// --- Rendering ----------------------------------------------------------------------------

void CMorvexCheckBox::RenderStateImages()
{
    // The old images go before the checks below, so a panel without area or a missing style leaves
    // nothing to draw instead of an outdated look.
    m_pImageNormal.reset();
    m_pImageHover.reset();
    m_pImagePressed.reset();
    m_pImageDisabled.reset();
    const int nWidth = static_cast<int>(m_layout.m_rcBackground.Width);
    const int nHeight = static_cast<int>(m_layout.m_rcBackground.Height);
    if (nWidth <= 0 || nHeight <= 0 || m_layout.GetStyle() == nullptr)
        return;
    // Each entry holds a reference to the member, so assigning through the const array fills the
    // control's own pointers.
    const struct {
        CheckBoxState state;
        std::unique_ptr<Bitmap>& image;
    } targets[] = {
        {CheckBoxState::Disabled, m_pImageDisabled},
        {CheckBoxState::Normal, m_pImageNormal},
        {CheckBoxState::Hover, m_pImageHover},
        {CheckBoxState::Pressed, m_pImagePressed},
    };
    for (const auto& target : targets) {
        target.image = NewImage(nWidth, nHeight);
        if (target.image)
            RenderState(target.state, *target.image);
    }
}

void CMorvexCheckBox::RenderState(CheckBoxState state, Bitmap& target) const
{
    // Stands in for a gradient the style lacks, so that the drawing calls below have an object to
    // refer to.
    static const CColorGradient s_none;
    const CCheckBoxLayoutParams::StateLook look = m_layout.GetStateLook(state);
    const CColorGradient& fill = look.pFill != nullptr ? *look.pFill : s_none;
    const CColorGradient& frame = look.pFrame != nullptr ? *look.pFrame : s_none;
    const CColorGradient& gloss = look.pGloss != nullptr ? *look.pGloss : s_none;

    Graphics g(&target);
    SetHighQualityRendering(&g);
    // The panel comes first, then the content, then the gloss; each is painted over the one
    // before.
    DrawFramedBackground(&g, m_layout.m_rcBackground, true, m_layout.m_fFrameWidth, m_layout.m_fCornerRadius, fill,
                         frame);

    // Caption and picture on an image of the block, placed as one.
    const int nBlockWidth = static_cast<int>(std::ceil(m_layout.m_blockSize.Width));
    const int nBlockHeight = static_cast<int>(std::ceil(m_layout.m_blockSize.Height));
    std::unique_ptr<Bitmap> pContent =
        nBlockWidth > 0 && nBlockHeight > 0 ? NewImage(nBlockWidth, nBlockHeight) : nullptr;
    if (pContent) {
        {
            // The inner scope ends this Graphics before the image is drawn onto the target, so no
            // drawing on it is still pending by then.
            Graphics content(pContent.get());
            SetHighQualityRendering(&content);
            // With a picture missing its place stays empty.
            if (m_layout.HasBothPictures()) {
                // The whole picture is stretched to the size the layout holds, so a bitmap of
                // another size still fills its place in the block.
                Bitmap* pPicture = m_bChecked ? m_pChecked.get() : m_pUnchecked.get();
                content.DrawImage(pPicture, m_layout.GetPictureInBlock(), 0.0f, 0.0f,
                                  static_cast<REAL>(pPicture->GetWidth()), static_cast<REAL>(pPicture->GetHeight()),
                                  UnitPixel);
            }
            if (!m_strCaption.IsEmpty() && m_layout.m_pFont != nullptr) {
                // The rectangle is the measured caption: a rounding must
                // not wrap its last word away.
                StringFormat format(StringFormatFlagsNoWrap);
                format.SetAlignment(StringAlignmentCenter);
                const SolidBrush text{Color(look.text)};
                const SolidBrush shadow{Color(look.shadow)};
                DrawTextWithShadow(&content, m_strCaption, *m_layout.m_pFont, m_layout.m_rcCaption,
                                   m_layout.GetStyleShadowDx(), m_layout.GetStyleShadowDy(), &format, &text, &shadow);
            }
        }
        const PointF at = m_layout.GetBlockPixel();
        // Width and height are given explicitly because GDI+ would otherwise scale by the bitmap's
        // resolution. The whole-pixel position keeps the content from being blurred by
        // interpolation.
        g.DrawImage(pContent.get(), at.X, at.Y, static_cast<REAL>(nBlockWidth), static_cast<REAL>(nBlockHeight));
    }

    // The gloss lies over caption and picture.
    DrawFramedBackground(&g, m_layout.m_rcGloss, true, 0.0f, m_layout.m_fGlossRadius, gloss, gloss);
}

void CMorvexCheckBox::DrawContentLayer(Graphics* pGraphics)
{
    // The caller's clip is saved here and put back at the end, whatever the drawing in between
    // does to it.
    Region clip;
    pGraphics->GetClip(&clip);
    // With no image for the state, only the focus outline can appear.
    if (Bitmap* pImage = GetStateImage(GetShownState()))
        pGraphics->DrawImage(pImage, 0, 0, static_cast<INT>(pImage->GetWidth()), static_cast<INT>(pImage->GetHeight()));
    if (m_bFocused) {
        // Half a pixel in, so that all four sides fall on the panel's edge
        // pixels and none on the clip.
        RectF outline = m_layout.m_rcBackground;
        // A panel of 100 by 20 gives an outline of 99 by 19 starting at (0.5, 0.5).
        outline.Inflate(-0.5f, -0.5f);
        DrawRoundRect(pGraphics, outline, m_layout.m_fCornerRadius);
    }
    pGraphics->SetClip(&clip, CombineModeReplace);
}

// --- Input ------------------------------------------------------------------------------------

void CMorvexCheckBox::TrackLeave()
{
    // One request lasts until the leave message arrives, so further mouse messages do not repeat
    // it. If the request returns false, the next mouse message tries again.
    if (!m_bTrackLeave || m_bLeaveTracked)
        return;
    m_bLeaveTracked = RequestMouseLeave();
}

BOOL CMorvexCheckBox::InBounds(CPoint point) const
{
    const POINT pt{point.x, point.y};
    return ::PtInRect(&m_layout.m_rcBounds, pt);
}

void CMorvexCheckBox::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    // The look before and after is compared so that the stream of move messages causes a redraw
    // only when something visible changes.
    const CheckBoxState shown = GetShownState();
    m_bHover = InBounds(point);
    // Leaving the drawn box cancels the press: dragging out, back in and then releasing does not
    // toggle.
    if (!m_bHover)
        m_bPressed = FALSE;
    if (GetShownState() != shown)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexCheckBox::OnMouseLeave()
{
    const CheckBoxState shown = GetShownState();
    // Windows ends the tracking with this message, so the flag is cleared to let the next mouse
    // message ask for it again.
    m_bLeaveTracked = FALSE;
    m_bHover = FALSE;
    m_bPressed = FALSE;
    if (GetShownState() != shown)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
    Default();
}

void CMorvexCheckBox::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    // A press is recorded even when the control is not focusable. The disabled look hides it, and
    // OnLButtonUp refuses the click.
    const CheckBoxState shown = GetShownState();
    // Only a press on the drawn check box counts, not one beside it in
    // the window.
    if (InBounds(point))
        m_bPressed = TRUE;
    if (GetShownState() != shown)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexCheckBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The window class asks for double clicks: a quick second click is a
    // press like the first, so that it toggles again.
    OnLButtonDown(nFlags, point);
}

void CMorvexCheckBox::OnLButtonUp(UINT, CPoint point)
{
    TrackLeave();
    // Decided before the flag is cleared: a click needs a press that is still valid and a release
    // on the drawn box.
    const BOOL bClick = m_bFocusable && m_bPressed && InBounds(point);
    m_bPressed = FALSE;
    if (bClick) {
        Toggle();
        NotifyOwner();
    } else if (m_bHover) {
        // A release that is no click may still end the pressed look, so it is drawn again.
        PostToParent(WM_CTRL_REDRAW, 0, 0);
    }
}

void CMorvexCheckBox::OnMouseHover(UINT, CPoint)
{
    Default();
}

UINT CMorvexCheckBox::OnGetDlgCode()
{
    // Adds the button flag to the default answer, so that a dialog treats the control as a button
    // without losing the other flags.
    return static_cast<UINT>(Default()) | DLGC_BUTTON;
}

void CMorvexCheckBox::OnSetFocus(CWnd* pOldWnd)
{
    // The base handler runs first, so the test below sees the focus flag as that handler leaves
    // it.
    CMorvexControl::OnSetFocus(pOldWnd);
    // The focus outline shows at once.
    if (m_bFocused)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexCheckBox::OnKillFocus(CWnd* pNewWnd)
{
    // Remembered beforehand because the base handler may change the flag; the outline needs
    // removing only if it was there.
    const BOOL bHadFocus = m_bFocused;
    CMorvexControl::OnKillFocus(pNewWnd);
    // A key held while the focus left is released elsewhere.
    m_nKeyDown = 0;
    if (bHadFocus)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexCheckBox::OnKeyDown(UINT nChar, UINT, UINT)
{
    // The test for zero ignores auto-repeat and a second toggle key: with Space held, pressing
    // Enter changes nothing, and its release will not match either.
    if (IsToggleKey(nChar) && m_bFocusable && m_nKeyDown == 0) {
        m_nKeyDown = nChar;
        PostToParent(WM_CTRL_REDRAW, 0, 0);
    }
    Default();
}

void CMorvexCheckBox::OnKeyUp(UINT nChar, UINT, UINT)
{
    // Only the release of the key whose press came here: a key pressed
    // elsewhere (the Enter that closed a dialog in front) does nothing.
    if (IsToggleKey(nChar) && nChar == m_nKeyDown) {
        // Cleared before toggling so that the redraw shows the released look.
        m_nKeyDown = 0;
        // If the control stopped being focusable while the key was down, the release toggles
        // nothing and only the look is refreshed.
        if (m_bFocusable) {
            Toggle();
            NotifyOwner();
        } else {
            PostToParent(WM_CTRL_REDRAW, 0, 0);
        }
    }
    Default();
}
