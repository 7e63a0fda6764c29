/*
 * Builds the demo's menus, accelerators, toolbar, input bar and strings in memory and registers
 * them as one resource module. Small functions describe each resource as a template, and the Write
 * functions turn the templates into bytes; the toolbar's bitmap is painted in code by CIconStrip
 * and written out as a .bmp file. DemoModule holds these bytes together with the tables that point
 * into them. It is built on the first call of DemoResourceModule, and DemoInstallResources makes
 * its handle the current one.
 */
#include "tools/mdidemo/DemoResources.h"

#include "platform/afx/AfxRes.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"
#include "platform/user/DialogManager.h"
#include "platform/user/UserTypes.h"
#include "platform/user/controls/ControlTypes.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

MenuItem Command(const char* text, UINT id)
{
    MenuItem item;
    item.text = text;
    item.id = id;
    return item;
}

MenuItem Separator()
{
    MenuItem item;
    item.flags = MF_SEPARATOR;
    return item;
}

MenuItem Popup(const char* text, std::vector<MenuItem> children)
{
    MenuItem item;
    item.flags = MF_POPUP;
    item.text = text;
    item.children = std::move(children);
    return item;
}

// The owner-drawn swatches: the frame turns these items into MF_OWNERDRAW
// ones when the menus are loaded (the resource format has no item data).
MenuItem ColourPopup()
{
    // The order must match the colour indexes: item i gets ID_DEMO_COLOUR_FIRST + i, and the frame
    // gets the index back by subtracting. The frame draws from its own name table, so a renamed
    // colour has to be changed there too.
    static const char* const kNames[] = {"&Blue", "&Red", "&Green", "&Orange", "&Purple", "Bro&wn"};
    std::vector<MenuItem> swatches;
    for (std::size_t i = 0; i < kDemoColourCount; ++i)
        swatches.push_back(Command(kNames[i], static_cast<UINT>(ID_DEMO_COLOUR_FIRST + i)));
    return Popup("&Colour", std::move(swatches));
}

// Used by both menu bars, so the bars can be toggled with or without a document. The three bar
// items use the bars' window ids as commands, which is how OnBarCheck finds the bar to toggle.
MenuItem ViewPopup()
{
    return Popup("&View", {Command("&Toolbar", ID_VIEW_TOOLBAR), Command("&Status Bar", ID_VIEW_STATUS_BAR),
                           Command("S&hapes Bar", IDW_SHAPES_BAR), Command("&Log Bar", IDW_LOG_BAR),
                           Command("&Input Bar", IDW_INPUT_BAR), Separator(), Command("&Ruler", ID_DEMO_RULER)});
}

// Without a document there is nothing to close or edit.
MenuTemplate MainMenu()
{
    MenuTemplate menu;
    // The text after '\t' is only shown beside the item. The key itself works through the
    // accelerator tables below, so the two have to be changed together.
    menu.items = {
        Popup("&File", {Command("&New\tCtrl+N", ID_FILE_NEW), Command("&Open...\tCtrl+O", ID_FILE_OPEN), Separator(),
                        Command("E&xit", ID_APP_EXIT)}),
        ViewPopup(),
        Popup("&Help", {Command("&About MDI Demo...", ID_APP_ABOUT)}),
    };
    return menu;
}

MenuTemplate DocumentMenu()
{
    MenuTemplate menu;
    menu.items = {
        Popup("&File", {Command("&New\tCtrl+N", ID_FILE_NEW), Command("&Open...\tCtrl+O", ID_FILE_OPEN),
                        Command("&Close", ID_FILE_CLOSE), Separator(), Command("&Print...\tCtrl+P", ID_FILE_PRINT),
                        Command("Print Pre&view", ID_FILE_PRINT_PREVIEW), Command("Sen&d...", ID_DEMO_SEND), Separator(),
                        Command("E&xit", ID_APP_EXIT)}),
        Popup("&Edit", {Command("&Add Line\tCtrl+L", ID_EDIT_ADD_LINE), Command("&Trace Route\tCtrl+T", ID_DEMO_TRACE),
                        Command("&Frame Command", ID_DEMO_FRAME_ONLY), Separator(), ColourPopup(),
                        Command("C&ount", ID_DEMO_COUNT)}),
        ViewPopup(),
        Popup("&Window", {Command("&Cascade", ID_WINDOW_CASCADE), Command("&Tile", ID_WINDOW_TILE_HORZ),
                          Command("&Arrange Icons", ID_WINDOW_ARRANGE)}),
        Popup("&Help", {Command("&About MDI Demo...", ID_APP_ABOUT)}),
    };
    return menu;
}

