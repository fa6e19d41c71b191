#include "filecommands.h"

#include "../editing/grid.h"
#include "definitionfile.h"

#include <vector>

const std::array<FileType, 4> FileTypes = {{
    {"Include-Dateien (*.inc)", "*.inc"},
    {"Include-Dateien (*.include)", "*.include"},
    {"Pixkor-Dateien (*.lcd)", "*.lcd"},
    {"Alle Dateien (*.*)", "*.*"},
}};
const std::string_view LoadDialogTitle = "Bitte Datei zum Laden auswählen";
const std::string_view SaveDialogTitle = "Bitte Datei zum Speichern auswählen";

namespace {

// Longer paths are shortened in their middle, so that the message box keeps
// a normal size.
constexpr std::size_t LongestShownPath = 100;

void ReportFileError(std::string_view sentence, const std::string &path, const FileResult &result)
{
    ShowMessage(MessageIcon::Warning, "Fehler",
                std::string(sentence) + '\n' + ShortenedPath(path, LongestShownPath) + '\n' + FileProblemText(result));
}

void WriteCurrentFile()
{
    const FileResult result = WriteDefinitionFile();
    if (!result)
        ReportFileError("Die Datei konnte nicht gespeichert werden:", CurrentFileName, result);
}

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

// Counted in characters, not bytes, and never cut inside one.
std::string ShortenedPath(const std::string &path, std::size_t longest)
{
    std::vector<std::size_t> starts; // where each character begins
    for (std::size_t at = 0; at < path.size(); ++at)
        if (!IsContinuationByte(path[at]))
            starts.push_back(at);
    if (starts.size() <= longest || longest < 3)
        return path;
    const std::size_t tail = (longest - 1) / 2;
    const std::size_t head = longest - 1 - tail;
    return path.substr(0, starts[head]) + "…" + path.substr(starts[starts.size() - tail]);
}

FileResult WriteDefinitionFile()
{
    return WriteDefinitionFileFrom(TakeGridSnapshot(), CurrentFileName);
}

FileResult ReadDefinitionFile(const std::string &path)
{
    GridSnapshot grid = TakeGridSnapshot();
    FileResult result = ReadDefinitionFileInto(path, grid);
    if (result)
        ApplyGridSnapshot(grid);
    return result;
}

void LoadCommand()
{
    const std::string previous = CurrentFileName;
    CurrentFileName = ChooseFileToLoad(LoadDialogTitle, FileTypes);
    if (CurrentFileName.empty())
        return;
    const FileResult result = ReadDefinitionFile(CurrentFileName);
    // A name that does not exist yet stays the current file: Save creates it.
    if (result || result.problem == FileProblem::FileNotFound || result.problem == FileProblem::FolderNotFound)
        return;
    // The grid is still what it was, and so is its file: a following Save
    // must not overwrite what the user meant to load.
    const std::string path = CurrentFileName;
    CurrentFileName = previous;
    ReportFileError("Die Datei konnte nicht gelesen werden:", path, result);
}

void SaveCommand()
{
    if (CurrentFileName.empty())
        return SaveAsCommand();
    WriteCurrentFile();
}

void SaveAsCommand()
{
    CurrentFileName = ChooseFileToSave(SaveDialogTitle, FileTypes);
    if (CurrentFileName.empty()) {
        ShowMessage(MessageIcon::None, "Information", "Keine Datei ausgewählt");
        return;
    }
    WriteCurrentFile();
}
