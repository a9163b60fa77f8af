#pragma once
// The browser build's decoders, all from Debian's libstb-dev (compiled in): PNG images,
// TrueType fonts and Ogg Vorbis sounds. Installs them into the engine's seams.
namespace engine {

void InstallWebCodecs();

}  // namespace engine
