/*
 * Turns a control style and the current draw size into the geometry of a single-line edit control:
 * background, text area, character rectangles, caret and selection. AttachStyle reads the style's
 * values and makes the base font; Recalculate scales them and derives the rectangles, then hands
 * over to LayoutText. From there control runs on through KeepCaretVisible to UpdateSelectionRect,
 * each step using the positions left by the one before. The model's characters hold both measured
 * and placed rectangles, so the steps that touch them take the model's lock.
 */
#include "controls/edit/CEditLayoutParams.h"

#include "config/controls/CMOMVX_ControlStyle.h"
#include "controls/drawing/ControlDrawing.h"
#include "controls/edit/CMorvexEdit.h"
#include "controls/edit/CMorvexEditModel.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <variant>

using namespace Gdiplus;

namespace {

// The named value when the record holds it with the type asked for; a
// style of another class leaves the value as it was.
template <class T>
void Read(const CMOMVX_ControlStyle& style, LPCSTR lpszName, T& value)
{
    const int nIndex = style.GetRecordDef().IndexOf(lpszName);
    // An index past the values held counts as an unknown name, so the caller's default survives.
    if (nIndex < 0 || nIndex >= style.GetValueCount())
        return;
    // get_if answers null when the stored type differs, which keeps the default instead of
    // throwing.
    if (const T* pValue = std::get_if<T>(&style.GetValue(nIndex)))
        value = *pValue;
}

void ReadFloat(const CMOMVX_ControlStyle& style, LPCSTR lpszName, float& fValue)
{
    Read<float>(style, lpszName, fValue);
}

void ReadInt(const CMOMVX_ControlStyle& style, LPCSTR lpszName, int& nValue)
{
    std::int32_t n = nValue;
    Read<std::int32_t>(style, lpszName, n);
    nValue = n;
}

// Colours are looked up as signed 32-bit values and cast back with the same bits: 0xFF000000 goes
// in as -16777216 and comes out as 0xFF000000.
void ReadColor(const CMOMVX_ControlStyle& style, LPCSTR lpszName, ARGB& color)
{
    std::int32_t n = static_cast<std::int32_t>(color);
    Read<std::int32_t>(style, lpszName, n);
    color = static_cast<ARGB>(n);
}

// The size the device gives the font; without a device to ask, its height.
float BaseFontSize(Graphics* g, const LOGFONT& logFont)
{
    const float fSize = GetFontSizeFromLogFont(g, &logFont);
    if (fSize > 0.0f)
        return fSize;
    // A negative lfHeight is valid, so its absolute value counts: -11 gives 11. A height of 0 also
    // gives 11, so the font size stays positive.
    return logFont.lfHeight != 0 ? static_cast<float>(std::abs(logFont.lfHeight)) : 11.0f;
}

// For an area starting at 10, 100 wide, and a text of 40: centre gives 40, far gives 70, anything
// else 10.
float AlignedStart(int nAlign, float fAreaStart, float fAreaSize, float fSize)
{
    switch (nAlign) {
    case CEditLayoutParams::kAlignCentre:
        return fAreaStart + (fAreaSize - fSize) / 2.0f;
    case CEditLayoutParams::kAlignFar:
        return fAreaStart + fAreaSize - fSize;
    default:
        return fAreaStart;
    }
}

}  // namespace

CEditLayoutParams::CEditLayoutParams(CMorvexEdit* pControl, CMorvexEditModel* pModel)
    : m_pControl(pControl)
    , m_pModel(pModel)
    , m_pFormat(std::make_unique<StringFormat>(StringFormatFlagsNoWrap | StringFormatFlagsNoClip))
{
}

CEditLayoutParams::~CEditLayoutParams() = default;

