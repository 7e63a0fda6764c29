#pragma once
// A double buffer for painting: drawing goes into an off-screen bitmap the
// size of the rectangle to be painted, and the destructor copies it to the
// target in one step, so the screen never shows a half-drawn picture. On a
// printer there is nothing to flicker: the drawing goes straight through.

#include "platform/gdi/CDC.h"

class CMyMemDC : public CDC {
public:
    // Without a target nothing is set up (see Init) and the destructor
    // copies nothing. Without a rectangle the target's clip box is used.
    // bCopyBackground starts the buffer with the target's pixels (and a
    // transparent background mode); otherwise it is filled with the
    // target's background colour (opaque mode).
    explicit CMyMemDC(CDC* pDC = nullptr, const CRect* pRect = nullptr, BOOL bCopyBackground = FALSE);
    ~CMyMemDC() override;

    // The set-up for an object constructed without a target.
    void Init(CDC* pDC, const CRect* pRect = nullptr, BOOL bCopyBackground = FALSE);

    BOOL IsValid() const { return m_bValid; }
    BOOL IsOffScreen() const { return m_bMemDC; }
    // In the target's logical units.
    const CRect& GetDrawingRect() const { return m_rect; }

private:
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CDC* m_pDC = nullptr;
    CRect m_rect;
    BOOL m_bMemDC = FALSE;
    BOOL m_bValid = FALSE;
};