// The drawing's right-click menu: one pop-up, shown by position 0.
MenuTemplate ContextMenu()
{
    // A shortcut menu is shown from a pop-up and not from a menu bar, so the items sit one level
    // down. The title "Drawing" only labels that pop-up.
    MenuTemplate menu;
    menu.items = {
        Popup("Drawing", {Command("&Add Line", ID_EDIT_ADD_LINE), Command("&Trace Route", ID_DEMO_TRACE), Separator(),
                          ColourPopup(), Command("&Ruler", ID_DEMO_RULER), Separator(),
                          Command("&Print...", ID_FILE_PRINT), Command("Sen&d...", ID_DEMO_SEND),
                          Command("&About MDI Demo...", ID_APP_ABOUT)}),
    };
    return menu;
}

std::vector<ACCEL> MainAccelerators()
{
    // With FVIRTKEY the key is a virtual-key code, which for letters equals the upper-case
    // character. A lower-case 'n' here would name a different key.
    return {
        {FVIRTKEY | FCONTROL, 'N', static_cast<WORD>(ID_FILE_NEW)},
        {FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(ID_FILE_OPEN)},
    };
}

// The document's table is tried first while one of its frames is active.
std::vector<ACCEL> DocumentAccelerators()
{
    return {
        {FVIRTKEY | FCONTROL, 'N', static_cast<WORD>(ID_FILE_NEW)},
        {FVIRTKEY | FCONTROL, 'L', static_cast<WORD>(ID_EDIT_ADD_LINE)},
        {FVIRTKEY | FCONTROL, 'T', static_cast<WORD>(ID_DEMO_TRACE)},
        {FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(ID_FILE_OPEN)},
        {FVIRTKEY | FCONTROL, 'P', static_cast<WORD>(ID_FILE_PRINT)},
    };
}

// The length leaves out the terminating null. Line feeds inside the text are ordinary characters
// here and stay in it as field separators.
AFX_STRING_RESOURCE String(UINT id, const char* text)
{
    return AFX_STRING_RESOURCE{id, text, std::strlen(text)};
}

// Copies the ids in order, zeros included. A zero stands for a gap between buttons and has no
// image, which is why ToolbarBitmap leaves zeros out of its count.
ToolbarTemplate Toolbar()
{
    ToolbarTemplate toolbar;
    toolbar.width = kDemoToolbarImageWidth;
    toolbar.height = kDemoToolbarImageHeight;
    for (UINT id : kDemoToolbarIds)
        toolbar.ids.push_back(static_cast<WORD>(id));
    return toolbar;
}

// The toolbar's images side by side on the classic grey the toolbar takes
// as transparent, painted pixel by pixel.
class CIconStrip {
public:
    explicit CIconStrip(int count)
        : m_width(count * kDemoToolbarImageWidth), m_pixels(static_cast<std::size_t>(m_width * kHeight), kTransparent)
    {
    }

