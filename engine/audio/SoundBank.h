#pragma once
// Sounds made on the device from their descriptions instead of shipped as samples (the
// browser build: a description is a few hundred bytes, its WAV hundreds of kilobytes).
// A description is "Sound/<Name>.sound" under the asset root, the JSON of
// content/sounds (SoundSynth.h). Sounds are queued in the order they will be wanted and
// made a slice at a time between frames; one asked for early is finished at once.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

class SoundBank {
 public:
  SoundBank();
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Adds a sound to make after those already queued (a name queued twice keeps its place).
  void Queue(std::string_view name);
  // Works on the queue for about `budget`; true once everything queued is made (or
  // found faulty).
  bool Advance(std::chrono::microseconds budget);
  // The clip of "Sound/<name>", finished now when it is not made yet; nullptr when there
  // is no description or it is faulty (logged once, naming the file).
  std::shared_ptr<AudioClip> Get(std::string_view name);
  // True once the sound is made (or found faulty), so Get returns at once.
  bool IsMade(std::string_view name) const;

  // Time spent making sounds so far, for the start-up figures.
  std::chrono::microseconds workTime() const { return work_; }

 private:
  struct Entry;
  Entry& Find(std::string_view name);
  // One slice of work; false when the entry is finished.
  bool Work(Entry& entry);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::chrono::microseconds work_{0};
};

}  // namespace engine
