/*
 * Prints what the gold of the course buys, from the pay the bot collected level by level. The same
 * coin gold, skins, rules and seed go through Economy::Play twice, without videos and with every
 * video, and the tables set the two results side by side. Levels are numbered by their place in
 * the list, so the caller must pass them in course order from the first. The number returned
 * counts only the rules that are already binding for a course of this length.
 */
#include "EconomyReport.h"

#include <charconv>
#include <cstdio>

#include <fmt/format.h>

#include "game/data/ActorDataModule.h"
#include "game/data/DataModuleManger.h"
#include "game/dev/bot/Economy.h"

namespace {

constexpr uint32_t kSeed = 1;  // the reward boxes' draws

// What `cost` means depends on the kind: an amount of gold, a level number, an endless best or a
// number of stars. A video skin ignores it.
std::string UnlockText(const EconomySkin& s) {
  switch (s.kind) {
    case CurrencyType::Gold: return s.cost > 0 ? fmt::format("{:.0f} gold", s.cost) : std::string("free");
    case CurrencyType::Video: return "a video";
    case CurrencyType::Level: return fmt::format("clear level {:.0f}", s.cost);
    case CurrencyType::EndlessBest: return fmt::format("endless best {:.0f}", s.cost);
    case CurrencyType::Stars: return fmt::format("{:.0f} stars", s.cost);
  }
  return "?";
}

// `level` is 0 when the skin was not reached. Free, endless and video skins are answered first, as
// their text does not depend on a level.
std::string OwnedText(const EconomySkin& s, int level, bool videos) {
  if (s.kind == CurrencyType::Gold && s.cost <= 0) return "from the start";
  if (s.kind == CurrencyType::EndlessBest) return "in the endless climb";
  if (s.kind == CurrencyType::Video) return videos ? "any time" : "-";
  return level ? fmt::format("level {}", level) : std::string("-");
}

std::vector<EconomySkin> ShopSkins() {
  std::vector<EconomySkin> skins;
  if (const ActorDataModule* actors = DataModuleManger::GetActorDataModule())
    for (const auto& a : actors->listData) {
      // Stays 0 when the table's text does not start with a number, and a Gold skin with cost 0
      // then reads as free.
      double cost = 0;
      const std::string_view text = a->DataTemp().CurrencyCost();
      std::from_chars(text.data(), text.data() + text.size(), cost);
      skins.push_back({a->DataTemp().ID, std::string(a->DataTemp().Name()), a->GetCurrencyType(), cost});
    }
  return skins;
}

}  // namespace

