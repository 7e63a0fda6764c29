/*
 * Renders the button's looks ahead into bitmaps, so that painting is little more than copying the
 * one GetShownState picks from the hover, press and key flags. Text, picture, style and size
 * changes go through m_layout first and RenderStateImages second, because the images are drawn
 * from the layout's rectangles, fonts and brushes. The mouse handlers keep m_bHover and
 * m_bPressed, the key handlers m_bKeyDown, and a release counts as a click if its own flag is
 * still set by then. Both ways end in OnClicked followed by the posted WM_CTRL_COMMAND.
 */
#include "controls/button/CMorvexButton.h"

#include "config/controls/ControlStyleClasses.h"
#include "config/dashboards/CMCSettings.h"
#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/themes/ContentThemeTables.h"
#include "db/CMOTable.h"
#include "db/CMPA_ParametersSet.h"
#include "db/CPersonHistoryHelper.h"
#include "model/CMainFrameAccess.h"
#include "model/gui/DrawingHelpers.h"
#include "platform/user/Input.h"
#include "res/resource.h"
#include "session/CMOFile.h"

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexButton, CMorvexPresentationControl)

BEGIN_MESSAGE_MAP(CMorvexButton, CMorvexPresentationControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYUP()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// Shared by key down and key up, so the two cannot disagree on which keys press the button.
bool IsClickKey(UINT nChar)
{
    return nChar == VK_SPACE || nChar == VK_RETURN;
}

}  // namespace

CMorvexButton::CMorvexButton()
    : CMorvexPresentationControl("")
{
    // Both pointers aim at parts of this same object, so there is nothing to release. SetText
    // assigns m_strCaption in place, and the layout sees the new text without being told again.
    m_pParams = &m_layout;
    m_layout.m_pCaption = &m_strCaption;
    m_bNotify = TRUE;
}

CMorvexButton::~CMorvexButton()
{
    // The layout is given the same bitmap that m_pPicture owns, so it must forget it before the
    // bitmap is deleted.
    m_layout.SetPicture(nullptr, 0.0f, 0.0f);
    m_pPicture.reset();
    FreeImages();
}

BOOL CMorvexButton::SupportsTheme(int nThemeId)
{
    return FindThemeRow(ThemeTableKind::Button, nThemeId) != nullptr;
}

const CRuntimeClass* CMorvexButton::GetThemeClass(int nThemeId)
{
    return FindThemeClass(ThemeTableKind::Button, nThemeId);
}

int CMorvexButton::GetThemeId() const
{
    // Without settings the id is 0, which matches none of the themes 201, 204 and 205, so the
    // theme actions stay off until a configuration is attached.
    return m_pSettings != nullptr ? m_pSettings->m_nThemeId : 0;
}

// --- Layout and style -----------------------------------------------------------

void CMorvexButton::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    // The fit comes first: it brings the frame size and scale that are compared below with those
    // of the last rendering.
    m_layout.FitToRect(pRect);
    // The looks are drawn at the panel's size and scale; a move alone
    // keeps them.
    if (m_layout.m_rcFrame.Width != m_renderedSize.Width || m_layout.m_rcFrame.Height != m_renderedSize.Height ||
        m_layout.m_fScale != m_fRenderedScale)
        RenderStateImages();
    CMorvexPresentationControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

