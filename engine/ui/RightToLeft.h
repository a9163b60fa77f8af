#pragma once
// Arabic on a line, as a font without a shaping engine draws it (stb_truetype in the
// browser, SDL_ttf used as it is on the desktop): each letter takes its joined form from
// Arabic Presentation Forms-B (isolated, initial, medial or final, lam-alef as one
// ligature), and the line is put in display order, right to left, with runs of digits
// and Latin letters kept left to right and brackets mirrored. A line without Arabic
// comes back as it is. Enough for the game's own words; not a full bidirectional
// algorithm (no embedding levels, no marks, no vowel signs placed).
#include <string>
#include <string_view>

namespace engine {

// True when the text holds an Arabic letter.
bool HasRightToLeft(std::string_view utf8);
// The line as it is drawn from left to right.
std::string DisplayOrder(std::string_view logicalLine);

}  // namespace engine
