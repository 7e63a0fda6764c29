// Outside text (person and race names read from the files) made into a
// piece of a file name: MakeFileNamePart of db/FileNamePart. What comes out
// names nothing outside the folder and is a valid name part: no separator,
// no reserved or control character, no run of dots, no blank or dot at
// either end.

#include "tools/fuzz/FuzzSupport.h"

#include "db/FileNamePart.h"

#include <cstring>

void FuzzSetUp() {}

std::vector<std::string> FuzzSeeds()
{
    return {"Anna", "Müller-Lüdenscheidt", "../../etc/passwd", " .hidden. ", "C:\\Race|1?*<>\"", "a..b...c",
            std::string("tab\tnew\nline\x7f", 13)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz::ResetCommonState();
    // A name read from a file is a text up to its first zero byte.
    const std::string text(reinterpret_cast<const char*>(pData), nSize);
    const CString part = MakeFileNamePart(CString(text.c_str()));
    const std::string out = part.GetString();
    if (static_cast<std::size_t>(part.GetLength()) != out.size())
        __builtin_trap();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c < 0x20 || c == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr)
            __builtin_trap();
        if (c == '.' && i + 1 < out.size() && out[i + 1] == '.')
            __builtin_trap();
    }
    if (!out.empty() && (out.front() == ' ' || out.front() == '.' || out.back() == ' ' || out.back() == '.'))
        __builtin_trap();
    return 0;
}
