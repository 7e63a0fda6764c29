// The time slider's, list's and race controls' providers. The time slider
// lists a real personal file's rider's sessions from the staged personals
// database, made by the slider itself in the dashboard host; the race
// providers reach the race controls through their view interface.

#include "controls/list/CMCTheme_List.h"
#include "controls/list/CMorvexList.h"
#include "controls/race/CMCTheme_RaceView.h"
#include "controls/race/CRaceModelView.h"
#include "controls/timeslider/CMCTheme_TimeSlider.h"
#include "controls/timeslider/CMorvexTimeSlider.h"
#include "controls/timeslider/CTimeSliderItem.h"
#include "db/CMOTable.h"
#include "db/CMPE_FLsSet.h"
#include "db/CMPE_PersonsSet.h"
#include "platform/dao/CDaoException.h"
#include "model/CMOID.h"
#include "session/CMOFile.h"
#include "tests/controls/themes/RiderHostTest.h"
#include "tests/support/RecordingMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TimeSliderProviderTest : public RiderHostTest {
protected:
    static constexpr RECT kRect{20, 20, 420, 94};

    void SetUp() override
    {
        RiderHostTest::SetUp();
        if (HasFatalFailure())
            return;
        person_ = OpenRider("slider.pdb", "O'Brien", "Siobhan");
        ASSERT_NE(person_, nullptr);
        ASSERT_EQ(person_->m_strLastName, "O'Brien");
        const CMOID fileId(3100, 199);
        file_ = dynamic_cast<CMOFile*>(person_->FindAncestor(&fileId));
        ASSERT_NE(file_, nullptr);
        file_->SetDate(kOpenDate);
        slider_ = dynamic_cast<CMorvexTimeSlider*>(Add(CMorvexTimeSlider::kTypeId, kRect));
        ASSERT_NE(slider_, nullptr);
        ASSERT_TRUE(slider_->SetThemeId(8, FALSE));
        ASSERT_NE(dynamic_cast<CMCTheme_TimeSlider_PE_Sessions*>(slider_->GetProvider()), nullptr);
        files_.Ui().Clear();
    }
    // A [PERSONS] row with the names; its ID.
    static LONG AddPerson(LPCTSTR lpszLast, LPCTSTR lpszFirst)
    {
        g_pMPE_PersonsSet->AddPerson("user", lpszLast, lpszFirst);
        EXPECT_GE(g_pMPE_PersonsSet->OpenSql("SELECT * FROM [PERSONS] ORDER BY ID DESC"), 1);
        return g_pMPE_PersonsSet->m_ID;
    }
    static LONG AddFile(LONG nPersonId, const COleDateTime& date)
    {
        g_pMPE_FLsSet->m_pDatabase->Execute("INSERT INTO [FLs] (PersonID, FileType, [Date], FileName) VALUES (?1, 'PFL', ?2, ?3)",
                                           {COleVariant(nPersonId), COleVariant(date), COleVariant(CString("f.pdb"))});
        EXPECT_GE(g_pMPE_FLsSet->OpenSql("SELECT * FROM [FLs] ORDER BY ID DESC"), 1);
        return g_pMPE_FLsSet->m_ID;
    }
    // The rider's frame is the active person-file frame.
    void ActivateFrame()
    {
        frame_.activeFileObject = recall_.get();
        frame_.activePerson = person_;
        frame_.activeChildFrame = reinterpret_cast<CMorvexCldFrm*>(recall_.get());   // compared only
    }
    std::vector<int> Values() const
    {
        std::vector<int> values;
        for (int i = 0; i < slider_->GetItems().GetCount(); ++i)
            values.push_back(slider_->GetItems().GetAt(i)->m_nValue);
        return values;
    }

    static inline const COleDateTime kOpenDate{2026, 3, 3, 14, 5, 0};

    CMOFile* file_ = nullptr;
    CMOPFL_Person* person_ = nullptr;
    CMorvexTimeSlider* slider_ = nullptr;
    CRecordingMainFrame frame_;
};

