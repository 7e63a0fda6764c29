#pragma once
// A dashboard text box of formatted text (paragraphs with their own
// character formats and tab stops) on a framed panel. It has no content
// source: no theme gives it a provider, and the document it shows is its
// own sample, built anew each time its style is applied and in design
// preview. The text is laid out by the renderer inside the rectangle the
// control was last moved to, less the paddings, whatever part of it the
// fitted panel covers.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/richedit/CRichEditLayoutParams.h"
#include "controls/richtext/CRichDrawText.h"
#include "platform/gdi/CRect.h"

class CMorvexRichEdit : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexRichEdit)
public:
    static constexpr int kTypeId = 13128;
    static constexpr const char* kControlText = "RichEdit";
    // Paragraphs of the sample document.
    static constexpr int kSampleParagraphs = 7;
    static constexpr const char* kSampleParagraph = "The quick\tbrown\tfox jumped over the lazy dog.\n";

    CMorvexRichEdit();
    ~CMorvexRichEdit() override;

    using CMorvexControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    // Also takes the style's font and colour as the document's default.
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    // The style again, and the sample document built anew.
    void ApplyStyle() override;
    // None, for every theme.
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    // The panel from its cache, then the document over it.
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;

    // The document's default look; the colour in COLORREF order.
    void SetDefaultFormat(const LOGFONT& logFont, COLORREF color);
    // As CRichDrawText::AppendText.
    void AppendText(LPCTSTR lpszText, int nAlignment, COLORREF color, float fSize, int nFlags);

    // Where the document is drawn: the rectangle last moved to (parent
    // client coordinates), less the paddings.
    CRect GetTextRect() const;
    const CRichDrawText& GetDocument() const { return m_document; }
    const CRichEditLayoutParams& GetLayoutParams() const { return m_layout; }

private:
    void TakeStyle();
    void TakeDefaultFormat();
    void BuildSampleDocument();

    CRichDrawText m_document;
    CRichEditLayoutParams m_layout;
};
