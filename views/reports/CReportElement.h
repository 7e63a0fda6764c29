#pragma once
// The positioned pieces of a laid-out report: text boxes, page numbers and
// rules. Rectangles are in 0.1 mm with y growing downwards from the top
// of the paper; drawing negates y for MM_LOMETRIC, whose y grows upwards.

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CReport;

class CReportElement : public CObject {
    DECLARE_SERIAL(CReportElement)
public:
    CReportElement() = default;
    CReportElement(CReport* pReport, const RECT& rect) : m_pReport(pReport), m_rect(rect) {}

    void Serialize(CArchive& ar) override;

    virtual void SetReport(CReport* pReport) { m_pReport = pReport; }
    virtual void Draw(CDC* pDC, int nOffsetX, int nOffsetY);

    CReport* GetReport() const { return m_pReport; }
    const RECT& GetRect() const { return m_rect; }
    // Where the element may paint, y downwards, on a device whose pixel is
    // nPixel units or less: its rectangle, which clips a text box.
    virtual RECT GetPaintedRect(int nPixel) const;

protected:
    CReport* m_pReport = nullptr;
    RECT m_rect{0, 0, 0, 0};
};

class CTextBox : public CReportElement {
    DECLARE_SERIAL(CTextBox)
public:
    CTextBox() = default;
    CTextBox(CReport* pReport, const RECT& rect, const CString& text, int nFont, COLORREF color, UINT nFormat)
        : CReportElement(pReport, rect), m_color(color), m_nFont(nFont), m_strText(text), m_nFormat(nFormat)
    {
    }

    // The colour and the format are not stored.
    void Serialize(CArchive& ar) override;
    void Draw(CDC* pDC, int nOffsetX, int nOffsetY) override;

    COLORREF GetColor() const { return m_color; }
    int GetFont() const { return m_nFont; }
    const CString& GetText() const { return m_strText; }
    UINT GetFormat() const { return m_nFormat; }

protected:
    COLORREF m_color = RGB(0, 0, 0);
    int m_nFont = -1;
    CString m_strText;
    UINT m_nFormat = 0;
};

// Its text is the number of the page being drawn.
class CPageNum : public CTextBox {
    DECLARE_SERIAL(CPageNum)
public:
    CPageNum() = default;
    CPageNum(CReport* pReport, const RECT& rect, int nFont, COLORREF color, UINT nFormat)
        : CTextBox(pReport, rect, CString(), nFont, color, nFormat)
    {
    }

    void Draw(CDC* pDC, int nOffsetX, int nOffsetY) override;
};

// A horizontal rule at the rectangle's top, from its left to its right.
class CReportLine : public CReportElement {
    DECLARE_SERIAL(CReportLine)
public:
    CReportLine() = default;
    CReportLine(CReport* pReport, const RECT& rect) : CReportElement(pReport, rect), m_nValue(0) {}

    void Serialize(CArchive& ar) override;
    void Draw(CDC* pDC, int nOffsetX, int nOffsetY) override;
    // The rule and as far as its pen reaches around it.
    RECT GetPaintedRect(int nPixel) const override;

    static constexpr int PenWidth = 2;

private:
    int m_nValue = -1;
};
