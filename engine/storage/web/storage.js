// localStorage glue for LocalStorageSettingsStore: reading the save once, writing it
// through, a last flush when the page is hidden or goes away, and asking the browser to
// keep the site's storage.
mergeInto(LibraryManager.library, {
  $ccStorage: { flushes: {}, decoder: null },  // a store's flush listener, by its address

  $ccStorageText__deps: ["$ccStorage"],
  $ccStorageText: function(ptr, length) {
    if (!ccStorage.decoder) ccStorage.decoder = new TextDecoder();
    return ccStorage.decoder.decode(HEAPU8.subarray(ptr, ptr + length));
  },

  $ccStorageCall__deps: ["malloc", "free"],
  // Calls fn with each string copied into the heap as UTF-8 (pointer, byte length).
  $ccStorageCall: function(fn, strings) {
    var args = [];
    strings.forEach(function (s) {
      var n = lengthBytesUTF8(s), p = _malloc(n + 1);
      stringToUTF8(s, p, n + 1);
      args.push(p, n);
    });
    try { fn.apply(null, args); } finally { for (var i = 0; i < args.length; i += 2) _free(args[i]); }
  },

  // 0 when the browser forbids localStorage (privacy settings, sandboxed frames); 2 when
  // items of the older one-item-a-key form are left to remove, else 1.
  cc_storage_open__deps: ["$ccStorage", "$ccStorageText", "$ccStorageCall", "$ccStorageAskToPersist"],
  cc_storage_open: function(store, itemPtr, itemLength, prefixPtr, prefixLength) {
    var item = ccStorageText(itemPtr, itemLength), prefix = ccStorageText(prefixPtr, prefixLength), ls, legacy = [];
    try {
      ls = window.localStorage;
      if (!ls) return 0;
      for (var i = 0; i < ls.length; ++i) {
        var key = ls.key(i);
        if (key !== null && key.indexOf(prefix) === 0) legacy.push(key);
      }
      var save = ls.getItem(item);
      if (save !== null) {
        ccStorageCall(function (t, tn) { _cc_storage_loaded_save(store, t, tn); }, [save]);
      } else {
        legacy.forEach(function (key) {
          ccStorageCall(function (k, kn, v, vn) { _cc_storage_loaded(store, k, kn, v, vn); }, [key, ls.getItem(key) || ""]);
        });
      }
    } catch (e) {
      return 0;
    }
    var flush = function (e) { if (e.type === "pagehide" || document.visibilityState === "hidden") _cc_storage_flush(store); };
    ccStorage.flushes[store] = flush;
    window.addEventListener("pagehide", flush);
    document.addEventListener("visibilitychange", flush);
    ccStorageAskToPersist();
    return legacy.length ? 2 : 1;
  },

  // A browser may clear an origin's storage when the device runs short, unless the site
  // asked to keep it and was allowed (Chrome decides by itself; Firefox asks the player,
  // hence after the player's first gesture).
  $ccStorageAskToPersist: function() {
    if (!navigator.storage || !navigator.storage.persist) return;
    var ask = function () {
      ["pointerdown", "keydown"].forEach(function (type) { window.removeEventListener(type, ask, true); });
      navigator.storage.persisted().then(function (kept) {
        return kept || navigator.storage.persist();
      }).then(function (kept) {
        console.info(kept ? "settings: the browser keeps this site's storage persistently"
                          : "settings: the browser may clear this site's storage when the device runs short of space");
      }).catch(function () {});
    };
    ["pointerdown", "keydown"].forEach(function (type) { window.addEventListener(type, ask, true); });
  },

  cc_storage_remove_prefixed__deps: ["$ccStorageText"],
  cc_storage_remove_prefixed: function(prefixPtr, prefixLength) {
    var prefix = ccStorageText(prefixPtr, prefixLength);
    try {
      var ls = window.localStorage, keys = [];
      for (var i = 0; i < ls.length; ++i) {
        var key = ls.key(i);
        if (key !== null && key.indexOf(prefix) === 0) keys.push(key);
      }
      keys.forEach(function (key) { ls.removeItem(key); });
    } catch (e) {}
  },

  cc_storage_write__deps: ["$ccStorageText", "malloc"],
  cc_storage_write: function(keyPtr, keyLength, valuePtr, valueLength) {
    try {
      window.localStorage.setItem(ccStorageText(keyPtr, keyLength), ccStorageText(valuePtr, valueLength));
      return 0;
    } catch (e) {
      var reason = (e && e.name ? e.name : "error") + (e && e.message ? ": " + e.message : "");
      var n = lengthBytesUTF8(reason), p = _malloc(n + 1);
      stringToUTF8(reason, p, n + 1);
      return p;
    }
  },

  cc_storage_close__deps: ["$ccStorage"],
  cc_storage_close: function(store) {
    var flush = ccStorage.flushes[store];
    if (!flush) return;
    window.removeEventListener("pagehide", flush);
    document.removeEventListener("visibilitychange", flush);
    delete ccStorage.flushes[store];
  }
});
