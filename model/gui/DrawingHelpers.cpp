/*
 * Recolours and paints bitmaps, sets up GDI+ surfaces, reads the screen size and loads the logo.
 * The bitmap functions each pass a lambda to one helper, which selects the bitmap into a temporary
 * memory context, runs the lambda and restores the context. The logo is taken from a file first
 * and otherwise decoded from resource bytes through an in-memory stream; the result replaces the
 * shared LogoBitmap.
 */
#include "model/gui/DrawingHelpers.h"

#include "model/gui/DrawingGlobals.h"
#include "model/MorvexGlobals.h"
#include "platform/afx/CMFCButton.h"
#include "platform/afx/CPaintDC.h"
#include "platform/afx/CWnd.h"
#include "platform/base/ComStream.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CDC.h"
#include "res/resource.h"

#include <cstring>
#include <functional>

namespace {

// Runs work on the bitmap selected into a memory context compatible with
// the window's, with the bitmap's size.
void WithBitmapSelected(CWnd* pWnd, CBitmap* pBitmap, const std::function<void(CDC&, int, int)>& work)
{
    // When the bitmap is unusable or no context can be made, work is not called and the caller
    // gets no sign of it.
    if (pBitmap == nullptr || pBitmap->GetSafeHandle() == nullptr)
        return;
    BITMAP bm{};
    if (pBitmap->GetBitmap(&bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return;
    CClientDC dcWnd(pWnd);
    CDC dcMem;
    // Without a window context null is passed, which makes the memory context compatible with the
    // screen.
    if (!dcMem.CreateCompatibleDC(dcWnd.GetSafeHdc() != nullptr ? &dcWnd : nullptr))
        return;
    // GDI lets a bitmap be selected into only one context at a time, so the caller's bitmap must
    // not be selected elsewhere during this call.
    CBitmap* pOld = dcMem.SelectObject(pBitmap);
    work(dcMem, bm.bmWidth, bm.bmHeight);
    dcMem.SelectObject(pOld);
}

// The match is exact, so nearby shades such as smoothed edges stay. crOld comes by value because
// the scan may overwrite the very pixel it was read from.
void ReplaceColorIn(CDC& dc, int nWidth, int nHeight, COLORREF crOld, COLORREF crNew)
{
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            if (dc.GetPixel(x, y) == crOld)
                dc.SetPixelV(x, y, crNew);
        }
    }
}

}  // namespace

void ReplacePixelColorWithFace(CWnd* pWnd, CBitmap* pBitmap, int x, int y)
{
    WithBitmapSelected(pWnd, pBitmap, [x, y](CDC& dc, int nWidth, int nHeight) {
        // For a point outside the bitmap GetPixel gives CLR_INVALID, which matches no real pixel,
        // so nothing changes.
        ReplaceColorIn(dc, nWidth, nHeight, dc.GetPixel(x, y), ::GetSysColor(COLOR_BTNFACE));
    });
}

void SetFacePicture(CWnd* pDialog, CMFCButton& button, UINT nId, UINT nBitmap)
{
    if (!button.SubclassDlgItem(nId, pDialog))
        return;
    button.m_bTopImage = TRUE;
    CBitmap image;
    // If the picture cannot be loaded, the button stays subclassed and has no image.
    if (!image.LoadBitmap(nBitmap))
        return;
    ReplacePixelColorWithFace(pDialog, &image, 0, 0);
    // Detach keeps the local object from deleting the bitmap on return; TRUE makes the button
    // destroy it instead.
    button.SetImage(static_cast<HBITMAP>(image.Detach()), TRUE);
}

void ReplaceBackgroundColor(CWnd* pWnd, CBitmap* pBitmap, COLORREF crNew)
{
    WithBitmapSelected(pWnd, pBitmap, [crNew](CDC& dc, int nWidth, int nHeight) {
        ReplaceColorIn(dc, nWidth, nHeight, dc.GetPixel(0, 0), crNew);
    });
}

void ReplaceBitmapColor(CWnd* pWnd, CBitmap* pBitmap, COLORREF crOld, COLORREF crNew)
{
    WithBitmapSelected(pWnd, pBitmap, [crOld, crNew](CDC& dc, int nWidth, int nHeight) {
        ReplaceColorIn(dc, nWidth, nHeight, crOld, crNew);
    });
}

