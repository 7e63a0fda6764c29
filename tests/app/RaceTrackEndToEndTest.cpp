// A race track in the real main frame on the headless display, over a
// recorded race opened for recall: the test makes a race model of the
// recalled racers, puts it in the slot of the race's file list, and a
// track in a test-only host window of the main frame finds it through its
// provider. Stepped through the recorded distances, the markers move in
// the rows of their places; the mouse over the leader shows its label.
// Beside it a race field and a scoreboard on the same model: the field
// follows the leader, the board's ranking and split results fill as the
// racers pass the splits, and a racer double-clicked on the board is
// focused in the field.

#include "controls/drawing/ControlDrawing.h"
#include "controls/race/CMRaceModelHelper.h"
#include "controls/race/CMorvexRaceField.h"
#include "controls/race/CMorvexRaceTrack.h"
#include "controls/race/CMorvexScoreboard.h"
#include "controls/dashgrid/CGridCell.h"
#include "controls/dashgrid/CMorvexGrid.h"
#include "controls/base/ControlMessages.h"
#include "controls/tabs/CMorvexTab.h"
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
    // The recalled race's file, its racers and a model of them in the slot
    // of its file list.
    struct Recalled {
        CRFL_Document* pDocument = nullptr;
        CMORFL_Files* pList = nullptr;
        std::vector<CMORFL_Person*> racers;
        std::unique_ptr<CMRaceModelHelper> pModel;
    };
    void OpenRecorded(const std::vector<std::vector<double>>& recorded, Recalled& race)
    {
        const CString path = MakeRace(COleDateTime(2025, 6, 7, 9, 30, 0), 300.0, static_cast<int>(recorded.size()));
        RecordRace(path, recorded);
        race.pDocument = OpenRace(RaceRecallTemplate, path);
        ASSERT_NE(race.pDocument, nullptr);
        CMORFL* pFile = race.pDocument->GetRaceFile();
        ASSERT_NE(pFile, nullptr);
        race.pList = dynamic_cast<CMORFL_Files*>(pFile->GetParent());
        ASSERT_NE(race.pList, nullptr);
        race.racers = Racers(pFile);
        ASSERT_EQ(race.racers.size(), recorded.size());
        AssignPersonIcons(pFile);
        const COleDateTime date(2025, 6, 7, 9, 30, 0);
        race.pModel = std::make_unique<CMRaceModelHelper>("Sprint", &date, 300, FALSE);
        for (CMORFL_Person* pRacer : race.racers)
            race.pModel->AddRacer(pRacer, nullptr);
        race.pModel->PrepareRace(TRUE);
        race.pList->m_pRaceModel = race.pModel.get();
    }
    // One recorded step as a replay tells it.
    static void Step(CMRaceModelHelper& model, const std::vector<std::vector<double>>& recorded, size_t s)
    {
        for (size_t i = 0; i < model.m_racers.size(); ++i) {
            CMRacerItem& racer = *model.m_racers[i];
            const double dBefore = s > 0 ? recorded[i][s - 1] : 0.0;
            racer.m_dDistance = recorded[i][s];
            racer.m_dVelocity = (recorded[i][s] - dBefore) / kStep;
            racer.m_dTime = kStep * static_cast<double>(s + 1);
            racer.m_nImageCounter = static_cast<int>(s % 6);
        }
        model.UpdateRankings();
        int nTexts = 1;
        model.FireEventWithArgs(RACELIST_POSITIONS_CHANGED, nullptr, &nTexts, 0);
        model.FireEvent(RACELIST_RANKINGS_CHANGED, nullptr);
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

TEST_F(RaceTrackEndToEndTest, AFieldFollowsTheLeaderAndTheScoreboardFillsAndFocusesARacerInIt)
{
    const std::vector<std::vector<double>> recorded = {
        {20, 60, 110, 170, 230, 300},
        {25, 70, 115, 160, 205, 250},
        {15, 50, 100, 165, 240, 290},
        {10, 30, 60, 90, 120, 150},
    };
    Recalled race;
    OpenRecorded(recorded, race);
    ASSERT_FALSE(HasFatalFailure());
    CMRaceModelHelper& model = *race.pModel;

    CRect client;
    MainFrame()->GetClientRect(&client);
    auto pHost = std::make_unique<CControlHostWnd>();
    ASSERT_TRUE(pHost->CreateHost(MainFrame(), CRect(client.left + 8, client.top + 40, client.left + 1008, client.top + 440)));
    pHost->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    auto* pTrack = dynamic_cast<CMorvexRaceTrack*>(pHost->CreateControl(CMorvexRaceTrack::kTypeId, RECT{10, 10, 650, 80}));
    auto* pField = dynamic_cast<CMorvexRaceField*>(pHost->CreateControl(CMorvexRaceField::kTypeId, RECT{10, 90, 650, 390}));
    auto* pBoard = dynamic_cast<CMorvexScoreboard*>(pHost->CreateControl(CMorvexScoreboard::kTypeId, RECT{660, 10, 990, 390}));
    ASSERT_NE(pTrack, nullptr);
    ASSERT_NE(pField, nullptr);
    ASSERT_NE(pBoard, nullptr);
    // Each finds the model through its provider.
    pTrack->UpdateData(TRUE);
    ASSERT_TRUE(pField->SetThemeId(59, TRUE));
    ASSERT_TRUE(pBoard->SetThemeId(0, TRUE));
    ASSERT_EQ(pField->GetRaceModel(), &model);
    ASSERT_EQ(pBoard->GetRaceModel(), &model);
    ASSERT_EQ(pBoard->GetSplitTabs()->GetTabCount(), model.GetSplitCount());
    ASSERT_GT(pBoard->m_nRankingRows, 0);
    // Zoomed so that the race is longer than the field.
    for (int i = 0; i < 3; ++i)
        pField->SendMessage(WM_CTRL_ZOOM_IN, 0, 0);
    const CRaceFieldLayoutParams& p = pField->GetLayoutParams();
    ASSERT_GT(p.GetContentLength(), p.m_lanes.Width);

    std::vector<std::string> shots;
    auto shoot = [&](const char* name) {
        shots.push_back(shelltest::ScreenshotPath("race_field", name));
        pHost->Invalidate(FALSE);
        Pump();
        ASSERT_TRUE(GetHeadlessDisplay()->Screenshot(MainFrame()->GetSafeHwnd(), shots.back().c_str()));
    };
    shoot("race_field_start.png");
    CMorvexGrid& ranking = *pBoard->GetRankingsGrid();
    auto cell = [](CMorvexGrid& grid, int r, int c) {
        const CGridCell* pCell = grid.GetMatrix().GetCell(r, c);
        return pCell != nullptr ? std::string(pCell->m_strText.GetString()) : std::string();
    };
    size_t nPassed = 0;
    for (size_t s = 0; s < recorded[0].size(); ++s) {
        SCOPED_TRACE(testing::Message() << "step " << s);
        Step(model, recorded, s);
        // The race's driver: results at the splits passed, as they are passed.
        int nCurrent = -1;
        for (int k = 0; k < model.GetSplitCount(); ++k) {
            CMRaceSplitResult& split = *model.m_splitResults[static_cast<size_t>(k)];
            for (CMRacerItem* pRacer : model.m_racers) {
                const bool bAlready = std::any_of(split.m_sorted.begin(), split.m_sorted.end(),
                                                  [pRacer](const CMRaceSplitResultItem* r) { return r->pRacer == pRacer; }) ||
                                      std::any_of(split.m_pending.begin(), split.m_pending.end(),
                                                  [pRacer](const CMRaceSplitResultItem* r) { return r->pRacer == pRacer; });
                if (!bAlready && pRacer->m_dDistance >= split.m_dDistance) {
                    auto* pItem = new CMRaceSplitResultItem;
                    pItem->pRacer = pRacer;
                    pItem->dTime = pRacer->m_dTime - (pRacer->m_dDistance - split.m_dDistance) / std::max(pRacer->m_dVelocity, 0.1);
                    split.AddPending(pItem);
                    ++nPassed;
                }
            }
            if (!split.m_pending.empty() || !split.m_sorted.empty())
                nCurrent = k;
        }
        if (nCurrent != model.m_nCurrentSplit) {
            model.m_nCurrentSplit = nCurrent;
            model.FireEvent(RACELIST_CUR_SPLIT_CHANGED, nullptr);
        }
        model.FireEvent(RACELIST_SPLITS_CHANGED, nullptr);
        Pump();
        // 1. The field follows the leader.
        const CMRaceFieldItem* pLeader = model.m_rankings.front()->m_pFieldItem;
        ASSERT_NE(pLeader, nullptr);
        const float fWanted = std::ceil(static_cast<float>(pLeader->m_pRacer->m_dDistance / 300.0) * static_cast<float>(p.m_nTrackLength) +
                                        p.m_metrics.fGap + p.m_metrics.fLaneBorder + p.m_metrics.fLanePadX - p.m_fLeaderAnchor);
        EXPECT_FLOAT_EQ(p.m_fScrollAlong, std::min(std::max(fWanted, 0.0f), p.GetContentLength() - p.m_lanes.Width));
        // 2. The ranking follows the model.
        EXPECT_EQ(cell(ranking, 0, 1), model.m_rankings.front()->m_strName.GetString());
        if (s == 2)
            shoot("race_field_middle.png");
    }
    EXPECT_GT(nPassed, 0u);
    // 2. The split results: the page of splits shows the current split's.
    pBoard->GetPageTabs()->SelectTab(2);
    pBoard->SendMessage(WM_TAB_SELECTED, reinterpret_cast<WPARAM>(pBoard->GetPageTabs()), CMorvexScoreboard::kPageSplits);
    Pump();
    ASSERT_NE(pBoard->GetSelectedSplit(), nullptr);
    EXPECT_EQ(pBoard->GetSelectedSplit(), model.m_splitResults[static_cast<size_t>(model.m_nCurrentSplit)]);
    CMorvexGrid& splits = *pBoard->GetSplitGrid();
    ASSERT_GT(splits.GetMatrix().GetRowCount(), 0);
    EXPECT_EQ(cell(splits, 0, 0), "1");
    EXPECT_EQ(cell(splits, 0, 1), pBoard->GetSelectedSplit()->m_sorted.front()->pRacer->m_strName.GetString());
    shoot("race_field_finish.png");

    // 3. A double click on the last racer's name in the ranking focuses it in the field.
    pBoard->GetPageTabs()->SelectTab(1);
    pBoard->SendMessage(WM_TAB_SELECTED, reinterpret_cast<WPARAM>(pBoard->GetPageTabs()), CMorvexScoreboard::kPageRankings);
    Pump();
    const int nLast = static_cast<int>(model.m_rankings.size()) - 1;
    const int nRows = ranking.GetMatrix().GetRowCount();
    ASSERT_GT(nRows, 0);
    pBoard->SendMessage(WM_GRID_CELL_EVENT + GRID_EVENT_CELL_DBLCLK, reinterpret_cast<WPARAM>(&ranking),
                        CMorvexGrid::PackCell(nLast % nRows, 4 * (nLast / nRows) + 1));
    Pump();
    ASSERT_NE(pField->GetFocusedItem(), nullptr);
    EXPECT_EQ(pField->GetFocusedItem()->m_pRacer, model.m_rankings.back());
    EXPECT_EQ(pField->GetFollowMode(), CMorvexRaceField::kFollowFocused);

    pHost.reset();
    race.pList->m_pRaceModel = nullptr;
    race.pModel.reset();
    CloseNow(race.pDocument);
    if (!HasFailure())
        shelltest::RemoveScreenshots(shots);
}

}  // namespace
