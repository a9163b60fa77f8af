// The game in a real browser: Debian's headless Chromium as a touch phone plays level 1
// by taps to its result, reloads and finds its progress, hides the page, buys a skin in
// the shop, plays on with a full storage, starts in the browser's language, and checks
// the console stays free of errors and the page keeps to its budgets. Prints the
// figures and "N passed, M failed".
//
//   node tests/web/test.mjs [SITE_DIR]       (default build/web/site)
//   CC_SCREENS=DIR node tests/web/test.mjs    also writes the screenshots into DIR
//   CC_DEBUG=1 ...                            echoes the page's console
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { startServer } from "../../game/web/serve.mjs";
import {
  PHONE, TEST_ROUTES, audioState, check, figures, launchBrowser, locate, openGame, read, sleep, tapObject,
  waitFor, waitForCondition,
} from "./harness.mjs";

const started = Date.now();
const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const SITE = path.resolve(process.argv[2] ?? path.join(ROOT, "build/web/site"));
const SCREENS = process.env.CC_SCREENS ? path.resolve(process.env.CC_SCREENS) : null;

// What the page may cost (the issue's budgets): bytes on the wire, time to the
// interactive main screen, a step's median, the wasm heap.
const BUDGET = { transferBytes: 3 * 1024 * 1024, mainScreenMs: 1000, mainScreenSlowMs: 2000, stepMedianMs: 2, heapBytes: 64 * 1024 * 1024 };

