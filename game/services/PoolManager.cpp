#include "game/services/PoolManager.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RunWide.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"

namespace {

// Free copies of one name, taken from the front. A vector with a moving head, so
// steady spawning and returning allocates nothing. Links move between this list and
// the handed-out one rather than being made anew: copying one costs an atomic count.
class FreeList {
 public:
  void PushBack(engine::Ref<PoolItem> item) {
    if (head_ > 0 && head_ * 2 >= items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    items_.push_back(std::move(item));
  }
  // The earliest returned copy still alive, or an empty link.
  engine::Ref<PoolItem> PopFront() {
    while (head_ < items_.size()) {
      engine::Ref<PoolItem> item = std::move(items_[head_++]);
      if (head_ == items_.size()) {
        items_.clear();
        head_ = 0;
      }
      if (item) return item;
    }
    return {};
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
  void Add(engine::Ref<PoolItem> item, int& slot) {
    slot = static_cast<int>(items_.size());
    items_.push_back(std::move(item));
  }
  // Takes `item` out, the last one filling its place; an empty link when it is not here.
  engine::Ref<PoolItem> Remove(PoolItem& item, int& slot) {
    const auto at = static_cast<size_t>(slot);
    if (slot < 0 || at >= items_.size() || items_[at] != &item) return {};
    engine::Ref<PoolItem> taken = std::move(items_[at]);
    if (at + 1 < items_.size()) {
      items_[at] = std::move(items_.back());
      Reslot(at);
    }
    items_.pop_back();
    slot = -1;
    return taken;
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

// The free and the handed-out copies of one name, found with one lookup.
struct PoolLists {
  FreeList free;
  QueueList queue;
};

namespace {

struct PoolState {
  engine::Ref<engine::GameObject> poolManagerRoot, poolItemRoot, queueItemRoot;
  std::unordered_map<std::string, PoolLists> lists;  // nodes stay put: copies point at theirs
  uint64_t epoch = 0;  // a new one each reset, so copies from before do not use freed lists
};

PoolState& State() {
  static PoolState state;
  [[maybe_unused]] static const bool enrolled = engine::EnrolReset([] { PoolManager::ResetForTests(); });
  return state;
}

}  // namespace

// PoolItem's pool fields are private to the pool; only these helpers touch them.
struct PoolSlots {
  static int& Slot(PoolItem& item) { return item.queueSlot_; }
  static bool& Free(PoolItem& item) { return item.free_; }
  static void SetLists(PoolItem& item, PoolLists& lists, const PoolState& s) {
    item.lists_ = &lists;
    item.listsEpoch_ = s.epoch;
  }
  // The lists of the item's name: the ones it was handed out from while they last.
  static PoolLists& Lists(PoolItem& item, PoolState& s) {
    return item.lists_ && item.listsEpoch_ == s.epoch ? *item.lists_ : s.lists[item.key];
  }
};

namespace {

void QueueList::Reslot(size_t i) {
  if (PoolItem* item = items_[i].Get()) PoolSlots::Slot(*item) = static_cast<int>(i);
}

engine::GameObject& ChildRoot(engine::Ref<engine::GameObject>& slot, const char* name) {
  if (engine::GameObject* made = slot.Get()) return *made;
  engine::GameObject& child = PoolManager::PoolManagerRoot().AddChild(engine::GameObject::CreateDetached(name));
  slot = &child;
  return child;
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

  engine::Ref<PoolItem> reused = free.PopFront();
  PoolItem* item = reused.Get();
  engine::GameObject* copy;
  if (item) {
    copy = &item->gameObject();
    queue.Add(std::move(reused), PoolSlots::Slot(*item));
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
    item->key = name;  // a reused copy has it already: it came from this name's list
  }
  PoolSlots::SetLists(*item, lists, s);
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
  PoolLists& lists = PoolSlots::Lists(*pooled, s);
  engine::Ref<PoolItem> link = lists.queue.Remove(*pooled, PoolSlots::Slot(*pooled));
  lists.free.PushBack(link ? std::move(link) : engine::Ref<PoolItem>(pooled));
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

void PoolManager::ResetForTests() {
  static uint64_t resets = 0;
  State() = PoolState{};
  State().epoch = ++resets;
}
