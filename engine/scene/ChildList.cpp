#include "engine/scene/ChildList.h"

#include <cassert>

#include "engine/scene/GameObject.h"

namespace engine {

ChildList::ChildList() = default;
ChildList::~ChildList() = default;

void ChildList::Put(size_t slot, Item item) {
  item->slot_ = slot;
  items_[slot] = std::move(item);
}

void ChildList::PushBack(Item item) {
  item->slot_ = items_.size();
  items_.push_back(std::move(item));
}

size_t ChildList::IndexOf(const GameObject& object) const {
  assert(object.slot_ >= head_ && object.slot_ < items_.size() && items_[object.slot_].get() == &object);
  return object.slot_ - head_;
}

ChildList::Item ChildList::Remove(GameObject& object) {
  const size_t at = head_ + IndexOf(object);
  Item taken = std::move(items_[at]);
  if (at - head_ < items_.size() - at) {
    // Nearer the front: the ones before it step back, and the free run grows.
    for (size_t k = at; k > head_; --k) Put(k, std::move(items_[k - 1]));
    ++head_;
  } else {
    for (size_t k = at; k + 1 < items_.size(); ++k) Put(k, std::move(items_[k + 1]));
    items_.pop_back();
  }
  // Once the free run is as long as what is left, moving the rest down costs no more
  // than the removals that made it: constant time each, over many.
  if (head_ > 0 && head_ >= size()) Compact();
  return taken;
}

void ChildList::Move(size_t from, size_t to) {
  if (from == to) return;
  Item item = std::move(items_[head_ + from]);
  if (from < to) {
    for (size_t k = head_ + from; k < head_ + to; ++k) Put(k, std::move(items_[k + 1]));
  } else {
    for (size_t k = head_ + from; k > head_ + to; --k) Put(k, std::move(items_[k - 1]));
  }
  Put(head_ + to, std::move(item));
}

void ChildList::Compact() {
  const size_t live = size();
  for (size_t k = 0; k < live; ++k) Put(k, std::move(items_[head_ + k]));
  items_.resize(live);  // keeps the capacity: no allocation when the list grows again
  head_ = 0;
}

}  // namespace engine
