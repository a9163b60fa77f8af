#pragma once
// The browser's font rasteriser: TrueType outlines drawn by stb_truetype (Debian's
// libstb-dev, compiled in). Sizes follow the desktop's: a face of pixel size N has an
// em of N pixels, lines are ascent to descent high and line skip adds the line gap.
// Bold and italic are synthesised (a widened stroke, a slant), as the desktop does for
// fonts without such faces.
#include <memory>

#include "engine/ui/FontRasterizer.h"

namespace engine {

std::unique_ptr<FontRasterizer> MakeStbFontRasterizer();

}  // namespace engine
