// The control base on the headless display: its window, its drawing layers
// on an image surface, its configuration with settings, style copy and
// content provider, and the messages it sends up.

#include "config/controls/CMOMVX_ControlStyle.h"
#include "config/controls/CMOMVX_Controls.h"
#include "config/dashboards/CMCSettings.h"
#include "config/dashboards/CMOMVX_DashboardItem.h"
#include "controls/base/CMorvexControl.h"
#include "controls/base/ControlMessages.h"
#include "controls/themes/CMCTheme.h"
#include "model/CMORuntimeClasses.h"
#include "platform/gdi/Gdiplus.h"
#include "tests/support/HeadlessControlsTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The recording kind carries this type and the tests ask the registry for a built-in style under
// it, so both must use the same number.
constexpr int kPanelType = 13121;

// A provider that counts its instances, so a test sees that a replaced one
// is gone before the next is attached.
class CCountingProvider : public CMCTheme {
    // The control gets just a runtime class from GetThemeClass, so the provider must be creatable
    // from that, with a constructor that takes no arguments.
    DECLARE_DYNCREATE(CCountingProvider)
public:
    CCountingProvider() { ++s_live; }
    ~CCountingProvider() override { --s_live; }
    void AttachControl(int nThemeId, CMorvexControl* pControl) override
    {
        // Noted before the base class attaches: 1 means that the provider being replaced is
        // already destroyed, 2 that both were alive at once.
        s_liveAtAttach = s_live;
        CMCTheme::AttachControl(nThemeId, pControl);
    }
    int UpdateData(int nFlag) override
    {
        // Counts the call and passes the base's answer on, so a test can tell whether a provider
        // was asked at all.
        ++s_updates;
        return CMCTheme::UpdateData(nFlag);
    }
    // Goes up and down with construction and destruction, so it is back at 0 once all controls of
    // a test are gone and needs no reset between tests.
    static int s_live;
    static int s_liveAtAttach;
    static int s_updates;
};
IMPLEMENT_DYNCREATE(CCountingProvider, CMCTheme)
int CCountingProvider::s_live = 0;
int CCountingProvider::s_liveAtAttach = 0;
int CCountingProvider::s_updates = 0;

// A kind that records its layers and knows themes 0 and 5.
class CRecordingKind : public CMorvexControl {
public:
    CRecordingKind() { SetControlType(kPanelType); }
    const CRuntimeClass* GetThemeClass(int nThemeId) override
    {
        // Null for every other id is how a kind says that it has no provider for a theme; the
        // fallback tests use 7, 8 and 9 for that.
        return nThemeId == 0 || nThemeId == 5 ? RUNTIME_CLASS(CCountingProvider) : nullptr;
    }
    void DrawBackgroundLayer(Gdiplus::Graphics* g) override
    {
        // The layers write 1, 2 and 4 into one list, which shows both which were drawn and in what
        // order.
        layers.push_back(1);
        Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF2040C0));
        // Far larger than any control placed here, so a missing clip would paint over the pixels
        // around it.
        g->FillRectangle(&brush, 0.0f, 0.0f, 2000.0f, 2000.0f);   // the clip keeps it inside
    }
    void DrawContentLayer(Gdiplus::Graphics*) override { layers.push_back(2); }
    void DrawForegroundLayer(Gdiplus::Graphics*) override { layers.push_back(4); }
    // Tests place it without a window: the fit alone.
    void Place(RECT rect) { m_pParams->FitToRect(&rect); }
    // The control takes the bitmap over; nothing here deletes it.
    void CacheBackground() { SetBackgroundCache(new Gdiplus::Bitmap(4, 4, Gdiplus::PixelFormat32bppPARGB)); }
    // The bitmap a kind would paint a new cache of the layer into.
    std::unique_ptr<Gdiplus::Bitmap> NewCacheBitmap(bool bContent, int nWidth, int nHeight)
    {
        // Hands ownership to the caller, and may be null, as for a width of 0.
        return bContent ? NewContentBitmap(nWidth, nHeight) : NewBackgroundBitmap(nWidth, nHeight);
    }
    // A cache of the layer painted opaque throughout; answers its bitmap.
    Gdiplus::Bitmap* BuildCache(bool bContent, int nWidth, int nHeight)
    {
        std::unique_ptr<Gdiplus::Bitmap> pBitmap = NewCacheBitmap(bContent, nWidth, nHeight);
        if (!pBitmap)
            return nullptr;
        {
            // The Graphics lives in its own block so that it is finished with the bitmap before
            // the control gets it.
            Gdiplus::Graphics g(pBitmap.get());
            g.Clear(Gdiplus::Color(0xFFC02040));
        }
        // A plain pointer kept from before the release, for comparing addresses later; the control
        // owns the bitmap from the next line on.
        Gdiplus::Bitmap* pCache = pBitmap.get();
        (bContent ? SetContentCache(pBitmap.release()) : SetBackgroundCache(pBitmap.release()));
        return pCache;
    }
    Gdiplus::Bitmap* GetCache(bool bContent) const { return bContent ? GetContentCache() : GetBackgroundCache(); }
    void DropCache(bool bContent) { bContent ? DropContentCache() : DropBackgroundCache(); }
    std::vector<int> layers;
};

