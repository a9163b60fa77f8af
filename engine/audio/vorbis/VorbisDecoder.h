#pragma once
// Ogg Vorbis through libvorbisfile, decoded from memory.
#include "engine/audio/SoundDecoder.h"

namespace engine {

DecodedSound DecodeOggWithVorbisfile(std::span<const uint8_t> bytes);

}  // namespace engine
