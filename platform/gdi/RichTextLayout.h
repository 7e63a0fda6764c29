#pragma once
// Rich text laid out with Pango: runs with their own face, size, weight,
// slant, underline, strike-out and colour, in paragraphs with their own
// alignment and tab stops. Sizes and tab positions are in points and become
// pixels of the device at each Draw, so one story looks the same on a
// window, an image and a printer page; the lines are broken for the width of
// the rectangle it is drawn into.

#include "platform/gdi/CDC.h"

#include <string>
#include <string_view>
#include <vector>

namespace gdi {

struct RichCharFormat {
    std::string face;             // a Windows face name
    BYTE pitchAndFamily = 0;      // picks a generic family when face is empty (LOGFONT's bits)
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    COLORREF color = RGB(0, 0, 0);

    bool operator==(const RichCharFormat&) const = default;
};

// The numbers are the rich edit's (Text Object Model) alignments.
enum class RichAlign { Left = 0, Center = 1, Right = 2, Justify = 3 };
enum class RichTabAlign { Left = 0, Center = 1, Right = 2, Decimal = 3, Bar = 4 };

struct RichTabStop {
    double points = 0;
    RichTabAlign align = RichTabAlign::Left;
    int leader = 0;               // kept with the stop; the gap is drawn empty

    bool operator==(const RichTabStop&) const = default;
};

// Past its last stop a paragraph has a stop every half inch, as a rich edit has.
struct RichParaFormat {
    RichAlign align = RichAlign::Left;
    std::vector<RichTabStop> tabs;

    bool operator==(const RichParaFormat&) const = default;
};

class RichTextLayout {
public:
    RichTextLayout();

    // Appends UTF-8 text in one character format. "\n", "\r\n" and "\r" each
    // end a paragraph and are kept as one "\n"; bytes that are no UTF-8
    // become '?' and other control characters but tabs spaces, byte for
    // byte. Every paragraph the text touches takes `para`. Empty text
    // changes nothing.
    void Append(std::string_view utf8, const RichCharFormat& chars, const RichParaFormat& para);
    // An empty story: one empty paragraph with the default format.
    void Clear();

    // The story's length in bytes: where the next text goes.
    int Length() const { return static_cast<int>(text_.size()); }
    const std::string& Text() const { return text_; }
    // The format of the byte at pos, or nullptr outside the story.
    const RichCharFormat* CharFormatAt(int pos) const;
    int ParagraphCount() const { return static_cast<int>(paragraphs_.size()); }
    const RichParaFormat& Paragraph(int index) const { return paragraphs_.at(static_cast<std::size_t>(index)); }

    // Lays the story out for the rectangle's width, from its top, and draws
    // it clipped to the rectangle with no background. The attribute
    // context's resolution turns points into pixels; the output context
    // draws them (a print preview shows the printer's layout scaled).
    void Draw(CDC& dc, const RECT& rect) const;

private:
    struct Span {
        int start;
        int end;
        RichCharFormat format;
    };

    std::string text_;
    std::vector<Span> spans_;               // contiguous, in order, none empty
    std::vector<RichParaFormat> paragraphs_; // one more than the line breaks
};

}  // namespace gdi
