// Web Audio glue for WebAudioDevice: the context, the node that pulls mixed blocks
// from C++, resuming on the first gesture and suspending while hidden or paused.
mergeInto(LibraryManager.library, {
  $ccAudio: {
    context: null, node: null, kind: "", device: 0, maxFrames: 0, wanted: true, aheadChunks: 4,
    underruns: 0, chunks: 0, listeners: []
  },

  // The worklet plays queued chunks and asks for more before it runs dry. Chunks are
  // planar (left half, right half) and travel back empty to be refilled, so steady
  // play makes no garbage. (A library value is emitted as code, hence the quoting.)
  $ccAudioWorkletSource: JSON.stringify([
    "var CHUNK = 1024;",
    "class CcFeed extends AudioWorkletProcessor {",
    "  constructor(options) {",
    "    super(); this.queue = []; this.spare = []; this.offset = 0; this.queued = 0;",
    "    this.target = options.processorOptions.aheadChunks * CHUNK;",
    "    this.asked = 0; this.fed = false; this.underruns = 0;",
    "    var self = this;",
    "    this.port.onmessage = function (e) { self.queue.push(e.data); self.queued += CHUNK; self.asked -= CHUNK; self.fed = true; };",
    "  }",
    "  process(inputs, outputs) {",
    "    var L = outputs[0][0], R = outputs[0][1], n = 0;",
    "    while (n < L.length && this.queue.length) {",
    "      var c = this.queue[0], take = Math.min(L.length - n, CHUNK - this.offset);",
    "      L.set(c.subarray(this.offset, this.offset + take), n);",
    "      R.set(c.subarray(CHUNK + this.offset, CHUNK + this.offset + take), n);",
    "      n += take; this.offset += take; this.queued -= take;",
    "      if (this.offset === CHUNK) { this.spare.push(this.queue.shift()); this.offset = 0; }",
    "    }",
    "    if (n < L.length) { L.fill(0, n); R.fill(0, n); if (this.fed) this.underruns++; }",
    "    var want = Math.floor((this.target - this.queued - this.asked) / CHUNK);",
    "    if (want > 0) {",
    "      this.asked += want * CHUNK;",
    "      var spare = this.spare; this.spare = [];",
    "      this.port.postMessage({ chunks: want, underruns: this.underruns, spare: spare }, spare.map(function (b) { return b.buffer; }));",
    "    }",
    "    return true;",
    "  }",
    "}",
    "registerProcessor('cc-feed', CcFeed);"
  ].join("\n")),

  $ccAudioApply__deps: ["$ccAudio"],
  $ccAudioApply: function() {
    var a = ccAudio;
    if (!a.context) return;
    var run = a.wanted && document.visibilityState === "visible";
    var state = a.context.state;
    if (run && state !== "running") {
      // Without a gesture so far a phone refuses; the first touch or key asks again.
      var activated = !navigator.userActivation || navigator.userActivation.hasBeenActive;
      if (activated) a.context.resume().catch(function () {});
    } else if (!run && state === "running") {
      a.context.suspend().catch(function () {});
    }
  },

  $ccAudioScriptProcessor__deps: ["$ccAudio"],
  $ccAudioScriptProcessor: function() {
    var a = ccAudio;
    var node = a.context.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = function (e) {
      if (e.playbackTime < a.context.currentTime) a.underruns++;  // this block is already late: a gap was heard
      var out = e.outputBuffer, n = out.length;
      var p = _cc_audio_pull(a.device, n) >> 2;
      out.getChannelData(0).set(HEAPF32.subarray(p, p + n));
      out.getChannelData(1).set(HEAPF32.subarray(p + a.maxFrames, p + a.maxFrames + n));
    };
    node.connect(a.context.destination);
    a.node = node;
    a.kind = "scriptprocessor";
  },

  $ccAudioWorklet__deps: ["$ccAudio", "$ccAudioWorkletSource", "$ccAudioScriptProcessor"],
  $ccAudioWorklet: function() {
    var a = ccAudio, CHUNK = 1024;
    var url = URL.createObjectURL(new Blob([ccAudioWorkletSource], { type: "application/javascript" }));
    a.kind = "worklet-loading";
    a.context.audioWorklet.addModule(url).then(function () {
      URL.revokeObjectURL(url);
      if (!a.context) return;
      var node = new AudioWorkletNode(a.context, "cc-feed", {
        numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2], processorOptions: { aheadChunks: a.aheadChunks }
      });
      node.port.onmessage = function (e) {
        var m = e.data, spare = m.spare;
        a.underruns = m.underruns;
        for (var i = 0; i < m.chunks; ++i) {
          var chunk = spare.length ? spare.pop() : new Float32Array(2 * CHUNK);
          var p = _cc_audio_pull(a.device, CHUNK) >> 2;
          chunk.set(HEAPF32.subarray(p, p + CHUNK), 0);
          chunk.set(HEAPF32.subarray(p + a.maxFrames, p + a.maxFrames + CHUNK), CHUNK);
          a.chunks++;
          node.port.postMessage(chunk, [chunk.buffer]);
        }
      };
      node.connect(a.context.destination);
      a.node = node;
      a.kind = "worklet";
    }).catch(function (e) {
      console.warn("audio: the AudioWorklet did not load (" + e + "); using a ScriptProcessorNode");
      if (a.context) ccAudioScriptProcessor();
    });
  },

  // node: 0 automatic, 1 worklet, 2 script processor. Returns the output rate, 0 when
  // the browser has no Web Audio.
  cc_audio_open__deps: ["$ccAudio", "$ccAudioApply", "$ccAudioWorklet", "$ccAudioScriptProcessor"],
  cc_audio_open: function(device, node, maxFrames) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var a = ccAudio;
    try {
      // Making a context can take a while; the page may have made it while the wasm
      // was still on its way.
      a.context = Module["audioContext"] || new Context({ latencyHint: "interactive" });
    } catch (e) {
      return 0;
    }
    a.device = device;
    a.maxFrames = maxFrames;
    // Audio mixed ahead, in chunks of 1024 frames: it must outlast the longest frame the
    // main thread spends away (the page may set Module.audioAheadChunks).
    a.aheadChunks = Module["audioAheadChunks"] || 4;
    a.wanted = true;
    var worklet = node !== 2 && a.context.audioWorklet && typeof AudioWorkletNode !== "undefined";
    if (node === 1 && !worklet) console.warn("audio: no AudioWorklet here; using a ScriptProcessorNode");
    if (worklet) ccAudioWorklet(); else ccAudioScriptProcessor();

    // The gesture listeners stay: a phone may suspend the context again (a call).
    var unlock = function () { if (a.wanted && document.visibilityState === "visible" && a.context.state !== "running") a.context.resume().catch(function () {}); };
    ["touchstart", "touchend", "pointerdown", "mousedown", "keydown"].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
      a.listeners.push([window, type, unlock]);
    });
    document.addEventListener("visibilitychange", ccAudioApply);
    a.listeners.push([document, "visibilitychange", ccAudioApply]);
    Module["ccAudio"] = a;  // read by the page's test
    ccAudioApply();
    return a.context.sampleRate;
  },

  cc_audio_set_wanted__deps: ["$ccAudio", "$ccAudioApply"],
  cc_audio_set_wanted: function(running) {
    ccAudio.wanted = !!running;
    ccAudioApply();
  },

  cc_audio_close__deps: ["$ccAudio"],
  cc_audio_close: function() {
    var a = ccAudio;
    a.listeners.forEach(function (l) { l[0].removeEventListener(l[1], l[2], true); l[0].removeEventListener(l[1], l[2]); });
    a.listeners = [];
    if (a.node) a.node.disconnect();
    if (a.context) a.context.close().catch(function () {});
    a.node = null;
    a.context = null;
    a.kind = "";
  }
});
