// The theme-1 providers of the digital read-out, the gauge and the polar
// plot, made by the controls themselves (registry controls in the dashboard
// host, theme id 1), fed by the analysis modules and the rider of a real
// personal file made from the template.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "config/dashboards/CMOMVX_Dashboard.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMorvexControlHelper.h"
#include "controls/digital/CMorvexDigital.h"
#include "controls/gauge/CMorvexGauge.h"
#include "controls/polar/CMCS_Polar.h"
#include "controls/polar/CMorvexPolar.h"
#include "controls/digital/CMCTheme_Digital.h"
#include "controls/gauge/CMCTheme_Gauge.h"
#include "controls/polar/CMCTheme_Polar.h"
#include "controls/base/ControlMessages.h"
#include "db/CMOTables.h"
#include "platform/dao/CDaoDatabase.h"
#include "model/CMORuntimeClasses.h"
#include "model/MorvexGlobals.h"
#include "model/CMOID.h"
#include "session/CMOAnalyseModule.h"
#include "session/CMOPFL_Person.h"
#include "session/CMOPFL_Recall.h"
#include "tests/session/PFLTestNodes.h"
#include "tests/controls/RiderFileHostTest.h"
#include "tests/support/ControlHostTest.h"
#include "tests/support/ScriptedParameter.h"
#include "tests/support/ZoneLists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

class IndicatorProvidersTest : public testsupport::RiderFileHostTest<testsupport::ControlHostTest> {
protected:
    static constexpr int kGaugeType = 13116;   // the gauge's control type
    static constexpr RECT kRect{20, 20, 300, 200};

    IndicatorProvidersTest() : RiderFileHostTest("providers.pdb") {}
    void SetUp() override
    {
        RiderFileHostTest::SetUp();
        if (HasFatalFailure())
            return;
        const CMOID_MAI_AnalyseModule cadence(-1, "AN_CADENCE");
        module_ = dynamic_cast<CMOAnalyseModule*>(person_->FindDescendant(&cadence));
        ASSERT_NE(module_, nullptr);
        ASSERT_FALSE(module_->HasValues()) << "a fresh file";
        item_.SetTheme(1);
        item_.SetDataNames({"AN_CADENCE"});
    }
    void TearDown() override
    {
        if (host_)
            host_->RemoveAll();
        zones_.reset();
        RiderFileHostTest::TearDown();
    }

    // A registry control of the type on theme 1: it makes its provider itself.
    template <typename Control>
    Control* AddOnTheme1(int nTypeId)
    {
        auto* pControl = dynamic_cast<Control*>(Add(nTypeId, kRect));
        EXPECT_NE(pControl, nullptr);
        if (pControl != nullptr) {
            EXPECT_TRUE(pControl->SetThemeId(1, FALSE));
        }
        return pControl;
    }
    // The item's module bound as the dashboard binds it, then the data set
    // refreshed.
    void BindAndRefresh(CMorvexPresentationControl& control)
    {
        CMorvexControlHelper helper;
        helper.m_persons.Add(person_);
        helper.BindControl(item_, control);
        ASSERT_EQ(control.BoundObjects(), std::vector<CMorvexObj*>{module_});
        control.UpdateData(TRUE);
    }
    // The module computes through a parameter offering what the case names.
    testsupport::CScriptedParameter* Offer(BOOL bAverage, BOOL bTotal, BOOL bMaximum)
    {
        auto* pParameter = new testsupport::CScriptedParameter(bAverage, bTotal, bMaximum);
        module_->SetParameter(pParameter);
        return pParameter;
    }
    // The module as before its first stroke.
    void ClearModule()
    {
        module_->GetValues().RemoveAll();
        module_->m_dLastValue = module_->m_dMaximum = module_->m_dMinimum = 0.0;
        module_->m_dAverage = module_->m_dTotal = 0.0;
    }
    // Stroke values appended as the live step appends them.
    void Strokes(testsupport::CScriptedParameter& parameter, const std::vector<double>& values)
    {
        for (const double v : values) {
            parameter.m_dCurrent = v;
            module_->AppendStrokeValue();
        }
    }

    CMOAnalyseModule* module_ = nullptr;
    CMOMVX_DashboardItem item_;
    std::unique_ptr<CMOMVX_Zones> zones_;
};

