#pragma once
// Where table models get their files' bytes. The default reads the raw asset
// <path>.bytes under the asset root; a tool or a test installs its own.
// nullopt means there is no resource at the path; an empty vector means the
// resource exists but holds no bytes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using TableBytesSource = std::function<std::optional<std::vector<uint8_t>>(const std::string& path)>;

// Installs `source`; an empty function restores the default.
void SetTableBytesSource(TableBytesSource source);
std::optional<std::vector<uint8_t>> LoadTableBytes(const std::string& path);

// The default: the raw asset <path> (engine::Assets::LoadRaw).
std::optional<std::vector<uint8_t>> ReadTableBytesFromAssets(const std::string& path);
