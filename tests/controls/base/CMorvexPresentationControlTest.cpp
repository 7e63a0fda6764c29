// The data-bound control base: refreshes, design previews, the module
// picked from a menu and the look-up of a module by key.

#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_ControlThemes.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "config/dashboards/CMOMVX_DashboardsSets.h"
#include "controls/base/CMorvexPresentationControl.h"
#include "controls/base/ControlMessages.h"
#include "controls/themes/CMCTheme.h"
#include "model/CMORuntimeClasses.h"
#include "session/CMOModule.h"
#include "tests/support/HeadlessControlsTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records each refresh instead of building content. The base's UpdatePresentation is not called,
// so a test sees just the flag and the sample mark the control passed.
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

// The parent takes the new module, and nothing here deletes it. The returned pointer is for
// comparisons while the parent lives.
CMOModule* AddModule(CMorvexObj& parent, int nTypeId, LPCTSTR lpszKey)
{
    auto* pModule = new CMOModule(nTypeId);
    pModule->m_strModuleType = lpszKey;
    parent.InsertChild(pModule, -1, FALSE);
    return pModule;
}

// A provider that records what its control hands on.
class CNotedProvider : public CMCTheme {
    // The control gets its provider as a runtime class from GetThemeClass, so the class must be
    // creatable by MFC's dynamic creation.
    DECLARE_DYNCREATE(CNotedProvider)
public:
    // Counts the call and still runs the base's update, so the recording does not change what a
    // refresh does.
    int UpdateData(int nFlag) override
    {
        ++updates;
        return CMCTheme::UpdateData(nFlag);
    }
    // Does not pass the message to the base: a code in the list means that the control handed it
    // on, whatever the theme would do with it.
    BOOL OnObjectNotify(const CMODashboardMessage& message) override
    {
        codes.push_back(message.nCode);
        return TRUE;
    }
    int updates = 0;
    std::vector<int> codes;
};
IMPLEMENT_DYNCREATE(CNotedProvider, CMCTheme)

// A kind with a provider for a person's zones (2), the default theme and
// a device tile (150, which has no configured theme).
class CNotedKind : public CCountingPresentation {
public:
    const CRuntimeClass* GetThemeClass(int nThemeId) override
    {
        return nThemeId == 0 || nThemeId == 2 || nThemeId == 150 ? RUNTIME_CLASS(CNotedProvider) : nullptr;
    }
    // The cast holds only after AttachConfiguration has picked one of the themes above. Before
    // that there may be no provider to dereference.
    CNotedProvider& Provider() const { return *static_cast<CNotedProvider*>(GetProvider()); }
};

class PresentationControlTest : public testsupport::RecordingParentTest {};

TEST_F(PresentationControlTest, ADesignPreviewOfAKindWithoutPresentationShowsNothingNew)
{
    CMorvexPresentationControl plain;
    const RECT rect{0, 0, 80, 40};
    ASSERT_TRUE(plain.CreateControlWindow(CWnd::FromHandle(parent_->hwnd), &rect));
    plain.GetParams()->FitToRect(&rect);
    // Draws on a fresh grey bitmap each time and samples every fifth pixel, 16 across and 8 down,
    // so two calls give 128 values each that can be compared directly.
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
    // The base class has no content of its own, so sample mode sets the flag but must leave the
    // picture as it was.
    EXPECT_EQ(draw(), before);
    EXPECT_TRUE(plain.GetPresentation().IsEmpty());

    CCountingPresentation kind;
    kind.EnableSampleContent(FALSE);   // does nothing
    EXPECT_TRUE(kind.calls.empty());
    kind.EnableSampleContent(TRUE);
    // A preview arrives as flag 0 with the sample mark set, whereas a data refresh below arrives
    // as flag 1 without it.
    EXPECT_EQ(kind.calls, (std::vector<CCountingPresentation::Call>{{0, TRUE}}));
}

TEST_F(PresentationControlTest, AChangedDataSetRefreshesAndOtherCodesDoNot)
{
    CCountingPresentation kind;
    kind.OnObjectNotify(CMODashboardMessage{102, -1, 0, 0});
    EXPECT_TRUE(kind.calls.empty());
    // No configuration is attached here, so the refresh does not depend on an item or a provider.
    EXPECT_TRUE(kind.OnObjectNotify(CMODashboardMessage{CTRL_NOTIFY_MODULES, -1, 0, 0}));
    EXPECT_EQ(kind.calls, (std::vector<CCountingPresentation::Call>{{1, FALSE}}));
}

