#pragma once
// The choosers a display may show natively (the GTK display shows GTK's
// file, folder, colour and font choosers). The framework's common dialogs
// ask the running display first and show their own dialogs when it has
// none (the headless display) or declines.

#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

namespace display {

enum class ChooserResult { NotAvailable, Chosen, Cancelled };

struct FileChooserRequest {
    HWND owner = nullptr;
    bool save = false;
    bool multiSelect = false;
    bool overwritePrompt = false;
    CString title;
    CString initialFolder;          // platform path
    CString initialName;
    // Filters as pairs: the shown text and the patterns ("*.pdb;*.rdb").
    // Patterns match without letter case.
    std::vector<std::pair<CString, CString>> filters;
    int filterIndex = 0;            // 0-based: the one selected first
};
struct FileChooserAnswer {
    std::vector<CString> paths;     // full platform paths
    int filterIndex = 0;            // 0-based
};

struct FolderChooserRequest {
    HWND owner = nullptr;
    CString title;
    CString initialFolder;
};

struct ColorChooserRequest {
    HWND owner = nullptr;
    COLORREF initial = 0;
};

struct FontChooserRequest {
    HWND owner = nullptr;
    LOGFONTA initial{};             // lfHeight in pixels of the screen
    COLORREF color = 0;
};

class CNativeDialogs {
public:
    virtual ~CNativeDialogs() = default;
    virtual ChooserResult ChooseFile(const FileChooserRequest& request, FileChooserAnswer& answer) = 0;
    virtual ChooserResult ChooseFolder(const FolderChooserRequest& request, CString& folder) = 0;
    virtual ChooserResult ChooseColor(const ColorChooserRequest& request, COLORREF& color) = 0;
    virtual ChooserResult ChooseFont(const FontChooserRequest& request, LOGFONTA& font, COLORREF& color) = 0;
};

// The running display's choosers, or null (the display has none). A display
// installs them when it starts; the display keeps ownership.
CNativeDialogs* GetNativeDialogs();
void SetNativeDialogs(CNativeDialogs* dialogs);

}  // namespace display
