#include "engine/scene/ChildList.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/GameObject.h"

namespace engine {

ChildList::ChildList() = default;
ChildList::~ChildList() = default;

void ChildList::Put(size_t slot, Item item) {
  item->slot_ = base_ + slot;
  items_[slot] = std::move(item);
}

void ChildList::PushBack(Item item) {
  // Moving the live part to the front instead of growing costs no more than the
  // removals that made the free run, once that is at least as long: constant time each.
  if (items_.size() == items_.capacity() && head_ > 0 && head_ >= size()) Compact();
  item->slot_ = base_ + items_.size();
  items_.push_back(std::move(item));
}

size_t ChildList::IndexOf(const GameObject& object) const {
  const size_t at = object.slot_ - base_;
  assert(object.slot_ >= base_ && at >= head_ && at < items_.size() && items_[at].get() == &object);
  return at - head_;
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
  if (empty()) {  // starts again at the front, nothing to move
    items_.clear();
    head_ = 0;
  }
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
  std::move(items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end(), items_.begin());
  items_.resize(live);  // keeps the capacity: no allocation when the list grows again
  base_ += head_;       // every object's index fell by head_: its slot stays right
  head_ = 0;
}

}  // namespace engine
