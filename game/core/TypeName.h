#pragma once
// The readable name of a type as written in code ("GameApp", "ui::Shop"), used in
// log lines and in the names of objects the singletons create.
#include <string>
#include <typeinfo>

std::string DemangledName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = DemangledName(typeid(T));
  return name;
}
