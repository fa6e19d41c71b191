// Characters out of C and C++ source.

#include "readers.h"
#include "scanning.h"

#include <algorithm>

namespace {

// The source with comments, strings, character constants and the lines of
// #if 0 blocks blanked out; line ends stay, so positions and lines are those
// of the source. A "'" between two digits is a digit separator (0b0001'0000)
// and stays.
std::string Code(std::string_view source)
{
    std::string code(source);
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < code.size(); ++i)
            if (code[i] != '\n')
                code[i] = ' ';
    };
    std::size_t at = 0;
    while (at < code.size()) {
        const char c = code[at];
        const char next = at + 1 < code.size() ? code[at + 1] : '\0';
        if (c == '/' && next == '/') {
            const std::size_t end = std::min(code.find('\n', at), code.size());
            blank(at, end);
            at = end;
        } else if (c == '/' && next == '*') {
            const std::size_t end = code.find("*/", at + 2);
            const std::size_t stop = end == std::string::npos ? code.size() : end + 2;
            blank(at, stop);
            at = stop;
        } else if (c == '"' || (c == '\'' && !(at > 0 && DigitValue(code[at - 1]) >= 0 && IsNameCharacter(next)))) {
            // To the closing quote; an unclosed one ends at the line's end.
            std::size_t end = at + 1;
            while (end < code.size() && code[end] != c && code[end] != '\n')
                end += code[end] == '\\' ? 2 : 1;
            const std::size_t stop = end < code.size() && code[end] == c ? end + 1 : std::min(end, code.size());
            blank(at, stop);
            at = stop;
        } else {
            ++at;
        }
    }

    // #if 0 to its #else, #elif or #endif, counting the #if lines inside.
    int skipping = 0;
    for (std::size_t start = 0; start < code.size();) {
        const std::size_t end = std::min(code.find('\n', start), code.size());
        const std::string_view line = Trimmed(std::string_view(code).substr(start, end - start));
        std::string_view directive;
        if (line.starts_with('#'))
            directive = Trimmed(line.substr(1));
        const auto word = [&](std::string_view w) {
            return directive.starts_with(w) && (directive.size() == w.size() || !IsNameCharacter(directive[w.size()]));
        };
        if (skipping) {
            if (word("if") || word("ifdef") || word("ifndef"))
                ++skipping;
            else if (word("endif") || (skipping == 1 && (word("else") || word("elif"))))
                --skipping;
            blank(start, end);
        } else if (word("if") && Trimmed(directive.substr(2)) == "0") {
            skipping = 1;
            blank(start, end);
        }
        start = end + 1;
    }
    return code;
}

bool IsWideType(std::string_view word, std::string_view next)
{
    static constexpr std::array<std::string_view, 10> Wide = {"int", "short", "long", "float", "double", "word",
                                                              "size_t", "wchar_t", "char16_t", "char32_t"};
    if (std::find(Wide.begin(), Wide.end(), word) != Wide.end())
        return true;
    if ((word == "unsigned" || word == "signed") && next != "char")
        return true;
    // uint16_t, int_least32_t, uint_fast64_t and the like.
    for (std::string_view bits : {"16_t", "32_t", "64_t"})
        if (word.ends_with(bits) && (word.starts_with("int") || word.starts_with("uint")))
            return true;
    return false;
}

bool IsByteType(std::string_view word)
{
    return word == "uint8_t" || word == "byte" || word == "int8_t" || word == "char" || word == "prog_uchar";
}

// What a declaration says about its lists: the array's name, its sizes in
// brackets, and its element type where it matters.
struct Declaration {
    std::string name;
    std::vector<std::string_view> sizes;
    std::string wideType; // a type wider than a byte, if one is named
    bool byteType = false;
};

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        if (!IsNameStart(text[at]) || (at > 0 && IsNameCharacter(text[at - 1]))) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && IsNameCharacter(text[end]))
            ++end;
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// `statement` runs from the statement's start to the declarator's, which runs
// to its "=" or "{".
Declaration Declare(std::string_view statement, std::string_view declarator)
{
    Declaration declaration;
    std::size_t bracket = declarator.find('[');
    std::size_t end = bracket == std::string_view::npos ? declarator.size() : bracket;
    while (end > 0 && IsSpace(declarator[end - 1]))
        --end;
    std::size_t begin = end;
    while (begin > 0 && IsNameCharacter(declarator[begin - 1]))
        --begin;
    declaration.name = std::string(declarator.substr(begin, end - begin));
    if (!IsName(declaration.name))
        declaration.name.clear();
    while (bracket != std::string_view::npos) {
        const std::size_t close = declarator.find(']', bracket);
        if (close == std::string_view::npos)
            break;
        declaration.sizes.push_back(Trimmed(declarator.substr(bracket + 1, close - bracket - 1)));
        bracket = declarator.find('[', close);
    }
    // The type: the words of the first declarator, which for this one are
    // those before its name.
    const std::vector<std::string_view> words = Words(statement.empty() ? declarator.substr(0, begin) : statement);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (IsWideType(words[i], i + 1 < words.size() ? words[i + 1] : std::string_view()))
            declaration.wideType = words[i];
        declaration.byteType = declaration.byteType || IsByteType(words[i]);
    }
    if (!declaration.wideType.empty())
        declaration.byteType = false;
    return declaration;
}

// A list in braces with no list inside.
struct InnermostList {
    std::size_t open = 0;
    std::size_t close = 0;
    int declaration = -1; // of the initialiser it is in, or -1
    std::size_t depth = 0; // lists around it inside that initialiser
};

