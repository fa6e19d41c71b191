/*
 * Connects the byte format to the system's file layer. Writing builds the whole file text from a
 * grid value and passes it to WriteWholeFile. Reading takes at most LargestDefinitionFile bytes
 * with pipes refused, checks with HoldsDefinitions, and only then applies the bytes onto the grid.
 * FileProblemText turns any FileResult into a German sentence for the message box.
 */
#include "definitionfile.h"

#include "definitionformat.h"

FileResult WriteDefinitionFileFrom(const GridSnapshot &grid, const std::string &path)
{
    // An empty path is reported as FileNotFound without asking the system, with system number 0.
    if (path.empty())
        return {FileProblem::FileNotFound, 0};
    return WriteWholeFile(path, BuildDefinitionFile(grid));
}

FileResult ReadDefinitionFileInto(const std::string &path, GridSnapshot &grid)
{
    if (path.empty())
        return {FileProblem::FileNotFound, 0};
    std::string bytes;
    // The bytes go into a local string first, so the grid stays untouched until the content has
    // passed the check below.
    FileResult result = ReadWholeFile(path, LargestDefinitionFile, bytes, Pipes::Refused);
    if (!result)
        return result;
    // A file that reads fine but holds neither header nor definition line fails here with system
    // number 0, and the grid keeps its state.
    if (!HoldsDefinitions(bytes))
        return {FileProblem::NotDefinitionFile, 0};
    // ReadDefinitionBytes accepts any bytes, so past the check the read cannot fail and the
    // successful result is returned.
    ReadDefinitionBytes(bytes, grid);
    return result;
}

std::string FileProblemText(const FileResult &result)
{
    switch (result.problem) {
    case FileProblem::None:
        return {};
    case FileProblem::FileNotFound:
        return "Die Datei existiert nicht.";
    case FileProblem::FolderNotFound:
        return "Der Ordner existiert nicht.";
    case FileProblem::CannotCreate:
        return "Die Datei kann auf diesem Laufwerk nicht angelegt werden.";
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
    case FileProblem::NameTooLong:
        return "Der Name ist für dieses Laufwerk zu lang.";
    case FileProblem::InvalidName:
        return "Der Name ist auf diesem Laufwerk nicht erlaubt.";
    case FileProblem::TooManyLinks:
        return "Zu viele Ebenen symbolischer Verknüpfungen.";
    case FileProblem::DeviceError:
        return "Lese- oder Schreibfehler auf dem Datenträger.";
    case FileProblem::PipeClosed:
        return "Das lesende Programm hat die Verbindung geschlossen.";
    case FileProblem::TooLarge:
        // The sentence names the limit LargestDefinitionFile, 1 << 20 = 1048576 bytes; if the
        // limit changes, this text must change with it.
        return "Die Datei ist größer als 1 MiB.";
    case FileProblem::NotDefinitionFile:
        return "Das ist keine Definitionsdatei: Sie enthält weder die Kopfzeile noch eine Zeile „Lcddefchar“.";
    case FileProblem::Other:
        break;
    }
    // Never the system's own text: that comes in the system's language, or
    // in English.
    return "Unbekannter Fehler des Systems (Nummer " + std::to_string(result.systemError) + ").";
}