// Gives each test fresh registries and a parent window whose hook writes the control messages to
// m_log. Messages posted to the parent show up there after Pump, sent ones at once.
class ControlBaseTest : public testsupport::RecordingParentTest {
protected:
    void SetUp() override
    {
        RecordingParentTest::SetUp();
        // Another registry may already be in place, and then it is used; one made here is released
        // again in TearDown.
        if (g_pMORuntimeClasses == nullptr)
            m_registry = std::make_unique<CMORuntimeClasses>();
        m_controls = std::make_unique<CMOMVX_Controls>();
        // Reset here because it just grows, unlike the count of live providers.
        CCountingProvider::s_updates = 0;
        parent_->hook = [this](UINT message, WPARAM wParam, LPARAM lParam, bool&) -> LRESULT {
            // The range keeps ordinary window messages out, so tests can check for an empty log or
            // an exact length.
            if (message >= WM_CTRL_MESSAGES_FIRST && message <= WM_CTRL_MESSAGES_LAST)
                m_log.push_back({message, wParam, lParam});
            return 0;
        };
    }
    void TearDown() override
    {
        // The reverse of the order in SetUp, with the parent window last.
        m_controls.reset();
        m_registry.reset();
        RecordingParentTest::TearDown();
    }
    struct Logged {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // FromHandle may answer a temporary object, so the tests ask for it at each use and do not
    // keep it.
    CWnd* Parent() { return CWnd::FromHandle(parent_->hwnd); }

