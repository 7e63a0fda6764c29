// A USB stick of a model-B rider to try the import without one:
//   morvex_stick SYSTEM_ROOT STICK_FOLDER [LABEL]
// writes two riders (anna with three sessions, jan with one) and the
// bike's workouts file into
// STICK_FOLDER as the bike lays them out, mounts the folder under LABEL
// ("ZSTICK" when not given) in a stand-in volume table below SYSTEM_ROOT
// and prints the environment line that points the program at it.

#include "tools/bikesim/VolumeStandInSim.h"
#include "tools/bikesim/ZpsFile.h"
#include "tools/bikesim/ZseFile.h"
#include "tools/bikesim/ZwoFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Write(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A ride of some seconds, recorded at the day and hour given.
std::vector<std::uint8_t> Session(int nDay, int nHour, int nSeconds)
{
    bikesim::ZseFileDescription file;
    file.recorded = {2024, 3, nDay, nHour, 5, 4};
    bikesim::ZseSessionDescription session;
    session.fDuration = static_cast<float>(nSeconds);
    session.start = file.recorded;
    for (int k = 0; k < nSeconds * 100; ++k) {
        const int nPhase = k % 100;
        const int nForce = 40 + (nPhase < 50 ? nPhase * 8 : (100 - nPhase) * 8);
        session.samples.push_back(bikesim::MakeZseSample(nForce, nPhase == 10, nPhase == 60, 0));
    }
    file.sessions.push_back(session);
    return bikesim::MakeZseFile(file);
}

std::string SessionName(int nDay, int nHour)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d032024_%02d0504.zse", nDay, nHour);
    return buffer;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: morvex_stick SYSTEM_ROOT STICK_FOLDER [LABEL]\n");
        return 2;
    }
    const fs::path root = fs::absolute(argv[1]);
    const fs::path stick = fs::absolute(argv[2]);
    const std::string label = argc > 3 ? argv[3] : "ZSTICK";
    const fs::path persons = stick / "ZENTROVA Morvex" / "Persons";
    const fs::path sessions = stick / "ZENTROVA Morvex" / "SessionFiles";
    struct Rider {
        const char* user;
        const char* last;
        const char* first;
        std::vector<int> days;
    };
    const Rider riders[] = {{"anna", "Berg", "Anna", {7, 8, 9}}, {"jan", "Dal", "Jan", {10}}};
    for (const Rider& rider : riders) {
        bikesim::ZpsPerson person;
        person.strUserName = rider.user;
        person.strLastName = rider.last;
        person.strFirstName = rider.first;
        person.strUniqueId = std::string("ID-") + rider.user;
        if (!Write(persons / (std::string(rider.user) + ".zps"), bikesim::MakeZpsFile(person)))
            return 1;
        for (const int nDay : rider.days) {
            if (!Write(sessions / rider.user / SessionName(nDay, 9), Session(nDay, 9, 60)))
                return 1;
        }
    }
    // The bike's workout programs: two metric, one imperial.
    const std::vector<bikesim::ZwoProgram> metric = {
        {"Hill repeats", "Four hard climbs", {{1400, 300, 60, 90}, {1401, 2000, 30, 120}}},
        {"Long ride", "Steady", {{1400, 3600, 0, 0}}}};
    const std::vector<bikesim::ZwoProgram> imperial = {{"Miles", "Imperial", {{1401, 1.25f, 45, 75}}}};
    if (!Write(stick / "ZENTROVA Morvex" / "Workouts" / "Workouts.zwo", bikesim::MakeZwoFile(metric, imperial)))
        return 1;
    bikesim::VolumeStandIn volumes(root.string());
    if (!volumes.Mount(label, stick.string()))
        return 1;
    std::printf("MORVEX_SYSTEM_ROOT=%s\n", root.string().c_str());
    return 0;
}
