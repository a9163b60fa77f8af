/*
 * Checks the reader of binary table records, first value by value and then as whole records of
 * real tables. ReadOne wraps a few bytes as a record and lets a callback read the fields, so most
 * tests give a body and compare both the values and the end position. The layout behind it is
 * big-endian: a table file opens with a four-byte record count, so its first record starts at 4,
 * and each record opens with a two-byte length. Later tests also set hand-written bytes against
 * what EncodeTable produces, so that reader and writer cannot drift apart together.
 */
#include "game/tables/LocalBean.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/tables/ColorGroup_Item.h"
#include "game/tables/EndLessLevel_Group.h"
#include "game/tables/Language_Item.h"
#include "game/tables/Level_Item.h"
#include "game/tables/TableReadError.h"
#include "game/tables/TableWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads one record made of a 2-byte length and `body`, its fields read by `fields`;
// returns the end position.
int ReadOne(const Bytes& body, const std::function<void(LocalBean&)>& fields, bool accept = true) {
  // The length stays 0 whatever the body holds, as the reader does not check it. The end position
  // is then 2 plus the bytes the callback read.
  Bytes bytes{0x00, 0x00};
  bytes.insert(bytes.end(), body.begin(), body.end());
  LocalBean reader(bytes);
  struct Nothing {} record;
  return reader.readFromBytes(record, 0, [&](Nothing&, LocalBean& in) {
    if (fields) fields(in);
    // Returning false refuses the record, and readFromBytes then gives -1 in place of the end
    // position.
    return accept;
  });
}

// A bool takes two bytes, hence the end at 2 + 2 = 4. The whole short has to equal 1: 01 00 is 256
// and counts as false, as do 2 and -1.
TEST(LocalBean, BoolIsTrueOnlyForOne) {
  const std::vector<std::pair<Bytes, bool>> cases = {
      {{0x00, 0x01}, true}, {{0x01, 0x00}, false}, {{0x00, 0x02}, false}, {{0x00, 0x00}, false}, {{0xFF, 0xFF}, false}};
  for (const auto& [bytes, expected] : cases) {
    // Starts as the opposite of the expected value, so a read that left it alone would fail.
    bool value = !expected;
    EXPECT_EQ(ReadOne(bytes, [&](LocalBean& p) { value = p.readBool(); }), 4);
    EXPECT_EQ(value, expected) << int(bytes[0]) << " " << int(bytes[1]);
  }
}

TEST(LocalBean, NumbersAreBigEndian) {
  int16_t s = 0;
  int32_t i = 0;
  int64_t l = 0;
  float f = 0;
  double d = 0;
  // The five values take 2 + 4 + 8 + 4 + 8 = 26 bytes, so the record ends at 28. The negative ones
  // show that the sign is carried: FE FD at the end of the long is 65277, less 65536 is -259.
  const Bytes body = {0x80, 0x00,                                        // short -32768
                      0xFF, 0xFF, 0xFF, 0xFE,                            // int -2
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFD,    // long -259
                      0x3F, 0xC0, 0x00, 0x00,                            // float 1.5
                      0xC0, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};  // double -2.5
  EXPECT_EQ(ReadOne(body, [&](LocalBean& p) {
              s = p.readShort();
              i = p.readInt();
              l = p.readLong();
              f = p.readFloat();
              d = p.readDouble();
            }),
            2 + static_cast<int>(body.size()));
  EXPECT_EQ(s, -32768);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(l, -259);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, -2.5);
}

TEST(LocalBean, DatesAreMillisecondsSinceUnixEpoch) {
  engine::DateTime a, b;
  // The first date is 0 ms, the epoch itself. The second is 0x05265C00 = 86,400,000 ms, exactly
  // one day later.
  ReadOne({0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0x05, 0x26, 0x5C, 0x00}, [&](LocalBean& p) {
    a = p.readDate();
    b = p.readDate();
  });
  EXPECT_EQ(a.ticks, engine::kUnixEpochTicks);
  EXPECT_EQ(b.ticks, engine::kUnixEpochTicks + 86'400'000LL * engine::kTicksPerMillisecond);
}

