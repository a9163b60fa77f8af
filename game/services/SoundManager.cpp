/*
 * Plays effects and music through two sources on one lasting object, each gated by its own stored
 * switch. Init loads the switches; PlaySound takes a clip from the cache, which fills from the
 * clip source on first request, and hands it to the music or the effect source. The switch setters
 * act on a live source first and then store the value. Holds work apart from the switches and
 * pause the whole device.
 */
#include "game/services/SoundManager.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/services/VibrateManager.h"

namespace {

// A phone's vibrator knows only how long; a short pulse reads as a light tick.
constexpr int64_t kLightVibrateMilliseconds = 20;
constexpr int64_t kStrongVibrateMilliseconds = 100;

// The order must follow SoundName's values, which index this array: 10 gives "Perfect".
constexpr std::array<std::string_view, kSoundNameCount> kFileNames = {
    "BGM1", "BGM2", "ButtonClick", "EnterCannon", "GameEnd", "Launch", "RestartTime", "TriggerBox", "TriggerGold", "TriggerIce", "Perfect"};

// A key not yet stored counts as on, so a first run has sound; a stored value other than 1 is off.
bool ReadSwitch(std::string_view key) {
  const engine::SettingsStore& store = engine::Settings();
  return !store.HasKey(key) || store.GetInt(key, 0) == 1;
}

void WriteSwitch(std::string_view key, bool value) { engine::Settings().SetInt(key, value ? 1 : 0); }

// "Sound/<name>" through the asset loader (the audio loaders must be registered).
// A missing clip is worth one line for whoever ships the assets; the game goes on.
std::shared_ptr<engine::AudioClip> LoadSoundClip(std::string_view name) {
  const std::string path = "Sound/" + std::string(name);
  auto clip = engine::Assets::Load<engine::AudioClip>(path);
  if (!clip && !engine::Assets::Find(path))
    engine::log::Warning("{}: no sound clip (.wav or .ogg) under {}", path, engine::Assets::Root().string());
  return clip;
}

}  // namespace

std::string_view SoundFileName(SoundName name) {
  const auto i = static_cast<size_t>(name);
  return i < kFileNames.size() ? kFileNames[i] : std::string_view{};
}

SoundManager::SoundManager() : clipSource(LoadSoundClip) {}

void SoundManager::Init() {
  isSound = ReadSwitch(PlayerPrefsKey::SoundKey);
  isMusic = ReadSwitch(PlayerPrefsKey::MusicKey);
  isVibrate = ReadSwitch(PlayerPrefsKey::VibrateKey);
}

void SoundManager::SetClipSource(ClipSource source) {
  clipSource = source ? std::move(source) : ClipSource(LoadSoundClip);
  clips.fill(std::nullopt);
}

// An empty slot means the sound was not asked for yet, while a slot holding nullptr means it was
// asked for and is missing, so it is not looked up again.
std::shared_ptr<engine::AudioClip> SoundManager::GetClip(SoundName name) {
  const auto i = static_cast<size_t>(name);
  if (i >= clips.size()) return nullptr;
  if (!clips[i]) clips[i] = clipSource(SoundFileName(name));
  return *clips[i];
}

engine::GameObject& SoundManager::SoundObj() {
  if (!soundObj) {
    engine::GameObject& object = engine::CreateGameObject("SoundManager");
    engine::DontDestroyOnLoad(object);
    soundObj = &object;
  }
  return *soundObj;
}

void SoundManager::PlaySound(SoundName soundName, bool isBgm) {
  std::shared_ptr<engine::AudioClip> clip = GetClip(soundName);
  if (!clip) return;
  if (isBgm) {
    if (!musicSource) musicSource = &SoundObj().AddComponent<engine::AudioSource>();
    // The cache returns the same pointer for a sound each time, so comparing pointers tells
    // whether the piece is already set.
    if (musicSource->clip() == clip) {
      if (isMusic && !musicSource->isPlaying()) musicSource->Play();
      return;
    }
    // The clip is set even with music off, so that IsMusic(true) has something to start.
    musicSource->SetClip(std::move(clip));
    musicSource->SetLoop(true);
    if (isMusic) musicSource->Play();
    return;
  }
  if (!isSound) return;
  if (!soundSource) soundSource = &SoundObj().AddComponent<engine::AudioSource>();
  soundSource->PlayOneShot(std::move(clip));
}

void SoundManager::OnDeviceInstalled() {
  if (musicSource && musicSource->clip() && isMusic && !musicSource->isPlaying()) musicSource->Play();
  // A hold may predate the device, so its paused state is brought in line here.
  if (engine::Audio().isPaused() != IsHeld()) engine::Audio().SetPaused(IsHeld());
}

void SoundManager::SetHold(Hold hold, bool held) {
  const auto bit = static_cast<uint8_t>(hold);
  // One bit per reason: with Background and Pause held (3), releasing Pause leaves 1, still held.
  // Setting the same reason twice counts once.
  holds = static_cast<uint8_t>(held ? holds | bit : holds & ~bit);
  if (engine::Audio().isPaused() != IsHeld()) engine::Audio().SetPaused(IsHeld());
}

void SoundManager::IsSound(bool value) {
  isSound = value;
  // Effects cut off by the switch are paused, not stopped, and go on when it is turned back on.
  if (soundSource) value ? soundSource->UnPause() : soundSource->Pause();
  WriteSwitch(PlayerPrefsKey::SoundKey, value);
}

void SoundManager::IsMusic(bool value) {
  isMusic = value;
  if (musicSource) {
    // Switching on while the music already sounds must not restart it.
    if (!value) musicSource->Pause();
    else if (!musicSource->isPlaying()) musicSource->Play();
  }
  WriteSwitch(PlayerPrefsKey::MusicKey, value);
}

void SoundManager::IsVibrate(bool value) {
  isVibrate = value;
  WriteSwitch(PlayerPrefsKey::VibrateKey, value);
}

void SoundManager::Vibrate(Haptic haptic) {
  if (isVibrate)
    VibrateManager::Vibrate(haptic == Haptic::Light ? kLightVibrateMilliseconds : kStrongVibrateMilliseconds);
}
