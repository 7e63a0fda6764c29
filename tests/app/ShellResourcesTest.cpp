// The shell's resources as the program is linked with them: menus,
// context menus, accelerators, toolbars with their images, the about box
// and the shell's strings.

#include "res/resource.h"

#include "platform/base/CString.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiResources.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Wraps the resource lookup so that the readers below get bytes instead of a void pointer. The
// data pointer is set only when the lookup succeeds, so callers use data and size after a true
// result and not otherwise.
bool FindData(UINT id, LPCSTR type, const unsigned char*& data, std::size_t& size)
{
    const void* bytes = nullptr;
    if (!AfxFindResourceData(AfxMakeIntResource(id), type, bytes, size))
        return false;
    data = static_cast<const unsigned char*>(bytes);
    return true;
}

// A resource as its reader makes it: nullopt when the program lacks it or
// the reader refuses its bytes.
template <class T>
std::optional<T> Parsed(UINT id, LPCSTR type, std::optional<T> (*parse)(const unsigned char*, std::size_t))
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // A resource that is not found and one whose bytes the parser rejects both come back as
    // nullopt, so a failed ASSERT_TRUE on the result does not tell which of the two happened.
    if (!FindData(id, type, data, size))
        return std::nullopt;
    return parse(data, size);
}

// The template type is deduced from the parser's signature. Another resource kind needs just a
// plain function that takes bytes and a size and returns an optional.
std::optional<MenuTemplate> Menu(UINT id)
{
    return Parsed(id, RT_MENU, &ParseMenuTemplate);
}

std::optional<ToolbarTemplate> Toolbar(UINT id)
{
    return Parsed(id, RT_TOOLBAR, &ParseToolbarTemplate);
}

// A menu as one line: command ids, "|" for separators, pop-ups as Name[...].
std::string Outline(const std::vector<MenuItem>& items)
{
    // The recursion builds a fresh string for a pop-up's children, so no blank follows the opening
    // bracket. A pop-up "A" holding 5, a separator and 6 becomes "A[5 | 6]".
    std::string out;
    for (const MenuItem& item : items) {
        if (!out.empty())
            out += ' ';
        // Pop-ups contribute their title and plain items just their id. A changed item wording
        // therefore passes the outline comparison and is caught through CollectTexts instead.
        if (item.IsPopup())
            out += item.text + "[" + Outline(item.children) + "]";
        else if (item.flags & MF_SEPARATOR)
            out += '|';
        else
            out += std::to_string(item.id);
    }
    return out;
}

// Adds to the map it is given, so several menus can be gathered into one. A command that reads the
// same everywhere keeps a set of one text; two different wordings give a set of two. Pop-up titles
// and separators are left out.
void CollectTexts(const std::vector<MenuItem>& items, std::map<DWORD, std::set<std::string>>& texts)
{
    for (const MenuItem& item : items) {
        if (item.IsPopup())
            CollectTexts(item.children, texts);
        else if (!(item.flags & MF_SEPARATOR))
            texts[item.id].insert(item.text);
    }
}

// Searches depth first and stops at the first hit; an empty list gives false. Separators are
// excluded explicitly, so their id cannot be taken for a command.
bool Contains(const std::vector<MenuItem>& items, DWORD id)
{
    return std::any_of(items.begin(), items.end(), [id](const MenuItem& item) {
        return item.IsPopup() ? Contains(item.children, id) : !(item.flags & MF_SEPARATOR) && item.id == id;
    });
}

// An id of 0 marks a separator, which takes no place in the image strip. The standard main toolbar
// has 11 entries, 4 of them zero, which makes 7 buttons.
int ButtonCount(const ToolbarTemplate& toolbar)
{
    return static_cast<int>(std::count_if(toolbar.ids.begin(), toolbar.ids.end(), [](WORD id) { return id != 0; }));
}

// The bitmap object lives only inside this function, so callers use the copied dimensions and
// nothing that refers back to the bitmap. A bitmap that does not load gives nullopt, which the
// tests assert on before reading the size.
std::optional<BITMAP> BitmapSize(UINT id)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id))
        return std::nullopt;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    return info;
}

// The top-left pixel of a 24-bit bitmap resource as 0xRRGGBB: the colour
// the tree bar's image lists make transparent.
std::optional<unsigned> TopLeftPixel(UINT id)
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // The offsets follow the BMP layout with its file header: 14 bytes of file header and 40 of
    // info header make 54, and byte 28 holds the low part of the bits per pixel. The size test
    // must stand before the read of data[28].
    if (!FindData(id, RT_BITMAP, data, size) || size < 54 || data[28] != 24)
        return std::nullopt;
    // Puts the little-endian value together byte by byte, so the address needs no alignment. The
    // bytes 80 00 00 00 in hex give 128.
    auto read32 = [data](std::size_t at) {
        return static_cast<std::int32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 | data[at + 3] << 24);
    };
    const std::int32_t width = read32(18), height = read32(22);
    // Rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes and takes 16; a
    // width of 128 needs 384 and takes exactly that.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    // Rows are stored bottom-up: the top row comes last.
    const std::size_t at = static_cast<std::size_t>(read32(10)) + stride * static_cast<std::size_t>(height - 1);
    // All three colour bytes must lie inside the resource. With pixel data at 54, a stride of 384
    // and 16 rows, the top row starts at 54 + 384 * 15 = 5814, so at least 5817 bytes are needed.
    if (at + 3 > size)
        return std::nullopt;
    // The file stores blue, green, red, so the order is turned round: the bytes 10 20 30 in hex
    // become 0x302010.
    return static_cast<unsigned>(data[at + 2] << 16 | data[at + 1] << 8 | data[at]);
}

