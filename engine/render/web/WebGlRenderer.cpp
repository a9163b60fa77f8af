/*
 * Draws textured or flat quads and fans on a browser canvas through WebGL2, gathering vertices in
 * vertices_ and sending them as one draw call while the texture and clip stay the same. Between
 * BeginFrame and EndFrame, a draw first gets a GL handle from Prepare, which uploads new or
 * changed pixels, then joins the batch or flushes it and starts another. Clip changes, a full
 * batch, reading back and the frame's end also flush, so drawing order is kept. While the context
 * is lost, drawing does nothing; the restore callback rebuilds the device objects and textures
 * upload again as they are used.
 */
#include "engine/render/web/WebGlRenderer.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Uploads not drawn for this many frames are released (textures that died or left the screen).
constexpr uint64_t kReleaseAfterFrames = 600;
// Quads per draw call at most; 16-bit indices allow up to 16384.
constexpr size_t kMaxBatchQuads = 4096;

// Maps pixels with y pointing down to clip space with y pointing up. BeginFrame sets viewScale to
// 2 / size, so on an 800 pixel wide canvas x = 0 gives -1, 400 gives 0 and 800 gives 1, while y =
// 0 lands at the top, +1.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 viewScale;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4(position.x * viewScale.x - 1.0, 1.0 - position.y * viewScale.y, 0.0, 1.0);
})";

// The texel is multiplied by the vertex colour on all four channels and alpha is not
// premultiplied, which is what the blend function set in CreateDeviceObjects expects.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D tex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(tex, vUv) * vColor; })";

// Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 127.5 + 0.5 = 128. Clamping
// first keeps the result within 0 to 255, so PackColor's shifted bytes cannot spill into each
// other.
uint32_t ToByte(float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); }
// Red sits in the lowest byte, so in little-endian memory the bytes run r, g, b, a, the order in
// which vertex attribute 2 reads them. This is the reverse of the 0xRRGGBBAA words that Texture
// keeps.
uint32_t PackColor(const Color& c) { return ToByte(c.r) | ToByte(c.g) << 8 | ToByte(c.b) << 16 | ToByte(c.a) << 24; }

// Returns 0 when compilation fails, after logging the driver's message and deleting the shader;
// LinkProgram tests for that 0.
GLuint CompileShader(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log::Error("webgl: shader does not compile: {}", info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint LinkProgram() {
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
  GLuint program = 0;
  if (vs && fs) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      log::Error("webgl: shader program does not link");
      glDeleteProgram(program);
      program = 0;
    }
  }
  // A linked program keeps its attached shaders alive until it is deleted itself, so they can be
  // marked for deletion here. On the failure path one or both may be 0, which glDeleteShader
  // ignores.
  glDeleteShader(vs);
  glDeleteShader(fs);
  return program;
}

}  // namespace

std::unique_ptr<WebGlRenderer> WebGlRenderer::Open(const std::string& selector, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;  // an opaque canvas: the page never shows through
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;
  attributes.failIfMajorPerformanceCaveat = false;  // software WebGL is slow but still a game
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
  // Emscripten reports failure as zero or a negative code, so only positive values are handles.
  if (context <= 0) {
    error = "this browser offers no WebGL2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<WebGlRenderer> renderer(new WebGlRenderer(static_cast<int>(context)));
  // Set before anything can fail: the destructor, which also runs on the early return below, uses
  // the selector to unregister the callbacks.
  renderer->selector_ = selector;
  if (!renderer->CreateDeviceObjects()) {
    error = "WebGL2 refused the renderer's shaders or buffers";
    return nullptr;
  }
  // Registered last, with the raw pointer as user data, so neither callback can meet a half-built
  // renderer. The object must stay at this address until its destructor removes them.
  emscripten_set_webglcontextlost_callback(selector.c_str(), renderer.get(), false, &OnContextLost);
  emscripten_set_webglcontextrestored_callback(selector.c_str(), renderer.get(), false, &OnContextRestored);
  return renderer;
}

WebGlRenderer::WebGlRenderer(int context) : context_(context) {
  textures_.reserve(256);
  // Room for a full batch up front, so queuing quads does not reallocate in the middle of a frame.
  vertices_.reserve(kMaxBatchQuads * 4);
}

WebGlRenderer::~WebGlRenderer() {
  // The callbacks go first because they hold a raw pointer to this object. The GL objects are
  // deleted only if the context still lives, and before the context itself is destroyed.
  emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, false, nullptr);
  emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, false, nullptr);
  if (!lost_) DestroyDeviceObjects();
  emscripten_webgl_destroy_context(context_);
}

