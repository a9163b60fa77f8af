#pragma once
// Culture-independent number text: "." is the decimal point and "," a group
// separator, whatever the device's locale, so saved numbers read back the same
// everywhere.
#include <string>
#include <string_view>

struct NumberText {
  // Shortest text that reads back as the same double: plain digits for exponents
  // -4 to 14, "1.5E+15" / "1E-05" outside; "NaN", "Infinity", "-Infinity".
  static std::string General(double value);
  // Rounded to `decimals` places, halves away from zero, no group separators. Like
  // the common desktop formatters the value is first taken to 15 significant digits,
  // so 1.005 shows as "1.01".
  static std::string Fixed(double value, int decimals);
  // Lenient parse: blanks around, a leading sign, "," group separators in the whole
  // part, a decimal point, an exponent; "NaN" and "Infinity" (any case). False when
  // the text is not a number.
  static bool TryParse(std::string_view text, double& value);
};
