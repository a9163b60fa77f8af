// The game in a real browser: Debian's headless Chromium as a touch phone plays level 1
// by taps to its result, reloads and finds its progress, hides the page, buys a skin in
// the shop, plays on with a full storage, lays its text out alike at many sizes, starts
// in the browser's language, starts and plays with the network gone and takes a new
// version at the next start, plays sound without gaps, takes the first tap soon after
// navigation, opens a shared replay link and plays the checked-in replays to their
// recorded outcomes, and keeps the console free of errors and the page to its budgets. Prints
// the figures and "N passed, M failed".
//
//   node tests/web/test.mjs [SITE_DIR]       (default build/web/site)
//   CC_SCREENS=DIR node tests/web/test.mjs    also writes the screenshots into DIR
//   CC_DEBUG=1 ...                            echoes the page's console
//   CC_ONLY=storage,offline ...               runs only those parts (names below)
import fs from "node:fs";
import os from "node:os";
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

// What the page may cost: bytes on the wire, time to the first tap's effect, a step's
// median and worst, gaps in the sound, the wasm heap.
const BUDGET = {
  transferBytes: 3 * 1024 * 1024, firstTapMs: 500, firstTapSlowMs: 1000, stepMedianMs: 2, stepWorstSlowMs: 16,
  audioBehindMs: 20, heapBytes: 64 * 1024 * 1024,
};
// A 3x phone (its canvas drawn at 2 pixels a point, 780 x 1688), where sound and the
// first tap are measured.
const PHONE_3X = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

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
// A setting as the save item holds it ("i:2"), null when absent (docs/web.md, "Storage").
const saved = (game, key) => read(game, (k) => {
  for (const line of (localStorage.getItem("cannon-climb") ?? "").split("\n")) {
    const tab = line.indexOf("\t");
    if (tab > 0 && line.slice(0, tab) === k) return line.slice(tab + 1);
  }
  return null;
}, key);
const noGuide = () => localStorage.setItem("cannon-climb/NewUserGuide", "i:0");
const bot = (game, mode) => game.page.evaluate((m) => window.ccGame.ccall("cc_game_bot", null, ["string"], [m]), mode);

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