// Runs at opening and again after each restored context, so it must set every piece of GL state
// that drawing relies on. The program, vertex array and vertex buffer stay bound afterwards; Flush
// counts on that and binds only the texture.
bool WebGlRenderer::CreateDeviceObjects() {
  program_ = LinkProgram();
  if (!program_) return false;
  glUseProgram(program_);
  viewScaleLocation_ = glGetUniformLocation(program_, "viewScale");
  glUniform1i(glGetUniformLocation(program_, "tex"), 0);

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Reserves storage for a full batch without filling it; Flush overwrites the front part with
  // each batch.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxBatchQuads * 4 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  // GL_TRUE normalizes the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, rgba)));

  // Every quad is two triangles over its four corners, so one index buffer serves all.
  std::vector<uint16_t> indices(kMaxBatchQuads * 6);
  // Quad 1, for example, gets the indices 4, 5, 6, 4, 6, 7. The highest index is 4096 * 4 - 1 =
  // 16383, which fits in 16 bits.
  for (size_t q = 0; q < kMaxBatchQuads; ++q) {
    const auto base = static_cast<uint16_t>(q * 4);
    const uint16_t quad[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                              base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
    std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  glGenBuffers(1, &indexBuffer_);
  // The vertex array records this binding, so it has to be made while vertexArray_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);

  // Flat quads sample a white texel, so they batch like any other texture.
  const uint32_t white = 0xffffffffu;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  glEnable(GL_BLEND);
  // Straight alpha, with the destination's alpha accumulated the same way.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // GL remembers an error until it is asked, so one query here covers all the calls above.
  return glGetError() == GL_NO_ERROR;
}

void WebGlRenderer::DestroyDeviceObjects() {
  for (auto& [id, u] : textures_) glDeleteTextures(1, &u.handle);
  textures_.clear();
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
  program_ = vertexArray_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
}

// From here until a successful restore, lost_ makes the drawing methods return early. The queued
// vertices are dropped because their batch refers to a texture that no longer exists.
int WebGlRenderer::OnContextLost(int, const void*, void* self) {
  auto& r = *static_cast<WebGlRenderer*>(self);
  r.lost_ = true;
  r.textures_.clear();  // the handles died with the context
  r.vertices_.clear();
  log::Warning("webgl: the context was lost; drawing waits for it to come back");
  return 1;  // prevents the default, which would forbid restoring it
}

int WebGlRenderer::OnContextRestored(int, const void*, void* self) {
  auto& r = *static_cast<WebGlRenderer*>(self);
  emscripten_webgl_make_context_current(r.context_);
  // The context handle is still valid but its objects are gone, so new names simply replace the
  // old ones. If the rebuild fails, lost_ stays true and drawing remains off.
  r.lost_ = !r.CreateDeviceObjects();
  if (r.lost_) log::Error("webgl: the context came back but the renderer could not be rebuilt");
  else log::Info("webgl: the context is back; textures upload again on use");
  return 1;
}

// The counters, size, clips and batch are reset even while the context is lost, so the frame's
// bookkeeping stays consistent and only the GL calls are skipped.
void WebGlRenderer::BeginFrame(const Color& clear) {
  ++frame_;
  drawCalls_ = 0;
  emscripten_webgl_get_drawing_buffer_size(context_, &width_, &height_);
  clips_.Clear();
  vertices_.clear();
  batchTexture_ = 0;
  if (lost_) return;
  glViewport(0, 0, width_, height_);
  // The size is read anew each frame, so the scale follows a resized canvas; max(1, ...) avoids
  // dividing by zero when the canvas is empty.
  glUniform2f(viewScaleLocation_, 2.0f / static_cast<float>(std::max(1, width_)), 2.0f / static_cast<float>(std::max(1, height_)));
  // glClear obeys the scissor, so a clip left on from the previous frame would confine the
  // clearing to its rectangle.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT);
  // The sweep runs while the batch is empty, so no queued quad can refer to a released handle. An
  // upload last used in frame 1 survives the sweep at frame 600 (idle for 599) and goes at frame
  // 1200.
  if (frame_ % kReleaseAfterFrames == 0) ReleaseUnused();
}

// Returns the GL handle holding the texture's current pixels, or 0 if it cannot be drawn, in which
// case the callers skip the quad or fan. Uploads are keyed by texture id and compared by revision,
// so an unchanged texture costs one lookup.
unsigned WebGlRenderer::Prepare(const Texture& texture) {
  if (texture.width() <= 0 || texture.height() <= 0) return 0;
  // Asking GL for its error would wait for the GPU process every upload; the one
  // refusal that does not lose the context is a size over the limit, known up front.
  if (texture.width() > maxTextureSize_ || texture.height() > maxTextureSize_) {
    // The set remembers which ids were reported, so the message appears once per texture and not
    // on every draw.
    if (tooLarge_.insert(texture.id()).second)
      log::Error("webgl: a {}x{} texture is larger than this browser's limit of {}; it is not drawn", texture.width(),
                 texture.height(), maxTextureSize_);
    return 0;
  }
  auto [it, inserted] = textures_.try_emplace(texture.id());
  Upload& u = it->second;
  u.lastUsedFrame = frame_;
  if (!inserted && u.revision == texture.revision() && u.handle) return u.handle;
  if (u.handle && u.handle == batchTexture_) Flush();  // queued quads show the old pixels
  const bool sizeChanged = u.width != texture.width() || u.height != texture.height();
  if (!u.handle) {
    glGenTextures(1, &u.handle);
    glBindTexture(GL_TEXTURE_2D, u.handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    // Binding here may displace the texture of the queued batch, which does no harm because Flush
    // binds batchTexture_ again before it draws.
    glBindTexture(GL_TEXTURE_2D, u.handle);
  }
  // Texture keeps 0xRRGGBBAA words; GL wants the bytes r, g, b, a in memory order. Only
  // what changed since the last upload goes (an atlas page takes in one image at a time).
  const bool whole = inserted || sizeChanged;
  int x = 0, y = 0, w = texture.width(), h = texture.height();
  // A new or resized texture, or one for which ChangedSince returns false, goes up whole. The
  // rectangle is set again because the call receives x, y, w and h and may have altered them.
  if (whole || !texture.ChangedSince(u.revision, x, y, w, h)) x = y = 0, w = texture.width(), h = texture.height();
  const std::vector<uint32_t>& src = texture.pixels();
  // The changed rectangle is packed without gaps between rows, since GL is given no row length and
  // takes w as the stride.
  uploadScratch_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int row = 0; row < h; ++row)
    std::transform(src.begin() + static_cast<std::ptrdiff_t>(y + row) * texture.width() + x,
                   src.begin() + static_cast<std::ptrdiff_t>(y + row) * texture.width() + x + w,
                   uploadScratch_.begin() + static_cast<std::ptrdiff_t>(row) * w, [](uint32_t p) { return __builtin_bswap32(p); });
  // glTexImage2D allocates storage of the new size, while glTexSubImage2D overwrites part of what
  // is there and so needs the size unchanged. An empty changed rectangle uploads nothing.
  if (whole) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, uploadScratch_.data());
  } else if (w > 0 && h > 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, uploadScratch_.data());
  }
  u.width = texture.width();
  u.height = texture.height();
  u.revision = texture.revision();
  return u.handle;
}

