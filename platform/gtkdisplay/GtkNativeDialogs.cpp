/*
 * Runs GTK's modal file, folder, colour and font choosers for the program's windows and turns
 * their answers into the caller's types. Each choose method first checks that it is on the GTK
 * thread with a display running, then switches to the desktop theme, builds and fills the dialog,
 * and hands it to RunChooser, which blocks in a nested loop. The result is read while the dialog
 * still exists; after that the dialog is destroyed and Settle drains the events left over. Signal
 * handlers attached in RunChooser shrink an oversized dialog once it is mapped and keep an early
 * Return until the accept button is enabled.
 */
#include "platform/gtkdisplay/GtkNativeDialogs.h"

#include "platform/gtkdisplay/CGtkDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/Windows.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

namespace {

// GTK's patterns match letter case; ours do not ("*.PDB" files are listed
// under "*.pdb"), so each letter becomes a bracket of both cases.
std::string CaseFoldPattern(const std::string& pattern)
{
    // For example "*.pdb" becomes "*.[pP][dD][bB]"; the star, the dot and digits pass through
    // unchanged.
    std::string out;
    for (char c : pattern) {
        // isalpha, tolower and toupper are defined only for unsigned char values and EOF, so a
        // plain char that may be negative has to be cast first.
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u) != 0) {
            out += '[';
            out += static_cast<char>(std::tolower(u));
            out += static_cast<char>(std::toupper(u));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

// Splits a semicolon list into patterns, trimming the spaces around each and dropping empty
// pieces: "*.pdb; *.ent;" gives "*.pdb" and "*.ent". An empty string gives an empty list. Spaces
// inside a pattern stay.
std::vector<std::string> SplitPatterns(const CString& patterns)
{
    std::vector<std::string> out;
    std::string all(patterns.GetString());
    size_t start = 0;
    // The test is <= because after a trailing ';' start equals the size, where substr still
    // validly returns an empty piece. The last piece sets end to the size, so start moves one past
    // it and the loop ends.
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string::npos)
            end = all.size();
        std::string one = all.substr(start, end - start);
        while (!one.empty() && one.front() == ' ')
            one.erase(one.begin());
        while (!one.empty() && one.back() == ' ')
            one.pop_back();
        if (!one.empty())
            out.push_back(one);
        start = end + 1;
    }
    return out;
}

// The chooser stays above the window that opened it.
void SetTransientFor(GtkWidget* dialog, HWND owner)
{
    CGtkDisplay* display = GetGtkDisplay();
    if (display == nullptr || owner == nullptr || !IsWindow(owner))
        return;
    // The owner may be a child control, so the search for an X window starts from its top-level
    // window.
    const HWND root = GetAncestor(owner, GA_ROOT);
    const unsigned long xid = display->NativeWindow(root != nullptr ? root : owner);
    if (xid == 0)
        return;
    // The dialog is built without a GtkWindow parent, so the owner is found as a GdkWindow from
    // its X id. The lookup gives null when GDK has no window for that id, and the dialog then
    // simply runs without the hint.
    GdkWindow* ownerWindow = gdk_x11_window_lookup_for_display(gdk_display_get_default(), xid);
    if (ownerWindow == nullptr)
        return;
    // The dialog has no GdkWindow until it is realized. Doing it here, before the dialog is shown,
    // puts the hint in place by the time the window manager first sees the window.
    gtk_widget_realize(dialog);
    if (GdkWindow* own = gtk_widget_get_window(dialog))
        gdk_window_set_transient_for(own, ownerWindow);
}

