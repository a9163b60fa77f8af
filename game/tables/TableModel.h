#pragma once
// The per-table model (`<Record>ModelImpl`: which record to build, which field is
// the key) and the wrapper the data modules use (`<Record>Model`). Every table is
// keyed by a 32-bit id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/tables/LocalModel.h"

template <class T>
class TableModelImpl final : public LocalModel<T, int32_t> {
 public:
  TableModelImpl() : LocalModel<T, int32_t>("LocalModels.ModelImpl." + std::string(T::data_file) + "ModelImpl") {
    this->initialise();
  }

 protected:
  int32_t GetBeanKey(const T& bean) const override { return bean.GetKey(); }
};

template <class T>
class TableModel {
 public:
  const T* GetElementById(int32_t id) const { return modelImpl.GetElementById(id); }
  // The model's own list, not a copy.
  const std::vector<T>& GetAllElements() const { return modelImpl.GetAllElement(); }
  bool IsLoaded() const { return modelImpl.IsLoaded(); }

 private:
  TableModelImpl<T> modelImpl;
};
