// The session calendar's three views as a rider sees them: held in windows
// of the spy host over a copy of the staged personals database with a
// rider's sessions and races of 2026, each drawn at two heights to PNG
// (MORVEX_KEEP_SCREENSHOTS keeps them for a look). The days with files are
// tinted, the others not.

#include "config/CurrentSubdevice.h"
#include "controls/bigcalendar/CMBigCalMonthsView.h"
#include "controls/bigcalendar/CMBigCalWeeksGrid.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "tests/controls/bigcalendar/BigCalendarViewWindow.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/support/SpyControlHostTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr LONG kRider = 5;

class BigCalendarPicturesTest : public testsupport::SpyControlHostTest, protected bigcaltest::ViewsSetup {
protected:
    void SetUp() override
    {
        m_databases.Open();
        ASSERT_NE(g_pMPE_FLsSet, nullptr);
        CurrentSubdeviceId = 28;
        SpyControlHostTest::SetUp();
        if (HasFatalFailure())
            return;
        UseHost(RECT{20, 20, 20 + 1020, 20 + 620});
        m_host.m_nPerson = kRider;
        AddRidersYear();
    }
    void TearDown() override
    {
        m_held.Clear();
        SpyControlHostTest::TearDown();
        CurrentSubdeviceId = -1;
        m_databases.Close();
    }

    // Sessions on Tuesdays, Thursdays and Saturdays of the riding months
    // (March to October), two on some Saturdays, and a race on the first
    // Sunday of May, June, July and September.
    void AddRidersYear()
    {
        const CString subdevice = GetCurrentSubdeviceType();
        CDaoDatabase& db = *g_pMPE_FLsSet->m_pDatabase;
        LONG nId = 9000;
        auto add = [&](const char* type, const COleDateTime& date) {
            db.Execute("INSERT INTO [FLs] (ID, PersonID, FileType, Date, SubDeviceType) VALUES (?1, ?2, ?3, ?4, ?5)",
                       {COleVariant(nId++), COleVariant(kRider), COleVariant(type), COleVariant(date),
                        COleVariant(subdevice)});
        };
        for (COleDateTime day(2026, 3, 1, 0, 0, 0); day < COleDateTime(2026, 11, 1, 0, 0, 0);
             day += COleDateTimeSpan(1, 0, 0, 0)) {
            const int nWeekday = day.GetDayOfWeek();   // 1 Sunday
            if (nWeekday == 3 || nWeekday == 5 || nWeekday == 7)
                add("FILETYPE_PFL", day + COleDateTimeSpan(0, 18, 30, 0));
            if (nWeekday == 7 && day.GetDay() % 3 == 0)
                add("FILETYPE_PFL", day + COleDateTimeSpan(0, 9, 0, 0));
            const int nMonth = day.GetMonth();
            if (nWeekday == 1 && day.GetDay() <= 7 && (nMonth == 5 || nMonth == 6 || nMonth == 7 || nMonth == 9))
                add("FILETYPE_RFL", day + COleDateTimeSpan(0, 10, 0, 0));
        }
    }

    // The view held in a window of the host at the size, drawn to a PNG.
    template <class View>
    View& Picture(const COleDateTime& date, int nWidth, int nHeight, const char* file)
    {
        View& view = m_held.Hold<View>(*this, host_.get(), RECT{10, 10, 10 + nWidth, 10 + nHeight}, date);
        Pump();
        Gdiplus::Bitmap bitmap(nWidth, nHeight, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&bitmap);
            const Gdiplus::SolidBrush ground(Gdiplus::Color(CControlHostWnd::kDefaultBackground));
            g.FillRectangle(&ground, 0, 0, nWidth, nHeight);
            view.Draw(&g);
        }
        const std::string path = ScreenshotPathKeptOnFailure("bigcalendar", file);
        EXPECT_TRUE(CControlHostWnd::SavePng(bitmap, path)) << path;
        return view;
    }

    StagedSystemDatabases m_databases;
    bigcaltest::HeldViews m_held;
};

TEST_F(BigCalendarPicturesTest, TheThreeViewsAtTwoHeights)
{
    const int heights[] = {600, 360};
    for (int nHeight : heights) {
        SCOPED_TRACE(nHeight);
        Place(1000, nHeight);
        const std::string tag = std::to_string(nHeight);

        auto& twelve = Picture<CMBigCal12MonthsGrid>(Day(2026, 1, 1), 1000, nHeight, ("twelve_months_" + tag + ".png").c_str());
        EXPECT_EQ(twelve.GetTitle(), "2026");
        const CMBigCalMonthCard& may = twelve.GetCard(4);
        EXPECT_TRUE(may.GetCell(1, 6).m_bHasRaceFile);   // Sunday 3 May
        EXPECT_EQ(may.GetCell(1, 5).m_files.GetSize(), 1);   // Saturday 2 May

        auto& big = Picture<CMBigCalBigMonthsGrid>(Day(2026, 5, 1), 1000, nHeight, ("big_months_" + tag + ".png").c_str());
        EXPECT_GE(big.GetCardCount(), 1);

        auto& weeks = Picture<CMBigCalWeeksGrid>(Day(2026, 3, 2), 1000, nHeight, ("weeks_" + tag + ".png").c_str());
        EXPECT_TRUE(weeks.GetCell(2, 1).m_bHasPersonalFile);   // Tuesday 3 March
    }
}

}  // namespace