// With a null style the measuring graphics is still replaced, but the metrics, colours and font
// stay as they were and Recalculate then scales nothing.
void CEditLayoutParams::AttachStyle(const CMOMVX_ControlStyle* pStyle, Graphics* pGraphics)
{
    SetMeasure(pGraphics);
    m_pStyle = pStyle;
    if (pStyle == nullptr)
        return;
    StartAtDesignSize(pStyle->GetDesignWidth(), pStyle->GetDesignHeight());

    int nScale = m_bScaleWithSize ? 1 : 0;
    ReadInt(*pStyle, "ScaleWithSize", nScale);
    m_bScaleWithSize = nScale != 0;
    EditMetrics& m = m_styleMetrics;
    ReadFloat(*pStyle, "CornerRadius", m.fCornerRadius);
    ReadFloat(*pStyle, "BorderWidth", m.fFrameWidth);
    ReadFloat(*pStyle, "MarginX", m.fPadX);
    ReadFloat(*pStyle, "MarginY", m.fPadY);
    ReadFloat(*pStyle, "TextShadowOffset", m.fShadowOffset);
    ReadFloat(*pStyle, "CaretWidth", m.fCaretWidth);
    ReadInt(*pStyle, "HorzAlignment", m_nStyleHorzAlign);
    ReadInt(*pStyle, "VertAlignment", m_nStyleVertAlign);
    Read<CColorGradient>(*pStyle, "BackgroundGradient", m_editable.fill);
    Read<CColorGradient>(*pStyle, "BorderGradient", m_editable.frame);
    ReadColor(*pStyle, "TextColor", m_editable.text);
    ReadColor(*pStyle, "TextShadowColor", m_editable.shadow);
    Read<CColorGradient>(*pStyle, "DisabledBackgroundGradient", m_readOnly.fill);
    Read<CColorGradient>(*pStyle, "DisabledBorderGradient", m_readOnly.frame);
    ReadColor(*pStyle, "DisabledTextColor", m_readOnly.text);
    ReadColor(*pStyle, "DisabledTextShadowColor", m_readOnly.shadow);
    ReadColor(*pStyle, "SelectionColor", m_selectionColor);
    ReadColor(*pStyle, "CaretColor", m_caretColor);

    // Filled before the read, so a style without a usable "TextFont" gets Tahoma at height 11.
    LOGFONT logFont{};
    logFont.lfHeight = -11;
    std::strcpy(logFont.lfFaceName, "Tahoma");
    Read<LOGFONT>(*pStyle, "TextFont", logFont);
    m_fBaseFontSize = BaseFontSize(GetMeasure(), logFont);
    m_strFontFace = logFont.lfFaceName;
    m_nFontStyle = FontStyleFromLogFont(logFont);
    MakeFont(m_fBaseFontSize);

    // Recalculate leaves radius, frame width and shadow offset alone when the style doesn't scale
    // with size, so they must get their values here.
    m_metrics = m_styleMetrics;
}

// The previous font is destroyed here; a pointer to it must not be kept across a call.
void CEditLayoutParams::MakeFont(float fSize)
{
    m_pFont = std::make_unique<Font>(m_strFontFace.GetString(), fSize, m_nFontStyle, UnitWorld);
}

void CEditLayoutParams::Recalculate()
{
    const float s = m_fScale;
    bool bNewFont = false;
    if (m_pStyle != nullptr) {
        // Scaling starts from the style's own values, not from the last result, so repeated calls
        // don't accumulate.
        const EditMetrics& style = m_styleMetrics;
        if (m_bScaleWithSize) {
            // An unchanged scale yields the same product, so the font is kept and the characters
            // need no new measuring.
            if (s > 0.0f && (m_pFont == nullptr || m_pFont->GetSize() != m_fBaseFontSize * s)) {
                MakeFont(m_fBaseFontSize * s);
                bNewFont = true;
            }
            m_metrics.fCornerRadius = style.fCornerRadius * s;
            m_metrics.fFrameWidth = style.fFrameWidth * s;
            m_metrics.fShadowOffset = style.fShadowOffset * s;
        }
        // Padding and caret width follow the scale even when the style's other sizes are fixed: at
        // scale 2 a padding of 3 becomes 6 while a frame of 1 stays 1.
        m_metrics.fPadX = style.fPadX * s;
        m_metrics.fPadY = style.fPadY * s;
        m_metrics.fCaretWidth = style.fCaretWidth * s;
    }

    const float fWidth = std::floor(m_fDrawWidth);
    const float fHeight = std::floor(m_fDrawHeight);
    m_rcBackground = RectF(0.0f, 0.0f, fWidth, fHeight);
    const float insetX = m_metrics.fFrameWidth + m_metrics.fPadX;
    const float insetY = m_metrics.fFrameWidth + m_metrics.fPadY;
    // A width of 200 with frame 1 and padding 3 gives an inset of 4 and a text area 192 wide. A
    // very small control gives a negative size, which LayoutText treats as too small for the text.
    m_rcTextArea = RectF(insetX, insetY, fWidth - 2.0f * insetX, fHeight - 2.0f * insetY);

    // Characters measured with the old size would put the caret beside
    // the letters drawn with the new one.
    if (bNewFont && m_pModel != nullptr)
        m_pModel->MeasureAll();
    LayoutText();
}

