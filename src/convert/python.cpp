// Characters out of Python source: lists, tuples, bytes and bytearray.

#include "readers.h"

#include <algorithm>
#include <map>

namespace {

// A quote starts a string only when the name characters right before it, folded to lower case, are
// empty or one of these prefixes. "Rb" passes as "rb". After a plain name such as "x" the quote is
// taken as code and not as a string.
bool IsStringPrefix(std::string_view prefix)
{
    std::string lower;
    for (char c : prefix)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.empty() || lower == "b" || lower == "r" || lower == "u" || lower == "f" || lower == "br"
           || lower == "rb" || lower == "fr" || lower == "rf";
}

// The bytes a bytes literal's body stands for: escapes \xNN, \NNN, \n and
// the like, other characters as themselves. None for one it cannot read.
std::optional<std::string> BytesOf(std::string_view body, bool raw)
{
    std::string bytes;
    // Raw bodies copy every character, backslashes included. Otherwise a backslash makes the next
    // character an escape.
    for (std::size_t at = 0; at < body.size(); ++at) {
        if (body[at] != '\\' || raw) {
            bytes += body[at];
            continue;
        }
        // A backslash as the body's last character has nothing to escape, so the whole literal is
        // unreadable.
        if (++at == body.size())
            return std::nullopt;
        const char c = body[at];
        // Pairs of an escape letter and the byte it stands for. A find counts only at an even
        // position, so a match on the byte half of a pair is refused.
        static constexpr std::string_view Simple = "n\nt\tr\r0\0a\ab\bf\fv\v\\\\''\"\"";
        if (c == 'x') {
            // substr may return fewer than two digits near the body's end, and the size check then
            // refuses. "\x41" gives byte 65 and skips both digits.
            const std::string_view digits = body.substr(at + 1, 2);
            const std::optional<std::uint64_t> value = IntegerOf("0x" + std::string(digits));
            if (!value || digits.size() != 2)
                return std::nullopt;
            bytes += static_cast<char>(*value);
            at += 2;
        } else if (c >= '0' && c <= '7') {
            std::size_t end = at;
            while (end < body.size() && end < at + 3 && body[end] >= '0' && body[end] <= '7')
                ++end;
            bytes += static_cast<char>(*IntegerOf("0o" + std::string(body.substr(at, end - at))) & 0xFF);
            // Back onto the last digit, since the loop's ++at steps past it.
            at = end - 1;
        } else if (const std::size_t simple = Simple.find(c); simple != std::string_view::npos && simple % 2 == 0) {
            bytes += Simple[simple + 1];
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

// Blanking never removes characters, so text keeps every offset of the source. The maps' keys, the
// offset where a bytes literal's prefix (or its quote, without a prefix) begins, point at the same
// places in text. Being maps, they are walked in order of position.
struct Code {
    std::string text;                          // comments and strings blanked
    // Where a bytes literal of eight bytes stood: its bytes and its text.
    std::map<std::size_t, std::pair<std::string, std::string_view>> bytes;
    std::map<std::size_t, std::string_view> unreadableBytes; // bytes literals of another length
};

// The source with comments and strings blanked out; line ends stay.
Code Blanked(std::string_view source)
{
    Code code{std::string(source), {}, {}};
    std::string &text = code.text;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (text[i] != '\n')
                text[i] = ' ';
    };
    // Strings and comments are met in source order, and a string is skipped whole. So a '#' inside
    // a string is never taken for a comment.
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '#') {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            blank(at, end);
            at = end;
            continue;
        }
        if (c != '\'' && c != '"') {
            ++at;
            continue;
        }
        std::size_t prefixStart = at;
        // Earlier literals are already spaces here, so a prefix can't run back into them.
        while (prefixStart > 0 && IsNameCharacter(text[prefixStart - 1]))
            --prefixStart;
        const std::string_view prefix = std::string_view(source).substr(prefixStart, at - prefixStart);
        if (!IsStringPrefix(prefix)) {
            ++at;
            continue;
        }
        // Three equal quotes open a triple-quoted string, which only the same three close.
        const std::string quote = source.substr(at, 3) == std::string(3, c) ? std::string(3, c) : std::string(1, c);
        std::size_t end = at + quote.size();
        // A backslash skips the next character, so an escaped quote doesn't end the string. An
        // unclosed single-quoted string also ends at its line end.
        while (end < source.size() && source.substr(end, quote.size()) != quote && (quote.size() == 3 || source[end] != '\n'))
            end += source[end] == '\\' ? 2 : 1;
        // Skipping past a trailing backslash can move end one beyond the source.
        end = std::min(end, source.size());
        // stop lies after the closing quote, or at the source's end for an unterminated string.
        const std::size_t stop = std::min(end + quote.size(), source.size());
        const bool isBytes = prefix.find_first_of("bB") != std::string_view::npos;
        if (isBytes) {
            const bool raw = prefix.find_first_of("rR") != std::string_view::npos;
            const std::string_view body = source.substr(at + quote.size(), end - at - quote.size());
            const std::optional<std::string> bytes = BytesOf(body, raw);
            // Only a literal decoding to exactly RowCount bytes becomes a character. Others, and
            // unreadable ones, are kept for a warning.
            if (bytes && bytes->size() == RowCount)
                code.bytes[prefixStart] = {*bytes, source.substr(prefixStart, stop - prefixStart)};
            else
                code.unreadableBytes[prefixStart] = source.substr(prefixStart, stop - prefixStart);
        }
        // Blanking from the prefix on keeps its letters from looking like a name to later scans.
        blank(prefixStart, stop);
        at = stop;
    }
    return code;
}

} // namespace

