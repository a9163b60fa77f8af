// Web Audio glue for WebAudioDevice: the context, the worklet that mixes the voices
// (or, where there is none, a node that pulls blocks VoiceMixer mixed in C++),
// resuming on the first gesture and suspending while hidden or paused.
mergeInto(LibraryManager.library, {
  $ccAudio: {
    context: null, node: null, kind: "", device: 0, maxFrames: 0, wanted: true,
    underruns: 0, quanta: 0, silent: 0, plays: 0, commands: [], transfer: [], listeners: []
  },

  // The worklet mixes: it keeps a copy of every clip it was sent and 32 voices, and
  // mixes them as VoiceMixer does (the same resampling, master volume and clamp), a
  // render quantum at a time on the audio thread, so a busy main thread only delays
  // what it asks for and never leaves a gap. Voices that end are reported back.
  // (A library value is emitted as code, hence the quoting.)
  $ccAudioWorkletSource: JSON.stringify([
    "var MASTER = 0.5;",  // VoiceMixer::kMasterVolume
    "class CcMixer extends AudioWorkletProcessor {",
    "  constructor() {",
    "    super(); this.clips = new Map(); this.voices = []; this.quanta = 0; this.silent = 0;",
    "    var self = this;",
    "    this.port.onmessage = function (e) { e.data.forEach(function (m) { self.take(m); }); };",
    "  }",
    "  take(m) {",
    "    var v = this.voices[m.slot];",
    "    if (m.op === 'clip') this.clips.set(m.id, { pcm: m.pcm, channels: m.channels, frames: m.pcm.length / m.channels, rate: m.rate });",
    "    else if (m.op === 'forget') this.clips.delete(m.id);",
    "    else if (m.op === 'play') {",
    "      var c = this.clips.get(m.clip);",
    "      if (c) this.voices[m.slot] = { id: m.voice, clip: c, position: 0, step: c.rate / sampleRate, volume: m.volume, loop: m.loop, paused: false };",
    "    } else if (v && v.id === m.voice) {",
    "      if (m.op === 'stop') this.voices[m.slot] = null;",
    "      else if (m.op === 'pause') v.paused = m.paused;",
    "      else if (m.op === 'volume') v.volume = m.volume;",
    "    }",
    "  }",
    // One voice into the output; false when it ran off its end (VoiceMixer::MixVoice).
    "  mix(v, L, R, frames) {",
    "    var c = v.clip, pcm = c.pcm, ch = c.channels, length = c.frames, gain = v.volume * MASTER / 32768;",
    "    for (var f = 0; f < frames; ++f) {",
    "      if (v.position >= length) { if (!v.loop) return false; v.position = v.position % length; }",
    "      var i = Math.floor(v.position), t = v.position - i, j = i + 1;",
    "      if (j >= length) j = v.loop ? 0 : i;",
    "      var a = i * ch, b = j * ch;",
    "      var l = pcm[a] + (pcm[b] - pcm[a]) * t;",
    "      var r = ch === 2 ? pcm[a + 1] + (pcm[b + 1] - pcm[a + 1]) * t : l;",
    "      L[f] += l * gain; R[f] += r * gain;",
    "      v.position += v.step;",
    "    }",
    "    return v.loop || v.position < length;",
    "  }",
    "  process(inputs, outputs) {",
    "    var L = outputs[0][0], R = outputs[0][1], n = L.length, ended = null, sounding = 0;",
    "    L.fill(0); R.fill(0);",
    "    for (var s = 0; s < this.voices.length; ++s) {",
    "      var v = this.voices[s];",
    "      if (!v || v.paused) continue;",
    "      ++sounding;",
    "      if (!this.mix(v, L, R, n)) { this.voices[s] = null; (ended = ended || []).push(v.id); }",
    "    }",
    "    for (var f = 0; f < n; ++f) { L[f] = Math.max(-1, Math.min(1, L[f])); R[f] = Math.max(-1, Math.min(1, R[f])); }",
    // What was heard, for the page's test: quanta played, and those with no voice at all.
    "    ++this.quanta; if (!sounding) ++this.silent;",
    "    if (ended || this.quanta % 128 === 0) this.port.postMessage({ ended: ended || [], quanta: this.quanta, silent: this.silent });",
    "    return true;",
    "  }",
    "}",
    "registerProcessor('cc-mixer', CcMixer);"
  ].join("\n")),

  // Hands a command to the worklet. A frame's commands go as one message, at the end of
  // the frame's task, so the worklet takes them between two quanta (a stop and the play
  // that follows it leave no quantum silent); before the worklet has loaded they wait.
  $ccAudioSend__deps: ["$ccAudio"],
  $ccAudioSend: function(command, transfer) {
    var a = ccAudio;
    if (a.kind !== "worklet" && a.kind !== "worklet-loading") return;
    if (transfer) a.transfer.push.apply(a.transfer, transfer);
    if (a.commands.push(command) > 1) return;
    queueMicrotask(function () {
      if (a.kind !== "worklet") return;  // still loading: sent once it has
      a.node.port.postMessage(a.commands, a.transfer);
      a.commands = [];
      a.transfer = [];
    });
  },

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
    var a = ccAudio;
    var url = URL.createObjectURL(new Blob([ccAudioWorkletSource], { type: "application/javascript" }));
    a.kind = "worklet-loading";
    a.context.audioWorklet.addModule(url).then(function () {
      URL.revokeObjectURL(url);
      if (!a.context) return;
      var node = new AudioWorkletNode(a.context, "cc-mixer", { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2] });
      node.port.onmessage = function (e) {
        var m = e.data;
        a.quanta = m.quanta;
        a.silent = m.silent;
        for (var i = 0; i < m.ended.length; ++i) _cc_audio_ended(a.device, m.ended[i]);
      };
      node.connect(a.context.destination);
      a.node = node;
      a.kind = "worklet";
      node.port.postMessage(a.commands, a.transfer);
      a.commands = [];
      a.transfer = [];
    }).catch(function (e) {
      console.warn("audio: the AudioWorklet did not load (" + e + "); mixing on the page instead");
      a.commands = [];
      a.transfer = [];
      if (!a.context) return;
      _cc_audio_mix_here(a.device);
      ccAudioScriptProcessor();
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

  // Whether the worklet mixes (it is loading or loaded), else C++ mixes for the node.
  cc_audio_worklet_mixes__deps: ["$ccAudio"],
  cc_audio_worklet_mixes: function() { return ccAudio.kind.indexOf("worklet") === 0 ? 1 : 0; },

  // The worklet's side of WebAudioDevice's voices. A voice id travels as a number: ids
  // stay far below 2^53.
  cc_audio_clip__deps: ["$ccAudioSend"],
  cc_audio_clip: function(id, samples, count, channels, rate) {
    var pcm = HEAP16.slice(samples >> 1, (samples >> 1) + count);
    ccAudioSend({ op: "clip", id: id, pcm: pcm, channels: channels, rate: rate }, [pcm.buffer]);
  },
  cc_audio_forget__deps: ["$ccAudioSend"],
  cc_audio_forget: function(id) { ccAudioSend({ op: "forget", id: id }); },
  cc_audio_play__deps: ["$ccAudioSend"],
  cc_audio_play: function(slot, voice, clip, volume, loop) {
    ccAudio.plays++;
    ccAudioSend({ op: "play", slot: slot, voice: voice, clip: clip, volume: volume, loop: !!loop });
  },
  cc_audio_stop__deps: ["$ccAudioSend"],
  cc_audio_stop: function(slot, voice) { ccAudioSend({ op: "stop", slot: slot, voice: voice }); },
  cc_audio_pause__deps: ["$ccAudioSend"],
  cc_audio_pause: function(slot, voice, paused) { ccAudioSend({ op: "pause", slot: slot, voice: voice, paused: !!paused }); },
  cc_audio_volume__deps: ["$ccAudioSend"],
  cc_audio_volume: function(slot, voice, volume) { ccAudioSend({ op: "volume", slot: slot, voice: voice, volume: volume }); },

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
    a.commands = [];
    a.transfer = [];
  }
});
