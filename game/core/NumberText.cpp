/*
 * Writes and reads numbers with characters chosen here, so the locale plays no part. Both writers
 * take a digit string and an exponent from DigitsOf: General places the point among the shortest
 * digits, while Fixed takes 15 digits and rounds them itself as text. TryParse checks the shape by
 * hand, builds a plain copy without sign or commas and leaves the conversion to from_chars. No
 * state is kept between calls.
 */
#include "game/core/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Compat.h"

namespace {

// Decimal digits d1 d2 ... dn and exponent e, meaning 0.d1d2...dn × 10^e.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// The digits of |value| (finite, non-zero) in scientific form; precision < 0 for
// the shortest round-trip digits.
Digits DigitsOf(double value, int precision) {
  std::array<char, 64> buf{};
  const auto r = precision < 0
                     ? engine::compat::to_chars_scientific(buf.data(), buf.data() + buf.size(), std::fabs(value))
                     : engine::compat::to_chars_scientific(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                                           precision);
  const std::string_view text(buf.data(), static_cast<size_t>(r.ptr - buf.data()));
  const size_t e = text.find('e');
  Digits d;
  for (char c : text.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  int exp10 = 0;
  // from_chars takes a minus but no plus, so a plus is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exp10);
  // One more than the scientific exponent, as the point sits before the first digit: 150 prints as
  // 1.5e+02 and becomes digits 15 with exponent 3.
  d.exponent = exp10 + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

// A fixed set, because std::isspace follows the C locale and is undefined for negative char
// values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string NumberText::General(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  const Digits d = DigitsOf(value, -1);
  std::string out = value < 0 ? "-" : "";
  const int sciExp = d.exponent - 1;
  if (sciExp >= 15 || sciExp < -4) {
    out += d.digits[0];
    if (d.digits.size() > 1) out.append(".").append(d.digits, 1);
    out += sciExp < 0 ? "E-" : "E+";
    const int mag = std::abs(sciExp);
    if (mag < 10) out += '0';
    out += std::to_string(mag);
    return out;
  }
  if (d.exponent <= 0) {
    // 0.0001 has digits 1 and exponent -3, so three zeros go in after the point.
    out.append("0.").append(static_cast<size_t>(-d.exponent), '0').append(d.digits);
  } else if (static_cast<size_t>(d.exponent) >= d.digits.size()) {
    out += d.digits + std::string(static_cast<size_t>(d.exponent) - d.digits.size(), '0');
  } else {
    const auto point = static_cast<size_t>(d.exponent);
    out.append(d.digits, 0, point).append(".").append(d.digits, point);
  }
  return out;
}

// decimals must not be negative, as it is cast to size_t for string lengths.
std::string NumberText::Fixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Digits before the point and after it, rounded at `decimals` places.
  std::string whole = "0";
  std::string frac(static_cast<size_t>(decimals), '0');
  if (value != 0) {
    // For 1.005 at 2 places the 15 digits shrink to 1005 with exponent 1, so keep is 3 and the
    // grid is 100. The next digit, 5, rounds it up to 101, which splits into 1 and 01.
    const Digits d = DigitsOf(value, 14);
    // Place the digits on a fixed grid: position i has weight 10^(exponent-1-i).
    const int keep = d.exponent + decimals;  // digits that survive rounding
    std::string grid;
    // A negative keep means the value is under a tenth of the last place, so the grid stays empty
    // and the result is zero. At keep 0 the first digit still decides: 0.006 at 2 places gives
    // 0.01.
    if (keep >= 0) {
      grid = d.digits.substr(0, static_cast<size_t>(std::min<int>(keep, static_cast<int>(d.digits.size()))));
      grid.resize(static_cast<size_t>(keep), '0');
      const bool roundUp = static_cast<size_t>(keep) < d.digits.size() && d.digits[static_cast<size_t>(keep)] >= '5';
      if (roundUp) {
        int i = keep - 1;
        // Carries through nines: 9.999 at 2 places has the grid 999, which turns to 000 and gains
        // a leading 1, giving 10.00.
        for (; i >= 0 && grid[static_cast<size_t>(i)] == '9'; --i) grid[static_cast<size_t>(i)] = '0';
        if (i >= 0) ++grid[static_cast<size_t>(i)];
        else grid.insert(grid.begin(), '1');
      }
    }
    // grid holds every digit down to 10^-decimals; split it at the point.
    if (grid.size() < static_cast<size_t>(decimals) + 1)
      grid.insert(0, static_cast<size_t>(decimals) + 1 - grid.size(), '0');
    whole = grid.substr(0, grid.size() - static_cast<size_t>(decimals));
    frac = grid.substr(grid.size() - static_cast<size_t>(decimals));
    while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
  }
  // Tested after rounding, so -0.001 at 2 places prints 0.00 without a minus.
  const bool zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
  std::string out = value < 0 && !zero ? "-" : "";
  out += whole;
  if (decimals > 0) out.append(".").append(frac);
  return out;
}

bool NumberText::TryParse(std::string_view text, double& value) {
  // value is written only on success, so the caller's earlier value stays when this returns false.
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  std::string_view s = text.substr(b, e - b);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (EqualsNoCase(s, "infinity")) {
    value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  if (EqualsNoCase(s, "nan")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }

  // Copy the number without group separators and check its shape on the way.
  std::string clean;
  size_t i = 0;
  int wholeDigits = 0, fracDigits = 0;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      clean.push_back(s[i]);
      ++wholeDigits;
    } else if (s[i] == ',' && wholeDigits > 0) {
      // Group sizes are not checked: 1,23 reads as 123. A comma before the first digit ends the
      // scan and the text fails.
      continue;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    clean.push_back('.');
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      clean.push_back(s[i]);
      ++fracDigits;
    }
  }
  // Either side of the point may be empty, as in "5." or ".5", but not both.
  if (wholeDigits + fracDigits == 0) return false;
  long exponent = 0;  // clamped: anything this large already overflows
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    const bool negativeExp = j < s.size() && s[j] == '-';
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t firstDigit = j;
    for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) exponent = std::min(exponent * 10 + (s[j] - '0'), 100000L);
    if (j == firstDigit) return false;
    if (negativeExp) exponent = -exponent;
    clean.append("e").append(std::to_string(exponent));
    i = j;
  }
  if (i != s.size()) return false;

  double parsed = 0;
  const auto r = engine::compat::from_chars(clean.data(), clean.data() + clean.size(), parsed);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large becomes infinity, too small zero: compare the position of the first
    // significant digit with the decimal point.
    const size_t point = clean.find_first_of(".e");
    const size_t lead = clean.find_first_not_of("0.");
    const long wholeLen = static_cast<long>(point == std::string::npos ? clean.size() : point);
    // from_chars does not say which end of the range was passed. magnitude is the power of ten
    // once the number is written as 0.d1d2...: 1e400 gives 400 + 1 = 401 and so infinity,
    // 0.001e-400 gives -400 + 1 - 4 + 1 = -402 and so zero.
    const long magnitude = exponent + (static_cast<long>(lead) < wholeLen ? wholeLen - static_cast<long>(lead)
                                                                           : wholeLen - static_cast<long>(lead) + 1);
    parsed = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (r.ec != std::errc{}) {
    return false;
  }
  value = negative ? -parsed : parsed;
  return true;
}
