/*
 * Turns the program's arguments into a CommandLine, or into one error text and no result. A table
 * gives each option its name, whether it needs a value, and a function that checks the value and
 * stores it. ParseCommandLine walks the arguments from left to right, looks each up in the table,
 * finds its value, applies it and remembers the name. Rules between options are checked after the
 * walk, so the order they were typed in does not matter.
 */
#include "game/app/CommandLine.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <functional>
#include <limits>
#include <set>
#include <string_view>

#include "engine/base/Compat.h"
#include "engine/platform/Log.h"
#include "game/gameplay/DailyClimb.h"

// Nothing ties this text to kOptions: an option added, renamed or dropped there has to be changed
// here by hand.
const char* const kUsage =
    "Usage: cannon-climb [options]\n"
    "  --headless            run without a window (nothing is drawn unless --screenshot)\n"
    "  --frames N            run N frames, then quit (0: until the window is closed)\n"
    "  --dt SECONDS          the simulation step (default 1/60; a window runs the steps its\n"
    "                        measured time is owed, headless one a frame)\n"
    "  --seed N              seed of the random generator\n"
    "  --size WxH            the window's size in points (headless: the frame's, in pixels);\n"
    "                        default 720x1280, shrunk to fit the display\n"
    "  --data-dir DIR        where settings and logs are kept\n"
    "  --screenshot FILE     write a PNG of the last frame\n"
    "  --script FILE         run timed taps, clicks and screenshots (see script.md)\n"
    "  --analytics-out FILE  append analytics points to FILE as JSON lines\n"
    "                        (default: analytics.jsonl in the data directory)\n"
    "  --ads always|never    whether a rewarded video is ready (default always)\n"
    "  --bot                 let the bot play (prints its taps and narrowest window on quit)\n"
    "Developer options:\n"
    "  --bot-error MS        the bot plays as a player who misses the middle of each tap\n"
    "                        window by a normal error of MS milliseconds (seeded by --seed)\n"
    "  --level N             skip the menus: play level N at once, print the outcome, quit\n"
    "                        (settings kept in memory; the save is untouched)\n"
    "  --endless             the same for an endless run\n"
    "  --daily [YYYY-MM-DD]  the same for a day's climb (default today, UTC)\n"
    "  --replay FILE|CODE    play a replay (a file holding its code, or the code)\n"
    "  --verify              with --replay: re-simulate it headless, print whether its\n"
    "                        outcome is reproduced; exit 1 when not\n"
    "  --record FILE         write the developer start's run to FILE as a replay code\n"
    "  --replays             list the replays the data folder keeps, one a line\n"
    "  --frame-log FILE      write each frame's start, wall and CPU milliseconds to FILE\n"
    "  --help                show this text\n"
    "  --version             show the game's version\n"
    "A value that starts with '-' is given as --option=VALUE.\n";

