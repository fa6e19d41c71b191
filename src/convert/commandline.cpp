/*
 * Implements pixkor-convert's command line. RunConvert walks the arguments once, filling a
 * CommandLine with options, input names and an optional output path. It then reads every input
 * whole, hands them all to Convert and writes the result to standard output or to a file. Problems
 * with the command line end in UsageError with exit code 2. Read, convert and write problems end
 * in Failure with exit code 1. The help text is built from the OutputFormats, Styles and Readers
 * tables, so it follows them when they change.
 */
#include "commandline.h"

#include "../definition/definitionfile.h"
#include "../platform/console.h"
#include "conversions.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// Printed after every usage error and at the head of the help.
constexpr std::string_view Usage = "Aufruf: pixkor-convert [--to FORMAT] [--style STIL] [--name NAME] [--flash] "
                                   "[-o AUSGABE] [EINGABE...]\n";

// The name standard input gets in messages and as its set name; the same-file check before writing
// skips inputs with this name.
constexpr std::string_view StandardInputName = "Standardeingabe";

// Pads with spaces to width bytes and always adds at least one space, so a long name stays apart
// from its help text; for example, "c" at width 13 gets 12 spaces.
std::string Padded(std::string_view text, std::size_t width)
{
    return std::string(text) + std::string(width > text.size() ? width - text.size() : 1, ' ');
}

// Lists the given styles in the order of the Styles table, not of the argument, joined by commas;
// a style that is not in Styles is left out.
std::string StyleNames(const std::vector<NumberStyle> &styles)
{
    std::string names;
    for (const Style &style : Styles)
        if (std::find(styles.begin(), styles.end(), style.style) != styles.end())
            names += (names.empty() ? "" : ", ") + std::string(style.name);
    return names;
}

// The help: the formats, styles and default formats from their tables.
std::string Help()
{
    // Each format gets a line with its padded name and help. A format that has styles gets a
    // second line listing them, plus --flash where the format takes it.
    std::string formats;
    for (const OutputFormat &format : OutputFormats) {
        formats += "                " + Padded(format.name, 13) + std::string(format.help) + "\n";
        if (!format.styles.empty())
            formats += "                             (Stile: " + StyleNames(format.styles)
                       + (format.takesFlash ? "; --flash" : "") + ")\n";
    }
    std::string styles;
    // The first entry of Styles is labelled Vorgabe, so that label moves if the table is
    // reordered.
    for (const Style &style : Styles)
        styles += (styles.empty() ? "" : ", ") + std::string(style.name) + " (" + std::string(style.example)
                  + (styles.empty() ? ", Vorgabe)" : ")");
    std::string defaults;
    // Collects every reader whose default output is c, joined by "und", for the line about the
    // default of --to.
    for (const Reader &reader : Readers)
        if (reader.defaultFormat == "c")
            defaults += (defaults.empty() ? "" : " und ") + std::string(reader.name);
    return std::string(Usage)
           + "\n"
             "Wandelt die Zeichen einer Pixkor-Datei in Quelltext für C, Arduino und\n"
             "MicroPython oder in Steuerfolgen für Linux-Displays, liest Zeichen aus C-\n"
             "und Python-Quelltext und aus allem, was es selbst schreibt, in eine\n"
             "Pixkor-Datei ein oder zeigt sie im Terminal.\n"
             "\n"
             "EINGABE ist eine Pixkor-Datei, Lcddefchar-Zeilen, eine Zeichnung, charlcd-\n"
             "Folgen, Python- oder C/C++-Quelltext, erkannt am Inhalt; ohne EINGABE oder\n"
             "mit - liest das Programm die Standardeingabe. Mehrere Eingaben ergeben mit\n"
           + FormatsTakingSets() + " je Datei eine Tabelle, benannt nach der Datei:\n"
             "balken.lcd wird balken[0] bis balken[N-1].\n"
             "\n"
             "  --to FORMAT   auch --to=FORMAT:\n"
           + formats
           + "                Vorgabe: c für Eingaben in " + defaults
           + ", sonst pixkor\n"
             "  --style STIL  wie c und micropython die Zeilen schreiben:\n"
             "                " + styles + ";\n"
             "                0b ist in C erst ab C23 und in C++ ab C++14 Standard,\n"
             "                davor eine Erweiterung von gcc und clang\n"
             "  --name NAME   Name der Felder vor der Nummer des Zeichens\n"
             "                (Vorgabe pixkor: pixkor0 bis pixkor7)\n"
             "  --flash       c für den Flash eines AVR: const-Felder mit PROGMEM für\n"
             "                createChar_P; ohne --flash Felder im RAM für createChar\n"
             "  -o AUSGABE    in diese Datei schreiben statt auf die Standardausgabe;\n"
             "                die Eingabe selbst nur im Format der Eingabe\n"
             "  --            alles Weitere ist EINGABE, auch wenn es mit - beginnt\n"
             "  --help        diese Hilfe\n"
             "  --version     die Version\n"
             "\n"
             "Exit-Status: 0 gelungen, 1 Fehler beim Lesen, Umwandeln oder Schreiben,\n"
             "2 falscher Aufruf.\n";
}

