#pragma once
// The browser's image codec: PNG decoded by stb_image and written by stb_image_write
// (Debian's libstb-dev, compiled in), so no image library has to be ported.
#include <memory>

#include "engine/render/ImageCodec.h"

namespace engine {

std::unique_ptr<ImageCodec> MakeStbImageCodec();

}  // namespace engine
