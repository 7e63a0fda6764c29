#include "controls/digits/CDigitalNumber.h"

#include "model/OutputFormats.h"

#include <cmath>

using namespace Gdiplus;

IMPLEMENT_DYNAMIC(CDigitalNumber, CWnd)

BEGIN_MESSAGE_MAP(CDigitalNumber, CWnd)
END_MESSAGE_MAP()

CDigitalNumber::CDigitalNumber()
{
    m_strText.Format("%010.3f", m_dValue);
    m_nTextLength = m_strText.GetLength();
    m_chars.Bind(&m_colors, &m_geometry);
}

CDigitalNumber::~CDigitalNumber()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CDigitalNumber::SetTransparent(bool bTransparent)
{
    if (m_colors.transparent == bTransparent)
        return;
    m_colors.transparent = bTransparent;
    DropCaches();
}

void CDigitalNumber::SetBackgroundColor(ARGB color)
{
    if (m_colors.background == color)
        return;
    m_colors.background = color;
    DropCaches();
}

void CDigitalNumber::SetSegmentColors(ARGB unlit, ARGB lit)
{
    // The characters keep a picture for each of the last colour pairs.
    m_colors.unlit = unlit;
    m_colors.lit = lit;
}

void CDigitalNumber::SetFormat(int nFormatCode, int nDecimals)
{
    m_nFormatCode = nFormatCode;
    m_nDecimals = nDecimals;
    FormatText();
    RecalcLayout();
    DropCaches();
}

void CDigitalNumber::SetSize(int nWidth, int nHeight)
{
    const float fWidth = static_cast<float>(nWidth);
    const float fHeight = static_cast<float>(nHeight);
    if (fWidth == m_fWidth && fHeight == m_fHeight)
        return;
    m_fWidth = fWidth;
    m_fHeight = fHeight;
    RecalcLayout();
    DropCaches();
}

void CDigitalNumber::Setup(double dValue, LPCTSTR lpszFormat, const SIZE* pSize, const SizeF* pPadding)
{
    m_strFormat = lpszFormat != nullptr ? lpszFormat : "";
    m_dValue = dValue;
    FormatText();
    if (pPadding != nullptr) {
        m_colors.paddingX = pPadding->Width;
        m_colors.paddingY = pPadding->Height;
    }
    if (pSize != nullptr) {
        m_fWidth = static_cast<float>(pSize->cx);
        m_fHeight = static_cast<float>(pSize->cy);
    } else {
        RECT client{};
        if (GetSafeHwnd() != nullptr)
            GetClientRect(&client);
        m_fWidth = static_cast<float>(client.right - client.left) - 2.0f * m_colors.paddingX;
        m_fHeight = static_cast<float>(client.bottom - client.top) - 2.0f * m_colors.paddingY;
    }
    RecalcLayout();
    DropCaches();
}

void CDigitalNumber::SetValue(double dValue, LPCTSTR lpszFormat)
{
    bool bFormatChanged = false;
    if (lpszFormat != nullptr) {
        bFormatChanged = m_strFormat != lpszFormat;
        m_strFormat = lpszFormat;
    }
    m_dValue = dValue;
    FormatText();
    // The span counts too: "12.5" after "1234" has the same length but is
    // narrower, and the other way round would run past the display.
    // The characters keep a picture for each of the last few measures.
    if (bFormatChanged || m_strText.GetLength() != m_nTextLength || SpanInFifths(m_strText) != m_nSpan)
        RecalcLayout();
}

void CDigitalNumber::Draw(Graphics* pGraphics, const PointF& origin)
{
    if (pGraphics == nullptr)
        return;
    // The padding lies around the text, inside the painted display: a
    // background of only width x height would leave the text's far end
    // outside it by the padding.
    const float fWidth = m_fWidth + 2.0f * m_colors.paddingX;
    const float fHeight = m_fHeight + 2.0f * m_colors.paddingY;
    if (!m_colors.transparent && fWidth > 0.0f && fHeight > 0.0f) {
        const SolidBrush background{Color(m_colors.background)};
        pGraphics->FillRectangle(&background, origin.X, origin.Y, fWidth, fHeight);
    }
    const float cellWidth = m_geometry.cellWidth;
    if (cellWidth <= 0.0f)
        return;
    const float narrowWidth = cellWidth * 2.0f / 5.0f;
    float x = origin.X + m_geometry.offsetX + m_colors.paddingX;
    const float y = origin.Y + m_geometry.offsetY + m_colors.paddingY;
    for (int i = 0; i < m_strText.GetLength(); ++i) {
        const char ch = m_strText[i];
        const float w = CDigitalCharMap::IsNarrow(ch) ? narrowWidth : cellWidth;
        m_chars.GetChar(ch)->Draw(pGraphics, RectF(x, y, w, m_geometry.cellHeight));
        x += w;
    }
}

int CDigitalNumber::SpanInFifths(const CString& text)
{
    int nFifths = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        nFifths += CDigitalCharMap::IsNarrow(text[i]) ? 2 : 5;
    return nFifths;
}

void CDigitalNumber::FormatText()
{
    FormatOutputValue(m_strText, m_nFormatCode, m_dValue, m_nDecimals);
}

void CDigitalNumber::RecalcLayout()
{
    ++m_nLayouts;
    m_nTextLength = m_strText.GetLength();
    m_nSpan = SpanInFifths(m_strText);
    m_geometry = DigitalGeometry{};
    // An empty text (OF_NONE, a negative time) or a display without area
    // has no cells; the background is still drawn.
    const double W = m_fWidth;
    const double H = m_fHeight;
    if (m_nSpan <= 0 || !(W > 0.0) || !(H > 0.0))
        return;
    // The text spans U = span / 5 cells; exact in fifths, so that
    // 200 / 4.4 is not cut from a 4.4 that floats hold a little low.
    double cw = std::floor(W * 5.0 / m_nSpan);
    double ch = std::floor(cw * 8.0 / 5.0);
    double offsetX = 0.0;
    double offsetY = (H - ch) / 2.0;
    if (H < ch) {
        ch = std::floor(H);
        cw = std::floor(ch * 5.0 / 8.0);
        offsetX = (W - cw * m_nSpan / 5.0) / 2.0;
        offsetY = 0.0;
    }
    if (cw < 1.0 || ch < 1.0)
        return;
    const double t = cw / 5.0;
    const double l = (ch - 1.0) / 2.0;
    m_geometry.cellWidth = static_cast<float>(cw);
    m_geometry.cellHeight = static_cast<float>(ch);
    m_geometry.offsetX = static_cast<float>(offsetX);
    m_geometry.offsetY = static_cast<float>(offsetY);
    m_geometry.thickness = static_cast<float>(t);
    m_geometry.margin = static_cast<float>(t / 2.0);
    m_geometry.length = static_cast<float>(l);
    m_geometry.verticalLength = static_cast<float>(l - 2.0 * t);
}
