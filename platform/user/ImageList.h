#pragma once
// Image lists: a row of equal-sized images (32-bit with alpha, or with a
// mask made from a transparent colour) that tree views, list views, tabs
// and toolbars draw from by index.

#include "platform/gdi/GdiTypes.h"   // CLR_NONE, CLR_DEFAULT
#include "platform/user/UserTypes.h"

struct HIMAGELIST__ {
    int unused;
};
using HIMAGELIST = HIMAGELIST__*;

// ImageList_Create flags.
enum : UINT {
    ILC_MASK = 0x0001,
    ILC_COLOR = 0x0000,
    ILC_COLORDDB = 0x00FE,
    ILC_COLOR4 = 0x0004,
    ILC_COLOR8 = 0x0008,
    ILC_COLOR16 = 0x0010,
    ILC_COLOR24 = 0x0018,
    ILC_COLOR32 = 0x0020,
};

// ImageList_Draw styles.
enum : UINT {
    ILD_NORMAL = 0x0000,
    ILD_TRANSPARENT = 0x0001,
    ILD_MASK = 0x0010,
    ILD_BLEND25 = 0x0002,
    ILD_FOCUS = 0x0002,
    ILD_BLEND50 = 0x0004,
    ILD_SELECTED = 0x0004,
    ILD_BLEND = 0x0004,
};

struct IMAGEINFO {
    HBITMAP hbmImage;
    HBITMAP hbmMask;
    int Unused1;
    int Unused2;
    RECT rcImage;
};

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST himl);
int ImageList_GetImageCount(HIMAGELIST himl);
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT newCount);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
// A bitmap as wide as several images adds them all; returns the first new
// index or -1. The bitmaps are copied (the caller keeps and frees them).
int ImageList_Add(HIMAGELIST himl, HBITMAP image, HBITMAP mask);
// Pixels of exactly this colour become transparent.
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP image, COLORREF mask);
// index -1 appends; returns the index or -1.
int ImageList_ReplaceIcon(HIMAGELIST himl, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST himl, HICON icon) { return ImageList_ReplaceIcon(himl, -1, icon); }
BOOL ImageList_Replace(HIMAGELIST himl, int index, HBITMAP image, HBITMAP mask);
// index -1 removes all.
BOOL ImageList_Remove(HIMAGELIST himl, int index);
inline BOOL ImageList_RemoveAll(HIMAGELIST himl) { return ImageList_Remove(himl, -1); }
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF bk);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);
BOOL ImageList_Draw(HIMAGELIST himl, int index, HDC hdc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST himl, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF bk,
                      COLORREF fg, UINT style);
// A new icon of one image (the caller destroys it).
HICON ImageList_GetIcon(HIMAGELIST himl, int index, UINT flags);
BOOL ImageList_GetImageInfo(HIMAGELIST himl, int index, IMAGEINFO* info);
HIMAGELIST ImageList_Duplicate(HIMAGELIST himl);
// From a bitmap resource: images cx wide, crMask transparent (CLR_NONE: none).
HIMAGELIST ImageList_LoadImage(HINSTANCE hi, LPCSTR bitmap, int cx, int grow, COLORREF crMask, UINT type,
                               UINT flags);
