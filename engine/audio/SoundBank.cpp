/*
 * Makes clips from sound descriptions in small resumable steps, so the cost can be spread over
 * frames. Queue, Get and Advance share one ordered list of entries, and both Get and Advance drive
 * an entry through Work until it is finished: load and parse, render tone by tone, convert, wrap
 * as a clip. A faulty entry finishes too, with no clip.
 */
#include "engine/audio/SoundBank.h"

#include <optional>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// Samples written out a work step: well under a millisecond on a phone.
constexpr size_t kSamplesAWork = 32768;
}  // namespace

struct SoundBank::Entry {
  std::string name;
  std::optional<SoundRendering> rendering;
  std::shared_ptr<AudioClip> clip;
  bool finished = false;
};

SoundBank::SoundBank() { Assets::RegisterRawExtension(".sound"); }
SoundBank::~SoundBank() = default;

SoundBank::Entry& SoundBank::Find(std::string_view name) {
  for (auto& e : entries_)
    if (e->name == name) return *e;
  // Entries are held by pointer, so a reference given out stays valid when the list grows.
  entries_.push_back(std::make_unique<Entry>());
  entries_.back()->name = name;
  return *entries_.back();
}

void SoundBank::Queue(std::string_view name) { Find(name); }

bool SoundBank::IsMade(std::string_view name) const {
  for (const auto& e : entries_)
    if (e->name == name) return e->finished;
  return false;
}

bool SoundBank::Work(Entry& e) {
  if (e.finished) return false;
  const std::string path = "Sound/" + e.name;
  try {
    if (!e.rendering) {
      const auto bytes = Assets::LoadRaw(path);
      if (!bytes) throw std::runtime_error(path + ": no sound description (.sound) under " + Assets::Root().string());
      e.rendering.emplace(ParseSoundDescription(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                                path + ".sound"));
      return true;
    }
    // Each stage is asked again until it is complete. Once the tones are in, Advance(1) does
    // nothing and the call goes on to Convert.
    if (!e.rendering->Advance(1)) return true;
    if (!e.rendering->Convert(kSamplesAWork)) return true;
    e.clip = std::make_shared<AudioClip>(e.rendering->Finish().samples, 1, kSynthSampleRate);
    e.clip->SetAssetPath(path);
  } catch (const std::exception& ex) {
    log::Error("{}", ex.what());
  }
  // Success and failure both end here: marking the entry finished stops a faulty file from being
  // loaded and logged again.
  e.rendering.reset();
  e.finished = true;
  return false;
}

bool SoundBank::Advance(std::chrono::microseconds budget) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto spent = [&] { return Clock::now() - start >= budget; };
  bool left = false, worked = false;
  for (auto& e : entries_) {
    if (e->finished) continue;
    // Starting a sound zeroes its whole length: the next one starts only within the budget.
    if (worked && spent()) {
      left = true;
      break;
    }
    worked = true;
    // The budget is read after a slice, so even a budget of zero moves the queue on.
    while (Work(*e)) {
      if (spent()) {
        left = true;
        break;
      }
    }
    if (left) break;
  }
  work_ += std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  return !left;
}

std::shared_ptr<AudioClip> SoundBank::Get(std::string_view name) {
  Entry& e = Find(name);
  const auto start = std::chrono::steady_clock::now();
  while (Work(e)) {
  }
  work_ += std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  return e.clip;
}

}  // namespace engine