    // Moves the origin for the drawing calls that follow. The image must be between 0 and count -
    // 1, since Pixel checks x and y but not this offset.
    void Select(int image) { m_left = image * kDemoToolbarImageWidth; }
    // Coordinates are relative to the selected image. Points outside it are dropped, so a shape
    // that is too large gets clipped instead of running into the neighbouring image.
    void Pixel(int x, int y, COLORREF colour)
    {
        if (x >= 0 && x < kDemoToolbarImageWidth && y >= 0 && y < kHeight)
            m_pixels[static_cast<std::size_t>(y * m_width + m_left + x)] = colour;
    }
    void Fill(int left, int top, int right, int bottom, COLORREF colour)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Pixel(x, y, colour);
    }
    // A filled box with a one-pixel outline.
    void Box(int left, int top, int right, int bottom, COLORREF face, COLORREF edge)
    {
        // The whole box is painted in the edge colour and then its inside in the face colour.
        // Right and bottom are exclusive: a box from 6 to 10 is four pixels wide, two of them
        // face.
        Fill(left, top, right, bottom, edge);
        Fill(left + 1, top + 1, right - 1, bottom - 1, face);
    }

    // A bottom-up 24-bit .bmp file.
    std::vector<unsigned char> Bmp() const
    {
        // Rows in a .bmp file are padded to a multiple of four bytes. A width of 15 pixels needs
        // 45 bytes, which rounds up to 48, so three zero bytes follow the row.
        const int stride = (m_width * 3 + 3) & ~3;
        const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * kHeight);
        std::vector<unsigned char> file;
        auto put16 = [&](std::uint32_t v) {
            file.push_back(static_cast<unsigned char>(v));
            file.push_back(static_cast<unsigned char>(v >> 8));
        };
        auto put32 = [&](std::uint32_t v) {
            put16(v & 0xFFFF);
            put16(v >> 16);
        };
        put16(0x4D42);
        // The pixels start at byte 54, after a file header of 14 bytes and an info header of 40.
        // Fields added to either header would change this number in both places.
        put32(54 + imageSize);
        put32(0);
        put32(54);
        put32(40);
        put32(static_cast<std::uint32_t>(m_width));
        // A positive height declares the rows as bottom-up, so the loop below has to start with
        // the last row.
        put32(static_cast<std::uint32_t>(kHeight));
        put16(1);
        put16(24);
        put32(0);
        put32(imageSize);
        put32(2835);
        put32(2835);
        put32(0);
        put32(0);
        for (int y = kHeight - 1; y >= 0; --y) {
            for (int x = 0; x < m_width; ++x) {
                const COLORREF c = m_pixels[static_cast<std::size_t>(y * m_width + x)];
                // The file stores blue, green, red, the reverse of the order in the RGB macro.
                file.push_back(GetBValue(c));
                file.push_back(GetGValue(c));
                file.push_back(GetRValue(c));
            }
            for (int pad = m_width * 3; pad < stride; ++pad)
                file.push_back(0);
        }
        return file;
    }

    static constexpr COLORREF kTransparent = RGB(192, 192, 192);

private:
    static constexpr int kHeight = kDemoToolbarImageHeight;
    // Must stay declared before m_pixels: members are initialized in declaration order, and the
    // constructor sizes the pixels from this width.
    int m_width;
    int m_left = 0;
    std::vector<COLORREF> m_pixels;
};

std::vector<unsigned char> ToolbarBitmap()
{
    constexpr COLORREF black = RGB(0, 0, 0);
    constexpr COLORREF white = RGB(255, 255, 255);
    constexpr COLORREF dark = RGB(128, 128, 128);
    constexpr COLORREF yellow = RGB(255, 210, 64);
    constexpr COLORREF navy = RGB(0, 0, 160);
    int buttons = 0;
    for (UINT id : kDemoToolbarIds)
        buttons += id != 0 ? 1 : 0;
    // The Select calls below follow the order of the non-zero ids in kDemoToolbarIds. Moving,
    // adding or removing a button there means renumbering the pictures here; nine are drawn,
    // numbered 0 to 8.
    CIconStrip strip(buttons);

    // New: a page with a folded corner.
    strip.Select(0);
    strip.Box(3, 1, 13, 14, white, black);
    // Cuts the corner out of the finished box by painting it transparent again. The loop then
    // draws the fold over the gap: a diagonal, a vertical and a horizontal line of four pixels.
    strip.Fill(10, 1, 13, 4, CIconStrip::kTransparent);
    for (int i = 0; i < 4; ++i) {
        strip.Pixel(9 + i, 1 + i, black);
        strip.Pixel(9, 1 + i, black);
        strip.Pixel(9 + i, 4, black);
    }
    // Open: a yellow folder.
    strip.Select(1);
    strip.Box(1, 5, 14, 13, yellow, black);
    strip.Box(1, 3, 7, 6, yellow, black);
    // Clears the line between the tab and the body, where both boxes have their outline in row 5,
    // so the two read as one shape.
    strip.Fill(2, 5, 6, 6, yellow);
    // Add Line: a green plus.
    strip.Select(2);
    strip.Box(6, 2, 10, 14, RGB(40, 170, 40), black);
    strip.Box(2, 6, 14, 10, RGB(40, 170, 40), black);
    strip.Fill(7, 7, 9, 9, RGB(40, 170, 40));
    // Trace Route: a blue arrow to the right.
    strip.Select(3);
    strip.Fill(1, 6, 9, 9, navy);
    // The head is six columns that shrink by a pixel at both ends: the first covers rows 2 to 12,
    // the last only row 7, the middle row of the shaft.
    for (int i = 0; i < 6; ++i)
        strip.Fill(9 + i, 2 + i, 10 + i, 13 - i, navy);
    // Ruler: a yellow strip with ticks.
    strip.Select(4);
    strip.Box(0, 4, 16, 11, RGB(250, 230, 150), black);
    // Ticks at 2, 6, 10 and 14 are four pixels long, and those at 4, 8 and 12 are two.
    for (int x = 2; x < 15; x += 2)
        strip.Fill(x, 5, x + 1, x % 4 == 2 ? 9 : 7, black);
    // Count: a progress bar half full.
    strip.Select(5);
    strip.Box(0, 4, 16, 11, white, dark);
    for (int x = 2; x < 10; x += 3)
        strip.Fill(x, 6, x + 2, 9, navy);
    // Print: a printer with a sheet.
    strip.Select(6);
    strip.Box(3, 1, 12, 7, white, black);
    strip.Box(1, 6, 15, 12, RGB(200, 200, 200), black);
    strip.Fill(11, 8, 13, 9, RGB(0, 160, 0));
    strip.Box(4, 10, 11, 14, white, black);
    // Send: an envelope.
    strip.Select(7);
    strip.Box(1, 3, 15, 12, white, black);
    for (int i = 0; i < 6; ++i) {
        strip.Pixel(2 + i, 4 + i, black);
        strip.Pixel(13 - i, 4 + i, black);
    }
    // About: a blue "i" in a circle.
    strip.Select(8);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x) {
            // The centre lies between two pixel columns, at 7.5, so distances are doubled to stay
            // in whole numbers; 196 is 14 squared, a radius of 7. In row 7, x = 1 gives 169 and is
            // painted, while x = 0 gives 225 and is not.
            const int dx = 2 * x - 15;
            const int dy = 2 * y - 14;
            if (dx * dx + dy * dy <= 196)
                strip.Pixel(x, y, navy);
        }
    strip.Fill(7, 3, 9, 5, white);
    strip.Fill(7, 6, 9, 12, white);
    return strip.Bmp();
}

