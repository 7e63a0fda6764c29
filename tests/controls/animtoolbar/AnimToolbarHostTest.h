#pragma once
// The animated toolbar in the dashboard host on the headless display: made
// through the registries, filled with solid pictures by the test, driven
// by injected pointer input, its icons' questions answered by an owner
// window that logs what reaches it.

#include "controls/animtoolbar/CMorvexAnimToolbar.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace testsupport {

// An owner that answers the icons' questions from its table (an icon it
// does not know gets no answer) and keeps every icon message.
class CAnsweringOwner : public CSpyHostWnd {
public:
    std::map<UINT, BYTE> answers;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (lParam != 0) {
            if (auto it = answers.find(message); it != answers.end())
                *reinterpret_cast<BYTE*>(lParam) = it->second;
        }
        return CSpyHostWnd::WindowProc(message, wParam, lParam);
    }
};

class AnimToolbarHostTest : public SpyControlHostTest {
public:
    static constexpr UINT kFirstIcon = WM_APP + 40;
    static constexpr RECT kBarRect{20, 20, 420, 68};
    static constexpr Gdiplus::ARGB kPictureColor = 0xFFC8553D;

protected:
    void SetUp() override
    {
        SpyControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        owner_ = std::make_unique<CAnsweringOwner>();
        ASSERT_TRUE(owner_->CreateHost(nullptr, RECT{700, 40, 760, 100}, FALSE));
    }
    void TearDown() override
    {
        owner_.reset();
        SpyControlHostTest::TearDown();
    }

    static Gdiplus::Bitmap* SolidPicture(Gdiplus::ARGB color = kPictureColor)
    {
        auto* pPicture = new Gdiplus::Bitmap(38, 38, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(pPicture);
        Gdiplus::SolidBrush brush{Gdiplus::Color(color)};
        g.FillRectangle(&brush, 0, 0, 38, 38);
        return pPicture;
    }

    // n icons of solid pictures, every one answered enabled unless the
    // test changes the owner's answers.
    CMorvexAnimToolbar* AddToolbar(int n, const RECT& rect = kBarRect)
    {
        auto* pBar = dynamic_cast<CMorvexAnimToolbar*>(Add(CMorvexAnimToolbar::kTypeId, rect));
        EXPECT_NE(pBar, nullptr);
        if (pBar == nullptr)
            return nullptr;
        pBar->SetPopupOwner(owner_.get());
        std::vector<AnimToolbarIcon> icons;
        for (int i = 0; i < n; ++i) {
            icons.push_back({kFirstIcon + static_cast<UINT>(i), SolidPicture(), nullptr, nullptr, nullptr});
            owner_->answers[kFirstIcon + static_cast<UINT>(i)] = TRUE;
            owner_->extra.push_back(kFirstIcon + static_cast<UINT>(i));
        }
        pBar->FillIcons(icons.data(), n, nullptr, FALSE, FALSE);
        Pump();
        owner_->log.clear();
        return pBar;
    }

    // The centre of cell k, host client coordinates.
    static POINT CellCentre(const CMorvexAnimToolbar& bar, int k)
    {
        const CATBLayoutParams& layout = bar.GetLayoutParams();
        const Gdiplus::PointF at = layout.CellAt(k, bar.GetIconCount());
        return POINT{layout.m_rcWindow.left + static_cast<LONG>(at.X + layout.m_fIconWidth / 2),
                     layout.m_rcWindow.top + static_cast<LONG>(at.Y + layout.m_fIconHeight / 2)};
    }
    // Host client to the bar's client coordinates.
    static POINT InBar(const CMorvexAnimToolbar& bar, POINT host)
    {
        const RECT& at = bar.GetLayoutParams().m_rcWindow;
        return POINT{host.x - at.left, host.y - at.top};
    }

    std::vector<CSpyHostWnd::Logged> Clicks() const
    {
        std::vector<CSpyHostWnd::Logged> out;
        for (const CSpyHostWnd::Logged& logged : owner_->log) {
            if (logged.message >= kFirstIcon && logged.message < kFirstIcon + 20 && logged.lParam == 0)
                out.push_back(logged);
        }
        return out;
    }

    std::unique_ptr<CAnsweringOwner> owner_;
};

}  // namespace testsupport