// Reads the linked resource table itself, so the tests built on it cover newly added resources
// without a list to maintain. Entries known by name are skipped because they are not looked up by
// number. The callers check a minimum count first, since an empty result would let their loops
// pass without testing anything.
std::vector<UINT> IdsOfType(WORD type)
{
    std::vector<UINT> ids;
    for (std::size_t i = 0; i < g_afxResourceTableCount; ++i) {
        if (g_afxResourceTable[i].nTypeId == type && g_afxResourceTable[i].lpszName == nullptr)
            ids.push_back(g_afxResourceTable[i].nId);
    }
    return ids;
}

// Written in the format of Outline, ampersands included. The pieces join into one string, so the
// blank that ends a piece is the blank between two items and has to stay.
const char* const kStandardMenu =
    "&File[2751 | 2752 2753 | 57606 | 57665] "
    "&Race[3001 | 3002] "
    "&Device[2507 2508 | 2539 3617] "
    "&Sensors[2510 2501] "
    "&Tools[Database[Personal database[2764 2763 | 2760 2761] Race database[3014 3013 | 3010 3011] | 2759] | "
    "Personal file(s)[2758 2766 2765 | 2767] Race file(s)[3016 3015 | 3018] | "
    "Working mode[2512 2513 2514] | 2506 59393 | 2509 | 2520] "
    "&Help[57670 57669 57667 | 57664]";

// Race mode has no File, Device or Sensors menu. Exit (57665) therefore sits in the Race menu, and
// the race database pop-up hangs directly under Tools instead of inside a Database pop-up.
const char* const kRaceMenu =
    "&Race[3001 | 3002 | 57665] "
    "&Tools[Race database[3014 3013 | 3010 3011] 2759 | Race file(s)[3016 3015 | 3018] | "
    "Working mode[2512 2513 2514] | 2506 59393 | 2509 | 2520] "
    "&Help[57670 57669 57667 | 57664]";

// The scientific context menu is derived from this string by replacing its first five characters,
// "Main[". Another title here means changing that replacement too.
const char* const kMainContext =
    "Main[2751 2752 2753 | 2507 2508 2510 | 2766 2765 | Working mode[2512 2513 2514] | 57606 2520 | "
    "2506 59393 | 57665]";

TEST(ShellResourcesTest, MainMenusHoldTheWorkingModesItemsInOrder)
{
    for (const UINT id : {IDR_MAIN_STANDARD, IDR_MAIN_SCIENTIFIC, IDR_MAINFRAME}) {
        const auto menu = Menu(id);
        // An assertion rather than an expectation, because the next line dereferences the
        // optional.
        ASSERT_TRUE(menu) << id;
        EXPECT_EQ(Outline(menu->items), kStandardMenu) << id;
    }
    const auto race = Menu(IDR_MAIN_RACE);
    ASSERT_TRUE(race);
    EXPECT_EQ(Outline(race->items), kRaceMenu);

    // Both menus go into one map, so a command found in both, such as 3001, must carry the same
    // text in both. The direct dereference in the loop relies on the assertions above, which have
    // already loaded these two menus.
    std::map<DWORD, std::set<std::string>> texts;
    for (const UINT id : {IDR_MAIN_STANDARD, IDR_MAIN_RACE})
        CollectTexts(Menu(id)->items, texts);
    const std::map<DWORD, std::string> expected = {
        {2751, "Monitor...\tCtrl+Return"}, {2752, "Open Personal file from database...\tCtrl+D"},
        {2753, "Open Personal file direct...\tCtrl+F"}, {57606, "Print Setup..."}, {57665, "Exit\tCtrl+X"},
        {3001, "Race..."}, {3002, "Open Race from database..."}, {2507, "Transfer data from logger...\tCtrl+T"},
        {2508, "Remote...\tCtrl+R"}, {2539, "Update device firmware..."}, {3617, "Update coefficients to device..."},
        {2510, "Sensors check...\tCtrl+C"}, {2501, "Sensors calibration...\tCtrl+Q"},
        {2764, "Refresh Personal database"}, {2763, "Import Personal file(s)"}, {2760, "Clear Personal database"},
        {2761, "Clear Personal database + all files"}, {3014, "Refresh Races database"},
        {3013, "Import Race file(s)"}, {3010, "Clear Races database"}, {3011, "Clear Races database + all files"},
        {2759, "Database properties..."}, {2758, "Personal file properties..."}, {2766, "Test Personal files..."},
        {2765, "Test Personal file..."}, {2767, "Compact all Personal files"}, {3016, "Test Race files"},
        {3015, "Test Race file"}, {3018, "Compact all Race files"}, {2512, "Standard mode"},
        {2513, "Scientific mode"}, {2514, "Race mode"}, {2506, "Toolbar"}, {59393, "Status bar"},
        {2509, "Full screen"}, {2520, "Setup...\tCtrl+O"}, {57670, "Help"}, {57669, "Help context"},
        {57667, "Help topics"}, {57664, "&About ZENTROVA Morvex..."},
    };
    // Indexing the map adds an empty set for an id the menus lack, so a lost item fails here. All
    // expected ids are then present, and the size comparison that follows can differ only when the
    // menus hold a command that is not listed.
    for (const auto& [id, text] : expected)
        EXPECT_EQ(texts[id], std::set<std::string>{text}) << id;
    EXPECT_EQ(texts.size(), expected.size());
}