void CMorvexButton::AttachButtonStyle()
{
    // A null style, or one of another kind, gives null here, and that null goes on to the layout.
    m_pButtonStyle = dynamic_cast<CMOMVX_ControlStyleButton*>(m_pStyle);
    m_layout.AttachStyle(m_pButtonStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    // A button that has its place keeps it: the style gives only the
    // design size.
    const RECT& rc = m_layout.m_rcWindow;
    // An empty rectangle means that no place has been given yet.
    if (rc.right > rc.left && rc.bottom > rc.top)
        m_layout.FitToRect(&rc);
    else
        m_layout.Recalculate();
}

void CMorvexButton::ResetContent()
{
    CMorvexPresentationControl::ResetContent();
    // The style pointer is held twice, here and in the layout. Both are cleared together, so that
    // neither goes on reading a style after the reset.
    m_pButtonStyle = nullptr;
    m_layout.m_pStyle = nullptr;
    m_layout.SetPicture(nullptr, 0.0f, 0.0f);
    m_pPicture.reset();
    FreeImages();
    m_bPressed = FALSE;
    m_bHover = FALSE;
    m_bKeyDown = FALSE;
    // Back to asking for the leave: without it a press would outlive the
    // pointer leaving the window.
    m_bTrackLeave = TRUE;
    m_bLeaveTracked = FALSE;
}

void CMorvexButton::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                                        LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample)
{
    // The base is handed the style first, because AttachButtonStyle reads it from m_pStyle. The
    // images come after that, since they need the finished layout.
    CMorvexPresentationControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    AttachButtonStyle();
    RenderStateImages();
    EnableSampleContent(bSample);
}

void CMorvexButton::FillSampleContent()
{
    CMorvexPresentationControl::FillSampleContent();
    SetPicture(LoadBitmapFromResource(IDR_PUSHPIN_PNG, "PNG"), kSamplePictureSize, kSamplePictureSize);
    SetText(kSampleCaption);
    // A button that is not focusable is shown in the disabled look, so the sample has to be made
    // focusable.
    SetFocusable(TRUE);
    RenderStateImages();
}

void CMorvexButton::ApplyStyle()
{
    AttachButtonStyle();
    RenderStateImages();
    DropBackgroundCache();
}

void CMorvexButton::SetText(const CString& text)
{
    // The layout reads the caption through its pointer to this string, so the text must be stored
    // before LayoutContent runs.
    m_strCaption = text;
    m_layout.LayoutContent();
    RenderStateImages();
}

void CMorvexButton::SetPicture(Bitmap* pBitmap, int nWidth, int nHeight)
{
    // The old bitmap leaves the layout before the reset below deletes it.
    m_layout.SetPicture(nullptr, 0.0f, 0.0f);
    m_pPicture.reset(pBitmap);
    float fWidth = static_cast<float>(nWidth);
    float fHeight = static_cast<float>(nHeight);
    // One missing direction drops both: a 48 by 24 bitmap set with the size 32 by 0 is laid out at
    // 48 by 24, not at 32 by 24.
    if (pBitmap != nullptr && (nWidth <= 0 || nHeight <= 0)) {
        fWidth = static_cast<float>(pBitmap->GetWidth());
        fHeight = static_cast<float>(pBitmap->GetHeight());
    }
    m_layout.SetPicture(pBitmap, fWidth, fHeight);
    m_layout.LayoutContent();
    RenderStateImages();
}

// --- Drawing ----------------------------------------------------------------------

void CMorvexButton::FreeImages()
{
    for (auto& pImage : m_images)
        pImage.reset();
    // A size no real panel has, so the next MoveToRect finds a difference and renders again.
    m_renderedSize = SizeF(-1.0f, -1.0f);
}

