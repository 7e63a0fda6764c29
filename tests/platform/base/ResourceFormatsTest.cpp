/*
 * Checks the binary forms of dialogs, menus, accelerator tables, toolbars and resource catalogues
 * by writing values and parsing the bytes back. The Sample functions build the inputs, and the
 * catalogue sample carries written dialog and menu bytes as payload, so a change to those writers
 * also changes the catalogue bytes. One test compares whole values after a round trip, another
 * pins exact bytes, and a third feeds cut or altered bytes to the parsers and expects refusal. The
 * last covers the ordering of resource entries and the entry views that a catalogue gives out.
 */
#include "platform/base/ResourceFormats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

DialogTemplate SampleDialog()
{
    DialogTemplate dialog;
    dialog.ex = true;
    dialog.style = 0x80C800C0;
    dialog.exStyle = 0x400;
    dialog.helpId = 7;
    // A negative coordinate makes the round trip fail if the sign is lost on the way.
    dialog.x = -5;
    dialog.y = 10;
    dialog.cx = 186;
    dialog.cy = 95;
    dialog.menu = "#101";
    dialog.className = "MyDialog";
    dialog.caption = "Optionen \xC3\xBC";
    dialog.hasFont = true;
    dialog.font = {9, 700, 1, 0, "Tahoma"};
    // 0xFFFFFFFF fills all 32 bits, so a form that kept 16 of them would not compare equal.
    dialog.items.push_back({0, 0, 0x50020000, 7, 9, 40, 8, 0xFFFFFFFF, "STATIC", "&Name:", {}});
    // The three bytes of extra data have an odd length and another item follows, so the parser
    // must find the next item after an uneven block.
    dialog.items.push_back({3, 0x200, 0x50810001, 7, 46, 100, 40, 1002, "SysListView32", "", {1, 2, 3}});
    dialog.items.push_back({0, 0, 0x50000003, 1, 2, 0, 0, 5, "STATIC", "#12", {}});
    return dialog;
}

MenuTemplate SampleMenu()
{
    MenuTemplate menu;
    MenuItem file;
    file.flags = MF_POPUP;
    file.text = "&File";
    file.children.push_back({0, 0, 0, 0, 0xE101, "&Open...\tCtrl+O", {}});
    file.children.push_back({MF_SEPARATOR, 0, 0, 0, 0, "", {}});
    MenuItem recent;
    // A popup inside a popup that also carries a second flag: the flag must survive beside
    // MF_POPUP, and the parser must go down two levels.
    recent.flags = MF_POPUP | MF_GRAYED;
    recent.text = "Recent";
    recent.children.push_back({MF_CHECKED, 0, 0, 0, 0xE110, "1 a.pdb", {}});
    file.children.push_back(recent);
    menu.items.push_back(file);
    // This entry follows a nested popup, so it comes back at top level only if the parser knows
    // where both inner lists end.
    menu.items.push_back({MF_HELP, 0, 0, 0, 0xE140, "&About", {}});
    return menu;
}

ResourceCatalogue SampleCatalogue()
{
    ResourceCatalogue catalogue;
    // The empty text must stay an entry of its own, and 65535 is the highest id that 16 bits can
    // hold.
    catalogue.strings = {{200, "Beispiel"}, {201, ""}, {65535, "Bereit"}};
    catalogue.resources.push_back({RT_DIALOG_ID, "", 100, "", 0x407, WriteDialogTemplate(SampleDialog())});
    catalogue.resources.push_back({RT_MENU_ID, "", 0, "IDR_MAIN", 0x407, WriteMenuTemplate(SampleMenu())});
    catalogue.resources.push_back({0, "PNG", 103, "", 0x407, {0x89, 'P', 'N', 'G'}});
    // A resource without bytes is valid, and as the last one it tests the end of the file.
    catalogue.resources.push_back({0, "PNG", 104, "", 0x407, {}});
    return catalogue;
}

} // namespace