TEST(ShellResourcesTest, NoMenuOffersTheDriverInstaller)
{
    const std::vector<UINT> menus = IdsOfType(RT_MENU_ID);
    // Four main menus, two context menus and the 27 menus of the view table.
    ASSERT_GE(menus.size(), 4u + 2u + 27u);
    // Command 2619 may not appear at any depth of any menu in the table, context menus and view
    // menus included.
    for (const UINT id : menus) {
        const auto menu = Menu(id);
        ASSERT_TRUE(menu) << id;
        EXPECT_FALSE(Contains(menu->items, 2619)) << id;
    }
}

TEST(ShellResourcesTest, ContextMenusOpenTheirSubMenusByIndex)
{
    const auto standard = Menu(IDR_CONTEXT_STANDARD);
    const auto scientific = Menu(IDR_CONTEXT_SCIENTIFIC);
    ASSERT_TRUE(standard && scientific);

    // The single item is wrapped in a list so that the pop-up's own title becomes part of the
    // outline.
    EXPECT_EQ(Outline({standard->items.at(0)}), kMainContext);
    // Replacing "Main[" by "Main[2500 | " gives "Main[2500 | 2751 2752 ...": the scientific menu
    // is the standard one with command 2500 and a separator in front.
    EXPECT_EQ(Outline({scientific->items.at(0)}), std::string(kMainContext).replace(0, 5, "Main[2500 | "));

    // Indices that views, bars, dialogs and trees open by number.
    const std::map<std::size_t, std::string> named = {
        {3, "MonitorAMGraph"}, {4, "MonitorAMXYplot"}, {9, "RecallAMGraph"}, {10, "RecallAMXYplot"},
        {12, "RecallAMStat"}, {14, "&PeriodesBar"}, {16, "IntervalsBar"}, {17, "DisplayBar"}, {18, "RacesBar"},
        {19, "Signals_AxisYBar"}, {20, "Signals_AxisXBar"}, {21, "Signals_PultBar"}, {22, "Signals_Ranges"},
        {23, "TrainingsBar"}, {24, "Signals_TrainingsSessionsBar"}, {25, "AMStat_AxisX"}, {26, "AMStat_AxisY"},
        {27, "AMStat_PultBar"}, {28, "RecallAMGraph_AxisX"}, {29, "RecallAMGraph_AxisY"},
        {31, "MonitorAMGraph_AxisY"}, {32, "AMGraph_PultBar"}, {33, "RecallAMXYplot_AxisX"},
        {34, "RecallAMXYplot_AxisY"}, {35, "MonitorAMXYplot_AxisX"}, {36, "MonitorAMXYplot_AxisY"},
        {37, "AMXYplot_PultBar"}, {43, "RecallXYplot_AxisX"}, {44, "MonitorXYplot_AxisX"},
        {45, "RecallXYplot_AxisY"}, {46, "MonitorXYplot_AxisY"}, {47, "AnalysesBarPeriodes"},
        {48, "AnalysesBarPeriodesStatistic"}, {49, "AnalysesBarSignal"}, {50, "AnalysesBarValues"},
        {51, "FindPerson_Menu"}, {52, "FindPerson_Name"}, {53, "FindPerson_Date"}, {55, "FindRace_Date"},
        {58, "XYplots_PultBar"}, {59, "VideoList"}, {60, "MorvexTreeCtrl"}, {61, "Race_RaceTrack_Monitor"},
        {62, "Race_RaceTrack_Recall"},
    };
    for (const auto* menu : {&*standard, &*scientific}) {
        // Has to be an assertion: the lookups below index without a bounds check, up to 62, the
        // last of the 63 entries.
        ASSERT_EQ(menu->items.size(), 63u);
        for (const MenuItem& item : menu->items)
            EXPECT_TRUE(item.IsPopup()) << item.text;
        // The position is what callers depend on. A pop-up inserted ahead of index 60 would push
        // MorvexTreeCtrl to 61 and make its callers open the wrong menu, so new pop-ups belong at
        // the end.
        for (const auto& [index, name] : named)
            EXPECT_EQ(menu->items[index].text, name) << index;

        EXPECT_EQ(Outline({menu->items[60]}), "MorvexTreeCtrl[| 2538]");
        // Child 0 of this pop-up is a separator, as the outline above shows, so the command's text
        // is at index 1.
        EXPECT_EQ(menu->items[60].children.at(1).text, "Properties...");
        EXPECT_EQ(Outline({menu->items[49]}), "AnalysesBarSignal[2861 2860]");
        EXPECT_EQ(Outline({menu->items[55]}), "FindRace_Date[3005 3007 3006 3013 3012]");
        EXPECT_EQ(Outline({menu->items[59]}), "VideoList[2914 2916 2917 2915 2918]");
        EXPECT_EQ(Outline({menu->items[61]}), "Race_RaceTrack_Monitor[3046]");
        EXPECT_EQ(Outline({menu->items[62]}), "Race_RaceTrack_Recall[3047]");
    }
    // The scientific menu names the other TrainingPeaks command.
    EXPECT_EQ(Outline({standard->items[53]}), "FindPerson_Date[2755 2757 2756 11581 2763 2762]");
    EXPECT_EQ(Outline({scientific->items[53]}), "FindPerson_Date[2755 2757 2756 11582 2763 2762]");
}

