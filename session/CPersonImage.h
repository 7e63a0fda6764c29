#pragma once
// A rider's image as the person recolours it: a bitmap of 32-bit ARGB
// pixels. The drawing layer wraps its bitmaps in this; the person never
// needs more of them than these few calls.

#include "platform/base/WinTypes.h"

#include <memory>

class CPersonImage {
public:
    virtual ~CPersonImage() = default;
    virtual UINT GetWidth() const = 0;
    virtual UINT GetHeight() const = 0;
    // A new 32-bit ARGB copy of the rectangle from the top-left corner with
    // that width and height; null when the copy cannot be made.
    virtual std::unique_ptr<CPersonImage> CloneArgb(UINT nWidth, UINT nHeight) const = 0;
    virtual DWORD GetPixel(UINT x, UINT y) const = 0;
    virtual void SetPixel(UINT x, UINT y, DWORD dwArgb) = 0;
};