TEST_F(IndicatorProvidersTest, EachControlMakesItsThemeOneProvider)
{
    auto* pDigital = AddOnTheme1<CMorvexDigital>(CMorvexDigital::kTypeId);
    auto* pGauge = AddOnTheme1<CMorvexGauge>(kGaugeType);
    auto* pPolar = AddOnTheme1<CMorvexPolar>(CMorvexPolar::kTypeId);
    ASSERT_TRUE(pDigital && pGauge && pPolar);
    EXPECT_NE(dynamic_cast<CMCTheme_Digital_PER_AM_Revolutions*>(pDigital->GetProvider()), nullptr);
    EXPECT_NE(dynamic_cast<CMCTheme_Gauge_PER_AM_Revolutions*>(pGauge->GetProvider()), nullptr);
    EXPECT_NE(dynamic_cast<CMCTheme_Polar_PER_AM_Revolutions*>(pPolar->GetProvider()), nullptr);
}

TEST_F(IndicatorProvidersTest, DigitalSetUpTakesCaptionUnitAndTheNewestValue)
{
    auto* pDigital = AddOnTheme1<CMorvexDigital>(CMorvexDigital::kTypeId);
    ASSERT_NE(pDigital, nullptr);
    Strokes(*Offer(TRUE, FALSE, TRUE), {60.0, 72.5});
    BindAndRefresh(*pDigital);
    EXPECT_EQ(pDigital->GetCaption(), module_->m_strModuleName + " [" + module_->m_strUnit + "]");
    EXPECT_EQ(pDigital->GetUnitText(), "[" + module_->m_strUnit + "]");
    EXPECT_DOUBLE_EQ(pDigital->GetValue(), 72.5);
    EXPECT_DOUBLE_EQ(pDigital->GetMaximum(), 72.5);
    EXPECT_DOUBLE_EQ(pDigital->GetAverage(), 66.25);
}

