/*
 * Turns an English picture text into the chosen language's word. The call operator asks the script
 * table first and the language's own few words second, then checks the result against the font, so
 * a word with a missing glyph is refused before it reaches a picture. Failures are exceptions.
 */
#include "tools/icongen/PictureWords.h"

#include "tools/icongen/IconFont.h"

#include <stdexcept>

namespace icongen {

namespace {

// Words of the pictures that the scripts do not write, per language.
const std::map<std::string, std::map<std::string, std::string>> kOwnWords = {
    {"German",
     {
         {"Update", "Aktualisieren"},
         {"Language", "Sprache"},
         {"First start", "Erster Start"},
         {"Choose your task", "Wählen Sie Ihre Aufgabe"},
     }},
};

}  // namespace

// Only the table's address is kept, so the table must outlive this object.
PictureWords::PictureWords(const std::string& language, const RcTranslation& table)
    : m_language(language), m_table(&table)
{
    const auto it = kOwnWords.find(language);
    if (it == kOwnWords.end())
        throw std::runtime_error("no picture words for the language " + language);
    m_own = &it->second;
}

std::string PictureWords::operator()(const std::string& english) const
{
    std::string word = english;
    // English has no table and keeps its text; m_own is null then and is not touched.
    if (m_table != nullptr) {
        const std::string* translated = m_table->Find(english);
        if (translated == nullptr) {
            const auto own = m_own->find(english);
            if (own == m_own->end())
                throw std::runtime_error(m_language + " has no word for the pictures' \"" + english + "\"");
            translated = &own->second;
        }
        word = *translated;
    }
    if (const std::string missing = MissingGlyphs(word); !missing.empty())
        throw std::runtime_error("the pictures' font has no glyph for \"" + missing + "\" of \"" + word + "\" (" +
                                 m_language + ")");
    return word;
}

}  // namespace icongen