TEST(ResourceFormatsTest, EveryTemplateSurvivesWriterAndParser)
{
    const DialogTemplate dialog = SampleDialog();
    const Bytes dialogBytes = WriteDialogTemplate(dialog);
    EXPECT_EQ(ParseDialogTemplate(dialogBytes.data(), dialogBytes.size()), dialog);
    DialogTemplate bare;   // no font, no items
    const Bytes bareBytes = WriteDialogTemplate(bare);
    EXPECT_EQ(ParseDialogTemplate(bareBytes.data(), bareBytes.size()), bare);

    const MenuTemplate menu = SampleMenu();
    const Bytes menuBytes = WriteMenuTemplate(menu);
    EXPECT_EQ(ParseMenuTemplate(menuBytes.data(), menuBytes.size()), menu);
    MenuTemplate ex = menu;
    ex.ex = true;
    ex.helpId = 3;
    ex.items[0].helpId = 99;
    ex.items[0].children[0].state = MFS_DEFAULT;
    // The extended form holds the separator as a type, not as a flag, so the classic child is
    // replaced before writing.
    ex.items[0].children[1] = {0, MFT_SEPARATOR, 0, 0, 0, "", {}};
    const Bytes exBytes = WriteMenuTemplate(ex);
    EXPECT_EQ(ParseMenuTemplate(exBytes.data(), exBytes.size()), ex);

    // The comparison includes the flags, so a mark that the form puts on its last entry must not
    // appear in the parsed result.
    const std::vector<ACCEL> accels = {{FVIRTKEY | FCONTROL, 'O', 0xE101}, {0, 3, 0xE122}, {FVIRTKEY | FALT, 0x73, 1}};
    const Bytes accelBytes = WriteAcceleratorTable(accels);
    EXPECT_EQ(ParseAcceleratorTable(accelBytes.data(), accelBytes.size()), accels);

    // The zero between two commands must come back as an entry and not end the list.
    const ToolbarTemplate toolbar{16, 15, {0xE101, 0, 0xE141}};
    const Bytes toolbarBytes = WriteToolbarTemplate(toolbar);
    EXPECT_EQ(ParseToolbarTemplate(toolbarBytes.data(), toolbarBytes.size()), toolbar);

    const ResourceCatalogue catalogue = SampleCatalogue();
    EXPECT_EQ(ParseCatalogue(WriteCatalogue(catalogue)), catalogue);
}

TEST(ResourceFormatsTest, FormsAreLittleEndianWithLengthPrefixedStrings)
{
    const Bytes toolbar = WriteToolbarTemplate({16, 15, {0x1234}});
    // Every number takes two bytes, low byte first: 16, 15, the count 1, then 0x1234 as 0x34,
    // 0x12.
    EXPECT_EQ(toolbar, (Bytes{16, 0, 15, 0, 1, 0, 0x34, 0x12}));
    const Bytes file = WriteCatalogue({{{7, "ab"}}, {}});
    // The 24 bytes are six letters of magic, version 1 in two bytes, string count 1 in four, id 7
    // in four, length 2 in two, the text, and a resource count of 0 in four.
    EXPECT_EQ(file, (Bytes{'M', 'V', 'X', 'R', 'E', 'S', 1, 0, 1, 0, 0, 0, 7, 0, 0, 0, 2, 0, 'a', 'b', 0, 0, 0, 0}));
}

