#pragma once
// CPreviewDC: the context a print preview hands the printing view. Its
// attribute context is the printer's (device caps, metrics and the mapping
// the view asks for are the printer's), its output context the preview
// window's. Every mapping call goes to the printer context and the output
// context follows: the printer's page maps onto the sheet on screen, so a
// view sets whatever mapping mode it prints with and previews the same.

#include "platform/gdi/CDC.h"
#include "platform/gdi/CRect.h"

class CPreviewDC : public CDC {
public:
    CPreviewDC() = default;
    // Lets go of both contexts: they belong to the printer and the window.
    ~CPreviewDC() override;

    // Where the printer's page (sizePrinterPage device pixels) shows on the
    // output context, in its device pixels. Call after both contexts are set.
    void SetScaleRect(const CRect& rectSheet, CSize sizePrinterPage);

    void SetAttribDC(HDC hDC) override;
    void SetOutputDC(HDC hDC) override;
    void ReleaseAttribDC() override;
    void ReleaseOutputDC() override;

    int SetMapMode(int nMapMode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;
    // (The window origin is set on both contexts alike by CDC itself.)

private:
    // Gives the output context the printer's mapping, scaled and moved onto the sheet.
    void MirrorMapping();

    // Plain wrappers of one context each (never in the handle maps), so a
    // call reaches that context alone.
    CDC m_printer;
    CDC m_output;
    CRect m_rectSheet;
    CSize m_sizePage{1, 1};
};