// One-shot idle callback that owns the reference taken in OnChooserMapped, so every return path
// has to release it. It limits the dialog to four fifths of the work area: with a 1000x700 area
// the limits are 800x560, so a 900x500 dialog becomes 800x500 and is placed 100 pixels in from the
// left and from the top.
gboolean FitToWorkArea(gpointer data)
{
    GtkWidget* dialog = GTK_WIDGET(data);
    CGtkDisplay* display = GetGtkDisplay();
    // The dialog may have been closed between the map signal and this idle call; the reference
    // keeps the object valid, but there is then nothing left to resize.
    if (display == nullptr || !gtk_widget_get_mapped(dialog)) {
        g_object_unref(dialog);
        return G_SOURCE_REMOVE;
    }
    const RECT work = display->GetWorkArea();
    const int maxW = static_cast<int>(work.right - work.left) * 4 / 5;
    const int maxH = static_cast<int>(work.bottom - work.top) * 4 / 5;
    int w = 0;
    int h = 0;
    gtk_window_get_size(GTK_WINDOW(dialog), &w, &h);
    // A dialog that already fits keeps its size and the position it was given; only a resized one
    // is centred again.
    if (w <= maxW && h <= maxH) {
        g_object_unref(dialog);
        return G_SOURCE_REMOVE;
    }
    // The floor of 320x240 is applied last, so it wins over the limit when the work area is very
    // small.
    w = std::max(320, std::min(w, maxW));
    h = std::max(240, std::min(h, maxH));
    gtk_window_resize(GTK_WINDOW(dialog), w, h);
    gtk_window_move(GTK_WINDOW(dialog), static_cast<int>(work.left) + (static_cast<int>(work.right - work.left) - w) / 2,
                    static_cast<int>(work.top) + (static_cast<int>(work.bottom - work.top) - h) / 2);
    g_object_unref(dialog);
    return G_SOURCE_REMOVE;
}

// The chooser sets its own size while it maps; fit it once that is done.
void OnChooserMapped(GtkWidget* dialog, gpointer)
{
    // The extra reference keeps the dialog alive until the idle call has run, even if it is
    // destroyed before then.
    g_idle_add(FitToWorkArea, g_object_ref(dialog));
}

// The chooser holds its accept button back while it checks a typed folder,
// and drops a Return that comes meanwhile; a rider who typed a path and
// pressed Return at once meant it, so the Return is kept until the button
// comes back. Any other key or a click forgets it.
struct HeldReturn {
    // Null when the dialog has no button with the ACCEPT response, as with the colour and font
    // dialogs, which answer OK; no Return is then ever held.
    GtkWidget* accept = nullptr;
    bool held = false;
};

// Runs before GTK's own key handling and returns FALSE, so the key still reaches the dialog as
// usual. It merely notes whether a Return arrived while the accept button was insensitive.
gboolean OnChooserKey(GtkWidget*, GdkEventKey* event, gpointer data)
{
    auto* held = static_cast<HeldReturn*>(data);
    const bool isReturn = event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter ||
                          event->keyval == GDK_KEY_ISO_Enter;
    // Return together with Ctrl, Alt or Shift does not count as accepting and clears the held
    // state like any other key.
    const bool plain = (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SHIFT_MASK)) == 0;
    // If the button is sensitive, GTK acts on this Return itself, so the flag is cleared; holding
    // it as well could accept a second time later.
    if (isReturn && plain)
        held->held = held->accept != nullptr && !gtk_widget_is_sensitive(held->accept);
    else if (!event->is_modifier)
        held->held = false;
    return FALSE;
}

// Returning FALSE lets the click go on to the widget under the pointer.
gboolean OnChooserClick(GtkWidget*, GdkEventButton*, gpointer data)
{
    static_cast<HeldReturn*>(data)->held = false;
    return FALSE;
}

// The notify signal comes when the button is disabled as well as when it is enabled, so the
// current state is checked before acting.
void OnAcceptSensitive(GtkWidget* accept, GParamSpec*, gpointer data)
{
    auto* held = static_cast<HeldReturn*>(data);
    if (!held->held || !gtk_widget_is_sensitive(accept))
        return;
    // Cleared before activating, because the activation can change the button's sensitivity again
    // and re-enter this handler.
    held->held = false;
    gtk_widget_activate(accept);   // as a click would, with the chooser's own checks
}

// Must be called before the dialog runs. The state belongs to the dialog object and is deleted
// along with it, so the handlers can use the raw pointer and the callers have nothing to free.
void KeepReturnWhileChecking(GtkWidget* dialog)
{
    auto* held = new HeldReturn;
    held->accept = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    g_object_set_data_full(G_OBJECT(dialog), "morvex-held-return", held,
                           [](gpointer p) { delete static_cast<HeldReturn*>(p); });
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(OnChooserKey), held);
    g_signal_connect(dialog, "button-press-event", G_CALLBACK(OnChooserClick), held);
    if (held->accept != nullptr)
        g_signal_connect(held->accept, "notify::sensitive", G_CALLBACK(OnAcceptSensitive), held);
}

