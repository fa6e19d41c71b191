/*
 * Loads the pictures and builds the window in a fixed order: the toolbar pictures and the pixels'
 * off picture must exist before the window creates the controls that use them, and the on picture
 * goes onto each toggle only once they all exist.
 */
#include "startup.h"

#include "../editing/grid.h"
#include "mainwindow.h"

PictureHandle ImageGreen = nullptr;
PictureHandle ImageBlack = nullptr;
std::array<PictureHandle, ToolbarEntries.size()> ToolbarPictures{};

namespace {

// The toolbar's pictures in the order of their command ids, the off picture
// of the pixels right after the first.
void LoadToolbarPictures()
{
    // Ids are walked upward until ToolbarPlaceOf finds none, so loading stops at the first id with
    // no row.
    for (int commandId = 0;; ++commandId) {
        const int place = ToolbarPlaceOf(commandId);
        if (place < 0)
            return;
        ToolbarPictures[place] = LoadPicture(ToolbarPictureFolder, ToolbarEntries[place].picture, PictureFormat::Icon);
        if (commandId == NewId)
            ImageGreen = LoadPicture({}, ImageGreenFile, PictureFormat::Bitmap);
    }
}

} // namespace

void StartPixkor()
{
    CreateGridTables();
    // Reset so that no handle from an earlier start survives into this one.
    ImageGreen = ImageBlack = nullptr;
    ToolbarPictures.fill(nullptr);
    LoadToolbarPictures();

    OpenMainWindow();

    ImageBlack = LoadPicture({}, ImageBlackFile, PictureFormat::Bitmap);
    for (int segment = 0; segment < SegmentCount; ++segment)
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column)
                SetPressedPicture(PixelButtons[segment][column][row], ImageBlack);
}

int RunPixkor()
{
    StartPixkor();
    RunEventLoop();
    return 0;
}