TEST_F(TimeSliderProviderTest, ListsTheRidersFilesByDateAndKeepsTheLastOfTheOpenDateSelected)
{
    const LONG nRider = AddPerson("O'Brien", "Siobhan");
    const LONG nOther = AddPerson("Novak", "Anna");
    const LONG nLater = AddFile(nRider, COleDateTime(2026, 5, 1, 9, 0, 0));
    const LONG nFirstOpen = AddFile(nRider, kOpenDate);
    const LONG nEarlier = AddFile(nRider, COleDateTime(2025, 12, 24, 8, 0, 0));
    AddFile(nOther, kOpenDate);
    const LONG nSecondOpen = AddFile(nRider, kOpenDate);
    // Off the slider's timeline: left out.
    AddFile(nRider, COleDateTime(0.0));
    ActivateFrame();

    EXPECT_EQ(slider_->UpdateData(TRUE), TRUE);
    // Date order; of the two of the open file's date the slider puts the
    // later row first, and that one stays selected.
    EXPECT_EQ(Values(), (std::vector<int>{nEarlier, nSecondOpen, nFirstOpen, nLater}));
    EXPECT_EQ(slider_->GetSelectedIndex(), 1);
    EXPECT_TRUE(files_.Ui().calls.empty());

    // Without a frame or files of the main frame the items stay; after the
    // frame closed with the main frame holding the files, no stale frame
    // is read either, though the files' rider has a new file by now.
    AddFile(nRider, COleDateTime(2026, 6, 1, 9, 0, 0));
    frame_.activeFileObject = frame_.activePerson = nullptr;
    frame_.activeChildFrame = nullptr;
    slider_->UpdateData(TRUE);
    EXPECT_EQ(Values().size(), 4u);
    frame_.currentFilesObject = recall_.get();
    slider_->UpdateData(TRUE);
    EXPECT_EQ(Values().size(), 4u);
    EXPECT_EQ(slider_->GetProvider()->GetChildFrame(), nullptr);
    ActivateFrame();
    slider_->UpdateData(TRUE);
    EXPECT_EQ(Values().size(), 5u);
}

// Unless exactly one [PERSONS] row has the rider's names, the files shown
// could be another rider's: the slider shows none.
TEST_F(TimeSliderProviderTest, NoOrTwoPersonsOfTheNamesGiveAnEmptySlider)
{
    const LONG nOther = AddPerson("Novak", "Anna");
    AddFile(nOther, kOpenDate);
    ActivateFrame();
    slider_->AddItem(kOpenDate, 1);
    slider_->UpdateData(TRUE);
    EXPECT_EQ(slider_->GetItems().GetCount(), 0) << "no row of the rider";

    const LONG nFirst = AddPerson("O'Brien", "Siobhan");
    const LONG nSecond = AddPerson("O'Brien", "Siobhan");
    AddFile(nFirst, kOpenDate);
    AddFile(nSecond, kOpenDate);
    slider_->UpdateData(TRUE);
    EXPECT_EQ(slider_->GetItems().GetCount(), 0) << "two rows of the names";
    EXPECT_EQ(slider_->GetSelectedIndex(), -1);
}

TEST_F(TimeSliderProviderTest, ADatabaseErrorIsReportedAndChangesNothing)
{
    const LONG nRider = AddPerson("O'Brien", "Siobhan");
    AddFile(nRider, kOpenDate);
    ActivateFrame();
    slider_->UpdateData(TRUE);
    ASSERT_EQ(slider_->GetItems().GetCount(), 1);
    ASSERT_EQ(slider_->GetSelectedIndex(), 0);

    // The table gone: the files query fails.
    g_pMPE_FLsSet->Close();
    g_pMPE_PersonsSet->Close();
    try {
        g_pMPE_FLsSet->m_pDatabase->DeleteTableDef("FLs");
    } catch (CDaoException* e) {
        char text[512] = {};
        e->GetErrorMessage(text, sizeof text);
        ADD_FAILURE() << text;
        e->Delete();
    }
    files_.Ui().Clear();
    slider_->UpdateData(TRUE);
    EXPECT_EQ(files_.Ui().CallsOf(CRecordingUiServices::Kind::MessageBox).size(), 1u);
    EXPECT_EQ(slider_->GetItems().GetCount(), 1);
    EXPECT_EQ(slider_->GetSelectedIndex(), 0);
}

// --- Lists -----------------------------------------------------------------------------------

TEST(ListProviderTest, BothThemesFollowTheFramesContextOnly)
{
    for (const char* name : {"CMCTheme_List", "CMCTheme_List_GEN_SesionsList"}) {
        SCOPED_TRACE(name);
        const CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(pClass, nullptr);
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        auto* pProvider = dynamic_cast<CMCTheme_List*>(pObject.get());
        ASSERT_NE(pProvider, nullptr);
        CRecordingMainFrame frame;
        CMorvexObj files(100);
        frame.currentFilesObject = &files;
        EXPECT_EQ(pProvider->UpdateData(TRUE), 1);
        EXPECT_EQ(pProvider->GetFilesObject(), &files);
    }
}

