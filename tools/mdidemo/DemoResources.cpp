#include "tools/mdidemo/DemoResources.h"

#include "platform/afx/AfxRes.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"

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

// Without a document there is nothing to close or edit.
MenuTemplate MainMenu()
{
    MenuTemplate menu;
    menu.items = {
        Popup("&File", {Command("&New\tCtrl+N", ID_FILE_NEW), Separator(), Command("E&xit", ID_APP_EXIT)}),
        Popup("&Help", {Command("&About MDI Demo...", ID_APP_ABOUT)}),
    };
    return menu;
}

MenuTemplate DocumentMenu()
{
    MenuTemplate menu;
    menu.items = {
        Popup("&File", {Command("&New\tCtrl+N", ID_FILE_NEW), Command("&Close", ID_FILE_CLOSE), Separator(),
                        Command("E&xit", ID_APP_EXIT)}),
        Popup("&Edit", {Command("&Add Line\tCtrl+L", ID_EDIT_ADD_LINE), Command("&Trace Route\tCtrl+T", ID_DEMO_TRACE),
                        Command("&Frame Command", ID_DEMO_FRAME_ONLY)}),
        Popup("&Window", {Command("&Cascade", ID_WINDOW_CASCADE), Command("&Tile", ID_WINDOW_TILE_HORZ),
                          Command("&Arrange Icons", ID_WINDOW_ARRANGE)}),
        Popup("&Help", {Command("&About MDI Demo...", ID_APP_ABOUT)}),
    };
    return menu;
}

std::vector<ACCEL> MainAccelerators()
{
    return {
        {FVIRTKEY | FCONTROL, 'N', static_cast<WORD>(ID_FILE_NEW)},
    };
}

// The document's table is tried first while one of its frames is active.
std::vector<ACCEL> DocumentAccelerators()
{
    return {
        {FVIRTKEY | FCONTROL, 'N', static_cast<WORD>(ID_FILE_NEW)},
        {FVIRTKEY | FCONTROL, 'L', static_cast<WORD>(ID_EDIT_ADD_LINE)},
        {FVIRTKEY | FCONTROL, 'T', static_cast<WORD>(ID_DEMO_TRACE)},
    };
}

AFX_STRING_RESOURCE String(UINT id, const char* text)
{
    return AFX_STRING_RESOURCE{id, text, std::strlen(text)};
}

struct DemoModule {
    std::vector<unsigned char> mainMenu = WriteMenuTemplate(MainMenu());
    std::vector<unsigned char> documentMenu = WriteMenuTemplate(DocumentMenu());
    std::vector<unsigned char> mainAccelerators = WriteAcceleratorTable(MainAccelerators());
    std::vector<unsigned char> documentAccelerators = WriteAcceleratorTable(DocumentAccelerators());
    std::vector<AFX_RESOURCE_ENTRY> entries;
    std::vector<AFX_STRING_RESOURCE> strings;
    HINSTANCE module = nullptr;

    DemoModule()
    {
        entries = {
            {RT_MENU_ID, nullptr, IDR_MAINFRAME, nullptr, 0, mainMenu.data(), mainMenu.size()},
            {RT_MENU_ID, nullptr, IDR_DEMOTYPE, nullptr, 0, documentMenu.data(), documentMenu.size()},
            {RT_ACCELERATOR_ID, nullptr, IDR_MAINFRAME, nullptr, 0, mainAccelerators.data(), mainAccelerators.size()},
            {RT_ACCELERATOR_ID, nullptr, IDR_DEMOTYPE, nullptr, 0, documentAccelerators.data(),
             documentAccelerators.size()},
        };
        strings = {
            String(IDR_MAINFRAME, "MDI Demo"),
            // window title, document name, new-file name, filter, extension, type id, type name
            String(IDR_DEMOTYPE, "\nShapes\nShapes\nShape files (*.shp)\n.shp\nMdiDemo.Shapes\nShapes Document"),
            String(IDS_ABOUT_TEXT, "MDI Demo: frames, documents, views and splitters of the framework."),
        };
        module = AfxCreateResourceModule(entries.data(), entries.size(), strings.data(), strings.size());
    }
};

} // namespace

HINSTANCE DemoResourceModule()
{
    static DemoModule demo;
    return demo.module;
}

HINSTANCE DemoInstallResources()
{
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(DemoResourceModule());
    return previous;
}