TEST(ShellResourcesTest, EveryViewMenuOfTheTableExists)
{
    // Menu ids of the view table, personal-file pairs (standard, scientific) and races.
    for (const UINT id : {3851u, 3825u, 3857u, 3823u, 3855u, 3819u, 3853u, 3821u, 3849u, 3827u, 3861u, 3837u,
                          3863u, 3831u, 3871u, 3829u, 3873u, 3841u, 3869u, 3839u, 3865u, 3843u, 3859u, 3835u,
                          3879u, 3887u, 3891u}) {
        const auto menu = Menu(id);
        ASSERT_TRUE(menu) << id;
        // The view menus differ in between, so just the outer titles are required of all of them.
        // The report menu 3891 is compared more closely after the loop, which has already asserted
        // that it loads.
        EXPECT_EQ(menu->items.front().text, "&File") << id;
        EXPECT_EQ(menu->items.back().text, "&Help") << id;
    }
    const auto report = Menu(3891);
    EXPECT_EQ(Outline({report->items.at(0)}), "&File[3035 | 57607 57606 | 57665 57602]");
    EXPECT_EQ(Outline({report->items.at(1)}), "&View[3041 3042 | 2506 59393 2509 | 3039]");
}

using Accel = std::tuple<BYTE, WORD, WORD>;  // modifiers, key, command

// A multiset ignores the order of the table but still notices an entry that occurs twice. A table
// that cannot be read gives an empty set: a comparison with a filled set then fails, and a key
// search moves on to the next table.
std::multiset<Accel> Accelerators(UINT id)
{
    std::multiset<Accel> out;
    const auto table = Parsed(id, RT_ACCELERATOR, &ParseAcceleratorTable);
    if (!table)
        return out;
    for (const ACCEL& accel : *table) {
        // The keys are compared as virtual-key codes, so an entry stored as a character code would
        // be matched against the wrong thing.
        EXPECT_TRUE(accel.fVirt & FVIRTKEY) << id << " " << accel.cmd;
        // The mask drops the virtual-key flag and keeps the modifiers, so an entry with FVIRTKEY |
        // FCONTROL is stored as plain FCONTROL and can be compared with the short constants used
        // in the tests.
        out.insert({static_cast<BYTE>(accel.fVirt & (FCONTROL | FALT | FSHIFT)), accel.key, accel.cmd});
    }
    return out;
}

