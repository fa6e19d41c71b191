/*
 * Scanning helpers shared by the source readers: trimming, quoting, names, integer literals in C,
 * Arduino and Python forms, and a map from offsets to line numbers. A reader finds a bracketed
 * group and hands its offsets to ReadNumberList, which splits it into items and fills a
 * FoundCharacter. NumberListFault then decides whether the list is kept or skipped with a warning.
 * LoadCalls reads which number each loading call gives a named array in the same text.
 * PlaceCharacters joins both: it gives each found character a number and draws its rows into the
 * grid, collecting warnings.
 */
#include "scanning.h"

#include <algorithm>
#include <limits>

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text)
{
    return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C";
}

bool IsName(std::string_view text)
{
    // The first character must be able to start a name, and every character must be a name
    // character.
    return !text.empty() && IsNameStart(text[0]) && std::all_of(text.begin(), text.end(), IsNameCharacter);
}

std::optional<std::uint64_t> IntegerOf(std::string_view text)
{
    // Digit separators, "'" in C and "_" in Python, are skipped between digits but not allowed at
    // either end.
    const auto separator = [](char c) { return c == '\'' || c == '_'; };
    if (text.empty() || separator(text.front()) || separator(text.back()))
        return std::nullopt;
    int base = 10;
    std::string_view rest = text;
    // Arduino binary: "B00011111" gives 31. More than eight digits are refused.
    if (rest.size() > 1 && rest[0] == 'B') {
        base = 2;
        rest.remove_prefix(1);
        if (rest.size() > 8)
            return std::nullopt;
    } else {
        int suffix = 0;
        // At most three C suffix letters are dropped, as in "0x1Ful".
        while (suffix < 3 && !rest.empty() && std::string_view("uUlL").find(rest.back()) != std::string_view::npos) {
            rest.remove_suffix(1);
            ++suffix;
        }
        // A prefix counts only when digits follow it. "0x" alone falls to the octal branch, where
        // 'x' is no digit.
        const char prefix = rest.size() > 2 && rest[0] == '0' ? rest[1] : '\0';
        if (prefix == 'x' || prefix == 'X')
            base = 16, rest.remove_prefix(2);
        else if (prefix == 'b' || prefix == 'B')
            base = 2, rest.remove_prefix(2);
        else if (prefix == 'o' || prefix == 'O')
            base = 8, rest.remove_prefix(2);
        else if (rest.size() > 1 && rest[0] == '0')
            base = 8, rest.remove_prefix(1);
    }
    std::uint64_t value = 0;
    bool digits = false;
    for (char c : rest) {
        if (separator(c))
            continue;
        const int digit = DigitValue(c);
        // Checked before multiplying, so value * base + digit never passes the type's maximum.
        if (digit < 0 || digit >= base || value > (std::numeric_limits<std::uint64_t>::max() - digit) / base)
            return std::nullopt;
        value = value * base + digit;
        digits = true;
    }
    // Text made only of separators and suffixes yields none.
    if (!digits)
        return std::nullopt;
    return value;
}

namespace {

// An item of a list meant as a number: it begins with a digit, a sign, or is
// an Arduino B followed by digits; casts in front of it, (uint8_t) or
// (byte), are dropped. None for a name or anything else.
std::optional<std::string_view> NumberText(std::string_view item)
{
    item = Trimmed(item);
    // Any parenthesis in front must hold only name characters, spaces and '*'. "(uint8_t) 0x1F"
    // gives "0x1F", while "(1 + 2)" gives none.
    while (item.starts_with('(')) {
        const std::size_t close = item.find(')');
        if (close == std::string_view::npos)
            return std::nullopt;
        for (char c : item.substr(1, close - 1))
            if (!IsNameCharacter(c) && !IsSpace(c) && c != '*')
                return std::nullopt;
        item = Trimmed(item.substr(close + 1));
    }
    if (item.empty())
        return std::nullopt;
    if (IsDigit(item[0]) || item[0] == '-' || item[0] == '+')
        return item;
    if (item.size() > 1 && item[0] == 'B' && item.substr(1).find_first_not_of("0123456789") == std::string_view::npos)
        return item;
    return std::nullopt;
}

} // namespace

LineIndex::LineIndex(std::string_view text)
{
    // The offset where each line begins, the first line at 0.
    starts_.push_back(0);
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        starts_.push_back(at + 1);
}

int LineIndex::lineOf(std::size_t position) const
{
    return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin());
}

