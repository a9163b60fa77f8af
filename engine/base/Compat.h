#pragma once
// What the browser toolchain's standard library lacks: std::bit_cast and the
// floating-point std::to_chars / std::from_chars. engine::compat takes the standard
// function when the library has it and the portable one otherwise. The portable ones
// are always compiled, so the tests hold them to the standard ones.
//
// The text forms do not depend on the locale and read back to the same bits: saves
// and tables store numbers this way.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine::compat {
namespace portable {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

namespace detail {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsNanChar(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

inline bool StartsWithNoCase(const char* first, const char* last, const char* word) {
  for (; *word; ++word, ++first)
    if (first == last || (*first | 0x20) != *word) return false;
  return true;
}

// printf("%.*e") with '.' as the point. The C library rounds exactly, but it prints
// the locale's decimal point, which may be any bytes: whatever stands between the
// first digit and the next one is the point.
inline std::to_chars_result PrintScientific(char* first, char* last, double value, int precision) {
  if (!std::isfinite(value)) {
    const char* text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
    const size_t n = std::strlen(text);
    if (static_cast<size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, text, n);
    return {first + n, std::errc{}};
  }
  char local[128];
  std::string large;
  const int n = std::snprintf(local, sizeof local, "%.*e", precision, value);
  if (n < 0) return {last, std::errc::value_too_large};
  const char* in = local;
  if (static_cast<size_t>(n) >= sizeof local) {
    large.resize(static_cast<size_t>(n) + 1);
    std::snprintf(large.data(), large.size(), "%.*e", precision, value);
    in = large.data();
  }
  const char* const end = in + n;
  char* out = first;
  const auto put = [&](char c) {
    if (out == last) return false;
    *out++ = c;
    return true;
  };
  if (*in == '-' && !put(*in++)) return {last, std::errc::value_too_large};
  if (!put(*in++)) return {last, std::errc::value_too_large};
  if (*in != 'e') {
    while (!IsDigit(*in)) ++in;
    if (!put('.')) return {last, std::errc::value_too_large};
  }
  for (; in != end; ++in)
    if (!put(*in)) return {last, std::errc::value_too_large};
  return {out, std::errc{}};
}

// Adds one to the last digit of "d.ddde+XX" in place; false when that would carry past
// the first digit.
inline bool IncrementLastDigit(char* text, const char* end) {
  char* p = text;
  while (p != end && *p != 'e') ++p;
  while (p != text) {
    --p;
    if (*p == '.') continue;
    if (*p != '9') {
      ++*p;
      return true;
    }
    *p = '0';
  }
  return false;
}

inline constexpr long long kExponentCap = 1'000'000'000'000'000;

}  // namespace detail

// std::from_chars for float and double in the general format: an optional '-',
// digits with an optional point and exponent, "inf", "infinity" or "nan(...)".
template <class T>
  requires std::is_same_v<T, float> || std::is_same_v<T, double>
std::from_chars_result from_chars(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (detail::StartsWithNoCase(p, last, "inf")) {
    p += detail::StartsWithNoCase(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc{}};
  }
  if (detail::StartsWithNoCase(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && detail::IsNanChar(*q)) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = std::copysign(std::numeric_limits<T>::quiet_NaN(), negative ? T(-1) : T(1));
    return {p, std::errc{}};
  }

  // The number is rewritten as integer digits and an exponent, "[-]DIGITSeEXP": with
  // no decimal point in it, strtod reads it the same in every locale.
  std::string text = negative ? "-" : "";
  bool nonZero = false;
  long long digits = 0;
  long long exponent = 0;
  const auto takeDigit = [&](char c) {
    ++digits;
    if (c == '0' && !nonZero) return;  // leading zeros
    nonZero = nonZero || c != '0';
    text.push_back(c);
  };
  for (; p != last && detail::IsDigit(*p); ++p) takeDigit(*p);
  if (p != last && *p == '.') {
    for (++p; p != last && detail::IsDigit(*p); ++p) {
      takeDigit(*p);
      --exponent;
    }
  }
  if (digits == 0) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool negativeExp = q != last && *q == '-';
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && detail::IsDigit(*q)) {
      long long written = 0;  // clamped: far beyond any double's range already
      for (; q != last && detail::IsDigit(*q); ++q)
        if (written < detail::kExponentCap) written = written * 10 + (*q - '0');
      exponent += negativeExp ? -written : written;
      p = q;
    }
  }
  if (!nonZero) {
    value = negative ? -T(0) : T(0);
    return {p, std::errc{}};
  }
  text.append("e").append(std::to_string(exponent));
  T parsed;
  if constexpr (std::is_same_v<T, float>) parsed = std::strtof(text.c_str(), nullptr);
  else parsed = std::strtod(text.c_str(), nullptr);
  if (std::isinf(parsed) || parsed == 0) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc{}};
}

// std::to_chars(first, last, value, std::chars_format::scientific, precision).
inline std::to_chars_result to_chars_scientific(char* first, char* last, double value, int precision) {
  return detail::PrintScientific(first, last, value, precision);
}

// std::to_chars(first, last, value, std::chars_format::scientific): the fewest digits
// that read back as the same double, the nearest of them when there are several.
inline std::to_chars_result to_chars_scientific(char* first, char* last, double value) {
  if (!std::isfinite(value)) return detail::PrintScientific(first, last, value, 0);
  const double magnitude = std::fabs(value);
  char text[32];
  const auto readsBack = [&](const char* end) {
    double back = 0;
    from_chars(text, end, back);
    return back == magnitude;
  };
  const char* end = text;
  for (int precision = 0; precision < std::numeric_limits<double>::max_digits10; ++precision) {
    end = detail::PrintScientific(text, text + sizeof text, magnitude, precision).ptr;
    if (readsBack(end)) break;
    // The printed digits are the nearest ones. Just above a power of two the doubles
    // lie twice as far apart as below it, so the next digits up may read back when
    // the nearest, below, do not.
    double nearest = 0;
    from_chars(text, end, nearest);
    if (nearest < magnitude && detail::IncrementLastDigit(text, end) && readsBack(end)) break;
  }
  const auto n = static_cast<size_t>(end - text) + (std::signbit(value) ? 1 : 0);
  if (static_cast<size_t>(last - first) < n) return {last, std::errc::value_too_large};
  if (std::signbit(value)) *first++ = '-';
  std::memcpy(first, text, static_cast<size_t>(end - text));
  return {first + (end - text), std::errc{}};
}

}  // namespace portable

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
using portable::bit_cast;
#endif

#if defined(__cpp_lib_to_chars)
template <class T>
  requires std::is_same_v<T, float> || std::is_same_v<T, double>
std::from_chars_result from_chars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}
inline std::to_chars_result to_chars_scientific(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
inline std::to_chars_result to_chars_scientific(char* first, char* last, double value) {
  return std::to_chars(first, last, value, std::chars_format::scientific);
}
#else
using portable::from_chars;
using portable::to_chars_scientific;
#endif

// Integers are in every library; this lets one call site read any number type.
template <class T>
  requires std::is_integral_v<T>
std::from_chars_result from_chars(const char* first, const char* last, T& value, int base = 10) {
  return std::from_chars(first, last, value, base);
}

}  // namespace engine::compat