let passed = 0, failed = 0;
function expect(name, ok, detail = "") {
  if (ok) passed += 1;
  else failed += 1;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${ok || !detail ? "" : ` — ${detail}`}`);
}
// Time budgets depend on the machine: they fail the run where it is measured on purpose,
// and on a shared CI machine (CI set) they are reported but do not fail it.
const TIME_BUDGETS_FAIL = !process.env.CI;
function expectInTime(name, ok, detail) {
  if (ok || TIME_BUDGETS_FAIL) return expect(name, ok, detail);
  console.log(`over ${name} — ${detail} (reported only: CI is set)`);
}
const errorsOf = (game) => game.messages.filter((m) => m.type === "error").map((m) => m.text);
const shot = async (game, name) => { if (SCREENS) await game.page.screenshot({ path: path.join(SCREENS, name) }); };
const saved = (game, key) => read(game, (k) => localStorage.getItem(`cannon-climb/${k}`), key);

// Past the cover (its tap) and the main screen's opening animation.
async function pastTheCover(game) {
  await tapObject(game, "picLoadingMask");
  await sleep(600);
}
// Starts level 1 from `button` (the guide's START on a first visit, else the level's
// cell) and waits out the ball's entrance; true once the level plays.
async function startLevel1(game, button = "Level1/picBG") {
  await tapObject(game, button);
  const started = await waitForCondition(game, "state Gameing", 3000);
  await sleep(1600);
  return started;
}

// The first visit: a fresh phone, the cover tapped, level 1 played by taps to its result.
async function firstVisit(browser, server) {
  const game = await openGame(browser, server);
  expect("the main screen opens", game.mainScreenMs !== undefined, await check(game, "view Main"));
  expect("audio waits for the first touch, as on a phone", (await audioState(game))?.state === "suspended",
    JSON.stringify(await audioState(game)));
  await tapObject(game, "picLoadingMask");
  expect("the first touch starts the audio", await waitFor(game, () => window.ccGame.ccAudio.context.state === "running"));
  await sleep(600);  // the main screen's opening animation
  await shot(game, "web-main.png");

  // A new player's main screen shows the guide, whose START plays level 1.
  expect("the guide's START plays level 1", await startLevel1(game, "btnGuide"), await check(game, "state Gameing"));
  await shot(game, "web-level1.png");
  // The first shot is a touch (the ball starts aimed up the course); level 1's turning
  // cannons then want a tap at the right moment, which the bot finds.
  await game.page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.7);
  expect("a touch fires the first shot", await waitForCondition(game, "flying", 2000), await check(game, "flying"));
  await game.page.evaluate(() => window.ccGame.ccall("cc_game_bot", null, ["string"], ["play"]));
  expect("level 1 is played to its result", await waitForCondition(game, "view GameResult", 45_000),
    await check(game, "view GameResult"));
  await game.page.evaluate(() => window.ccGame.ccall("cc_game_bot", null, ["string"], ["off"]));
  await sleep(800);
  await shot(game, "web-result.png");
  expect("level 1 is saved as complete", (await saved(game, "LevelState_1")) === "i:2", await saved(game, "LevelState_1"));
  game.stepTimes = await figures(game);
  game.heapBytes = await read(game, () => window.ccGame.HEAP8.length);
  game.gold = await saved(game, "Item_Gold");

  await game.page.reload();
  await waitFor(game, () => window.ccMainScreenMs !== undefined, null, 30_000);
  expect("a reload keeps the progress", (await check(game, "pref LevelState_1 2")) === "" && (await check(game, "pref LevelState_2 1")) === "",
    await check(game, "pref LevelState_2 1"));
  expect("a reload keeps the gold", (await saved(game, "Item_Gold")) === game.gold, `${await saved(game, "Item_Gold")} after ${game.gold}`);
  expect("no console errors in the first visit", errorsOf(game).length === 0, errorsOf(game).join(" | "));
  await game.page.close();
  return game;
}

// A hidden page (another tab in front): the run stops and the sound with it.
async function hiddenPage(browser, server) {
  const game = await openGame(browser, server, { prepare: () => localStorage.setItem("cannon-climb/NewUserGuide", "i:0") });
  await pastTheCover(game);
  await startLevel1(game);
  const before = await figures(game);
  const other = await browser.newPage();
  await other.goto(`${server.origin}/blank`);
  await other.bringToFront();
  expect("a hidden page pauses the run", await waitFor(game, () => JSON.parse(window.ccGame.ccall("cc_game_figures", "string", [], [])).paused));
  expect("a hidden page mutes the sound", await waitFor(game, () => window.ccGame.ccAudio.context.state === "suspended"));
  await sleep(500);
  const hidden = await figures(game);
  expect("no step runs while hidden", hidden.steps === (await figures(game)).steps && hidden.steps >= before.steps);
  await game.page.bringToFront();
  await other.close();
  // Back in front the run waits behind the pause card until the player resumes it.
  expect("the page shown again holds the run behind the pause card",
    await waitFor(game, () => !JSON.parse(window.ccGame.ccall("cc_game_figures", "string", [], [])).paused)
    && await waitForCondition(game, "view PauseUI", 3000), await check(game, "view PauseUI"));
  await tapObject(game, "btnResume");
  const resumed = await figures(game);
  expect("resume plays on", await waitFor(game, () => window.ccGame.ccAudio.context.state === "running")
    && await waitFor(game, (n) => JSON.parse(window.ccGame.ccall("cc_game_figures", "string", [], [])).steps > n, resumed.steps));
  expect("no console errors around hiding", errorsOf(game).length === 0, errorsOf(game).join(" | "));
  await game.page.close();
}

// The shop: 160 of the 200 gold buy "Ember", and the next level wears it.
async function shop(browser, server) {
  const game = await openGame(browser, server, {
    prepare: () => {
      localStorage.setItem("cannon-climb/NewUserGuide", "i:0");
      localStorage.setItem("cannon-climb/Item_Gold", "s:200");
    },
  });
  await pastTheCover(game);
  await tapObject(game, "Button1/picBg");
  expect("the shop opens", await waitForCondition(game, "view Shop", 3000), await check(game, "view Shop"));
  await sleep(500);
  await tapObject(game, "Skin4/btnGold");
  expect("the shop buys a skin for gold", await waitForCondition(game, "pref IsUnlock_key_4 1", 3000) && (await saved(game, "Item_Gold")) === "s:40",
    `${await check(game, "pref IsUnlock_key_4 1")}, gold ${await saved(game, "Item_Gold")}`);
  await waitForCondition(game, "active Skin4/btnEquip", 3000);
  await tapObject(game, "Skin4/btnEquip");
  expect("the bought skin is equipped", await waitForCondition(game, "pref CurrActorID 4", 3000), await check(game, "pref CurrActorID 4"));
  await sleep(500);
  await shot(game, "web-shop.png");
  expect("no console errors in the shop", errorsOf(game).length === 0, errorsOf(game).join(" | "));
  await game.page.close();
}

// A full localStorage: the game says so once and plays on.
async function fullStorage(browser, server) {
  const fill = () => {
    const block = "x".repeat(256 * 1024);
    for (let i = 0; ; ++i) {
      try { localStorage.setItem(`filler/${i}`, block); } catch { break; }
    }
    let small = "x".repeat(128 * 1024);  // what is left, to the last few bytes
    for (let i = 0; small.length > 0; ++i) {
      try { localStorage.setItem(`filler/small${i}`, small); } catch { small = small.slice(0, small.length >> 1); }
    }
  };
  const game = await openGame(browser, server, { prepare: fill });
  await pastTheCover(game);
  const played = await startLevel1(game, "btnGuide");
  const refusals = game.messages.filter((m) => /refused to keep/.test(m.text));
  expect("full storage: the game plays on", played, await check(game, "state Gameing"));
  expect("full storage: one warning says so", refusals.length === 1 && refusals[0].type === "warn",
    game.messages.map((m) => m.text).join(" | "));
  expect("full storage: no console errors", errorsOf(game).length === 0, errorsOf(game).join(" | "));
  await game.page.close();
}

// A tall phone (1080x2400 at 2.625 device pixels a CSS pixel, drawn at 2): the game
// fills the page and takes taps where they land.
async function tallPhone(browser, server) {
  const viewport = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
  const game = await openGame(browser, server, { viewport, prepare: () => localStorage.setItem("cannon-climb/NewUserGuide", "i:0") });
  const size = await read(game, () => [window.ccGame.canvas.width, window.ccGame.canvas.height]);
  expect("a tall phone's canvas fills the page at two pixels a point", size?.[0] === 824 && size?.[1] === 1830, JSON.stringify(size));
  await pastTheCover(game);
  expect("a tall phone's taps land on their buttons", await startLevel1(game), await check(game, "state Gameing"));
  await shot(game, "web-tall-level1.png");
  expect("no console errors on a tall phone", errorsOf(game).length === 0, errorsOf(game).join(" | "));
  await game.page.close();
}

// A first start takes the browser's language, and every label of the main screen draws
// every character in the browser's own font cuts (CJK, Cyrillic, Arabic joined).
async function browserLanguage(browser, server) {
  const cases = [["ja-JP", "ステージ"], ["zh-TW", "關卡"], ["ru-RU", "УРОВНИ"], ["ar-EG", "المراحل"], ["nl-NL", "LEVELS"]];
  for (const [language, levels] of cases) {
    const atStart = `Object.defineProperty(navigator, "languages", { get: () => ["${language}"] });`;
    const game = await openGame(browser, server, { atStart });
    await pastTheCover(game);
    expect(`${language}: the main screen speaks the browser's language`,
      (await check(game, `text /Main/SafeArea/Map/mapHeader/lblMapTitle ${levels}`)) === "",
      await check(game, `text /Main/SafeArea/Map/mapHeader/lblMapTitle ${levels}`));
    expect(`${language}: every label of the main screen draws`, (await check(game, "glyphs")) === "", await check(game, "glyphs"));
    await game.page.close();
  }
}

