/*
 * Lets the user pick a colour, through a native chooser when one is available and otherwise in a
 * dialog built in memory. The dialog holds the choice twice, as RGB in m_current and as hue,
 * luminance and saturation. Swatches and the RGB fields go through SelectColor, the spectrum, the
 * luminance bar and the HLS fields through SetHls; both refresh the fields and repaint the picker.
 * Custom colours are edited in a working copy, m_custom, and reach the caller's array only in
 * OnOK.
 */
#include "platform/afx/CColorDialog.h"

#include "platform/user/DialogManager.h"

#include "platform/display/NativeDialogs.h"
#include "platform/user/Input.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

BEGIN_MESSAGE_MAP(CColorDialog, CDialog)
    ON_WM_DRAWITEM()
    ON_BN_CLICKED(CColorDialog::IDC_DEFINE, &CColorDialog::OnDefine)
    ON_BN_CLICKED(CColorDialog::IDC_ADD, &CColorDialog::OnAdd)
    ON_CONTROL_RANGE(BN_CLICKED, CColorDialog::IDC_BASIC_FIRST,
                     CColorDialog::IDC_CUSTOM_FIRST + CColorDialog::kCustomCount - 1, &CColorDialog::OnSwatch)
    ON_CONTROL(STN_CLICKED, CColorDialog::IDC_SPECTRUM, &CColorDialog::OnSpectrumClicked)
    ON_CONTROL(STN_CLICKED, CColorDialog::IDC_LUMBAR, &CColorDialog::OnLumBarClicked)
    ON_CONTROL_RANGE(EN_CHANGE, CColorDialog::IDC_HUE, CColorDialog::IDC_BLUE, &CColorDialog::OnEditChange)
END_MESSAGE_MAP()

namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
// Greys have no hue, so RGBtoHLS reports this one, 240 * 2 / 3 = 160, for them.
constexpr int kHueUndefined = kHlsMax * 2 / 3;

// Dialog units of our layout: the basic panel on the left, the picker
// beside it when the dialog is fully open.
constexpr SHORT kCollapsedWidth = 148;
constexpr SHORT kFullWidth = 300;
constexpr SHORT kHeight = 188;
constexpr SHORT kCellX = 17;
constexpr SHORT kCellY = 14;

// Session colours: what the caller gets without an array of its own.
COLORREF g_savedCustom[CColorDialog::kCustomCount] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
};

// The index here is the swatch's offset from IDC_BASIC_FIRST, eight to a row on screen, so two
// lines of this table make one row.
const COLORREF kBasic[CColorDialog::kBasicCount] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255), RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0), RGB(255, 255, 0), RGB(128, 255, 0), RGB(0, 255, 64),
    RGB(0, 255, 255), RGB(0, 128, 192), RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64), RGB(255, 128, 64), RGB(0, 255, 0), RGB(0, 128, 128),
    RGB(0, 64, 128), RGB(128, 128, 255), RGB(128, 0, 64), RGB(255, 0, 128),
    RGB(128, 0, 0), RGB(255, 128, 0), RGB(0, 128, 0), RGB(0, 128, 64),
    RGB(0, 0, 255), RGB(0, 0, 160), RGB(128, 0, 128), RGB(128, 0, 255),
    RGB(64, 0, 0), RGB(128, 64, 0), RGB(0, 64, 0), RGB(0, 64, 64),
    RGB(0, 0, 128), RGB(0, 0, 64), RGB(64, 0, 64), RGB(64, 0, 128),
    RGB(0, 0, 0), RGB(128, 128, 0), RGB(128, 128, 64), RGB(128, 128, 128),
    RGB(64, 128, 128), RGB(192, 192, 192), RGB(64, 0, 64), RGB(255, 255, 255),
};

// Tells Expand which controls to show and hide. A control added to the picker side must be listed
// here or take an id in the label range, or it can still get the focus while the dialog is
// collapsed.
bool IsPickerControl(int id)
{
    switch (id) {
    case CColorDialog::IDC_SPECTRUM:
    case CColorDialog::IDC_LUMBAR:
    case CColorDialog::IDC_SAMPLE:
    case CColorDialog::IDC_HUE:
    case CColorDialog::IDC_SAT:
    case CColorDialog::IDC_LUM:
    case CColorDialog::IDC_RED:
    case CColorDialog::IDC_GREEN:
    case CColorDialog::IDC_BLUE:
    case CColorDialog::IDC_ADD:
        return true;
    default:
        return id >= 0x2A0 && id < 0x2B0;   // the picker's labels
    }
}