void PaintColorMatrix(CWnd* pWnd, CBitmap* pBitmap, const COLORREF* pColors, int nColumns, int nRows, int nCellSize)
{
    if (pColors == nullptr || nColumns <= 0 || nRows <= 0 || nCellSize <= 0)
        return;
    // The array must hold nColumns * nRows colours. With 4 columns and cells of 10 pixels, row 1,
    // column 2 takes colour 6 and starts at (20, 10).
    WithBitmapSelected(pWnd, pBitmap, [=](CDC& dc, int, int) {
        for (int row = 0; row < nRows; ++row) {
            for (int column = 0; column < nColumns; ++column)
                dc.FillSolidRect(column * nCellSize, row * nCellSize, nCellSize, nCellSize,
                                 pColors[row * nColumns + column]);
        }
    });
}

Gdiplus::Status SetHighQualityRendering(Gdiplus::Graphics* pGraphics)
{
    if (pGraphics == nullptr)
        return Gdiplus::InvalidParameter;
    // These modes stay set on the graphics object after the call, so a caller that needs its
    // earlier modes must save them.
    pGraphics->SetInterpolationMode(Gdiplus::InterpolationModeLowQuality);
    pGraphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    pGraphics->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    return pGraphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
}

BOOL GetScreenResolution(int& nWidth, int& nHeight)
{
    CDC dc;
    if (!dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr))
        return FALSE;
    // Both values are checked in locals first, so a failure cannot leave just one output changed.
    const int cx = dc.GetDeviceCaps(HORZRES);
    const int cy = dc.GetDeviceCaps(VERTRES);
    if (cx <= 0 || cy <= 0)
        return FALSE;
    nWidth = cx;
    nHeight = cy;
    return TRUE;
}

BOOL IsSmallScreen()
{
    int nWidth = 0;
    int nHeight = 0;
    // An unreadable size counts as not small. A height of 699 gives TRUE, 700 gives FALSE.
    return GetScreenResolution(nWidth, nHeight) && nHeight < 700 ? TRUE : FALSE;
}

std::unique_ptr<Gdiplus::Bitmap> BitmapFromImageBytes(const void* pData, std::size_t nSize)
{
    if (pData == nullptr || nSize == 0)
        return nullptr;
    // CreateStreamOnHGlobal requires a movable block, hence the lock and unlock around the copy.
    HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (hGlobal == nullptr)
        return nullptr;
    std::memcpy(GlobalLock(hGlobal), pData, nSize);
    GlobalUnlock(hGlobal);
    IStream* pStream = nullptr;
    // TRUE hands the block to the stream, which frees it on its last release; only when no stream
    // was made must it be freed here.
    if (FAILED(CreateStreamOnHGlobal(hGlobal, TRUE, &pStream))) {
        GlobalFree(hGlobal);
        return nullptr;
    }
    std::unique_ptr<Gdiplus::Bitmap> pBitmap(Gdiplus::Bitmap::FromStream(pStream));
    // This gives up only our own reference; GDI+ holds another for as long as the bitmap needs the
    // stream.
    pStream->Release();
    // FromStream can return an object even for bytes it could not decode, so the status is checked
    // as well as the pointer.
    if (pBitmap && pBitmap->GetLastStatus() != Gdiplus::Ok)
        pBitmap.reset();
    return pBitmap;
}

namespace {

std::unique_ptr<Gdiplus::Bitmap> LoadLogoFromResource()
{
    const void* pData = nullptr;
    std::size_t nSize = 0;
    if (!AfxFindResourceData(AfxMakeIntResource(IDR_LOGO_PNG), "PNG", pData, nSize))
        return nullptr;
    return BitmapFromImageBytes(pData, nSize);
}

}  // namespace

void LoadLogoBitmap()
{
    // GDI+ keeps a file locked while a bitmap made from it exists, so the old logo goes before the
    // file is opened again.
    LogoBitmap.reset();
    const CString path = AfxPathCombine(WorkingDirectory, "logo.png");
    std::unique_ptr<Gdiplus::Bitmap> pBitmap(Gdiplus::Bitmap::FromFile(static_cast<LPCTSTR>(path)));
    if (!pBitmap || pBitmap->GetLastStatus() != Gdiplus::Ok)
        pBitmap = LoadLogoFromResource();
    // If the resource fails too, this stores null, so code that draws the logo must allow for
    // that.
    LogoBitmap = std::move(pBitmap);
}
