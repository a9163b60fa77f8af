#pragma once
// The game's sound effects, its music and the three player switches (sounds, music,
// vibration), kept in the settings store as 1/0 under "SoundKey", "MusicKey" and
// "VibrateKey". Both audio sources live on one object that survives scene loads.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/core/SingleBase.h"

enum class SoundName : int32_t {
  BGM1 = 0,
  BGM2 = 1,
  ButtonClick = 2,
  EnterCannon = 3,
  GameEnd = 4,
  Launch = 5,
  RestartTime = 6,
  TriggerBox = 7,
  TriggerGold = 8,
  TriggerIce = 9,
  Perfect = 10,
};

constexpr int kSoundNameCount = 11;
// The clip's file name in "Sound/".
std::string_view SoundFileName(SoundName name);

class SoundManager : public SingleBase<SoundManager> {
 public:
  // Finds a clip by its name in "Sound/"; nullptr when there is none.
  using ClipSource = std::function<std::shared_ptr<engine::AudioClip>(std::string_view name)>;

  void Init();
  // Music replaces the music playing, unless it is the same piece, which plays on.
  void PlaySound(SoundName soundName, bool isBgm);
  // How hard a moment shakes the device: a light tick for a catch or a coin, a strong
  // buzz for a death.
  enum class Haptic : uint8_t { Light, Strong };
  // Vibrates (Light 20 ms, Strong 100 ms) when the vibration switch is on.
  void Vibrate(Haptic haptic);

  // Reasons to hold all of the game's sound (the device's output is paused while any
  // is held): the application in the background, the pause card, a video playing.
  enum class Hold : uint8_t { Background = 1, Pause = 2, Video = 4 };
  void SetHold(Hold hold, bool held);
  bool IsHeld() const { return holds != 0; }

  bool IsSound() const { return isSound; }
  void IsSound(bool value);
  bool IsMusic() const { return isMusic; }
  void IsMusic(bool value);
  bool IsVibrate() const { return isVibrate; }
  void IsVibrate(bool value);

  // The carrier object, made (and kept across scene loads) on first use.
  engine::GameObject& SoundObj();
  engine::AudioSource* soundSourceOrNull() const { return soundSource.Get(); }
  engine::AudioSource* musicSourceOrNull() const { return musicSource.Get(); }

  // Where clips come from. Each name is asked once and kept here by sound, not in
  // ResourcesManager: a play builds no name, and a missing clip stays missing.
  // Resets the clip cache. An empty source restores the default: the asset loader.
  void SetClipSource(ClipSource source);
  // Reads and decodes the clip now (it is kept), so its first play does no work.
  void Preload(SoundName name) { GetClip(name); }
  // A new output device came in (the desktop's opens beside the first frames): the
  // music asked for meanwhile starts on it.
  void OnDeviceInstalled();

 private:
  friend class SingleBase<SoundManager>;
  SoundManager();
  std::shared_ptr<engine::AudioClip> GetClip(SoundName name);

  bool isSound = true;
  bool isMusic = true;
  bool isVibrate = true;
  uint8_t holds = 0;
  engine::Ref<engine::GameObject> soundObj;
  engine::Ref<engine::AudioSource> soundSource;
  engine::Ref<engine::AudioSource> musicSource;
  ClipSource clipSource;
  std::array<std::optional<std::shared_ptr<engine::AudioClip>>, kSoundNameCount> clips;
};