// Lays out the dialog at full width in dialog units; OnInitDialog narrows it through Expand when
// the picker is not wanted. The order of the items is also the tab order.
DialogTemplate ColorTemplate()
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 40;
    t.y = 30;
    t.cx = kFullWidth;
    t.cy = kHeight;
    t.caption = "Color";
    t.hasFont = true;
    t.font.pointSize = 8;
    t.font.face = "MS Shell Dlg";
    auto& items = t.items;
    items.push_back(DialogControl("STATIC", "&Basic colors:", 0xFFFF, SS_LEFT, 4, 4, 140, 9));
    for (int i = 0; i < CColorDialog::kBasicCount; ++i) {
        DWORD style = BS_OWNERDRAW;
        // Only the first swatch starts a group and is a tab stop, so Tab enters the block once and
        // the arrow keys move inside it.
        if (i == 0)
            style |= WS_GROUP | WS_TABSTOP;
        // Swatch 10, for example, is column 2 of row 1, at x = 4 + 2 * 17 = 38 and y = 14 + 1 * 14
        // = 28.
        items.push_back(DialogControl("BUTTON", "", CColorDialog::IDC_BASIC_FIRST + i, style,
                                static_cast<SHORT>(4 + (i % 8) * kCellX), static_cast<SHORT>(14 + (i / 8) * kCellY),
                                14, 11));
    }
    items.push_back(DialogControl("STATIC", "&Custom colors:", 0xFFFF, SS_LEFT, 4, 104, 140, 9));
    for (int i = 0; i < CColorDialog::kCustomCount; ++i) {
        DWORD style = BS_OWNERDRAW;
        if (i == 0)
            style |= WS_GROUP | WS_TABSTOP;
        items.push_back(DialogControl("BUTTON", "", CColorDialog::IDC_CUSTOM_FIRST + i, style,
                                static_cast<SHORT>(4 + (i % 8) * kCellX), static_cast<SHORT>(114 + (i / 8) * kCellY),
                                14, 11));
    }
    items.push_back(DialogControl("BUTTON", "&Define Custom Colors >>", CColorDialog::IDC_DEFINE,
                            DWORD{BS_PUSHBUTTON} | WS_GROUP | WS_TABSTOP, 4, 148, 138, 14));
    items.push_back(DialogControl("BUTTON", "OK", IDOK, DWORD{BS_DEFPUSHBUTTON} | WS_GROUP | WS_TABSTOP, 4, 168, 44, 14));
    items.push_back(DialogControl("BUTTON", "Cancel", IDCANCEL, DWORD{BS_PUSHBUTTON} | WS_TABSTOP, 52, 168, 44, 14));

    // The picker.
    items.push_back(DialogControl("STATIC", "", CColorDialog::IDC_SPECTRUM, DWORD{SS_OWNERDRAW} | SS_NOTIFY, 152, 4, 118, 116));
    items.push_back(DialogControl("STATIC", "", CColorDialog::IDC_LUMBAR, DWORD{SS_OWNERDRAW} | SS_NOTIFY, 278, 4, 16, 116));
    items.push_back(DialogControl("STATIC", "", CColorDialog::IDC_SAMPLE, SS_OWNERDRAW, 152, 124, 40, 26));
    items.push_back(DialogControl("STATIC", "Color|Solid", 0x2A0, SS_CENTER, 150, 152, 44, 9));
    struct Field {
        const char* label;
        UINT id;
        SHORT x, y;
    };
    const Field fields[] = {
        {"Hu&e:", CColorDialog::IDC_HUE, 196, 124}, {"&Sat:", CColorDialog::IDC_SAT, 196, 138},
        {"&Lum:", CColorDialog::IDC_LUM, 196, 152}, {"&Red:", CColorDialog::IDC_RED, 246, 124},
        {"&Green:", CColorDialog::IDC_GREEN, 246, 138}, {"Bl&ue:", CColorDialog::IDC_BLUE, 246, 152},
    };
    DWORD label = 0x2A1;
    for (const Field& f : fields) {
        items.push_back(DialogControl("STATIC", f.label, label++, SS_RIGHT, f.x, static_cast<SHORT>(f.y + 2), 22, 9));
        items.push_back(DialogControl("EDIT", "", f.id, DWORD{WS_BORDER} | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL,
                                static_cast<SHORT>(f.x + 24), f.y, 20, 12));
    }
    items.push_back(DialogControl("BUTTON", "&Add to Custom Colors", CColorDialog::IDC_ADD,
                            DWORD{BS_PUSHBUTTON} | WS_GROUP | WS_TABSTOP, 152, 168, 142, 14));
    return t;
}