// The bar under the views: a label, a name and a button that adds it.
DialogTemplate InputBar()
{
    DialogTemplate dialog;
    dialog.style = DWORD{WS_CHILD} | DWORD{DS_SETFONT};
    dialog.cx = 260;
    dialog.cy = 18;
    dialog.hasFont = true;
    dialog.font.face = "MS Shell Dlg";
    auto item = [](const char* cls, const char* text, DWORD id, DWORD style, SHORT x, SHORT y, SHORT cx, SHORT cy) {
        DialogItem it;
        it.className = cls;
        it.text = text;
        it.id = id;
        it.style = DWORD{WS_CHILD} | DWORD{WS_VISIBLE} | style;
        it.x = x;
        it.y = y;
        it.cx = cx;
        it.cy = cy;
        return it;
    };
    // The order matters: the mnemonic of a label moves the focus to the control after it, so the
    // label has to stand directly before the edit box. The button's id is a command id, so a click
    // is handled by the main frame's OnAddNamed.
    dialog.items = {
        item("STATIC", "&Shape:", IDC_SHAPE_LABEL, DWORD{SS_LEFT}, 6, 5, 28, 8),
        item("EDIT", "", IDC_SHAPE_NAME, DWORD{WS_BORDER} | DWORD{WS_TABSTOP} | DWORD{ES_AUTOHSCROLL}, 36, 3, 140, 12),
        item("BUTTON", "&Add", ID_DEMO_ADD_NAMED, DWORD{WS_TABSTOP} | DWORD{BS_PUSHBUTTON}, 182, 2, 44, 14),
    };
    return dialog;
}

// The byte vectors get their contents from the member initializers, which run before the
// constructor's body takes their addresses and sizes. From then on they must not be resized or
// reassigned, as the entries point into them, and a copy of the struct would still point into the
// first one.
struct DemoModule {
    std::vector<unsigned char> mainMenu = WriteMenuTemplate(MainMenu());
    std::vector<unsigned char> documentMenu = WriteMenuTemplate(DocumentMenu());
    std::vector<unsigned char> contextMenu = WriteMenuTemplate(ContextMenu());
    std::vector<unsigned char> mainAccelerators = WriteAcceleratorTable(MainAccelerators());
    std::vector<unsigned char> documentAccelerators = WriteAcceleratorTable(DocumentAccelerators());
    std::vector<unsigned char> toolbar = WriteToolbarTemplate(Toolbar());
    std::vector<unsigned char> toolbarBitmap = ToolbarBitmap();
    std::vector<unsigned char> inputBar = WriteDialogTemplate(InputBar());
    std::vector<AFX_RESOURCE_ENTRY> entries;
    std::vector<AFX_STRING_RESOURCE> strings;
    HINSTANCE module = nullptr;

