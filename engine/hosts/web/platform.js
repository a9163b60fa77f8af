// Page glue for WebPlatform, WebHost and the console log: the canvas size, pointer and
// key events, the page's visibility and focus, the browser's back, vibration, beacons.
mergeInto(LibraryManager.library, {
  $ccPage: { canvas: null, listeners: [], pushed: false, resizeObserver: null },

  cc_platform_open__deps: ["$ccPage"],
  cc_platform_open: function(platform, selectorPtr) {
    var p = ccPage, canvas = document.querySelector(UTF8ToString(selectorPtr));
    if (!canvas) return;
    p.canvas = canvas;
    var send = function (kind, id, x, y) { _cc_platform_event(platform, kind, id, x, y); };
    var on = function (target, type, fn, options) {
      target.addEventListener(type, fn, options);
      p.listeners.push([target, type, fn, options]);
    };

    // The drawing buffer has one pixel per device pixel of the canvas's CSS box, up to
    // two per CSS pixel: a 3x phone would fill more than twice the pixels for a
    // sharpness nobody sees at arm's length.
    var resize = function () {
      var r = canvas.getBoundingClientRect(), dpr = Math.min(2, window.devicePixelRatio || 1);
      var w = Math.max(1, Math.round(r.width * dpr)), h = Math.max(1, Math.round(r.height * dpr));
      if (canvas.width !== w) canvas.width = w;
      if (canvas.height !== h) canvas.height = h;
    };
    resize();
    on(window, "resize", resize);
    if (window.ResizeObserver) { p.resizeObserver = new ResizeObserver(resize); p.resizeObserver.observe(canvas); }

    // The back key arms on the first gesture: browsers skip history entries a page
    // added without one, and back would leave the game.
    var armBack = function () { if (!p.pushed) { history.pushState({ ccBack: true }, ""); p.pushed = true; } };
    on(window, "popstate", function () { if (p.pushed) { p.pushed = false; send(5, 0, 0, 0); } });

    var position = function (e) {
      var r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * canvas.width / Math.max(1, r.width), (e.clientY - r.top) * canvas.height / Math.max(1, r.height)];
    };
    var pointerId = function (e) { return e.pointerType === "mouse" ? -1 : e.pointerId; };
    on(canvas, "pointerdown", function (e) {
      if (e.pointerType === "mouse" && e.button !== 0) return;
      armBack();
      try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
      var xy = position(e);
      send(0, pointerId(e), xy[0], xy[1]);
      e.preventDefault();
    });
    on(canvas, "pointermove", function (e) {
      if (e.pointerType === "mouse" ? !(e.buttons & 1) : !canvas.hasPointerCapture(e.pointerId)) return;
      var xy = position(e);
      send(1, pointerId(e), xy[0], xy[1]);
    });
    // Ends are heard on the whole page: a finger that went down before the game was
    // there (on the loading screen) lifts wherever it is.
    on(window, "pointerup", function (e) {
      if (e.pointerType === "mouse" && e.button !== 0) return;
      var xy = position(e);
      send(2, pointerId(e), xy[0], xy[1]);
    });
    on(window, "pointercancel", function (e) { var xy = position(e); send(3, pointerId(e), xy[0], xy[1]); });
    on(canvas, "contextmenu", function (e) { e.preventDefault(); });

    on(window, "keydown", function (e) {
      if (e.code === "Space" || e.code === "Enter" || e.code === "NumpadEnter") {
        armBack();
        if (!e.repeat) send(4, 0, 0, 0);
        e.preventDefault();  // Space would scroll the page
      } else if (e.code === "Escape" || e.key === "GoBack" || e.key === "BrowserBack") {
        if (!e.repeat) send(5, 0, 0, 0);
        e.preventDefault();
      }
    });

    on(document, "visibilitychange", function () { send(document.visibilityState === "visible" ? 7 : 6, 0, 0, 0); });
    on(window, "pagehide", function () { send(6, 0, 0, 0); });

    // Touches the page saw before the game was there (while it downloaded) are the
    // game's first input, in their order.
    var early = Module["takeEarlyPointers"] ? Module["takeEarlyPointers"]() : [];
    early.forEach(function (e) {
      var xy = position(e);
      send(e.type === "pointerdown" ? 0 : e.type === "pointerup" ? 2 : 3, pointerId(e), xy[0], xy[1]);
    });
    on(window, "pageshow", function (e) { if (e.persisted) send(7, 0, 0, 0); });
    on(window, "blur", function () { send(8, 0, 0, 0); });
    on(window, "focus", function () { send(9, 0, 0, 0); });
  },

  cc_platform_close__deps: ["$ccPage"],
  cc_platform_close: function() {
    var p = ccPage;
    p.listeners.forEach(function (l) { l[0].removeEventListener(l[1], l[2], l[3]); });
    p.listeners = [];
    if (p.resizeObserver) p.resizeObserver.disconnect();
    p.resizeObserver = null;
  },

  cc_platform_fail: function(messagePtr) {
    var message = UTF8ToString(messagePtr);
    if (Module["onFail"]) Module["onFail"](message);
  },

  cc_platform_first_frame: function() {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
  },

  cc_platform_interactive: function() {
    if (Module["onInteractive"]) Module["onInteractive"]();
  },

  // level: 0 debug, 1 info, 2 warning, 3 error (engine::log::Level).
  cc_console: function(level, textPtr, length) {
    var text = UTF8ToString(textPtr, length);
    (level >= 3 ? console.error : level === 2 ? console.warn : level === 1 ? console.info : console.debug)(text);
  },

  // 1 when the browser queued it.
  cc_host_beacon: function(urlPtr, bodyPtr) {
    if (!navigator.sendBeacon) return 0;
    try {
      return navigator.sendBeacon(UTF8ToString(urlPtr), new Blob([UTF8ToString(bodyPtr)], { type: "application/json" })) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  // Browsers refuse vibration before the first gesture (and log it); asking only after
  // one keeps the console clean.
  cc_host_vibrate: function(milliseconds) {
    if (!navigator.vibrate) return 0;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
    return navigator.vibrate(milliseconds) ? 1 : 0;
  }
});
