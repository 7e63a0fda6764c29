// The resource statements of RcCompiler other than STRINGTABLE: each reads
// its statement and stores the compiled form in the resources.
#include "tools/rc/RcCompiler.h"

#include "tools/rc/RcError.h"
#include "tools/rc/RcNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The caption bits 0x00C00000 include the border bit 0x00800000, so clearing the whole caption
// value with NOT clears the border as well.
constexpr DWORD kWsPopup = 0x80000000;
constexpr DWORD kWsChild = 0x40000000;
constexpr DWORD kWsVisible = 0x10000000;
constexpr DWORD kWsCaption = 0x00C00000;
constexpr DWORD kWsBorder = 0x00800000;
constexpr DWORD kWsSysMenu = 0x00080000;
constexpr DWORD kWsGroup = 0x00020000;
constexpr DWORD kWsTabStop = 0x00010000;
constexpr DWORD kDsSetFont = 0x00000040;

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 0x7F become where char is signed.
std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// These words are accepted and passed over by the callers; none of them changes the compiled
// resource.
bool IsMemoryFlag(const RcToken& token)
{
    for (const char* flag : {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE",
                             "IMPURE", "SHARED", "NONSHARED"}) {
        if (token.IsKeyword(flag))
            return true;
    }
    return false;
}

// The statements of a dialog's control list with the class and bits each
// gets before its own style is applied.
enum class ControlForm {
    Text,      // text, id, x, y, cx, cy [, style [, exstyle [, helpid]]]
    NoText,    // id, x, y, cx, cy [, style [, exstyle [, helpid]]]
    Icon,      // icon, id, x, y [, cx, cy [, style [, exstyle [, helpid]]]]
    Generic,   // text, id, class, style, x, y, cx, cy [, exstyle [, helpid]]
};

// An empty className means that the statement names its class itself. The style is a starting
// value rather than a fixed one: Style() receives it, so NOT in the script can take a default bit
// away again.
struct ControlKind {
    std::string_view keyword;
    ControlForm form;
    std::string_view className;
    DWORD style;
};

// Keywords are compared with upper-cased script text, so a new entry has to be in upper case to be
// found.
constexpr ControlKind kControls[] = {
    {"CONTROL", ControlForm::Generic, "", 0},
    {"LTEXT", ControlForm::Text, "STATIC", 0x0 /*SS_LEFT*/ | kWsGroup},
    {"RTEXT", ControlForm::Text, "STATIC", 0x2 /*SS_RIGHT*/ | kWsGroup},
    {"CTEXT", ControlForm::Text, "STATIC", 0x1 /*SS_CENTER*/ | kWsGroup},
    {"PUSHBUTTON", ControlForm::Text, "BUTTON", 0x0 /*BS_PUSHBUTTON*/ | kWsTabStop},
    {"DEFPUSHBUTTON", ControlForm::Text, "BUTTON", 0x1 /*BS_DEFPUSHBUTTON*/ | kWsTabStop},
    {"CHECKBOX", ControlForm::Text, "BUTTON", 0x2 /*BS_CHECKBOX*/ | kWsTabStop},
    {"AUTOCHECKBOX", ControlForm::Text, "BUTTON", 0x3 /*BS_AUTOCHECKBOX*/ | kWsTabStop},
    {"RADIOBUTTON", ControlForm::Text, "BUTTON", 0x4 /*BS_RADIOBUTTON*/},
    {"STATE3", ControlForm::Text, "BUTTON", 0x5 /*BS_3STATE*/ | kWsTabStop},
    {"AUTO3STATE", ControlForm::Text, "BUTTON", 0x6 /*BS_AUTO3STATE*/ | kWsTabStop},
    {"GROUPBOX", ControlForm::Text, "BUTTON", 0x7 /*BS_GROUPBOX*/},
    {"AUTORADIOBUTTON", ControlForm::Text, "BUTTON", 0x9 /*BS_AUTORADIOBUTTON*/},
    {"EDITTEXT", ControlForm::NoText, "EDIT", 0x0 /*ES_LEFT*/ | kWsBorder | kWsTabStop},
    {"COMBOBOX", ControlForm::NoText, "COMBOBOX", 0x1 /*CBS_SIMPLE*/ | kWsTabStop},
    {"LISTBOX", ControlForm::NoText, "LISTBOX", 0x1 /*LBS_NOTIFY*/ | kWsBorder},
    {"SCROLLBAR", ControlForm::NoText, "SCROLLBAR", 0x0 /*SBS_HORZ*/},
    {"ICON", ControlForm::Icon, "STATIC", 0x3 /*SS_ICON*/},
};