NumberList ReadNumberList(std::string_view code, std::size_t open, std::size_t close, const LineIndex &lines)
{
    std::vector<std::string_view> items;
    std::size_t start = open + 1;
    // Splits at every comma, with no nesting. Callers pass only groups that hold no inner
    // brackets.
    for (std::size_t at = start; at <= close; ++at)
        if (at == close || code[at] == ',') {
            items.push_back(code.substr(start, at - start));
            start = at + 1;
        }
    // A single trailing comma is dropped. "[]" keeps its one empty item, so items is 1 and numbers
    // is 0.
    if (items.size() > 1 && Trimmed(items.back()).empty())
        items.pop_back(); // {1, 2, ..., 8,}
    NumberList list;
    list.items = items.size();
    list.character.line = lines.lineOf(open);
    for (std::size_t row = 0; row < items.size(); ++row) {
        const std::optional<std::string_view> text = NumberText(items[row]);
        const std::optional<std::uint64_t> value = text ? IntegerOf(*text) : std::nullopt;
        // Only the first RowCount numbers become rows, but every number is counted.
        if (value && row < RowCount) {
            list.character.rows[row] = *value;
            list.character.texts[row] = *text;
            // The offset comes from the view's position inside code, so the line of each row is
            // found even when a list spans lines.
            list.character.rowLines[row] = lines.lineOf(static_cast<std::size_t>(text->data() - code.data()));
        }
        if (value)
            ++list.numbers;
        else if (!list.notANumber && !Trimmed(items[row]).empty())
            list.notANumber = Trimmed(items[row]);
    }
    return list;
}

std::string NumberListFault(const NumberList &list, bool eightRows)
{
    // A non-number is reported before a wrong count.
    if (list.notANumber)
        return Quoted(*list.notANumber) + " ist keine Zahl.";
    if (!eightRows)
        return std::to_string(list.items) + " Zahlen statt acht.";
    return {};
}

SourceMessage Skipped(int line, std::string_view what, std::string_view why)
{
    return {line, "Warnung: " + std::string(what) + " übersprungen: " + std::string(why)};
}

namespace {

// The functions that load an array into a character, and how many arguments
// (a handle) stand before the character's number.
struct LoadFunction {
    std::string_view name;
    std::size_t handles;
};
constexpr std::array<LoadFunction, 5> LoadFunctions = {{
    {"createChar", 0},
    {"create_char", 0},
    {"custom_char", 0},
    {"hd44780_upload_character", 1},
    {"Lcd_define_char", 1},
}};

// The name an argument passes: heart, &heart[0], (uint8_t *)heart, self.heart.
std::string ArgumentName(std::string_view argument)
{
    argument = Trimmed(argument);
    // Any parenthesized cast in front is dropped, whatever it holds.
    while (argument.starts_with('(')) {
        const std::size_t close = argument.find(')');
        if (close == std::string_view::npos)
            return {};
        argument = Trimmed(argument.substr(close + 1));
    }
    while (argument.starts_with('&') || argument.starts_with('*'))
        argument = Trimmed(argument.substr(1));
    if (const std::size_t dot = argument.rfind('.'); dot != std::string_view::npos)
        argument = argument.substr(dot + 1);
    // "(uint8_t *)&self.heart[0]" passes "&self.heart[0]", then "self.heart[0]", then "heart[0]",
    // and gives "heart".
    if (argument.ends_with("[0]"))
        argument = Trimmed(argument.substr(0, argument.size() - 3));
    return IsName(argument) ? std::string(argument) : std::string();
}

} // namespace

std::vector<LoadCall> LoadCalls(std::string_view code)
{
    std::vector<LoadCall> calls;
    for (const LoadFunction &function : LoadFunctions) {
        for (std::size_t at = code.find(function.name); at != std::string_view::npos;
             at = code.find(function.name, at + 1)) {
            const std::size_t end = at + function.name.size();
            // A match at the end of a longer name, as in "my_createChar", is skipped.
            if ((at > 0 && IsNameCharacter(code[at - 1])) || end >= code.size())
                continue;
            std::size_t open = end;
            while (open < code.size() && IsSpace(code[open]))
                ++open;
            if (open == code.size() || code[open] != '(')
                continue;
            // The arguments up to the closing parenthesis, split at the commas
            // outside inner parentheses and brackets.
            std::vector<std::string_view> arguments;
            int depth = 0;
            // A call's arguments are short; a longer stretch is no such call.
            constexpr std::size_t Longest = 80;
            std::size_t start = open + 1, close = open + 1;
            for (; close < code.size() && close < open + Longest; ++close) {
                const char c = code[close];
                if (c == '(' || c == '[')
                    ++depth;
                else if ((c == ')' || c == ']') && depth > 0)
                    --depth;
                else if (c == ')' || c == ';' || c == '{' || c == '}')
                    break;
                else if (c == ',' && depth == 0) {
                    arguments.push_back(code.substr(start, close - start));
                    start = close + 1;
                }
            }
            if (close == code.size() || code[close] != ')')
                continue;
            arguments.push_back(code.substr(start, close - start));
            // Exactly the handles, the number and the array are needed. "lcd.createChar(0, heart)"
            // gives {heart, 0}.
            if (arguments.size() != function.handles + 2)
                continue;
            const std::optional<std::uint64_t> number = IntegerOf(Trimmed(arguments[function.handles]));
            const std::string name = ArgumentName(arguments[function.handles + 1]);
            // The number must be a literal below SegmentCount, and the array argument a plain
            // name.
            if (number && *number < SegmentCount && !name.empty())
                calls.push_back({name, static_cast<int>(*number)});
        }
    }
    return calls;
}

