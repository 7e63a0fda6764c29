// The data-bound control base: refreshes, design previews, the module
// picked from a menu and the look-up of a module by key.

#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "controls/base/CMorvexPresentationControl.h"
#include "controls/base/ControlMessages.h"
#include "session/CMOModule.h"
#include "tests/support/HeadlessControlsTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CCountingPresentation : public CMorvexPresentationControl {
public:
    void UpdatePresentation(int nFlag, BOOL bSample) override { calls.push_back({nFlag, bSample}); }
    struct Call {
        int flag;
        BOOL sample;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

CMOModule* AddModule(CMorvexObj& parent, int nTypeId, LPCTSTR lpszKey)
{
    auto* pModule = new CMOModule(nTypeId);
    pModule->m_strModuleType = lpszKey;
    parent.InsertChild(pModule, -1, FALSE);
    return pModule;
}

class PresentationControlTest : public testsupport::RecordingParentTest {};

TEST_F(PresentationControlTest, ADesignPreviewOfAKindWithoutPresentationShowsNothingNew)
{
    CMorvexPresentationControl plain;
    const RECT rect{0, 0, 80, 40};
    ASSERT_TRUE(plain.CreateControlWindow(CWnd::FromHandle(parent_->hwnd), &rect));
    plain.GetParams()->FitToRect(&rect);
    auto draw = [&plain] {
        Gdiplus::Bitmap bitmap(80, 40, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(0xFF808080));
        plain.Draw(&g, TRUE, 7);
        std::vector<Gdiplus::ARGB> pixels;
        for (int y = 0; y < 40; y += 5)
            for (int x = 0; x < 80; x += 5) {
                Gdiplus::Color c;
                bitmap.GetPixel(x, y, &c);
                pixels.push_back(c.GetValue());
            }
        return pixels;
    };
    const auto before = draw();
    plain.EnableSampleContent(TRUE);
    EXPECT_TRUE(plain.IsSample());
    EXPECT_EQ(draw(), before);
    EXPECT_TRUE(plain.GetPresentation().IsEmpty());

    CCountingPresentation kind;
    kind.EnableSampleContent(FALSE);   // does nothing
    EXPECT_TRUE(kind.calls.empty());
    kind.EnableSampleContent(TRUE);
    EXPECT_EQ(kind.calls, (std::vector<CCountingPresentation::Call>{{0, TRUE}}));
}

TEST_F(PresentationControlTest, AChangedDataSetRefreshesAndOtherCodesDoNot)
{
    CCountingPresentation kind;
    kind.OnObjectNotify(CMODashboardMessage{102, -1, 0, 0});
    EXPECT_TRUE(kind.calls.empty());
    EXPECT_TRUE(kind.OnObjectNotify(CMODashboardMessage{CTRL_NOTIFY_MODULES, -1, 0, 0}));
    EXPECT_EQ(kind.calls, (std::vector<CCountingPresentation::Call>{{1, FALSE}}));
}

TEST_F(PresentationControlTest, APickedModuleRebindsTheItemAndTheConfiguredItemKeepsIt)
{
    CMOMVX_DashboardsSets sets;
    ASSERT_EQ(g_pMOMVX_DashboardsSets, &sets);
    auto* pConfigured = new CMOMVX_DashboardItem;
    pConfigured->SetRecordId(42);
    pConfigured->SetDataNames({"AN_CADENCE"});
    sets.InsertChild(pConfigured, -1, FALSE);

    CMOMVX_DashboardItem item;
    item.SetRecordId(42);
    item.SetDataNames({"AN_CADENCE"});
    CMorvexObj person(3450);
    CMOModule* pCadence = AddModule(person, 3405, "AN_CADENCE");
    CMOModule* pPower = AddModule(person, 3405, "AN_POWER");

    CCountingPresentation kind;
    const RECT rect{0, 0, 80, 40};
    ASSERT_TRUE(kind.CreateControlWindow(CWnd::FromHandle(parent_->hwnd), &rect));
    // Without an item a pick does nothing.
    kind.SendMessage(WM_CTRL_BIND_MODULE, reinterpret_cast<WPARAM>(pPower), 0);
    EXPECT_TRUE(kind.calls.empty());

    kind.AttachConfiguration(nullptr, nullptr, &item, "", "", FALSE);
    // The module already shown: no refresh, and the configured item is
    // still asked (it shows the same).
    pConfigured->SetDataNames({"AN_OTHER"});
    kind.SendMessage(WM_CTRL_BIND_MODULE, reinterpret_cast<WPARAM>(pCadence), 0);
    EXPECT_TRUE(kind.calls.empty());
    EXPECT_EQ(pConfigured->GetDataNames(), std::vector<CString>{"AN_CADENCE"});

    kind.SendMessage(WM_CTRL_BIND_MODULE, reinterpret_cast<WPARAM>(pPower), 0);
    EXPECT_EQ(kind.calls, (std::vector<CCountingPresentation::Call>{{1, FALSE}}));
    EXPECT_EQ(item.GetDataNames(), std::vector<CString>{"AN_POWER"});
    EXPECT_EQ(pConfigured->GetDataNames(), std::vector<CString>{"AN_POWER"});
}

TEST_F(PresentationControlTest, ModulesAreFoundAmongTheSiblingsByTheirExactKey)
{
    CMorvexObj person(3450);
    CMorvexObj* pOther = new CMorvexObj(3470);   // not a module type
    person.InsertChild(pOther, -1, FALSE);
    CMOModule* pCadence = AddModule(person, 3405, "AN_CADENCE");
    CMOModule* pPower = AddModule(person, 3439, "AN_POWER");
    AddModule(person, 3440, "AN_SPEED");   // outside the analysis-module types

    CCountingPresentation kind;
    EXPECT_EQ(kind.FindModuleFor("AN_CADENCE"), nullptr);   // nothing bound
    kind.BoundObjects().push_back(pCadence);
    EXPECT_EQ(kind.FindModuleFor("AN_POWER"), pPower);
    EXPECT_EQ(kind.FindModuleFor("AN_CADENCE"), pCadence);
    EXPECT_EQ(kind.FindModuleFor("an_cadence"), nullptr);
    EXPECT_EQ(kind.FindModuleFor("AN_SPEED"), nullptr);

    kind.SetDataSource(pPower);
    kind.ResetContent();
    EXPECT_TRUE(kind.BoundObjects().empty());
    EXPECT_EQ(kind.GetDataSource(), nullptr);
}

}  // namespace