TEST(ResourceFormatsTest, DamagedDataIsRefused)
{
    const Bytes catalogue = WriteCatalogue(SampleCatalogue());
    // Every cut, and one byte too many, leaves a length or count the bytes cannot meet.
    for (std::size_t size = 0; size < catalogue.size(); ++size)
        EXPECT_FALSE(ParseCatalogue(catalogue.data(), size)) << "cut at " << size;
    Bytes longer = catalogue;
    longer.push_back(0);
    EXPECT_FALSE(ParseCatalogue(longer));

    Bytes badMagic = catalogue;
    badMagic[0] = 'X';
    EXPECT_FALSE(ParseCatalogue(badMagic));
    Bytes badVersion = catalogue;
    // Offset 6 is the low byte of the version, right behind the six letters of magic.
    badVersion[6] = 2;
    EXPECT_FALSE(ParseCatalogue(badVersion));
    // A huge string count is refused before anything is allocated for it.
    Bytes hugeCount = catalogue;
    // Offsets 8 to 11 hold the string count, which becomes 0xFFFFFFFF.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = 0xFF;
    EXPECT_FALSE(ParseCatalogue(hugeCount));
    // A resource with both a type number and a type name.
    ResourceCatalogue both;
    both.resources.push_back({RT_BITMAP_ID, "PNG", 1, "", 0, {1}});
    EXPECT_FALSE(ParseCatalogue(WriteCatalogue(both)));
    EXPECT_FALSE(ParseCatalogue(nullptr, 0));

    const Bytes dialog = WriteDialogTemplate(SampleDialog());
    // The last size tried is one byte short of the full form, so even a single lost byte must be
    // noticed.
    for (std::size_t size = 0; size < dialog.size(); ++size)
        EXPECT_FALSE(ParseDialogTemplate(dialog.data(), size)) << "cut at " << size;
    const Bytes menu = WriteMenuTemplate(SampleMenu());
    for (std::size_t size = 0; size < menu.size(); ++size)
        EXPECT_FALSE(ParseMenuTemplate(menu.data(), size)) << "cut at " << size;

    // Popups nested past any honest depth come only from damage.
    MenuTemplate deep;
    // Points at the list that takes the next popup. Every list gets a single push_back, so no list
    // reallocates after the pointer has moved into its element.
    std::vector<MenuItem>* level = &deep.items;
    for (int i = 0; i < 100; ++i) {
        level->push_back({MF_POPUP, 0, 0, 0, 0, "p", {}});
        level = &level->back().children;
    }
    const Bytes deepBytes = WriteMenuTemplate(deep);
    EXPECT_FALSE(ParseMenuTemplate(deepBytes.data(), deepBytes.size()));
}

TEST(ResourceFormatsTest, EntriesSortNumbersBeforeNamesThenByLanguage)
{
    // Listed in ascending order, with neighbours differing in the key under test. The type decides
    // first, so the bitmap named LOGO still comes before dialog 1; then the name, then the
    // language.
    const AFX_RESOURCE_ENTRY byOrder[] = {
        {RT_BITMAP_ID, nullptr, 5, nullptr, 0, nullptr, 0},
        {RT_BITMAP_ID, nullptr, 5, nullptr, 0x409, nullptr, 0},
        {RT_BITMAP_ID, nullptr, 6, nullptr, 0, nullptr, 0},
        {RT_BITMAP_ID, nullptr, 0, "LOGO", 0, nullptr, 0},
        {RT_DIALOG_ID, nullptr, 1, nullptr, 0, nullptr, 0},
        {0, "PNG", 1, nullptr, 0, nullptr, 0},
        {0, "TEXT", 1, nullptr, 0, nullptr, 0},
    };
    for (std::size_t i = 0; i + 1 < std::size(byOrder); ++i) {
        EXPECT_TRUE(AfxResourceEntryLess(byOrder[i], byOrder[i + 1])) << i;
        EXPECT_FALSE(AfxResourceEntryLess(byOrder[i + 1], byOrder[i])) << i;
    }
    // An entry must not be less than itself, or the order would be unfit for std::sort.
    EXPECT_FALSE(AfxResourceEntryLess(byOrder[0], byOrder[0]));

    const ResourceCatalogue catalogue = SampleCatalogue();
    const std::vector<AFX_RESOURCE_ENTRY> entries = catalogue.Entries();
    ASSERT_EQ(entries.size(), 4u);
    // The catalogue stores an unused type name as an empty string, but the entry shows it as a
    // null pointer. The menu is still at index 1, so Entries keeps the order of the resources.
    EXPECT_EQ(entries[1].lpszTypeName, nullptr);
    EXPECT_STREQ(entries[1].lpszName, "IDR_MAIN");
    EXPECT_STREQ(entries[2].lpszTypeName, "PNG");
    EXPECT_EQ(entries[2].nSize, 4u);
    // The entry points into the catalogue's own bytes, so the catalogue must outlive its entries
    // and stay unchanged while they are in use.
    EXPECT_EQ(entries[2].pData, catalogue.resources[2].data.data());
}