TEST(ShellResourcesTest, AcceleratorTablesMapTheirKeys)
{
    constexpr BYTE C = FCONTROL, CA = FCONTROL | FALT, CS = FCONTROL | FSHIFT, N = 0;
    // A command may have several keys: 2500, 2507 and 2751 each appear twice. The plain 0x75 entry
    // is F6 and runs 2791, which matters to the F6 test below.
    const std::multiset<Accel> frame = {
        {C, 'X', 57665}, {C, 'P', 57607}, {CA, 0x78, 2502}, {C, 'L', 2500}, {CA, 0x7A, 2500},
        {C, 'R', 2508}, {C, 'C', 2510}, {C, 'O', 2520}, {C, 'T', 2507}, {C, 0x20, 2507},
        {CA, 0x7B, 2504}, {N, 0x75, 2791}, {N, 0x76, 2889}, {C, 'M', 2751}, {C, 0x0D, 2751},
        {N, 0x74, 2888}, {C, 'D', 2752}, {C, 'F', 2753}, {C, 'S', 2774}, {CS, 'S', 2775}, {C, 'Z', 2890},
    };
    EXPECT_EQ(Accelerators(IDR_MAINFRAME), frame);
    EXPECT_EQ(Accelerators(IDR_ACCEL_MONITOR_SCIENTIFIC),
              (std::multiset<Accel>{{N, 0x74, 2903}, {N, 0x75, 2904}, {C, 'S', 2774}, {CS, 'S', 2775},
                                    {C, 'E', 2796}, {C, 'O', 2855}}));
    // These two tables hold just two keys. Ctrl+O is 2855 here but 2520 in the main frame's table,
    // so which table is searched first decides what the key does.
    for (const UINT id : {3851u, 3861u})
        EXPECT_EQ(Accelerators(id), (std::multiset<Accel>{{C, 'E', 2796}, {C, 'O', 2855}})) << id;
    EXPECT_EQ(Accelerators(IDR_ACCEL_RECALL_SCIENTIFIC),
              (std::multiset<Accel>{{C, 'X', 57665}, {N, 0x75, 2791}, {C, 'L', 2500}, {C, 'P', 57607},
                                    {N, 0x76, 2889}, {N, 0x74, 2888}, {C, 'D', 2752}, {C, 'F', 2753},
                                    {C, 'R', 2508}, {C, 'S', 2774}, {CS, 'S', 2775}, {C, 'C', 2510},
                                    {C, 0x20, 2507}, {C, 'E', 2796}, {C, 'O', 2855}}));
}

// The command F6 runs in a frame: its template's table first, then the
// main frame's.
WORD F6Command(UINT nTemplate)
{
    // The order of the two tables decides the result, as the first match is returned. Only F6
    // without modifiers counts, and 0 means that neither table has it.
    for (const UINT id : {nTemplate, static_cast<UINT>(IDR_MAINFRAME)})
        for (const Accel& accel : Accelerators(id))
            if (std::get<0>(accel) == 0 && std::get<1>(accel) == VK_F6)
                return std::get<2>(accel);
    return 0;
}

// The tab is part of the compared ending, so "\tCtrl+F6" does not count as F6. The length test
// comes first because size() - 3 would wrap round for a shorter text.
void CollectF6Items(const std::vector<MenuItem>& items, std::set<DWORD>& ids)
{
    for (const MenuItem& item : items) {
        if (item.IsPopup())
            CollectF6Items(item.children, ids);
        else if (item.text.size() >= 3 && item.text.compare(item.text.size() - 3, 3, "\tF6") == 0)
            ids.insert(item.id);
    }
}

TEST(ShellResourcesTest, AMenuShowsF6OnlyAtTheCommandTheKeyRuns)
{
    // The menus of each template's frames (the view menus of its kind and
    // working mode; the context menu's pop-ups by their kind).
    struct Case {
        UINT nTemplate;
        std::vector<UINT> menus;
        UINT nContextMenu;
        const char* pszPopupPrefix;
    };
    // Each row ties one accelerator table to the menus that are shown with it. The prefix picks
    // the matching context pop-ups: "Monitor" takes MonitorAMGraph as well as
    // MonitorAMXYplot_AxisX.
    const Case cases[] = {
        {3851, {3851, 3857, 3855, 3853, 3849}, IDR_CONTEXT_STANDARD, "Monitor"},
        {3825, {3825, 3823, 3819, 3821, 3827}, IDR_CONTEXT_SCIENTIFIC, "Monitor"},
        {3861, {3861, 3863, 3871, 3873, 3869, 3865, 3859}, IDR_CONTEXT_STANDARD, "Recall"},
        {3837, {3837, 3831, 3829, 3841, 3839, 3843, 3835}, IDR_CONTEXT_SCIENTIFIC, "Recall"},
    };
    for (const Case& c : cases) {
        const WORD nKey = F6Command(c.nTemplate);
        ASSERT_NE(nKey, 0) << c.nTemplate;
        // The item lists are copied because each parsed menu is gone at the end of its loop pass.
        std::vector<std::vector<MenuItem>> menus;
        for (const UINT id : c.menus) {
            const auto menu = Menu(id);
            ASSERT_TRUE(menu) << id;
            menus.push_back(menu->items);
        }
        const auto context = Menu(c.nContextMenu);
        ASSERT_TRUE(context) << c.nContextMenu;
        for (const MenuItem& popup : context->items)
            if (popup.IsPopup() && popup.text.rfind(c.pszPopupPrefix, 0) == 0)
                menus.push_back(popup.children);
        // Without this count the test would also pass if no menu showed F6 at all. A command is
        // counted once per item list, however often it is repeated there.
        int nShown = 0;
        for (const auto& items : menus) {
            std::set<DWORD> ids;
            CollectF6Items(items, ids);
            nShown += static_cast<int>(ids.size());
            for (const DWORD id : ids)
                EXPECT_EQ(id, nKey) << "template " << c.nTemplate;
        }
        // The command the key runs keeps its F6.
        EXPECT_GT(nShown, 0) << c.nTemplate;
    }
    EXPECT_EQ(F6Command(3825), ID_DISCONNECT_MONITORING);
    // Template 3851 has no F6 of its own, so the search falls through to the main frame's entry,
    // 2791.
    EXPECT_EQ(F6Command(3851), ID_PFL_COMMENT);
}