// Python assigns lists with no ";" or "{" at a line's end, as C always does.
// Line by line, so that C source is told at its first statement.
bool IsPythonSource(std::string_view bytes)
{
    // Turns true at the first line assigning a list, tuple, bytes or bytearray, and stays true. A
    // later line ending in ';' or '{' still answers false.
    bool assignment = false;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string_view line = bytes.substr(start, end - start);
        // Up to a comment outside a string.
        char quote = '\0';
        for (std::size_t at = 0; at < line.size(); ++at) {
            // Inside a string a backslash skips the next character, so an escaped quote doesn't
            // close it.
            if (quote && line[at] == '\\')
                ++at;
            else if (quote && line[at] == quote)
                quote = '\0';
            else if (!quote && (line[at] == '\'' || line[at] == '"'))
                quote = line[at];
            else if (!quote && line[at] == '#') {
                line = line.substr(0, at);
                break;
            }
        }
        line = Trimmed(line);
        if (line.ends_with(';') || line.ends_with('{'))
            return false;
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && !assignment) {
            const std::string_view target = Trimmed(line.substr(0, equals));
            const std::string_view value = Trimmed(line.substr(equals + 1));
            // Without a dot, rfind gives npos, and npos + 1 wraps to 0, so the whole target is
            // checked. "self.heart = [" checks "heart".
            assignment = IsName(target.substr(target.rfind('.') + 1))
                         && (value.starts_with('[') || value.starts_with('(') || value.starts_with("bytearray")
                             || value.starts_with("bytes") || value.starts_with("b'") || value.starts_with("b\""));
        }
        start = end + 1;
    }
    return assignment;
}

