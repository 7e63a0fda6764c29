#pragma once
// The words the worded pictures show (the wizard's and the intro's
// buttons), in one language: the program's own English texts, or their
// translations from the table the language's catalogue is made with, so a
// picture never disagrees with the texts around it. The few picture words
// that are no text of the scripts a language gives here.

#include "tools/rc/RcTranslation.h"

#include <map>
#include <string>

namespace icongen {

class PictureWords {
public:
    // English.
    PictureWords() = default;
    // The language's words from its table and from its own words for the
    // pictures; throws std::runtime_error for a language without them.
    PictureWords(const std::string& language, const RcTranslation& table);

    // The word for an English text of the scripts (as they write it, "Next").
    // Throws std::runtime_error when the language has none, or when the
    // font lacks one of its characters.
    std::string operator()(const std::string& english) const;

    const std::string& Language() const { return m_language; }

private:
    std::string m_language = "English";
    const RcTranslation* m_table = nullptr;
    const std::map<std::string, std::string>* m_own = nullptr;
};

}  // namespace icongen