TEST_F(PresentationControlTest, ARefusedSenderNeverReachesTheProviderButAChangedDataSetStillRefreshes)
{
    // Made only when no registry exists yet. Being declared before the themes, it is destroyed
    // after them.
    std::unique_ptr<CMORuntimeClasses> registry;
    if (g_pMORuntimeClasses == nullptr)
        registry = std::make_unique<CMORuntimeClasses>();
    std::unique_ptr<CMorvexObj> themes(CreateObjectByTypeId(CMOMVX_ControlThemes::TypeId));
    themes->Init();

    CMOMVX_DashboardItem own;
    CMOMVX_DashboardItem other;
    CMCSettings settings;
    settings.m_nThemeId = 2;
    CNotedKind kind;
    kind.AttachConfiguration(nullptr, &settings, &own, "", "", FALSE);
    // The configured theme has to be found first: the refusals below are its doing, as the tile
    // without one shows at the end.
    ASSERT_EQ(kind.GetTheme(), CMOMVX_ControlThemes::GetTheme(2));
    ASSERT_NE(kind.GetProvider(), nullptr);

    struct Case {
        int code;
        int sender;
        CMorvexObj* source;
        BOOL accepted;
        bool refreshed;
        bool handedOn;
    };
    // The same sender can be refused for one code and taken for another: 4 is refused with 104 but
    // accepted with CTRL_NOTIFY_DIMENSION. Refreshing is decided apart from that, by the code
    // alone, so a refused CTRL_NOTIFY_MODULES still refreshes.
    const Case cases[] = {
        {CTRL_NOTIFY_MODULES, 4, &other, FALSE, true, false},   // refused, yet refreshed
        {104, 4, &other, FALSE, false, false},
        {102, 5, nullptr, FALSE, false, false},
        {104, 251, &other, TRUE, false, true},
        {CTRL_NOTIFY_MODULES, 251, &other, TRUE, true, true},
        {104, 251, &own, TRUE, false, false},   // its own item's message
        {CTRL_NOTIFY_DIMENSION, 4, &other, TRUE, false, true},
    };
    for (const Case& c : cases) {
        // One control serves all the cases, so its records are emptied before each message.
        kind.calls.clear();
        kind.Provider().codes.clear();
        kind.Provider().updates = 0;
        CMODashboardMessage message;
        message.nCode = c.code;
        message.nSenderTheme = c.sender;
        message.pSourceItem = c.source;
        message.pObject = c.source;
        EXPECT_EQ(kind.OnObjectNotify(message), c.accepted) << c.code << " from " << c.sender;
        EXPECT_EQ(kind.calls.size(), c.refreshed ? 1u : 0u) << c.code << " from " << c.sender;
        // A refresh updates the provider's data as well as the presentation, once each, even when
        // the message itself is refused.
        EXPECT_EQ(kind.Provider().updates, c.refreshed ? 1 : 0) << c.code << " from " << c.sender;
        EXPECT_EQ(kind.Provider().codes, c.handedOn ? std::vector<int>{c.code} : std::vector<int>{})
            << c.code << " from " << c.sender;
        // The mark follows the latest message and does not stick: the fifth case sets it, and the
        // item's own message after it clears it again.
        EXPECT_EQ(kind.WasNotified() != FALSE, c.handedOn);
    }

    // A theme without a configured theme takes every sender.
    settings.m_nThemeId = 150;
    CNotedKind tile;
    tile.AttachConfiguration(nullptr, &settings, &own, "", "", FALSE);
    EXPECT_EQ(tile.GetTheme(), nullptr);
    // Sender 4 was refused with this same code under theme 2, so the missing configured theme
    // makes the difference.
    for (const int nSender : {4, 251, 7, 999}) {
        CMODashboardMessage message;
        message.nCode = 104;
        message.nSenderTheme = nSender;
        EXPECT_TRUE(tile.OnObjectNotify(message));
    }
    EXPECT_EQ(tile.Provider().codes, (std::vector<int>{104, 104, 104, 104}));
}

TEST_F(PresentationControlTest, APickedModuleRebindsTheItemAndTheConfiguredItemKeepsIt)
{
    // The constructor puts the collection into the global pointer, through which the control can
    // reach the configured items.
    CMOMVX_DashboardsSets sets;
    ASSERT_EQ(g_pMOMVX_DashboardsSets, &sets);
    // This item and the one shown are separate objects that share record id 42, so a pick must be
    // written to both.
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
    // The pick comes as a window message, so the control needs a real window before SendMessage
    // can reach it.
    ASSERT_TRUE(kind.CreateControlWindow(CWnd::FromHandle(parent_->hwnd), &rect));
    // Without an item a pick does nothing.
    kind.SendMessage(WM_CTRL_BIND_MODULE, reinterpret_cast<WPARAM>(pPower), 0);
    EXPECT_TRUE(kind.calls.empty());

    kind.AttachConfiguration(nullptr, nullptr, &item, "", "", FALSE);
    // The module already shown: no refresh, and the configured item is
    // still asked (it shows the same).
    pConfigured->SetDataNames({"AN_OTHER"});
    // The shown item already has AN_CADENCE, so nothing is redrawn, yet the configured item is
    // brought back from AN_OTHER to the picked key.
    kind.SendMessage(WM_CTRL_BIND_MODULE, reinterpret_cast<WPARAM>(pCadence), 0);
    EXPECT_TRUE(kind.calls.empty());
    EXPECT_EQ(pConfigured->GetDataNames(), std::vector<CString>{"AN_CADENCE"});

    // A different module changes both items and causes exactly one refresh, with flag 1.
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
    // Type 3439 is still found while 3440 below is not, so the two mark the upper edge of the
    // types the look-up accepts.
    CMOModule* pPower = AddModule(person, 3439, "AN_POWER");
    AddModule(person, 3440, "AN_SPEED");   // outside the analysis-module types

    CCountingPresentation kind;
    EXPECT_EQ(kind.FindModuleFor("AN_CADENCE"), nullptr);   // nothing bound
    // The search starts from a bound object and goes through its parent's children, so one bound
    // module is enough to find the others, and itself.
    kind.BoundObjects().push_back(pCadence);
    EXPECT_EQ(kind.FindModuleFor("AN_POWER"), pPower);
    EXPECT_EQ(kind.FindModuleFor("AN_CADENCE"), pCadence);
    // Keys are compared with case.
    EXPECT_EQ(kind.FindModuleFor("an_cadence"), nullptr);
    EXPECT_EQ(kind.FindModuleFor("AN_SPEED"), nullptr);

    // Resetting must drop both the bound list and the data source, or the control would keep
    // pointers to modules it no longer shows.
    kind.SetDataSource(pPower);
    kind.ResetContent();
    EXPECT_TRUE(kind.BoundObjects().empty());
    EXPECT_EQ(kind.GetDataSource(), nullptr);
}

}  // namespace