// Returns an entry of the static table, which callers need not free, or null when nothing matches.
// A quoted string is never a control keyword, whatever it spells.
const ControlKind* FindControl(const RcToken& token)
{
    if (token.kind != RcTokenKind::Identifier)
        return nullptr;
    const std::string upper = Upper(token.text);
    for (const ControlKind& kind : kControls) {
        if (kind.keyword == upper)
            return &kind;
    }
    return nullptr;
}

// The predefined classes go by their canonical names whatever the case;
// "" for any other class.
std::string PredefinedClass(const std::string& written)
{
    const std::string upper = Upper(written);
    for (const char* predefined : {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"}) {
        if (upper == predefined)
            return upper;
    }
    return {};
}

// Low byte first, whatever the host's byte order: 0x1234 is stored as 34 12. Bits above the
// sixteenth are dropped.
void Append16(std::vector<unsigned char>& data, unsigned value)
{
    data.push_back(static_cast<unsigned char>(value & 0xFF));
    data.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// The size test comes first because std::equal would otherwise read past the end of a file shorter
// than the prefix.
bool StartsWith(const std::vector<unsigned char>& data, std::initializer_list<unsigned char> prefix)
{
    return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

} // namespace

// ---- Shared pieces -----------------------------------------------------------

long long RcCompiler::Value()
{
    // Sums are the operands of '|', so '|' binds loosest: 8 | 8 + 8 is 8 | 16 = 24.
    long long value = Sum();
    while (Peek().IsPunct('|')) {
        Next();
        value |= Sum();
    }
    return value;
}

// Works left to right, so 10 - 3 - 2 is 5. It stops in front of any other token without taking it,
// which lets Style() use it for one operand and deal with the '|' itself.
long long RcCompiler::Sum()
{
    long long value = Primary();
    for (;;) {
        if (Peek().IsPunct('+')) {
            Next();
            value += Primary();
        } else if (Peek().IsPunct('-')) {
            Next();
            value -= Primary();
        } else {
            return value;
        }
    }
}

// A parenthesis starts again at Value(), so the full grammar is allowed inside. The signs '-' and
// '~' apply to one primary only: ~1 + 2 is -2 + 2 = 0.
long long RcCompiler::Primary()
{
    const RcToken token = Next();
    if (token.IsPunct('(')) {
        const long long value = Value();
        const RcToken close = Next();
        if (!close.IsPunct(')'))
            throw RcError(close.where, "expected ')', found " + close.Describe());
        return value;
    }
    if (token.IsPunct('-'))
        return -Primary();
    // The complement is taken on 64 bits; ~0 is -1, and narrowing it to a 16-bit or 32-bit field
    // gives all ones.
    if (token.IsPunct('~'))
        return ~Primary();
    if (token.kind == RcTokenKind::Number)
        return RcIdTable::ParseNumber(token);
    if (token.kind == RcTokenKind::Identifier) {
        // The script's own definitions are asked first, so a script can give a built-in name
        // another value.
        if (m_ids.IsDefined(token.text))
            return m_ids.Value(token.text, token.where);
        if (const auto builtin = RcBuiltinValue(token.text))
            return *builtin;
        throw RcError(token.where, "unknown id '" + token.text + "'");
    }
    throw RcError(token.where, "expected a number or an id, found " + token.Describe());
}

// Folds a list joined by '|' into the given bits, from left to right: a plain term sets bits and
// NOT clears them. Starting from 0x50010000, 'NOT WS_TABSTOP | 1' first gives 0x50000000 and then
// 0x50000001. As the order counts, a bit cleared by one term can be set again by a later one.
DWORD RcCompiler::Style(DWORD bits)
{
    for (;;) {
        if (Peek().IsKeyword("NOT")) {
            Next();
            // NOT takes a single primary, so several names need parentheses to be cleared
            // together. The '|' after it belongs to the loop.
            bits &= ~static_cast<DWORD>(Primary());
        } else {
            bits |= static_cast<DWORD>(Sum());
        }
        if (!Peek().IsPunct('|'))
            return bits;
        Next();
    }
}

// Tests for an optional field. Once it has returned true the comma is gone, and the caller has to
// go on and read the field that follows.
bool RcCompiler::SkipComma()
{
    if (!Peek().IsPunct(','))
        return false;
    Next();
    return true;
}

// The offending token is taken before it is checked, so the error carries its place and wording.
// 'before' names the field that was due next.
void RcCompiler::ExpectComma(const char* before)
{
    const RcToken token = Next();
    if (!token.IsPunct(','))
        throw RcError(token.where, std::string("expected ',' before ") + before + ", found " + token.Describe());
}

RcToken RcCompiler::ExpectString(const char* what)
{
    RcToken token = Next();
    if (token.kind != RcTokenKind::String)
        throw RcError(token.where, std::string("expected ") + what + ", found " + token.Describe());
    return token;
}

std::string RcCompiler::Translated(const std::string& text, const RcLocation& where)
{
    // Recorded before the lookup and whether or not a translation is loaded, so the list covers
    // each text that passes through here, including those that have no translation yet. A text
    // used twice is recorded twice, each with its own place.
    m_translatable.push_back({text, where});
    if (m_translation != nullptr) {
        if (const std::string* translated = m_translation->Find(text))
            return *translated;
    }
    return text;
}

// When the input ends here the error points at the statement's type, since the end of the file
// would tell the reader little. Callers keep the returned token to report a missing END at the
// block's opening.
RcToken RcCompiler::ExpectBlockOpen(const RcToken& type)
{
    RcToken open = Next();
    if (!open.IsBlockOpen())
        throw RcError(open.kind == RcTokenKind::End ? type.where : open.where,
                      "expected BEGIN for " + type.text + ", found " + open.Describe());
    return open;
}

unsigned RcCompiler::ReadLanguage()
{
    const long long primary = Value();
    ExpectComma("the sublanguage");
    const long long sub = Value();
    // Ten bits for the primary language and six for the sublanguage, the two parts of a 16-bit
    // language id. The test has to precede the casts, because 0x10001 cut to a WORD would pass as
    // 1.
    if (primary < 0 || primary > 0x3FF || sub < 0 || sub > 0x3F)
        throw RcError(Peek().where, "language out of range");
    return AfxMakeLanguageId(static_cast<WORD>(primary), static_cast<WORD>(sub));
}

// Reads options in any order until something else turns up, which stays in the stream. 'language'
// changes only if LANGUAGE is present; callers pass the key's own field, so the override holds for
// one resource and leaves m_language alone.
void RcCompiler::ReadHeaderOptions(unsigned& language)
{
    for (;;) {
        const RcToken& next = Peek();
        if (IsMemoryFlag(next)) {
            Next();
        } else if (next.IsKeyword("LANGUAGE")) {
            Next();
            language = ReadLanguage();
        } else if (next.IsKeyword("VERSION") || next.IsKeyword("CHARACTERISTICS")) {
            Next();
            // Evaluated just to move past it; the number is not kept.
            Value();
        } else {
            return;
        }
    }
}

// Sets either id or name and leaves the other zero or empty, so callers can test id != 0 to tell
// them apart. A number or a name defined in the script gives an id. An identifier without a
// definition is not an error: it becomes a string name in upper case, as a quoted name does.
void RcCompiler::NameOf(const RcToken& token, unsigned& id, std::string& name)
{
    id = 0;
    name.clear();
    long long value = 0;
    if (token.kind == RcTokenKind::Number) {
        value = RcIdTable::ParseNumber(token);
    } else if (token.kind == RcTokenKind::Identifier && m_ids.IsDefined(token.text)) {
        value = m_ids.Value(token.text, token.where);
    } else if (token.kind == RcTokenKind::Identifier || token.kind == RcTokenKind::String) {
        if (token.text.empty())
            throw RcError(token.where, "a resource name cannot be empty");
        name = Upper(token.text);
        return;
    } else {
        throw RcError(token.where, "expected a resource name or id, found " + token.Describe());
    }
    // Zero has to be refused, as it is the mark for a resource that goes by a string name.
    if (value < 1 || value > 0xFFFF)
        throw RcError(token.where, "resource id " + std::to_string(value) + " is outside 1..65535");
    id = static_cast<unsigned>(value);
}

// An empty typeName means that typeId applies. The language is the one in force at this point of
// the script; the compile methods may still replace it in the key before the resource is added.
RcResourceKey RcCompiler::KeyOf(const RcToken& name, unsigned typeId, const std::string& typeName)
{
    RcResourceKey key;
    key.typeId = typeId;
    key.typeName = typeName;
    NameOf(name, key.id, key.name);
    key.language = m_language;
    return key;
}

// ---- DIALOG, DIALOGEX -----------------------------------------------------------

void RcCompiler::CompileDialog(const RcToken& name, const RcToken& type)
{
    // The key is built first so that a LANGUAGE option can alter it, while the resource is added
    // at the very end. A dialog that throws halfway therefore leaves no entry behind.
    RcResourceKey key = KeyOf(name, RT_DIALOG_ID, {});
    DialogTemplate dialog;
    dialog.ex = type.IsKeyword("DIALOGEX");
    while (IsMemoryFlag(Peek()))
        Next();
    auto coordinate = [&]() { return static_cast<SHORT>(Value()); };
    dialog.x = coordinate();
    ExpectComma("the dialog's y");
    dialog.y = coordinate();
    ExpectComma("the dialog's width");
    dialog.cx = coordinate();
    ExpectComma("the dialog's height");
    dialog.cy = coordinate();
    // Only the extended form has a help id. In a plain DIALOG the comma is not taken here, and the
    // option loop below rejects it.
    if (dialog.ex && SkipComma())
        dialog.helpId = static_cast<DWORD>(Value());

    // Without STYLE a dialog is a pop-up with a border and a system menu.
    DWORD style = kWsPopup | kWsBorder | kWsSysMenu;
    for (;;) {
        const RcToken& next = Peek();
        // The opening token stays in the stream for ExpectBlockOpen() after the loop.
        if (next.IsBlockOpen())
            break;
        const RcToken option = Next();
        if (option.IsKeyword("STYLE")) {
            // Starting from 0 makes STYLE replace the defaults instead of adding to them: 'STYLE
            // WS_CHILD' leaves 0x40000000 with no pop-up, border or system menu bit.
            style = Style(0);
        } else if (option.IsKeyword("EXSTYLE")) {
            dialog.exStyle = Style(0);
        } else if (option.IsKeyword("CAPTION")) {
            const RcToken caption = ExpectString("the caption text");
            dialog.caption = Translated(caption.text, caption.where);
        } else if (option.IsKeyword("FONT")) {
            dialog.hasFont = true;
            dialog.font.pointSize = static_cast<WORD>(Value());
            ExpectComma("the font face");
            dialog.font.face = ExpectString("the font face").text;
            // Weight, italic and charset can be left off from the right only, since each is read
            // only after the comma that follows the one before it.
            if (dialog.ex && SkipComma()) {
                dialog.font.weight = static_cast<WORD>(Value());
                if (SkipComma()) {
                    dialog.font.italic = static_cast<BYTE>(Value() != 0);
                    if (SkipComma())
                        dialog.font.charset = static_cast<BYTE>(Value());
                }
            }
        } else if (option.IsKeyword("MENU") || option.IsKeyword("CLASS")) {
            const RcToken value = Next();
            std::string text;
            if (option.IsKeyword("CLASS") && value.kind == RcTokenKind::String) {
                text = value.text;   // a window class name keeps its case
            } else {
                // Numbers are kept as text with a '#' in front, so 101 becomes "#101". NameOf()
                // fills 'text' itself for a string name and leaves it empty for an id.
                unsigned id = 0;
                NameOf(value, id, text);
                if (id != 0)
                    text = "#" + std::to_string(id);
            }
            (option.IsKeyword("MENU") ? dialog.menu : dialog.className) = text;
        } else if (option.IsKeyword("LANGUAGE")) {
            key.language = ReadLanguage();
        } else if (option.IsKeyword("VERSION") || option.IsKeyword("CHARACTERISTICS")) {
            Value();
        } else {
            throw RcError(option.where, "unknown dialog option " + option.Describe());
        }
    }
    // These bits are added after the loop because a STYLE following CAPTION or FONT would
    // overwrite them. A caption with 'STYLE WS_POPUP' ends as 0x80C00000 in either order. An empty
    // caption adds nothing.
    if (!dialog.caption.empty())
        style |= kWsCaption;
    if (dialog.hasFont)
        style |= kDsSetFont;
    dialog.style = style;

    const RcToken open = ExpectBlockOpen(type);
    for (;;) {
        const RcToken statement = Next();
        if (statement.IsBlockClose())
            break;
        // The error points at the opening token, as the end of the file would not show which block
        // was left open.
        if (statement.kind == RcTokenKind::End)
            throw RcError(open.where, "dialog block has no END");
        CompileControl(statement, dialog);
    }
    m_resources.AddResource(std::move(key), WriteDialogTemplate(dialog), name.where);
}

void RcCompiler::CompileControl(const RcToken& keyword, DialogTemplate& dialog)
{
    // Reads the fields in the order that the control's form lays down, then appends one item to
    // the dialog. Style bits gather in a local variable and reach the item in finish().
    const ControlKind* kind = FindControl(keyword);
    if (!kind)
        throw RcError(keyword.where, "unknown control statement " + keyword.Describe());
    DialogItem item;
    item.className = std::string(kind->className);
    // The defaults an explicit style builds on: an LTEXT starts as 0x50020000, child, visible and
    // group, and an EDITTEXT as 0x50810000.
    DWORD style = kWsChild | kWsVisible | kind->style;

    // The text: a string, or an ordinal written as a number or an id.
    if (kind->form == ControlForm::Text || kind->form == ControlForm::Generic) {
        if (Peek().kind == RcTokenKind::String) {
            const RcToken text = Next();
            item.text = Translated(text.text, text.where);
        } else {
            item.text = "#" + std::to_string(static_cast<WORD>(Value()));
        }
        ExpectComma("the control id");
    } else if (kind->form == ControlForm::Icon) {
        const RcToken icon = Next();
        unsigned id = 0;
        NameOf(icon, id, item.text);
        if (id != 0)
            item.text = "#" + std::to_string(id);
        ExpectComma("the control id");
    }
    const long long id = Value();
    // An id of -1 becomes 0xFFFFFFFF in the extended form and 0xFFFF in the plain one, whose ids
    // are 16 bits wide.
    item.id = dialog.ex ? static_cast<DWORD>(id) : static_cast<WORD>(id);

    if (kind->form == ControlForm::Generic) {
        ExpectComma("the control class");
        const RcToken cls = Next();
        // A bare word must be one of the predefined classes; others come as strings.
        const std::string predefined =
            cls.kind == RcTokenKind::Identifier || cls.kind == RcTokenKind::String ? PredefinedClass(cls.text) : "";
        // A predefined class wins even when quoted, so "button" is stored as BUTTON. Another
        // quoted class keeps its case, and another bare word is an error.
        if (!predefined.empty())
            item.className = predefined;
        else if (cls.kind == RcTokenKind::String && !cls.text.empty())
            item.className = cls.text;
        else
            throw RcError(cls.where, "expected a control class, found " + cls.Describe());
        ExpectComma("the control style");
        // CONTROL has its style here, ahead of the position, which is why the optional style
        // further down is skipped for it.
        style = Style(style);
    }
    ExpectComma("the control's x");
    item.x = static_cast<SHORT>(Value());
    ExpectComma("the control's y");
    item.y = static_cast<SHORT>(Value());
    // Copies the style as late as possible, since it can change until the last field is read. The
    // item is moved away here, so it must not be used after the call, and each path calls this
    // once.
    const auto finish = [&] {
        item.style = style;
        dialog.items.push_back(std::move(item));
    };
    // For an icon the condition itself takes the comma before the width, and without one the
    // statement ends at y. For the other forms the test stops at its first half, leaving the comma
    // for ExpectComma() below.
    if (kind->form != ControlForm::Icon || SkipComma()) {
        if (kind->form != ControlForm::Icon)
            ExpectComma("the control's width");
        item.cx = static_cast<SHORT>(Value());
        ExpectComma("the control's height");
        item.cy = static_cast<SHORT>(Value());
    } else {
        return finish();
    }
    // With no comma here the control keeps its default style, and the extended style cannot
    // follow. To give only the extended style, a script has to write the style too.
    if (kind->form != ControlForm::Generic) {
        if (!SkipComma())
            return finish();
        style = Style(style);
    }
    if (SkipComma()) {
        item.exStyle = Style(0);
        if (SkipComma()) {
            // A plain DIALOG gets an error for a help id instead of having it dropped. The test
            // runs as soon as the comma is seen, before a value is read.
            if (!dialog.ex)
                throw RcError(Peek().where, "a help id needs DIALOGEX");
            item.helpId = static_cast<DWORD>(Value());
        }
    }
    finish();
}

// ---- MENU, MENUEX ---------------------------------------------------------------

void RcCompiler::CompileMenu(const RcToken& name, const RcToken& type)
{
    RcResourceKey key = KeyOf(name, RT_MENU_ID, {});
    MenuTemplate menu;
    menu.ex = type.IsKeyword("MENUEX");
    ReadHeaderOptions(key.language);
    // The item reader calls itself for each POPUP, so one call gathers the whole tree before the
    // resource is added.
    CompileMenuItems(ExpectBlockOpen(type), menu.items, menu.ex);
    m_resources.AddResource(std::move(key), WriteMenuTemplate(menu), name.where);
}

void RcCompiler::CompileMenuItems(const RcToken& open, std::vector<MenuItem>& items, bool ex)
{
    static constexpr std::array<std::pair<std::string_view, WORD>, 6> kOptions = {{
        {"GRAYED", MF_GRAYED},
        {"INACTIVE", MF_DISABLED},
        {"CHECKED", MF_CHECKED},
        {"MENUBARBREAK", MF_MENUBARBREAK},
        {"MENUBREAK", MF_MENUBREAK},
        {"HELP", MF_HELP},
    }};
    // MENU options follow the item, with or without commas between them.
    const auto readOptions = [&](MenuItem& item) {
        // Flags add up, so 'GRAYED, CHECKED' sets both. The first word that is no option ends the
        // list and stays in the stream, as it is normally the next MENUITEM, POPUP, BEGIN or END.
        // A token that is no identifier gives an empty word, which matches no entry.
        for (;;) {
            if (Peek().IsPunct(',')) {
                Next();
                continue;
            }
            const std::string word = Peek().kind == RcTokenKind::Identifier ? Upper(Peek().text) : "";
            bool found = false;
            for (const auto& [option, flag] : kOptions) {
                if (word == option) {
                    item.flags |= flag;
                    found = true;
                }
            }
            if (!found)
                return;
            Next();
        }
    };
    // MENUEX fields may each be left out: 'MENUITEM "", , MFT_SEPARATOR'.
    const auto field = [&](const RcToken& line, DWORD& value) {
        // The line test keeps a field from reaching into the next statement. A comma with nothing
        // behind it leaves the value as it was but still returns true, so the next field gets its
        // turn: in '"", , MFT_SEPARATOR' the first comma skips the id and the second brings the
        // type.
        if (!Peek().IsPunct(',') || !Peek().OnSameLine(line))
            return false;
        Next();
        if (!Peek().IsPunct(',') && Peek().OnSameLine(line))
            value = static_cast<DWORD>(Value());
        return true;
    };

    for (;;) {
        const RcToken statement = Next();
        if (statement.IsBlockClose())
            return;
        if (statement.kind == RcTokenKind::End)
            throw RcError(open.where, "menu block has no END");
        const bool popup = statement.IsKeyword("POPUP");
        if (!popup && !statement.IsKeyword("MENUITEM"))
            throw RcError(statement.where, "expected MENUITEM or POPUP, found " + statement.Describe());
        MenuItem item;
        if (!popup && Peek().IsKeyword("SEPARATOR")) {
            Next();
            // The short form has neither text nor id. The two menu formats mark a separator in
            // different places, the type for MENUEX and the flags for MENU.
            if (ex)
                item.type = MFT_SEPARATOR;
            else
                item.flags = MF_SEPARATOR;
            items.push_back(std::move(item));
            continue;
        }
        const RcToken text = ExpectString("the menu text");
        item.text = Translated(text.text, text.where);
        if (popup)
            item.flags |= MF_POPUP;
        if (ex) {
            // The chain stops at the first field whose comma is missing, so later ones keep their
            // initial values. A fourth field is read for a popup only; after a MENUITEM its comma
            // stays and the outer loop rejects it.
            if (field(statement, item.id) && field(statement, item.type) && field(statement, item.state) && popup)
                field(statement, item.helpId);
        } else {
            if (!popup) {
                ExpectComma("the command id");
                item.id = static_cast<WORD>(Value());
            }
            readOptions(item);
        }
        // The children are filled in before the item is moved into the list; the nested call
        // returns once it has taken the END of its own block.
        if (popup)
            CompileMenuItems(ExpectBlockOpen(statement), item.children, ex);
        items.push_back(std::move(item));
    }
}

// ---- ACCELERATORS ----------------------------------------------------------------

void RcCompiler::CompileAccelerators(const RcToken& name, const RcToken& type)
{
    RcResourceKey key = KeyOf(name, RT_ACCELERATOR_ID, {});
    ReadHeaderOptions(key.language);
    const RcToken open = ExpectBlockOpen(type);
    std::vector<ACCEL> table;
    for (;;) {
        if (Peek().IsBlockClose()) {
            Next();
            break;
        }
        if (Peek().kind == RcTokenKind::End)
            throw RcError(open.where, "ACCELERATORS block has no END");
        // A copy, because the place is needed for errors found after the key, command and options
        // have been read.
        const RcToken event = Peek();
        std::string character;
        long long code = 0;
        if (event.kind == RcTokenKind::String) {
            Next();
            character = event.text;
            // A caret and a letter give the control code, in either case: "^C" is 'C' - 'A' + 1 =
            // 3. A lone "^" falls to the next test and stands for itself. Length counts bytes, so
            // a character stored in several bytes is refused.
            if (character.size() == 2 && character[0] == '^' &&
                std::isalpha(static_cast<unsigned char>(character[1])))
                code = std::toupper(static_cast<unsigned char>(character[1])) - 'A' + 1;
            else if (character.size() == 1)
                code = static_cast<unsigned char>(character[0]);
            else
                throw RcError(event.where, "an accelerator key is one character or ^ and a letter");
        } else {
            code = Value();
        }
        ExpectComma("the command id");
        ACCEL accel{};
        accel.cmd = static_cast<WORD>(Value());
        bool ascii = false;
        // Options may come in any order, so combinations are checked only after the last one has
        // been read.
        while (SkipComma()) {
            const RcToken option = Next();
            if (option.IsKeyword("VIRTKEY"))
                accel.fVirt |= FVIRTKEY;
            else if (option.IsKeyword("ASCII"))
                ascii = true;
            else if (option.IsKeyword("NOINVERT"))
                accel.fVirt |= FNOINVERT;
            else if (option.IsKeyword("SHIFT"))
                accel.fVirt |= FSHIFT;
            else if (option.IsKeyword("CONTROL"))
                accel.fVirt |= FCONTROL;
            else if (option.IsKeyword("ALT"))
                accel.fVirt |= FALT;
            else
                throw RcError(option.where, "unknown accelerator option " + option.Describe());
        }
        // ASCII sets no flag, being what an entry without VIRTKEY already is; it is remembered
        // just to catch the two together. ALT is left out of the SHIFT and CONTROL test below, so
        // it may go with a plain character.
        const bool virtKey = (accel.fVirt & FVIRTKEY) != 0;
        if (virtKey && ascii)
            throw RcError(event.where, "an accelerator is either ASCII or VIRTKEY");
        if (!virtKey && (accel.fVirt & (FSHIFT | FCONTROL)) != 0)
            throw RcError(event.where, "SHIFT and CONTROL need VIRTKEY");
        if (virtKey && character.starts_with('^'))
            throw RcError(event.where, "a ^ key cannot be VIRTKEY");
        // Virtual keys of letters are the upper-case letters.
        if (virtKey && !character.empty())
            code = std::toupper(static_cast<unsigned char>(character[0]));
        // Numeric keys come from a free expression, so the range has to be tested before the cast;
        // -1 would otherwise turn into 0xFFFF.
        if (code < 0 || code > 0xFFFF)
            throw RcError(event.where, "accelerator key out of range");
        accel.key = static_cast<WORD>(code);
        table.push_back(accel);
    }
    m_resources.AddResource(std::move(key), WriteAcceleratorTable(table), name.where);
}

// ---- TOOLBAR ------------------------------------------------------------------------

void RcCompiler::CompileToolbar(const RcToken& name, const RcToken& type)
{
    RcResourceKey key = KeyOf(name, RT_TOOLBAR_ID, {});
    // Memory flags may stand before the size, and ReadHeaderOptions() accepts them again after it.
    while (IsMemoryFlag(Peek()))
        Next();
    ToolbarTemplate toolbar;
    toolbar.width = static_cast<WORD>(Value());
    ExpectComma("the button height");
    toolbar.height = static_cast<WORD>(Value());
    ReadHeaderOptions(key.language);
    const RcToken open = ExpectBlockOpen(type);
    for (;;) {
        const RcToken statement = Next();
        if (statement.IsBlockClose())
            break;
        if (statement.IsKeyword("SEPARATOR")) {
            // Zero stands for a separator in the id list, which is why a button with id 0 is
            // refused below.
            toolbar.ids.push_back(0);
        } else if (statement.IsKeyword("BUTTON")) {
            // Noted before Value() takes the tokens, so that a range error points at the start of
            // the expression.
            const RcLocation where = Peek().where;
            const long long id = Value();
            if (id <= 0 || id > 0xFFFF)
                throw RcError(where, "toolbar button id " + std::to_string(id) + " is outside 1..65535");
            toolbar.ids.push_back(static_cast<WORD>(id));
        } else if (statement.kind == RcTokenKind::End) {
            throw RcError(open.where, "TOOLBAR block has no END");
        } else {
            throw RcError(statement.where, "expected BUTTON or SEPARATOR, found " + statement.Describe());
        }
    }
    m_resources.AddResource(std::move(key), WriteToolbarTemplate(toolbar), name.where);
}

// ---- Resources from files and raw data ------------------------------------------

std::vector<unsigned char> RcCompiler::ReadResourceFile(const RcToken& file)
{
    // Scripts may write paths with backslashes, which are not separators on every platform;
    // forward slashes work on Windows too.
    std::string relative;
    for (const char c : file.text)
        relative += c == '\\' ? '/' : c;
    std::vector<fs::path> candidates;
    if (fs::path(relative).is_absolute()) {
        candidates.emplace_back(relative);
    } else {
        // The directory of the file that holds the statement comes first, then the include
        // directories in their order. The first regular file found wins, so a file beside the
        // script hides one of the same name further on.
        candidates.push_back(fs::path(file.where.file).parent_path() / relative);
        for (const fs::path& dir : m_includeDirs)
            candidates.push_back(dir / relative);
    }
    for (const fs::path& candidate : candidates) {
        // With an error code, is_regular_file() reports a missing or unreadable path as false
        // instead of throwing, and the search goes on.
        std::error_code error;
        if (!fs::is_regular_file(candidate, error))
            continue;
        std::ifstream in(candidate, std::ios::binary);
        std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Catches a file that exists but cannot be opened: the stream then has its fail bit set
        // without having reached the end.
        if (!in && !in.eof())
            throw RcError(file.where, "cannot read '" + candidate.string() + "'");
        // Normalised so that 'res/./a.bmp' and 'res/a.bmp' count as one file. The list keeps the
        // order of first reading, and a file used by several resources appears once.
        const std::string path = candidate.lexically_normal().string();
        if (std::find(m_filesRead.begin(), m_filesRead.end(), path) == m_filesRead.end())
            m_filesRead.push_back(path);
        return data;
    }
    throw RcError(file.where, "cannot find resource file '" + file.text + "'");
}

// BITMAP, ICON and CURSOR keep the whole file; its first bytes must say
// it is what the statement claims.
void RcCompiler::CompileFileResource(const RcToken& name, const RcToken& type)
{
    // A keyword other than BITMAP or ICON is treated as CURSOR, both for the type and for the
    // check of the first bytes, so callers must pass just these three.
    const std::string keyword = Upper(type.text);
    const unsigned typeId = keyword == "BITMAP" ? RT_BITMAP_ID
                            : keyword == "ICON" ? RT_GROUP_ICON_ID
                                                : RT_GROUP_CURSOR_ID;
    RcResourceKey key = KeyOf(name, typeId, {});
    ReadHeaderOptions(key.language);
    // The temporary string lives until the end of this full expression, so the pointer stays valid
    // throughout the call.
    const RcToken file = ExpectString(("the " + keyword + " file name").c_str());
    std::vector<unsigned char> data = ReadResourceFile(file);
    // Icon and cursor files differ in the third byte alone, 1 against 2. A file too short for the
    // prefix fails as well.
    const bool fits = keyword == "BITMAP" ? StartsWith(data, {'B', 'M'})
                      : keyword == "ICON" ? StartsWith(data, {0, 0, 1, 0})
                                          : StartsWith(data, {0, 0, 2, 0});
    if (!fits)
        throw RcError(file.where, "'" + file.text + "' is no " + keyword + " file");
    m_resources.AddResource(std::move(key), std::move(data), name.where);
}

// 'name TYPE "file"' or 'name TYPE BEGIN data END' for RCDATA and types of
// the program's own ("PNG", or a number).
void RcCompiler::CompileCustomResource(const RcToken& name, const RcToken& type)
{
    unsigned typeId = 0;
    std::string typeName;
    // A type that the script has defined as a number goes by that number; this is tested ahead of
    // RCDATA and of types named by their own text. Either typeId or typeName ends up set, as the
    // key expects.
    if (type.kind == RcTokenKind::Number || (type.kind == RcTokenKind::Identifier && m_ids.IsDefined(type.text))) {
        const long long value = type.kind == RcTokenKind::Number ? RcIdTable::ParseNumber(type)
                                                                 : m_ids.Value(type.text, type.where);
        if (value < 1 || value > 0xFFFF)
            throw RcError(type.where, "resource type " + std::to_string(value) + " is outside 1..65535");
        typeId = static_cast<unsigned>(value);
    } else if (type.IsKeyword("RCDATA")) {
        typeId = RT_RCDATA_ID;
    } else {
        typeName = Upper(type.text);
    }
    RcResourceKey key = KeyOf(name, typeId, typeName);
    ReadHeaderOptions(key.language);
    std::vector<unsigned char> data;
    // A string counts as a file name only on the line of the type; one on a later line leads to
    // the error below.
    if (Peek().kind == RcTokenKind::String && Peek().OnSameLine(type)) {
        data = ReadResourceFile(Next());
    } else if (Peek().IsBlockOpen()) {
        CompileRawData(Next(), data);
    } else {
        throw RcError(type.where, "expected a file name or BEGIN for " + type.Describe());
    }
    m_resources.AddResource(std::move(key), std::move(data), name.where);
}

// Strings as their bytes (no terminator unless written), numbers as 16-bit
// words, or 32-bit with an L suffix.
void RcCompiler::CompileRawData(const RcToken& open, std::vector<unsigned char>& data)
{
    for (;;) {
        const RcToken& next = Peek();
        if (next.IsBlockClose()) {
            Next();
            return;
        }
        if (next.kind == RcTokenKind::End)
            throw RcError(open.where, "data block has no END");
        if (next.IsPunct(',')) {
            Next();
        } else if (next.kind == RcTokenKind::String) {
            const std::string text = Next().text;
            data.insert(data.end(), text.begin(), text.end());
        } else {
            // Decided from the first token, before Value() takes it: '1L + 2' is written as 32
            // bits and '1 + 2L' as 16.
            const bool isLong = next.kind == RcTokenKind::Number &&
                                (next.text.ends_with('L') || next.text.ends_with('l'));
            const auto value = static_cast<unsigned long long>(Value());
            // The low word goes first and each word low byte first. 70000 is 0x11170, so without a
            // suffix it is cut to the bytes 70 11, and 70000L gives 70 11 01 00. A value of -1
            // becomes FF FF.
            Append16(data, static_cast<unsigned>(value & 0xFFFF));
            if (isLong)
                Append16(data, static_cast<unsigned>((value >> 16) & 0xFFFF));
        }
    }
}