void WebGlRenderer::DrawQuad(const Texture* texture, const Rect& uv, const QuadCorners& corners, const Color& color) {
  if (lost_) return;
  // Prepare must come before the batch test, as it may flush the batch itself when this texture's
  // pixels changed.
  const unsigned handle = texture ? Prepare(*texture) : white_;
  if (!handle) return;
  if (handle != batchTexture_ || vertices_.size() + 4 > kMaxBatchQuads * 4) {
    Flush();
    batchTexture_ = handle;
  }
  const uint32_t c = PackColor(color);
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  // The corners go round the quad, matching uv's (left, top), (right, top), (right, bottom) and
  // (left, bottom); the shared index buffer splits it along the diagonal from corner 0 to corner
  // 2.
  vertices_.push_back({corners[0].x, corners[0].y, u0, v0, c});
  vertices_.push_back({corners[1].x, corners[1].y, u1, v0, c});
  vertices_.push_back({corners[2].x, corners[2].y, u1, v1, c});
  vertices_.push_back({corners[3].x, corners[3].y, u0, v1, c});
}

void WebGlRenderer::DrawFan(const Texture* texture, std::span<const GeometryVertex> fan, const Color& color) {
  if (lost_ || fan.size() < 3) return;
  const unsigned handle = texture ? Prepare(*texture) : white_;
  if (!handle) return;
  // A fan of n points makes n - 2 triangles, each stored as a quad of four vertices: 5 points give
  // 3 triangles and 12 vertices.
  const size_t needed = (fan.size() - 2) * 4;
  if (handle != batchTexture_ || vertices_.size() + needed > kMaxBatchQuads * 4) {
    Flush();
    batchTexture_ = handle;
  }
  const uint32_t c = PackColor(color);
  const auto vertex = [c](const GeometryVertex& v) { return Vertex{v.position.x, v.position.y, v.uv.x, v.uv.y, c}; };
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    vertices_.push_back(vertex(fan[0]));
    vertices_.push_back(vertex(fan[i]));
    vertices_.push_back(vertex(fan[i + 1]));
    // Repeating the last point fills the quad's fourth corner. The second triangle then has two
    // equal corners and no area, so it paints nothing, and fans can share the index buffer with
    // quads.
    vertices_.push_back(vertex(fan[i + 1]));
  }
}

