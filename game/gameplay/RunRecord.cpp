/*
 * Turns a run record into a shareable text code and back, and ranks two records. EncodeRunCode
 * writes the fields through Writer, appends a checksum and converts the bytes to text;
 * DecodeRunCode goes the other way, testing the checksum and then the format byte before Reader
 * takes the fields out. The two must agree on field order and number forms, since the bytes carry
 * no field names. A field that fails its range test makes the whole code count as damaged.
 */
#include "game/gameplay/RunRecord.h"

#include <array>
#include <cstring>

namespace {

// Checked before anything is trusted: a code is short and typed or pasted by people.
uint32_t Crc32(const std::string& bytes) {
  // Built once, on the first call. Entry i holds what eight bit steps make of byte i, so the loop
  // below needs one lookup for each byte.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) c = table[(c ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Going through uint8_t stops sign extension: where char is signed, byte 0xFF would otherwise
// widen to 0xFFFFFFFF and spoil the bits it is joined with.
uint32_t Octet(char c) { return static_cast<uint8_t>(c); }

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string ToBase64Url(const std::string& bytes) {
  std::string out;
  // No padding is written: 4 bytes give (16 + 2) / 3 = 6 characters, four for the first three
  // bytes and two for the last.
  out.reserve((bytes.size() * 4 + 2) / 3);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = Octet(bytes[i]) << 16 | Octet(bytes[i + 1]) << 8 | Octet(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  const size_t left = bytes.size() - i;
  if (left > 0) {
    uint32_t v = Octet(bytes[i]) << 16;
    if (left == 2) v |= Octet(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    if (left == 2) out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
  // A single character left over holds six bits, too few for a byte, so no encoding has that
  // length.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  uint32_t v = 0;
  int bits = 0;
  for (char ch : text) {
    const char* at = std::strchr(kAlphabet, ch);
    if (!at || ch == '\0') return std::nullopt;
    v = v << 6 | static_cast<uint32_t>(at - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((v >> bits) & 0xFFu);
    }
  }
  // Two characters carry 12 bits, of which 8 are used: QQ gives the letter A with 0000 left, while
  // QR leaves 0001 and is refused.
  if ((v & ((1u << bits) - 1)) != 0) return std::nullopt;  // one code for one record: no stray bits
  return out;
}

class Writer {
 public:
  void Byte(uint8_t b) { bytes += static_cast<char>(b); }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02 in
  // hex. The do loop makes 0 still take one byte.
  void Varint(uint64_t v) {
    do {
      Byte(static_cast<uint8_t>((v & 0x7F) | (v > 0x7F ? 0x80 : 0)));
      v >>= 7;
    } while (v);
  }
  // Zig-zag puts the sign in the lowest bit, so small negatives stay short: 0, -1 and 1 become 0,
  // 1 and 2.
  void Signed(int64_t v) { Varint(static_cast<uint64_t>(v) << 1 ^ static_cast<uint64_t>(v >> 63)); }
  void Text(const std::string& s) {
    Varint(s.size());
    bytes += s;
  }
  // Ascending frames as gaps, so a run's taps take a byte or two each.
  void Frames(const std::vector<uint32_t>& frames) {
    // Frames 10 and 130 are written as 2, 10, 120. They must not descend, as the unsigned gap
    // would wrap to a huge number.
    Varint(frames.size());
    uint32_t last = 0;
    for (uint32_t f : frames) {
      Varint(f - last);
      last = f;
    }
  }
  std::string bytes;
};

// Takes back what Writer wrote. A read returns false when the bytes run out or a value passes its
// limit; it does not step back, so the caller must stop at the first failure.
class Reader {
 public:
  explicit Reader(std::string_view b) : bytes_(b) {}
  bool Byte(uint8_t& b) {
    if (at_ >= bytes_.size()) return false;
    b = static_cast<uint8_t>(bytes_[at_++]);
    return true;
  }
  bool Varint(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b;
      if (!Byte(b)) return false;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  template <class T>
  bool Count(T& v, uint64_t max) {
    uint64_t u;
    // The limit is tested on the 64-bit value, before the cast could cut it down to a small one.
    if (!Varint(u) || u > max) return false;
    v = static_cast<T>(u);
    return true;
  }
  bool Signed(int64_t& v) {
    uint64_t u;
    if (!Varint(u)) return false;
    v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    return true;
  }
  bool Text(std::string& s, size_t max) {
    size_t n;
    if (!Count(n, max) || n > bytes_.size() - at_) return false;
    s.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }
  bool Frames(std::vector<uint32_t>& frames, uint32_t last) {
    size_t n;
    // Bounding the count by the bytes left also keeps a damaged count from making resize ask for
    // huge memory.
    if (!Count(n, bytes_.size() - at_)) return false;  // a frame takes a byte at least
    frames.resize(n);
    uint64_t f = 0;
    for (auto& out : frames) {
      uint64_t gap;
      if (!Varint(gap) || (f += gap) > last) return false;
      out = static_cast<uint32_t>(f);
    }
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

constexpr uint32_t kMaxFrames = 60u * 60 * 60 * 24;  // a day at 60 steps a second
constexpr size_t kMaxVersion = 32;

RunCodeResult Damaged() { return {std::nullopt, RunCodeError::Damaged, "this replay code is damaged or incomplete"}; }

}  // namespace

// Score is compared before gold, and records equal in everything do not beat each other, so the
// kept one stays.
bool RunRecord::Beats(const RunRecord& other) const {
  if (outcome.complete != other.outcome.complete) return outcome.complete;
  if (outcome.score != other.outcome.score) return outcome.score > other.outcome.score;
  if (outcome.gold != other.outcome.gold) return outcome.gold > other.outcome.gold;
  return frames < other.frames;
}

std::string EncodeRunCode(const RunRecord& r) {
  Writer w;
  // The format byte goes first so that a reader can tell the layout before it reads further. A
  // change to the fields below needs a new kRunCodeFormat and the same change in DecodeRunCode.
  w.Byte(kRunCodeFormat);
  w.Text(r.gameVersion);
  w.Byte(static_cast<uint8_t>(r.mode));
  w.Signed(r.level);
  w.Varint(r.seed);
  uint32_t stepBits = 0;
  std::memcpy(&stepBits, &r.step, sizeof stepBits);  // the step's exact bits
  for (int s = 0; s < 32; s += 8) w.Byte(static_cast<uint8_t>(stepBits >> s));
  w.Signed(r.skin);
  w.Varint(r.frames);
  w.Frames(r.taps);
  w.Frames(r.revives);
  w.Varint(r.pauses.size());
  uint32_t last = 0;
  for (const RunPause& p : r.pauses) {
    w.Varint(p.frame - last);
    w.Varint(p.millis);
    last = p.frame;
  }
  w.Byte(r.outcome.complete ? 1 : 0);
  w.Signed(r.outcome.gold);
  w.Signed(r.outcome.score);
  // Covers every byte so far, the format byte included, so it has to be taken after the last
  // field.
  const uint32_t crc = Crc32(w.bytes);
  for (int s = 0; s < 32; s += 8) w.Byte(static_cast<uint8_t>(crc >> s));
  return ToBase64Url(w.bytes);
}

RunCodeResult DecodeRunCode(std::string_view code, std::string_view thisVersion) {
  while (!code.empty() && std::strchr(" \t\r\n", code.front())) code.remove_prefix(1);
  while (!code.empty() && std::strchr(" \t\r\n", code.back())) code.remove_suffix(1);
  if (code.empty()) return {std::nullopt, RunCodeError::Damaged, "the replay code is empty"};
  const std::optional<std::string> bytes = FromBase64Url(code);
  // Four bytes of checksum and at least the format byte, which body[0] below relies on.
  if (!bytes || bytes->size() < 5) return Damaged();
  const std::string body = bytes->substr(0, bytes->size() - 4);
  uint32_t crc = 0;
  for (size_t i = 0; i < 4; ++i) crc |= Octet((*bytes)[body.size() + i]) << (8 * i);
  if (Crc32(body) != crc) return Damaged();
  if (static_cast<uint8_t>(body[0]) != kRunCodeFormat)
    return {std::nullopt, RunCodeError::OtherFormat,
            "this replay code is of format " + std::to_string(static_cast<uint8_t>(body[0])) +
                "; this game reads format " + std::to_string(kRunCodeFormat)};
  Reader in(std::string_view(body).substr(1));
  RunRecord r;
  uint8_t mode = 0, complete = 0;
  int64_t level = 0, skin = 0;
  uint32_t stepBits = 0;
  bool ok = in.Text(r.gameVersion, kMaxVersion) && in.Byte(mode) && mode <= 2 && in.Signed(level) &&
            level >= INT32_MIN && level <= INT32_MAX && in.Varint(r.seed);
  for (int s = 0; ok && s < 32; s += 8) {
    uint8_t b = 0;
    ok = in.Byte(b);
    stepBits |= static_cast<uint32_t>(b) << s;
  }
  std::memcpy(&r.step, &stepBits, sizeof r.step);
  // The order matters here: r.frames is read first because it is the upper limit for the taps and
  // revives. A step that is NaN fails the comparisons and is refused.
  ok = ok && r.step > 0 && r.step <= 1 && in.Signed(skin) && skin >= INT32_MIN && skin <= INT32_MAX &&
       in.Count(r.frames, kMaxFrames) && in.Frames(r.taps, r.frames) && in.Frames(r.revives, r.frames);
  size_t pauses = 0;
  ok = ok && in.Count(pauses, body.size());
  uint64_t frame = 0;
  for (size_t i = 0; ok && i < pauses; ++i) {
    uint64_t gap, millis;
    ok = in.Varint(gap) && (frame += gap) <= r.frames && in.Varint(millis) && millis <= UINT32_MAX;
    if (ok) r.pauses.push_back({static_cast<uint32_t>(frame), static_cast<uint32_t>(millis)});
  }
  // Bytes left over after the last field make the code damaged, even with a matching checksum.
  ok = ok && in.Byte(complete) && complete <= 1 && in.Signed(r.outcome.gold) && in.Signed(r.outcome.score) && in.AtEnd();
  if (!ok) return Damaged();
  r.mode = static_cast<RunMode>(mode);
  r.level = static_cast<int32_t>(level);
  r.skin = static_cast<int32_t>(skin);
  r.outcome.complete = complete == 1;
  // Tested last, so the record given out with this error is fully read. The message is built
  // before r is moved from, as it needs r.gameVersion.
  if (!thisVersion.empty() && r.gameVersion != thisVersion) {
    std::string message = "this replay was recorded by version " + r.gameVersion + " of the game; this is version " +
                          std::string(thisVersion) + ", whose courses may differ";
    return {std::move(r), RunCodeError::OtherVersion, std::move(message)};
  }
  return {std::move(r), RunCodeError::None, {}};
}
