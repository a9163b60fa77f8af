// fetch() glue for FetchHttpClient: one request per call, aborted by a timer, the body
// read up to a cap, and the answer handed back to C++ on the main thread.
mergeInto(LibraryManager.library, {
  $ccHttp: { requests: {} },

  cc_http_get__deps: ["$ccHttp", "malloc", "free"],
  cc_http_get: function(client, id, urlPtr, urlLength, timeoutMs, maxBytes) {
    var url = UTF8ToString(urlPtr, urlLength);
    var controller = new AbortController();
    var entry = { client: client, controller: controller, cancelled: false, timedOut: false };
    var key = client + ":" + id;  // ids count per client
    ccHttp.requests[key] = entry;
    var timer = setTimeout(function () { entry.timedOut = true; controller.abort(); }, timeoutMs);

    var finish = function (text, error) {
      clearTimeout(timer);
      delete ccHttp.requests[key];
      if (entry.cancelled) return;  // the client is gone
      var t = lengthBytesUTF8(text), e = lengthBytesUTF8(error);
      var tp = _malloc(t + 1), ep = _malloc(e + 1);
      stringToUTF8(text, tp, t + 1);
      stringToUTF8(error, ep, e + 1);
      try { _cc_http_done(client, id, tp, t, ep, e); } finally { _free(tp); _free(ep); }
    };

    // Relative URLs are the page's own; anything but http and https is refused.
    var target;
    try { target = new URL(url, location.href); } catch (e) { target = null; }
    if (!target || (target.protocol !== "http:" && target.protocol !== "https:")) {
      setTimeout(function () { finish("", "only http and https URLs are fetched"); }, 0);
      return;
    }

    fetch(target.href, { signal: controller.signal, redirect: "follow", credentials: "omit", cache: "no-store" })
      .then(function (response) {
        if (response.redirected && response.url.indexOf("https:") !== 0) throw new Error("redirected to a URL that is not https");
        if (!response.ok) throw new Error("HTTP status " + response.status);
        var declared = Number(response.headers.get("content-length"));
        if (declared > maxBytes) throw new Error("the response is larger than " + maxBytes + " bytes");
        var reader = response.body.getReader(), parts = [], size = 0;
        var pump = function () {
          return reader.read().then(function (step) {
            if (step.done) return;
            size += step.value.length;
            if (size > maxBytes) { reader.cancel(); throw new Error("the response is larger than " + maxBytes + " bytes"); }
            parts.push(step.value);
            return pump();
          });
        };
        return pump().then(function () {
          var body = new Uint8Array(size), at = 0;
          parts.forEach(function (p) { body.set(p, at); at += p.length; });
          finish(new TextDecoder().decode(body), "");
        });
      })
      .catch(function (e) {
        if (entry.timedOut) finish("", "timed out after " + timeoutMs + " ms");
        else if (e && e.name === "TypeError") finish("", "network failure (" + e.message + ")");
        else finish("", e && e.message ? e.message : String(e));
      });
  },

  cc_http_cancel_all__deps: ["$ccHttp"],
  cc_http_cancel_all: function(client) {
    Object.keys(ccHttp.requests).forEach(function (key) {
      var entry = ccHttp.requests[key];
      if (entry.client !== client) return;
      entry.cancelled = true;
      entry.controller.abort();
      delete ccHttp.requests[key];
    });
  }
});