// Turning milliseconds into ticks multiplies them, so the largest and the smallest 64-bit values
// would overflow. They have to end in TableReadError, not in some wrapped date.
TEST(LocalBean, DateOutsideTheCalendarFailsInsteadOfWrapping) {
  EXPECT_THROW(ReadOne({0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, [](LocalBean& p) { p.readDate(); }),
               TableReadError);
  EXPECT_THROW(ReadOne({0x80, 0, 0, 0, 0, 0, 0, 0}, [](LocalBean& p) { p.readDate(); }), TableReadError);
}

// The two-byte prefix includes its own size: 2 means no text and 5 means three bytes of it. The
// int after the strings proves that reading went on at the right place, and the end is 2 + 2 + 5 +
// 4 = 13.
TEST(LocalBean, StringPrefixCountsItself) {
  // `a` starts non-empty, so the empty result must really have been assigned.
  std::string a = "x", b;
  int32_t after = 0;
  EXPECT_EQ(ReadOne({0x00, 0x02, 0x00, 0x05, 'a', 'b', 'c', 0, 0, 0, 7}, [&](LocalBean& p) {
              a = p.readLocalString();
              b = p.readLocalString();
              after = p.readInt();
            }),
            13);
  EXPECT_EQ(a, "");
  EXPECT_EQ(b, "abc");
  EXPECT_EQ(after, 7);
}

// A prefix of 0 or 1 cannot cover its own two bytes. FF FF and 80 00 fail whether taken as
// negative or as lengths far past the end, and 00 06 promises four bytes where three follow.
TEST(LocalBean, StringPrefixBelowTwoOrPastTheEndFails) {
  for (const Bytes& body : {Bytes{0x00, 0x01}, Bytes{0x00, 0x00}, Bytes{0xFF, 0xFF}, Bytes{0x80, 0x00},
                            Bytes{0x00, 0x06, 'a', 'b', 'c'}}) {
    EXPECT_THROW(ReadOne(body, [](LocalBean& p) { p.readLocalString(); }), TableReadError);
  }
}

// Each broken stretch gives one U+FFFD for the longest run that could still have begun a valid
// character. F0 9F 8E cut off at the end is such a run and gives one; in ED A0 80 the A0 may not
// follow ED, so each byte gives its own.
TEST(LocalBean, MalformedUtf8BecomesReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {{0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87}, "\xE4\xB8\xAD\xE6\x96\x87"},  // valid Chinese kept
      {{0xF0, 0x9F, 0x8E, 0xAF}, "\xF0\x9F\x8E\xAF"},                      // valid 4-byte kept
      {{0xC3, 0x28}, r + "("},                                             // cut-short sequence
      {{0x80, 'a'}, r + "a"},                                              // stray continuation
      {{0xC0, 0xAF}, r + r},                                               // overlong
      {{0xED, 0xA0, 0x80}, r + r + r},                                     // surrogate
      {{0xF4, 0x90, 0x80, 0x80}, r + r + r + r},                           // above U+10FFFF
      {{'a', 0xF0, 0x9F, 0x8E}, "a" + r},                                  // truncated at the end
      {{0xFF}, r},
  };
  for (const auto& [text, expected] : cases) {
    // The length must fit the low byte, so a new case can have at most 253 bytes of text.
    Bytes body{0x00, static_cast<uint8_t>(text.size() + 2)};
    body.insert(body.end(), text.begin(), text.end());
    std::string value;
    ReadOne(body, [&](LocalBean& p) { value = p.readLocalString(); });
    EXPECT_EQ(value, expected);
  }
}

// A count of 0 or below copies nothing and does not move the position. The count of 2 then takes
// bytes 1 and 2, leaves the third buffer slot at 9, and the short that follows reads 00 05.
TEST(LocalBean, ReadBytesCopiesAndAdvances) {
  uint8_t buffer[3] = {9, 9, 9};
  int16_t next = 0;
  EXPECT_EQ(ReadOne({1, 2, 0, 5}, [&](LocalBean& p) {
              p.readBytes(buffer, 0);
              p.readBytes(buffer, -4);
              p.readBytes(buffer, 2);
              next = p.readShort();
            }),
            6);
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(buffer[1], 2);
  EXPECT_EQ(buffer[2], 9);
  EXPECT_EQ(next, 5);
}

TEST(LocalBean, RecordMissingItsLastByteFails) {
  EXPECT_THROW(ReadOne({0, 0, 0}, [](LocalBean& p) { p.readInt(); }), TableReadError);
  // One byte is not even enough for the record's length field, so this fails before any field is
  // read.
  const Bytes one{0x00};
  LocalBean reader(one);
  Level_Item record;
  EXPECT_THROW(reader.readFromBytes(record, 0), TableReadError);
}