void CMorvexButton::RenderStateImages()
{
    FreeImages();
    ++m_nRenders;
    // Size and scale are noted before the empty-size exit, so MoveToRect does not try again while
    // the panel stays at the same empty size.
    m_renderedSize = SizeF(m_layout.m_rcFrame.Width, m_layout.m_rcFrame.Height);
    m_fRenderedScale = m_layout.m_fScale;
    const int nWidth = static_cast<int>(m_layout.m_rcFrame.Width);
    const int nHeight = static_cast<int>(m_layout.m_rcFrame.Height);
    if (nWidth <= 0 || nHeight <= 0)
        return;
    const CButtonLayoutParams& l = m_layout;
    for (const int nState : {BUTTON_STATE_DISABLED, BUTTON_STATE_NORMAL, BUTTON_STATE_HOVER, BUTTON_STATE_PRESSED}) {
        // The alpha channel leaves the pixels outside the rounded corners transparent when the
        // image is drawn over the background.
        auto pImage = std::make_unique<Bitmap>(nWidth, nHeight, PixelFormat32bppPARGB);
        // A bitmap that could not be made leaves its slot null. The other looks are still
        // rendered, and DrawContentLayer skips a null image.
        if (pImage->GetLastStatus() != Ok)
            continue;
        const ButtonStateLook& look = l.GetLook(nState);
        {
            // The inner block ends the Graphics before the image is moved into the array, so its
            // drawing is complete and it does not outlast its use of the bitmap.
            Graphics g(pImage.get());
            SetHighQualityRendering(&g);
            DrawFramedBackground(&g, l.m_rcFrame, true, l.m_fBorderWidth, l.m_fCornerRadius, look.fill, look.frame);
            if (m_pPicture) {
                // The whole bitmap, given in its own pixels, is stretched into the layout's
                // picture rectangle.
                g.DrawImage(m_pPicture.get(), l.m_rcPicture, 0.0f, 0.0f,
                            static_cast<REAL>(m_pPicture->GetWidth()), static_cast<REAL>(m_pPicture->GetHeight()),
                            UnitPixel);
            }
            if (l.HasCaption() && l.m_pFont) {
                DrawTextWithShadow(&g, m_strCaption, *l.m_pFont, l.m_rcText, l.m_fShadowDx, l.m_fShadowDy,
                                   l.m_pFormat.get(), l.GetTextBrush(nState), l.GetShadowBrush(nState));
            }
            // The gloss goes on last, so it lies over the picture and the caption as well as the
            // panel.
            FillPathGradient(&g, l.m_glossPath, l.m_rcGloss, look.gloss);
        }
        // The state number is the array index, so the BUTTON_STATE values must stay below
        // BUTTON_STATE_COUNT.
        m_images[static_cast<size_t>(nState)] = std::move(pImage);
    }
}

int CMorvexButton::GetShownState() const
{
    // Tested before the flags, so a hover or press left over from a usable time does not show on a
    // disabled button.
    if (!m_bFocusable)
        return BUTTON_STATE_DISABLED;
    if (m_bHover)
        return m_bPressed || m_bKeyDown ? BUTTON_STATE_PRESSED : BUTTON_STATE_HOVER;
    // Outside, a mouse press shows as normal; a held key still presses.
    return m_bKeyDown ? BUTTON_STATE_PRESSED : BUTTON_STATE_NORMAL;
}

void CMorvexButton::DrawContentLayer(Graphics* pGraphics)
{
    Region clip;
    pGraphics->GetClip(&clip);
    // The image is null for an empty panel or after a failed rendering; the focus outline below is
    // drawn all the same.
    if (Bitmap* pImage = m_images[static_cast<size_t>(GetShownState())].get()) {
        // The size is passed in pixels because GDI+ would otherwise scale the image by the
        // bitmap's resolution.
        pGraphics->DrawImage(pImage, 0, 0, static_cast<INT>(pImage->GetWidth()),
                             static_cast<INT>(pImage->GetHeight()));
    }
    if (m_bFocused) {
        // A one-pixel pen on the panel's outermost pixels all round: drawn
        // on the frame itself its right and bottom sides fall outside.
        const RectF& frame = m_layout.m_rcFrame;
        DrawRoundRect(pGraphics, RectF(frame.X, frame.Y, frame.Width - 1.0f, frame.Height - 1.0f),
                      m_layout.m_fCornerRadius);
    }
    pGraphics->SetClip(&clip, CombineModeReplace);
}

// --- Input -----------------------------------------------------------------------------

void CMorvexButton::TrackLeave()
{
    // Windows answers one request with one leave message, so the flag holds back further requests
    // until OnMouseLeave clears it. If a request fails the flag stays FALSE, and the next mouse
    // message asks again.
    if (!m_bTrackLeave || m_bLeaveTracked)
        return;
    m_bLeaveTracked = RequestMouseLeave();
}

BOOL CMorvexButton::IsInHitRect(CPoint point) const
{
    return ::PtInRect(&m_layout.m_rcHit, point);
}

void CMorvexButton::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    if (m_bFocusable && IsInHitRect(point))
        m_bPressed = TRUE;
    // Wherever in the window, and also while the button is not usable.
    if (GetThemeId() == BUTTON_THEME_DIALOG_HEADER)
        PostToParent(WM_CTRL_HEADER_PRESSED, 0, 0);
    Default();
}

void CMorvexButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The second press of a quick double click is a press like the first.
    OnLButtonDown(nFlags, point);
}

void CMorvexButton::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    if (m_bFocusable) {
        if (IsInHitRect(point)) {
            m_bHover = TRUE;
        } else {
            m_bHover = FALSE;
            // Dragging off the hit rectangle cancels the press for good: coming back with the
            // mouse button still held shows the hover look, and the release is no click.
            m_bPressed = FALSE;
        }
    }
    Default();
}

void CMorvexButton::OnMouseLeave()
{
    // The request is used up by this message; clearing the flag lets the next mouse message ask
    // again.
    m_bLeaveTracked = FALSE;
    m_bPressed = FALSE;
    m_bHover = FALSE;
    Default();
}

void CMorvexButton::OnLButtonUp(UINT, CPoint point)
{
    TrackLeave();
    if (m_bFocusable && IsInHitRect(point) && m_bPressed) {
        // OnClicked runs to its end here, while the posted notification is handled later. The
        // message carries the button itself, so the target can tell which one was clicked.
        OnClicked();
        PostToTarget(WM_CTRL_COMMAND, reinterpret_cast<WPARAM>(this), 0);
        const int nTheme = GetThemeId();
        if (nTheme == BUTTON_THEME_HISTORY_SHIFT_LEFT || nTheme == BUTTON_THEME_HISTORY_SHIFT_RIGHT)
            StepPersonHistory(nTheme == BUTTON_THEME_HISTORY_SHIFT_RIGHT);
        m_bPressed = FALSE;
    }
    Default();
}

UINT CMorvexButton::OnGetDlgCode()
{
    // The button flag is added to the default answer instead of replacing it, so the keys asked
    // for there are kept.
    return static_cast<UINT>(Default()) | DLGC_BUTTON;
}

void CMorvexButton::OnKeyDown(UINT nChar, UINT, UINT)
{
    // A button that is not usable takes no key press to release later.
    if (IsClickKey(nChar) && m_bFocusable)
        m_bKeyDown = TRUE;
    Default();
}

void CMorvexButton::OnKeyUp(UINT nChar, UINT, UINT)
{
    // Only the release of a press this button saw: a key-up whose key-down
    // went elsewhere (the Enter that closed the dialog in front) is no click.
    if (IsClickKey(nChar) && m_bKeyDown) {
        // Cleared even if the button became unusable while the key was held: there is no click
        // then, but no held key is left behind either.
        m_bKeyDown = FALSE;
        if (m_bFocusable) {
            OnClicked();
            PostToTarget(WM_CTRL_COMMAND, reinterpret_cast<WPARAM>(this), 0);
        }
    }
    Default();
}

void CMorvexButton::OnKillFocus(CWnd* pNewWnd)
{
    // The held key's release will reach the new focus, not this button.
    m_bKeyDown = FALSE;
    CMorvexPresentationControl::OnKillFocus(pNewWnd);
}

// Empty here; a derived class puts its own action in, and the notification is posted either way.
void CMorvexButton::OnClicked()
{
}

void CMorvexButton::StepPersonHistory(BOOL bForward)
{
    CMPA_ParametersSet* pSettings = g_pMPA_ParametersSet;
    // With the history filter switched off there is no interval to move, so the click does nothing
    // more.
    if (pSettings == nullptr || pSettings->GetParameterInt("PersonHistory_Filtered") == 0)
        return;
    CPersonHistoryHelper helper(pSettings);
    helper.Load();
    const BOOL bStepped = bForward ? helper.StepForward() : helper.StepBack();
    // When no step was made the filter stays as it is and is not applied again.
    if (!bStepped)
        return;
    const CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    // Null without a main frame, without an active object, or when that object is of another kind.
    // The step is still made, but there is no list to filter.
    if (auto* pFiles = dynamic_cast<CMOFiles*>(pFrame != nullptr ? pFrame->GetActiveFileObject() : nullptr))
        pFiles->ApplyPersonHistoryFilter();
}
