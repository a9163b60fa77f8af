// What the browser tests share: headless Chromium as a touch phone, the game opened as
// a phone's first visit, questions to the game (docs/web.md, "The page's questions")
// and reads of the page that do not count as a user gesture.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const PHONE = { width: 720, height: 1280, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Routes the tests add to the site's server.
export const TEST_ROUTES = {
  "/blank": (url, send) => send(200, "text/html", Buffer.from('<!doctype html><link rel="icon" href="data:,"><title>blank</title>')),
  // Moves on to the game by itself: the game's document then has no user activation (a
  // navigation the test drives would count as one), as on a phone's first visit.
  "/start": (url, send) => send(200, "text/html", Buffer.from(`<link rel="icon" href="data:,"><meta http-equiv="refresh" content="0;url=/${url.search}">`)),
};

// `userDataDir`: a profile to keep (a browser started again on it finds what the last
// one stored: the service worker, its caches, the save); else a scratch one.
export async function launchBrowser({ userDataDir = null } = {}) {
  const scratch = !userDataDir;
  if (scratch) userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "cc-chromium-"));
  const args = [
    "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync",
    "--enable-unsafe-swiftshader",  // WebGL on the CPU: headless has no GPU
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, userDataDir, args });
  return {
    browser,
    close: async () => {
      await browser.close();
      if (scratch) fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// Runs in every document before its own scripts: notes when the main screen is first
// interactive (the Main view open, the loading view gone, the game Ready).
function watchForMainScreen() {
  const look = () => {
    const g = window.ccGame;
    if (g && g.ccall && g.calledRun) {
      const ask = (c) => g.ccall("cc_game_check", "string", ["string"], [c]) === "";
      if (ask("view Main") && ask("noview LoadSceneUI") && ask("state Ready")) {
        window.ccMainScreenMs = performance.now();
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// Opens the game in a new tab and waits for its main screen. Each visit is a first
// visit: a browser context of its own (an empty save, no service worker), unless
// `context` names one to share. `prepare` runs first on a blank page of the same origin
// (so the game sees what it stores there); `atStart` in every document of the tab before
// its own scripts. `url`: where to open the game (default: through the test's redirect).
export async function openGame(browser, server, {
  viewport = PHONE, cpuSlowdown = 1, prepare = null, atStart = null, wait = true, context = null, url = null,
} = {}) {
  const ownContext = !context;
  if (ownContext) context = await browser.createBrowserContext();
  const page = await context.newPage();
  const messages = [];
  page.on("console", (m) => {
    const where = m.location()?.url;
    messages.push({ type: m.type(), text: where && m.type() === "error" ? `${m.text()} (${where})` : m.text() });
    if (process.env.CC_DEBUG) console.log(`  [page ${m.type()}] ${m.text()}`);
  });
  page.on("pageerror", (e) => messages.push({ type: "error", text: `uncaught: ${e.message}` }));
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  if (cpuSlowdown > 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpuSlowdown });
  await page.evaluateOnNewDocument(watchForMainScreen);
  if (atStart) await page.evaluateOnNewDocument(atStart);
  if (prepare) {
    await page.goto(`${server.origin}/blank`);
    await page.evaluate(prepare);
  }
  const before = server?.stats.bytes ?? 0;
  const game = {
    page, cdp, messages, context,
    close: async () => { await page.close(); if (ownContext) await context.close(); },
  };
  await page.goto(url ?? `${server.origin}/start`);
  if (wait) {
    await waitFor(game, () => window.ccMainScreenMs !== undefined || !document.getElementById("message").hidden, null, 60_000);
    game.mainScreenMs = await read(game, () => window.ccMainScreenMs);
    game.firstFrameMs = await read(game, () => window.ccFirstFrameMs);
  }
  game.transferBytes = () => (server?.stats.bytes ?? 0) - before;
  return game;
}

// Reads the page without a user gesture: puppeteer's own evaluate counts as one, and
// the audio would then start without the tap the test means to check. An async `fn`'s
// answer is awaited.
export async function read(game, fn, arg) {
  const { result, exceptionDetails } = await game.cdp.send("Runtime.evaluate", {
    expression: `(${fn})(${JSON.stringify(arg ?? null)})`, returnByValue: true, userGesture: false, awaitPromise: true,
  });
  if (exceptionDetails) return undefined;
  return result.value;
}

export async function waitFor(game, fn, arg, timeout = 5000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await read(game, fn, arg).catch(() => false)) return true;
    if (Date.now() > end) return false;
    await sleep(50);
  }
}

// The game's answers: "" when a condition holds, else what it found instead.
export const check = (game, condition) =>
  read(game, (c) => window.ccGame.ccall("cc_game_check", "string", ["string"], [c]), condition);
export async function waitForCondition(game, condition, timeout = 10_000) {
  return waitFor(game, (c) => window.ccGame.ccall("cc_game_check", "string", ["string"], [c]) === "", condition, timeout);
}
// Where a UI object's centre is, in CSS pixels of the page; null when it is not shown.
export async function locate(game, name) {
  return read(game, (n) => {
    const g = window.ccGame, at = g.ccall("cc_game_locate", "string", ["string"], [n]);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number), r = g.canvas.getBoundingClientRect();
    return { x: r.left + (x * r.width) / g.canvas.width, y: r.top + (y * r.height) / g.canvas.height };
  }, name);
}
export const figures = (game) => read(game, () => JSON.parse(window.ccGame.ccall("cc_game_figures", "string", [], [])));
export const audioState = (game) => read(game, () => {
  const a = window.ccGame && window.ccGame.ccAudio;
  return a && a.context ? {
    state: a.context.state, kind: a.kind, underruns: a.underruns, quanta: a.quanta, silent: a.silent, plays: a.plays,
    audioTime: a.context.currentTime, wallTime: performance.now() / 1000,
  } : null;
});

// A finger's tap on a UI object, as a player's thumb.
export async function tapObject(game, name) {
  const at = await locate(game, name);
  if (!at) throw new Error(`no active object named '${name}' to tap (${await check(game, `active ${name}`)})`);
  await game.page.touchscreen.tap(at.x, at.y);
}
