#include "tools/icongen/IconScript.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace icongen {

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Words of the script with comments, strings and punctuation left out.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            i += 2;
        } else if (c == '"') {
            // "" inside a string is an escaped quote.
            ++i;
            while (i < text.size() && !(text[i] == '"' && (i + 1 >= text.size() || text[i + 1] != '"')))
                i += text[i] == '"' ? 2 : 1;
            ++i;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#') {
            std::size_t end = i + 1;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            words.push_back(text.substr(i, end - i));
            i = end;
        } else {
            ++i;
        }
    }
    return words;
}

bool IsNumber(const std::string& word)
{
    return !word.empty() && std::isdigit(static_cast<unsigned char>(word[0]));
}

}  // namespace

void ResourceScript::ReadDefines(const std::filesystem::path& path)
{
    std::istringstream lines(ReadAll(path));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string directive, name, value;
        if (!(words >> directive >> name >> value) || directive != "#define")
            continue;
        if (IsNumber(value))
            m_defines[name] = static_cast<unsigned>(std::stoul(value, nullptr, 0));
        else if (auto it = m_defines.find(value); it != m_defines.end())
            m_defines[name] = it->second;
    }
}

void ResourceScript::ReadToolbars(const std::filesystem::path& path)
{
    const std::vector<std::string> words = Words(ReadAll(path));
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] != "TOOLBAR")
            continue;
        ToolbarButtons toolbar;
        toolbar.id = Resolve(words[i - 1], path.string());
        std::size_t j = i + 1;
        while (j < words.size() && words[j] != "BEGIN")
            ++j;
        for (++j; j < words.size() && words[j] != "END"; ++j) {
            if (words[j] == "SEPARATOR") {
                toolbar.buttons.push_back(0);
            } else if (words[j] == "BUTTON" && j + 1 < words.size()) {
                toolbar.buttons.push_back(Resolve(words[++j], path.string()));
            } else {
                throw std::runtime_error(path.string() + ": unexpected '" + words[j] + "' in a TOOLBAR");
            }
        }
        if (j == words.size())
            throw std::runtime_error(path.string() + ": a TOOLBAR has no END");
        m_toolbars.push_back(std::move(toolbar));
        i = j;
    }
}

const ToolbarButtons* ResourceScript::FindToolbar(unsigned id) const
{
    for (const ToolbarButtons& toolbar : m_toolbars) {
        if (toolbar.id == id)
            return &toolbar;
    }
    return nullptr;
}

unsigned ResourceScript::Resolve(const std::string& word, const std::string& where) const
{
    if (IsNumber(word))
        return static_cast<unsigned>(std::stoul(word, nullptr, 0));
    if (auto it = m_defines.find(word); it != m_defines.end())
        return it->second;
    throw std::runtime_error(where + ": '" + word + "' is not defined");
}

}  // namespace icongen