    std::unique_ptr<CMORuntimeClasses> m_registry;
    std::unique_ptr<CMOMVX_Controls> m_controls;
    std::vector<Logged> m_log;
};

// The first row meets all four conditions and each of the others breaks one of them. Only the lack
// of a rectangle also hides the window.
TEST_F(ControlBaseTest, TheWindowIsATabStopOnlyWhenPlacedAllowedFocusableAndWanted)
{
    struct Case {
        bool placed, allowed, focusable, wanted;
        bool visible, tabStop;
    };
    const Case cases[] = {
        {true, true, true, true, true, true},      {true, false, true, true, true, false},
        {true, true, false, true, true, false},    {true, true, true, false, true, false},
        {false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placed << c.allowed << c.focusable << c.wanted);
        // Some kinds never take part in the tab order.
        struct CKind : CRecordingKind {
            // A kind decides this in its constructor, since the member is not open to tests from
            // outside.
            explicit CKind(bool allowed) { m_bTabStopAllowed = allowed ? TRUE : FALSE; }
        } kind(c.allowed);
        // Both flags are set before the window exists, so this tests the style the window is
        // created with; later changes have their own test.
        kind.SetTabStopFlag(c.wanted);
        kind.SetFocusable(c.focusable);
        const RECT rect{10, 10, 60, 40};
        // A null rectangle still creates the window, but without WS_VISIBLE.
        ASSERT_TRUE(kind.CreateControlWindow(Parent(), c.placed ? &rect : nullptr));
        EXPECT_EQ((kind.GetStyle() & WS_VISIBLE) != 0, c.visible);
        EXPECT_EQ((kind.GetStyle() & WS_TABSTOP) != 0, c.tabStop);
        EXPECT_EQ(kind.HasTabStopStyle() != FALSE, c.tabStop);
    }
}

TEST_F(ControlBaseTest, FocusableAndTabStopChangesFollowTheWindowStyle)
{
    CRecordingKind control;
    const RECT rect{10, 10, 60, 40};
    ASSERT_TRUE(control.CreateControlWindow(Parent(), &rect));
    control.SetTabStop(TRUE);
    EXPECT_NE(control.GetStyle() & WS_TABSTOP, 0u);
    control.SetFocusable(FALSE);
    // Taking the focus away removes the style bit but not the wish for a tab stop set above, which
    // the next step brings back.
    EXPECT_EQ(control.GetStyle() & WS_TABSTOP, 0u);
    control.SetFocusable(TRUE);   // the wish comes back
    EXPECT_NE(control.GetStyle() & WS_TABSTOP, 0u);
    control.SetTabStop(FALSE);
    EXPECT_EQ(control.GetStyle() & WS_TABSTOP, 0u);
}

TEST_F(ControlBaseTest, DrawLeavesTheCallersTransformAndClipAsTheyWere)
{
    Gdiplus::Bitmap bitmap(200, 120, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&bitmap);
    // A shift, an uneven scale and a clip set under both: a Draw that resets the state to its
    // defaults, not to what it found, fails here.
    g.TranslateTransform(7.0f, 9.0f);
    g.ScaleTransform(1.5f, 0.5f);
    g.SetClip(Gdiplus::RectF(5.0f, 6.0f, 80.0f, 70.0f));
    Gdiplus::Matrix before;
    g.GetTransform(&before);
    Gdiplus::RectF clipBefore;
    g.GetClipBounds(&clipBefore);

    CRecordingKind control;
    control.Place(RECT{20, 30, 120, 90});
    for (BOOL bClip : {FALSE, TRUE}) {
        // 0 asks for no layer, 7 for the three drawing layers, and 0x3F adds the designer's bits,
        // which call none of the recorded methods.
        for (UINT nLayers : {0u, 7u, 0x3Fu}) {
            SCOPED_TRACE(testing::Message() << "clip " << bClip << " layers " << nLayers);
            control.Draw(&g, bClip, nLayers);
            Gdiplus::Matrix after;
            g.GetTransform(&after);
            // Checked before the clip, because the clip's bounds are given in world coordinates
            // and would change with the transform.
            EXPECT_TRUE(after.Equals(&before));
            Gdiplus::RectF clipAfter;
            g.GetClipBounds(&clipAfter);
            EXPECT_FLOAT_EQ(clipAfter.X, clipBefore.X);
            EXPECT_FLOAT_EQ(clipAfter.Y, clipBefore.Y);
            EXPECT_FLOAT_EQ(clipAfter.Width, clipBefore.Width);
            EXPECT_FLOAT_EQ(clipAfter.Height, clipBefore.Height);
        }
    }
    // Six draws but four entries of 1, 2, 4: the two with no layer bits add nothing, and the order
    // is background, content, foreground.
    EXPECT_EQ(control.layers, (std::vector<int>{1, 2, 4, 1, 2, 4, 1, 2, 4, 1, 2, 4}));
}

TEST_F(ControlBaseTest, LayersDrawAtTheDrawnRectangleClippedToIt)
{
    Gdiplus::Bitmap bitmap(200, 120, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&bitmap);
    g.Clear(Gdiplus::Color(0xFFFFFFFF));
    CRecordingKind control;
    // Right and bottom are exclusive: columns 20 to 119 and rows 30 to 89 belong to the control,
    // and the pixels tested lie on both sides of those limits.
    control.Place(RECT{20, 30, 120, 90});
    control.Draw(&g, TRUE, CTRL_LAYER_BACKGROUND);
    Gdiplus::Color c;
    bitmap.GetPixel(20, 30, &c);
    EXPECT_EQ(c.GetValue(), 0xFF2040C0u);
    bitmap.GetPixel(119, 89, &c);
    EXPECT_EQ(c.GetValue(), 0xFF2040C0u);
    bitmap.GetPixel(120, 89, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
    bitmap.GetPixel(19, 30, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFFFFFFu);
}

// A selected control shows frame and handles under either bit. The highlight alone brings the
// frame without handles, and does so under bit 16 but not under bit 32.
TEST_F(ControlBaseTest, TheFramesOfTheDesignerFollowTheirLayerBitsAndConditions)
{
    CMOMVX_DashboardItem item;
    struct Case {
        const char* name;
        UINT layers;
        bool selected, highlighted;
        bool frame, handles;
    };
    const Case cases[] = {
        {"bit 32 alone, selected and highlighted", 0x20, true, true, true, true},
        {"bit 32 alone, highlighted only", 0x20, false, true, false, false},
        {"bit 16, highlighted only", 0x10, false, true, true, false},
        {"bit 16, selected and highlighted", 0x10, true, true, true, true},
        {"bit 16, neither", 0x10, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingKind control;
        control.AttachConfiguration(nullptr, nullptr, &item, "", "", FALSE);
        control.Place(RECT{40, 40, 140, 100});
        control.SetSelected(c.selected ? TRUE : FALSE);
        control.SetHighlight(c.highlighted ? TRUE : FALSE);
        Gdiplus::Bitmap bitmap(200, 150, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        control.Draw(&g, FALSE, c.layers);
        Gdiplus::Color edge;
        // Halfway along the top edge: the control spans columns 40 to 140 and starts at row 40.
        bitmap.GetPixel(90, 40, &edge);   // the top edge, away from the handles
        Gdiplus::Color handle;
        bitmap.GetPixel(42, 42, &handle);   // inside the top-left handle, off the edge
        // Compared with the expected flag, so a frame drawn where none belongs fails just like a
        // missing one.
        EXPECT_EQ(edge.GetValue() == 0xFFFF0000u, c.frame) << std::hex << edge.GetValue();
        EXPECT_EQ(handle.GetValue() == 0xFFFF0000u, c.handles) << std::hex << handle.GetValue();
    }
}

TEST_F(ControlBaseTest, DesignSizesAndSelection)
{
    CRecordingKind control;
    control.SetDesignSize(200, 100);
    // The same size read in two ways: the parameters hold width over height, 200 / 100 = 2, while
    // the control's own answer is the inverse, 100 / 200 = 0.5.
    EXPECT_FLOAT_EQ(control.GetParams()->m_fDesignAspect, 2.0f);
    EXPECT_FLOAT_EQ(control.GetDesignAspect(), 0.5f);   // height over width

    CMOMVX_ControlStyle* pBuiltIn = m_controls->GetBuiltInStyle(kPanelType);
    ASSERT_NE(pBuiltIn, nullptr);
    const int nWidth = pBuiltIn->GetDesignWidth();
    // The height is set before the style is attached, as the control works on a copy and would not
    // see a later change.
    pBuiltIn->SetDesignSize(nWidth, 50);
    control.AttachConfiguration(pBuiltIn, nullptr, nullptr, "", "", FALSE);
    ASSERT_NE(control.GetControlStyle(), nullptr);
    EXPECT_NE(control.GetControlStyle(), pBuiltIn);   // a private copy
    control.SetDesignSizeByRatio(3, 2);
    // The ratio keeps the style's height of 50 and derives the width from it: 50 * 3 / 2 = 75.
    EXPECT_FLOAT_EQ(control.GetDesignWidth(), 75.0f);
    EXPECT_FLOAT_EQ(control.GetDesignHeight(), 50.0f);

    EXPECT_TRUE(control.SetSelected(TRUE));
    // The answer tells whether the state changed, so selecting twice gives FALSE the second time.
    EXPECT_FALSE(control.SetSelected(TRUE));
    control.ToggleSelected();
    EXPECT_FALSE(control.IsSelected());
}

// A control given its own style again (a designer re-applying what the control
// wears) keeps that style's values: the copy is taken before the old one goes.
TEST_F(ControlBaseTest, AttachingTheStyleTheControlWearsKeepsItsValues)
{
    CRecordingKind control;
    CMOMVX_ControlStyle* pBuiltIn = m_controls->GetBuiltInStyle(kPanelType);
    ASSERT_NE(pBuiltIn, nullptr);
    control.AttachConfiguration(pBuiltIn, nullptr, nullptr, "", "", FALSE);
    ASSERT_NE(control.GetControlStyle(), nullptr);
    // These values are put on the control's private copy and not on the built-in style, so they
    // can survive the next call only by being copied from that copy.
    control.GetControlStyle()->SetDesignSize(321, 123);
    control.AttachConfiguration(control.GetControlStyle(), nullptr, nullptr, "", "", FALSE);
    // Fetched again and not kept from before, since attaching replaces the copy.
    ASSERT_NE(control.GetControlStyle(), nullptr);
    EXPECT_EQ(control.GetControlStyle()->GetDesignWidth(), 321);
    EXPECT_EQ(control.GetControlStyle()->GetDesignHeight(), 123);
}

TEST_F(ControlBaseTest, AnUnsupportedThemeFallsBackToTheDefaultAndKeepsTheProvider)
{
    CMCSettings settings;
    // GetThemeClass has nothing for 7, which makes attaching fall back to 0 and write that into
    // the caller's settings.
    settings.m_nThemeId = 7;
    {
        // The block ends the control's life before the count of live providers is checked, while
        // the settings outlive it: the control uses them in place, as the pointer comparison below
        // shows.
        CRecordingKind control;
        control.AttachConfiguration(nullptr, &settings, nullptr, "key", "caption", FALSE);
        EXPECT_EQ(settings.m_nThemeId, 0);
        EXPECT_EQ(control.GetSettings(), &settings);
        CMCTheme* pProvider = control.GetProvider();
        ASSERT_NE(pProvider, nullptr);
        EXPECT_EQ(pProvider->GetThemeId(), 0);
        EXPECT_EQ(pProvider->GetControl(), &control);

        // A refused theme must leave the provider that is there attached, and not drop it first.
        EXPECT_FALSE(control.CreateContentProvider(9));
        EXPECT_EQ(control.GetProvider(), pProvider);

        // Replacing: the old one is gone before the new one is attached.
        EXPECT_TRUE(control.CreateContentProvider(5));
        EXPECT_EQ(CCountingProvider::s_liveAtAttach, 1);
        EXPECT_EQ(CCountingProvider::s_live, 1);
        EXPECT_EQ(control.GetProvider()->GetThemeId(), 5);
    }
    EXPECT_EQ(CCountingProvider::s_live, 0);

    // Without settings the control makes its own.
    CRecordingKind own;
    own.AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
    ASSERT_NE(own.GetSettings(), nullptr);
    EXPECT_EQ(own.GetSettings()->m_nThemeId, 0);
}

TEST_F(ControlBaseTest, SetThemeIdAnswersUpdateDataWithTheFlagEvenWithoutAProvider)
{
    CRecordingKind control;
    control.AttachConfiguration(nullptr, nullptr, nullptr, "", "", FALSE);
    // Reset after attaching, so that the count covers nothing but the SetThemeId calls below.
    CCountingProvider::s_updates = 0;
    // With the flag FALSE the answer is whether a provider was made: no for 8, yes for 5 further
    // down.
    EXPECT_FALSE(control.SetThemeId(8, FALSE));   // no provider for 8
    // The id is stored although there is no provider for it; attaching a configuration would have
    // put it back to 0.
    EXPECT_EQ(control.GetSettings()->m_nThemeId, 8);
    EXPECT_TRUE(control.SetThemeId(9, TRUE));     // UpdateData's answer
    EXPECT_EQ(CCountingProvider::s_updates, 1);   // the kept provider still updates
    EXPECT_TRUE(control.SetThemeId(5, FALSE));
    EXPECT_EQ(control.GetProvider()->GetThemeId(), 5);
}

TEST_F(ControlBaseTest, TheDimensionNotificationCopiesTheSendersSizeAndPassesTheFilter)
{
    CMOMVX_DashboardItem own;
    CMOMVX_DashboardItem sender;
    sender.SetDimension(140);
    sender.SetRelativeDimension(0.25f);
    CRecordingKind control;
    control.AttachConfiguration(nullptr, nullptr, &own, "", "", FALSE);
    // Set first, so that the check after the notification can see it being cleared.
    control.SetNotified(TRUE);
    CMODashboardMessage message;
    message.nCode = CTRL_NOTIFY_DIMENSION;
    message.pObject = &sender;
    message.nSenderTheme = 4;
    EXPECT_TRUE(control.OnObjectNotify(message));
    EXPECT_FALSE(control.WasNotified());
    EXPECT_EQ(own.GetDimension(), 140);
    EXPECT_FLOAT_EQ(own.GetRelativeDimension(), 0.25f);
    // Without a configured theme every other notification is accepted.
    message.nCode = 102;
    EXPECT_TRUE(control.OnObjectNotify(message));
}

// The redraw is posted so that several steps can go on before the parent paints; the log must stay
// empty until the queue is pumped.
TEST_F(ControlBaseTest, DroppingTheBackgroundCachePostsARedrawToTheParent)
{
    CRecordingKind control;
    const RECT rect{10, 10, 60, 40};
    ASSERT_TRUE(control.CreateControlWindow(Parent(), &rect));
    // There must be a cache to drop, and the check after this makes sure of it.
    control.CacheBackground();
    ASSERT_NE(control.GetBackgroundCache(), nullptr);
    control.DropBackgroundCache();
    EXPECT_EQ(control.GetBackgroundCache(), nullptr);
    EXPECT_TRUE(m_log.empty());   // posted, not sent
    Pump();
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].message, WM_CTRL_REDRAW);
    EXPECT_EQ(m_log[0].wParam, 0u);
    EXPECT_EQ(m_log[0].lParam, 0);
}

// A live value rebuilds the content at every repaint: the dropped cache
// reads as gone, and its bitmap comes back cleared for the next one of the
// same size, never with the old picture; another size gets its own.
TEST_F(ControlBaseTest, ARebuiltCacheOfTheSameSizeReusesTheDroppedBitmapCleared)
{
    // Looks for a value of 0 in every pixel, alpha included, since opaque black would also cover
    // what lies under the layer.
    const auto transparentThroughout = [](Gdiplus::Bitmap& bitmap) {
        for (UINT y = 0; y < bitmap.GetHeight(); ++y)
            for (UINT x = 0; x < bitmap.GetWidth(); ++x) {
                Gdiplus::Color color;
                bitmap.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &color);
                if (color.GetValue() != 0)
                    return false;
            }
        return true;
    };
    for (const bool bContent : {true, false}) {
        SCOPED_TRACE(bContent ? "content" : "background");
        CRecordingKind control;
        // The address is kept to recognise the bitmap later. It stays valid after the drop because
        // the control holds the bitmap back for the next cache.
        Gdiplus::Bitmap* pFirst = control.BuildCache(bContent, 8, 6);
        ASSERT_NE(pFirst, nullptr);
        control.DropCache(bContent);
        EXPECT_EQ(control.GetCache(bContent), nullptr);
        // The other layer's drop leaves this one's bitmap alone.
        control.DropCache(!bContent);

        std::unique_ptr<Gdiplus::Bitmap> pAgain = control.NewCacheBitmap(bContent, 8, 6);
        // The same address proves the reuse; the next check proves that the opaque colour from
        // BuildCache is gone.
        ASSERT_EQ(pAgain.get(), pFirst);
        EXPECT_TRUE(transparentThroughout(*pAgain));
        // Used up: the next one is new.
        const std::unique_ptr<Gdiplus::Bitmap> pNew = control.NewCacheBitmap(bContent, 8, 6);
        // The spare now belongs to pAgain, which is still alive, so this one has to be newly made.
        ASSERT_NE(pNew, nullptr);
        EXPECT_TRUE(transparentThroughout(*pNew));

        ASSERT_NE(control.BuildCache(bContent, 8, 6), nullptr);
        control.DropCache(bContent);
        // A spare of 8 by 6 is waiting at this point, and a request for 10 by 6 must not get it.
        const std::unique_ptr<Gdiplus::Bitmap> pWider = control.NewCacheBitmap(bContent, 10, 6);
        ASSERT_NE(pWider, nullptr);
        EXPECT_EQ(pWider->GetWidth(), 10u);
        EXPECT_EQ(pWider->GetHeight(), 6u);
        EXPECT_TRUE(transparentThroughout(*pWider));
        EXPECT_EQ(control.NewCacheBitmap(bContent, 0, 6), nullptr);
    }
}

TEST_F(ControlBaseTest, NotificationsGoToTheTargetElseTheParentElseNowhere)
{
    // No window, no target: nothing is sent and nothing fails.
    CRecordingKind alone;
    // Posting reports failure and sending answers 0; the other calls just return, and the empty
    // log after Pump confirms that nothing went out.
    EXPECT_FALSE(alone.PostToTarget(WM_CTRL_COMMAND, 1, 2));
    EXPECT_EQ(alone.SendToTarget(WM_CTRL_COMMAND, 1, 2), 0);
    alone.DropBackgroundCache();
    alone.NotifyCaptureReleased();
    const MSG msg{nullptr, WM_CTRL_EDIT_RETURN, 0, 0, 0, {0, 0}};
    alone.PostMessageToOwner(&msg);
    alone.RelayMouseDown(&msg);
    Pump();
    EXPECT_TRUE(m_log.empty());

    CRecordingKind control;
    const RECT rect{10, 10, 60, 40};
    ASSERT_TRUE(control.CreateControlWindow(Parent(), &rect));
    // Pointers above 4 GiB travel whole.
    const WPARAM wBig = static_cast<WPARAM>(0x123456789ABCull);
    // Both values need more than 32 bits, so a cast to a smaller type anywhere on the way would
    // change them.
    const LPARAM lBig = static_cast<LPARAM>(0x7EDCBA9876543210ll);
    EXPECT_TRUE(control.PostToTarget(WM_CTRL_ITEM_PICKED, wBig, lBig));
    EXPECT_TRUE(m_log.empty());
    // A sent one is handled before the sender goes on.
    control.SendToTarget(WM_CTRL_DESTROYING, reinterpret_cast<WPARAM>(&control), 0);
    // The post came first but is still in the queue, so the sent message stands first in the log
    // and the posted one follows after Pump.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].message, WM_CTRL_DESTROYING);
    EXPECT_EQ(m_log[0].wParam, reinterpret_cast<WPARAM>(&control));
    Pump();
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log[1].message, WM_CTRL_ITEM_PICKED);
    EXPECT_EQ(m_log[1].wParam, wBig);
    EXPECT_EQ(m_log[1].lParam, lBig);