// The first record claims 0x1234 = 4660 bytes and the second claims 0, yet both end six bytes on,
// because the end comes from the fields read. getLength gives the claim of the record read last.
TEST(LocalBean, LengthFieldIsKeptButNotTrusted) {
  const Bytes bytes{0x12, 0x34, 0, 0, 0, 1, 0x00, 0x00, 0, 0, 0, 2};
  LocalBean reader(bytes);
  struct Nothing {} record;
  const auto oneInt = [](Nothing&, LocalBean& in) {
    in.readInt();
    return true;
  };
  EXPECT_EQ(reader.readFromBytes(record, 0, oneInt), 6);
  EXPECT_EQ(reader.getLength(), 0x1234);
  EXPECT_EQ(reader.readFromBytes(record, 6, oneInt), 12);
  EXPECT_EQ(reader.getLength(), 0);
}

// A refusal is not damage: it is reported through the return value, while unreadable bytes throw.
TEST(LocalBean, RejectedRecordReturnsMinusOne) { EXPECT_EQ(ReadOne({}, nullptr, false), -1); }

TEST(TableRecords, EndlessGroupWorkedExampleByteForByte) {
  // Count 1, then the length 0x0F = 15, which includes its own two bytes: 2 + 4 for the ID + 5 for
  // "a,b" with its prefix + 4 for Score. The record starts at 4 and so ends at 19.
  const Bytes file = {0x00, 0x00, 0x00, 0x01, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x03, 0x00,
                      0x05, 0x61, 0x2C, 0x62, 0x00, 0x00, 0x00, 0x0A};
  EndLessLevel_Group group;
  LocalBean reader(file);
  EXPECT_EQ(reader.readFromBytes(group, 4), 19);
  EXPECT_EQ(group.ID, 3);
  EXPECT_EQ(group.MapID(), "a,b");
  EXPECT_EQ(group.Score, 10);
  EXPECT_EQ(reader.getLength(), 15);

  const std::vector<TableRow> rows = {{int32_t{3}, std::string("a,b"), int32_t{10}}};
  // Here the encoder must match to the byte, lengths included.
  EXPECT_EQ(EncodeTable(FindTable("EndLessLevel_Group")->fields, rows), file);
}

// A level table written by hand in the seven fields of its layout, byte by byte: two
// records, the first with an empty name, read field by field and to the file's end.
TEST(TableRecords, AHandWrittenSevenFieldLevelTableReads) {
  const Bytes file = {
      0x00, 0x00, 0x00, 0x02,                                      // two records
      0x00, 0x1B,                                                  // record length (not trusted)
      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // ID 1, Index 1, PreconditionID 0
      0x00, 0x02,                                                  // Name ""
      0x00, 0x05, '3', '|', '7',                                   // MapID "3|7"
      0x00, 0x04, ';', '9',                                        // StartAndEndMap ";9"
      0x00, 0x00, 0x00, 0x02,                                      // ColorGroup 2
      0x00, 0x00,
      0x00, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFB, 0x00, 0x00, 0x00, 0x01,  // ID 2, Index -5, PreconditionID 1
      0x00, 0x05, 'T', 'w', 'o',                                   // Name "Two"
      0x00, 0x02,                                                  // MapID ""
      0x00, 0x0C, '1', '_', 'm', 'a', 'p', '1', '0', '0', ';', '!', // StartAndEndMap "1_map100;!"
      0x00, 0x00, 0x00, 0x03};                                     // ColorGroup 3
  LocalBean reader(file);
  Level_Item first, second;
  const int next = reader.readFromBytes(first, 4);
  // In order: the count, the record length, three ints, the empty Name, MapID, StartAndEndMap and
  // ColorGroup, 33 in all. The second record starts there, although the length written by hand
  // would point elsewhere.
  EXPECT_EQ(next, 4 + 2 + 12 + 2 + 5 + 4 + 4);
  EXPECT_EQ(reader.readFromBytes(second, next), static_cast<int>(file.size()));
  EXPECT_EQ(first.ID, 1);
  EXPECT_EQ(first.Index, 1);
  EXPECT_EQ(first.PreconditionID, 0);
  EXPECT_EQ(first.Name(), "");
  EXPECT_EQ(first.MapID(), "3|7");
  EXPECT_EQ(first.StartAndEndMap(), ";9");
  EXPECT_EQ(first.ColorGroup, 2);
  EXPECT_EQ(second.ID, 2);
  EXPECT_EQ(second.Index, -5);
  EXPECT_EQ(second.PreconditionID, 1);
  EXPECT_EQ(second.Name(), "Two");
  EXPECT_EQ(second.MapID(), "");
  EXPECT_EQ(second.StartAndEndMap(), "1_map100;!");
  EXPECT_EQ(second.ColorGroup, 3);

  // The catalog writes the same layout: seven fields, nothing after ColorGroup.
  EXPECT_EQ(FindTable("Level_Item")->fields.size(), 7u);
  const std::vector<TableRow> rows = {
      {int32_t{1}, int32_t{1}, int32_t{0}, std::string(), std::string("3|7"), std::string(";9"), int32_t{2}},
      {int32_t{2}, int32_t{-5}, int32_t{1}, std::string("Two"), std::string(), std::string("1_map100;!"),
       int32_t{3}}};
  Bytes written = EncodeTable(FindTable("Level_Item")->fields, rows);
  Bytes expected = file;
  // The hand-written lengths, 27 and 0, do not match the real sizes of 29 and 37 bytes, so they
  // are blanked on both sides before the comparison.
  written[4] = written[5] = expected[4] = expected[5] = 0;  // the lengths, which readers ignore
  const size_t at = static_cast<size_t>(next);
  written[at] = written[at + 1] = expected[at] = expected[at + 1] = 0;
  EXPECT_EQ(written, expected);
}

