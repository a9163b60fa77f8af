#pragma once
// Ogg Vorbis through stb_vorbis (Debian's libstb-dev, compiled in), decoded from memory:
// the browser's OggDecoder. Install with InstallOggDecoder(&DecodeOggWithStbVorbis).
#include "engine/audio/SoundDecoder.h"

namespace engine {

DecodedSound DecodeOggWithStbVorbis(std::span<const uint8_t> bytes);

}  // namespace engine