    // The mouse-down report maps the point into the parent and is sent.
    const MSG down{control.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 7), 0, {0, 0}};
    control.RelayMouseDown(&down);
    // Three without another Pump: the report arrived during the call.
    ASSERT_EQ(m_log.size(), 3u);
    EXPECT_EQ(m_log[2].message, WM_CTRL_MOUSEDOWN);
    EXPECT_EQ(m_log[2].wParam, reinterpret_cast<WPARAM>(control.GetSafeHwnd()));
    // The point 5, 7 in a control placed at 10, 10 is 15, 17 in the parent.
    EXPECT_EQ(m_log[2].lParam, MAKELPARAM(15, 17));

    // A notification target takes the place of the parent; the host hears
    // only the capture release.
    testsupport::RecordingParent target(RECT{0, 0, 50, 50}, WS_POPUP);
    std::vector<UINT> targetLog;
    target.hook = [&targetLog](UINT message, WPARAM, LPARAM, bool&) -> LRESULT {
        if (message >= WM_CTRL_MESSAGES_FIRST && message <= WM_CTRL_MESSAGES_LAST)
            targetLog.push_back(message);
        return 0;
    };
    // From here on messages go to this second window, and the parent's log must stay at its three
    // entries to the end of the test.
    control.SetPopupOwner(CWnd::FromHandle(target.hwnd));
    control.PostToTarget(WM_CTRL_EDIT_CHANGED, 0, 0);
    control.SetOwnerWindow(CWnd::FromHandle(target.hwnd));
    control.CaptureMouse();
    EXPECT_TRUE(control.IsCapturingMouse());
    // Giving the capture up posts the release notice, which is why the target's log is read after
    // Pump.
    EXPECT_TRUE(control.ReleaseMouse());
    EXPECT_FALSE(control.IsCapturingMouse());
    Pump();
    EXPECT_EQ(targetLog, (std::vector<UINT>{WM_CTRL_EDIT_CHANGED, WM_CTRL_CAPTURE_RELEASED}));
    EXPECT_EQ(m_log.size(), 3u);
    // The hook refers to targetLog, which is destroyed before target; without this, messages from
    // the window's destruction would write to a vector that is gone.
    target.hook = nullptr;
}

// Each control remembers who held the capture before it took it, so nested captures unwind one
// step at a time.
TEST_F(ControlBaseTest, RestoreMouseGivesTheCaptureBackToTheWindowThatHeldIt)
{
    CRecordingKind first;
    CRecordingKind second;
    const RECT rect{10, 10, 60, 40};
    ASSERT_TRUE(first.CreateControlWindow(Parent(), &rect));
    ASSERT_TRUE(second.CreateControlWindow(Parent(), &rect));
    first.CaptureMouse();
    // The answer is the previous holder, the same window that RestoreMouse returns the capture to.
    EXPECT_EQ(second.CaptureMouse(), &first);
    EXPECT_EQ(::GetCapture(), second.GetSafeHwnd());
    EXPECT_TRUE(second.RestoreMouse());
    EXPECT_EQ(::GetCapture(), first.GetSafeHwnd());
    EXPECT_FALSE(second.IsCapturingMouse());
    // Nothing remembered: a plain release.
    EXPECT_TRUE(first.RestoreMouse());
    // The first control took the capture when nobody had it, so restoring leaves no window with
    // it.
    EXPECT_EQ(::GetCapture(), nullptr);
}

}  // namespace
