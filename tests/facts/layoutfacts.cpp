// Writes what the window's test scripts need to know of the window as a file
// that bash sources: the window built by the program's own OpenMainWindow on
// the in-memory front-end with a toolbar of height 0, so that a script adds
// the height it measures to every y; the frames' captions and the names a
// screen reader gives the boxes, options and output box; the toolbar's
// pictures, labels and keys by button name, and its buttons' names in screen
// order; the pixels' pictures; the file dialogs' titles.
//
//   pixkor_layout_facts FILE

#include "definition/filecommands.h"
#include "editing/grid.h"
#include "shell/mainwindow.h"
#include "memoryfrontend.h"
#include "shell/startup.h"
#include "shell/toolbar.h"

#include <cctype>

#include <fstream>
#include <iostream>
#include <string>

namespace {

std::string Quoted(const std::string &text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Place(ControlHandle control)
{
    const Rect &place = Memory::ControlOf(control).rect;
    return "\"" + std::to_string(place.x) + " " + std::to_string(place.y) + " " + std::to_string(place.width) + " "
           + std::to_string(place.height) + "\"";
}

std::string AccessibleName(ControlHandle control)
{
    return Memory::ControlOf(control).accessibleName;
}

// The file of the picture loaded in the order-th place with that format.
std::string LoadedPicture(const std::string &format, int order)
{
    for (const std::string &call : Memory::Calls)
        if (call.starts_with("LoadPicture ") && call.ends_with(" " + format) && order-- == 0)
            return call.substr(12, call.size() - 12 - format.size() - 1);
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: pixkor_layout_facts FILE\n";
        return 2;
    }
    Memory::Reset();
    Memory::PicturesLoad = true;
    Memory::ToolbarHeight = 0;
    StartPixkor();

    std::ofstream facts(argv[1], std::ios::binary | std::ios::trunc);
    facts << "# Written by the build from the program's own window. Places are\n"
             "# \"x y width height\" in client pixels, y counted from the toolbar's\n"
             "# bottom edge.\n";
    facts << "WINDOW_TITLE=" << Quoted(Memory::Window.title) << "\n";
    facts << "CLIENT_WIDTH=" << Memory::Window.width << "\nCLIENT_HEIGHT=" << Memory::Window.height << "\n";
    facts << "IMAGE_GREEN=" << Quoted(LoadedPicture("Bitmap", 0)) << "\n";
    facts << "IMAGE_BLACK=" << Quoted(LoadedPicture("Bitmap", 1)) << "\n";
    facts << "LOAD_DIALOG_TITLE=" << Quoted(std::string(LoadDialogTitle)) << "\n";
    facts << "SAVE_DIALOG_TITLE=" << Quoted(std::string(SaveDialogTitle)) << "\n";
    facts << "declare -A FRAME INCLUDE_BOX ACTIVE_OPTION TOGGLE TOOLBAR_PICTURE TOOLBAR_LABEL\n";
    facts << "declare -A FRAME_CAPTION INCLUDE_BOX_NAME ACTIVE_OPTION_NAME\n";
    for (int segment = 0; segment < SegmentCount; ++segment) {
        facts << "FRAME[" << segment << "]=" << Place(SegmentFrames[segment]) << "\n";
        facts << "INCLUDE_BOX[" << segment << "]=" << Place(IncludeBoxes[segment]) << "\n";
        facts << "ACTIVE_OPTION[" << segment << "]=" << Place(ActiveOptions[segment]) << "\n";
        facts << "FRAME_CAPTION[" << segment << "]=" << Quoted(Memory::ControlOf(SegmentFrames[segment]).text) << "\n";
        facts << "INCLUDE_BOX_NAME[" << segment << "]=" << Quoted(AccessibleName(IncludeBoxes[segment])) << "\n";
        facts << "ACTIVE_OPTION_NAME[" << segment << "]=" << Quoted(AccessibleName(ActiveOptions[segment])) << "\n";
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column)
                facts << "TOGGLE[" << segment << "," << column << "," << row
                      << "]=" << Place(PixelButtons[segment][column][row]) << "\n";
    }
    facts << "OUTPUT_BOX=" << Place(OutputBox) << "\n";
    facts << "OUTPUT_BOX_NAME=" << Quoted(AccessibleName(OutputBox)) << "\n";
    // By the button's name, for instance TOOLBAR_PICTURE[copyAction].
    for (const Memory::ToolbarButton &button : Memory::ToolbarButtons)
        if (!button.name.empty())
            facts << "TOOLBAR_PICTURE[" << button.name << "]=" << Quoted(Memory::PicturePath(button.picture))
                  << "\nTOOLBAR_LABEL[" << button.name << "]=" << Quoted(button.label) << "\n";
    // Keys as xdotool names them, for instance TOOLBAR_KEY[copyAction]=ctrl+shift+c.
    facts << "declare -A TOOLBAR_KEY\nTOOLBAR_ORDER=(";
    for (const ToolbarEntry &entry : ToolbarEntries)
        if (entry.commandId != SeparatorId)
            facts << " " << entry.name;
    facts << " )\n";
    for (const ToolbarEntry &entry : ToolbarEntries)
        if (entry.key.letter)
            facts << "TOOLBAR_KEY[" << entry.name << "]=" << (entry.key.shift ? "ctrl+shift+" : "ctrl+")
                  << char(std::tolower(entry.key.letter)) << "\n";
    facts.close();
    return facts ? 0 : 1;
}
