#pragma once
// The record of a style class, made from its authored text: the design
// size, then named values in record order, each with its kind and default.
// The values, their copy and their stored form all come from this one
// description, so a class never lists its values twice.
//
// Text form, one value a line (tabs between the fields, # starts a
// comment line):
//   DesignWidth  int  200          (first two lines: the design size, > 0)
//   DesignHeight int  80
//   Value1       int  3            (int32; also 0x hexadecimal)
//   Value2       float 0.5
//   TextColor    color FF1F2933    (int32 ARGB in hexadecimal)
//   BackgroundGradient gradient 3 0 0 0:FFFFFFFF 1:FFE9EDF2
//                                  (type, two parameters, position:ARGB stops)
//   Font1        font "Tahoma" -11 400 [italic] [underline] [strikeout]
//   ValuesOf     CMOMVX_ControlStyleBigCalendar 137
//                                  (the first 137 values of that class's
//                                  record, names, kinds and defaults, at
//                                  this place: records that share values
//                                  author them once)
//
// Stored form (the Style column, a dashboard item's style part and its
// snapshot): marker, version word and the byte length of the body; the
// body holds DesignWidth, DesignHeight and the values in record order,
// int32 and float little-endian, gradients in their archive form, fonts
// as their 60-byte LOGFONT. A body that ends before the record does keeps
// the defaults of the values it lacks; a longer one is read to its end;
// a damaged one changes nothing.

#include "config/properties/CColorGradient.h"
#include "platform/base/CArray.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

class CArchive;

enum class StyleValueKind { Int, Float, Gradient, Font };

using StyleValue = std::variant<std::int32_t, float, CColorGradient, LOGFONT>;

struct StyleValueDef {
    CString strName;
    StyleValueKind kind = StyleValueKind::Int;
    StyleValue defaultValue;
};

class CStyleRecordDef {
public:
    // The record of another class by class name, or null; ValuesOf lines
    // take their values from it.
    using Resolver = std::function<const CStyleRecordDef*(std::string_view)>;
    // Throws std::invalid_argument naming the source and line of a fault.
    static CStyleRecordDef Parse(std::string_view text, std::string_view sourceName,
                                 const Resolver& resolve = Resolver());

    int GetDesignWidth() const { return m_nDesignWidth; }
    int GetDesignHeight() const { return m_nDesignHeight; }
    const std::vector<StyleValueDef>& GetValues() const { return m_values; }
    // -1 for a name the record lacks (names compare with case).
    int IndexOf(LPCSTR lpszName) const;
    std::vector<StyleValue> MakeDefaults() const;

private:
    // Controls look their values up by name at every paint: by hash, not
    // along the record.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    int m_nDesignWidth = 0;
    int m_nDesignHeight = 0;
    std::vector<StyleValueDef> m_values;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_index;   // the first of a name
};

// The record of a style class by class name, made once from the authored
// texts; null for a class without a text.
const CStyleRecordDef* FindStyleRecordDef(LPCSTR lpszClassName);

// True when two values are equal, gradients stop by stop and fonts byte
// by byte.
bool StyleValuesEqual(const StyleValue& a, const StyleValue& b);

// --- The stored form -------------------------------------------------------

inline constexpr UINT kStyleRecordMarker = 0x4C595453;   // "STYL"
inline constexpr UINT kFamilyRecordMarker = 0x4D414643;  // "CFAM"
inline constexpr WORD kStoredRecordVersion = 1;
// Marker, version word and body length.
inline constexpr ULONGLONG kStoredRecordHeaderBytes = 4 + 2 + 4;

// Writes the header and the body that fnBody stores.
void WriteStoredRecord(CArchive& ar, UINT uMarker, const std::function<void(CArchive&)>& fnBody);
// Reads one record's header and its body bytes. A wrong marker, a version
// of 0 or a length past the data throws CArchiveException(badSchema); the
// archive then stands somewhere inside the record.
void ReadStoredRecord(CArchive& ar, UINT uMarker, CByteArray& body);

struct StyleRecordData {
    int nDesignWidth = 0;
    int nDesignHeight = 0;
    std::vector<StyleValue> values;
};

void WriteStyleBody(CArchive& ar, const StyleRecordData& data);

enum class StyleBodyRead { Complete, Short, Long, Damaged };
// Reads a body over data, which holds the values of the def; a damaged
// body leaves data as it was.
StyleBodyRead ReadStyleBody(const CByteArray& body, const CStyleRecordDef& def, StyleRecordData& data);
