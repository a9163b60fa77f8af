#pragma once
// Records every payload raised on one event key while it lives.
#include <any>
#include <vector>

#include "game/core/EventManager.h"

class EventRecorder {
 public:
  explicit EventRecorder(const char* key) : key_(key) { EventManager::Add(key_, GameEvent::Of(this, &EventRecorder::On)); }
  ~EventRecorder() { EventManager::Remove(key_, GameEvent::Of(this, &EventRecorder::On)); }
  EventRecorder(const EventRecorder&) = delete;  // a copy would unsubscribe the original
  EventRecorder& operator=(const EventRecorder&) = delete;

  void On(const std::any& data) { payloads.push_back(data); }

  std::vector<std::any> payloads;

 private:
  const char* key_;
};