// Which rows a refresh sets follows what the module's parameter offers.
TEST_F(IndicatorProvidersTest, DigitalRefreshSetsTheRowsTheModuleOffers)
{
    struct Case {
        const char* name;
        BOOL bAverage, bTotal, bMaximum;
        double dMaximum, dAverage, dTotal;   // shown after the refresh
    };
    // Set-up shows the module's summary before the strokes: all 0.
    const Case cases[] = {
        {"maximum alone", FALSE, FALSE, TRUE, 12345.0, 0.0, 0.0},
        {"average and maximum", TRUE, FALSE, TRUE, 12345.0, 6195.0, 0.0},
        {"average alone", TRUE, FALSE, FALSE, 0.0, 6195.0, 0.0},
        {"total alone", FALSE, TRUE, FALSE, 0.0, 0.0, 12390.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        auto* pDigital = AddOnTheme1<CMorvexDigital>(CMorvexDigital::kTypeId);
        ASSERT_NE(pDigital, nullptr);
        // The boxes behind the rows show, so that a refit can be seen.
        CMOMVX_ControlStyle* pStyle = pDigital->GetControlStyle();
        ASSERT_NE(pStyle, nullptr);
        pStyle->SetValue(pStyle->GetRecordDef().IndexOf("LabelsBackInZoneColor"), StyleValue{std::int32_t{1}});
        pDigital->ApplyStyle();
        ClearModule();
        testsupport::CScriptedParameter* pParameter = Offer(c.bAverage, c.bTotal, c.bMaximum);
        BindAndRefresh(*pDigital);
        Paint();
        const float fBoxBefore = pDigital->GetLayoutParams().m_rcMaximumBox.Width;

        Strokes(*pParameter, {45.0, 12345.0});
        Paint();
        EXPECT_EQ(pDigital->GetLastValueCount(), 2);
        EXPECT_DOUBLE_EQ(pDigital->GetValue(), 12345.0);
        EXPECT_DOUBLE_EQ(pDigital->GetMaximum(), c.dMaximum);
        EXPECT_DOUBLE_EQ(pDigital->GetAverage(), c.dAverage);
        EXPECT_DOUBLE_EQ(pDigital->GetTotal(), c.dTotal);
        // A new maximum alone refits the boxes to its wider text.
        if (c.bMaximum && !c.bAverage) {
            EXPECT_GT(pDigital->GetLayoutParams().m_rcMaximumBox.Width, fBoxBefore);
        }
    }
}

TEST_F(IndicatorProvidersTest, DigitalTakesValuesOncePerChangeOfTheValueCount)
{
    auto* pDigital = AddOnTheme1<CMorvexDigital>(CMorvexDigital::kTypeId);
    ASSERT_NE(pDigital, nullptr);
    testsupport::CScriptedParameter* pParameter = Offer(TRUE, FALSE, TRUE);
    BindAndRefresh(*pDigital);
    Strokes(*pParameter, {80.0});
    Paint();
    EXPECT_DOUBLE_EQ(pDigital->GetValue(), 80.0);
    ASSERT_NE(pDigital->GetContentCache(), nullptr);
    const int nRenders = pDigital->GetContentRenderCount();

    // No new value since the last paint: the read-out is not touched.
    Paint();
    Paint();
    EXPECT_EQ(pDigital->GetContentRenderCount(), nRenders);
    EXPECT_NE(pDigital->GetContentCache(), nullptr);

    Strokes(*pParameter, {90.0, 95.0});
    Paint();
    EXPECT_DOUBLE_EQ(pDigital->GetValue(), 95.0);
    EXPECT_EQ(pDigital->GetLastValueCount(), 3);
    EXPECT_GT(pDigital->GetContentRenderCount(), nRenders);
}

// After the reset the markers are offered the maximum, else the newest
// value, else 0; on a range from -50 marker B (the maximum) shows the offer.
TEST_F(IndicatorProvidersTest, GaugeSetUpOffersTheMarkersWhatTheModuleHas)
{
    struct Case {
        const char* name;
        BOOL bMaximum;
        std::vector<double> strokes;
        double dMarkerB;
        double dValue;
    };
    const Case cases[] = {
        {"no values, no maximum", FALSE, {}, 0.0, 0.0},
        {"values, no maximum", FALSE, {40.0, 70.0}, 70.0, 70.0},
        {"values and a maximum", TRUE, {90.0, 50.0}, 90.0, 50.0},
    };
    zones_ = testsupport::MakeZones(-50.0, 150.0, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->RemoveAll();
        auto* pGauge = AddOnTheme1<CMorvexGauge>(kGaugeType);
        ASSERT_NE(pGauge, nullptr);
        pGauge->SetDataSource(zones_.get());
        pGauge->SetMarkerBValue(120.0);
        ClearModule();
        if (c.bMaximum || !c.strokes.empty())
            Strokes(*Offer(FALSE, FALSE, c.bMaximum), c.strokes);
        BindAndRefresh(*pGauge);
        EXPECT_DOUBLE_EQ(pGauge->GetMarker(CMorvexGauge::kMarkerB).dValue, c.dMarkerB);
        EXPECT_DOUBLE_EQ(pGauge->GetDisplayValue(), c.dValue);
        EXPECT_EQ(pGauge->GetUnitText(), "[" + module_->m_strUnit + "]");
    }
}

TEST_F(IndicatorProvidersTest, GaugeTakesValuesOncePerChangeOfTheValueCount)
{
    auto* pGauge = AddOnTheme1<CMorvexGauge>(kGaugeType);
    ASSERT_NE(pGauge, nullptr);
    testsupport::CScriptedParameter* pParameter = Offer(FALSE, FALSE, FALSE);
    BindAndRefresh(*pGauge);
    Strokes(*pParameter, {40.0, 60.0});
    Paint();
    EXPECT_EQ(pGauge->GetLastModuleCount(), 2);
    EXPECT_DOUBLE_EQ(pGauge->GetDisplayValue(), 60.0);
    EXPECT_NE(pGauge->GetAnimationTimer(), 0u);
    for (int nTicks = 0; pGauge->GetAnimationTimer() != 0 && nTicks < 500; ++nTicks)
        Advance(20);
    ASSERT_EQ(pGauge->GetAnimationTimer(), 0u) << "the needle has arrived";

    // Painting without a new value walks the needle nowhere.
    Paint();
    EXPECT_EQ(pGauge->GetAnimationTimer(), 0u);

    Strokes(*pParameter, {20.0});
    Paint();
    EXPECT_EQ(pGauge->GetLastModuleCount(), 3);
    EXPECT_DOUBLE_EQ(pGauge->GetDisplayValue(), 20.0);
    EXPECT_NE(pGauge->GetAnimationTimer(), 0u);
}

// Nothing bound: set-up runs only the base steps, refresh and push nothing.
TEST_F(IndicatorProvidersTest, AnEmptyFirstDataListSetsNothingUpAndRefreshesNothing)
{
    auto* pDigital = AddOnTheme1<CMorvexDigital>(CMorvexDigital::kTypeId);
    auto* pGauge = AddOnTheme1<CMorvexGauge>(kGaugeType);
    ASSERT_TRUE(pDigital && pGauge);
    Strokes(*Offer(TRUE, TRUE, TRUE), {77.0});
    Paint();
    const CString digitalCaption = pDigital->GetCaption();
    const CString gaugeUnit = pGauge->GetUnitText();
    const int nGaugeFormat = pGauge->GetValueFormatCode();
    const int nRenders = pDigital->GetContentRenderCount();

    for (CMorvexPresentationControl* pControl : std::vector<CMorvexPresentationControl*>{static_cast<CMorvexPresentationControl*>(pDigital), pGauge}) {
        ASSERT_TRUE(pControl->BoundObjects().empty());
        pControl->UpdateData(TRUE);
        pControl->GetProvider()->PushToControl(1.0, 2.0);
    }
    EXPECT_EQ(pDigital->GetCaption(), digitalCaption);
    EXPECT_TRUE(pDigital->GetUnitText().IsEmpty());
    EXPECT_EQ(pGauge->GetUnitText(), gaugeUnit);
    EXPECT_EQ(pGauge->GetValueFormatCode(), nGaugeFormat);

    pDigital->GetProvider()->FillContent();
    pGauge->GetProvider()->FillContent();
    EXPECT_DOUBLE_EQ(pDigital->GetValue(), 0.0);
    EXPECT_EQ(pGauge->GetLastModuleCount(), 0);
    EXPECT_EQ(pGauge->GetAnimationTimer(), 0u);
    Paint();
    EXPECT_GE(pDigital->GetContentRenderCount(), nRenders);   // the set-up's cache drop only
    EXPECT_DOUBLE_EQ(pDigital->GetValue(), 0.0);
}

TEST_F(IndicatorProvidersTest, PolarIsCaptionedInNewtons)
{
    auto* pPolar = AddOnTheme1<CMorvexPolar>(CMorvexPolar::kTypeId);
    ASSERT_NE(pPolar, nullptr);
    pPolar->UpdateData(TRUE);
    EXPECT_EQ(pPolar->GetCaption(), "Force [N]");
}

TEST_F(IndicatorProvidersTest, PolarTakesTheRidersCurveOncePerCounter)
{
    auto* pPolar = AddOnTheme1<CMorvexPolar>(CMorvexPolar::kTypeId);
    ASSERT_NE(pPolar, nullptr);
    // The rider writes a curve as the bike does: values, count, split, counter.
    auto ride = [this](int nForce) {
        person_->m_forceCurve.fill(nForce);
        person_->m_nCurvePointCount = CMOPerson::ForceCurveSize;
        person_->m_nCurveSplitValue = CMOPerson::ForceCurveSize / 2;
        ++person_->m_nCurveCounter;
    };

    // Without a person nothing is taken, and the cache stays.
    pPolar->SetPerson(nullptr);
    pPolar->SetLastCurveCounter(0);
    pPolar->ClearValues();
    Paint();
    ride(100);
    ASSERT_NE(pPolar->GetContentCache(), nullptr);
    pPolar->GetProvider()->FillContent();
    EXPECT_NE(pPolar->GetContentCache(), nullptr);
    EXPECT_EQ(pPolar->GetLastCurveCounter(), 0);
    EXPECT_EQ(pPolar->GetCurrentCurve().nCount, 0);

    pPolar->SetPerson(person_);
    Paint();
    EXPECT_EQ(pPolar->GetLastCurveCounter(), person_->m_nCurveCounter.load());
    ASSERT_EQ(pPolar->GetCurrentCurve().nCount, CMOPerson::ForceCurveSize);
    EXPECT_EQ(pPolar->GetCurrentCurve().values.front(), 100);

    // New forces without a new counter are not taken.
    person_->m_forceCurve.fill(300);
    Paint();
    EXPECT_EQ(pPolar->GetCurrentCurve().values.front(), 100);
    ++person_->m_nCurveCounter;
    Paint();
    EXPECT_EQ(pPolar->GetCurrentCurve().values.front(), 300);
}

// Codes 117 to 126 from another item run the display commands through the
// plot's own notification handling; other codes do nothing.
TEST_F(IndicatorProvidersTest, PolarRunsTheDisplayCommandsOtherItemsSend)
{
    auto* pPolar = AddOnTheme1<CMorvexPolar>(CMorvexPolar::kTypeId);
    ASSERT_NE(pPolar, nullptr);
    struct Step {
        int nCode;
        int nRingMode;
        bool bPeaks;
    };
    const CMCS_Polar& settings = pPolar->GetPolarSettings();
    const bool bPeaks = settings.m_bShowPeaks;
    const Step steps[] = {
        {119, POLAR_RINGS_NONE, bPeaks},
        {110, POLAR_RINGS_NONE, bPeaks},
        {121, POLAR_RINGS_INSIDE_CURVE, bPeaks},
        {120, POLAR_RINGS_ALL, bPeaks},
        {117, POLAR_RINGS_ALL, !bPeaks},
        {127, POLAR_RINGS_ALL, !bPeaks},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.nCode);
        CMODashboardMessage message;
        message.nCode = step.nCode;
        message.nSenderTheme = 1;
        pPolar->OnObjectNotify(message);
        EXPECT_EQ(settings.m_nZoneRingMode, step.nRingMode);
        EXPECT_EQ(settings.m_bShowPeaks, step.bPeaks);
    }
}

