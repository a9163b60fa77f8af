#include "engine/ui/RightToLeft.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Forms of U+0621..U+064A in Presentation Forms-B: isolated, final, initial, medial
// (0 where the letter has none: it joins only to the letter before it, or not at all).
struct Forms {
  char32_t isolated, final, initial, medial;
};
constexpr Forms kForms[] = {
    {0xFE80, 0, 0, 0},                   // 0621 hamza
    {0xFE81, 0xFE82, 0, 0},              // 0622 alef with madda
    {0xFE83, 0xFE84, 0, 0},              // 0623 alef with hamza above
    {0xFE85, 0xFE86, 0, 0},              // 0624 waw with hamza
    {0xFE87, 0xFE88, 0, 0},              // 0625 alef with hamza below
    {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},    // 0626 yeh with hamza
    {0xFE8D, 0xFE8E, 0, 0},              // 0627 alef
    {0xFE8F, 0xFE90, 0xFE91, 0xFE92},    // 0628 beh
    {0xFE93, 0xFE94, 0, 0},              // 0629 teh marbuta
    {0xFE95, 0xFE96, 0xFE97, 0xFE98},    // 062A teh
    {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},    // 062B theh
    {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},    // 062C jeem
    {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},    // 062D hah
    {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},    // 062E khah
    {0xFEA9, 0xFEAA, 0, 0},              // 062F dal
    {0xFEAB, 0xFEAC, 0, 0},              // 0630 thal
    {0xFEAD, 0xFEAE, 0, 0},              // 0631 reh
    {0xFEAF, 0xFEB0, 0, 0},              // 0632 zain
    {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},    // 0633 seen
    {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},    // 0634 sheen
    {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},    // 0635 sad
    {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},    // 0636 dad
    {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},    // 0637 tah
    {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},    // 0638 zah
    {0xFEC9, 0xFECA, 0xFECB, 0xFECC},    // 0639 ain
    {0xFECD, 0xFECE, 0xFECF, 0xFED0},    // 063A ghain
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},  // 063B..063F
    {0x0640, 0x0640, 0x0640, 0x0640},    // 0640 tatweel
    {0xFED1, 0xFED2, 0xFED3, 0xFED4},    // 0641 feh
    {0xFED5, 0xFED6, 0xFED7, 0xFED8},    // 0642 qaf
    {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},    // 0643 kaf
    {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},    // 0644 lam
    {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},    // 0645 meem
    {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},    // 0646 noon
    {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},    // 0647 heh
    {0xFEED, 0xFEEE, 0, 0},              // 0648 waw
    {0xFEEF, 0xFEF0, 0, 0},              // 0649 alef maksura
    {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},    // 064A yeh
};

const Forms* FormsOf(char32_t c) {
  if (c < 0x0621 || c > 0x064A) return nullptr;
  const Forms& f = kForms[c - 0x0621];
  return f.isolated ? &f : nullptr;
}

bool IsMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }  // vowel signs: joining skips them
bool IsArabic(char32_t c) { return (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFE70 && c <= 0xFEFF); }
// Written left to right inside a right-to-left line: digits and Latin (and CJK) letters.
bool IsLeftToRight(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c < 0x0590);
}

// The lam-alef ligature for alef `a` after lam: isolated and final forms.
std::pair<char32_t, char32_t> LamAlef(char32_t a) {
  switch (a) {
    case 0x0622: return {0xFEF5, 0xFEF6};
    case 0x0623: return {0xFEF7, 0xFEF8};
    case 0x0625: return {0xFEF9, 0xFEFA};
    case 0x0627: return {0xFEFB, 0xFEFC};
    default: return {0, 0};
  }
}

std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (n == 1 || i + n > s.size()) {
      out.push_back(b < 0x80 ? b : 0xFFFD);
      ++i;
      continue;
    }
    char32_t c = b & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (const char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Each letter in its joined form, in logical order.
std::u32string Join(const std::u32string& text) {
  std::u32string out;
  const auto neighbour = [&](size_t i, int step) -> const Forms* {
    for (auto k = static_cast<std::ptrdiff_t>(i) + step; k >= 0 && k < static_cast<std::ptrdiff_t>(text.size()); k += step) {
      if (IsMark(text[static_cast<size_t>(k)])) continue;
      return FormsOf(text[static_cast<size_t>(k)]);
    }
    return nullptr;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const Forms* self = FormsOf(c);
    if (!self) {
      out.push_back(c);
      continue;
    }
    const Forms* before = neighbour(i, -1);
    const bool joinsBefore = before && before->initial && self->final;  // the letter before joins on to this one
    if (c == 0x0644 && i + 1 < text.size() && LamAlef(text[i + 1]).first) {
      const auto [isolated, final] = LamAlef(text[++i]);
      out.push_back(joinsBefore ? final : isolated);
      continue;
    }
    const Forms* after = neighbour(i, +1);
    const bool joinsAfter = self->initial && after && after->final;
    out.push_back(joinsBefore ? (joinsAfter ? self->medial : self->final) : (joinsAfter ? self->initial : self->isolated));
  }
  return out;
}

char32_t Mirrored(char32_t c) {
  switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '<': return '>';
    case '>': return '<';
    default: return c;
  }
}

}  // namespace

bool HasRightToLeft(std::string_view utf8) {
  // Arabic letters are two bytes led by 0xD8..0xDB, presentation forms three led by 0xEF 0xB9..0xBB.
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b >= 0xD8 && b <= 0xDB) return true;
    if (b == 0xEF && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0xB9 &&
        static_cast<unsigned char>(utf8[i + 1]) <= 0xBB)
      return true;
  }
  return false;
}

std::string DisplayOrder(std::string_view logicalLine) {
  if (!HasRightToLeft(logicalLine)) return std::string(logicalLine);
  const std::u32string joined = Join(Decode(logicalLine));
  // Runs that read left to right (digits and Latin words, with what joins them inside:
  // "1.5", "3:20", "A-1") keep their order; everything else is reversed.
  std::u32string out;
  out.reserve(joined.size());
  size_t i = joined.size();
  while (i > 0) {
    if (!IsLeftToRight(joined[i - 1])) {
      out.push_back(Mirrored(joined[--i]));
      continue;
    }
    size_t start = i - 1;
    while (start > 0 && (IsLeftToRight(joined[start - 1]) ||
                         (start > 1 && IsLeftToRight(joined[start - 2]) &&
                          (joined[start - 1] == '.' || joined[start - 1] == ',' || joined[start - 1] == ':' ||
                           joined[start - 1] == '-' || joined[start - 1] == ' ') &&
                          !IsArabic(joined[start - 1]))))
      --start;
    out.append(joined, start, i - start);
    i = start;
  }
  return Encode(out);
}

}  // namespace engine
