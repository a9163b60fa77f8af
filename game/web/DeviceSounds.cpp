/*
 * Makes the game's sounds in slices spread over frames and hands them to SoundManager on request.
 * The constructor queues the names, Start installs ClipFor as the clip source and starts Make, and
 * Make advances the bank and calls Substitute until all are made. ClipFor and Substitute share
 * awaitedMusic_.
 */
#include "game/web/DeviceSounds.h"

#include <array>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "game/services/SoundManager.h"

namespace {

constexpr std::array kSoundOrder = {SoundName::BGM1,        SoundName::ButtonClick, SoundName::Launch,
                                    SoundName::EnterCannon, SoundName::TriggerGold, SoundName::TriggerIce, SoundName::Perfect, SoundName::TriggerBox,
                                    SoundName::GameEnd,     SoundName::RestartTime, SoundName::BGM2};
// Work a frame at most: a frame at 60 Hz has 16.7 ms.
constexpr std::chrono::microseconds kWorkPerFrame{5000};

bool IsMusic(std::string_view name) { return name == SoundFileName(SoundName::BGM1) || name == SoundFileName(SoundName::BGM2); }

}  // namespace

DeviceSounds::DeviceSounds()
    : silence_(std::make_shared<engine::AudioClip>(std::vector<int16_t>(engine::kSynthSampleRate / 10), 1,
                                                   engine::kSynthSampleRate)) {
  for (SoundName name : kSoundOrder) bank_.Queue(SoundFileName(name));
}

void DeviceSounds::Start() {
  // The source and the task both keep this pointer, so the object must outlive them.
  SoundManager::getInstance().SetClipSource([this](std::string_view name) { return ClipFor(name); });
  engine::Tasks().Start(Make());
}

std::shared_ptr<engine::AudioClip> DeviceSounds::ClipFor(std::string_view name) {
  if (IsMusic(name) && !bank_.IsMade(name)) {
    // One name is kept: a later request for unfinished music replaces the earlier one.
    awaitedMusic_ = name;
    return silence_;
  }
  return bank_.Get(name);
}

void DeviceSounds::Substitute() {
  if (awaitedMusic_.empty() || !bank_.IsMade(awaitedMusic_)) return;
  SoundManager& sound = SoundManager::getInstance();
  // Swaps only while the source still holds the silence, so a clip set meanwhile stays.
  if (engine::AudioSource* music = sound.musicSourceOrNull(); music && music->clip() == silence_) {
    const bool playing = music->isPlaying();  // not while the music switch is off
    music->SetClip(bank_.Get(awaitedMusic_));
    if (playing) music->Play();
  }
  sound.SetClipSource([this](std::string_view name) { return ClipFor(name); });  // forgets the stand-in
  awaitedMusic_.clear();
}

engine::Task DeviceSounds::Make() {
  co_await engine::NextFrame{};
  for (;;) {
    const bool done = bank_.Advance(kWorkPerFrame);
    // Runs before the done check, so music finished in the last slice is still swapped in.
    Substitute();
    if (done) break;
    co_await engine::NextFrame{};
  }
  engine::log::Info("sounds: made on the device in {} ms of work", bank_.workTime().count() / 1000);
}
