// localStorage glue for LocalStorageSettingsStore: reading every item once, writing
// through, and a last flush when the page is hidden or goes away.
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

  // 0 when the browser forbids localStorage (privacy settings, sandboxed frames).
  cc_storage_open__deps: ["$ccStorage", "$ccStorageText", "$ccStorageCall"],
  cc_storage_open: function(store, prefixPtr, prefixLength) {
    var prefix = ccStorageText(prefixPtr, prefixLength), ls;
    try {
      ls = window.localStorage;
      if (!ls) return 0;
      var items = [];
      for (var i = 0; i < ls.length; ++i) {
        var key = ls.key(i);
        if (key !== null && key.indexOf(prefix) === 0) items.push(key);
      }
      items.forEach(function (key) {
        ccStorageCall(function (k, kn, v, vn) { _cc_storage_loaded(store, k, kn, v, vn); }, [key, ls.getItem(key) || ""]);
      });
    } catch (e) {
      return 0;
    }
    var flush = function (e) { if (e.type === "pagehide" || document.visibilityState === "hidden") _cc_storage_flush(store); };
    ccStorage.flushes[store] = flush;
    window.addEventListener("pagehide", flush);
    document.addEventListener("visibilitychange", flush);
    return 1;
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

  cc_storage_remove__deps: ["$ccStorageText"],
  cc_storage_remove: function(keyPtr, keyLength) {
    try { window.localStorage.removeItem(ccStorageText(keyPtr, keyLength)); } catch (e) {}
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
