// Children keep their sibling order and know their index however they leave: from the
// front, the back or the middle, in runs long enough to compact the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const GameObject& parent) {
  std::vector<std::string> out;
  for (const auto& ch : parent.children()) out.push_back(ch->name());
  return out;
}

// Every child's sibling index is its place in the list.
void ExpectIndexesMatch(const GameObject& parent) {
  for (size_t i = 0; i < parent.children().size(); ++i)
    EXPECT_EQ(parent.children()[i]->transform().GetSiblingIndex(), static_cast<int>(i)) << parent.children()[i]->name();
}

struct RemovalCase {
  const char* what;
  std::vector<int> leaving;  // by name, in the order they move out
};

class ChildListTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(ChildListTest, OrderAndIndexesSurviveRemovals) {
  Engine engine;
  GameObject& parent = CreateGameObject("parent");
  GameObject& elsewhere = CreateGameObject("elsewhere");
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) {
    parent.AddChild(GameObject::CreateDetached(std::to_string(i)));
    expected.push_back(std::to_string(i));
  }
  for (int leaving : GetParam().leaving) {
    const std::string name = std::to_string(leaving);
    parent.transform().Find(name)->SetParent(&elsewhere.transform());
    std::erase(expected, name);
    ASSERT_EQ(Names(parent), expected) << "after " << name << " left";
    ExpectIndexesMatch(parent);
  }
  // The list takes children again after shrinking.
  parent.AddChild(GameObject::CreateDetached("new"));
  expected.push_back("new");
  EXPECT_EQ(Names(parent), expected);
  ExpectIndexesMatch(parent);
  ExpectIndexesMatch(elsewhere);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ChildListTest,
    ::testing::Values(RemovalCase{"oldest first", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                      RemovalCase{"newest first", {11, 10, 9, 8, 7, 6, 5}},
                      RemovalCase{"middle out", {6, 5, 7, 4, 8, 3, 9}},
                      RemovalCase{"both ends and between", {0, 11, 5, 1, 10, 6, 2, 9}}),
    [](const ::testing::TestParamInfo<RemovalCase>& c) {
      std::string name = c.param.what;
      std::erase(name, ' ');
      return name;
    });

TEST(ChildListTurnoverTest, ChildrenLeavingAtTheFrontAndComingBackAtTheEndKeepTheirOrder) {
  // A pool's free list: the oldest leaves, a returned one joins at the end, again and
  // again, so the list fills its array and moves its live part to the front.
  Engine engine;
  GameObject& parent = CreateGameObject("parent");
  GameObject& out = CreateGameObject("out");
  std::vector<std::string> expected;
  for (int i = 0; i < 5; ++i) {
    parent.AddChild(GameObject::CreateDetached(std::to_string(i)));
    expected.push_back(std::to_string(i));
  }
  for (int turn = 0; turn < 40; ++turn) {
    GameObject& oldest = *parent.children().front();
    oldest.SetParent(&out);
    oldest.SetParent(&parent);
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    ASSERT_EQ(Names(parent), expected) << "turn " << turn;
    ExpectIndexesMatch(parent);
  }
}

TEST(ChildListMoveTest, SiblingIndexMovesOneChildAndClosesUp) {
  Engine engine;
  GameObject& parent = CreateGameObject("parent");
  for (const char* n : {"a", "b", "c", "d", "e"}) parent.AddChild(GameObject::CreateDetached(n));
  parent.transform().Find("a")->SetParent(nullptr);  // a free slot at the front
  parent.transform().Find("b")->SetSiblingIndex(2);
  EXPECT_EQ(Names(parent), (std::vector<std::string>{"c", "d", "b", "e"}));
  parent.transform().Find("e")->SetSiblingIndex(0);
  EXPECT_EQ(Names(parent), (std::vector<std::string>{"e", "c", "d", "b"}));
  parent.transform().Find("c")->SetAsLastSibling();
  EXPECT_EQ(Names(parent), (std::vector<std::string>{"e", "d", "b", "c"}));
  ExpectIndexesMatch(parent);
}

}  // namespace