// --- Race controls ----------------------------------------------------------------------------

// A race control as far as the providers see it: what they asked, in order.
class RecordingRaceControl : public CMorvexControl, public CRaceModelView {
public:
    CMRaceModelHelper* GetRaceModel() const override { return m_pModel; }
    void SetRaceModel(CMRaceModelHelper* pModel, bool bDetachFirst) override
    {
        calls.push_back(bDetachFirst ? "attach, detaching first" : "attach");
        m_pModel = pModel;
    }
    void RefreshLanes() override { calls.push_back("lanes"); }
    void RefreshRows() override { calls.push_back("rows"); }
    void RecalcMenuLayout() override { calls.push_back("menu"); }

    std::vector<std::string> calls;

private:
    CMRaceModelHelper* m_pModel = nullptr;
};

// The race files' look-up as they will install it: one files object holds a model.
class OneRaceFiles : public CRaceModelLookup {
public:
    OneRaceFiles() { m_pPrevious = Set(this); }
    ~OneRaceFiles() override { Set(m_pPrevious); }
    OneRaceFiles(const OneRaceFiles&) = delete;
    OneRaceFiles& operator=(const OneRaceFiles&) = delete;
    CMRaceModelHelper* GetRaceModel(const CMorvexObj* pFiles) const override
    {
        return pFiles == pRaceFiles ? pModel : nullptr;
    }
    const CMorvexObj* pRaceFiles = nullptr;
    CMRaceModelHelper* pModel = nullptr;

private:
    CRaceModelLookup* m_pPrevious = nullptr;
};

TEST(RaceProviderTest, EachControlAttachesOnceToItsFilesRaceModelAndRefreshesEachTime)
{
    struct Case {
        const char* provider;
        int nTheme;
        const char* refresh;
    };
    const Case cases[] = {{"CMCTheme_RaceField_Race", 59, "lanes"},
                          {"CMCTheme_RaceField_Replay", 60, "lanes"},
                          {"CMCTheme_RaceTrack", 0, "lanes"},
                          {"CMCTheme_Scoreboard", 0, "rows"}};
    // Only the race files know the model's type: any address stands for one.
    int modelA = 0;
    int modelB = 0;
    auto* pModelA = reinterpret_cast<CMRaceModelHelper*>(&modelA);
    auto* pModelB = reinterpret_cast<CMRaceModelHelper*>(&modelB);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.provider);
        const CRuntimeClass* pClass = CRuntimeClass::FromName(c.provider);
        ASSERT_NE(pClass, nullptr);
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        auto* pProvider = dynamic_cast<CMCTheme*>(pObject.get());
        ASSERT_NE(pProvider, nullptr);
        RecordingRaceControl control;
        pProvider->AttachControl(c.nTheme, &control);
        CRecordingMainFrame frame;
        CMorvexObj files(100);
        frame.currentFilesObject = &files;

        // The race files' look-up, then this one, on files without a model:
        // nothing is touched.
        pProvider->UpdateData(TRUE);
        OneRaceFiles races;
        pProvider->UpdateData(TRUE);
        EXPECT_TRUE(control.calls.empty());

        races.pRaceFiles = &files;
        races.pModel = pModelA;
        pProvider->UpdateData(TRUE);
        pProvider->UpdateData(FALSE);
        EXPECT_EQ(control.calls, (std::vector<std::string>{"attach, detaching first", c.refresh, c.refresh}));
        races.pModel = pModelB;
        control.calls.clear();
        pProvider->UpdateData(TRUE);
        EXPECT_EQ(control.calls, (std::vector<std::string>{"attach, detaching first", c.refresh}));
        EXPECT_EQ(control.GetRaceModel(), pModelB);

        // The model gone from the files: the control keeps what it shows.
        races.pModel = nullptr;
        control.calls.clear();
        pProvider->UpdateData(TRUE);
        EXPECT_TRUE(control.calls.empty());
        EXPECT_EQ(control.GetRaceModel(), pModelB);

        pProvider->PushToControl(0.0, 0.0);
        EXPECT_EQ(control.calls, std::vector<std::string>{"menu"});
    }
}

}  // namespace
