#pragma once
// A translation table for a language catalogue: English texts of the
// scripts to their texts in another language. The table is a text file of
// lines
//     "English text" = "translated text"
// written as the scripts write their strings (C escapes, "" for a quote),
// with // and /* */ comments. A text that must stay as it is has an entry
// that gives it unchanged.
//
// A translation must keep the printf fields of its English text (%s, %d,
// %.1f ...) in the same order: a Format handed the wrong field crashes.

#include "tools/rc/RcToken.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class RcTranslation {
public:
    // Reads a table; throws RcError for a line that is not an entry, a
    // string without its closing quote, an English text given twice, or a
    // translation whose printf fields differ from the English ones.
    static RcTranslation Read(const std::filesystem::path& table);
    static RcTranslation Parse(const std::string& text, const std::string& file);

    // The translation, or nullptr when the table has no entry.
    const std::string* Find(const std::string& english) const;
    std::size_t Size() const { return m_entries.size(); }
    // The English texts in the table's order, for checks of the table itself.
    const std::vector<std::string>& EnglishTexts() const { return m_order; }

    // The printf fields of a text in order ("%s", "%.1f", ...; "%%" is none).
    static std::vector<std::string> PrintfFields(const std::string& text);
    // A text worth translating: one with a letter in it. Empty texts,
    // numbers and format-only texts ("%d", "...") are not.
    static bool IsTranslatable(const std::string& text);

private:
    std::map<std::string, std::string> m_entries;
    std::vector<std::string> m_order;
};

// A text of a script in a place that a catalogue translates: a dialog's
// caption, a control's text, a menu item, a string of the string table.
struct RcTranslatableText {
    std::string text;
    RcLocation where;
};
