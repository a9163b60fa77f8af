// The portable stand-ins must give the standard functions' answers bit for bit: the
// browser build runs them where this build runs the standard library.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Compat.h"
#include "support/TempDir.h"

namespace portable = engine::compat::portable;

namespace {

// The reference answer. A negative precision picks the overload that writes the shortest digits
// which read back as the same value. The longest text asked for here, precision 40 with a sign and
// a three-digit exponent, takes 48 characters and fits the buffer.
std::string StandardText(double v, int precision) {
  char buf[64];
  const auto r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                               : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
  return {buf, r.ptr};
}

std::string PortableText(double v, int precision) {
  char buf[64];
  const auto r = precision < 0 ? portable::to_chars_scientific(buf, buf + sizeof buf, v)
                               : portable::to_chars_scientific(buf, buf + sizeof buf, v, precision);
  EXPECT_EQ(r.ec, std::errc{});
  return {buf, r.ptr};
}

// Values where shortest digits are hard: powers of two (uneven neighbours), the
// extremes, halfway cases, and a fixed spread of arbitrary bit patterns.
std::vector<double> HardDoubles() {
  std::vector<double> out = {0.0, -0.0, 0.1, 0.1 + 0.2, 1e23, 9007199254740993.0, 5e-324,
                             std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
  // These run from the smallest subnormal to the largest power of two a double can hold, and ldexp
  // gives each one exactly.
  for (int e = -1074; e <= 1023; ++e) out.push_back(std::ldexp(1.0, e));
  // The seed is fixed and the standard defines this generator's output, so a failing value turns
  // up again on the next run.
  std::mt19937_64 bits(7);
  for (int i = 0; i < 5000; ++i) {
    const double d = portable::bit_cast<double>(bits());
    if (!std::isnan(d)) out.push_back(d);
    // A float widened to double has its low 29 mantissa bits clear, a kind of value that random
    // 64-bit patterns hardly ever give.
    out.push_back(portable::bit_cast<float>(static_cast<uint32_t>(bits())));
  }
  return out;
}

template <class T>
void ExpectSameParse(const std::string& text) {
  // Both results start at -7, because from_chars leaves its output alone when it fails. A portable
  // version that wrote something on "." or "1e400" would then differ from the standard one.
  T standard = T(-7), ours = T(-7);
  const auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
  const auto p = portable::from_chars(text.data(), text.data() + text.size(), ours);
  // Comparing how much was consumed catches wrong stops: "1ex" must end after the "1", not after
  // the "e".
  EXPECT_EQ(p.ptr - text.data(), s.ptr - text.data()) << '"' << text << '"';
  EXPECT_EQ(p.ec, s.ec) << '"' << text << '"';
  // 0.0 and -0.0 compare equal, so the sign needs its own check.
  EXPECT_EQ(std::signbit(ours), std::signbit(standard)) << '"' << text << '"';
  if (std::isnan(standard)) EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
  else EXPECT_EQ(ours, standard) << '"' << text << '"';
}

TEST(CompatTest, BitCastMatchesStandard) {
  for (double d : {0.0, -0.0, 1.5, -std::numeric_limits<double>::infinity(), 5e-324}) {
    EXPECT_EQ(portable::bit_cast<uint64_t>(d), std::bit_cast<uint64_t>(d));
    EXPECT_EQ(portable::bit_cast<double>(std::bit_cast<uint64_t>(d)), d);
  }
  for (uint32_t u : {0u, 0x3fc00000u, 0x80000001u, 0x7f800000u})
    EXPECT_EQ(portable::bit_cast<uint32_t>(portable::bit_cast<float>(u)), u);
}

TEST(CompatTest, ScientificTextMatchesStandard) {
  // A double needs at most 17 significant digits to be told apart, so precision 40 also compares
  // the exact digits beyond them.
  for (double v : HardDoubles())
    for (int precision : {-1, 0, 3, 14, 17, 40})
      ASSERT_EQ(PortableText(v, precision), StandardText(v, precision)) << precision;
}

TEST(CompatTest, TextTooLongForTheBufferIsRefused) {
  char buf[4];
  EXPECT_EQ(portable::to_chars_scientific(buf, buf + sizeof buf, 0.1 + 0.2).ec, std::errc::value_too_large);
  EXPECT_EQ(portable::to_chars_scientific(buf, buf + sizeof buf, 1.5, 6).ec, std::errc::value_too_large);
  // "-inf" would just fit in four characters, so this call offers only three.
  EXPECT_EQ(portable::to_chars_scientific(buf, buf + 3, -std::numeric_limits<double>::infinity()).ec,
            std::errc::value_too_large);
}

TEST(CompatTest, ParsingMatchesStandard) {
  const char* cases[] = {
      "0", "-0", "1.5", ".5", "5.", ".", "-", "", "+1", " 1", "1e5", "1E+5", "1e-5", "1e", "1e+", "1ex", "1.e5",
      "-.5e-3x", "0x1p3", "00012.5000", "0.000000000000000000000000000000000000000000001",
      "1e400", "-1e400", "1e-400", "2e-324", "3e-324", "4e-324", "1e-310", "1e-45", "1e-46", "3.4028235e38",
      "3.4028236e38", "0e999999999", "1e2147483648", "1e-99999999999999999999", "123456789012345678901234567890",
      "9007199254740993", "2.47032822920623272e-324", "1.00000005960464477550", "inf", "-Infinity", "infx",
      "INFINITY!", "nan", "-nan", "NaN(abc_9)", "nan(ab", "nan()", "nanx", "in", "e5",
  };
  // Each text is read as both types because their limits differ: 1e-46 underflows a float but is
  // an ordinary double. 1.00000005960464477550 lies just above the midpoint of two floats; read as
  // a double first, it would land on the midpoint and then round down to 1.
  for (const char* text : cases) {
    ExpectSameParse<double>(text);
    ExpectSameParse<float>(text);
  }
  for (double v : HardDoubles()) {
    for (auto format : {std::chars_format::scientific, std::chars_format::fixed, std::chars_format::general}) {
      // Fixed notation is long for tiny values: 5e-324 alone takes 326 characters.
      char buf[400];
      const auto written = std::to_chars(buf, buf + sizeof buf, v, format);
      ASSERT_EQ(written.ec, std::errc{}) << v;
      const std::string text(buf, written.ptr);
      ExpectSameParse<double>(text);
      ExpectSameParse<float>(text);
      // The helper's checks do not stop the test, so this ends it at the first bad value instead
      // of reporting thousands.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// printf and strtod follow the locale's decimal point; the portable functions must
// not. Needs a locale with another point, made here so no machine setup is needed.
TEST(CompatTest, TextIgnoresTheLocale) {
  engine::test::TempDir dir;
  const std::string make = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef could not make a de_DE locale";
  // glibc looks for locales in LOCPATH, so it has to be set before setlocale is called.
  setenv("LOCPATH", dir.path().c_str(), 1);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the de_DE locale does not load";
  // Without a comma in force, the checks below would pass without proving anything.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");

  EXPECT_EQ(PortableText(0.1 + 0.2, -1), "3.0000000000000004e-01");
  EXPECT_EQ(PortableText(-1.25, 3), "-1.250e+00");
  const std::string text = "2.5e-1";
  double d = 0;
  float f = 0;
  // A parser that followed the locale would stop at the point, giving 2 and an end one character
  // in.
  EXPECT_EQ(portable::from_chars(text.data(), text.data() + text.size(), d).ptr, text.data() + text.size());
  EXPECT_EQ(portable::from_chars(text.data(), text.data() + text.size(), f).ptr, text.data() + text.size());
  EXPECT_EQ(d, 0.25);
  EXPECT_EQ(f, 0.25f);
  // The locale belongs to the whole process, so later tests would otherwise run with the comma.
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
}

}  // namespace
