// Fills the lists of pixkor-convert's manual page from its tables: each line
// ".\" LIST inputs", ".\" LIST formats" or ".\" LIST styles" of the page
// becomes that list in roff, in plain ASCII with groff's escapes, as the rest
// of the page is written.
//
//   pixkor_manuallists PAGE-IN PAGE-OUT

#include "conversions.h"

#include <array>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

namespace {

// Replaces each byte sequence in the table with its groff escape, trying the rows in order at each
// position and taking the first match. Bytes that match no row are copied unchanged. The hyphen
// and backslash rows make roff print those characters literally.
std::string Roff(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> Escapes = {{
        {"\xC3\xA4", "\\(:a"}, {"\xC3\xB6", "\\(:o"}, {"\xC3\xBC", "\\(:u"}, {"\xC3\x84", "\\(:A"},
        {"\xC3\x96", "\\(:O"}, {"\xC3\x9C", "\\(:U"}, {"\xC3\x9F", "\\(ss"}, {"\xE2\x80\x9E", "\\(Bq"},
        {"\xE2\x80\x9C", "\\(lq"}, {"-", "\\-"}, {"\\", "\\e"},
    }};
    std::string roff;
    for (std::size_t at = 0; at < text.size();) {
        bool escaped = false;
        for (const auto &[character, escape] : Escapes)
            if (text.substr(at).starts_with(character)) {
                roff += escape;
                at += character.size();
                escaped = true;
                break;
            }
        if (!escaped)
            roff += text[at++];
    }
    return roff;
}

// Lists the taken styles in the order of `Styles`, not of `styles`, each in bold and joined by
// commas. A style given twice in `styles` is listed twice.
std::string StyleNames(const std::vector<NumberStyle> &styles)
{
    std::string names;
    for (const Style &style : Styles)
        for (NumberStyle taken : styles)
            if (taken == style.style)
                names += (names.empty() ? "\\fB" : ", \\fB") + std::string(style.name) + "\\fP";
    return names;
}

// A name other than the three known ones yields an empty string, so that marker line drops out of
// the page. Each reader and each format becomes a ".TP 13" tagged paragraph.
std::string List(std::string_view name)
{
    std::string roff;
    if (name == "inputs")
        for (const Reader &reader : Readers)
            roff += ".TP 13\n.B " + Roff(reader.name) + "\n" + Roff(reader.help) + "; ohne \\fB\\-\\-to\\fP wird sie zu \\fB"
                    + Roff(reader.defaultFormat) + "\\fP.\n";
    if (name == "formats")
        for (const OutputFormat &format : OutputFormats) {
            roff += ".TP 13\n.B " + Roff(format.name) + "\n" + Roff(format.help) + ".";
            if (!format.styles.empty())
                roff += " Stile: " + StyleNames(format.styles) + ".";
            if (format.takesFlash)
                roff += " Mit \\fB\\-\\-flash\\fP.";
            if (format.takesSets)
                roff += " Auch f\\(:ur mehrere Eingaben.";
            roff += "\n";
        }
    if (name == "styles") {
        // The first style gets no leading comma and is labelled as the default. The rest start
        // with a comma and a line break, and the closing ".\n" ends the sentence.
        for (const Style &style : Styles)
            roff += (&style == &Styles.front() ? "" : ",\n") + std::string(".B ") + Roff(style.name) + "\n("
                    + Roff(style.example) + (&style == &Styles.front() ? ", Vorgabe)" : ")");
        roff += ".\n";
    }
    return roff;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: pixkor_manuallists PAGE-IN PAGE-OUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    constexpr std::string_view Marker = ".\\\" LIST ";
    // getline drops the LF, so ordinary lines get one back. A marker line is replaced by its list,
    // whose rows end in LF themselves.
    for (std::string line; std::getline(in, line);)
        page << (line.starts_with(Marker) ? List(std::string_view(line).substr(Marker.size())) : line + "\n");
    // Binary mode writes the LF line ends unchanged on every platform.
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    // The result is 0 only if the input was read to its end and the output stream saw no error.
    return in.eof() && out ? 0 : 1;
}
