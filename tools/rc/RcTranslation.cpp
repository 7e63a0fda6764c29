/*
 * Loads pairs of quoted texts and gives up at the first bad entry, so a table that is returned
 * holds only pairs whose printf fields agree. Read passes the file's bytes to Parse, which draws
 * tokens from RcTokenizer in threes, compares the fields of both texts, and stores the pair in a
 * map for lookup and the English text in a list that keeps the order. IsTranslatable uses the same
 * field scanner, so both agree on where a field ends.
 */
#include "tools/rc/RcTranslation.h"

#include "tools/rc/RcError.h"
#include "tools/rc/RcTokenizer.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

std::string Joined(const std::vector<std::string>& fields)
{
    if (fields.empty())
        return "none";
    std::string out;
    for (const std::string& field : fields)
        out += (out.empty() ? "" : " ") + field;
    return out;
}

} // namespace

RcTranslation RcTranslation::Read(const std::filesystem::path& table)
{
    std::ifstream in(table, std::ios::binary);
    if (!in)
        throw RcError({table.string(), 0}, "cannot read the translation table");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, table.string());
}

RcTranslation RcTranslation::Parse(const std::string& text, const std::string& file)
{
    RcTranslation table;
    // With directives off, a line starting with '#' yields a punctuation token and is rejected
    // below as not being a text.
    RcTokenizer tokenizer(text, file, 1, false);
    for (RcToken english = tokenizer.Next(); english.kind != RcTokenKind::End; english = tokenizer.Next()) {
        if (english.kind != RcTokenKind::String)
            throw RcError(english.where, "expected an English text in quotes, found " + english.Describe());
        const RcToken equals = tokenizer.Next();
        // Without the same-line tests an unfinished entry could take its missing parts from the
        // following line.
        if (!equals.IsPunct('=') || !equals.OnSameLine(english))
            throw RcError(english.where, "expected '=' after the English text");
        const RcToken translated = tokenizer.Next();
        if (translated.kind != RcTokenKind::String || !translated.OnSameLine(english))
            throw RcError(english.where, "expected the translated text in quotes after '='");
        const std::vector<std::string> fields = PrintfFields(english.text);
        const std::vector<std::string> translatedFields = PrintfFields(translated.text);
        // Whole fields are compared in order, so "%5d" against "%d" fails just as swapped fields
        // do.
        if (fields != translatedFields)
            throw RcError(english.where, "the translation of \"" + english.text + "\" has the fields " +
                                             Joined(translatedFields) + " where the English has " +
                                             Joined(fields));
        // A failed insertion throws before m_order grows, so the map and the list always have
        // equal length.
        if (!table.m_entries.try_emplace(english.text, translated.text).second)
            throw RcError(english.where, "\"" + english.text + "\" is translated twice");
        table.m_order.push_back(english.text);
    }
    return table;
}

// The pointer leads into the map, so it must not outlive the entry.
const std::string* RcTranslation::Find(const std::string& english) const
{
    const auto it = m_entries.find(english);
    return it == m_entries.end() ? nullptr : &it->second;
}

// In "%-5.1f%%" the scan passes '-', '5', ".1" and 'f', stores "%-5.1f", and then skips the "%%".
std::vector<std::string> RcTranslation::PrintfFields(const std::string& text)
{
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        // Flags, width, precision and length up to the conversion letter;
        // "%1" (AfxFormatString's numbered field) has none.
        const auto skip = [&](std::size_t at, std::string_view set) {
            while (at < text.size() && set.find(text[at]) != std::string_view::npos)
                ++at;
            return at;
        };
        std::size_t end = skip(i + 1, "-+ #0");
        end = skip(end, "0123456789*");
        if (end < text.size() && text[end] == '.')
            end = skip(end + 1, "0123456789*");
        end = skip(end, "hlLqjzt");
        if (end < text.size() && std::string_view("diouxXeEfFgGaAcspn").find(text[end]) != std::string_view::npos)
            ++end;
        else
            end = skip(i + 1, "0123456789");
        fields.push_back(text.substr(i, end - i));
        // end is at least i + 1, even for a lone '%', so the scan cannot move backwards; the
        // loop's ++i then lands on end.
        i = end - 1;
    }
    return fields;
}

bool RcTranslation::IsTranslatable(const std::string& text)
{
    // Letters outside the fields: "%ld" has an 'l' and a 'd' but says nothing.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 1 < text.size() && text[i + 1] == '%') {
                ++i;
                continue;
            }
            // The substring starts at an unescaped '%', so the first field found is the one at i.
            // For "%ld" i moves to 2 and the loop ends with false.
            const std::vector<std::string> field = PrintfFields(text.substr(i));
            if (!field.empty()) {
                i += field.front().size() - 1;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // Any byte of a non-ASCII UTF-8 character counts as a letter.
        if (std::isalpha(c) || c >= 0x80)
            return true;
    }
    return false;
}
