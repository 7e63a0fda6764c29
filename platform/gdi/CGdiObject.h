#pragma once
// The GDI object wrappers: pens, brushes, fonts, bitmaps and regions. A
// wrapper owns its handle unless it was only attached for a while
// (FromHandle gives a temporary wrapper for a handle nobody wraps).

#include "platform/base/CObject.h"
#include "platform/gdi/CRect.h"

class CDC;

class CGdiObject : public CObject {
public:
    CGdiObject() noexcept = default;
    ~CGdiObject() override;   // deletes the object it holds
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const noexcept { return m_hObject; }
    HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }

    // The wrapper of a handle: the permanent one when a wrapper holds it,
    // else a temporary one that lives until DeleteTempMap or the handle dies.
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static void DeleteTempMap();

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();

    // Copies the object's record (LOGPEN, LOGBRUSH, LOGFONT, BITMAP); the
    // bytes written, 0 on failure.
    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject();
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    static CPen* FromHandle(HPEN hPen);
    operator HPEN() const noexcept { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);   // hatched
    explicit CBrush(class CBitmap* pBitmap);
    static CBrush* FromHandle(HBRUSH hBrush);
    operator HBRUSH() const noexcept { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    // The tile is the bitmap's top-left 8 x 8 pixels; a monochrome bitmap
    // paints its 0 bits in the text colour and its 1 bits in the background colour.
    BOOL CreatePatternBrush(class CBitmap* pBitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    BOOL CreateSysColorBrush(int nIndex);
    int GetLogBrush(LOGBRUSH* pLogBrush) const;
};

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT hFont);
    operator HFONT() const noexcept { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                    BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // Height in tenths of a point, converted through the context's
    // resolution (the screen's when none is given).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const;
};

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const noexcept { return static_cast<HBITMAP>(m_hObject); }

    // A bitmap resource of the program (through the installed resource source).
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // nBitCount 1 (monochrome, rows padded to 16 bits) or 32 (BGRA words);
    // lpBits may be null (black).
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(const BITMAP* lpBitmap);
    // Always a colour bitmap, whatever the context holds selected.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // PNG, BMP or ICO from a file or from bytes.
    BOOL LoadFromFile(LPCTSTR lpszPath);
    BOOL LoadFromMemory(const void* pData, std::size_t nSize);

    int GetBitmap(BITMAP* pBitMap) const;
    CSize GetBitmapDimension() const;
};

class CRgn : public CGdiObject {
public:
    static CRgn* FromHandle(HRGN hRgn);
    operator HRGN() const noexcept { return static_cast<HRGN>(m_hObject); }

    // Coordinates are device pixels.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);

    // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY; the region kind or ERROR.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int CopyRgn(const CRgn* pRgnSrc);
    BOOL EqualRgn(const CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT point);
    int GetRgnBox(LPRECT lpRect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const;
    BOOL RectInRegion(LPCRECT lpRect) const;
    BOOL SetRectRgn(int x1, int y1, int x2, int y2);
    BOOL SetRectRgn(LPCRECT lpRect);
};

// The flat calls on handles.
HGDIOBJ GetStockObject(int nIndex);
BOOL DeleteObject(HGDIOBJ hObject);
int GetObject(HGDIOBJ hObject, int nCount, LPVOID lpObject);
DWORD GetObjectType(HGDIOBJ hObject);
HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
HBRUSH CreateSolidBrush(COLORREF crColor);
HFONT CreateFontIndirect(const LOGFONT* lpLogFont);
HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int nCombineMode);
BOOL PtInRegion(HRGN hrgn, int x, int y);

// System colours of a classic light theme, and their shared stock brushes.
COLORREF GetSysColor(int nIndex);
HBRUSH GetSysColorBrush(int nIndex);

// Where LoadBitmap finds bitmap resources: the resource tables install a
// source that hands out an image's bytes (BMP or PNG) by id. Without one,
// LoadBitmap fails.
class CBitmapResourceSource {
public:
    virtual ~CBitmapResourceSource() = default;
    // False when the program has no bitmap of that id.
    virtual bool FindBitmap(UINT nID, const void*& pData, std::size_t& nSize) = 0;
    virtual bool FindBitmap(LPCTSTR lpszName, const void*& pData, std::size_t& nSize) = 0;
};
void SetBitmapResourceSource(CBitmapResourceSource* pSource);
