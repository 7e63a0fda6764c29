/*
 * Fits the colour edit pop-up to a grid by giving it another palette, another layout class and
 * sizes taken from the grid. AttachToGrid stores the grid's pointers first and then attaches the
 * configuration, which sizes the layout through InitGridLayout; ApplyStyle repeats that sizing
 * after a style change. A picker that was given no grid layout builds one of its own from the
 * style. SelectColor only moves the selection mark, and GetPreferredSize reads the draw size held
 * in the layout.
 */
#include "controls/dashgrid/CMorvexGridColorPicker.h"

#include "controls/colorpicker/CMorvexColorPicker.h"
#include "controls/dashgrid/CGridColorPickerLayoutParams.h"
#include "controls/dashgrid/CGridLayoutParams.h"
#include "controls/dashgrid/CMCS_GridColorPicker.h"

#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNCREATE(CMorvexGridColorPicker, CMorvexColorEditPicker)

// No handlers of its own: the pop-up's serve it.
BEGIN_MESSAGE_MAP(CMorvexGridColorPicker, CMorvexColorEditPicker)
END_MESSAGE_MAP()

CMorvexGridColorPicker::CMorvexGridColorPicker()
    : CMorvexColorEditPicker("GridColorPicker", std::make_unique<CGridColorPickerLayoutParams>())
{
}

CMorvexGridColorPicker::~CMorvexGridColorPicker()
{
    // The window goes here because the settings and the picker's own grid layout are still alive
    // and virtual calls still reach this class; neither holds once the base destructors run.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

const CMorvexColorEditPicker::Palette& CMorvexGridColorPicker::GetPalette() const
{
    return CMorvexColorPicker::kPickerPalette;
}

const CGridColorPickerLayoutParams& CMorvexGridColorPicker::GetGridPickerLayout() const
{
    // The cast holds because the constructor hands the base a CGridColorPickerLayoutParams.
    return static_cast<const CGridColorPickerLayoutParams&>(*m_pLayout);
}

void CMorvexGridColorPicker::AttachToGrid(CMOMVX_ControlStyle* pStyle, const CGridLayoutParams* pGridLayout,
                                          CGridCell* pCell, CWnd* pGrid)
{
    m_pCell = pCell;
    // Has to be set before AttachConfiguration below, whose InitGridLayout would otherwise find
    // null and build a stand-alone layout.
    m_pGridLayout = pGridLayout;
    SetPopupOwner(pGrid);
    if (!m_pPickerSettings)
        m_pPickerSettings = std::make_unique<CMCS_GridColorPicker>();
    AttachConfiguration(pStyle, m_pPickerSettings.get(), nullptr, "", "", FALSE);
}

void CMorvexGridColorPicker::InitGridLayout()
{
    if (m_pGridLayout == nullptr || m_pOwnGridLayout) {
        m_pOwnGridLayout = std::make_unique<CGridLayoutParams>();
        m_pOwnGridLayout->TakeStyle(m_pStyle, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
        m_pOwnGridLayout->Recalculate();
        m_pGridLayout = m_pOwnGridLayout.get();
    }
    auto& layout = static_cast<CGridColorPickerLayoutParams&>(*m_pLayout);
    layout.Init(m_pStyle, m_pGridLayout, GetSafeHwnd() != nullptr ? new Graphics(m_hWnd) : nullptr);
    layout.Recalculate();
}

void CMorvexGridColorPicker::AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings,
                                                 CMorvexObj* pItem, LPCTSTR lpszKey, LPCTSTR lpszCaption,
                                                 BOOL bSample)
{
    // The pop-up's attachment fills the palette; the sample text comes
    // after the grid's sizes are in.
    CMorvexColorEditPicker::AttachConfiguration(pStyle, pSettings, pItem, lpszKey, lpszCaption, FALSE);
    InitGridLayout();
    EnableSampleContent(bSample);
}

void CMorvexGridColorPicker::ApplyStyle()
{
    CMorvexColorEditPicker::ApplyStyle();
    InitGridLayout();
    DropBackgroundCache();
}

BOOL CMorvexGridColorPicker::SelectColor(DWORD dwColor)
{
    for (int r = 0; r < CColorEditPickerLayoutParams::kRows; ++r) {
        for (int c = 0; c < CColorEditPickerLayoutParams::kColumns; ++c) {
            if (GetButton(r, c).GetColor() == dwColor) {
                m_selected = ColorCell{r, c};
                return TRUE;
            }
        }
    }
    m_selected = ColorCell{};
    return FALSE;
}

RECT CMorvexGridColorPicker::GetPreferredSize() const
{
    // Rounded up so that a fraction still gets its pixel: a width of 180.2 gives 181.
    return RECT{0, 0, static_cast<LONG>(std::ceil(m_pLayout->m_fDrawWidth)),
                static_cast<LONG>(std::ceil(m_pLayout->m_fDrawHeight))};
}
