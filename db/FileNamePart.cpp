/*
 * Cleans outside text byte by byte into a usable file name piece, then joins such pieces with a
 * time stamp into a personal file name.
 */
#include "db/FileNamePart.h"

#include "model/MorvexGlobals.h"

#include <string>

CString MakeFileNamePart(const CString& strText)
{
    const std::string& in = strText.str();
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // As an unsigned value, a byte from 0x80 up is not below 0x20 and passes through
        // unchanged.
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c == '.' && i + 1 < in.size() && in[i + 1] == '.') {
            // Stops on the last dot of the run, which the loop's own step then passes: "a...b"
            // becomes "a_b".
            while (i + 1 < in.size() && in[i + 1] == '.')
                ++i;
            out += '_';
            continue;
        }
        const bool reserved = c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                              c == '"' || c == '<' || c == '>' || c == '|';
        out += reserved ? '_' : static_cast<char>(c);
    }
    // A trailing dot or blank is dropped by some file systems, a leading
    // dot hides the file: neither belongs to a name part.
    const size_t first = out.find_first_not_of(" .");
    if (first == std::string::npos)
        return CString();
    const size_t last = out.find_last_not_of(" .");
    return CString(out.substr(first, last - first + 1).c_str());
}

CString BuildPersonalFileName(const CString& strPrefix, const CString& strLastName, const CString& strFirstName,
                              const COleDateTime& date)
{
    const CString prefix = MakeFileNamePart(strPrefix);
    const CString last = MakeFileNamePart(strLastName);
    const CString first = MakeFileNamePart(strFirstName);
    // One of the two names is enough; an empty one leaves its separators, as in "P_Lee__" before
    // the date.
    if (prefix.IsEmpty() || (last.IsEmpty() && first.IsEmpty()))
        return CString();
    CString name;
    name.Format("%s_%s_%s_%s_%s%s", prefix.GetString(), last.GetString(), first.GetString(),
                date.Format("%d%m%Y").GetString(), date.Format("%H%M%S").GetString(), PersonalFileExtension);
    return name;
}
