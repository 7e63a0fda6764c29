// A race track in the real main frame on the headless display, over a
// recorded race opened for recall: the test makes a race model of the
// recalled racers, puts it in the slot of the race's file list, and a
// track in a test-only host window of the main frame finds it through its
// provider. Stepped through the recorded distances, the markers move in
// the rows of their places; the mouse over the leader shows its label.

#include "controls/drawing/ControlDrawing.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CMorvexRaceTrack.h"
#include "platform/display/CHeadlessDisplay.h"
#include "session/race/CMORFL_AnalyseModules.h"
#include "tests/app/RaceDocumentFixture.h"
#include "tests/app/ShellFrameFixtures.h"
#include "tests/support/PngPixels.h"
#include "tools/controlgallery/host/CControlHostWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Seconds between two recorded values.
constexpr double kStep = 2.0;

class RaceTrackEndToEndTest : public RaceDocumentTest {
protected:
    static std::vector<CMORFL_Person*> Racers(CMORFL* pFile)
    {
        std::vector<CMORFL_Person*> racers;
        for (int i = 0; i < pFile->GetChildCount(); ++i)
            if (auto* p = dynamic_cast<CMORFL_Person*>(pFile->ChildAt(i)))
                racers.push_back(p);
        return racers;
    }
    static int IndexOf(const CMORFL_Person& racer, const CMORFL_AnalyseModule* pModule)
    {
        const auto& all = racer.GetAllModules();
        for (int i = 0; i < all.GetSize(); ++i)
            if (all[i] == pModule)
                return i;
        return -1;
    }
    // A live race run as its bikes would send it: each racer's distances
    // one message after the other, every kStep seconds; then saved.
    static void RecordRace(const CString& strPath, const std::vector<std::vector<double>>& distances)
    {
        CMORFL_MonitorFiles list;
        list.Init();
        list.GetOpenFiles().AddFile(strPath, "", "", "");
        list.OpenFile(nullptr, FALSE);
        CMORFL* pFile = list.GetRaceFile();
        ASSERT_NE(pFile, nullptr);
        const CString strName("Sprint");
        pFile->SetValueById(RFLVALUE_NAME, &strName, TRUE);
        pFile->SetRaceState(RACESTATE_RUNNING, FALSE);
        const std::vector<CMORFL_Person*> racers = Racers(pFile);
        ASSERT_EQ(racers.size(), distances.size());
        for (size_t i = 0; i < racers.size(); ++i) {
            auto* pRacer = static_cast<CMORFL_MoPerson*>(racers[i]);
            pRacer->CollectModules();
            const int nDistance = IndexOf(*pRacer, pRacer->GetDistanceModule());
            const int nTime = IndexOf(*pRacer, pRacer->GetTimeModule());
            ASSERT_GE(nDistance, 0);
            for (size_t s = 0; s < distances[i].size(); ++s) {
                std::vector<double> values(static_cast<size_t>(pRacer->GetModuleCount()), 0.0);
                values[static_cast<size_t>(nDistance)] = distances[i][s];
                if (nTime >= 0)
                    values[static_cast<size_t>(nTime)] = kStep * static_cast<double>(s + 1);
                EXPECT_TRUE(pRacer->TakeRaceValues(values.data(), static_cast<int>(values.size())));
            }
        }
        pFile->SetRaceState(0, FALSE);
        pFile->Save();
    }
};