namespace {

// Steps below this make a second of play take more than ten thousand frames: a run
// that waits for anything would never end.
constexpr float kMinStep = 0.0001f;
// Both limits are themselves allowed. The command line fuzz target traps on a step outside the
// same range, so its numbers change with these.
constexpr float kMaxStep = 1.0f;

// Sets the option from its value; false with `why` ("not a frame count (0 or more)").
using Apply = std::function<bool(CommandLine&, const std::string& value, std::string& why)>;

// One row of the table. A row with takesValue false has apply called with an empty string. The
// name views a string literal, so it can be kept after the arguments are gone.
struct Option {
  std::string_view name;
  bool takesValue;
  Apply apply;
};

// Reads all of `s` as a whole number of at least `min`; `out` is written only on success. The type
// of `out` sets the upper limit.
template <class T>
bool ParseWhole(const std::string& s, T min, const char* what, T& out, std::string& why) {
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // For an int, "3000000000" answers "too large (at most 2147483647)". "-3000000000" is out of
  // range too, but "too large" would mislead, so it falls through to the "not ..." answer below.
  if (ec == std::errc::result_out_of_range && s.front() != '-') {  // out of range: s has digits
    why = fmt::format("too large (at most {})", std::numeric_limits<T>::max());
    return false;
  }
  // from_chars stops at the first character that does not fit, so "12x" parses as 12 with `end` at
  // the x and is refused here. It skips no spaces and takes no plus sign, and for an unsigned type
  // no minus either, so " 5", "+5" and a seed of "-1" fail as well.
  if (ec != std::errc() || end != s.data() + s.size() || v < min) {
    why = fmt::format("not {}", what);
    return false;
  }
  out = v;
  return true;
}

bool ParseStep(const std::string& s, float& out, std::string& why) {
  float v = 0;
  const auto [end, ec] = engine::compat::from_chars(s.data(), s.data() + s.size(), v);
  // The range is written as a negated "inside" test because a NaN fails both comparisons and is
  // then refused. Testing for below or above the limits would let it through.
  if (ec != std::errc() || end != s.data() + s.size() || !(v >= kMinStep && v <= kMaxStep)) {
    why = fmt::format("not a step in seconds (from {} to {})", kMinStep, kMaxStep);
    return false;
  }
  out = v;
  return true;
}

constexpr int kMinSide = 64, kMaxSide = 8192;  // window sides, in points

// "1080x2400": both sides given, whole numbers in range.
bool ParseSize(const std::string& s, engine::AppOptions& app, std::string& why) {
  const size_t x = s.find('x');
  int w = 0, h = 0;
  // Takes one side only if the whole piece is a number in range. For "1080x2400x1" the second
  // piece is "2400x1", which leaves "x1" over and is refused.
  const auto side = [](std::string_view t, int& out) {
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size() && out >= kMinSide && out <= kMaxSide;
  };
  const std::string_view text = s;
  // The test for a missing 'x' has to come first: npos + 1 wraps to 0, so the second piece would
  // be the whole text.
  if (x == std::string::npos || !side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) {
    why = fmt::format("not a size WxH (each side {} to {}, e.g. 1080x2400)", kMinSide, kMaxSide);
    return false;
  }
  // Stored only once both sides have passed, so a bad height does not leave a new width behind.
  app.width = w;
  app.height = h;
  app.sizeGiven = true;
  return true;
}

// Refuses only the empty text, which "--script=" or an empty argument gives. Whether the file or
// folder exists is not looked at here.
bool NonEmpty(const std::string& s, const char* what, std::string& out, std::string& why) {
  if (s.empty()) {
    why = fmt::format("not {}", what);
    return false;
  }
  out = s;
  return true;
}

// An option without a value.
Apply Switch(void (*set)(CommandLine&)) {
  // A switch ignores its value and cannot fail; ParseCommandLine relies on that when it builds its
  // error text.
  return [set](CommandLine& cl, const std::string&, std::string&) {
    set(cl);
    return true;
  };
}

// The array's size has to equal the number of rows. One row too many does not compile; one too few
// leaves a row with an empty name, which an empty argument would match, and an apply that holds no
// function. "--daily" is marked as taking no value because its day is optional, and
// ParseCommandLine reads the day itself.
const std::array<Option, 23> kOptions{{
    {"--daily", false, Switch([](CommandLine& cl) { cl.devRun = cl.dev.endless = true; })},
    {"--replay", true,
     [](CommandLine& cl, const std::string& v, std::string& why) {
       // Set before the value is checked, which does no harm: a failure discards the whole
       // CommandLine.
       cl.devRun = true;
       return NonEmpty(v, "a file or a replay code", cl.dev.replay, why);
     }},
    {"--verify", false, Switch([](CommandLine& cl) { cl.dev.verify = cl.app.headless = true; })},
    {"--record", true,
     [](CommandLine& cl, const std::string& v, std::string& why) {
       return NonEmpty(v, "a file name", cl.dev.recordPath, why);
     }},
    {"--replays", false, Switch([](CommandLine& cl) { cl.listReplays = true; })},
    {"--headless", false, Switch([](CommandLine& cl) { cl.app.headless = true; })},
    {"--bot", false, Switch([](CommandLine& cl) { cl.bot = true; })},
    {"--bot-error", true,
     [](CommandLine& cl, const std::string& v, std::string& why) {
       return ParseWhole(v, 0, "an error in milliseconds (0 or more)", cl.botErrorMs, why);
     }},
    {"--help", false, Switch([](CommandLine& cl) { cl.help = true; })},
    {"-h", false, Switch([](CommandLine& cl) { cl.help = true; })},
    {"--version", false, Switch([](CommandLine& cl) { cl.version = true; })},
    {"--endless", false, Switch([](CommandLine& cl) { cl.devRun = cl.dev.endless = true; })},
    {"--frames", true,
     [](CommandLine& cl, const std::string& v, std::string& why) {
       return ParseWhole(v, 0, "a frame count (0 or more)", cl.app.frames, why);
     }},
    {"--dt", true, [](CommandLine& cl, const std::string& v, std::string& why) { return ParseStep(v, cl.app.dt, why); }},
    {"--seed", true,
     [](CommandLine& cl, const std::string& v, std::string& why) {
       // Tells "--seed 0" from no seed given, which the number alone could not.
       cl.app.hasSeed = true;
       return ParseWhole<uint64_t>(v, 0, "a seed (a whole number, 0 or more)", cl.app.seed, why);
     }},
    {"--size", true, [](CommandLine& cl, const std::string& v, std::string& why) { return ParseSize(v, cl.app, why); }},
    {"--level", true,
     [](CommandLine& cl, const std::string& v, std::string& why) {
       cl.devRun = true;
       return ParseWhole(v, 1, "a level id (1 or more)", cl.dev.level, why);
     }},
    {"--data-dir", true,
     [](CommandLine& cl, const std::string& v, std::string& why) { return NonEmpty(v, "a directory", cl.dataDir, why); }},
    {"--script", true,
     [](CommandLine& cl, const std::string& v, std::string& why) { return NonEmpty(v, "a file name", cl.script, why); }},
    {"--analytics-out", true,
     [](CommandLine& cl, const std::string& v, std::string& why) {
       return NonEmpty(v, "a file name", cl.analyticsOut, why);
     }},
    {"--frame-log", true,
     [](CommandLine& cl, const std::string& v, std::string& why) {
       return NonEmpty(v, "a file name", cl.app.frameLogPath, why);
     }},
    {"--screenshot", true,
     [](CommandLine& cl, const std::string& v, std::string& why) {
       return NonEmpty(v, "a file name", cl.app.screenshotPath, why);
     }},
    {"--ads", true,
     [](CommandLine& cl, const std::string& v, std::string& why) {
       if (v != "always" && v != "never") {
         why = "not always or never";
         return false;
       }
       cl.adsReady = v == "always";
       return true;
     }},
}};

// Options a developer start does not use: it plays without the save, the screens and
// the ads, so taking them silently would claim an effect they do not have.
constexpr std::array<std::string_view, 4> kNotInDevRun{"--data-dir", "--analytics-out", "--script", "--ads"};

// Names match exactly, so shortened options are unknown. The pointer is into the table and lasts
// as long as the program.
const Option* Find(std::string_view name) {
  for (const Option& o : kOptions)
    if (o.name == name) return &o;
  return nullptr;
}

// "-x" or "--x": a value that would make a forgotten value swallow the next option.
// Negative numbers ("-1") are values.
bool LooksLikeOption(std::string_view s) {
  // "--bot", "-x" and "--" count as options; "-5", "-.5" and a lone "-" count as values.
  return s.size() > 1 && s[0] == '-' && !(s[1] >= '0' && s[1] <= '9') && s[1] != '.';
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
  CommandLine cl;
  // Names given so far, each held once. A repeated option is applied again and the last value
  // wins: "--level 3 --level 5" plays level 5 and still counts as one start below.
  std::set<std::string_view> seen;
  // Errors quote what was typed, escaped as log lines are: a control byte in an
  // argument must not reach the terminal.
  const auto fail = [&error](const std::string& why) -> std::optional<CommandLine> {
    error = engine::log::Escape(why);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    std::optional<std::string> value;
    // Only names starting with "--" are split, and at the first '=', so "--replay=a=b" has the
    // value "a=b" while "-h=1" stays whole and is unknown. "--script=" has an empty value, not a
    // missing one.
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      value = std::string(name.substr(eq + 1));
      name = name.substr(0, eq);
    }
    const Option* option = Find(name);
    if (!option) return fail(fmt::format("unknown option '{}' (see --help)", argv[i]));
    // Keeps the table's spelling of the name, which the checks after the loop look up.
    seen.insert(option->name);
    if (!option->takesValue && value && option->name != "--daily") return fail(fmt::format("{} takes no value", name));
    if (option->takesValue && !value) {
      if (i + 1 >= argc) return fail(fmt::format("{} needs a value", name));
      if (LooksLikeOption(argv[i + 1]))
        return fail(fmt::format("{} needs a value, but '{}' is an option (a value that starts with '-' is given as "
                                "{}=VALUE)",
                                name, argv[i + 1], name));
      // Moves past the value, so the loop does not read it as the next option.
      value = argv[++i];
    }
    std::string why;
    // Only rows that need a value can fail, and for those the value has been found by now, so
    // *value holds one in the message.
    if (!option->apply(cl, value.value_or(""), why)) return fail(fmt::format("{}: '{}' is {}", name, *value, why));
    // --daily takes a day when one follows (or is given as --daily=DAY); today otherwise.
    if (option->name == "--daily") {
      // In "--daily --bot" the next argument looks like an option, so today is used and --bot is
      // read in the next round. In "--daily abc" the word is taken as the day and refused.
      std::optional<std::string> day = value;
      if (!day && i + 1 < argc && !LooksLikeOption(argv[i + 1])) day = argv[++i];
      // 0 stands for "not a day" here, so a day that does not parse ends in the error below.
      cl.dev.daily = day ? DailyClimb::ParseDay(*day).value_or(0) : DailyClimb::Today();
      if (cl.dev.daily == 0) return fail(fmt::format("--daily: '{}' is not a day YYYY-MM-DD", *day));
    }
  }
  // Counted from the names, not from the fields: --daily and --endless both set dev.endless and
  // could not be told apart there. "--level 3 --daily" gives 2 and is refused.
  const int starts = (seen.count("--level") ? 1 : 0) + (seen.count("--endless") ? 1 : 0) +
                     (seen.count("--daily") ? 1 : 0) + (seen.count("--replay") ? 1 : 0);
  if (starts > 1) return fail("--level, --endless, --daily and --replay are developer starts: give one");
  if (cl.listReplays && cl.devRun) return fail("--replays lists a data folder's replays: give no developer start with it");
  if (seen.count("--verify") && !seen.count("--replay")) return fail("--verify checks a replay: give --replay too");
  // --replay sets devRun as well, so it has to be ruled out by name.
  if (seen.count("--record") && (!cl.devRun || seen.count("--replay")))
    return fail("--record keeps a developer start's run (--level, --endless, --daily)");
  if (seen.count("--bot-error") && !cl.bot) return fail("--bot-error sets how the bot plays: give --bot too");
  // Keeps script, dataDir and analyticsOut empty whenever devRun is set, which the fuzz target
  // checks.
  if (cl.devRun)
    for (std::string_view unused : kNotInDevRun)
      if (seen.count(unused))
        return fail(fmt::format("{} has no effect in a developer start (--level, --endless, --daily, --replay), which plays without "
                                "the save, the screens and the ads",
                                unused));
  // --help and --version are only flags in the result and do not end the parsing, so a bad option
  // beside them still fails.
  return cl;
}
