#pragma once

#include <QtGlobal>
#include <span>

namespace tallywick {

// One size of the program's icon: side x side premultiplied ARGB pixels, row after row.
struct IconPixels {
    int side;
    const quint32* pixels;
};

// Every size the window hands to the window system. The build writes them from the icon's
// PNG files, so that a start decodes no image.
std::span<const IconPixels> ProgramIconSizes();

} // namespace tallywick
