#pragma once
// Typed access to the settings store, adding two forms the store lacks: bools are
// the integers 1 and 0, doubles are decimal text. Every call goes to the store.
#include <string>
#include <string_view>

class PlayerPrefsTools {
 public:
  static void SetData(std::string_view key, std::string_view value);
  static void SetData(std::string_view key, const char* value) { SetData(key, std::string_view(value)); }
  static void SetData(std::string_view key, int value);
  static void SetData(std::string_view key, float value);
  static void SetData(std::string_view key, bool value);
  // Written with "." as the decimal point and enough digits to read back exactly,
  // so a save moved to a device with another locale keeps its values.
  static void SetData(std::string_view key, double value);

  static std::string GetData(std::string_view key, std::string_view defValue);
  static std::string GetData(std::string_view key, const char* defValue) {
    return GetData(key, std::string_view(defValue));
  }
  static int GetData(std::string_view key, int defValue);
  static float GetData(std::string_view key, float defValue);
  // A present key reads true only when it holds the integer 1.
  static bool GetData(std::string_view key, bool defValue);
  // A present key whose text is not a number reads 0, not the default.
  static double GetData(std::string_view key, double defValue);
};
