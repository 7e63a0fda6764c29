#include "controls/coloredit/CMorvexColorEditPicker.h"

#include "controls/base/ControlMessages.h"
#include "controls/drawing/ControlDrawing.h"
#include "model/gui/DrawingHelpers.h"

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexColorEditPicker, CMorvexControl)

BEGIN_MESSAGE_MAP(CMorvexColorEditPicker, CMorvexControl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

// Row by row; each entry COLORREF order, alpha FF.
const CMorvexColorEditPicker::Palette CMorvexColorEditPicker::kPalette = {
    0xFF000000, 0xFF002AA5, 0xFF404000, 0xFF005500, 0xFF5E0000, 0xFF8B0000, 0xFF82004B, 0xFF282828,
    0xFF00008B, 0xFF2068FF, 0xFF008B8B, 0xFF009300, 0xFF8E8E38, 0xFFFF0000, 0xFFC07B7B, 0xFF666666,
    0xFF0000FF, 0xFF5BADFF, 0xFF32CD32, 0xFF71B33C, 0xFFD4FF7F, 0xFFC09E7D, 0xFF800080, 0xFF7F7F7F,
    0xFFCBC0FF, 0xFF00D7FF, 0xFF00FFFF, 0xFF00FF00, 0xFFD0E040, 0xFFFFFFC0, 0xFF480048, 0xFFC0C0C0,
    0xFFE1E4FF, 0xFF8CB4D2, 0xFFE0FFFF, 0xFF98FB98, 0xFFEEEEAF, 0xFF8B8368, 0xFFFAE6E6, 0xFFFFFFFF,
};

CMorvexColorEditPicker::CMorvexColorEditPicker()
    : CMorvexColorEditPicker("ColorEditPicker", nullptr)
{
}

CMorvexColorEditPicker::CMorvexColorEditPicker(LPCTSTR lpszCaption,
                                               std::unique_ptr<CColorEditPickerLayoutParams> pLayout)
    : CMorvexControl(lpszCaption)
    , m_pLayout(std::move(pLayout))
{
    if (!m_pLayout)
        m_pLayout = std::make_unique<CColorEditPickerLayoutParams>(&m_buttons, &m_strCaption);
    m_pLayout->m_pButtons = &m_buttons;
    m_pLayout->m_pCaption = &m_strCaption;
    m_pParams = m_pLayout.get();
}

CMorvexColorEditPicker::~CMorvexColorEditPicker()
{
    // The window goes while the layout its handlers reach is alive.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// --- Configuration ---------------------------------------------------------------

void CMorvexColorEditPicker::MoveToRect(const RECT* pRect, BOOL bRepaint)
{
    if (pRect == nullptr)
        return;
    m_pLayout->FitToRect(pRect);
    CMorvexControl::MoveToRect(pRect, bRepaint);
    DropBackgroundCache();
}

void CMorvexColorEditPicker::ResetContent()
{
}

void CMorvexColorEditPicker::AttachPickerStyle()
{
    m_pLayout->AttachStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    // A placed picker keeps its place: the style gives the design size.
    m_pLayout->Refit();
}

void CMorvexColorEditPicker::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings,
                                                 CMorvexObj* pItem, LPCTSTR lpszKey, LPCTSTR lpszCaption,
                                                 BOOL bSample)
{
    CMorvexControl::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, bSample);
    AttachPickerStyle();
    FillPalette();
    EnableSampleContent(bSample);
}

void CMorvexColorEditPicker::FillSampleContent()
{
    SetText(kSampleCaption);
}

void CMorvexColorEditPicker::ApplyStyle()
{
    AttachPickerStyle();
    DropBackgroundCache();
}

void CMorvexColorEditPicker::SetText(const CString& text)
{
    m_strCaption = text;
    m_pLayout->Recalculate();
    DropBackgroundCache();
}

void CMorvexColorEditPicker::FillPalette()
{
    const Palette& palette = GetPalette();
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i].SetColor(palette[i]);
}

void CMorvexColorEditPicker::SetLeaveTracking(BOOL bWanted)
{
    m_bTrackLeave = bWanted;
    if (!bWanted && m_bLeaveTracked) {
        m_bLeaveTracked = FALSE;
        SetCells(ColorCell{}, ColorCell{});
    }
}

void CMorvexColorEditPicker::AttachToOwner(CMOMVX_ControlStyle* pStyle, CWnd* pOwner)
{
    SetPopupOwner(pOwner);
    AttachConfiguration(pStyle, nullptr, nullptr, "", "", FALSE);
}

// --- Drawing ---------------------------------------------------------------------

