// "Race file properties" (command 3008) in the real main frame on a race
// made by the new-race function and run once: the racer reaches the
// properties dialog and the file is not changed.

#include "app/CMainFrame.h"
#include "res/resource.h"
#include "session/FileProperties.h"
#include "session/race/CMORFL.h"
#include "session/race/CMORFL_Directories.h"
#include "session/race/CMORFL_Person.h"
#include "session/race/NewRaceFile.h"
#include "tests/app/ShellFrameFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Reads in binary, so the comparison sees the bytes as they are on disk, with no line ends
// translated. A file that cannot be opened gives an empty vector.
std::vector<char> FileBytes(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the place of the real dialogs without opening a window: the choice of a file is answered
// with the path set in chosen, and what would be shown is noted for the test.
class RecordingPropertiesDialogs : public CFilePropertiesDialogs {
public:
    BOOL ChooseFile(const CString&, const CString& title, CString& path) override
    {
        titles.push_back(title);
        path = chosen;
        return TRUE;
    }
    INT_PTR ShowProperties(int nKind, CMorvexObj* pPerson, int nDisplayValue) override
    {
        // The values are copied out at once, so the checks do not depend on how long the person
        // object lives. Null or a person of another type is noted with empty strings, which fails
        // the name check without a crash.
        auto* pRacer = dynamic_cast<CMORFL_RePerson*>(pPerson);
        shown.push_back({nKind, nDisplayValue, pRacer != nullptr ? pRacer->GetName() : CString(),
                         pRacer != nullptr ? pRacer->m_strDeviceID : CString()});
        return IDOK;
    }
    struct Shown {
        int kind;
        int value;
        CString racer;
        CString deviceId;
    };
    CString chosen;
    std::vector<CString> titles;
    std::vector<Shown> shown;
};

class RaceFilePropertiesTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // Set hands back the dialogs used until now. They are put back in TearDown, because
        // m_dialogs is destroyed with the fixture.
        m_previous = CFilePropertiesDialogs::Set(&m_dialogs);
    }
    void TearDown() override
    {
        CFilePropertiesDialogs::Set(m_previous);
        MainFrameTest::TearDown();
    }
    RecordingPropertiesDialogs m_dialogs;
    CFilePropertiesDialogs* m_previous = nullptr;
};

TEST_F(RaceFilePropertiesTest, TheCommandShowsTheRacerOfANewRaceAndLeavesTheFileAsItWas)
{
    CNewRace race;
    race.date = COleDateTime(2026, 12, 30, 18, 30, 0);
    race.strSubDeviceType = "SDE_ZENTROVA";
    race.dDistance = 500.0;
    race.racers = {{1, "Berg", "Anna", 1, "22000001", 255}};
    const CString path = CreateNewRaceFile(race);
    ASSERT_FALSE(path.IsEmpty());
    {
        // One race run and saved: the race-file check wants its series.
        CMORFL_MonitorFiles list;
        // The list lives only in this block, so it is destroyed before the bytes are read and
        // before the main frame opens the same file.
        list.Init();
        list.GetOpenFiles().AddFile(path, "", "", "");
        list.OpenFile(nullptr, FALSE);
        ASSERT_NE(list.GetRaceFile(), nullptr);
        list.GetRaceFile()->Save();
    }
    // Taken after the save above, which may itself change the file. From here on only the
    // properties command is at work.
    const std::vector<char> before = FileBytes(path);

    ASSERT_TRUE(MakeMainFrame());
    // Must be set before the command is sent, since ChooseFile hands out whatever chosen holds at
    // that moment.
    m_dialogs.chosen = path;
    m_pFrame->SendMessage(WM_COMMAND, ID_RFL_PROPERTIES, 0);
    Pump();
    EXPECT_EQ(m_dialogs.titles, (std::vector<CString>{"Race file properties"}));
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].kind, PropertiesKindRaceFilePerson);
    EXPECT_EQ(m_dialogs.shown[0].value, 11);
    // The racer was entered as "Berg", "Anna", so the name is expected with the surname first.
    EXPECT_EQ(m_dialogs.shown[0].racer, "Berg Anna");
    EXPECT_EQ(m_dialogs.shown[0].deviceId, "22000001");
    EXPECT_EQ(FileBytes(path), before);
}

} // namespace