// Does nothing when the batch is empty, so callers need not check. batchTexture_ is kept, so later
// quads with the same texture carry on without a new batch.
void WebGlRenderer::Flush() {
  if (vertices_.empty() || lost_) return;
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  // Vertices come in fours and each four uses six indices: 8 vertices draw 12 indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  vertices_.clear();
}

void WebGlRenderer::ApplyClip() {
  if (lost_) return;
  const RectInt* r = clips_.top();
  if (!r) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // In a 600 pixel high canvas, a clip at y = 100 that is 50 high starts at row 600 - 150 = 450.
  // Negative sizes are raised to 0 because glScissor rejects them with an error and would leave
  // the old rectangle in force.
  glScissor(r->x, height_ - (r->y + r->height), std::max(0, r->width), std::max(0, r->height));  // GL counts rows from the bottom
}

void WebGlRenderer::PushClip(const RectInt& p) {
  Flush();  // queued quads belong to the previous clip
  clips_.Push(p);
  ApplyClip();
}

void WebGlRenderer::PopClip() {
  // The queued quads were drawn under the clip about to be removed, so they must go out before the
  // scissor changes.
  Flush();
  if (clips_.Pop()) ApplyClip();
}

void WebGlRenderer::EndFrame() {
  Flush();
  drawCallsLastFrame_ = drawCalls_;
  // The browser shows the canvas when control returns to it; nothing to swap.
}

// Flushes first so that the quads drawn so far are in the picture. Call it before control returns
// to the browser: the drawing buffer is not set to be preserved, so its contents may be gone after
// that.
bool WebGlRenderer::ReadPixels(Image& out) {
  if (lost_ || width_ <= 0 || height_ <= 0) return false;
  Flush();
  const size_t w = static_cast<size_t>(width_), h = static_cast<size_t>(height_);
  readScratch_.resize(w * h);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, readScratch_.data());  // the scissor does not limit reads
  if (glGetError() != GL_NO_ERROR) {
    log::Error("webgl: cannot read the frame's pixels");
    return false;
  }
  out.width = width_;
  out.height = height_;
  out.pixels.resize(w * h);
  for (size_t y = 0; y < h; ++y) {  // GL's rows run bottom to top
    // With h = 3, output row 0 comes from GL's row 2 and output row 2 from GL's row 0.
    const uint32_t* row = readScratch_.data() + (h - 1 - y) * w;
    std::transform(row, row + w, out.pixels.begin() + static_cast<std::ptrdiff_t>(y * w), [](uint32_t p) { return __builtin_bswap32(p); });
  }
  return true;
}

void WebGlRenderer::ReleaseUnused() {
  // The ids are gathered first and erased in a second pass, because erasing an entry inside the
  // range loop would invalidate the iterator it stands on.
  releaseScratch_.clear();
  for (const auto& [id, u] : textures_)
    if (frame_ - u.lastUsedFrame >= kReleaseAfterFrames) releaseScratch_.push_back(id);
  for (uint64_t id : releaseScratch_) {
    glDeleteTextures(1, &textures_[id].handle);
    textures_.erase(id);
  }
}

}  // namespace engine