void CEditLayoutParams::LayoutText()
{
    if (m_pModel == nullptr)
        return;
    // The lock must be recursive: KeepCaretVisible and UpdateSelectionRect take it again while it
    // is held here.
    std::lock_guard<std::recursive_mutex> lock(m_pModel->GetLock());
    const int nLength = m_pModel->GetLength();
    const SizeF extent = nLength > 0 ? m_pModel->GetTextExtent() : m_pModel->GetEmptyExtent();
    m_fTextWidth = extent.Width;
    m_fTextHeight = extent.Height;
    // Text larger than the area starts at the near edge whatever the style says; KeepCaretVisible
    // then scrolls it from there.
    m_nHorzAlign = m_rcTextArea.Width >= m_fTextWidth ? m_nStyleHorzAlign : kAlignNear;
    m_nVertAlign = m_rcTextArea.Height >= m_fTextHeight ? m_nStyleVertAlign : kAlignNear;
    m_fTextX = AlignedStart(m_nHorzAlign, m_rcTextArea.X, m_rcTextArea.Width, m_fTextWidth);
    m_fTextY = AlignedStart(m_nVertAlign, m_rcTextArea.Y, m_rcTextArea.Height, m_fTextHeight);

    for (int i = 0; i < nLength; ++i) {
        CMorvexEditChar& ch = m_pModel->GetChar(i);
        // Measured rectangles are relative to the text's origin and stay untouched, so the text
        // can be placed again without measuring.
        ch.m_rcPlaced = RectF(static_cast<REAL>(ch.m_rcMeasured.X) + m_fTextX,
                              static_cast<REAL>(ch.m_rcMeasured.Y) + m_fTextY,
                              static_cast<REAL>(ch.m_rcMeasured.Width), static_cast<REAL>(ch.m_rcMeasured.Height));
    }
    m_rcCaret.Width = m_metrics.fCaretWidth;
    m_rcCaret.Y = m_fTextY;
    m_rcCaret.Height = static_cast<REAL>(nLength > 0 ? m_pModel->GetChar(0).m_rcMeasured.Height
                                                     : m_pModel->GetEmptyBounds().Height);
    KeepCaretVisible();
}

// Needs placed characters and a caret width, both set by LayoutText.
void CEditLayoutParams::KeepCaretVisible()
{
    if (m_pModel == nullptr)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_pModel->GetLock());
        const int nLength = m_pModel->GetLength();
        const int nCaret = m_pModel->GetCaret();
        float fReference = 0.0f;
        if (nLength == 0) {
            fReference = static_cast<REAL>(m_pModel->GetEmptyBounds().X) + m_fTextX;
        } else if (nCaret <= 0) {
            fReference = m_pModel->GetChar(0).m_rcPlaced.X;
        } else {
            // The caret stands after the character before it; the minimum keeps a caret beyond the
            // end on the last character.
            const RectF& before = m_pModel->GetChar(std::min(nCaret, nLength) - 1).m_rcPlaced;
            fReference = before.X + before.Width;
        }
        // Centred on the character boundary: boundary 50 and width 2 put the caret at 49.
        m_rcCaret.X = fReference - m_rcCaret.Width / 2.0f;

        const float fAreaRight = m_rcTextArea.X + m_rcTextArea.Width;
        // With the area ending at 104 and the caret's right edge at 131, d is -27 and the text
        // moves left by 27.
        float d = 0.0f;
        if (m_rcCaret.X + m_rcCaret.Width > fAreaRight)
            d = fAreaRight - (m_rcCaret.X + m_rcCaret.Width);
        else if (m_rcCaret.X < m_rcTextArea.X)
            d = m_rcTextArea.X - m_rcCaret.X;
        if (d != 0.0f) {
            // Origin, caret and characters move together, or the caret would part from its letter.
            m_fTextX += d;
            m_rcCaret.X += d;
            for (int i = 0; i < nLength; ++i)
                m_pModel->GetChar(i).m_rcPlaced.X += d;
        }
    }
    if (m_pControl != nullptr)
        m_pControl->PlaceSystemCaret();
    UpdateSelectionRect();
}

void CEditLayoutParams::UpdateSelectionRect()
{
    if (m_pModel == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_pModel->GetLock());
    const int nStart = m_pModel->GetSelStart();
    const int nEnd = m_pModel->GetSelEnd();
    m_bHasSelection = nStart != nEnd;
    if (!m_bHasSelection)
        return;
    // The end is exclusive: a selection from 2 to 5 spans characters 2 to 4. The height is the
    // first character's.
    const RectF& first = m_pModel->GetChar(nStart).m_rcPlaced;
    const RectF& last = m_pModel->GetChar(nEnd - 1).m_rcPlaced;
    m_rcSelection = RectF(first.X, first.Y, last.X + last.Width - first.X, first.Height);
}
