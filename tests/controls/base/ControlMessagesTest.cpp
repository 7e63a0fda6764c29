// The register of the private control messages: one number, one name, and
// no product file that defines a number of the range beside it.

#include "controls/base/ControlMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = MORVEX_SOURCE_DIR;
const fs::path kRegister = kSource / "controls/base/ControlMessages.h";

// Families take a block of numbers: name + 0 .. name + count - 1.
const std::map<std::string, UINT> kFamilies = {
    {"WM_GRID_CELL_EVENT", GRID_EVENT_BUTTON_CLICKED + 1},
    {"WM_CAL_DATE_PICKED", 4},
    {"WM_TRAININGCAL_PASS_UP", 2},
};

bool InRange(unsigned long v)
{
    return v >= WM_CTRL_MESSAGES_FIRST && v <= WM_CTRL_MESSAGES_LAST;
}

// Constants a line defines with a literal number (or WM_APP / WM_USER plus
// one): #define NAME n, NAME = n in a const or constexpr declaration, or an
// enumerator standing alone on its line.
// Lines without a hexadecimal number, a five-digit one or WM_APP / WM_USER
// are passed by without the (slow) expressions.
bool MayDefineARangeNumber(const std::string& line)
{
    if (line.find("0x") != std::string::npos || line.find("0X") != std::string::npos ||
        line.find("WM_APP") != std::string::npos || line.find("WM_USER") != std::string::npos)
        return true;
    int digits = 0;
    for (char c : line) {
        digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
        if (digits == 5)
            return true;
    }
    return false;
}

std::vector<std::pair<std::string, unsigned long>> DefinedNumbers(const std::string& line)
{
    if (!MayDefineARangeNumber(line))
        return {};
    static const std::string number = R"((?:(WM_APP|WM_USER)\s*\+\s*)?(0[xX][0-9a-fA-F]+|\d+)[uUlL]*)";
    static const std::regex define(R"(^\s*#\s*define\s+(\w+)\s+\(?\s*)" + number);
    static const std::regex constant(R"(\bconst(?:expr)?\b.*?\b(\w+)\s*=\s*)" + number);
    static const std::regex enumerator(R"(^\s*(\w+)\s*=\s*)" + number + R"(\s*,?\s*(//.*)?$)");
    std::vector<std::pair<std::string, unsigned long>> out;
    std::smatch m;
    for (const std::regex* re : {&define, &constant, &enumerator}) {
        if (!std::regex_search(line, m, *re))
            continue;
        unsigned long v = std::stoul(m[3].str(), nullptr, 0);
        if (m[2] == "WM_APP")
            v += 0x8000;
        else if (m[2] == "WM_USER")
            v += 0x0400;
        out.emplace_back(m[1].str(), v);
        break;
    }
    return out;
}

TEST(ControlMessagesTest, EachNumberOfTheRegisterHasOneName)
{
    std::ifstream in(kRegister);
    ASSERT_TRUE(in) << kRegister;
    std::map<unsigned long, std::string> owner;
    std::string line;
    int constants = 0;
    int numberedLines = 0;
    while (std::getline(in, line)) {
        if (line.find("= 0x") != std::string::npos)
            ++numberedLines;
        for (const auto& [name, first] : DefinedNumbers(line)) {
            if (name == "WM_CTRL_MESSAGES_FIRST" || name == "WM_CTRL_MESSAGES_LAST" || !InRange(first))
                continue;
            ++constants;
            const auto family = kFamilies.find(name);
            const UINT count = family != kFamilies.end() ? family->second : 1;
            for (UINT i = 0; i < count; ++i) {
                EXPECT_TRUE(InRange(first + i)) << name << " + " << i;
                const auto [it, fresh] = owner.emplace(first + i, name);
                EXPECT_TRUE(fresh) << std::hex << "0x" << first + i << " is " << it->second << " and " << name;
            }
        }
    }
    // The reading above missed none of the numbered lines (the two range
    // bounds aside).
    EXPECT_EQ(constants + 2, numberedLines);
    EXPECT_EQ(owner.at(WM_CTRL_DESTROYING), "WM_CTRL_DESTROYING");
    EXPECT_EQ(owner.at(WM_GRID_CELL_EVENT + GRID_EVENT_DETAILS_CLICKED), "WM_GRID_CELL_EVENT");
    // The time slider's commands, once reserved, each have their name.
    const char* slider[] = {"WM_TIMESLIDER_NEXT", "WM_TIMESLIDER_SHOW_SELECTED", "WM_TIMESLIDER_PREVIOUS",
                            "WM_TIMESLIDER_ZOOM_IN", "WM_TIMESLIDER_ZOOM_OUT"};
    for (unsigned long v = 0x8479; v <= 0x847D; ++v) {
        ASSERT_EQ(owner.count(v), 1u) << std::hex << v;
        EXPECT_EQ(owner.at(v), slider[v - 0x8479]);
    }
    // So have the chart's.
    const std::pair<unsigned long, const char*> graph[] = {
        {0x8433, "WM_GRAPH_SERIES_LINES"}, {0x8434, "WM_GRAPH_SERIES_BARS"}, {0x8435, "WM_GRAPH_ALL_LINES"},
        {0x8436, "WM_GRAPH_ALL_BARS"},     {0x8437, "WM_GRAPH_SCALE_MODE_1"}, {0x8438, "WM_GRAPH_SCALE_MODE_2"},
        {0x8439, "WM_GRAPH_SCALE_MODE_3"}, {0x843A, "WM_GRAPH_SET_THEME"},   {0x8482, "WM_GRAPH_MAX_UP"},
        {0x8483, "WM_GRAPH_MAX_DOWN"},     {0x8484, "WM_GRAPH_MIN_UP"},       {0x8485, "WM_GRAPH_MIN_DOWN"},
        {0x8486, "WM_GRAPH_ZOOM_IN"},      {0x8487, "WM_GRAPH_ZOOM_OUT"},     {0x8488, "WM_GRAPH_ZOOM_DEFAULT"},
    };
    for (const auto& [v, name] : graph) {
        ASSERT_EQ(owner.count(v), 1u) << std::hex << v;
        EXPECT_EQ(owner.at(v), name);
    }
}

TEST(ControlMessagesTest, NoOtherProductFileDefinesANumberOfTheRange)
{
    // The scanner itself: what it must see and what it must let pass.
    EXPECT_EQ(DefinedNumbers("inline constexpr UINT WM_X = 0x8450;").at(0).second, 0x8450u);
    EXPECT_EQ(DefinedNumbers("#define WM_X (WM_APP + 0x450)").at(0).second, 0x8450u);
    EXPECT_EQ(DefinedNumbers("    WM_X = 33872,").at(0).second, 0x8450u);
    EXPECT_TRUE(DefinedNumbers("    case 0x8450:").empty());
    EXPECT_TRUE(DefinedNumbers("    n = 0x8450;   // a use, not a constant").empty());

    std::vector<std::string> found;
    for (const char* folder : {"app", "config", "controls", "db", "device", "devices", "dialogs", "isp", "model",
                               "session", "views", "race", "plot3d"}) {
        const fs::path dir = kSource / folder;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c") ||
                fs::equivalent(entry.path(), kRegister))
                continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                for (const auto& [name, value] : DefinedNumbers(line))
                    if (InRange(value))
                        found.push_back(fs::relative(entry.path(), kSource).string() + ":" + std::to_string(n) +
                                        " " + name);
        }
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