// Every "\tCtrl+<letter>" a page menu shows runs that item's command in its
// frame: a shortcut the menu promises must not do nothing.
TEST(ShellResourcesTest, AMenuShowsACtrlKeyOnlyWhereTheKeyRunsItsCommand)
{
    // The same two-table search as F6Command, for any key and modifiers. Its 0 for "no command"
    // differs from a real item's id, so a shortcut without an accelerator fails the comparison.
    auto commandOf = [](UINT nTemplate, BYTE modifiers, WORD key) -> WORD {
        for (const UINT id : {nTemplate, static_cast<UINT>(IDR_MAINFRAME)})
            for (const Accel& accel : Accelerators(id))
                if (std::get<0>(accel) == modifiers && std::get<1>(accel) == key)
                    return std::get<2>(accel);
        return 0;
    };
    const std::pair<UINT, std::vector<UINT>> frames[] = {
        {3851, {3851, 3857, 3855, 3853, 3849}},
        {3825, {3825, 3823, 3819, 3821, 3827}},
        {3861, {3861, 3863, 3871, 3873, 3869, 3865, 3859}},
        {3837, {3837, 3831, 3829, 3841, 3839, 3843, 3835}},
    };
    int nShown = 0;
    // A std::function, because the lambda has to call itself for nested pop-ups. It captures by
    // reference and adds to nShown across all frames.
    std::function<void(UINT, const std::vector<MenuItem>&)> check = [&](UINT nTemplate,
                                                                         const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            if (item.IsPopup()) {
                check(nTemplate, item.children);
                continue;
            }
            const size_t tab = item.text.find('\t');
            if (tab == std::string::npos)
                continue;
            std::string keys = item.text.substr(tab + 1);
            BYTE modifiers = 0;
            // Peels the shortcut from the left: "Ctrl+Shift+S" loses five characters, then six,
            // and leaves "S" with FCONTROL | FSHIFT. Shift is recognised only after Ctrl, the
            // order in which it is peeled off.
            if (keys.rfind("Ctrl+", 0) != 0)
                continue;
            modifiers |= FCONTROL;
            keys.erase(0, 5);
            if (keys.rfind("Shift+", 0) == 0) {
                modifiers |= FSHIFT;
                keys.erase(0, 6);
            }
            // Named keys are left out, since their text is not a key code: "Ctrl+Return" leaves
            // "Return", six characters long.
            if (keys.size() != 1)
                continue;
            ++nShown;
            // For capital letters the character and the virtual-key code are the same number, so
            // the last character can be looked up directly.
            EXPECT_EQ(commandOf(nTemplate, modifiers, static_cast<WORD>(keys[0])), item.id)
                << "menu item \"" << item.text << "\" of template " << nTemplate;
        }
    };
    for (const auto& [nTemplate, menus] : frames)
        for (const UINT id : menus) {
            const auto menu = Menu(id);
            ASSERT_TRUE(menu) << id;
            check(nTemplate, menu->items);
        }
    // Guards against a check that examined next to nothing. A shortcut counts anew in each menu
    // that shows it.
    EXPECT_GT(nShown, 40);
}

TEST(ShellResourcesTest, MainToolbarsCarryTheirCommands)
{
    // Zeros are separators. Standard and scientific mode share this list, while race mode keeps
    // just the two race commands and Exit.
    const std::vector<WORD> main = {2751, 0, 2752, 2753, 0, 3001, 3002, 0, 2507, 0, 57665};
    EXPECT_EQ(Toolbar(IDR_TOOLBAR_MAIN_STANDARD)->ids, main);
    EXPECT_EQ(Toolbar(IDR_TOOLBAR_MAIN_SCIENTIFIC)->ids, main);
    EXPECT_EQ(Toolbar(IDR_TOOLBAR_MAIN_RACE)->ids, (std::vector<WORD>{3001, 3002, 0, 57665}));
    EXPECT_EQ(Toolbar(IDR_TOOLBAR_SESSIONS)->ids, (std::vector<WORD>{2843, 2844, 2845, 2846, 2847, 2848}));
    EXPECT_EQ(Toolbar(IDR_TOOLBAR_INTERVALS)->ids, (std::vector<WORD>{2835, 2836, 2837, 2838, 2839, 2840}));
    EXPECT_EQ(ButtonCount(*Toolbar(3836)), 9);
}

TEST(ShellResourcesTest, EveryToolbarHasItsSmallImages)
{
    const std::vector<UINT> toolbars = IdsOfType(RT_TOOLBAR_ID);
    ASSERT_GE(toolbars.size(), 32u);
    for (const UINT id : toolbars) {
        const auto toolbar = Toolbar(id);
        ASSERT_TRUE(toolbar) << id;
        EXPECT_EQ(toolbar->width, 16) << id;
        EXPECT_EQ(toolbar->height, 15) << id;
        // The small image strip has the same id as its toolbar. Seven buttons need a strip 7 * 16
        // = 112 pixels wide; separators add nothing.
        const auto size = BitmapSize(id);
        ASSERT_TRUE(size) << id;
        EXPECT_EQ(size->bmWidth, 16 * ButtonCount(*toolbar)) << id;
        EXPECT_EQ(size->bmHeight, 15) << id;
    }
}

