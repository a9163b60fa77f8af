#pragma once
// The records of one table, in file order and by key. A model loads its file once,
// when it is built; a damaged file keeps the records read before the damage.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"
#include "game/tables/LocalBean.h"
#include "game/tables/TableBytesSource.h"
#include "game/tables/TableReadError.h"

template <class T, class Key>
class LocalModel {
 public:
  virtual ~LocalModel() = default;
  LocalModel(const LocalModel&) = delete;
  LocalModel& operator=(const LocalModel&) = delete;

  static std::string GetDbFileName(const std::string& filename) { return "Pack/ExcelData/" + filename; }

  // The big-endian record count in the first four bytes.
  static int32_t GetElementCount(const std::vector<uint8_t>& raws) {
    if (raws.size() < 4) throw TableReadError(fmt::format("file of {} bytes has no record count", raws.size()));
    return static_cast<int32_t>(uint32_t{raws[0]} << 24 | uint32_t{raws[1]} << 16 | uint32_t{raws[2]} << 8 |
                                uint32_t{raws[3]});
  }

  // Every record in file order, repeated keys included.
  const std::vector<std::unique_ptr<T>>& GetAllElement() const { return beans; }

  // The last record with `key`, or nullptr (with a warning naming the model).
  const T* GetElementById(const Key& key) const {
    auto it = beansMap.find(key);
    if (it != beansMap.end()) return it->second;
    engine::log::Warning("{} find element Error key = {}", typeName_, key);
    return nullptr;
  }

  // Whether the load read every record the file announced.
  bool IsLoaded() const { return loaded_; }

 protected:
  // `typeName` is the qualified name the lookup warning shows.
  explicit LocalModel(std::string typeName) : typeName_(std::move(typeName)) {}

  // Subclasses call this from their constructor, once the virtual calls reach them.
  void initialise() {
    loaded_ = ReadFromFile();
    ArrangeElements();
  }

  virtual std::unique_ptr<BeanBuilder> GetBuilder() const = 0;
  virtual Key GetBeanKey(const T& bean) const = 0;

  virtual void ArrangeElements() {
    beansMap.reserve(beans.size());
    for (const auto& bean : beans) beansMap[GetBeanKey(*bean)] = bean.get();
  }

  bool ReadFromFile() {
    const std::unique_ptr<BeanBuilder> builder = GetBuilder();
    const std::string path = GetDbFileName(builder->GetFilename());
    int32_t count = 0;
    int32_t index = 0;
    try {
      std::optional<std::vector<uint8_t>> loaded = LoadTableBytes(path);
      if (!loaded) throw TableReadError("no such resource");
      if (loaded->empty()) {
        engine::log::Error("Config file:" + path + " not Find");
        return false;
      }
      const TableBytes raws = std::make_shared<const std::vector<uint8_t>>(std::move(*loaded));
      count = GetElementCount(*raws);
      // A record takes at least its 2-byte length, so a huge count cannot reserve much.
      beans.reserve(std::min<size_t>(count > 0 ? static_cast<size_t>(count) : 0, (raws->size() - 4) / 2));
      int pos = 4;
      for (index = 0; index < count; ++index) {
        std::unique_ptr<T> bean = Cast(builder->createBean());
        pos = bean->readFromBytes(raws, pos);
        beans.push_back(std::move(bean));
        if (pos < 0) {
          engine::log::Error("read resource file failed :: " + path);
          if (index + 1 < count) throw TableReadError("record rejected");
          break;
        }
      }
      return true;
    } catch (const TableReadError& e) {
      if (count > 0)
        engine::log::Info("{}: record {} of {}: {}", path, index + 1, count, e.what());
      else
        engine::log::Info("{}: {}", path, e.what());
      return false;
    }
  }

  std::vector<std::unique_ptr<T>> beans;
  std::unordered_map<Key, const T*> beansMap;

 private:
  static std::unique_ptr<T> Cast(std::unique_ptr<LocalBean> bean) {
    T* typed = dynamic_cast<T*>(bean.get());
    if (!typed) throw TableReadError("the table's builder made a record of another type");
    bean.release();
    return std::unique_ptr<T>(typed);
  }

  std::string typeName_;
  bool loaded_ = false;
};
