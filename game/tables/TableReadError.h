#pragma once
// A table file that cannot be read any further: a read past the end of the bytes,
// a string length prefix below 2, a missing resource. The model catches it, logs it
// and keeps the records read before it.
#include <stdexcept>
#include <string>

class TableReadError : public std::runtime_error {
 public:
  explicit TableReadError(const std::string& message) : std::runtime_error(message) {}
};