TEST_F(RaceTrackEndToEndTest, ARecalledRacesRacersMoveInTheirRowsAndTheLeaderShowsItsLabel)
{
    const std::vector<std::vector<double>> recorded = {
        {20, 60, 110, 170, 230, 300},
        {25, 70, 115, 160, 205, 250},
        {15, 50, 100, 165, 240, 290},
        {10, 30, 60, 90, 120, 150},
    };
    const CString path = MakeRace(COleDateTime(2025, 6, 7, 9, 30, 0), 300.0, 4);
    RecordRace(path, recorded);
    CRFL_Document* pDocument = OpenRace(RaceRecallTemplate, path);
    ASSERT_NE(pDocument, nullptr);
    CMORFL* pFile = pDocument->GetRaceFile();
    ASSERT_NE(pFile, nullptr);
    auto* pList = dynamic_cast<CMORFL_Files*>(pFile->GetParent());
    ASSERT_NE(pList, nullptr);
    const std::vector<CMORFL_Person*> racers = Racers(pFile);
    ASSERT_EQ(racers.size(), 4u);
    // The recall holds what the bikes sent.
    for (size_t i = 0; i < racers.size(); ++i) {
        racers[i]->CollectModules();
        ASSERT_NE(racers[i]->GetDistanceModule(), nullptr);
        const CMODoubleArray& values = racers[i]->GetDistanceModule()->m_values;
        ASSERT_EQ(values.GetSize(), static_cast<INT_PTR>(recorded[i].size()));
        EXPECT_EQ(values[values.GetSize() - 1], recorded[i].back());
    }

    // The test's own model of the race, in the list's slot.
    AssignPersonIcons(pFile);
    const COleDateTime date(2025, 6, 7, 9, 30, 0);
    auto pModel = std::make_unique<CMRaceModelHelper>("Sprint", &date, 300, FALSE);
    for (CMORFL_Person* pRacer : racers)
        pModel->AddRacer(pRacer, nullptr);
    pModel->PrepareRace(TRUE);
    pList->m_pRaceModel = pModel.get();

    // A host window low in the main frame, a low track in it.
    CRect client;
    MainFrame()->GetClientRect(&client);
    auto pHost = std::make_unique<CControlHostWnd>();
    ASSERT_TRUE(pHost->CreateHost(MainFrame(), CRect(client.left + 8, client.bottom - 150, client.left + 668, client.bottom - 40)));
    // Over the frame's client windows, for the pointer too.
    pHost->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    auto* pTrack = dynamic_cast<CMorvexRaceTrack*>(pHost->CreateControl(CMorvexRaceTrack::kTypeId, RECT{10, 10, 650, 80}));
    ASSERT_NE(pTrack, nullptr);
    pTrack->UpdateData(TRUE);
    ASSERT_EQ(pTrack->GetRaceModel(), pModel.get());
    EXPECT_EQ(pTrack->GetRuler().m_ticks[10].strLabel, "300m");
    const CRaceTrackLayoutParams& p = pTrack->GetLayoutParams();
    // Fewer rows than racers: places share them.
    const size_t nRows = p.m_rows.size();
    ASSERT_GE(nRows, 2u);
    ASSERT_LT(nRows, racers.size());

    // Step through the recording as a replay would.
    std::vector<float> leaderX;
    const size_t nSteps = recorded[0].size();
    std::string middleShot;
    for (size_t s = 0; s < nSteps; ++s) {
        for (size_t i = 0; i < racers.size(); ++i) {
            CMRacerItem& racer = *pModel->m_racers[i];
            const double dBefore = s > 0 ? recorded[i][s - 1] : 0.0;
            racer.m_dDistance = recorded[i][s];
            racer.m_dVelocity = (recorded[i][s] - dBefore) / kStep;
            racer.m_dTime = kStep * static_cast<double>(s + 1);
            racer.m_nImageCounter = static_cast<int>(s % 6);
        }
        pModel->UpdateRankings();
        int nTexts = 1;
        pModel->FireEventWithArgs(RACELIST_POSITIONS_CHANGED, nullptr, &nTexts, 0);
        pModel->FireEvent(RACELIST_RANKINGS_CHANGED, nullptr);
        Pump();
        const auto& places = pTrack->GetItems().m_places;
        for (size_t k = 0; k < places.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "step " << s << ", place " << k);
            EXPECT_EQ(places[k]->m_pRacer, pModel->m_rankings[k]);
            EXPECT_EQ(places[k]->m_image.Y, p.m_rows[k % nRows]);
            EXPECT_NEAR(places[k]->m_image.GetRight(),
                        p.m_fTrackStart + places[k]->m_pRacer->m_dDistance / 300.0 * p.m_fTrackLength, 1.0);
        }
        leaderX.push_back(places[0]->m_image.X);
        if (s == 2) {
            middleShot = shelltest::ScreenshotPath("race_track", "race_track_step3.png");
            pHost->Invalidate(FALSE);
            Pump();
            ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->GetSafeHwnd(), middleShot.c_str()));
        }
    }
    EXPECT_TRUE(std::is_sorted(leaderX.begin(), leaderX.end()));
    // At the end Anna leads at the finish, Cid second, Bea third.
    EXPECT_EQ(pModel->m_rankings[0]->m_pPerson, racers[0]);
    EXPECT_EQ(pModel->m_rankings[1]->m_pPerson, racers[2]);

    // The mouse over the leader's jersey: its tooltip text in its label.
    const CMRaceTrackItem& leader = *pTrack->GetItems().m_places[0];
    POINT over{static_cast<LONG>(leader.m_image.X + leader.m_image.Width * 0.48f + p.m_fOffsetX),
               static_cast<LONG>(leader.m_image.Y + leader.m_image.Height * 0.27f + p.m_fOffsetY)};
    ::ClientToScreen(pTrack->GetSafeHwnd(), &over);
    CHeadlessDisplay::MoveTo(over);
    Pump();
    ASSERT_GE(pTrack->GetHoveredMarker(), 0);
    EXPECT_EQ(pTrack->GetItems().m_drawOrder[static_cast<size_t>(pTrack->GetHoveredMarker())], &leader);
    EXPECT_EQ(leader.m_pRacer->m_strRankingText.Left(10), "Anna Berg\n");
    pHost->Invalidate(FALSE);
    Pump();
    const std::string hoverShot = shelltest::ScreenshotPath("race_track", "race_track_hover.png");
    ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->GetSafeHwnd(), hoverShot.c_str()));
    {
        const testsupport::PngPixels png(hoverShot);
        ASSERT_TRUE(png.Ok());
        CRect label(static_cast<int>(leader.m_label.X), static_cast<int>(leader.m_label.Y),
                    static_cast<int>(leader.m_label.GetRight()), static_cast<int>(leader.m_label.GetBottom()));
        const CRect track = InShot(*pTrack);
        label.OffsetRect(track.left + static_cast<int>(p.m_fOffsetX), track.top + static_cast<int>(p.m_fOffsetY));
        label.IntersectRect(label, track);
        ASSERT_FALSE(label.IsRectEmpty());
        // Dark text on the light label box.
        EXPECT_GT(png.Count(label, [](COLORREF c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; }), 20);
    }

    // The host goes first, then the model and the slot; then the race.
    pHost.reset();
    pList->m_pRaceModel = nullptr;
    pModel.reset();
    CloseNow(pDocument);
    if (!HasFailure())
        shelltest::RemoveScreenshots({middleShot, hoverShot});
}

}  // namespace