// Counts the WebGL draw calls of each animation frame (the game draws once a frame, in
// its own callback after this one), while `window.ccDraws.on`.
function countDraws() {
  const counted = { now: 0, most: 0, frames: 0, on: false };
  window.ccDraws = counted;
  for (const name of ["drawElements", "drawArrays"]) {
    const draw = WebGL2RenderingContext.prototype[name];
    WebGL2RenderingContext.prototype[name] = function (...args) {
      counted.now += 1;
      return draw.apply(this, args);
    };
  }
  const tick = () => {
    if (counted.on) {
      counted.most = Math.max(counted.most, counted.now);
      counted.frames += 1;
    }
    counted.now = 0;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}
const MOST_DRAWS_A_LEVEL_FRAME = 12;

// The first visit: a fresh phone, the cover tapped, level 1 played by taps to its result,
// its gold paid on the way back to the main screen, and both kept across a reload.
async function firstVisit(browser, server) {
  const game = await openGame(browser, server, { atStart: countDraws });
  game.transfer = game.transferBytes();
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
  await bot(game, "play");
  // A GPU wants a handful of draws a frame: the course and the HUD share a few textures.
  await game.page.evaluate(() => { window.ccDraws.on = true; });
  await sleep(3000);
  const draws = await read(game, () => { window.ccDraws.on = false; return window.ccDraws; });
  expect(`a level frame makes at most ${MOST_DRAWS_A_LEVEL_FRAME} draw calls`,
    draws.frames > 30 && draws.most <= MOST_DRAWS_A_LEVEL_FRAME, `most ${draws.most} over ${draws.frames} frames`);
  expect("level 1 is played to its result", await waitForCondition(game, "view GameResult", 45_000),
    await check(game, "view GameResult"));
  await bot(game, "off");
  await sleep(800);
  await shot(game, "web-result.png");
  expect("level 1 is saved as complete", (await saved(game, "LevelState_1")) === "i:2", await saved(game, "LevelState_1"));
  game.heapBytes = await read(game, () => window.ccGame.HEAP8.length);
  // The run's gold is paid as the result screen closes.
  await tapObject(game, "btnBack");
  await waitForCondition(game, "state Ready", 5000);
  const gold = await saved(game, "Item_Gold");
  expect("the run's gold is paid and saved", /^s:[1-9]/.test(gold ?? ""), `${gold}`);

  await game.page.reload();
  await waitFor(game, () => window.ccMainScreenMs !== undefined, null, 30_000);
  expect("a reload keeps the progress", (await check(game, "pref LevelState_1 2")) === "" && (await check(game, "pref LevelState_2 1")) === "",
    await check(game, "pref LevelState_2 1"));
  expect("a reload keeps the gold", (await check(game, `pref Item_Gold ${gold?.slice(2)}`)) === "",
    await check(game, `pref Item_Gold ${gold?.slice(2)}`));
  expect("no console errors in the first visit", errorsOf(game).length === 0, errorsOf(game).join(" | "));
  await game.close();
  return game;
}

// A hidden page (another tab in front): the run stops and the sound with it.
async function hiddenPage(browser, server) {
  const game = await openGame(browser, server, { prepare: noGuide });
  await pastTheCover(game);
  await startLevel1(game);
  const before = await figures(game);
  const other = await game.context.newPage();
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
  await game.close();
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
  await game.close();
}

// A storage that fills up mid-visit: what was saved before stays exactly as it was, the
// player is told once, play goes on, and a reload finds the earlier progress. A save of
// the older one-item-a-key form is taken over on the way.
async function fullStorage(browser, server) {
  const game = await openGame(browser, server, {
    prepare: () => {
      localStorage.setItem("cannon-climb/NewUserGuide", "i:0");
      localStorage.setItem("cannon-climb/CurrLevel", "i:2");
      localStorage.setItem("cannon-climb/LevelState_1", "i:2");
      localStorage.setItem("cannon-climb/LevelState_2", "i:1");
      localStorage.setItem("cannon-climb/Item_Gold", "s:250");
    },
  });
  const before = await read(game, () => ({
    save: localStorage.getItem("cannon-climb"),
    legacy: Object.keys(localStorage).filter((k) => k.startsWith("cannon-climb/")).length,
  }));
  expect("an older save is taken over into one item", before.legacy === 0 && /\nLevelState_1\ti:2\n/.test(`\n${before.save}`),
    JSON.stringify(before));
  await read(game, () => {
    const block = "x".repeat(256 * 1024);
    for (let i = 0; ; ++i) {
      try { localStorage.setItem(`filler/${i}`, block); } catch { break; }
    }
    let small = "x".repeat(128 * 1024);  // what is left, to the last few bytes
    for (let i = 0; small.length > 0; ++i) {
      try { localStorage.setItem(`filler/small${i}`, small); } catch { small = small.slice(0, small.length >> 1); }
    }
  });
  // The tip shows for two seconds: the page watches for it from now on.
  const tip = "Progress can't be saved: storage is full or blocked";
  await read(game, (t) => {
    const look = () => {
      if (window.ccGame.ccall("cc_game_check", "string", ["string"], [`text lblText ${t}`]) === "") window.ccTipShown = true;
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }, tip);
  await pastTheCover(game);
  const played = await startLevel1(game);
  expect("full storage: the player is told", await waitFor(game, () => window.ccTipShown === true, null, 5000),
    await check(game, `text lblText ${tip}`));
  await game.page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.7);  // the first shot: play goes on
  expect("full storage: the game plays on", played && await waitForCondition(game, "flying", 2000), await check(game, "flying"));
  const refusals = game.messages.filter((m) => /refused to keep/.test(m.text));
  expect("full storage: one warning says so", refusals.length === 1 && refusals[0].type === "warn",
    game.messages.map((m) => m.text).join(" | "));
  // Every setting saved before is still there, the progress as it was (a write that
  // fits in the same room, the start's clock times, may still get through).
  const progress = ["CurrLevel", "LevelState_1", "LevelState_2", "Item_Gold", "NewUserGuide"];
  const settingsOf = (text) => Object.fromEntries((text ?? "").split("\n").filter(Boolean).map((l) => l.split("\t")));
  const lost = (text) => {
    const was = settingsOf(before.save), now = settingsOf(text);
    return Object.keys(was).filter((k) => !(k in now) || (progress.includes(k) && now[k] !== was[k]));
  };
  const during = await read(game, () => localStorage.getItem("cannon-climb"));
  expect("full storage: nothing saved before is lost", lost(during).length === 0, lost(during).join(", "));
  expect("the browser is asked to keep the site's storage",
    game.messages.some((m) => /settings: the browser (keeps|may clear) this site's storage/.test(m.text)));
  await game.page.reload();
  await waitFor(game, () => window.ccMainScreenMs !== undefined, null, 30_000);
  const reloaded = await read(game, () => localStorage.getItem("cannon-climb"));
  expect("full storage: a reload finds the earlier progress, nothing lost",
    (await check(game, "pref LevelState_1 2")) === "" && (await check(game, "pref Item_Gold 250")) === "" && lost(reloaded).length === 0,
    `${await check(game, "pref LevelState_1 2")} ${await check(game, "pref Item_Gold 250")} ${lost(reloaded).join(", ")}`);
  expect("full storage: no console errors", errorsOf(game).length === 0, errorsOf(game).join(" | "));
  await game.close();
}

// The lines every shown label shows on the main screen with the guide and on the pause
// card, keyed by the label's path.
async function labelsAt(browser, server, viewport) {
  const game = await openGame(browser, server, { viewport });
  const labels = () => read(game, () => JSON.parse(window.ccGame.ccall("cc_game_labels", "string", [], [])));
  await tapObject(game, "picLoadingMask");
  await sleep(600);
  const main = await labels();
  await startLevel1(game, "btnGuide");
  await tapObject(game, "btnPause");
  await waitForCondition(game, "view PauseUI", 3000);
  await sleep(500);
  const pause = await labels();
  const size = await read(game, () => [window.ccGame.canvas.width, window.ccGame.canvas.height]);
  const errors = errorsOf(game);
  await game.close();
  return { ...main, ...pause, size, errors };
}

// Text at many sizes: the labels break into the same lines on a 3x phone, a 2x one, a
// tall one and a desktop window (a portrait column) as at 720 x 1280.
async function textAtManySizes(browser, server) {
  const reference = await labelsAt(browser, server, PHONE);
  const sizes = [
    ["390x844@3", PHONE_3X],
    ["320x568@2", { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
    ["412x915@2.625", { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true }],
    ["1280x800@1", { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false }],
  ];
  expect("the labels of the main screen and the pause card are found", Object.keys(reference).length > 20,
    Object.keys(reference).join(", "));
  for (const [name, viewport] of sizes) {
    const got = await labelsAt(browser, server, viewport);
    const differ = Object.keys(reference).filter((k) => k !== "size" && k !== "errors"
      && JSON.stringify(got[k]) !== JSON.stringify(reference[k]))
      .map((k) => `${k}: ${JSON.stringify(got[k])}, at 720x1280 ${JSON.stringify(reference[k])}`);
    expect(`${name} (canvas ${got.size?.join("x")}): every label shows its 720x1280 lines`, differ.length === 0, differ.join("; "));
    if (name === "412x915@2.625") {
      expect("a tall phone's canvas fills the page at two pixels a point", got.size?.[0] === 824 && got.size?.[1] === 1830,
        JSON.stringify(got.size));
    }
    expect(`${name}: no console errors`, got.errors.length === 0, got.errors.join(" | "));
  }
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
    await game.close();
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
    await game.close();
  }
}

// A PNG's width and height, from its header.
const pngSize = (bytes) => bytes.length > 24 && bytes.readUInt32BE(12) === 0x49484452 ? [bytes.readUInt32BE(16), bytes.readUInt32BE(20)] : null;

// The manifest a phone installs from: names, colours matching the page, icons of the
// sizes it says, and Chrome's own verdict.
async function manifest(game, server) {
  const m = JSON.parse(fs.readFileSync(path.join(SITE, "manifest.webmanifest"), "utf8"));
  const page = await read(game, () => ({
    theme: document.querySelector('meta[name="theme-color"]')?.content,
    background: getComputedStyle(document.body).backgroundColor,
  }));
  const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(", ")})`;
  expect("the manifest names the game", m.name === "Cannon Climb" && m.short_name?.length > 0 && m.short_name.length <= 12,
    `${m.name} / ${m.short_name}`);
  expect("the manifest's colours are the page's", m.theme_color === page?.theme && rgb(m.background_color) === page?.background,
    `${m.theme_color} ${m.background_color} vs ${JSON.stringify(page)}`);
  expect("the manifest starts the game full screen in portrait", m.display === "fullscreen" && m.orientation === "portrait"
    && new URL(m.start_url, server.origin + "/").href === server.origin + "/" && new URL(m.scope, server.origin + "/").href === server.origin + "/");
  const icons = (m.icons ?? []).map((icon) => {
    const file = path.join(SITE, icon.src);
    const size = fs.existsSync(file) ? pngSize(fs.readFileSync(file)) : null;
    return { ...icon, ok: icon.type === "image/png" && size && `${size[0]}x${size[1]}` === icon.sizes };
  });
  expect("the manifest's icons are PNGs of the sizes it gives, up to 512", icons.length >= 2 && icons.every((i) => i.ok)
    && icons.some((i) => i.sizes === "512x512") && icons.some((i) => parseInt(i.sizes, 10) >= 192 && parseInt(i.sizes, 10) < 512),
    JSON.stringify(icons));
  const { errors } = await game.cdp.send("Page.getAppManifest");
  const { installabilityErrors } = await game.cdp.send("Page.getInstallabilityErrors");
  expect("Chrome reads the manifest and finds the game installable", errors.length === 0 && installabilityErrors.length === 0,
    JSON.stringify({ errors, installabilityErrors }));
}

// Offline: the first visit keeps the site for offline play (the big files are not
// fetched twice), a browser started again with no network starts and plays it, the
// install offer comes where the browser makes one, and a new version on the server is
// fetched in the background and is what the next start runs.
async function offline(server) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "cc-offline-"));
  // Chromium offers to install an installable site (headless too, outside incognito); the
  // dialog itself is left out.
  const watchTheOffer = () => {
    window.addEventListener("beforeinstallprompt", (e) => { window.ccInstallOffered = e.isTrusted; });
    if (window.BeforeInstallPromptEvent)
      BeforeInstallPromptEvent.prototype.prompt = function () { window.ccInstallPrompted = true; return Promise.resolve(); };
  };
  const versionOf = (game) => read(game, () => window.ccSiteVersion);
  const kept = (game) => read(game, async () => {
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(`cannon-climb-${window.ccSiteVersion}`);
    return { active: !!registration.active, names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
  let { browser, close } = await launchBrowser({ userDataDir: profile });
  let origin = server.origin, port = Number(new URL(origin).port), other = null;
  try {
    const requests = { ...server.stats.paths };
    let game = await openGame(browser, server, { context: browser.defaultBrowserContext(), atStart: watchTheOffer });
    await manifest(game, server);
    expect("the browser's install offer shows on the main screen", await waitFor(game,
      () => window.ccInstallOffered === true && !document.getElementById("install").hidden, null, 10_000));
    await shot(game, "web-install.png");
    await game.page.tap("#install-yes");
    expect("its button asks the browser to install", await waitFor(game, () => window.ccInstallPrompted === true && document.getElementById("install").hidden));
    expect("the first visit keeps the site for offline play", await waitFor(game, async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r?.active?.state === "activated";
    }, null, 15_000));
    const v1 = await versionOf(game);
    const stored = await kept(game);
    const files = JSON.parse(fs.readFileSync(path.join(SITE, "sw.js"), "utf8").match(/const FILES = (\[.*\]);/)[1]);
    expect("the offline copy holds every file of the site", files.every((f) => stored.files.includes(`/${f}`)),
      JSON.stringify(stored));
    const twice = ["/cannon.wasm", "/cannon.data"].filter((p) => (server.stats.paths[p] ?? 0) - (requests[p] ?? 0) > 1);
    expect("the wasm and the package are downloaded once", twice.length === 0, twice.join(", "));
    const firstErrors = errorsOf(game);
    await game.close();
    await close();

    // No network at all: the server is gone; the browser starts afresh on its profile.
    server.close();
    ({ browser, close } = await launchBrowser({ userDataDir: profile }));
    game = await openGame(browser, null, { context: browser.defaultBrowserContext(), url: `${origin}/`, prepare: null });
    expect("a cold start with no network opens the main screen", game.mainScreenMs !== undefined && (await versionOf(game)) === v1,
      await check(game, "view Main"));
    await pastTheCover(game);
    expect("... and plays", await startLevel1(game, "btnGuide"), await check(game, "state Gameing"));
    const offlineErrors = errorsOf(game).filter((e) => !/Failed to load resource|ERR_CONNECTION_REFUSED|favicon/.test(e));
    expect("no console errors, online or off", firstErrors.length === 0 && offlineErrors.length === 0,
      [...firstErrors, ...offlineErrors].join(" | "));
    await game.close();

    // A new version on the server: the site with another version stamp.
    const next = fs.mkdtempSync(path.join(os.tmpdir(), "cc-site-next-"));
    for (const f of fs.readdirSync(SITE)) fs.copyFileSync(path.join(SITE, f), path.join(next, f));
    const v2 = `${v1}-next`;
    for (const f of ["sw.js", "build-info.js"]) {
      const file = path.join(next, f);
      fs.writeFileSync(file, fs.readFileSync(file, "utf8").replaceAll(v1, v2));
    }
    other = await startServer(next, { port, routes: TEST_ROUTES });
    game = await openGame(browser, other, { context: browser.defaultBrowserContext(), url: `${origin}/` });
    expect("the running start keeps its version while the new one is fetched", (await versionOf(game)) === v1,
      await versionOf(game));
    // The player puts the game aside for a moment (headless Chromium fetches a worker
    // only when the page leaves it some idle time).
    const aside = await browser.defaultBrowserContext().newPage();
    await aside.goto(`${origin}/blank`);
    await aside.bringToFront();
    expect("the new version is fetched in the background", await waitFor(game, async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return r?.waiting?.state === "installed";
    }, null, 20_000));
    await aside.close();
    await game.close();
    game = await openGame(browser, other, { context: browser.defaultBrowserContext(), url: `${origin}/` });
    expect("the next start runs the new version", (await versionOf(game)) === v2, await versionOf(game));
    expect("... and drops the old one's copy", await waitFor(game, async () =>
      (await caches.keys()).filter((n) => n.startsWith("cannon-climb-")).join() === `cannon-climb-${window.ccSiteVersion}`, null, 5000),
    JSON.stringify((await kept(game))?.names));
    await game.close();
    fs.rmSync(next, { recursive: true, force: true });
  } finally {
    other?.close();
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Sound over 10 s of play by taps on a 3x phone, at full speed and at 4x CPU throttling:
// the worklet mixes, so the music plays on through every slow frame (no 128-frame
// quantum without a voice), the audio clock keeps up with the wall clock, and voices
// that end are handed back (more sounds start than there are voices); and the steps'
// times at 4x (the bot stays off: only the game's own work is timed).
async function sound(browser, server) {
  const results = {};
  for (const slowdown of [1, 4]) {
    const game = await openGame(browser, server, { viewport: PHONE_3X, cpuSlowdown: slowdown, prepare: noGuide });
    await pastTheCover(game);
    await startLevel1(game);
    await read(game, () => window.ccGame.ccall("cc_game_figures", "string", ["string"], ["reset"]));
    await sleep(300);  // the worklet reports every 128 quanta
    const before = await audioState(game);
    for (const end = Date.now() + 10_000; Date.now() < end;) {
      await game.page.touchscreen.tap(PHONE_3X.width / 2, PHONE_3X.height * 0.7);
      await sleep(400);
    }
    const after = await audioState(game);
    results[slowdown] = {
      kind: after.kind, quanta: after.quanta - before.quanta, silent: after.silent - before.silent, plays: after.plays - before.plays,
      behindMs: 1000 * ((after.wallTime - before.wallTime) - (after.audioTime - before.audioTime)),
      stillPlaying: await check(game, "state Gameing"), steps: await figures(game), errors: errorsOf(game),
    };
    await game.close();
  }
  const [plain, slow] = [results[1], results[4]];
  expect("the sound is mixed in the audio worklet", plain.kind === "worklet" && slow.kind === "worklet", `${plain.kind}, ${slow.kind}`);
  for (const [name, r] of [["a 3x phone", plain], ["at 4x CPU throttling", slow]]) {
    expect(`${name}: the music plays through 10 s of play, no quantum without it`, r.quanta > 3000 && r.silent === 0,
      `${r.silent} of ${r.quanta} quanta silent${r.stillPlaying ? ` (the level ended: ${r.stillPlaying})` : ""}`);
    expect(`${name}: the voices that end are handed back`, r.plays > 32, `${r.plays} sounds started`);
    expectInTime(`${name}: the audio clock keeps up with the wall clock`, r.behindMs <= BUDGET.audioBehindMs, `${r.behindMs.toFixed(0)} ms behind`);
  }
  expectInTime("the worst step at 4x CPU throttling fits a 60 Hz frame", slow.steps.stepMaxMs < BUDGET.stepWorstSlowMs,
    `${slow.steps.stepMaxMs} ms`);
  expect("no console errors while playing sound", plain.errors.length === 0 && slow.errors.length === 0,
    [...plain.errors, ...slow.errors].join(" | "));
  return results;
}

// Notes in every document when the first tap's effect first shows: the frame after the
// one that lifted the main screen's cover.
function watchForTheFirstTap() {
  const look = () => {
    const g = window.ccGame;
    if (g && g.ccall && g.calledRun) {
      const ask = (c) => g.ccall("cc_game_check", "string", ["string"], [c]) === "";
      if (ask("view Main") && ask("noactive picLoadingMask")) {
        window.ccFirstTapShownMs = performance.now();
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// The first tap: one tap on the page as soon as it has loaded (while the game still
// downloads and starts), and the time after navigation at which its effect first shows.
async function firstTapTime(browser, server, { cpuSlowdown = 1, context = null } = {}) {
  const game = await openGame(browser, server, { viewport: PHONE_3X, cpuSlowdown, atStart: watchForTheFirstTap, wait: false, context });
  await waitFor(game, () => window.ccPageReadyMs !== undefined, null, 20_000);
  // What a touch there would hit while the loading screen shows: the game's canvas
  // (once the game runs it takes its taps from there; a touch on the loading screen
  // between that moment and the first frame was lost).
  const underTheTouch = await read(game, ([x, y]) => {
    const hit = document.elementFromPoint(x, y);
    return document.getElementById("loading").hidden ? "shown" : hit?.id;
  }, [PHONE_3X.width / 2, PHONE_3X.height / 2]);
  const tappedAt = await read(game, () => performance.now());
  await game.page.touchscreen.tap(PHONE_3X.width / 2, PHONE_3X.height / 2);
  await waitFor(game, () => window.ccFirstTapShownMs !== undefined, null, 30_000);
  const t = await read(game, () => ({ shown: window.ccFirstTapShownMs, interactive: window.ccInteractiveMs, firstFrame: window.ccFirstFrameMs }));
  t.tapped = tappedAt;
  t.underTheTouch = underTheTouch;
  t.transfer = game.transferBytes();
  t.errors = errorsOf(game);
  await game.close();
  return t;
}

async function firstTapTimes(browser, server, cpuSlowdown, runs) {
  const all = [];
  for (let i = 0; i < runs; ++i) all.push(await firstTapTime(browser, server, { cpuSlowdown }));
  const shown = all.map((t) => t.shown ?? Infinity);
  return { median: [...shown].sort((a, b) => a - b)[Math.floor(runs / 2)], all };
}

if (!fs.existsSync(path.join(SITE, "index.html"))) {
  console.error(`test.mjs: ${SITE}/index.html is missing: build the web preset first (scripts/web.sh build)`);
  process.exit(2);
}
// A shared link (…/#replay=CODE) opens the game straight into its replay, which plays
// to the outcome it recorded on the desktop; so does every checked-in replay, faster.
async function replays(browser, server) {
  const dir = path.join(ROOT, "tests/fixtures/replays");
  const codes = fs.readdirSync(dir).filter((f) => f.endsWith(".txt")).sort()
    .map((f) => [f, fs.readFileSync(path.join(dir, f), "utf8").split("\n").find((l) => l && !l.startsWith("#"))]);
  const outcome = (game) => read(game, () => JSON.parse(window.ccGame.ccall("cc_game_replay_outcome", "string", [], [])));
  const [, level1] = codes.find(([f]) => f === "level-1.txt");
  const game = await openGame(browser, server, { url: `${server.origin}/#replay=${level1}`, wait: false });
  expect("a replay link opens the game into its replay", await waitForCondition(game, "state Gameing", 60_000),
    await check(game, "state Gameing"));
  await sleep(3000);
  await shot(game, "replay-link.png");
  await waitFor(game, () => JSON.parse(window.ccGame.ccall("cc_game_replay_outcome", "string", [], [])).over, null, 60_000);
  const linked = await outcome(game);
  expect("the linked replay reaches its recorded outcome", linked?.reproduced, JSON.stringify(linked));
  expect("... and the menus come back after it, nothing paid", await waitForCondition(game, "view Main", 10_000)
    && (await saved(game, "Item_Gold")) === null, `gold ${await saved(game, "Item_Gold")}`);
  for (const [file, code] of codes) {
    const why = await read(game, (c) => window.ccGame.ccall("cc_game_replay", "string", ["string", "number"], [c, 16]), code);
    const done = why === "" && await waitFor(game, () => JSON.parse(window.ccGame.ccall("cc_game_replay_outcome", "string", [], [])).over, null, 120_000);
    const r = await outcome(game);
    expect(`${file} replays in the browser to its recorded outcome`, done && r?.reproduced, why || JSON.stringify(r));
    await waitForCondition(game, "state Ready", 10_000);
  }
  const damaged = await read(game, (c) => window.ccGame.ccall("cc_game_replay", "string", ["string", "number"], [c, 1]), level1.slice(0, -3));
  expect("a damaged code is refused with its reason", /damaged/.test(damaged ?? ""), damaged);
  expect("no console errors while replaying", errorsOf(game).length === 0, errorsOf(game).join(" | "));
  await game.close();
}

if (SCREENS) fs.mkdirSync(SCREENS, { recursive: true });
let server = await startServer(SITE, { routes: TEST_ROUTES });
const { browser, close } = await launchBrowser();
const only = process.env.CC_ONLY ? new Set(process.env.CC_ONLY.split(",")) : null;
const part = (name, run) => (!only || only.has(name) ? run() : undefined);
try {
  const visit = await part("visit", () => firstVisit(browser, server));
  await part("hidden", () => hiddenPage(browser, server));
  await part("shop", () => shop(browser, server));
  await part("storage", () => fullStorage(browser, server));
  await part("text", () => textAtManySizes(browser, server));
  await part("missing", () => missingFeatures(browser, server));
  await part("language", () => browserLanguage(browser, server));
  const played = await part("sound", () => sound(browser, server));
  const taps = await part("firsttap", async () => {
    const plain = await firstTapTimes(browser, server, 1, 3);
    const slow = await firstTapTimes(browser, server, 4, 3);
    // A returning player's start, from the offline copy.
    const context = await browser.createBrowserContext();
    await firstTapTime(browser, server, { context });
    await sleep(3000);  // the copy is kept once the game plays
    const warm = await firstTapTime(browser, server, { context });
    await context.close();
    return { plain, slow, warm };
  });
  await part("replay", () => replays(browser, server));
  await part("offline", () => offline(server));  // last: it takes the server down

  console.log("\nfigures");
  const ms = (t) => t.map((x) => (x ?? Infinity).toFixed(0)).join(", ");
  if (visit) {
    console.log(`  a first visit's transfer (gzip on the wire), the offline copy included: ${(visit.transfer / 1024).toFixed(0)} KiB`);
    const files = fs.readdirSync(SITE).filter((f) => /\.(wasm|js|data|html)$/.test(f));
    for (const f of files) {
      const bytes = fs.readFileSync(path.join(SITE, f));
      console.log(`    ${f.padEnd(14)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KiB, gzip ${(zlib.gzipSync(bytes, { level: 9 }).length / 1024).toFixed(0).padStart(5)} KiB`);
    }
    console.log(`  wasm heap after level 1: ${(visit.heapBytes / 1048576).toFixed(0)} MiB`);
    expect(`a first visit transfers at most 3 MiB`, visit.transfer <= BUDGET.transferBytes, `${visit.transfer} bytes`);
    expect(`the wasm heap stays within 64 MiB`, visit.heapBytes <= BUDGET.heapBytes, `${visit.heapBytes} bytes`);
  }
  if (taps) {
    const { plain, slow, warm } = taps;
    console.log(`  the first tap's effect shows after navigation, 390x844@3: median ${plain.median.toFixed(0)} ms (${ms(plain.all.map((t) => t.shown))}); `
      + `at 4x CPU throttling ${slow.median.toFixed(0)} ms (${ms(slow.all.map((t) => t.shown))}); from the offline copy ${warm.shown?.toFixed(0)} ms`);
    for (const [name, r] of [["1x", plain], ["4x", slow]]) {
      console.log(`    ${name}: first frame ${ms(r.all.map((t) => t.firstFrame))} ms, main screen takes taps ${ms(r.all.map((t) => t.interactive))} ms, tapped at ${ms(r.all.map((t) => t.tapped))} ms`);
    }
    const starts = [...plain.all, ...slow.all, warm];
    expect("a tap made while the game loads always takes effect", starts.every((t) => t.shown !== undefined),
      starts.map((t) => `tapped at ${t.tapped.toFixed(0)} ms: ${t.shown === undefined ? "lost" : "shown"}`).join(", "));
    expect("a touch on the loading screen reaches the game's canvas", starts.every((t) => ["canvas", "shown"].includes(t.underTheTouch)),
      starts.map((t) => t.underTheTouch).join(", "));
    expect("no console errors in the timed starts", [...plain.all, ...slow.all, warm].every((t) => t.errors.length === 0),
      [...plain.all, ...slow.all, warm].flatMap((t) => t.errors).join(" | "));
    expectInTime(`the first tap shows within 0.5 s of navigation`, plain.median <= BUDGET.firstTapMs, `${plain.median.toFixed(0)} ms`);
    expectInTime(`... and within 1 s at 4x CPU throttling`, slow.median <= BUDGET.firstTapSlowMs, `${slow.median.toFixed(0)} ms`);
  }
  if (played) {
    for (const [x, r] of Object.entries(played)) {
      console.log(`  ${x}x CPU, 10 s of play by taps at 390x844@3: ${r.silent} of ${r.quanta} quanta silent, the audio clock ${r.behindMs.toFixed(0)} ms behind, `
        + `${r.plays} sounds; Engine::Step median ${r.steps.stepMedianMs.toFixed(2)} ms, `
        + `95th percentile ${r.steps.stepP95Ms.toFixed(2)} ms, worst ${r.steps.stepMaxMs.toFixed(2)} ms (${r.steps.steps} steps)`);
    }
    expectInTime(`Engine::Step's median is at most 2 ms`, played[1].steps.stepMedianMs <= BUDGET.stepMedianMs, `${played[1].steps.stepMedianMs} ms`);
  }
} catch (e) {
  expect("the test ran to its end", false, e.stack ?? String(e));
} finally {
  await close();
  server.close();
}
console.log(`\nweb tests: ${((Date.now() - started) / 1000).toFixed(0)} s`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
