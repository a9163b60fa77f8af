#pragma once
// The record reader. A table file is a big-endian record count followed by that many
// records; each record is a 16-bit length (kept, never trusted) and then the record
// type's fields in a fixed order. Records are found by walking the fields.
//
// One reader walks a whole file, a record at a time, straight from the file's bytes:
// numbers are decoded into the record, texts stay where they are in the bytes (the
// record keeps where its texts start), so reading a table allocates nothing per field.
// A record whose texts are not all well-formed UTF-8 keeps a repaired copy of them
// instead, made here and kept in the list the reader is given (or its own).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Clock.h"

// How a field is stored: the ten record types use only these three.
enum class FieldType : uint8_t { Int, Float, String };

// A text field as it lies in a table's bytes, or in a repaired copy: a 16-bit
// big-endian length counting its own two bytes, then the UTF-8 text. A repaired text
// too long for that has the length 0, then its length in 32 bits.
std::string_view TextFieldAt(const uint8_t* field);
const uint8_t* AfterTextField(const uint8_t* field);

// Repaired copies of records' texts; the records point into them.
using TableTextRepairs = std::vector<std::unique_ptr<uint8_t[]>>;

class LocalBean {
 public:
  explicit LocalBean(std::span<const uint8_t> bytes, TableTextRepairs* keep = nullptr)
      : raws(bytes), repairs(keep ? keep : &ownRepairs) {}
  LocalBean(const LocalBean&) = delete;
  LocalBean& operator=(const LocalBean&) = delete;

  // Reads one record starting at `startPos` into `record` (a TableRecord); returns the
  // position just past it, or -1 when `readImpl` refused it. A read past the end of
  // the bytes or a bad string prefix throws TableReadError.
  template <class Record, class ReadImpl>
  int readFromBytes(Record& record, int startPos, ReadImpl&& readImpl) {
    position = startPos;
    messageLength = readShort();
    if (!readImpl(record, *this)) return -1;
    return position;
  }
  template <class Record>
  int readFromBytes(Record& record, int startPos) {
    return readFromBytes(record, startPos, [](Record& r, LocalBean& in) { return Record::readImpl(r, in); });
  }
  // The record length stored in the file by the last record read (not validated).
  int getLength() const { return messageLength; }
  int getPosition() const { return position; }

  // Copies the next `buffLength` bytes; a length below 1 copies nothing.
  void readBytes(uint8_t* datas, int buffLength);
  int16_t readShort();
  // Only the 16-bit value 0x0001 is true.
  bool readBool();
  int32_t readInt();
  int64_t readLong();
  // Milliseconds since 1970-01-01 00:00, no time-zone conversion.
  engine::DateTime readDate();
  float readFloat();
  double readDouble();
  // 16-bit length counting its own two bytes, then UTF-8; malformed bytes become U+FFFD.
  std::string readLocalString();
  std::string readCommonString() { return readLocalString(); }
  std::string toCommonString(std::string key) const { return key; }

  // Steps over a text field: its prefix is checked and its bytes must be there. Returns
  // where the field starts; `wellFormed` is cleared when its text is not UTF-8.
  const uint8_t* skipLocalString(bool& wellFormed);
  // A copy of `fields` (a record's fields from its first text on, stored as `layout`
  // says) with every text made well formed; it lives as long as the repairs list.
  const uint8_t* Repair(const uint8_t* fields, std::span<const FieldType> layout);

 private:
  // The next `count` bytes, or TableReadError when fewer remain.
  const uint8_t* Take(size_t count);
  uint64_t ReadBigEndian(size_t count);

  std::span<const uint8_t> raws;
  int32_t position = 0;
  int16_t messageLength = 0;
  TableTextRepairs ownRepairs;
  TableTextRepairs* repairs;
};