// A browser without what the game needs says so instead of showing a blank page.
async function missingFeatures(browser, server) {
  const cases = [
    ["no WebAssembly", () => { delete window.WebAssembly; }, /no WebAssembly/],
    ["no WebGL2", () => { delete window.WebGL2RenderingContext; }, /no WebGL2/],
    ["WebGL2 refused", () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === "webgl2" ? null : get.call(this, kind, ...rest); };
    }, /cannot start: this browser offers no WebGL2/],
  ];
  for (const [name, atStart, expected] of cases) {
    const game = await openGame(browser, server, { atStart, wait: false });
    await waitFor(game, () => !document.getElementById("message").hidden, null, 20_000);
    const shown = await read(game, () => ({ visible: !document.getElementById("message").hidden, text: document.getElementById("text").textContent }));
    expect(`${name}: the page says so`, shown?.visible && expected.test(shown.text), JSON.stringify(shown));
    await game.page.close();
  }
}

// Time to the interactive main screen: the median of `runs` cold loads.
async function mainScreenTime(browser, server, cpuSlowdown, runs) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const game = await openGame(browser, server, { cpuSlowdown });
    times.push(game.mainScreenMs ?? Infinity);
    if (i === 0) game.transfer = game.transferBytes();
    await game.page.close();
    if (i === 0) times.transfer = game.transfer;
  }
  const sorted = [...times].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], all: times, transfer: times.transfer };
}

