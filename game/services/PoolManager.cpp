#include "game/services/PoolManager.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"

namespace {

// Free copies of one name, taken from the front. A vector with a moving head, so
// steady spawning and returning allocates nothing.
class FreeList {
 public:
  void PushBack(PoolItem& item) {
    if (head_ > 0 && head_ * 2 >= items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    items_.emplace_back(&item);
  }
  // The earliest returned copy still alive, or nullptr.
  PoolItem* PopFront() {
    while (head_ < items_.size()) {
      PoolItem* item = items_[head_].Get();
      items_[head_++] = nullptr;
      if (head_ == items_.size()) {
        items_.clear();
        head_ = 0;
      }
      if (item) return item;
    }
    return nullptr;
  }
  size_t LiveCount() const {
    size_t n = 0;
    for (size_t i = head_; i < items_.size(); ++i)
      if (items_[i]) ++n;
    return n;
  }

 private:
  std::vector<engine::Ref<PoolItem>> items_;
  size_t head_ = 0;
};

// Copies of one name handed out again from the free list. Unordered: each copy knows
// its slot, so removal is a swap with the last entry.
class QueueList {
 public:
  void Add(PoolItem& item, int& slot) {
    slot = static_cast<int>(items_.size());
    items_.emplace_back(&item);
  }
  void Remove(PoolItem& item, int& slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= items_.size() || items_[static_cast<size_t>(slot)] != &item) return;
    items_[static_cast<size_t>(slot)] = std::move(items_.back());
    items_.pop_back();
    if (static_cast<size_t>(slot) < items_.size()) Reslot(static_cast<size_t>(slot));
    slot = -1;
  }
  // Drops copies destroyed while handed out (with their scene).
  void Prune() {
    std::erase_if(items_, [](const engine::Ref<PoolItem>& r) { return !r; });
    for (size_t i = 0; i < items_.size(); ++i) Reslot(i);
  }
  size_t LiveCount() const {
    size_t n = 0;
    for (const auto& r : items_)
      if (r) ++n;
    return n;
  }

 private:
  void Reslot(size_t i);
  std::vector<engine::Ref<PoolItem>> items_;
};

}  // namespace

// PoolItem's slot is private to the pool; only these two helpers touch it.
struct PoolSlots {
  static int& Slot(PoolItem& item) { return item.queueSlot_; }
  static bool& Free(PoolItem& item) { return item.free_; }
};

namespace {

void QueueList::Reslot(size_t i) {
  if (PoolItem* item = items_[i].Get()) PoolSlots::Slot(*item) = static_cast<int>(i);
}

// The free and the handed-out copies of one name, found with one lookup.
struct PoolLists {
  FreeList free;
  QueueList queue;
};

struct PoolState {
  engine::Ref<engine::GameObject> poolManagerRoot, poolItemRoot, queueItemRoot;
  std::unordered_map<std::string, PoolLists> lists;
};

PoolState& State() {
  static PoolState state;
  return state;
}

engine::GameObject& ChildRoot(engine::Ref<engine::GameObject>& slot, const char* name) {
  if (!slot) {
    engine::GameObject& root = PoolManager::PoolManagerRoot();
    slot = &root.AddChild(engine::GameObject::CreateDetached(name));
  }
  return *slot;
}

std::unique_ptr<engine::GameObject> BuildCopy(const std::string& name, std::string_view path) {
  std::shared_ptr<engine::Prefab> prefab = ResourcesManager::Load<engine::Prefab>(name, path);
  if (!prefab) throw PoolError(name);
  try {
    return engine::InstantiateDetached(*prefab);
  } catch (const std::exception& e) {
    engine::log::Error("{}", e.what());
    throw PoolError(name);
  }
}

}  // namespace

engine::GameObject& PoolManager::PoolManagerRoot() {
  PoolState& s = State();
  if (!s.poolManagerRoot) {
    engine::GameObject& root = engine::CreateGameObject("PoolManagerRoot");
    engine::DontDestroyOnLoad(root);
    s.poolManagerRoot = &root;
  }
  return *s.poolManagerRoot;
}

engine::GameObject& PoolManager::PoolItemRoot() { return ChildRoot(State().poolItemRoot, "PoolItemRoot"); }
engine::GameObject& PoolManager::QueueItemRoot() { return ChildRoot(State().queueItemRoot, "QueueItemRoot"); }

engine::GameObject& PoolManager::SpawnObject(const std::string& name, std::string_view path, engine::Vec3 position,
                                             engine::Transform* parent) {
  PoolState& s = State();
  PoolLists& lists = s.lists.try_emplace(name).first->second;
  FreeList& free = lists.free;
  QueueList& queue = lists.queue;
  engine::GameObject& target = parent ? parent->gameObject() : QueueItemRoot();

  PoolItem* item = free.PopFront();
  engine::GameObject* copy;
  if (item) {
    copy = &item->gameObject();
    queue.Add(*item, PoolSlots::Slot(*item));
    // Placed and scaled below: of the pose under the pool only the rotation carries over.
    const float rotation = copy->transform().rotation();
    copy->SetParent(&target, false);
    copy->transform().SetRotation(rotation);
  } else {
    std::unique_ptr<engine::GameObject> built = BuildCopy(name, path);
    // Enabled only once placed, like a reused copy.
    built->SetActive(false);
    item = built->GetComponent<PoolItem>();
    if (!item) item = &built->AddComponent<PoolItem>();
    copy = &target.AddChild(std::move(built), true);
    queue.Prune();
  }
  item->key = name;
  PoolSlots::Free(*item) = false;
  copy->transform().SetPosition(position);
  copy->transform().SetLocalScale(engine::Vec3::One());
  copy->SetActive(true);
  return *copy;
}

void PoolManager::Despawn(engine::GameObject& item) {
  PoolItem* pooled = item.GetComponent<PoolItem>();
  if (!pooled || pooled->isFree() || item.isDestroyPending()) return;
  PoolState& s = State();
  item.SetParent(&PoolItemRoot(), true);
  PoolLists& lists = s.lists[pooled->key];
  lists.queue.Remove(*pooled, PoolSlots::Slot(*pooled));
  lists.free.PushBack(*pooled);
  PoolSlots::Free(*pooled) = true;
  item.SetActive(false);
}

size_t PoolManager::FreeCount(const std::string& name) {
  auto it = State().lists.find(name);
  return it == State().lists.end() ? 0 : it->second.free.LiveCount();
}

size_t PoolManager::QueuedCount(const std::string& name) {
  auto it = State().lists.find(name);
  return it == State().lists.end() ? 0 : it->second.queue.LiveCount();
}

void PoolManager::ResetForTests() { State() = PoolState{}; }
