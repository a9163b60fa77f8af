#pragma once
#include <span>
#include <string>
#include <string_view>

class IElement {
 public:
  virtual ~IElement() = default;
  virtual std::string GetName() const = 0;
  virtual void Init() = 0;
  virtual void Init(int groupId, int levelId) = 0;
  // RRGGBBAA texts, in the order the colour table gives for the element's kind.
  virtual void ChangeColor(std::span<const std::string_view> colors) = 0;
};
