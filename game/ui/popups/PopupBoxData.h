#pragma once
// What a confirmation box shows and does. Copied on every pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

enum class PopupBoxType : int32_t { Yes = 0, YesOrNo = 1 };

struct PopupBoxData {
  ::PopupBoxType PopupBoxType = ::PopupBoxType::Yes;
  std::string title;
  std::string info;
  double num = 0;          // shown as "X<num>" when above 0
  bool isRawIcon = false;  // rawIcon, else icon (or the UI sprite iconName)
  std::shared_ptr<engine::Texture> rawIcon;
  std::shared_ptr<engine::Sprite> icon;
  std::string iconName;
  std::string btnYesText;
  std::string btnNoText;
  std::function<void()> btnYesEvent;
  std::function<void()> btnNoEvent;
};
