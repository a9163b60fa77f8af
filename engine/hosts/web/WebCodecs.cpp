/*
 * Installs all three decoders unconditionally, where the desktop's version keeps any that are
 * already there.
 */
#include "engine/hosts/web/WebCodecs.h"

#include "engine/audio/stb/StbVorbisDecoder.h"
#include "engine/render/stb/StbImageCodec.h"
#include "engine/ui/stb/StbFontRasterizer.h"

namespace engine {

void InstallWebCodecs() {
  InstallImageCodec(MakeStbImageCodec());
  InstallFontRasterizer(MakeStbFontRasterizer());
  InstallOggDecoder(&DecodeOggWithStbVorbis);
}

}  // namespace engine