int UsageError(const std::string &problem)
{
    WriteStandardError("pixkor-convert: " + problem + "\n" + std::string(Usage)
                       + "Mehr dazu: pixkor-convert --help\n");
    return ExitUsage;
}

// Reports a file problem as "pixkor-convert: NAME: SENTENCE REASON", with FileProblemText
// supplying the reason, and yields exit code 1.
int Failure(std::string_view name, std::string_view sentence, const FileResult &result)
{
    WriteStandardError("pixkor-convert: " + std::string(name) + ": " + std::string(sentence) + " "
                       + FileProblemText(result) + "\n");
    return ExitFailure;
}

// Writes help, version or conversion output; what names that text in the error message if writing
// fails.
int WriteOut(std::string_view text, std::string_view what)
{
    const FileResult written = WriteStandardOutput(text);
    return written ? ExitSuccess : Failure("Standardausgabe", "Die " + std::string(what) + " konnte nicht geschrieben werden:", written);
}

// Everything the argument loop collects before any file is touched.
struct CommandLine {
    ConvertOptions options;
    std::vector<std::string> inputs;   // none, or "-": standard input
    std::optional<std::string> output; // none or "-": standard output
};

} // namespace

int RunConvert(const std::vector<std::string> &arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string &argument = arguments[at];
        // An argument is an input after --, when it is "-" alone, or when it does not start with
        // -. So anything that looks like an option counts as an input once -- has been seen.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            line.inputs.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // --help and --version answer at once and ignore the arguments after them; an error in an
        // earlier argument would already have returned.
        if (argument == "--help")
            return WriteOut(Help(), "Hilfe");
        if (argument == "--version")
            return WriteOut("pixkor-convert " PIXKOR_VERSION "\n", "Version");
        if (argument == "--flash") {
            line.options.output.flash = true;
            continue;
        }
        // --to FORMAT and --to=FORMAT alike.
        std::string option = argument;
        std::optional<std::string> value;
        // Only long options split at "=". "-o=x" is not split and fails as the unknown option
        // "-o=x"; "--to=" gives an empty value.
        if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            option = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (option != "--to" && option != "--style" && option != "--name" && option != "-o")
            return UsageError("Unbekannte Option " + Quoted(option) + ".");
        // Without "=", the next argument is taken as the value even if it starts with -, so "-o
        // --flash" writes to a file named --flash.
        if (!value) {
            if (at + 1 == arguments.size())
                return UsageError(Quoted(option) + " braucht einen Wert.");
            value = arguments[++at];
        }
        if (option == "--to") {
            // Checked here so the error can list every format; Convert looks the name up again.
            if (!FindOutputFormat(*value)) {
                std::string names;
                for (const OutputFormat &format : OutputFormats)
                    names += (names.empty() ? "" : ", ") + std::string(format.name);
                return UsageError("Unbekanntes Format " + Quoted(*value) + "; es gibt " + names + ".");
            }
            // A repeated option overwrites the earlier value; the last one wins.
            line.options.format = *value;
        } else if (option == "--style") {
            const auto style = std::find_if(Styles.begin(), Styles.end(), [&](const Style &s) { return s.name == *value; });
            if (style == Styles.end()) {
                std::string names;
                for (const Style &s : Styles)
                    names += (names.empty() ? "" : ", ") + std::string(s.name);
                return UsageError("Unbekannter Stil " + Quoted(*value) + "; es gibt " + names + ".");
            }
            // Whether the style suits the format is left to Convert, because the format may still
            // come from a later --to or from the input's reader.
            line.options.output.style = style->style;
        } else if (option == "--name") {
            if (!IsName(*value))
                return UsageError(Quoted(*value)
                                  + " ist kein Name in C: Buchstaben, Ziffern und _, vorne keine Ziffer.");
            line.options.output.name = *value;
        } else {
            // An empty path, given as a separate empty argument, is refused in the same way as a
            // missing value.
            if (value->empty())
                return UsageError(Quoted(option) + " braucht einen Wert.");
            line.output = *value;
        }
    }
    if (line.inputs.empty())
        line.inputs.push_back("-");
    // Standard input can be read only once, so "-" may appear at most once among the inputs.
    if (std::count(line.inputs.begin(), line.inputs.end(), "-") > 1)
        return UsageError("Die Standardeingabe lässt sich nur einmal lesen.");

    // All inputs are read before any conversion starts, so a read failure on any input stops the
    // run with nothing written.
    std::vector<std::string> bytes(line.inputs.size());
    std::vector<ConvertInput> inputs;
    for (std::size_t i = 0; i < line.inputs.size(); ++i) {
        const bool fromStandardInput = line.inputs[i] == "-";
        const std::string name = fromStandardInput ? std::string(StandardInputName) : line.inputs[i];
        // LargestDefinitionFile is passed as the byte limit to both kinds of read; a failed read
        // is reported with its problem text and exit code 1.
        const FileResult read = fromStandardInput ? ReadStandardInput(LargestDefinitionFile, bytes[i])
                                                  : ReadWholeFile(line.inputs[i], LargestDefinitionFile, bytes[i]);
        if (!read)
            return Failure(name, "Die Datei konnte nicht gelesen werden:", read);
        inputs.push_back({bytes[i], name});
    }

    const Conversion conversion = Convert(inputs, line.options);
    // A refusal from Convert (an unknown format, a style or --flash the format does not take, or
    // two inputs with the same set name) is a usage error with code 2, and its messages become the
    // problem line.
    if (conversion.usage)
        return UsageError(conversion.messages);
    // Warnings are printed even when the conversion succeeds. On a read error they come before the
    // error, and the exit code is 1.
    if (!conversion.messages.empty())
        WriteStandardError(conversion.messages);
    if (!conversion.ok)
        return ExitFailure;

    // "-o -" means the same as no -o.
    if (!line.output || *line.output == "-")
        return WriteOut(conversion.output, "Ausgabe");
    // Refuses to write over an input unless the chosen format is that input's own reader's name.
    // For example, "pixkor-convert a.lcd -o a.lcd" is refused because a Pixkor file defaults to c,
    // while "--to pixkor a.lcd -o a.lcd" rewrites the file.
    for (const ConvertInput &input : inputs)
        if (input.name != StandardInputName && IsSameFile(input.name, *line.output)
            && ReaderFor(input.bytes).name != conversion.format)
            return UsageError(Quoted(*line.output) + " ist die Eingabe selbst; --to " + conversion.format
                              + " würde ihren Inhalt (" + std::string(ReaderFor(input.bytes).name)
                              + ") ersetzen. Bitte eine andere AUSGABE wählen.");
    const FileResult written = WriteWholeFile(*line.output, conversion.output);
    return written ? ExitSuccess : Failure(*line.output, "Die Datei konnte nicht gespeichert werden:", written);
}
