#include "definitionfile.h"

#include "definitionformat.h"

FileResult WriteDefinitionFileFrom(const GridSnapshot &grid, const std::string &path)
{
    if (path.empty())
        return {FileProblem::NotFound, {}};
    return WriteWholeFile(path, BuildDefinitionFile(grid));
}

FileResult ReadDefinitionFileInto(const std::string &path, GridSnapshot &grid)
{
    if (path.empty())
        return {FileProblem::NotFound, {}};
    std::string bytes;
    FileResult result = ReadWholeFile(path, LargestDefinitionFile, bytes);
    if (result)
        ReadDefinitionBytes(bytes, grid);
    return result;
}

std::string FileProblemText(const FileResult &result)
{
    switch (result.problem) {
    case FileProblem::None:
        return {};
    // Shown only after a Save (Load takes a missing file for a new name),
    // where the file itself need not exist: what is missing is a folder.
    case FileProblem::NotFound:
        return "Der Ordner existiert nicht.";
    case FileProblem::AccessDenied:
        return "Zugriff verweigert.";
    case FileProblem::InUse:
        return "Die Datei wird von einem anderen Programm verwendet.";
    case FileProblem::IsFolder:
        return "Das Ziel ist ein Ordner.";
    case FileProblem::NotPlainFile:
        return "Das Ziel ist keine gewöhnliche Datei.";
    case FileProblem::NoSpace:
        return "Kein Speicherplatz auf dem Datenträger.";
    case FileProblem::ReadOnlyFileSystem:
        return "Schreibgeschütztes Dateisystem.";
    case FileProblem::PathTooLong:
        return "Der Pfad ist zu lang.";
    case FileProblem::InvalidName:
        return "Der Dateiname ist ungültig.";
    case FileProblem::TooManyLinks:
        return "Zu viele Ebenen symbolischer Verknüpfungen.";
    case FileProblem::DeviceError:
        return "Lese- oder Schreibfehler auf dem Datenträger.";
    case FileProblem::TooLarge:
        return "Die Datei ist größer als 1 MiB.";
    case FileProblem::Other:
        break;
    }
    return result.systemText.empty() ? "Unbekannter Fehler." : result.systemText;
}
