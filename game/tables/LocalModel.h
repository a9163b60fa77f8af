#pragma once
// The records of one table, in file order and by key. A model loads its file once,
// when it is built; a damaged file keeps the records read before the damage.
//
// The model keeps the file's bytes, where its records' texts are, and the records in
// one array reserved from the record count. A table whose keys rise in file order
// (as the shipped ones do) is searched by key in place; any other gets a sorted index.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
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
  const std::vector<T>& GetAllElement() const { return beans; }

  // The last record with `key`, or nullptr (with a warning naming the model).
  const T* GetElementById(const Key& key) const {
    if (const T* found = Find(key)) return found;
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

  virtual Key GetBeanKey(const T& bean) const = 0;

  // Keys that rise strictly through the file need no index: they are searched in
  // `beans` itself. Otherwise the index holds (key, record) sorted by key, the last
  // record of a repeated key winning, as a map filled in file order would.
  virtual void ArrangeElements() {
    ascending_ = true;
    for (size_t i = 1; i < beans.size() && ascending_; ++i)
      ascending_ = GetBeanKey(beans[i - 1]) < GetBeanKey(beans[i]);
    beansMap.clear();
    if (ascending_) return;
    beansMap.reserve(beans.size());
    for (size_t i = 0; i < beans.size(); ++i) beansMap.emplace_back(GetBeanKey(beans[i]), static_cast<uint32_t>(i));
    std::stable_sort(beansMap.begin(), beansMap.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  // The reader's own messages stand as they are; beside them one warning names the table,
  // the record where the damage starts and what was kept, and a table that yields no
  // records says so, as the game cannot play well on it.
  bool ReadFromFile() {
    const std::string path = GetDbFileName(T::GetFilename());
    int32_t count = 0;
    int32_t index = 0;
    int start = 4;  // where the record being read begins
    try {
      std::optional<std::vector<uint8_t>> loaded = LoadTableBytes(path);
      if (!loaded) throw TableReadError("no such resource");
      if (loaded->empty()) {
        engine::log::Error("Config file:" + path + " not Find");
        engine::log::Warning("Table {}: the file is empty; it has no records", path);
        return false;
      }
      raws_ = std::move(*loaded);
      if (raws_.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw TableReadError(fmt::format("table of {} bytes is too large", raws_.size()));
      count = GetElementCount(raws_);
      // Every record takes at least its shortest fields, so a huge count cannot
      // reserve more than the file could hold.
      const size_t fits = (raws_.size() - 4) / T::MinimumBytes();
      beans.reserve(std::min<size_t>(count > 0 ? static_cast<size_t>(count) : 0, fits));
      LocalBean reader(raws_, &repairs_);
      int pos = 4;
      for (index = 0; index < count; ++index) {
        T bean = T::createBean();
        start = pos;
        pos = reader.readFromBytes(bean, pos);
        beans.push_back(bean);
        if (pos < 0) {
          engine::log::Error("read resource file failed :: " + path);
          if (index + 1 < count) throw TableReadError("record rejected");
          break;
        }
      }
      if (count <= 0) engine::log::Warning("Table {}: the record count is {}; it has no records", path, count);
      return true;
    } catch (const TableReadError& e) {
      if (count > 0) {
        engine::log::Info("{}: record {} of {}: {}", path, index + 1, count, e.what());
        engine::log::Warning("Table {}: record {} of {} (from byte {}) is damaged ({}); kept {} of the {} records", path,
                             index + 1, count, start, e.what(), beans.size(), count);
      } else {
        engine::log::Info("{}: {}", path, e.what());
        engine::log::Warning("Table {}: {}; it has no records", path, e.what());
      }
      return false;
    }
  }

  std::vector<T> beans;
  std::vector<std::pair<Key, uint32_t>> beansMap;  // empty while the keys rise through the file

 private:
  const T* Find(const Key& key) const {
    if (ascending_) {
      auto it = std::lower_bound(beans.begin(), beans.end(), key,
                                 [this](const T& bean, const Key& k) { return GetBeanKey(bean) < k; });
      return it != beans.end() && !(key < GetBeanKey(*it)) ? &*it : nullptr;
    }
    auto it = std::upper_bound(beansMap.begin(), beansMap.end(), key,
                               [](const Key& k, const auto& entry) { return k < entry.first; });
    if (it == beansMap.begin() || (it - 1)->first < key) return nullptr;
    return &beans[(it - 1)->second];
  }

  std::vector<uint8_t> raws_;                          // the file: the records' texts are in it
  TableTextRepairs repairs_;                          // texts that had to be made well formed
  std::string typeName_;
  bool loaded_ = false;
  bool ascending_ = true;
};