    DemoModule()
    {
        // A resource is found by type and id together, so IDR_MAINFRAME can name a menu, an
        // accelerator table, a toolbar and a bitmap without a clash.
        entries = {
            {RT_MENU_ID, nullptr, IDR_MAINFRAME, nullptr, 0, mainMenu.data(), mainMenu.size()},
            {RT_MENU_ID, nullptr, IDR_DEMOTYPE, nullptr, 0, documentMenu.data(), documentMenu.size()},
            {RT_MENU_ID, nullptr, IDR_CONTEXT, nullptr, 0, contextMenu.data(), contextMenu.size()},
            {RT_ACCELERATOR_ID, nullptr, IDR_MAINFRAME, nullptr, 0, mainAccelerators.data(), mainAccelerators.size()},
            {RT_ACCELERATOR_ID, nullptr, IDR_DEMOTYPE, nullptr, 0, documentAccelerators.data(),
             documentAccelerators.size()},
            {RT_TOOLBAR_ID, nullptr, IDR_MAINFRAME, nullptr, 0, toolbar.data(), toolbar.size()},
            {RT_BITMAP_ID, nullptr, IDR_MAINFRAME, nullptr, 0, toolbarBitmap.data(), toolbarBitmap.size()},
            {RT_DIALOG_ID, nullptr, IDD_INPUT_BAR, nullptr, 0, inputBar.data(), inputBar.size()},
        };
        strings = {
            String(IDR_MAINFRAME, "MDI Demo"),
            // window title, document name, new-file name, filter, extension, type id, type name
            String(IDR_DEMOTYPE, "\nShapes\nShapes\nShape files (*.pdb)\n.pdb\nMdiDemo.Shapes\nShapes Document"),
            String(IDS_ABOUT_TEXT, "MDI Demo: frames, documents, views, splitters, bars and menus of the framework."),
            // Prompts for the status bar before '\n', tooltips after.
            String(ID_FILE_NEW, "Create a new document\nNew"),
            String(ID_FILE_OPEN, "Open an existing document\nOpen"),
            String(ID_FILE_CLOSE, "Close the active document\nClose"),
            String(ID_FILE_PRINT, "Print the active document\nPrint"),
            String(ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"),
            String(ID_DEMO_SEND, "Send the active document (not in this demo)\nSend"),
            String(ID_APP_EXIT, "Quit the demo\nExit"),
            String(ID_APP_ABOUT, "Display program information\nAbout"),
            String(ID_EDIT_ADD_LINE, "Add a shape to the document\nAdd Line"),
            String(ID_DEMO_TRACE, "Show the route a command takes\nTrace Route"),
            String(ID_DEMO_COUNT, "Count to ten in the status bar\nCount"),
            String(ID_DEMO_RULER, "Show or hide the ruler\nRuler"),
            String(ID_DEMO_ADD_NAMED, "Add the shape named in the input bar\nAdd"),
            String(ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToolbar"),
            String(ID_VIEW_STATUS_BAR, "Show or hide the status bar\nStatus Bar"),
            String(IDW_SHAPES_BAR, "Show or hide the shapes bar\nShapes Bar"),
            String(IDW_LOG_BAR, "Show or hide the log bar\nLog Bar"),
            String(IDW_INPUT_BAR, "Show or hide the input bar\nInput Bar"),
            String(ID_INDICATOR_CAPS, "CAP"),
            String(ID_INDICATOR_NUM, "NUM"),
            String(ID_INDICATOR_SCRL, "SCRL"),
        };
        // Comes last because it takes pointers and counts from both tables, which have to be
        // complete by then.
        module = AfxCreateResourceModule(entries.data(), entries.size(), strings.data(), strings.size());
    }
};

} // namespace

HINSTANCE DemoResourceModule()
{
    // Built on the first call and kept until the program ends, so later calls return the same
    // handle and the tables stay in place.
    static DemoModule demo;
    return demo.module;
}

HINSTANCE DemoInstallResources()
{
    // Read before it is replaced, so that the caller can put the earlier handle back. A second
    // call in a row returns the demo's own module.
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(DemoResourceModule());
    return previous;
}