TEST(ShellResourcesTest, TrueColourBitmapsHoldOneImagePerButton)
{
    // Pairs of bitmap id and toolbar id. The large strips have ids of their own, so this table is
    // what ties them to their toolbars.
    const std::pair<UINT, UINT> rows[] = {
        {7168, 3902}, {7169, 3903}, {7171, 3904}, {7187, 3852}, {7188, 3858}, {7189, 3856}, {7191, 3854},
        {7190, 3850}, {7192, 3862}, {7193, 3864}, {7195, 3872}, {7194, 3874}, {7196, 3870}, {7198, 3866},
        {7197, 3860}, {7173, 3826}, {7174, 3824}, {7175, 3820}, {7177, 3822}, {7176, 3828}, {7178, 3838},
        {7179, 3832}, {7181, 3830}, {7180, 3842}, {7182, 3840}, {7184, 3844}, {7183, 3836}, {7201, 3880},
        {7202, 3888}, {7203, 3892},
    };
    for (const auto& [bitmap, toolbar] : rows) {
        const auto buttons = Toolbar(toolbar);
        ASSERT_TRUE(buttons) << toolbar;
        const auto size = BitmapSize(bitmap);
        ASSERT_TRUE(size) << bitmap;
        EXPECT_EQ(size->bmWidth, 36 * ButtonCount(*buttons)) << bitmap;
        EXPECT_EQ(size->bmHeight, 36) << bitmap;
    }
    // Bitmap 7183 belongs to toolbar 3836. The fixed width of 324 pixels notices a button and its
    // image removed together, which the comparison in the loop would accept.
    EXPECT_EQ(BitmapSize(7183)->bmWidth, 9 * 36);
}

TEST(ShellResourcesTest, TreeAndSharedImagesLoad)
{
    // The tabs use images 0, 1, 3, 5 and 7.
    for (const UINT id : {7040u, 7041u, 7042u, 7044u, 7046u, 7319u}) {
        const auto size = BitmapSize(id);
        ASSERT_TRUE(size) << id;
        EXPECT_EQ(size->bmHeight, 16) << id;
        // The strip is cut into 16-pixel images, so a remainder would mean a partial image at its
        // end.
        EXPECT_EQ(size->bmWidth % 16, 0) << id;
        EXPECT_GE(size->bmWidth, 8 * 16) << id;
        // Bitmap 7040 uses light grey as its background and the others white. A bitmap that is not
        // 24-bit gives nullopt, which equals neither colour and fails as well.
        EXPECT_EQ(TopLeftPixel(id), id == 7040u ? 0xC0C0C0u : 0xFFFFFFu) << id;
    }
    for (const UINT id : {7039u, 7250u, 7251u, 7252u, 7253u, 7255u, 7256u, 7257u, 7258u, 7259u, 7260u, 7261u})
        EXPECT_TRUE(BitmapSize(id)) << id;
    EXPECT_NE(LoadIcon(AfxGetResourceHandle(), AfxMakeIntResource(IDR_MAINFRAME)), nullptr);
}

