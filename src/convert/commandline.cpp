#include "commandline.h"

#include "../definition/definitionfile.h"
#include "../platform/console.h"
#include "conversions.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view Usage =
    "Aufruf: pixkor-convert [--to FORMAT] [--style STIL] [--name NAME] [-o AUSGABE] [EINGABE]\n";

constexpr std::string_view Help =
    "\n"
    "Wandelt die Zeichen einer Pixkor-Datei in Quelltext für C, Arduino und\n"
    "MicroPython, liest Zeichen aus C-Quelltext in eine Pixkor-Datei ein oder\n"
    "zeigt sie im Terminal.\n"
    "\n"
    "EINGABE ist eine Pixkor-Datei oder C/C++-Quelltext, erkannt am Inhalt;\n"
    "ohne EINGABE oder mit - liest das Programm die Standardeingabe.\n"
    "\n"
    "  --to FORMAT   pixkor       die Pixkor-Datei, wie der Editor sie speichert\n"
    "                             (Vorgabe für C-Quelltext)\n"
    "                c            ein C-Header mit einem Feld je Zeichen\n"
    "                             (Vorgabe für Pixkor-Dateien)\n"
    "                lcddefchar   die Lcddefchar-Zeilen allein\n"
    "                micropython  ein bytearray je Zeichen\n"
    "                text         die Zeichen nebeneinander, # an, . aus\n"
    "  --style STIL  hex (0x04, Vorgabe), bin (0b00100), dec (4) oder\n"
    "                arduino (B00100, nur für c)\n"
    "  --name NAME   Name der Felder vor der Nummer des Zeichens\n"
    "                (Vorgabe pixkor: pixkor0 bis pixkor7)\n"
    "  -o AUSGABE    in diese Datei schreiben statt auf die Standardausgabe\n"
    "  --help        diese Hilfe\n"
    "  --version     die Version\n"
    "\n"
    "Exit-Status: 0 gelungen, 1 Fehler beim Lesen, Umwandeln oder Schreiben,\n"
    "2 falscher Aufruf.\n";

constexpr std::string_view StandardInputName = "Standardeingabe";

template <typename Value>
struct Named {
    std::string_view name;
    Value value;
};

constexpr std::array<Named<OutputFormat>, 5> Formats = {{
    {"pixkor", OutputFormat::Pixkor},
    {"c", OutputFormat::C},
    {"lcddefchar", OutputFormat::Lcddefchar},
    {"micropython", OutputFormat::MicroPython},
    {"text", OutputFormat::Text},
}};

constexpr std::array<Named<NumberStyle>, 4> Styles = {{
    {"hex", NumberStyle::Hex},
    {"bin", NumberStyle::Binary},
    {"dec", NumberStyle::Decimal},
    {"arduino", NumberStyle::Arduino},
}};

template <typename Value, std::size_t Count>
std::optional<Value> Lookup(const std::array<Named<Value>, Count> &table, std::string_view name)
{
    for (const Named<Value> &entry : table)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

template <typename Value, std::size_t Count>
std::string Names(const std::array<Named<Value>, Count> &table)
{
    std::string names;
    for (const Named<Value> &entry : table)
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

std::string Quoted(std::string_view text)
{
    return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C";
}

bool IsCName(std::string_view name)
{
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (name.empty() || !letter(name[0]))
        return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9'))
            return false;
    return true;
}

int UsageError(const std::string &problem)
{
    WriteStandardError("pixkor-convert: " + problem + "\n" + std::string(Usage)
                       + "Mehr dazu: pixkor-convert --help\n");
    return ExitUsage;
}

int Failure(std::string_view name, std::string_view sentence, const FileResult &result)
{
    WriteStandardError("pixkor-convert: " + std::string(name) + ": " + std::string(sentence) + " "
                       + FileProblemText(result) + "\n");
    return ExitFailure;
}

struct CommandLine {
    ConvertOptions options;
    std::optional<std::string> input;  // none or "-": standard input
    std::optional<std::string> output; // none or "-": standard output
};

} // namespace

int RunConvert(const std::vector<std::string> &arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string &argument = arguments[at];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            if (line.input)
                return UsageError("Mehr als eine Eingabe: " + Quoted(*line.input) + " und " + Quoted(argument) + ".");
            line.input = argument;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help") {
            const FileResult written = WriteStandardOutput(std::string(Usage) + std::string(Help));
            return written ? ExitSuccess : Failure("Standardausgabe", "Die Hilfe konnte nicht geschrieben werden:", written);
        }
        if (argument == "--version") {
            const FileResult written = WriteStandardOutput("pixkor-convert " PIXKOR_VERSION "\n");
            return written ? ExitSuccess : Failure("Standardausgabe", "Die Version konnte nicht geschrieben werden:", written);
        }
        // --to FORMAT and --to=FORMAT alike.
        std::string option = argument;
        std::optional<std::string> value;
        if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            option = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (option != "--to" && option != "--style" && option != "--name" && option != "-o")
            return UsageError("Unbekannte Option " + Quoted(option) + ".");
        if (!value) {
            if (at + 1 == arguments.size())
                return UsageError(Quoted(option) + " braucht einen Wert.");
            value = arguments[++at];
        }
        if (option == "--to") {
            line.options.format = Lookup(Formats, *value);
            if (!line.options.format)
                return UsageError("Unbekanntes Format " + Quoted(*value) + "; es gibt " + Names(Formats) + ".");
        } else if (option == "--style") {
            const std::optional<NumberStyle> style = Lookup(Styles, *value);
            if (!style)
                return UsageError("Unbekannter Stil " + Quoted(*value) + "; es gibt " + Names(Styles) + ".");
            line.options.style = *style;
        } else if (option == "--name") {
            if (!IsCName(*value))
                return UsageError(Quoted(*value)
                                  + " ist kein Name in C: Buchstaben, Ziffern und _, vorne keine Ziffer.");
            line.options.name = *value;
        } else {
            if (value->empty())
                return UsageError(Quoted(option) + " braucht einen Wert.");
            line.output = *value;
        }
    }
    if (line.options.format == OutputFormat::MicroPython && line.options.style == NumberStyle::Arduino)
        return UsageError("Den Stil arduino gibt es in MicroPython nicht.");

    const bool fromStandardInput = !line.input || *line.input == "-";
    const std::string inputName = fromStandardInput ? std::string(StandardInputName) : *line.input;
    std::string input;
    const FileResult read = fromStandardInput ? ReadStandardInput(LargestDefinitionFile, input)
                                              : ReadWholeFile(*line.input, LargestDefinitionFile, input);
    if (!read)
        return Failure(inputName, "Die Datei konnte nicht gelesen werden:", read);

    const Conversion conversion = Convert(input, inputName, line.options);
    if (!conversion.messages.empty())
        WriteStandardError(conversion.messages);
    if (!conversion.ok)
        return ExitFailure;

    if (line.output && *line.output != "-") {
        const FileResult written = WriteWholeFile(*line.output, conversion.output);
        return written ? ExitSuccess : Failure(*line.output, "Die Datei konnte nicht gespeichert werden:", written);
    }
    const FileResult written = WriteStandardOutput(conversion.output);
    return written ? ExitSuccess : Failure("Standardausgabe", "Die Ausgabe konnte nicht geschrieben werden:", written);
}
