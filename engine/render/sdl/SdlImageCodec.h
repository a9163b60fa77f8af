#pragma once
// Images through SDL_image: any format it reads, PNG out.
#include <memory>

#include "engine/render/ImageCodec.h"

namespace engine {

std::unique_ptr<ImageCodec> MakeSdlImageCodec();

}  // namespace engine
