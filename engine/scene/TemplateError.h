#pragma once
#include <stdexcept>

namespace engine {

// A template that cannot be built: the message names the file, the object path and,
// for field errors, the field and its component type.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