TEST(TableRecords, RecordsReadBackWhatWasWritten) {
  const std::vector<TableRow> levels = {
      {int32_t{1}, int32_t{1}, int32_t{0}, std::string(), std::string("3|7"), std::string(";1_map9"), int32_t{2}},
      {int32_t{2}, int32_t{-5}, int32_t{1}, std::string("Two"), std::string("4"), std::string(";"), int32_t{3}}};
  const Bytes file = EncodeTable(FindTable("Level_Item")->fields, levels);
  LocalBean reader(file);
  Level_Item first, second;
  const int next = reader.readFromBytes(first, 4);
  EXPECT_EQ(reader.readFromBytes(second, next), static_cast<int>(file.size()));
  EXPECT_EQ(first.Name(), "");
  EXPECT_EQ(first.MapID(), "3|7");
  EXPECT_EQ(first.StartAndEndMap(), ";1_map9");
  EXPECT_EQ(first.ColorGroup, 2);
  EXPECT_EQ(second.Index, -5);
  EXPECT_EQ(second.Name(), "Two");

  const std::vector<TableRow> texts = {{int32_t{1042}, std::string(""), std::string("OK"), std::string("确定")}};
  const Bytes textFile = EncodeTable(FindTable("Language_Item")->fields, texts);
  Language_Item text;
  // The reader is a temporary that is gone by the next line, so the text in the record has to
  // outlive it. Chinese text also shows that the prefix counts bytes, as these two characters take
  // six.
  LocalBean(textFile).readFromBytes(text, 4);
  EXPECT_EQ(text.chinese(), "确定");
}

// The strings are "a" to "n", each three bytes with its prefix, so the record ends at 4 + 2 + 4 +
// 42 = 52. Checking the first and the last string shows a field left out or added between them.
// The second row shows that reading stops after one record.
TEST(TableRecords, ColorGroupTakesAnIntAndFourteenStrings) {
  TableRow row{int32_t{7}};
  for (int i = 0; i < 14; ++i) row.emplace_back(std::string(1, static_cast<char>('a' + i)));
  const Bytes file = EncodeTable(FindTable("ColorGroup_Item")->fields, {row, row});
  ColorGroup_Item group;
  EXPECT_EQ(LocalBean(file).readFromBytes(group, 4), 4 + 2 + 4 + 14 * 3);
  EXPECT_EQ(group.GroupName(), "a");
  EXPECT_EQ(group.ActorColor(), "n");
}

// A new record starts with zero numbers and empty texts, readable without a table having been
// loaded.
TEST(TableRecords, FreshRecordIsItsOwnBuilder) {
  EXPECT_EQ(Level_Item::GetFilename(), "Level_Item");
  const Level_Item level = Level_Item::createBean();
  EXPECT_EQ(level.ID, 0);
  EXPECT_EQ(level.Name(), "");
}

}  // namespace