ReadResult ReadPythonSource(std::string_view source)
{
    // Scanning blanked text keeps brackets, commas and '=' in strings and comments from counting.
    const Code code = Blanked(source);
    const std::string_view text = code.text;
    const LineIndex lines(text);

    // A group in brackets or parentheses: a call's parentheses pass its
    // name and depth through; a list or tuple inside another is one deeper.
    struct Group {
        std::size_t open;
        // True whenever a name stands right before the bracket, so a subscript counts as well as a
        // call.
        bool call;
        std::string name;
        std::size_t depth;
        // Set by any nested group or bytes literal. Such a group is never read as a list itself.
        bool hasInner;
        bool bytesCall; // bytes(...) or bytearray(...)
    };
    std::vector<Group> groups;
    std::vector<FoundCharacter> found;
    std::vector<SourceMessage> skipped;
    std::string assigned; // the name before a "=" at the statement's level
    // In "chars = [[...], [...]]" the outer list has depth 0 and each inner one depth 1. In "heart
    // = bytearray([...])" the call has depth 0 and name heart, and its list keeps both, since a
    // call adds no depth.
    const auto inner = [&](const Group *outer, std::string &name, std::size_t &depth) {
        name = outer ? outer->name : assigned;
        depth = outer ? outer->depth + (outer->call ? 0 : 1) : 0;
    };
    // Each byte becomes a row, all on the literal's line, quoting the literal in any warning. Only
    // at depth 0 does it keep its name, which a load call or the name's last digit can later use
    // to place it.
    const auto bytesCharacter = [&](std::size_t at, const std::string &bytes, std::string_view literal) {
        FoundCharacter character;
        character.line = lines.lineOf(at);
        for (int row = 0; row < RowCount; ++row) {
            character.rows[row] = static_cast<unsigned char>(bytes[row]);
            character.rowLines[row] = character.line;
        }
        character.texts.fill(literal);
        std::size_t depth = 0;
        inner(groups.empty() ? nullptr : &groups.back(), character.name, depth);
        character.byName = depth == 0;
        if (depth != 0)
            character.name.clear();
        found.push_back(character);
    };

    auto nextBytes = code.bytes.begin();
    auto nextUnreadable = code.unreadableBytes.begin();
    // Groups nested deeper hold no character; only their count is kept.
    constexpr std::size_t Deepest = 256;
    // Past Deepest levels, openings and their closings are only counted here. The deepest held
    // group is marked so that it is never read.
    std::size_t deeper = 0;
    // Stops one past SegmentCount, so PlaceCharacters can report the extra character by its line.
    for (std::size_t at = 0; at < text.size() && found.size() <= SegmentCount; ++at) {
        if (groups.size() == Deepest && (text[at] == '[' || text[at] == '(' || ((text[at] == ']' || text[at] == ')') && deeper > 0))) {
            groups.back().hasInner = true;
            deeper += text[at] == '[' || text[at] == '(' ? 1 : -1;
            continue;
        }
        // The key is where the literal's blanked text begins, so this matches exactly once as at
        // passes it.
        if (nextBytes != code.bytes.end() && nextBytes->first == at) {
            if (!groups.empty())
                groups.back().hasInner = true;
            bytesCharacter(at, nextBytes->second.first, nextBytes->second.second);
            ++nextBytes;
        }
        if (nextUnreadable != code.unreadableBytes.end() && nextUnreadable->first == at) {
            if (!groups.empty())
                groups.back().hasInner = true;
            skipped.push_back(Skipped(lines.lineOf(at), Quoted(nextUnreadable->second), "keine acht Bytes."));
            ++nextUnreadable;
        }
        const char c = text[at];
        // A line end outside brackets ends the statement. A list spread over several lines keeps
        // its name, because groups is not empty there.
        if (c == '\n' && groups.empty())
            assigned.clear();
        if (c == '=' && groups.empty()) {
            const char before = at > 0 ? text[at - 1] : '\0';
            const char after = at + 1 < text.size() ? text[at + 1] : '\0';
            // Only a plain assignment names. The characters around it leave out "==", and "+=",
            // "<=", "!=", ":=" and the like.
            if (after != '=' && std::string_view("=!<>+-*/%&|^:").find(before) == std::string_view::npos) {
                std::size_t end = at;
                // Back over spaces on this line, then over name characters. "self.heart = " gives
                // "heart", stopping at the dot.
                while (end > 0 && IsSpace(text[end - 1]) && text[end - 1] != '\n')
                    --end;
                std::size_t begin = end;
                while (begin > 0 && IsNameCharacter(text[begin - 1]))
                    --begin;
                assigned = std::string(text.substr(begin, end - begin));
            }
        }
        if (c == '[' || c == '(') {
            std::size_t before = at;
            // Spaces and line ends between a name and its bracket are skipped, so "bytes (" is
            // still a bytes call.
            while (before > 0 && IsSpace(text[before - 1]))
                --before;
            std::size_t word = before;
            while (word > 0 && IsNameCharacter(text[word - 1]))
                --word;
            const std::string_view called = text.substr(word, before - word);
            Group *outer = groups.empty() ? nullptr : &groups.back();
            if (outer)
                outer->hasInner = true;
            Group group{at, !called.empty(), {}, 0, false, called == "bytes" || called == "bytearray"};
            inner(outer, group.name, group.depth);
            groups.push_back(group);
        } else if ((c == ']' || c == ')') && !groups.empty()) {
            const Group group = groups.back();
            groups.pop_back();
            // A call other than bytes or bytearray, such as range(8), is not a list of rows.
            if (group.hasInner || (group.call && !group.bytesCall))
                continue;
            NumberList rows = ReadNumberList(text, group.open, at, lines);
            // Lists without numbers, such as lists of names, and lists of another length are
            // passed over silently. bytes(...) of any length goes on, so that NumberListFault can
            // warn about its count.
            if (rows.numbers == 0 || (rows.items != RowCount && !group.bytesCall))
                continue;
            if (const std::string fault = NumberListFault(rows, rows.items == RowCount); !fault.empty()) {
                const std::string named = group.name.empty() ? "Eine Liste" : Quoted(group.name);
                skipped.push_back(Skipped(rows.character.line, named, fault));
                continue;
            }
            // Only a list at depth 0 carries its name on, as with bytes literals.
            rows.character.byName = group.depth == 0;
            if (rows.character.byName)
                rows.character.name = group.name;
            found.push_back(rows.character);
        }
    }
    // Load calls are sought in the blanked text, where all code outside strings and comments
    // remains.
    ReadResult result = PlaceCharacters(found, LoadCalls(text),
                                        "Keine Zeichen gefunden: keine Liste von genau acht Zahlen in [ ] oder ( ).");
    // The skipped literals and lists go ahead of the placement's warnings and are not sorted among
    // them.
    result.warnings.insert(result.warnings.begin(), skipped.begin(), skipped.end());
    return result;
}
