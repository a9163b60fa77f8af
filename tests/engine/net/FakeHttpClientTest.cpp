/*
 * Checks the scripted HTTP client: a URL with its own response is done at once, while the
 * catch-all error here is held until Release. Requests are recorded in order.
 */
#include <gtest/gtest.h>

#include "engine/net/FakeHttpClient.h"

using namespace engine;

TEST(FakeHttpClientTest, AnswersFromTheScriptAndHoldsUntilReleased) {
  FakeHttpClient http;
  http.Respond("https://a/time", FakeResponse::Text("0;42"));
  http.RespondToAny(FakeResponse::Error("unreachable", true));

  auto scripted = http.Get("https://a/time");
  auto held = http.Get("https://b/other");
  EXPECT_TRUE(scripted->isDone());
  EXPECT_EQ(scripted->text(), "0;42");
  EXPECT_FALSE(held->isDone());

  http.Release();
  ASSERT_TRUE(held->isDone());
  EXPECT_EQ(held->error(), "unreachable");
  EXPECT_EQ(http.requests(), (std::vector<std::string>{"https://a/time", "https://b/other"}));

  // With no script at all, a request still ends in an error.
  FakeHttpClient unscripted;
  EXPECT_NE(unscripted.Get("https://c/")->error(), "");
}
