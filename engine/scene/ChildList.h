#pragma once
// The children of an object, or the roots of a scene, in sibling order (the order of
// lookups, of the hierarchy's walks and of UI drawing). One array with a free run at
// its front, and every object knows its slot: taking an object out at either end
// costs the same with ten children or ten thousand (a pool hands out and takes back
// its oldest copies first, a course drops its lowest segment), one in the middle
// moves the nearer end. Reads are those of a vector: size, index, iteration.
// The live part moves back to the front only when the array is full and the free run
// at least as long as it; an object's slot is counted from a base that this move
// raises, so it touches the array alone, not each object in it.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class ChildList {
 public:
  using Item = std::unique_ptr<GameObject>;
  using const_iterator = std::vector<Item>::const_iterator;

  ChildList();
  ~ChildList();
  ChildList(const ChildList&) = delete;
  ChildList& operator=(const ChildList&) = delete;

  size_t size() const { return items_.size() - head_; }
  bool empty() const { return items_.size() == head_; }
  const Item& operator[](size_t i) const { return items_[head_ + i]; }
  const Item& front() const { return items_[head_]; }
  const Item& back() const { return items_.back(); }
  const_iterator begin() const { return items_.cbegin() + static_cast<std::ptrdiff_t>(head_); }
  const_iterator end() const { return items_.cend(); }

  void PushBack(Item item);
  // Takes `object` out; it must be in this list.
  Item Remove(GameObject& object);
  // Sibling index of `object`, which must be in this list.
  size_t IndexOf(const GameObject& object) const;
  // Moves the item at `from` to `to`, the ones between closing up.
  void Move(size_t from, size_t to);

 private:
  void Put(size_t slot, Item item);
  void Compact();

  std::vector<Item> items_;  // live from head_ on; the front run is empty
  size_t head_ = 0;
  size_t base_ = 0;  // an object's slot minus base_ is its index in items_
};

}  // namespace engine
