#pragma once
// One description of a record type's fields, in file order, shared by the reader,
// the table compiler and the table dumper. Record types use only three encodings:
// 32-bit int, 32-bit float and length-prefixed UTF-8 text.
//
// A record holds its numbers and where its texts start: the texts themselves stay in
// the table's bytes, which the model keeps, so a record of the level table takes 24
// bytes and reading one copies no text. Text fields are read through accessors.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/tables/LocalBean.h"

template <class T>
struct TableField {
  std::string_view name;
  std::variant<int32_t T::*, float T::*, std::string_view (T::*)() const> member;

  FieldType Type() const { return static_cast<FieldType>(member.index()); }
};

// Base of the record types: T names its file (`data_file`), declares its fields once
// with CC_TABLE_FIELDS (below) and gives its key (`GetKey()`); reading and building
// follow from that.
template <class T>
class TableRecord {
 public:
  static std::string GetFilename() { return std::string(T::data_file); }
  static T createBean() { return T{}; }

  // Reads the fields in the record type's order; never refuses a record.
  static bool readImpl(T& self, LocalBean& in) {
    const uint8_t* texts = nullptr;
    bool wellFormed = true;
    for (const TableField<T>& field : T::Fields()) {
      if (auto* i = std::get_if<int32_t T::*>(&field.member)) {
        self.*(*i) = in.readInt();
      } else if (auto* f = std::get_if<float T::*>(&field.member)) {
        self.*(*f) = in.readFloat();
      } else {
        const uint8_t* at = in.skipLocalString(wellFormed);
        if (!texts) texts = at;
      }
    }
    self.texts_ = wellFormed ? texts : in.Repair(texts, Layout());
    return true;
  }

  // The smallest a record can be in a file: its length and every field at its shortest.
  static size_t MinimumBytes() {
    size_t bytes = 2;
    for (const TableField<T>& field : T::Fields()) bytes += field.Type() == FieldType::String ? size_t{2} : size_t{4};
    return bytes;
  }

 protected:
  // The `index`-th text field in file order (0 is the first text field), well formed.
  std::string_view Text(size_t index) const {
    if (!texts_) return {};
    const uint8_t* at = texts_;
    for (FieldType type : Layout()) {
      if (type != FieldType::String) {
        at += 4;
      } else if (index-- == 0) {
        return TextFieldAt(at);
      } else {
        at = AfterTextField(at);
      }
    }
    return {};
  }

 private:
  // The field types from the first text field on, worked out once per record type.
  static const std::vector<FieldType>& Layout() {
    static const std::vector<FieldType> layout = [] {
      std::vector<FieldType> types;
      for (const TableField<T>& field : T::Fields())
        if (!types.empty() || field.Type() == FieldType::String) types.push_back(field.Type());
      return types;
    }();
    return layout;
  }

  const uint8_t* texts_ = nullptr;  // the first text field: in the table's bytes or a repaired copy
};

// A record type's fields, declared once, in file order. LIST(INT, FLOAT, TEXT) names
// each field through one of the three: numbers become members, texts accessors that
// find their text in the table's bytes; the same list makes `Fields()`.
//
//   #define CC_LEVEL_ITEM(INT, FLOAT, TEXT) INT(ID) TEXT(Name) INT(ColorGroup)
//   class Level_Item final : public TableRecord<Level_Item> {
//    public:
//     static constexpr std::string_view data_file = "Level_Item";
//     CC_TABLE_FIELDS(Level_Item, CC_LEVEL_ITEM)
//     int32_t GetKey() const { return ID; }
//   };
#define CC_TABLE_FIELDS(T, LIST)                                                                      \
 private:                                                                                             \
  enum TextSlot : size_t { LIST(CC_TABLE_NO_SLOT, CC_TABLE_NO_SLOT, CC_TABLE_TEXT_SLOT) };            \
                                                                                                      \
 public:                                                                                              \
  LIST(CC_TABLE_INT_MEMBER, CC_TABLE_FLOAT_MEMBER, CC_TABLE_TEXT_ACCESSOR)                            \
  static std::span<const TableField<T>> Fields() {                                                    \
    using Self = T;                                                                                   \
    static constexpr TableField<T> fields[] = {LIST(CC_TABLE_ENTRY, CC_TABLE_ENTRY, CC_TABLE_ENTRY)}; \
    return fields;                                                                                    \
  }

#define CC_TABLE_NO_SLOT(name)
#define CC_TABLE_TEXT_SLOT(name) kText_##name,
#define CC_TABLE_INT_MEMBER(name) int32_t name = 0;
#define CC_TABLE_FLOAT_MEMBER(name) float name = 0;
#define CC_TABLE_TEXT_ACCESSOR(name) \
  std::string_view name() const { return Text(kText_##name); }
#define CC_TABLE_ENTRY(name) {#name, &Self::name},
