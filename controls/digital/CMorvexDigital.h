#pragma once
// The digital read-out: one analysed value as a number, either as text or
// as seven-segment digits, under a caption of the value's name and unit,
// with optional rows of maximum and average (or total) and an optional
// zone bar in which the value's zone is lit. The zones of its data source,
// a zone list, can also colour the value, its background, the interior,
// the frame and the boxes behind maximum and average.
//
// The content provider feeds it through the value operations below; a
// read-out without a zone list (not bound yet, or after ResetContent) acts
// as if it had an empty one over 0 to 100: nothing is zone-coloured.

#include "controls/base/CMorvexPresentationControl.h"
#include "controls/digital/CDigitalLayoutParams.h"
#include "controls/digits/CDigitalNumber.h"
#include "controls/zonebar/CVuMeter.h"

#include <memory>

class CMOModule;
class CMOMVX_ControlStyleDigital;
class CMOMVX_Zones;

class CMorvexDigital : public CMorvexPresentationControl {
    DECLARE_DYNCREATE(CMorvexDigital)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTypeId = 13114;
    static constexpr const char* kSampleCaption = "Digital";
    // The range taken while there is no zone list.
    static constexpr double kNoZonesMinimum = 0.0;
    static constexpr double kNoZonesMaximum = 100.0;

    CMorvexDigital();
    ~CMorvexDigital() override;

    // --- Value operations --------------------------------------------------------
    // Its place in the zone list's range goes to SetRelativePosition; the
    // digits or the value text follow.
    void SetValue(double dValue);
    // Clamped to 0..1; the zone found there is lit in the bar. A position
    // that is no number (a value on an empty range) has no zone.
    void SetRelativePosition(double dPosition);
    // The zone of an empty range is none; a value outside the range takes
    // the end zone. bRefit refits the boxes behind the texts.
    void SetMaximum(double dValue, BOOL bRefit);
    void SetAverage(double dValue, BOOL bRefit);
    void SetTotal(double dValue);
    // An OF_* code and its decimals for the value and the three rows.
    void SetFormat(int nFormatCode, int nDecimals);
    // -1 without zones; a bound belongs to the lower zone, the lowest bound
    // to zone 0; outside the zones the end zone, inside a gap none.
    int FindZone(double dPosition) const;
    // The module's value count the provider last showed; -1 after a module
    // was bound, so that the next refresh takes its value whatever it is.
    void SetLastValueCount(int nCount);
    int GetLastValueCount() const { return m_nLastCount; }
    // The caption is "<name> <unit>"; the provider gives the unit as "[W]".
    void SetUnitText(const CString& unit);
    // Shows nothing again: 0 ("-" in the rows), no zone.
    void ClearValues();
    // Everything laid out again at the present size, for a new data set;
    // the background follows.
    void RecalculateLayout();

    // --- The control framework ------------------------------------------------------
    using CMorvexPresentationControl::MoveToRect;
    void MoveToRect(const RECT* pRect, BOOL bRepaint) override;
    void ResetContent() override;
    void AttachConfiguration(CMOMVX_ControlStyle* pStyle, CMCSettings* pSettings, CMorvexObj* pItem,
                             LPCTSTR lpszKey, LPCTSTR lpszCaption, BOOL bSample) override;
    void FillSampleContent() override;
    void ApplyStyle() override;
    const CRuntimeClass* GetThemeClass(int nThemeId) override;
    void SetText(const CString& text) override;
    void DrawBackgroundLayer(Gdiplus::Graphics* pGraphics) override;
    void DrawContentLayer(Gdiplus::Graphics* pGraphics) override;
    BOOL DrawGroundAndContent(Gdiplus::Graphics* pGraphics) override;
    Gdiplus::Rect GetGroundCover(UINT nLayers) override;
    void UpdatePresentation(int nFlag, BOOL bSample) override;
    void DropBackgroundCache() override;
    void DropContentCache() override;
    void ClearPresentation() override { ClearValues(); }
    // The value keeps its relative position in the new list's range.
    void SetDataSource(CMorvexObj* pSource) override;