// Gives one channel, on the 0..240 scale: rising from n1 to n2 over the first sixth of the circle,
// n2 up to the half, falling back by two thirds and n1 for the rest. HLStoRGB passes hues shifted
// by a third of a turn, so one wrap either way is enough. Adding kHlsMax / 12, half the divisor,
// rounds to nearest.
int HueToRgb(int n1, int n2, int hue)
{
    if (hue < 0)
        hue += kHlsMax;
    if (hue > kHlsMax)
        hue -= kHlsMax;
    if (hue < kHlsMax / 6)
        return n1 + (((n2 - n1) * hue + (kHlsMax / 12)) / (kHlsMax / 6));
    if (hue < kHlsMax / 2)
        return n2;
    if (hue < (kHlsMax * 2) / 3)
        return n1 + (((n2 - n1) * (((kHlsMax * 2) / 3) - hue) + (kHlsMax / 12)) / (kHlsMax / 6));
    return n1;
}

// Shrinks r by the two frame pixels on each side, so the caller goes on with the inner area.
// ClickedPoint counts on the same two pixels; both must change together.
void DrawSunken(CDC& dc, CRect& r)
{
    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    r.DeflateRect(1, 1);
    dc.Draw3dRect(&r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNFACE));
    r.DeflateRect(1, 1);
}

}  // namespace

const COLORREF* CColorDialog::BasicColors()
{
    return kBasic;
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    return g_savedCustom;
}

// Converts to hue 0..239 and luminance and saturation 0..240 in rounded integer steps. RGB(255,
// 128, 0) has cMax 255 and cMin 0, so lum is 61455 / 510 = 120 and sat is 61327 / 255 = 240; the
// red, green and blue deltas are 0, 20 and 40, which gives hue 40 - 20 = 20.
void CColorDialog::RGBtoHLS(COLORREF rgb, int& hue, int& lum, int& sat)
{
    const int r = GetRValue(rgb);
    const int g = GetGValue(rgb);
    const int b = GetBValue(rgb);
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    lum = (((cMax + cMin) * kHlsMax) + kRgbMax) / (2 * kRgbMax);
    if (cMax == cMin) {
        sat = 0;
        hue = kHueUndefined;
        return;
    }
    // Neither divisor can be zero: the channels differ here, so cMax + cMin lies strictly between
    // 0 and 510.
    if (lum <= kHlsMax / 2)
        sat = (((cMax - cMin) * kHlsMax) + ((cMax + cMin) / 2)) / (cMax + cMin);
    else
        sat = (((cMax - cMin) * kHlsMax) + ((2 * kRgbMax - cMax - cMin) / 2)) / (2 * kRgbMax - cMax - cMin);
    const int span = cMax - cMin;
    const int rDelta = (((cMax - r) * (kHlsMax / 6)) + (span / 2)) / span;
    const int gDelta = (((cMax - g) * (kHlsMax / 6)) + (span / 2)) / span;
    const int bDelta = (((cMax - b) * (kHlsMax / 6)) + (span / 2)) / span;
    if (r == cMax)
        hue = bDelta - gDelta;
    else if (g == cMax)
        hue = (kHlsMax / 3) + rDelta - bDelta;
    else
        hue = ((2 * kHlsMax) / 3) + gDelta - rDelta;
    // Reds leaning to blue come out negative: RGB(255, 0, 128) gives 20 - 40 = -20, which becomes
    // 220.
    if (hue < 0)
        hue += kHlsMax;
    // The scale shows 0..239: a full turn is red again.
    if (hue >= kHlsMax)
        hue -= kHlsMax;
}