int PrintEconomy(const std::vector<LevelPay>& levels, double endlessGold, float endlessSeconds) {
  const EconomyRules rules = EconomyRules::Game();
  const std::vector<EconomySkin> skins = ShopSkins();
  std::vector<double> coinGold;
  // `coins` is the worth of the coins alone and `run` what the runs paid with the combo's
  // multiplier; both players are given the coins alone.
  double coins = 0, run = 0, seconds = 0;
  for (const LevelPay& l : levels) {
    coinGold.push_back(l.coinGold);
    coins += l.coinGold;
    run += l.runGold;
    seconds += l.seconds;
  }
  const Progression plain = Economy::Play(coinGold, skins, rules, false, kSeed);
  const Progression watched = Economy::Play(coinGold, skins, rules, true, kSeed);

  std::printf("\neconomy: a coin pays 1 gold, a revive %.0f; reward boxes drawn with seed %u; %d stars a level\n",
              rules.revive, kSeed, rules.starsALevel);
  std::printf("%-10s %-14s %-13s %s\n", "levels", "gold a level", "revive costs", "earned by then, no videos / every video");
  for (size_t from = 0; from < coinGold.size(); from += 10) {
    // The last row may cover fewer than ten levels: 25 levels give 1-10, 11-20 and 21-25, and the
    // mean divides by the real count.
    const size_t to = std::min(from + 10, coinGold.size());
    double paid = 0;
    for (size_t i = from; i < to; ++i) paid += coinGold[i];
    std::printf("%-10s %-14.0f %-13s %.0f / %.0f\n", fmt::format("{}-{}", from + 1, to).c_str(),
                paid / static_cast<double>(to - from),
                fmt::format("{:.1f} levels", Economy::ReviveInLevels(coinGold, rules, from, to)).c_str(),
                plain.earned[to - 1], watched.earned[to - 1]);
  }
  // Stays 0 when no level was timed; the checks on it below avoid a division by zero and reading
  // the end of an empty list.
  const double minutes = seconds / 60;
  std::printf("course: a revive costs %.1f levels of coins; gold a minute of the bot's play %.0f without videos, "
              "%.0f with every video\n",
              Economy::ReviveInLevels(coinGold, rules, 0, coinGold.size()), minutes > 0 ? coins / minutes : 0,
              minutes > 0 ? watched.earned.back() / minutes : 0);
  // Half a gold of slack keeps rounding in the sums from printing this line.
  if (run > coins + 0.5)
    std::printf("the runs paid %.0f gold where their coins are worth %.0f: the Perfect combo's %.2fx (the rules take "
                "the coins alone)\n",
                run, coins, run / coins);
  if (endlessSeconds > 0)
    std::printf("endless climb: %.0f gold a minute (every pair of segments that can follow each other, as played)\n",
                endlessGold / (endlessSeconds / 60));

  std::printf("\n| skin | unlock | without videos | with every video |\n|---|---|---|---|\n");
  for (size_t i = 0; i < skins.size(); ++i)
    std::printf("| %d %s | %s | %s | %s |\n", skins[i].id, skins[i].name.c_str(), UnlockText(skins[i]).c_str(),
                OwnedText(skins[i], plain.ownedAt[i], false).c_str(), OwnedText(skins[i], watched.ownedAt[i], true).c_str());
  const std::vector<int> news = Economy::NewSkinLevels(skins, plain);
  if (!news.empty()) {
    // Starts with the wait for the first skin. New skins at levels 3, 7 and 20 give gaps of 3, 4
    // and 13, so 13 is the longest and the mean is 20 / 3 = 6.7.
    int longest = news.front();
    for (size_t i = 1; i < news.size(); ++i) longest = std::max(longest, news[i] - news[i - 1]);
    std::printf("\nwithout videos: %zu new skins, one every %.1f levels (levels %d to %d), at most %d levels apart\n",
                news.size(), static_cast<double>(news.back()) / static_cast<double>(news.size()), news.front(),
                news.back(), longest);
  }
  // Video skins and free ones are left out, since neither has to be earned by playing levels.
  for (const auto& [road, videos] : {std::pair{&plain, false}, std::pair{&watched, true}}) {
    std::string left;
    for (size_t i = 0; i < skins.size(); ++i)
      if (road->ownedAt[i] == 0 && skins[i].kind != CurrencyType::Video &&
          !(skins[i].kind == CurrencyType::Gold && skins[i].cost <= 0))
        left += (left.empty() ? "" : ", ") + skins[i].name + " (" + UnlockText(skins[i]) + ")";
    std::printf("%s, still to earn after level %zu: %s\n", videos ? "with every video" : "without videos",
                coinGold.size(), left.empty() ? "nothing" : left.c_str());
  }

  const bool whole = coinGold.size() >= kFullCourse;
  int broken = 0;
  for (const EconomyProblem& p : Economy::Check(coinGold, skins, plain, watched, rules)) {
    // A rule bound to the number of coins counts only from kFullCourse levels on. With 40 levels
    // it is printed as a note and leaves the returned number as it was.
    const bool held = whole || !p.coins;
    broken += held ? 1 : 0;
    std::printf("economy: %s%s\n", p.text.c_str(),
                held ? "" : fmt::format(" (a note until the course has its {} levels)", kFullCourse).c_str());
  }
  return broken;
}