if (!fs.existsSync(path.join(SITE, "index.html"))) {
  console.error(`test.mjs: ${SITE}/index.html is missing: build the web preset first (scripts/web.sh build)`);
  process.exit(2);
}
if (SCREENS) fs.mkdirSync(SCREENS, { recursive: true });
const server = await startServer(SITE, { routes: TEST_ROUTES });
const { browser, close } = await launchBrowser();
try {
  const visit = await firstVisit(browser, server);
  await hiddenPage(browser, server);
  await shop(browser, server);
  await fullStorage(browser, server);
  await tallPhone(browser, server);
  await missingFeatures(browser, server);
  await browserLanguage(browser, server);
  const plain = await mainScreenTime(browser, server, 1, 3);
  const slow = await mainScreenTime(browser, server, 4, 3);

  const files = fs.readdirSync(SITE).filter((f) => fs.statSync(path.join(SITE, f)).isFile());
  console.log("\nfigures");
  console.log(`  transfer of a cold load (gzip on the wire): ${(plain.transfer / 1024).toFixed(0)} KiB`);
  for (const f of files.filter((f) => /\.(wasm|js|data|html)$/.test(f))) {
    const bytes = fs.readFileSync(path.join(SITE, f));
    console.log(`    ${f.padEnd(14)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KiB, gzip ${(zlib.gzipSync(bytes, { level: 9 }).length / 1024).toFixed(0).padStart(5)} KiB`);
  }
  const ms = (t) => t.map((x) => x.toFixed(0)).join(", ");
  console.log(`  interactive main screen after navigation: median ${plain.median.toFixed(0)} ms (${ms(plain.all)}); at 4x CPU throttling ${slow.median.toFixed(0)} ms (${ms(slow.all)})`);
  console.log(`  Engine::Step over level 1: median ${visit.stepTimes.stepMedianMs.toFixed(2)} ms, 95th percentile ${visit.stepTimes.stepP95Ms.toFixed(2)} ms (${visit.stepTimes.steps} steps)`);
  console.log(`  sounds made on the device: ${visit.stepTimes.soundWorkMs} ms of work; wasm heap ${(visit.heapBytes / 1048576).toFixed(0)} MiB`);
  expect(`the page transfers at most 3 MiB`, plain.transfer <= BUDGET.transferBytes, `${plain.transfer} bytes`);
  expectInTime(`the main screen is interactive within 1 s`, plain.median <= BUDGET.mainScreenMs, `${plain.median.toFixed(0)} ms`);
  expectInTime(`... and within 2 s at 4x CPU throttling`, slow.median <= BUDGET.mainScreenSlowMs, `${slow.median.toFixed(0)} ms`);
  expectInTime(`Engine::Step's median is at most 2 ms`, visit.stepTimes.stepMedianMs <= BUDGET.stepMedianMs, `${visit.stepTimes.stepMedianMs} ms`);
  expect(`the wasm heap stays within 64 MiB`, visit.heapBytes <= BUDGET.heapBytes, `${visit.heapBytes} bytes`);
} catch (e) {
  expect("the test ran to its end", false, e.stack ?? String(e));
} finally {
  await close();
  server.close();
}
console.log(`\nweb tests: ${((Date.now() - started) / 1000).toFixed(0)} s`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