// Undoes RGBtoHLS up to rounding. Hue 20, luminance 120 and saturation 240 give magic2 = 240 and
// magic1 = 0; red is read at hue 100 and gives 255, green at 20 gives 128, and blue at -60,
// wrapped to 180, gives 0.
COLORREF CColorDialog::HLStoRGB(int hue, int lum, int sat)
{
    if (sat == 0) {
        const int v = (lum * kRgbMax) / kHlsMax;
        return RGB(v, v, v);
    }
    const int magic2 = lum <= kHlsMax / 2 ? (lum * (kHlsMax + sat) + (kHlsMax / 2)) / kHlsMax
                                          : lum + sat - ((lum * sat) + (kHlsMax / 2)) / kHlsMax;
    const int magic1 = 2 * lum - magic2;
    auto channel = [&](int h) {
        return std::clamp((HueToRgb(magic1, magic2, h) * kRgbMax + (kHlsMax / 2)) / kHlsMax, 0, 255);
    };
    return RGB(channel(hue + kHlsMax / 3), channel(hue), channel(hue - kHlsMax / 3));
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    m_cc.rgbResult = clrInit;
    m_cc.Flags = dwFlags;
    if (clrInit != 0)
        m_cc.Flags |= CC_RGBINIT;
    // Points at the session array, which outlives the dialog: colours accepted with OK are there
    // for the next dialog that uses it.
    m_cc.lpCustColors = GetSavedCustomColors();
}

