#include "platform/afx/CPreviewDC.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

// One axis of the output mapping: a window extent of w * page and a
// viewport extent of v * sheet give the printer's scale times sheet/page,
// reduced and kept within an int.
void ScaledExtents(LONG w, LONG v, int sheet, int page, int& outW, int& outV)
{
    long long a = static_cast<long long>(w) * page;
    long long b = static_cast<long long>(v) * sheet;
    if (a == 0 || b == 0) {
        outW = w != 0 ? w : 1;
        outV = v != 0 ? v : 1;
        return;
    }
    const long long g = std::gcd(a, b);
    a /= g;
    b /= g;
    while (std::llabs(a) > INT_MAX / 2 || std::llabs(b) > INT_MAX / 2) {
        a = a / 2 != 0 ? a / 2 : a;
        b = b / 2 != 0 ? b / 2 : b;
    }
    outW = static_cast<int>(a);
    outV = static_cast<int>(b);
}

}  // namespace

CPreviewDC::~CPreviewDC()
{
    m_printer.m_hDC = m_printer.m_hAttribDC = nullptr;
    m_output.m_hDC = m_output.m_hAttribDC = nullptr;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
}

void CPreviewDC::SetAttribDC(HDC hDC)
{
    CDC::SetAttribDC(hDC);
    m_printer.m_hDC = m_printer.m_hAttribDC = hDC;
    m_bPrinting = TRUE;
}

void CPreviewDC::SetOutputDC(HDC hDC)
{
    CDC::SetOutputDC(hDC);
    m_output.m_hDC = m_output.m_hAttribDC = hDC;
}

void CPreviewDC::ReleaseAttribDC()
{
    CDC::ReleaseAttribDC();
    m_printer.m_hDC = m_printer.m_hAttribDC = nullptr;
}

void CPreviewDC::ReleaseOutputDC()
{
    CDC::ReleaseOutputDC();
    m_output.m_hDC = m_output.m_hAttribDC = nullptr;
}

void CPreviewDC::SetScaleRect(const CRect& rectSheet, CSize sizePrinterPage)
{
    m_rectSheet = rectSheet;
    m_sizePage = CSize(sizePrinterPage.cx > 0 ? sizePrinterPage.cx : 1, sizePrinterPage.cy > 0 ? sizePrinterPage.cy : 1);
    MirrorMapping();
}

void CPreviewDC::MirrorMapping()
{
    if (m_printer.m_hDC == nullptr || m_output.m_hDC == nullptr)
        return;
    const CSize we = m_printer.GetWindowExt();
    const CSize ve = m_printer.GetViewportExt();
    const CPoint wo = m_printer.GetWindowOrg();
    const CPoint vo = m_printer.GetViewportOrg();
    int wx = 1, vx = 1, wy = 1, vy = 1;
    ScaledExtents(we.cx, ve.cx, m_rectSheet.Width(), m_sizePage.cx, wx, vx);
    ScaledExtents(we.cy, ve.cy, m_rectSheet.Height(), m_sizePage.cy, wy, vy);
    m_output.SetMapMode(MM_ANISOTROPIC);
    m_output.SetWindowOrg(wo);
    m_output.SetWindowExt(wx, wy);
    m_output.SetViewportExt(vx, vy);
    // The printer's device origin, scaled, from the sheet's corner.
    const auto scaled = [](LONG value, int sheet, int page) {
        return static_cast<int>(std::lround(static_cast<double>(value) * sheet / page));
    };
    m_output.SetViewportOrg(m_rectSheet.left + scaled(vo.x, m_rectSheet.Width(), m_sizePage.cx),
                            m_rectSheet.top + scaled(vo.y, m_rectSheet.Height(), m_sizePage.cy));
}

int CPreviewDC::SetMapMode(int nMapMode)
{
    const int old = m_printer.SetMapMode(nMapMode);
    MirrorMapping();
    return old;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y)
{
    const CPoint old = m_printer.SetViewportOrg(x, y);
    MirrorMapping();
    return old;
}

CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    const CPoint old = m_printer.OffsetViewportOrg(nWidth, nHeight);
    MirrorMapping();
    return old;
}

CSize CPreviewDC::SetViewportExt(int cx, int cy)
{
    const CSize old = m_printer.SetViewportExt(cx, cy);
    MirrorMapping();
    return old;
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize old = m_printer.ScaleViewportExt(xNum, xDenom, yNum, yDenom);
    MirrorMapping();
    return old;
}

CSize CPreviewDC::SetWindowExt(int cx, int cy)
{
    const CSize old = m_printer.SetWindowExt(cx, cy);
    MirrorMapping();
    return old;
}

CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    const CSize old = m_printer.ScaleWindowExt(xNum, xDenom, yNum, yDenom);
    MirrorMapping();
    return old;
}
