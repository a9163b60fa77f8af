/*
 * Sends events through the logging entry points and checks what a recording host receives. It also
 * checks that a host failure ends as one error log entry, not an exception, and that the same
 * holds when no fixture has set up an engine. The host member used here comes from the DataTest
 * fixture.
 */
#include "game/sdk/SDKManager.h"

#include "game/data/DataTestSupport.h"
#include "game/sdk/UMengSdk.h"

namespace {

using SDKManagerTest = DataTest;
using Point = RecordingHost::Point;

TEST_F(SDKManagerTest, EmptyValueUsesTheOneArgumentForm) {
  SDKManager::LogEvent(PointName::entergametotal, "");
  SDKManager::LogEvent(PointName::enterlevel, "3");
  EXPECT_EQ(host->points, (std::vector<Point>{{"entergametotal", std::nullopt}, {"enterlevel", "3"}}));
}

TEST_F(SDKManagerTest, ParametersFoldIntoOneValue) {
  SDKManager::LogEvent("point", std::vector<LogEventParams>{{"a", "1"}, {"b", "2"}});
  SDKManager::LogEvent("none", std::vector<LogEventParams>{});
  // Pairs are numbered from 1 and joined with no separator, so the first value 1 runs straight
  // into Param-2. An empty list takes the key-only form.
  EXPECT_EQ(host->points, (std::vector<Point>{{"point", "Param-1: Key = a,Value = 1Param-2: Key = b,Value = 2"},
                                              {"none", std::nullopt}}));
}

TEST_F(SDKManagerTest, FailingHostIsLoggedAndSwallowed) {
  host->fail = true;
  engine::log::Capture log;
  EXPECT_NO_THROW(SDKManager::LogEvent(PointName::skinunlock, "2"));
  EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
}

TEST_F(SDKManagerTest, TheAdapterLivesOnOneSurvivingObject) {
  UMengSdk& adapter = UMengSdk::GetInstance();
  EXPECT_EQ(&UMengSdk::GetInstance(), &adapter);
  EXPECT_EQ(adapter.gameObject().name(), "UMengSdk");
}

TEST(SDKManagerWithoutEngine, PointIsDroppedWithAnError) {
  engine::log::Capture log;
  EXPECT_NO_THROW(SDKManager::LogEvent(PointName::entergametotal, ""));
  EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
}

}  // namespace
