#pragma once

// The program's start between the toolkit's own start and its event loop.

#include "../platform/frontend.h"
#include "toolbar.h"

#include <array>
#include <string_view>

// The pixels' off and on pictures, files in the working directory; the build
// names them (PIXKOR_IMAGE_GREEN, PIXKOR_IMAGE_BLACK).
constexpr std::string_view ImageGreenFile = PIXKOR_IMAGE_GREEN;
constexpr std::string_view ImageBlackFile = PIXKOR_IMAGE_BLACK;

extern PictureHandle ImageGreen;
extern PictureHandle ImageBlack;
// By screen place, as ToolbarEntries; the separator's stays empty.
extern std::array<PictureHandle, ToolbarEntries.size()> ToolbarPictures;

// Tables, pictures, the window, and the on picture of every pixel toggle, in
// that order. The toolkit must be ready; the event loop comes after.
void StartPixkor();

// StartPixkor, then the event loop; the program's exit code.
int RunPixkor();
