#pragma once
// One description of a record type's fields, in file order, shared by the reader,
// the table compiler and the table dumper. Record types use only three encodings:
// 32-bit int, 32-bit float and length-prefixed UTF-8 text.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "game/tables/LocalBean.h"

enum class FieldType : uint8_t { Int, Float, String };

template <class T>
struct TableField {
  std::string_view name;
  std::variant<int32_t T::*, float T::*, std::string T::*> member;

  FieldType Type() const { return static_cast<FieldType>(member.index()); }
};

// Base of the ten record types: T names its file (`data_file`), lists its fields
// (`Fields()`) and gives its key (`GetKey()`); reading and building follow from that.
template <class T>
class TableRecord : public LocalBean {
 public:
  std::unique_ptr<LocalBean> createBean() const override { return std::make_unique<T>(); }
  std::string GetFilename() const override { return std::string(T::data_file); }

 protected:
  bool readImpl() override {
    T& self = static_cast<T&>(*this);
    for (const TableField<T>& field : T::Fields()) {
      if (auto* i = std::get_if<int32_t T::*>(&field.member)) {
        self.*(*i) = readInt();
      } else if (auto* f = std::get_if<float T::*>(&field.member)) {
        self.*(*f) = readFloat();
      } else {
        self.*std::get<std::string T::*>(field.member) = readLocalString();
      }
    }
    return true;
  }
};