// Another item's choice of module (code 110), from a control of the same
// modules kind or from a statistics control, and a module picked from a
// menu: the item's data names follow and the control shows the new module.
TEST_F(IndicatorProvidersTest, ReadOutAndGaugeFollowTheModuleAnotherItemChose)
{
    EnsureControlThemes();
    ASSERT_EQ(CMOMVX_ControlThemes::GetModulesType(4), 2) << "theme 4 shows statistics modules";
    g_pMOTablesMorvexParameters->GetDatabase()->Execute(
        "INSERT INTO [SMSTODEVICE] (ID, SubDeviceType, SMType, AMType_AVR, AMType_STR, Sort, Unit, DecimalPlaces, "
        "Color, OutputFormat, Active) VALUES (901, ?1, 'SM_CADENCE', 'AN_CADENCEAVR', 'AN_CADENCE', 1, '', 0, 0, "
        "'OF_VALUE', 1)",
        {COleVariant(CurrentSubdeviceTypeKey)});
    const CMOID_MAI_AnalyseModule cpv(-1, "AN_CPV");
    auto* pOther = dynamic_cast<CMOAnalyseModule*>(person_->FindDescendant(&cpv));
    ASSERT_NE(pOther, nullptr);

    // The item on a dashboard whose helper has the rider in reach.
    auto dashboard = std::make_unique<CMOMVX_Dashboard>();
    dashboard->Init(nullptr);
    dashboard->GetControlHelper().m_persons.Add(person_);
    auto* pItem = new CMOMVX_DashboardItem;
    pItem->SetTheme(1);
    dashboard->InsertChild(pItem, -1, FALSE);
    CMOMVX_DashboardItem sender;

    struct Choice {
        const char* name;
        int nSenderTheme;
        const char* text1;
        const char* text3;
        CMOAnalyseModule* pShown;   // null: the cadence module
    };
    const Choice choices[] = {
        {"an item of the same kind", 1, "AN_CPV", "", pOther},
        {"the same choice again", 1, "AN_CPV", "", pOther},
        {"a statistics item, through the statistics table", 4, "Cadence", "SM_CADENCE", nullptr},
        {"a module the rider does not have", 1, "AN_NONE", "", nullptr},
        {"a statistics type the table does not name", 4, "SM_NONE", "", nullptr},
    };
    const struct {
        int nType;
        const char* key;
    } kinds[] = {{CMorvexDigital::kTypeId, "CTRL_DIGITAL"}, {kGaugeType, "CTRL_GAUGE"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.key);
        host_->RemoveAll();
        pItem->SetControlType(kind.key);
        pItem->CreateSettings();
        pItem->SetDataNames({"AN_CADENCE"});
        auto* pControl = dynamic_cast<CMorvexPresentationControl*>(Add(kind.nType, kRect));
        ASSERT_NE(pControl, nullptr);
        pControl->AttachConfiguration(nullptr, dynamic_cast<CMCSettings*>(pItem->GetSettings()), pItem, "", "", FALSE);
        ASSERT_NE(pControl->GetProvider(), nullptr) << "theme 1 from the item's settings";
        pControl->BindToDashboardItem();
        ASSERT_EQ(pControl->GetFirstBoundModule(), module_);
        for (const Choice& c : choices) {
            SCOPED_TRACE(c.name);
            CMODashboardMessage message;
            message.nCode = 110;
            message.nSenderTheme = c.nSenderTheme;
            message.strText1 = c.text1;
            message.strText3 = c.text3;
            message.pSourceItem = &sender;
            EXPECT_TRUE(pControl->OnObjectNotify(message));
            CMOAnalyseModule* pShown = c.pShown != nullptr ? c.pShown : module_;
            EXPECT_EQ(pItem->GetDataNames(), std::vector<CString>{pShown->m_strModuleType});
            EXPECT_EQ(pControl->GetFirstBoundModule(), pShown);
            EXPECT_TRUE(pControl->GetCaption().Find(pShown->m_strModuleName) == 0) << pControl->GetCaption();
        }
        // A module picked from a menu is bound at once, not at the next binding.
        pControl->SendMessage(WM_CTRL_BIND_MODULE, reinterpret_cast<WPARAM>(pOther), 0);
        EXPECT_EQ(pItem->GetDataNames(), std::vector<CString>{"AN_CPV"});
        EXPECT_EQ(pControl->GetFirstBoundModule(), pOther);
    }
    host_->RemoveAll();
}

}  // namespace