    // --- What the layout, tests and hosts look at --------------------------------
    CMOMVX_Zones* GetZones() const;
    // The first analysis module bound to the read-out, or null.
    CMOModule* GetFirstModule() const;
    const CDigitalLayoutParams& GetLayoutParams() const { return m_layout; }
    const CDigitalNumber& GetNumber() const { return m_number; }
    const CVuMeter& GetZoneBar() const { return m_zoneBar; }
    double GetValue() const { return m_dValue; }
    double GetRelativePosition() const { return m_dPosition; }
    double GetMaximum() const { return m_dMaximum; }
    double GetAverage() const { return m_dAverage; }
    double GetTotal() const { return m_dTotal; }
    const CString& GetValueText() const { return m_strValue; }
    const CString& GetMaximumText() const { return m_strMaximum; }
    const CString& GetAverageText() const { return m_strAverage; }
    const CString& GetTotalText() const { return m_strTotal; }
    const CString& GetUnitText() const { return m_strUnit; }
    int GetValueZone() const { return m_nValueZone; }
    int GetMaximumZone() const { return m_nMaximumZone; }
    int GetAverageZone() const { return m_nAverageZone; }
    // A rendered part of the read-out and where it goes.
    struct PartImage {
        int x = 0;
        int y = 0;
        std::unique_ptr<Gdiplus::Bitmap> pImage;
    };

    // How often the content layer was rendered, wholly or in parts.
    int GetContentRenderCount() const { return m_nContentRenders; }

protected:
    afx_msg LRESULT OnBindModule(WPARAM wParam, LPARAM lParam);

private:
    struct Range {
        double dMinimum;
        double dMaximum;
    };
    Range GetRange() const;
    // (value - minimum) / (maximum - minimum); no number for the minimum of
    // an empty range.
    double RelativeOf(double dValue) const;
    int ZoneOfRowValue(double dValue) const;
    void FormatRows();
    // Style into the layout at its design size, fitted again where the
    // read-out has its place.
    void TakeStyle();
    void SetUpNumber();
    void ConfigureZoneBar();
    // After a measured text changed: the texts laid out again, the bar and
    // the caches as far as they moved.
    void RelayoutTexts();
    // Parts of the content whose texts changed while its zones stayed:
    // only they are painted again.
    enum : int { kDirtyValue = 0x1, kDirtyMaximum = 0x2, kDirtyAverage = 0x4, kDirtyRows = 0x6 };
    void MarkDirty(int nParts);
    // Maximum or average: its value, zone and text, and the row to paint.
    void SetRowValue(double dValue, BOOL bRefit, double& dStored, CString& text, int& nZone, int nRow);
    void RenderBackground();
    // With bOnGround, the content is painted over a copy of the background
    // (opaque where the background is: laid with its opaque part copied).
    void RenderContent(BOOL bOnGround);
    // Everything of the content layer in its order; with a part, only what
    // reaches into it.
    void PaintContent(Gdiplus::Graphics& g, const Gdiplus::RectF* pPart);
    // The caption and the glass change only with the layout: each is
    // rendered once into an image of its own and blitted.
    void DropStaticImages();
    const PartImage* GetCaptionImage();
    const PartImage* GetGlassImage();
    void DrawValueText(Gdiplus::Graphics* pGraphics);
    void DrawNumber(Gdiplus::Graphics* pGraphics);
    void DrawRow(Gdiplus::Graphics* pGraphics, const Gdiplus::RectF& label, const CString& labelText,
                 const Gdiplus::RectF& text, const CString& valueText, const Gdiplus::RectF* pBox, int nZone);

    CDigitalLayoutParams m_layout;
    CDigitalNumber m_number;
    CVuMeter m_zoneBar;
    CMOMVX_ControlStyleDigital* m_pDigitalStyle = nullptr;
    // Measures the texts while the read-out has no window.
    std::unique_ptr<Gdiplus::Bitmap> m_pMeasureSurface;
    std::unique_ptr<PartImage> m_pCaptionImage;
    std::unique_ptr<PartImage> m_pGlassImage;
    double m_dValue = 0.0;
    double m_dPosition = 0.0;
    double m_dMaximum = 0.0;
    double m_dAverage = 0.0;
    double m_dTotal = 0.0;
    CString m_strName;
    CString m_strUnit;
    CString m_strValue = "0.0";
    CString m_strMaximum = "-";
    CString m_strAverage = "-";
    CString m_strTotal = "-";
    CString m_strFormat = "%.1f";
    int m_nFormatCode;
    int m_nDecimals = 1;
    int m_nValueZone = -1;
    int m_nMaximumZone = -1;
    int m_nAverageZone = -1;
    int m_nLastCount = 0;
    int m_nContentRenders = 0;
    int m_nDirty = 0;
    // Whether the content cache holds the background under the content.
    BOOL m_bContentOnGround = FALSE;
};