// A nested GLib loop on the GTK thread: our message loop is the caller and
// waits; our windows' GTK events are queued by the display and fed once
// the chooser is gone (the chooser is modal, so GTK keeps input from them).
gint RunChooser(GtkWidget* dialog, HWND owner)
{
    // The chooser sizes itself from the font when it maps, and can come out
    // larger than a small screen; keep it well inside the work area.
    g_signal_connect_after(dialog, "map", G_CALLBACK(OnChooserMapped), nullptr);
    // The handlers have to be connected before gtk_dialog_run, which shows the dialog and so
    // triggers the map signal.
    KeepReturnWhileChecking(dialog);
    SetTransientFor(dialog, owner);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    // Returns the response but leaves the dialog alive, including after a cancel; the caller reads
    // the choice from it and then destroys it. If the dialog is closed by the window manager, the
    // response is neither ACCEPT nor OK, so callers report Cancelled.
    return gtk_dialog_run(GTK_DIALOG(dialog));
}

// All four choosers share one contract: NotAvailable is returned before GTK is touched, Cancelled
// covers every ending without a usable choice, and Chosen means the output arguments were filled.
// They block the calling thread until the user answers.
class CGtkNativeDialogs : public display::CNativeDialogs {
public:
    display::ChooserResult ChooseFile(const display::FileChooserRequest& request,
                                      display::FileChooserAnswer& answer) override
    {
        if (!Usable())
            return display::ChooserResult::NotAvailable;
        const char* title = !request.title.IsEmpty() ? request.title.GetString() : (request.save ? "Save As" : "Open");
        GtkUseDesktopTheme();
        GtkWidget* dialog = gtk_file_chooser_dialog_new(
            title, nullptr, request.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
            GTK_RESPONSE_CANCEL, request.save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, static_cast<char*>(nullptr));
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        gtk_file_chooser_set_local_only(chooser, TRUE);
        // Several files can be picked only when opening; a save request ignores multiSelect.
        gtk_file_chooser_set_select_multiple(chooser, request.multiSelect && !request.save ? TRUE : FALSE);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, request.overwritePrompt ? TRUE : FALSE);

        // Borrowed pointers in request order, used to turn the chosen filter back into an index.
        // The chooser owns the filters, so these are valid only until the dialog is destroyed.
        std::vector<GtkFileFilter*> filters;
        for (const auto& [text, patterns] : request.filters) {
            GtkFileFilter* filter = gtk_file_filter_new();
            gtk_file_filter_set_name(filter, text.GetString());
            // "*.*" is widened to "*" because GTK would take the dot literally and hide names
            // without one, such as "Makefile".
            for (const std::string& p : SplitPatterns(patterns))
                gtk_file_filter_add_pattern(filter, (p == "*.*" ? std::string("*") : CaseFoldPattern(p)).c_str());
            gtk_file_chooser_add_filter(chooser, filter);   // the chooser takes the floating reference
            filters.push_back(filter);
        }
        // An index outside the list leaves the choice of filter to GTK.
        if (request.filterIndex >= 0 && request.filterIndex < static_cast<int>(filters.size()))
            gtk_file_chooser_set_filter(chooser, filters[static_cast<size_t>(request.filterIndex)]);

        if (!request.initialFolder.IsEmpty())
            gtk_file_chooser_set_current_folder(chooser, request.initialFolder.GetString());
        // A name containing '/' is taken as a path and may move the chooser away from the initial
        // folder, which is why the folder is set first. A bare name is used only when saving,
        // since GTK accepts a suggested name only in save mode; for opening it is ignored.
        if (!request.initialName.IsEmpty()) {
            const std::string name(request.initialName.GetString());
            if (name.find('/') != std::string::npos)
                gtk_file_chooser_set_filename(chooser, name.c_str());
            else if (request.save)
                gtk_file_chooser_set_current_name(chooser, name.c_str());
        }