struct Scan {
    std::vector<Declaration> declarations;
    std::vector<InnermostList> lists;
};

// One pass over the code: braces after "=" or "]" open an initialiser, any
// others a block; the statement and the declarator before an initialiser
// give its declaration. Preprocessor lines end a statement.
Scan ScanCode(std::string_view code)
{
    struct Brace {
        std::size_t open;
        bool initializer;
        int declaration;
        std::size_t depth;
        bool hasList;
    };
    Scan scan;
    std::vector<Brace> braces;
    std::size_t statementStart = 0, declaratorStart = 0, typeEnd = std::string_view::npos;
    int parentheses = 0;
    bool lineStart = true;
    const auto newStatement = [&](std::size_t at) {
        statementStart = declaratorStart = at;
        typeEnd = std::string_view::npos;
        parentheses = 0;
    };
    // Braces nested deeper hold no character; only their count is kept.
    constexpr std::size_t Deepest = 256;
    std::size_t deeper = 0;
    for (std::size_t at = 0; at < code.size(); ++at) {
        const char c = code[at];
        if (braces.size() == Deepest && (c == '{' || (c == '}' && deeper > 0))) {
            braces.back().hasList = true;
            deeper += c == '{' ? 1 : -1;
            continue;
        }
        const bool inInitializer = !braces.empty() && braces.back().initializer;
        if (lineStart && c == '#' && !inInitializer) {
            std::size_t end = at;
            // A directive goes on after a backslash at the line's end.
            while (end < code.size() && code[end] != '\n')
                end = code[end] == '\\' && end + 1 < code.size() && code[end + 1] == '\n' ? end + 2 : end + 1;
            at = end;
            newStatement(at + 1);
            continue;
        }
        if (c == '\n')
            lineStart = true;
        else if (!IsSpace(c))
            lineStart = false;
        if (!inInitializer) {
            if (c == '(')
                ++parentheses;
            else if (c == ')' && parentheses > 0)
                --parentheses;
            else if (c == ';')
                newStatement(at + 1);
            else if (c == ',' && parentheses == 0) {
                if (typeEnd == std::string_view::npos)
                    typeEnd = at;
                declaratorStart = at + 1;
            }
        }
        if (c == '{') {
            if (!braces.empty())
                braces.back().hasList = true;
            std::size_t before = at;
            while (before > 0 && IsSpace(code[before - 1]))
                --before;
            const char previous = before > 0 ? code[before - 1] : '\0';
            if (inInitializer) {
                braces.push_back({at, true, braces.back().declaration, braces.back().depth + 1, false});
            } else if ((previous == '=' || previous == ']') && parentheses == 0) {
                const std::size_t end = previous == '=' ? before - 1 : before;
                // The type is the first declarator's, before its name.
                const std::string_view statement =
                    typeEnd == std::string_view::npos ? std::string_view()
                                                      : code.substr(statementStart, typeEnd - statementStart);
                scan.declarations.push_back(
                    Declare(statement, code.substr(declaratorStart, end - declaratorStart)));
                braces.push_back({at, true, static_cast<int>(scan.declarations.size()) - 1, 0, false});
            } else {
                braces.push_back({at, false, -1, 0, false});
                newStatement(at + 1);
            }
        } else if (c == '}' && !braces.empty()) {
            const Brace brace = braces.back();
            braces.pop_back();
            if (!brace.hasList)
                scan.lists.push_back({brace.open, at, brace.declaration, brace.depth});
            if (!brace.initializer)
                newStatement(at + 1);
        }
    }
    return scan;
}

} // namespace

ReadResult ReadCSource(std::string_view source)
{
    const std::string code = Code(source);
    const LineIndex lines(code);
    const Scan scan = ScanCode(code);

    std::vector<FoundCharacter> found;
    std::vector<SourceMessage> skipped;
    for (const InnermostList &list : scan.lists) {
        NumberList rows = ReadNumberList(code, list.open, list.close, lines);
        const Declaration *declaration = list.declaration >= 0 ? &scan.declarations[list.declaration] : nullptr;
        // An array declared [8] whose list is shorter is filled with zeros, as C does.
        const bool zeroFilled = declaration && declaration->sizes.size() == list.depth + 1
                                && IntegerOf(declaration->sizes.back()) == 8u && rows.items < RowCount;
        const bool eightRows = rows.items == RowCount || zeroFilled;
        if (rows.numbers == 0 || (!eightRows && !(declaration && declaration->byteType && list.depth + 1 == declaration->sizes.size())))
            continue; // no list of numbers, or one of another length in an array of something else
        const int line = rows.character.line;
        std::string fault = NumberListFault(rows, eightRows);
        if (fault.empty() && declaration && !declaration->wideType.empty())
            fault = "ein Feld von " + declaration->wideType + ", nicht von Bytes.";
        if (!fault.empty()) {
            const bool named = declaration && !declaration->name.empty();
            skipped.push_back(Skipped(line, named ? Quoted(declaration->name) : "Eine Liste", fault));
            continue;
        }
        for (std::size_t row = rows.items; row < RowCount; ++row)
            rows.character.rowLines[row] = line;
        if (declaration && list.depth == 0) {
            rows.character.name = declaration->name;
            rows.character.byName = true;
        }
        found.push_back(rows.character);
        if (found.size() > SegmentCount)
            break; // one too many: the rest cannot help
    }
    ReadResult result = PlaceCharacters(found, LoadCalls(code),
                                        "Keine Zeichen gefunden: keine Liste von genau acht Zahlen in { }.");
    result.warnings.insert(result.warnings.begin(), skipped.begin(), skipped.end());
    return result;
}