INT_PTR CColorDialog::DoModal()
{
    if (m_cc.lpCustColors == nullptr)
        m_cc.lpCustColors = GetSavedCustomColors();
    // The native chooser gets the owner and the starting colour. Chosen and Cancelled end the call
    // here; only NotAvailable goes on to the dialog below. A cancel leaves rgbResult as it was.
    if (display::CNativeDialogs* native = display::GetNativeDialogs()) {
        display::ColorChooserRequest request;
        request.owner = m_cc.hwndOwner != nullptr ? m_cc.hwndOwner : GetModalOwner();
        request.initial = (m_cc.Flags & CC_RGBINIT) != 0 ? m_cc.rgbResult : RGB(0, 0, 0);
        COLORREF chosen = request.initial;
        switch (native->ChooseColor(request, chosen)) {
        case display::ChooserResult::Chosen:
            m_cc.rgbResult = chosen & 0x00FFFFFF;
            return IDOK;
        case display::ChooserResult::Cancelled:
            return IDCANCEL;
        case display::ChooserResult::NotAvailable:
            break;
        }
    }
    InitModalIndirect(ColorTemplate(), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CColorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    std::copy_n(m_cc.lpCustColors, kCustomCount, m_custom);
    m_customNext = 0;
    for (UINT id : {IDC_HUE, IDC_SAT, IDC_LUM, IDC_RED, IDC_GREEN, IDC_BLUE})
        SendDlgItemMessage(static_cast<int>(id), EM_LIMITTEXT, 3);
    const COLORREF start = (m_cc.Flags & CC_RGBINIT) != 0 ? (m_cc.rgbResult & 0x00FFFFFF) : RGB(0, 0, 0);
    SelectColor(start, 0);

    // The swatch that holds the starting colour is selected and focused.
    m_selectedSwatch = -1;
    // The first match wins and basic colours come before custom ones: white picks the basic swatch
    // even while custom slots are white too.
    for (int i = 0; i < kBasicCount && m_selectedSwatch < 0; ++i)
        if (kBasic[i] == start)
            m_selectedSwatch = static_cast<int>(IDC_BASIC_FIRST) + i;
    for (int i = 0; i < kCustomCount && m_selectedSwatch < 0; ++i)
        if (m_custom[i] == start)
            m_selectedSwatch = static_cast<int>(IDC_CUSTOM_FIRST) + i;

    if ((m_cc.Flags & CC_PREVENTFULLOPEN) != 0)
        GetDlgItem(IDC_DEFINE)->EnableWindow(FALSE);
    Expand((m_cc.Flags & CC_FULLOPEN) != 0 && (m_cc.Flags & CC_PREVENTFULLOPEN) == 0);
    if (m_selectedSwatch >= 0) {
        GotoDlgCtrl(GetDlgItem(m_selectedSwatch));
        // The focus is already set, so FALSE keeps the dialog manager from moving it to the first
        // tab stop.
        return FALSE;
    }
    return TRUE;
}

// Copies the custom colours and the result out before the base class closes the dialog. Cancel
// does not pass here, so it discards added colours. lpCustColors must have room for kCustomCount
// entries.
void CColorDialog::OnOK()
{
    std::copy_n(m_custom, kCustomCount, m_cc.lpCustColors);
    m_cc.rgbResult = m_current;
    CDialog::OnOK();
}

void CColorDialog::Expand(bool full)
{
    m_full = full;
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
        if (IsPickerControl(child->GetDlgCtrlID()))
            child->ShowWindow(full ? SW_SHOW : SW_HIDE);
    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    CRect width(0, 0, full ? kFullWidth : kCollapsedWidth, kHeight);
    MapDialogRect(&width);
    // The template width covers the client area only, so the frame is added as the difference
    // between window and client width, both measured before the resize.
    SetWindowPos(nullptr, 0, 0, width.Width() + window.Width() - client.Width(), window.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (full) {
        GetDlgItem(IDC_DEFINE)->EnableWindow(FALSE);
        RedrawPicker();
    }
}

void CColorDialog::OnDefine()
{
    if ((m_cc.Flags & CC_PREVENTFULLOPEN) != 0 || m_full)
        return;
    // The picker must be shown before the focus can go to the hue field, and the focus must leave
    // the Define button, which Expand has just disabled.
    Expand(true);
    GotoDlgCtrl(GetDlgItem(IDC_HUE));
}

void CColorDialog::OnAdd()
{
    // Changes the working copy only. The slot then moves on by one, and from the last slot back to
    // 0.
    m_custom[m_customNext] = m_current;
    const int id = static_cast<int>(IDC_CUSTOM_FIRST) + m_customNext;
    m_customNext = (m_customNext + 1) % kCustomCount;
    if (CWnd* swatch = GetDlgItem(id))
        swatch->Invalidate();
}

void CColorDialog::OnSwatch(UINT nID)
{
    const int id = static_cast<int>(nID);
    COLORREF clr;
    if (id < static_cast<int>(IDC_CUSTOM_FIRST)) {
        // The message map sends every id from the first basic to the last custom swatch here, so
        // basic ids must run without a gap up to IDC_CUSTOM_FIRST, or the index would leave
        // kBasic.
        clr = kBasic[id - static_cast<int>(IDC_BASIC_FIRST)];
    } else {
        const int index = id - static_cast<int>(IDC_CUSTOM_FIRST);
        clr = m_custom[index];
        // "Add" writes over the custom colour picked last, as the classic dialog does.
        m_customNext = index;
    }
    const int old = m_selectedSwatch;
    m_selectedSwatch = id;
    if (old >= 0 && old != id)
        if (CWnd* w = GetDlgItem(old))
            w->Invalidate();
    if (CWnd* w = GetDlgItem(id))
        w->Invalidate();
    SelectColor(clr, 0);
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    // Before the window exists the colour is only stored as the starting colour; afterwards it is
    // selected at once, with the swatch frame left where it is.
    if (m_hWnd == nullptr) {
        m_cc.rgbResult = clr;
        m_cc.Flags |= CC_RGBINIT;
        return;
    }
    SelectColor(clr & 0x00FFFFFF, 0);
}

// Keeps clr itself in m_current and derives only the HLS values, since the way back loses a
// little: grey 128 has luminance 120, and HLStoRGB turns that into 127. skipEdit names the field
// the user is typing in, 0 for none.
void CColorDialog::SelectColor(COLORREF clr, int skipEdit)
{
    m_current = clr;
    RGBtoHLS(clr, m_hue, m_lum, m_sat);
    FillEdits(skipEdit);
    RedrawPicker();
}

// Here the HLS values lead and the RGB follows. They are not recomputed from the colour, so hue 20
// survives at saturation 0, where RGBtoHLS would answer 160.
void CColorDialog::SetHls(int hue, int lum, int sat, int skipEdit)
{
    m_hue = std::clamp(hue, 0, kHlsMax - 1);
    m_lum = std::clamp(lum, 0, kHlsMax);
    m_sat = std::clamp(sat, 0, kHlsMax);
    m_current = HLStoRGB(m_hue, m_lum, m_sat);
    FillEdits(skipEdit);
    RedrawPicker();
}

void CColorDialog::FillEdits(int skipEdit)
{
    // SetDlgItemInt makes each edit send EN_CHANGE at once, which lands in OnEditChange; the flag
    // stops it from taking our own writes for typing and recursing.
    m_filling = true;
    const std::pair<UINT, int> values[] = {
        {IDC_HUE, m_hue}, {IDC_SAT, m_sat}, {IDC_LUM, m_lum}, {IDC_RED, GetRValue(m_current)},
        {IDC_GREEN, GetGValue(m_current)}, {IDC_BLUE, GetBValue(m_current)},
    };
    for (const auto& [id, value] : values)
        if (static_cast<int>(id) != skipEdit)
            SetDlgItemInt(static_cast<int>(id), static_cast<UINT>(value), FALSE);
    m_filling = false;
}

// Invalidates without erasing the background, so OnDrawItem must cover each control's whole area
// itself.
void CColorDialog::RedrawPicker()
{
    for (UINT id : {IDC_SPECTRUM, IDC_LUMBAR, IDC_SAMPLE})
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->Invalidate(FALSE);
}

void CColorDialog::OnEditChange(UINT nID)
{
    if (m_filling)
        return;
    BOOL ok = FALSE;
    // An empty field does not parse, so ok is FALSE and the colour stays until a digit is typed.
    const int value = static_cast<int>(GetDlgItemInt(static_cast<int>(nID), &ok, FALSE));
    if (!ok)
        return;
    const int id = static_cast<int>(nID);
    if (id == IDC_RED || id == IDC_GREEN || id == IDC_BLUE) {
        const int v = std::min(value, 255);
        int r = GetRValue(m_current);
        int g = GetGValue(m_current);
        int b = GetBValue(m_current);
        (id == IDC_RED ? r : id == IDC_GREEN ? g : b) = v;
        // The field being typed in is skipped so its text and caret are not disturbed. With 300 in
        // red, v is 255 and 0 is passed instead, which rewrites the field with the value in use.
        SelectColor(RGB(r, g, b), value > 255 ? 0 : id);
        return;
    }
    const int limit = id == IDC_HUE ? kHlsMax - 1 : kHlsMax;
    const int v = std::min(value, limit);
    SetHls(id == IDC_HUE ? v : m_hue, id == IDC_LUM ? v : m_lum, id == IDC_SAT ? v : m_sat, value > limit ? 0 : id);
}

// The click notification carries no position, so the cursor is asked and mapped to the control.
// The point comes back relative to the inner area and clamped to it: a client width of 177 allows
// x from 0 to 172. Returns 0, with pt untouched, when the control does not exist.
int CColorDialog::ClickedPoint(UINT nID, POINT& pt)
{
    CWnd* w = GetDlgItem(static_cast<int>(nID));
    if (w == nullptr)
        return 0;
    ::GetCursorPos(&pt);
    w->ScreenToClient(&pt);
    CRect r;
    w->GetClientRect(&r);
    // The sunken frame takes two pixels on each side.
    pt.x = std::clamp<LONG>(pt.x - 2, 0, std::max<LONG>(0, r.Width() - 5));
    pt.y = std::clamp<LONG>(pt.y - 2, 0, std::max<LONG>(0, r.Height() - 5));
    return 1;
}

void CColorDialog::OnSpectrumClicked()
{
    POINT pt;
    if (!ClickedPoint(IDC_SPECTRUM, pt))
        return;
    CRect r;
    GetDlgItem(IDC_SPECTRUM)->GetClientRect(&r);
    // The same 5 as in ClickedPoint, so the last pixel reaches the end of the scale: x = 172 of
    // 172 gives hue 239. The lower bound of 1 prevents a division by zero.
    const int w = std::max(1, r.Width() - 5);
    const int h = std::max(1, r.Height() - 5);
    // Hue runs across, saturation up; a spectrum click keeps the luminance
    // unless it is black or white, where no hue would show.
    const int lum = (m_lum == 0 || m_lum == kHlsMax) ? kHlsMax / 2 : m_lum;
    SetHls(static_cast<int>(pt.x) * (kHlsMax - 1) / w, lum, kHlsMax - static_cast<int>(pt.y) * kHlsMax / h, 0);
}

void CColorDialog::OnLumBarClicked()
{
    POINT pt;
    if (!ClickedPoint(IDC_LUMBAR, pt))
        return;
    CRect r;
    GetDlgItem(IDC_LUMBAR)->GetClientRect(&r);
    const int h = std::max(1, r.Height() - 5);
    SetHls(m_hue, kHlsMax - static_cast<int>(pt.y) * kHlsMax / h, m_sat, 0);
}

void CColorDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis)
{
    CDC* pDC = CDC::FromHandle(dis->hDC);
    if (pDC == nullptr)
        return;
    CDC& dc = *pDC;
    CRect r(dis->rcItem);
    const int id = nIDCtl;
    if (id >= static_cast<int>(IDC_BASIC_FIRST) && id < static_cast<int>(IDC_CUSTOM_FIRST) + kCustomCount) {
        const COLORREF clr = id < static_cast<int>(IDC_CUSTOM_FIRST)
                                 ? kBasic[id - static_cast<int>(IDC_BASIC_FIRST)]
                                 : m_custom[id - static_cast<int>(IDC_CUSTOM_FIRST)];
        // Wipes the black frame of a swatch that is no longer selected. Both branches below take
        // two pixels off each side, so the colour field keeps its place.
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        CRect frame = r;
        if (id == m_selectedSwatch) {
            // The chosen swatch wears a black frame (and the focus inside it).
            CBrush black;
            black.CreateSolidBrush(RGB(0, 0, 0));
            dc.FrameRect(&frame, &black);
            frame.DeflateRect(1, 1);
            if ((dis->itemState & ODS_FOCUS) != 0)
                dc.DrawFocusRect(&frame);
            frame.DeflateRect(1, 1);
        } else {
            frame.DeflateRect(2, 2);
        }
        dc.Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        frame.DeflateRect(1, 1);
        dc.FillSolidRect(&frame, clr);
        return;
    }
    if (id == static_cast<int>(IDC_SPECTRUM)) {
        DrawSunken(dc, r);
        const int w = std::max(1, r.Width());
        const int h = std::max(1, r.Height());
        // The field is filled in 3 by 3 blocks, each coloured for its middle pixel and cut at the
        // right and bottom edges. Luminance is fixed at 120, so the spectrum looks the same
        // whatever the current luminance.
        constexpr int kStep = 3;
        for (int y = 0; y < h; y += kStep)
            for (int x = 0; x < w; x += kStep) {
                const int hue = (x + kStep / 2) * (kHlsMax - 1) / w;
                const int sat = kHlsMax - (y + kStep / 2) * kHlsMax / h;
                dc.FillSolidRect(r.left + x, r.top + y, std::min(kStep, w - x), std::min(kStep, h - y),
                                 HLStoRGB(hue, kHlsMax / 2, std::max(0, sat)));
            }
        // The cross hair at the current hue and saturation.
        const int cx = r.left + m_hue * w / (kHlsMax - 1);
        const int cy = r.top + (kHlsMax - m_sat) * h / kHlsMax;
        const COLORREF ink = RGB(0, 0, 0);
        // Four arms of six pixels leave a gap around the centre, so the chosen colour stays
        // visible.
        dc.FillSolidRect(cx - 9, cy - 1, 6, 3, ink);
        dc.FillSolidRect(cx + 4, cy - 1, 6, 3, ink);
        dc.FillSolidRect(cx - 1, cy - 9, 3, 6, ink);
        dc.FillSolidRect(cx - 1, cy + 4, 3, 6, ink);
        return;
    }
    if (id == static_cast<int>(IDC_LUMBAR)) {
        // The background is filled first because the arrow moves and its old place would otherwise
        // stay black. The bar gives up seven pixels on the right for it.
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        CRect bar(r.left, r.top, r.right - 7, r.bottom);
        DrawSunken(dc, bar);
        const int h = std::max(1, bar.Height());
        for (int y = 0; y < h; y += 2)
            dc.FillSolidRect(bar.left, bar.top + y, bar.Width(), std::min(2, h - y),
                             HLStoRGB(m_hue, kHlsMax - (y + 1) * kHlsMax / h, m_sat));
        // The arrow beside the bar at the current luminance.
        const int ay = bar.top + (kHlsMax - m_lum) * h / kHlsMax;
        // Five one-pixel columns, 9, 7, 5, 3 and 1 high, centred on ay; luminance 120 on a bar 100
        // high puts ay 50 below its top.
        for (int i = 0; i < 5; ++i)
            dc.FillSolidRect(r.right - 6 + i, ay - (4 - i), 1, 2 * (4 - i) + 1, RGB(0, 0, 0));
        return;
    }
    if (id == static_cast<int>(IDC_SAMPLE)) {
        CRect inner = r;
        dc.Draw3dRect(&inner, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        inner.DeflateRect(1, 1);
        dc.FillSolidRect(&inner, m_current);
        return;
    }
    CDialog::OnDrawItem(nIDCtl, dis);
}