        const gint response = RunChooser(dialog, request.owner);
        display::ChooserResult result = display::ChooserResult::Cancelled;
        if (response == GTK_RESPONSE_ACCEPT) {
            answer.paths.clear();
            // The caller owns both the list and its strings: each string is freed in the loop, the
            // list nodes afterwards.
            GSList* names = gtk_file_chooser_get_filenames(chooser);
            for (GSList* n = names; n != nullptr; n = n->next) {
                answer.paths.emplace_back(static_cast<const char*>(n->data));
                g_free(n->data);
            }
            g_slist_free(names);
            // The requested index is the fallback when the chooser's current filter matches none
            // of those added, for instance when there are no filters.
            answer.filterIndex = request.filterIndex;
            GtkFileFilter* chosen = gtk_file_chooser_get_filter(chooser);
            for (size_t i = 0; i < filters.size(); ++i)
                if (filters[i] == chosen)
                    answer.filterIndex = static_cast<int>(i);
            if (!answer.paths.empty())
                result = display::ChooserResult::Chosen;
        }
        gtk_widget_destroy(dialog);
        Settle();
        return result;
    }

    // The folder argument is written only when GTK returns a local path; an accept without one
    // counts as Cancelled.
    display::ChooserResult ChooseFolder(const display::FolderChooserRequest& request, CString& folder) override
    {
        if (!Usable())
            return display::ChooserResult::NotAvailable;
        const char* title = !request.title.IsEmpty() ? request.title.GetString() : "Select Folder";
        GtkUseDesktopTheme();
        GtkWidget* dialog = gtk_file_chooser_dialog_new(title, nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
                                                        "_Cancel", GTK_RESPONSE_CANCEL, "_Select",
                                                        GTK_RESPONSE_ACCEPT, static_cast<char*>(nullptr));
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        gtk_file_chooser_set_local_only(chooser, TRUE);
        if (!request.initialFolder.IsEmpty())
            gtk_file_chooser_set_current_folder(chooser, request.initialFolder.GetString());

        display::ChooserResult result = display::ChooserResult::Cancelled;
        if (RunChooser(dialog, request.owner) == GTK_RESPONSE_ACCEPT) {
            if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
                folder = name;
                g_free(name);
                result = display::ChooserResult::Chosen;
            }
        }
        gtk_widget_destroy(dialog);
        Settle();
        return result;
    }

    // The colour goes to GTK as fractions of 255 and comes back rounded to bytes, so an unchanged
    // colour survives the round trip. The color argument is written only on OK.
    display::ChooserResult ChooseColor(const display::ColorChooserRequest& request, COLORREF& color) override
    {
        if (!Usable())
            return display::ChooserResult::NotAvailable;
        GtkUseDesktopTheme();
        GtkWidget* dialog = gtk_color_chooser_dialog_new("Color", nullptr);
        GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
        gtk_color_chooser_set_use_alpha(chooser, FALSE);
        const GdkRGBA initial{GetRValue(request.initial) / 255.0, GetGValue(request.initial) / 255.0,
                              GetBValue(request.initial) / 255.0, 1.0};
        gtk_color_chooser_set_rgba(chooser, &initial);
        display::ChooserResult result = display::ChooserResult::Cancelled;
        // GTK's ready-made colour and font dialogs answer with OK, not with the ACCEPT used for
        // the file choosers.
        if (RunChooser(dialog, request.owner) == GTK_RESPONSE_OK) {
            GdkRGBA rgba{};
            gtk_color_chooser_get_rgba(chooser, &rgba);
            // Clamps to 0..255 and rounds to nearest: 0.5 gives 127.5 + 0.5, so 128.
            auto channel = [](double v) { return static_cast<int>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0 + 0.5); };
            color = RGB(channel(rgba.red), channel(rgba.green), channel(rgba.blue));
            result = display::ChooserResult::Chosen;
        }
        gtk_widget_destroy(dialog);
        Settle();
        return result;
    }

    // LOGFONT <-> Pango: face <-> family, weight as is (both on the
    // 100..900 scale), italic <-> italic or oblique, lfHeight (screen
    // pixels, negative for the em) <-> points. GTK's chooser has no colour:
    // it stays.
    display::ChooserResult ChooseFont(const display::FontChooserRequest& request, LOGFONTA& font,
                                      COLORREF& color) override
    {
        if (!Usable())
            return display::ChooserResult::NotAvailable;
        CGtkDisplay* screen = GetGtkDisplay();
        // Both size conversions use this one dpi value, so a size the user leaves alone returns to
        // the same pixel height. 96 stands in when no positive dpi is known.
        const int dpi = screen != nullptr && screen->GetDpi() > 0 ? screen->GetDpi() : 96;
        GtkUseDesktopTheme();
        GtkWidget* dialog = gtk_font_chooser_dialog_new("Font", nullptr);
        GtkFontChooser* chooser = GTK_FONT_CHOOSER(dialog);
        PangoFontDescription* initial = pango_font_description_new();
        if (request.initial.lfFaceName[0] != '\0')
            pango_font_description_set_family(initial, request.initial.lfFaceName);
        // A weight of zero or less means the caller has no preference and becomes 400, the normal
        // weight.
        pango_font_description_set_weight(
            initial, static_cast<PangoWeight>(request.initial.lfWeight > 0 ? request.initial.lfWeight : 400));
        pango_font_description_set_style(initial, request.initial.lfItalic != 0 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        // The sign is dropped, so -16 and 16 start at the same size: at 96 dpi, 16 * 72 / 96 = 12
        // points. A height of 0 starts at 10 points.
        const LONG height = request.initial.lfHeight < 0 ? -request.initial.lfHeight : request.initial.lfHeight;
        const double points = height > 0 ? height * 72.0 / dpi : 10.0;
        // Pango stores sizes as integers in units of 1/PANGO_SCALE point; adding 0.5 rounds
        // instead of truncating.
        pango_font_description_set_size(initial, static_cast<gint>(points * PANGO_SCALE + 0.5));
        gtk_font_chooser_set_font_desc(chooser, initial);
        pango_font_description_free(initial);

        display::ChooserResult result = display::ChooserResult::Cancelled;
        if (RunChooser(dialog, request.owner) == GTK_RESPONSE_OK) {
            if (PangoFontDescription* chosen = gtk_font_chooser_get_font_desc(chooser)) {
                // Starts from the requested font so that fields the chooser knows nothing about,
                // such as the character set, keep their values.
                LOGFONTA lf = request.initial;
                const char* family = pango_font_description_get_family(chosen);
                // snprintf cuts a family name too long for the fixed face name array and still
                // ends it with a null.
                std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", family != nullptr ? family : "");
                lf.lfWeight = static_cast<LONG>(pango_font_description_get_weight(chosen));
                lf.lfItalic = pango_font_description_get_style(chosen) != PANGO_STYLE_NORMAL ? 1 : 0;
                const double size = pango_font_description_get_size(chosen) / static_cast<double>(PANGO_SCALE);
                // An absolute Pango size is already in device pixels; otherwise it is in points
                // and needs the dpi: 12 * 96 / 72 = 16, stored below as -16.
                const double pixels = pango_font_description_get_size_is_absolute(chosen) ? size : size * dpi / 72.0;
                lf.lfHeight = -static_cast<LONG>(pixels + 0.5);
                // Zero lets the font's own proportions set the width; an old width would stretch
                // the newly chosen face.
                lf.lfWidth = 0;
                font = lf;
                color = request.color;
                // The description returned by the chooser belongs to the caller. The family
                // pointer read from it points into it, so it is freed only after the name has been
                // copied.
                pango_font_description_free(chosen);
                result = display::ChooserResult::Chosen;
            }
        }
        gtk_widget_destroy(dialog);
        Settle();
        return result;
    }

private:
    // Made on the GTK thread: the display installs it as it opens.
    std::thread::id gtkThread = std::this_thread::get_id();

    // GTK may only be called on its own thread, and only while its display runs.
    bool Usable() const { return GetGtkDisplay() != nullptr && std::this_thread::get_id() == gtkThread; }

    // The chooser's unmap and our windows' exposes before our loop goes on.
    // The chooser had the keyboard: keys let go while it was up (the Ctrl
    // of the Ctrl+F that opened it) sent their releases to it, not to us.
    static void Settle()
    {
        // The iterations do not block, so this ends as soon as nothing is pending. It runs after
        // the dialog is destroyed, so that the events caused by its removal are handled too, along
        // with a FitToWorkArea call still queued.
        while (g_main_context_pending(nullptr))
            g_main_context_iteration(nullptr, FALSE);
        user::SyncKeysWithDesktop();
    }
};

}  // namespace

// Returns the one shared object, which callers must not delete. It is built on the first call, and
// the thread making that call is recorded as the GTK thread; a first call from another thread
// would make every chooser answer NotAvailable on the real one.
display::CNativeDialogs* GetGtkNativeDialogs()
{
    static CGtkNativeDialogs dialogs;
    return &dialogs;
}
