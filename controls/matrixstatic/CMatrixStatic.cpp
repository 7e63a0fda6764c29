#include "controls/matrixstatic/CMatrixStatic.h"

#include "platform/afx/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CRect.h"
#include "platform/user/MessageQueue.h"

#include <algorithm>
#include <cctype>

IMPLEMENT_DYNAMIC(CMatrixStatic, CStatic)

BEGIN_MESSAGE_MAP(CMatrixStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_MATRIX_TEXT, &CMatrixStatic::OnMatrixText)
END_MESSAGE_MAP()

namespace {

struct Glyph {
    char ch;
    unsigned char rows[CMatrixStatic::DotRows];
};

// 5 x 7 dots; bit 4 is the leftmost column. Lower case is drawn as upper case.
constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'~', {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'[', {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E}}, {']', {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E}},
    {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}}, {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}}, {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
};
constexpr unsigned char kBlank[CMatrixStatic::DotRows] = {};

} // namespace

CMatrixStatic::CMatrixStatic() : m_crBackground(RGB(0, 0, 0)), m_crOn(RGB(255, 255, 0)), m_crOff(RGB(40, 40, 0)) {}

const unsigned char* CMatrixStatic::GlyphOf(char ch)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const Glyph& glyph : kGlyphs)
        if (glyph.ch == upper)
            return glyph.rows;
    return kBlank;
}

CString CMatrixStatic::Padded(const CString& strText) const
{
    CString strResult = strText;
    if (m_bPad)
        while (strResult.GetLength() < m_nCharacters)
            strResult += ' ';
    return strResult;
}

void CMatrixStatic::SetText(LPCTSTR lpszText)
{
    const CString strText = Padded(lpszText != nullptr ? lpszText : "");
    if (strText == m_strText)
        return;
    m_strText = strText;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CMatrixStatic::SetTextFromAnyThread(LPCTSTR lpszText)
{
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        m_strPending = lpszText != nullptr ? lpszText : "";
    }
    if (HWND hWnd = GetSafeHwnd())
        ::PostMessage(hWnd, WM_MATRIX_TEXT, 0, 0);
}

LRESULT CMatrixStatic::OnMatrixText(WPARAM, LPARAM)
{
    CString strText;
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        strText = m_strPending;
    }
    SetText(strText);
    return 0;
}

CString CMatrixStatic::GetText() const
{
    return m_strText;
}

void CMatrixStatic::SetCharactersPerLine(int nCharacters)
{
    m_nCharacters = std::max(1, nCharacters);
    m_strText = Padded(m_strText);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CMatrixStatic::SetColors(COLORREF crBackground, COLORREF crOn, COLORREF crOff)
{
    m_crBackground = crBackground;
    m_crOn = crOn;
    m_crOff = crOff;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

CSize CMatrixStatic::GetSizeFor(int nCharacters) const
{
    // A dot and its gap are 2 pixels in the small size, 3 in the large.
    const int nDot = m_nSize == SizeSmall ? 2 : 3;
    return CSize(nCharacters * (DotColumns + 1) * nDot, DotRows * nDot * m_nLines);
}

void CMatrixStatic::Draw(CDC* pDC, const CRect& rect) const
{
    pDC->FillSolidRect(&rect, m_crBackground);
    const int nCells = std::max(1, m_nCharacters);
    const double dCell = static_cast<double>(rect.Width()) / nCells;
    const double dPitch = std::min(dCell / (DotColumns + 1), static_cast<double>(rect.Height()) / DotRows);
    if (dPitch < 1.0)
        return;
    const int nDot = std::max(1, static_cast<int>(dPitch) - (dPitch >= 2.0 ? 1 : 0));
    const int nTop = rect.top + static_cast<int>((rect.Height() - dPitch * DotRows) / 2);
    for (int i = 0; i < nCells; ++i) {
        const char ch = i < m_strText.GetLength() ? m_strText[i] : ' ';
        const unsigned char* rows = GlyphOf(ch);
        const int nLeft = rect.left + static_cast<int>(i * dCell);
        for (int r = 0; r < DotRows; ++r)
            for (int c = 0; c < DotColumns; ++c) {
                const bool bLit = (rows[r] >> (DotColumns - 1 - c)) & 1;
                const int x = nLeft + static_cast<int>(c * dPitch);
                const int y = nTop + static_cast<int>(r * dPitch);
                pDC->FillSolidRect(x, y, nDot, nDot, bLit ? m_crOn : m_crOff);
            }
    }
}

void CMatrixStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    Draw(&dc, rect);
}

BOOL CMatrixStatic::OnEraseBkgnd(CDC*)
{
    return TRUE;
}
