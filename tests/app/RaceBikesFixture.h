#pragma once
// A live race of simulated bikes in the program: the racers' bikes in the
// program's device list, model A on pseudo-terminals, model B behind the
// simulated HID transport, each recording what it is sent. The race
// track bars open them themselves at the start.

#include "tests/app/AppTestSupport.h"
#include "tests/app/RaceDocumentFixture.h"
#include "tools/bikesim/ModelABikeSim.h"
#include "tools/bikesim/ModelBBikeSim.h"

#include <filesystem>

class CMOMVX_Device;
#include <memory>
#include <string>
#include <vector>

// "Race..." and "Open Race from database..." answer the races the test
// made and stored.
class CRaceMenuDialogs : public CTestShellDialogs {
public:
    BOOL RunRaceBasicData(std::vector<CString>& paths) override
    {
        paths = raceFiles;
        return !raceFiles.empty();
    }
    BOOL RunFindRaces(std::vector<CString>& paths) override
    {
        paths = foundRaces;
        return !foundRaces.empty();
    }
    std::vector<CString> raceFiles;
    std::vector<CString> foundRaces;
};

class RaceBikesTest : public RaceDocumentTest {
protected:
    void BeforeStart() override;
    static constexpr WORD VendorB = 0x1209;
    static constexpr WORD ProductB = 0x0001;

    // The program ends first: the races close their racers' bikes while
    // the bikes and their devices still exist.
    void TearDown() override;

    // n bikes of the model, serials 22000001 up as the made races name
    // them, enabled in the device list; FALSE when one did not start.
    bool AddModelABikes(int n);
    bool AddModelBBikes(int n);
    // The simulated HID transport, once.
    bool StartHidTransport();
    // One model-B bike and its enabled record in the device list; null on failure.
    CMOMVX_Device* AddModelBBike(const std::string& serial);
    // A race of n racers on those bikes (model A or B), run once and saved,
    // opened by the Race menu's "Race..." as the main frame shows a new
    // race; null on failure.
    CRFL_Document* OpenLive(double dDistance, int nRacers, const char* pszSubDeviceType = "SDE_ZENTROVA");
    // "Open Race from database..." on a stored race.
    CRFL_Document* OpenStored(const CString& strPath);
    CRFL_Document* ActiveRace();
    // After the start: the opened model-A workers listen, the model-B bikes are connected.
    bool AwaitConnections(const std::vector<CMORFL_Person*>& racers);

    static int CommandCountA(const bikesim::ModelABikeSim& bike, int nCommand);
    static std::vector<std::vector<std::uint8_t>> PayloadsA(const bikesim::ModelABikeSim& bike, int nCommand);
    static std::vector<bikesim::HidReport> CommandsB(const bikesim::ModelBBikeSim& bike, int nCommand);
    // Command count of racer i's bike, whichever model.
    int CommandCount(size_t i, int nCommand) const;

    CRaceMenuDialogs m_raceMenu;
    std::vector<std::unique_ptr<bikesim::ModelABikeSim>> m_bikesA;
    std::vector<std::unique_ptr<bikesim::ModelBBikeSim>> m_bikesB;
    std::vector<std::string> m_ftdiSerials;
    std::filesystem::path m_hidFolder;
};
