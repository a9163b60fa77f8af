#pragma once
// The record reader every table record type derives from. A table file is a
// big-endian record count followed by that many records; each record is a 16-bit
// length (kept, never trusted) and then the record type's fields in a fixed order.
// Records are found by walking the fields, so the length field may hold anything.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"

// The whole file's bytes, shared by every record read from it.
using TableBytes = std::shared_ptr<const std::vector<uint8_t>>;

class LocalBean;

// Every record type is its own builder: a fresh record names its table and makes
// more records of its type.
class BeanBuilder {
 public:
  virtual ~BeanBuilder() = default;
  virtual std::unique_ptr<LocalBean> createBean() const = 0;
  virtual std::string GetFilename() const = 0;
};

class LocalBean : public BeanBuilder {
 public:
  // Reads one record starting at `startPos`; returns the position just past it, or -1
  // when the record type refused it. A read past the end of the bytes or a bad string
  // prefix throws TableReadError.
  int readFromBytes(TableBytes bytes, int startPos);
  // The record length stored in the file (not validated).
  int getLength() const { return messageLength; }

 protected:
  // Reads the fields in the record type's order; false rejects the record.
  virtual bool readImpl() = 0;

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

 private:
  // The next `count` bytes, or TableReadError when fewer remain.
  const uint8_t* Take(size_t count);
  uint64_t ReadBigEndian(size_t count);

  int16_t messageLength = 0;
  int32_t position = 0;
  TableBytes raws;
};
