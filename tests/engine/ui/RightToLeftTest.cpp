#include "engine/ui/RightToLeft.h"

#include <gtest/gtest.h>

namespace {

using engine::DisplayOrder;

TEST(RightToLeftTest, LettersTakeTheirJoinedFormsAndTheLineRunsRightToLeft) {
  const struct {
    const char* logical;
    const char* display;
  } cases[] = {
      {"Score 42%", "Score 42%"},  // no Arabic: as it is
      // beh alef beh: beh joins on to alef, alef to nothing after it.
      {"\u0628\u0627\u0628", "\uFE8F\uFE8E\uFE91"},
      // lam then alef is one ligature; a lam joined from before takes its final form.
      {"\u0644\u0627", "\uFEFB"},
      {"\u0628\u0644\u0627", "\uFEFC\uFE91"},
      // beh-beh-beh: initial, medial, final.
      {"\u0628\u0628\u0628", "\uFE90\uFE92\uFE91"},
      // Digits and Latin words keep their order inside the line; brackets mirror.
      {"\u0628 12", "12 \uFE8F"},
      {"\u0628 3:20 \u0628", "\uFE8F 3:20 \uFE8F"},
      {"(\u0628)", "(\uFE8F)"},
      {"\u0628 Gold Rush", "Gold Rush \uFE8F"},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayOrder(c.logical), c.display) << c.logical;
  EXPECT_FALSE(engine::HasRightToLeft("Cannon Climb 开始"));
  EXPECT_TRUE(engine::HasRightToLeft("Level \u0628"));
}

}  // namespace