TEST(ShellResourcesTest, AboutBoxHasItsImageButtons)
{
    const auto dialog = Parsed(IDD_ABOUTBOX, RT_DIALOG, &ParseDialogTemplate);
    ASSERT_TRUE(dialog);
    std::map<DWORD, const DialogItem*> items;
    // The map points into the parsed dialog, which must outlive it. Items that share an id would
    // fall together, so the count of four below is a count of different ids.
    for (const DialogItem& item : dialog->items)
        items[item.id] = &item;
    // The three image buttons and the version line, centred over the frame.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(dialog->style & DS_CENTER);
    ASSERT_TRUE(items.count(IDC_ABOUT_VERSION));
    EXPECT_EQ(items[IDC_ABOUT_VERSION]->className, "STATIC");
    constexpr DWORD kOwnerDraw = 0xB, kDisabled = 0x08000000;
    for (const DWORD id : {IDC_ABOUT_PICTURE, IDC_ABOUT_OK, IDC_ABOUT_WEB}) {
        ASSERT_TRUE(items.count(id)) << id;
        EXPECT_EQ(items[id]->className, "BUTTON") << id;
        // The button kind is a number in the low four bits and not a set of flags, so it is masked
        // and compared as a whole. WS_DISABLED is a real flag and is tested as a bit.
        EXPECT_EQ(items[id]->style & 0xF, kOwnerDraw) << id;
    }
    EXPECT_TRUE(items[IDC_ABOUT_PICTURE]->style & kDisabled);
    EXPECT_FALSE(items[IDC_ABOUT_OK]->style & kDisabled);

    // A button and its hot image must have equal sizes, so that switching between them leaves no
    // part of the other visible.
    const std::tuple<UINT, int, int> images[] = {
        {IDB_ABOUT_OK, 85, 57}, {IDB_ABOUT_OK_HOT, 85, 57}, {IDB_ABOUT_WEB, 121, 67}, {IDB_ABOUT_WEB_HOT, 121, 67}};
    for (const auto& [id, width, height] : images) {
        const auto bitmap = BitmapSize(id);
        ASSERT_TRUE(bitmap) << id;
        EXPECT_EQ(bitmap->bmWidth, width) << id;
        EXPECT_EQ(bitmap->bmHeight, height) << id;
    }
    EXPECT_TRUE(BitmapSize(IDB_ABOUT_BACKGROUND));

    // The dialog places its buttons in pixels: its client area must hold them.
    HWND about = CreateDialogParam(AfxGetResourceHandle(), AfxMakeIntResource(IDD_ABOUTBOX), nullptr,
                                   [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    ASSERT_NE(about, nullptr);
    RECT client{};
    GetClientRect(about, &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height. The web
    // image is 121 by 67 pixels, which asks for a client area of at least 312 by 356.
    EXPECT_GE(client.right, 191 + 121);
    EXPECT_GE(client.bottom, 289 + 67);
    DestroyWindow(about);
}

// The tip is the part of the command's string after its line break.
TEST(ShellResourcesTest, EveryTileOfTheProgramsToolbarsHasATip)
{
    // The same toolbars as in the table of true-colour bitmaps; a toolbar added there belongs here
    // too.
    const UINT toolbars[] = {3902, 3903, 3904, 3852, 3858, 3856, 3854, 3850, 3862, 3864, 3872, 3874, 3870, 3866,
                             3860, 3826, 3824, 3820, 3822, 3828, 3838, 3832, 3830, 3842, 3840, 3844, 3836, 3880,
                             3888, 3892};
    for (const UINT toolbar : toolbars) {
        const auto buttons = Toolbar(toolbar);
        ASSERT_TRUE(buttons) << toolbar;
        for (const WORD id : buttons->ids) {
            if (id == 0)
                continue;
            CString text;
            text.LoadString(id);
            const int nl = text.Find('\n');
            // A command's string has the command's own id. At least one character must follow the
            // break: "Open\n" has the break at 4 and a length of 5, so 5 < 5 fails, and a string
            // without a break gives -1 and fails too.
            EXPECT_TRUE(nl >= 0 && nl + 1 < text.GetLength()) << "toolbar " << toolbar << " button " << id;
        }
    }
}

TEST(ShellResourcesTest, ShellStringsAreTheProgramsTexts)
{
    // The texts are compared as stored, so format specifiers such as %.1f and %d are part of them
    // and must match the arguments the program formats them with. In the two document strings the
    // line breaks separate fields and the first field is empty, so the leading break has to stay.
    const std::pair<UINT, const char*> strings[] = {
        {IDS_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {IDS_PERSONAL_FILES_DIR_INVALID,
         "Personal files directory path is not valid.\r\nPlease reinstall the application or call Zentrova Ltd!"},
        {IDS_RACE_FILES_DIR_INVALID,
         "Race files directory path is not valid.\r\nPlease reinstall the application or call Zentrova Ltd!"},
        {IDS_DEFINE_CURRENT_DEVICE, "Please define current device from the list of the devices!"},
        {IDS_TOTAL_MEMORY_TOO_LOW,
         "Your total physical memory is %.1fMB. Software doesn't work with less then 64MB RAM"},
        {IDS_TOTAL_MEMORY_LOW, "Your total physical memory is %.1fMB. Recommended is 128MB and more."},
        {IDS_FREE_MEMORY_LOW, "Your free physical memory is %.1fMB < 20MB"},
        {IDS_PROCESSOR_TOO_SLOW,
         "Your processor is: %s %d MHz. Software doesn't work with processor slower than %d MHz."},
        {IDS_NO_TRANSFER_CAPABILITY, "Current selected device doesn't have transfer capability!"},
        {IDS_SESSIONS_SOURCE_INVALID, "Defined sessions source is not valid!"},
        {IDS_OPEN_FILES_LIMIT, "Limit of opened Personal files is reached!\r\nTo open new Personal file(s), "
                               "please close at first some opened file(s)."},
        {IDS_OS_NOT_SUPPORTED, "This OS is not supported!"},
        {IDS_OPEN_PERSONAL_FILE_TITLE, "Open personal file"},
        {IDS_MONITOR_DOCUMENT, "\nMonitor\nMonitor\nMonitor\n.zaw"},
        {IDS_RECALL_DOCUMENT, "\nRecall\nRecall\nRecall\n.zaw"},
        {57345, "Ready"},
    };
    for (const auto& [id, text] : strings) {
        CString loaded;
        ASSERT_TRUE(loaded.LoadString(id)) << id;
        EXPECT_STREQ(static_cast<LPCSTR>(loaded), text) << id;
    }
}

}  // namespace