ColorCellState CMorvexColorEditPicker::GetCellState(const ColorCell& cell) const
{
    if (cell == m_selected)
        return ColorCellState::Selected;
    if (cell == m_pressed)
        return ColorCellState::Pressed;
    if (cell == m_hover)
        return ColorCellState::Hover;
    return ColorCellState::Normal;
}

void CMorvexColorEditPicker::DrawBackgroundLayer(Graphics* pGraphics)
{
    const CColorEditPickerLayoutParams& layout = *m_pLayout;
    const int nWidth = static_cast<int>(layout.m_rcBackground.Width);
    const int nHeight = static_cast<int>(layout.m_rcBackground.Height);
    if (GetBackgroundCache() == nullptr && nWidth > 0 && nHeight > 0) {
        auto* pCache = new Bitmap(nWidth, nHeight, PixelFormat32bppPARGB);
        {
            Graphics g(pCache);
            SetHighQualityRendering(&g);
            DrawFramedBackground(&g, layout.m_rcBackground, true, layout.m_fFrameWidth, layout.m_fCornerRadius,
                                 layout.m_fill, layout.m_frame);
            if (!layout.m_bTitleEmpty && layout.m_pFont != nullptr) {
                const SolidBrush text{Color(layout.m_textColor)};
                const SolidBrush shadow{Color(layout.m_shadowColor)};
                DrawTextWithShadow(&g, m_strCaption, *layout.m_pFont, layout.m_rcTitle, layout.m_fShadowOffset,
                                   layout.m_fShadowOffset, layout.m_pFormat.get(), &text, &shadow);
            }
        }
        SetBackgroundCache(pCache);
    }
    if (Bitmap* pCache = GetBackgroundCache())
        pGraphics->DrawImage(pCache, 0, 0, static_cast<INT>(pCache->GetWidth()), static_cast<INT>(pCache->GetHeight()));
}

void CMorvexColorEditPicker::DrawContentLayer(Graphics* pGraphics)
{
    const CColorEditPickerLayoutParams& layout = *m_pLayout;
    for (int r = 0; r < CColorEditPickerLayoutParams::kRows; ++r) {
        for (int c = 0; c < CColorEditPickerLayoutParams::kColumns; ++c) {
            const ColorCellState state = GetCellState(ColorCell{r, c});
            const CColorEditPickerLayoutParams::CellLook& look = layout.GetCellLook(state);
            const CMColorEditPickerBtn& button = GetButton(r, c);
            DrawFramedBackground(pGraphics, button.m_rcButton, false, layout.m_fButtonFrameWidth,
                                 layout.m_fButtonCornerRadius, look.fill, look.frame);
            DrawFramedBackground(pGraphics, button.m_rcSwatch, false, layout.m_fSwatchFrameWidth,
                                 layout.m_fSwatchCornerRadius, button.GetGradient(state), look.swatchFrame);
        }
    }
}

// --- Input -------------------------------------------------------------------------

void CMorvexColorEditPicker::TrackLeave()
{
    if (m_bTrackLeave && !m_bLeaveTracked)
        m_bLeaveTracked = RequestMouseLeave();
}

void CMorvexColorEditPicker::SetCells(const ColorCell& hover, const ColorCell& pressed)
{
    const bool bChanged = hover != m_hover || pressed != m_pressed;
    m_hover = hover;
    m_pressed = pressed;
    if (bChanged)
        PostToParent(WM_CTRL_REDRAW, 0, 0);
}

void CMorvexColorEditPicker::OnMouseMove(UINT, CPoint point)
{
    TrackLeave();
    const ColorCell hover = m_pLayout->HitTest(point.x, point.y);
    // Off the pressed swatch the press is gone, also on the way back.
    SetCells(hover, m_pressed != hover ? ColorCell{} : m_pressed);
}

void CMorvexColorEditPicker::OnLButtonDown(UINT, CPoint point)
{
    TrackLeave();
    SetCells(m_hover, m_pLayout->HitTest(point.x, point.y));
}

void CMorvexColorEditPicker::OnLButtonUp(UINT, CPoint point)
{
    TrackLeave();
    if (!m_pressed.IsSet())
        return;
    const ColorCell pressed = m_pressed;
    SetCells(m_hover, ColorCell{});
    if (pressed == m_selected || m_pLayout->HitTest(point.x, point.y) != pressed)
        return;
    m_selected = pressed;
    PostToTarget(WM_COLOR_PICKED, reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(GetButton(pressed.nRow, pressed.nColumn).GetColor()));
}

void CMorvexColorEditPicker::OnMouseLeave()
{
    m_bLeaveTracked = FALSE;
    SetCells(ColorCell{}, ColorCell{});
    Default();
}