ReadResult PlaceCharacters(const std::vector<FoundCharacter> &found, const std::vector<LoadCall> &calls,
                           std::string_view nothingFound)
{
    ReadResult result;
    if (found.empty()) {
        result.error = SourceMessage{0, std::string(nothingFound)};
        return result;
    }
    // The error points at the line of the first character past SegmentCount.
    if (found.size() > SegmentCount) {
        result.error = SourceMessage{found[SegmentCount].line, "Ein neuntes Zeichen; das Display hat nur acht."};
        return result;
    }
    std::vector<int> segments(found.size(), -1);
    // 0 can mean free because LineIndex lines start at 1.
    std::array<int, SegmentCount> claimedAt{}; // the line of the character that has each number, 0 for none
    const auto claim = [&](std::size_t index, int segment) {
        // A second character for a number taken already stops placing, and the error gives the
        // first one's line.
        if (claimedAt[segment]) {
            result.error = SourceMessage{found[index].line, "Zeichen " + std::to_string(segment)
                                                                 + " steht schon in Zeile "
                                                                 + std::to_string(claimedAt[segment]) + "."};
            return;
        }
        claimedAt[segment] = found[index].line;
        segments[index] = segment;
    };
    // A call's number first: the first call that loads an array decides.
    for (std::size_t i = 0; i < found.size() && !result.error; ++i) {
        if (found[i].name.empty())
            continue;
        const auto call = std::find_if(calls.begin(), calls.end(),
                                       [&](const LoadCall &c) { return c.name == found[i].name; });
        if (call != calls.end())
            claim(i, call->character);
    }
    // Then a name's last digit, where no call has taken that number.
    for (std::size_t i = 0; i < found.size() && !result.error; ++i) {
        const std::string &name = found[i].name;
        if (segments[i] >= 0 || !found[i].byName || name.empty() || name.back() < '0' || name.back() > '7')
            continue;
        const int segment = name.back() - '0';
        // A name's digit gives way when a call loads that number. The character then gets a free
        // number below. A number taken only by another name's digit is a duplicate error.
        const bool takenByCall = claimedAt[segment] && std::any_of(calls.begin(), calls.end(), [&](const LoadCall &c) {
                                     return c.character == segment;
                                 });
        if (!takenByCall)
            claim(i, segment);
    }
    if (result.error)
        return result;
    // Unplaced characters take the lowest free numbers in order. There are at most SegmentCount of
    // them, so a free number always exists. With heart loaded as 2, then smile2 and an unnamed
    // one, smile2 yields and gets 0, and the unnamed one gets 1.
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (segments[i] < 0) {
            int segment = 0;
            while (claimedAt[segment])
                ++segment;
            claimedAt[segment] = found[i].line;
            segments[i] = segment;
        }
        const FoundCharacter &character = found[i];
        result.grid.includeFlags[segments[i]] = true;
        for (int row = 1; row <= RowCount; ++row) {
            const std::uint64_t value = character.rows[row - 1];
            // A row value of 1 << ColumnCount or more gets a warning on that row's own line.
            if (value >= 1u << ColumnCount)
                result.warnings.push_back({character.rowLines[row - 1],
                                           "Warnung: " + Quoted(character.texts[row - 1])
                                               + " hat Bits über den unteren fünf; sie fallen weg."});
            for (int column = 1; column <= ColumnCount; ++column)
                result.grid.setPixel(segments[i], column, row, (value >> (ColumnCount - column)) & 1);
        }
    }
    // Stable, so warnings on the same line keep the order in which they were added.
    std::stable_sort(result.warnings.begin(), result.warnings.end(),
                     [](const SourceMessage &a, const SourceMessage &b) { return a.line < b.line; });
    return result;
}

void SetDrawnRow(GridSnapshot &grid, int segment, int row, std::string_view text)
{
    // Column c is on only where the text's c-th character is '#'. A shorter text leaves the
    // remaining columns off.
    for (int column = 1; column <= ColumnCount; ++column)
        grid.setPixel(segment, column, row, static_cast<std::size_t>(column) <= text.size() && text[column - 1] == '#');
}
