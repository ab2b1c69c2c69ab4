/*
 * Turns drawable geometry into batched SDL_RenderGeometry calls. A frame empties the two draw
 * lists, lets drawables append nodes with vertex and index ranges, and then walks each list in
 * sorted order, transforming vertices into output pixels. Neighbouring nodes with equal texture
 * and clip gather in shared scratch arrays, which are flushed when either changes. Atlas images
 * are uploaded with extra white areas so that tinted and untextured shapes can stay in the same
 * batch. On SDL's software renderer some quads and large triangles are also reshaped before
 * drawing.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteLibrary.h"

namespace sw {
namespace {

// Rounds to the nearest step by adding half before truncating: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) {
  v = v > 0 ? (v < 1 ? v : 1) : 0;  // NaN becomes 0
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

float Clamp01Uv(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Rectangles that do not overlap give zero width or height, not a negative one: spans 0..10 and
// 20..30 give x0 = 20, x1 = 10 and w = 0. FlushRun then skips the run.
ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The axis-aligned bounds of a rectangle after a transform.
ClipRect TransformRect(const ClipRect& r, const Affine2& m) {
  // All four corners are needed because a transform may rotate or flip the rectangle; a y-up to
  // y-down mapping alone swaps top and bottom.
  Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
               m.Apply({r.x + r.w, r.y + r.h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rounds the edges and takes the size from them, so rectangles that share an edge still meet. With
// x = 0.4 and w = 10.2 the edges are 0 and 11, and a neighbour starting at 10.6 also starts at
// pixel 11.
SDL_Rect ToPixels(const ClipRect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// --- Texture ---

Texture::~Texture() {
  // The flag is shared with the renderer, so it can still be read after the renderer is gone. SDL
  // frees a renderer's textures along with it, so destroying the handle later would free it twice.
  if (handle_ && rendererAlive_ && *rendererAlive_) SDL_DestroyTexture(handle_);
}

// --- DrawList ---

int DrawList::AddNode(Node node) {
  // Stamps the node with the list's current group, object layer and clip. The returned seq is the
  // node's index in nodes_, which is what later children store as their parent. A clip of -1
  // covers both an empty stack and a PushNoClip on top.
  node.parent = currentGroup_;
  node.seq = static_cast<int>(nodes_.size());
  node.objectLayer = objectLayer_;
  node.clip = clipStack_.empty() ? -1 : clipStack_.back();
  nodes_.push_back(node);
  return node.seq;
}

// Appends one node and claims the next ranges of the shared arrays. The counters, not the vector
// sizes, mark where this frame's data ends, because the vectors keep their size from earlier
// frames.
DrawList::Slot DrawList::Reserve(const Texture* texture, int vertexCount, int indexCount, SortKey key) {
  Node node;
  node.key = key;
  node.texture = texture;
  node.firstVertex = vertexCount_;
  node.vertexCount = vertexCount;
  node.firstIndex = indexCount_;
  node.indexCount = indexCount;
  AddNode(node);
  ++itemCount_;
  vertexCount_ += vertexCount;
  indexCount_ += indexCount;
  // Storage only grows (and is not cleared between frames), so writing it costs no fill.
  if (vertices_.size() < static_cast<size_t>(vertexCount_)) vertices_.resize(std::max<size_t>(vertexCount_, vertices_.size() * 2));
  if (indices_.size() < static_cast<size_t>(indexCount_)) indices_.resize(std::max<size_t>(indexCount_, indices_.size() * 2));
  // The pointers are taken after both resizes, since growing a vector can move it. For the same
  // reason a slot from an earlier call must not be kept.
  return {vertices_.data() + node.firstVertex, indices_.data() + node.firstIndex};
}

void DrawList::AddTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                            std::span<const int> indices, SortKey key) {
  if (vertices.empty() || indices.size() < 3) return;
  // A trailing partial triangle is dropped: 8 indices give 8 / 3 * 3 = 6.
  Slot slot = Reserve(texture, static_cast<int>(vertices.size()), static_cast<int>(indices.size() / 3 * 3), key);
  std::copy(vertices.begin(), vertices.end(), slot.vertices);
  std::copy(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(indices.size() / 3 * 3), slot.indices);
}

void DrawList::AddQuad(const Texture* texture, const RenderVertex (&corners)[4], SortKey key) {
  Slot slot = Reserve(texture, 4, 6, key);
  std::copy(corners, corners + 4, slot.vertices);
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  std::copy(kQuad, kQuad + 6, slot.indices);
}

void DrawList::BeginGroup(SortKey key) {
  Node node;
  node.key = key;
  node.group = true;
  // The node is added before currentGroup_ changes, so the group itself becomes a child of the
  // group around it.
  int index = AddNode(node);
  groupStack_.push_back(currentGroup_);
  currentGroup_ = index;
}

void DrawList::EndGroup() {
  if (groupStack_.empty()) {
    Log::Warning("DrawList::EndGroup without BeginGroup");
    return;
  }
  // Returns to the group that was current at the matching BeginGroup, which may be -1 for the top
  // level.
  currentGroup_ = groupStack_.back();
  groupStack_.pop_back();
}

// Unlike BeginGroup this saves nothing on groupStack_, so it is left through ResetGroup and not
// EndGroup. Later calls for the same owner in a frame reuse the first node, and with it the first
// call's key and parent.
void DrawList::EnterGroup(const void* owner, SortKey key) {
  // A new entry has frame 0 while frame_ starts at 1, so a fresh owner falls through and gets a
  // node.
  OwnerGroup& entry = ownerGroups_[owner];
  if (entry.frame == frame_) {
    currentGroup_ = entry.node;
    return;
  }
  Node node;
  node.key = key;
  node.group = true;
  int index = AddNode(node);
  entry = {index, frame_};
  ++ownerGroupsThisFrame_;
  currentGroup_ = index;
}

void DrawList::PushClip(const ClipRect& rect) {
  ClipRect r = rect;
  // Negative sizes are turned into the same area with positive ones: x = 10, w = -4 becomes x = 6,
  // w = 4. Intersect relies on this.
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  // Only the top of the stack matters, because it already holds the intersection with everything
  // around it. Above a PushNoClip entry (-1) the rectangle starts afresh.
  if (!clipStack_.empty() && clipStack_.back() >= 0) r = Intersect(r, clips_[clipStack_.back()]);
  clips_.push_back(r);
  clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

// The entry takes a place on the stack so that it pairs with one PopClip like a real rectangle.
void DrawList::PushNoClip() { clipStack_.push_back(-1); }

void DrawList::PopClip() {
  if (clipStack_.empty()) {
    Log::Warning("DrawList::PopClip without PushClip");
    return;
  }
  // The rectangle itself stays in clips_, because nodes added under it refer to it by index until
  // Clear.
  clipStack_.pop_back();
}

void DrawList::Clear() {
  nodes_.clear();
  vertexCount_ = 0;
  indexCount_ = 0;
  clips_.clear();
  clipStack_.clear();
  groupStack_.clear();
  // Must run before the frame number and count change below, as it keeps just the owners used in
  // the frame now ending. With 10 groups used, pruning waits until the map holds more than 2 * 10
  // + 64 = 84 entries.
  if (ownerGroups_.size() > 2 * ownerGroupsThisFrame_ + 64) {
    std::erase_if(ownerGroups_, [this](const auto& e) { return e.second.frame != frame_; });
  }
  // Makes each remaining owner entry stale, so EnterGroup will not return a node index from the
  // emptied nodes_.
  ++frame_;
  ownerGroupsThisFrame_ = 0;
  currentGroup_ = -1;
  objectLayer_ = 0;
  itemCount_ = 0;
}

// Returns drawable nodes only; groups steer the walk but are left out. For a top-level group 0 on
// layer 1, its child 1, and a top-level sprite 2 on layer 0, the sorted nodes are 2, 0, 1 and the
// result is 2, 1. The reference points to order_, which the next call overwrites.
const std::vector<int>& DrawList::Ordered() {
  const int n = static_cast<int>(nodes_.size());
  order_.clear();
  // Siblings become contiguous runs (grouped by parent), each sorted by key then submission:
  // one packed key pair per node, compared as plain integers.
  auto bias = [](int v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) ^ 0x80000000u); };
  keys_.resize(n);
  for (int i = 0; i < n; ++i) {
    const Node& node = nodes_[i];
    // Adding 1 to the parent maps the top level (-1) to 0, so it sorts first. The bias flips the
    // sign bit so that signed values compare correctly as unsigned: -1 becomes 0x7fffffff and 0
    // becomes 0x80000000. The node index in the low bits makes every entry distinct, so an
    // unstable sort still keeps submission order.
    keys_[i] = {(static_cast<uint64_t>(node.parent + 1) << 32) | bias(node.key.layer),
                (bias(node.key.order) << 32) | static_cast<uint32_t>(i)};
  }
  std::sort(keys_.begin(), keys_.end(), [](const SortEntry& x, const SortEntry& y) {
    return x.hi != y.hi ? x.hi < y.hi : x.lo < y.lo;
  });
  sorted_.resize(n);
  for (int i = 0; i < n; ++i) sorted_[i] = static_cast<int>(keys_[i].lo & 0xffffffffu);
  // childStart_[p + 1] = first position in sorted_ of the children of p (p = -1 is the top level).
  childStart_.assign(n + 2, -1);
  // Runs backwards so that the last write for each parent is its first position. If children of
  // node 4 sit at positions 7 to 9, childStart_[5] ends as 7.
  for (int pos = n - 1; pos >= 0; --pos) childStart_[nodes_[sorted_[pos]].parent + 1] = pos;
  // Depth-first walk; stack_ holds positions in sorted_ still to visit, per open group.
  stack_.clear();
  // Position 0 is the start of the top-level run, because parent + 1 is 0 there.
  if (n > 0) stack_.push_back(0);
  while (!stack_.empty()) {
    int pos = stack_.back();
    int parent = nodes_[sorted_[pos]].parent;
    // The stack moves on to the next sibling before a group is opened. The group's children are
    // pushed above it and finish first, and then the walk resumes at that sibling.
    if (pos + 1 < n && nodes_[sorted_[pos + 1]].parent == parent) {
      stack_.back() = pos + 1;
    } else {
      stack_.pop_back();
    }
    int index = sorted_[pos];
    const Node& node = nodes_[index];
    if (!node.group) {
      // A group with no children has a start of -1 and adds nothing to the order.
      order_.push_back(index);
    } else if (int first = childStart_[index + 1]; first >= 0) {
      stack_.push_back(first);
    }
  }
  return order_;
}

// --- Renderer ---

Renderer::Renderer(Engine& engine, SDL_Renderer* sdl, int outputWidth, int outputHeight)
    : engine_(engine), sdl_(sdl), alive_(std::make_shared<bool>(true)) {
  // These layout checks are what the casts from OutVertex to SDL_Vertex in FlushRun depend on.
  static_assert(sizeof(OutVertex) == sizeof(SDL_Vertex));
  static_assert(offsetof(OutVertex, r) == offsetof(SDL_Vertex, color));
  static_assert(offsetof(OutVertex, u) == offsetof(SDL_Vertex, tex_coord));
  // The scale comes from the height alone; a caller wanting letterbox offsets must call SetOutput
  // again.
  SetOutput(outputWidth, outputHeight, static_cast<float>(outputHeight) / Camera::kDesignHeight, {});
  SDL_RendererInfo info{};
  // Stays false when the query fails or there is no SDL renderer. It switches on the quad and
  // triangle handling meant for software drawing.
  if (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
  // Must come before the flag is cleared. ~Texture destroys its SDL handle only while the flag is
  // true, and the members would otherwise be destroyed after it turned false.
  atlasTextures_.clear();
  *alive_ = false;
  // The check keeps a renderer that has already been replaced from unhooking its successor.
  if (engine_.Renderer() == this) engine_.SetRenderer(nullptr);
}

void Renderer::SetOutput(int outputWidth, int outputHeight, float scale, Vec2 offset) {
  outputW_ = outputWidth;
  outputH_ = outputHeight;
  scale_ = scale;
  offset_ = offset;
}

std::shared_ptr<Texture> Renderer::CreateTexture(SDL_Surface* surface) {
  if (!surface || !sdl_) return nullptr;
  SDL_Texture* handle = SDL_CreateTextureFromSurface(sdl_, surface);
  if (!handle) {
    Log::Warning(std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  // The constructor is private to Texture and its friend Renderer, so make_shared cannot be used
  // here.
  std::shared_ptr<Texture> t(new Texture());
  t->handle_ = handle;
  t->width_ = surface->w;
  t->height_ = surface->h;
  t->rendererAlive_ = alive_;
  return t;
}

// Cached by the atlas's address, which is only meaningful within one library generation. A failed
// upload is not cached, so the next call tries again.
const Texture* Renderer::AtlasTexture(const SpriteAtlas& atlas) {
  if (atlasGeneration_ != engine_.Sprites().Generation()) {
    // The library forgot its atlases; any of ours may name a freed one.
    atlasTextures_.clear();
    // solid_ points at a texture owned by atlasTextures_, so it has to be dropped with them.
    solid_ = nullptr;
    atlasGeneration_ = engine_.Sprites().Generation();
  }
  for (auto& [owner, texture] : atlasTextures_) {
    if (owner == &atlas) return texture.get();
  }
  SDL_Surface* image = atlas.Surface();
  if (!image || !sdl_) return nullptr;
  // RGBA32 means bytes in the order R, G, B, A on any byte order, which the copying below relies
  // on when it takes byte 3 as alpha.
  SDL_Surface* src = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  if (!src) return nullptr;
  // Layout: the image, 2 clear rows, its white silhouette, 2 clear rows, 4 rows of white.
  const int w = src->w, h = src->h;
  // The gaps stop linear filtering from mixing one area into the next. For an image 100 rows high
  // the total is 100 + 2 + 100 + 2 + 4 = 208, with the silhouette at row 102 and the white strip
  // at row 204.
  const int gap = 2, white = 4;
  int fullHeight = h + gap + h + gap + white;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl_, &info);
  // A reported limit of 0 is taken as no limit.
  bool silhouette = info.max_texture_height == 0 || fullHeight <= info.max_texture_height;
  if (!silhouette) {
    fullHeight = h + gap + white;
    Log::Warning("atlas " + atlas.ResourcePath() + " is too tall for a silhouette copy; fill flashes tint instead");
  }
  SDL_Surface* combined = SDL_CreateRGBSurfaceWithFormat(0, w, fullHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!combined) {
    SDL_FreeSurface(src);
    return nullptr;
  }
  SDL_LockSurface(src);
  SDL_LockSurface(combined);
  auto* dst = static_cast<uint8_t*>(combined->pixels);
  const auto* in = static_cast<const uint8_t*>(src->pixels);
  std::memset(dst, 0, static_cast<size_t>(combined->pitch) * fullHeight);
  // Copied row by row because the two surfaces may pad their rows differently.
  for (int y = 0; y < h; ++y) std::memcpy(dst + y * combined->pitch, in + y * src->pitch, static_cast<size_t>(w) * 4);
  int whiteTop = h + gap;
  if (silhouette) {
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = in + y * src->pitch;
      uint8_t* out = dst + (h + gap + y) * combined->pitch;
      for (int x = 0; x < w; ++x) {
        out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = 255;
        out[x * 4 + 3] = row[x * 4 + 3];
      }
    }
    whiteTop = h + gap + h + gap;
  }
  for (int y = whiteTop; y < whiteTop + white; ++y) std::memset(dst + y * combined->pitch, 255, static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(combined);
  SDL_UnlockSurface(src);
  SDL_FreeSurface(src);

  SDL_Texture* handle = SDL_CreateTextureFromSurface(sdl_, combined);
  SDL_FreeSurface(combined);
  if (!handle) {
    Log::Warning("cannot make the texture of atlas " + atlas.ResourcePath() + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  std::unique_ptr<Texture> t(new Texture());
  t->handle_ = handle;
  t->width_ = w;
  // Holds the image height, not the height of the whole texture; vScale_ carries the ratio that
  // Texture::Uv applies. For the 208-row example it is 100 / 208, and the silhouette starts at 102
  // / 208.
  t->height_ = h;
  t->vScale_ = static_cast<float>(h) / static_cast<float>(fullHeight);
  t->hasSilhouette_ = silhouette;
  t->silhouetteV_ = silhouette ? static_cast<float>(h + gap) / static_cast<float>(fullHeight) : 0.0f;
  t->hasWhite_ = true;
  // Aims at the middle of the strip, so a linear sample sees only white: with whiteTop = 204 of
  // 208 rows, v is 206 / 208.
  t->whiteUv_ = {0.5f, (static_cast<float>(whiteTop) + white * 0.5f) / static_cast<float>(fullHeight)};
  t->rendererAlive_ = alive_;
  const Texture* result = t.get();
  // The vector may move its entries as it grows, but the Texture behind the unique_ptr stays put,
  // so pointers held by solid_ and by nodes remain good.
  atlasTextures_.emplace_back(&atlas, std::move(t));
  if (!solid_) solid_ = result;
  return result;
}

void Renderer::BeginFrame() {
  world_.Clear();
  overlay_.Clear();
  stats_ = {};
  if (!solid_) {
    // Untextured shapes batch with the sprites through the default atlas's white texel.
    if (const SpriteAtlas* atlas = engine_.Sprites().Atlas()) AtlasTexture(*atlas);
  }
}

void Renderer::CollectDrawables() {
  const DrawableRegistry& drawables = engine_.Drawables();
  const auto& all = drawables.All();
  // Lets the walk up the parents be skipped for every drawable when no sorting group exists.
  const bool groups = drawables.SortingGroupCount() > 0;
  SortingGroup* chain[16];
  for (size_t i = 0; i < all.size(); ++i) {
    Drawable* d = all[i];
    if (!d->IsActiveAndEnabled()) continue;
    const SceneObject& object = d->Object();
    // Without this, a drawable would land in the group the previous one entered.
    world_.ResetGroup();
    overlay_.ResetGroup();
    // Only the world list needs the layer, because the overlay is drawn without a camera and so
    // without a culling mask.
    world_.SetObjectLayer(object.Layer());
    // Sorting groups from the outermost in.
    int depth = 0;
    // Collects from the object upwards, so the innermost group comes first. At most 16 are kept;
    // further ones towards the root are ignored.
    for (const SceneObject* o = groups ? &object : nullptr; o && depth < 16; o = o->Parent()) {
      if (auto* g = o->GetComponent<SortingGroup>(); g && g->IsActiveAndEnabled()) chain[depth++] = g;
    }
    // Goes backwards through the chain because EnterGroup places a new group under the current
    // one, so the outer group must be entered first.
    for (int k = depth - 1; k >= 0; --k) world_.EnterGroup(chain[k], chain[k]->Key());
    d->Draw(*this);
  }
  world_.ResetGroup();
  overlay_.ResetGroup();
}

void Renderer::RenderFrame() {
  BeginFrame();
  CollectDrawables();
  engine_.Cameras().Active(cameras_);
  DrawLists(cameras_);
}

void Renderer::DrawLists(std::span<Camera* const> cameras) {
  if (!sdl_) return;
  const Affine2 toOutput{scale_, 0, 0, scale_, offset_.x, offset_.y};
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  // Fills replace what is there instead of blending with it.
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  if (cameras.empty()) {
    SDL_SetRenderDrawColor(sdl_, 24, 26, 38, 255);
    SDL_FRect screen{offset_.x, offset_.y, Camera::kDesignWidth * scale_, Camera::kDesignHeight * scale_};
    SDL_RenderFillRectF(sdl_, &screen);
  }
  for (const Camera* camera : cameras) {
    if (camera->clear) {
      SDL_Rect r = ToPixels(TransformRect(camera->PixelRect(), toOutput));
      const Color& c = camera->clearColor;
      SDL_SetRenderDrawColor(sdl_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
      SDL_RenderFillRect(sdl_, &r);
    }
    // The matrices apply right to left: world units to design pixels, then design pixels to output
    // pixels. The same list is walked again for each camera.
    DrawOne(world_, toOutput * camera->WorldToScreenMatrix(), camera);
  }
  DrawOne(overlay_, toOutput, nullptr);
  SDL_RenderSetClipRect(sdl_, nullptr);
  // Counts each item once, however many cameras draw it or cull it, while draw calls, vertices and
  // triangles add up over all cameras.
  stats_.items = world_.ItemCount() + overlay_.ItemCount();
}

void Renderer::DrawOne(DrawList& list, const Affine2& toOutput, const Camera* camera) {
  if (list.Empty()) return;
  // A camera's PixelRect is in design pixels even when the list is in world units, so the base
  // clip needs its own transform.
  const Affine2 designToOutput{scale_, 0, 0, scale_, offset_.x, offset_.y};
  // Nothing spills outside the camera's rectangle, or outside the design screen (the letterbox).
  const ClipRect designRect =
      camera ? camera->PixelRect() : ClipRect{0, 0, Camera::kDesignWidth, Camera::kDesignHeight};
  const ClipRect baseClip = TransformRect(designRect, designToOutput);
  const uint32_t mask = camera ? camera->CullingMask() : 0xffffffffu;

  const Texture* runTexture = nullptr;
  // -2 means no run is open yet; -1 is a real value, standing for items without a clip of their
  // own.
  int runClip = -2;
  auto flush = [&] {
    if (runClip == -2) return;
    // Clip rectangles are stored in the list's units, so they go through the list's transform.
    // Items without one are still held to the base clip.
    ClipRect clip = runClip < 0 ? baseClip : Intersect(baseClip, TransformRect(list.clips_[runClip], toOutput));
    FlushRun(runTexture, clip);
  };
  // Output storage only grows, so a steady scene writes into the same memory every frame.
  if (outVertices_.size() < static_cast<size_t>(list.vertexCount_)) outVertices_.resize(list.vertexCount_);
  if (outIndices_.size() < static_cast<size_t>(list.indexCount_)) outIndices_.resize(list.indexCount_);
  outVertexCount_ = 0;
  outIndexCount_ = 0;
  for (int index : list.Ordered()) {
    const DrawList::Node& node = list.nodes_[index];
    // The & 31 keeps the shift in range, so layer 33 acts as layer 1. A culled item is skipped
    // before the run check and therefore does not break a batch.
    if (camera && !(mask & (1u << (node.objectLayer & 31)))) continue;
    const Texture* texture = node.texture ? node.texture : solid_;
    // Has to happen before the two assignments below, because flush draws with the old texture and
    // clip.
    if (runClip != -2 && (texture != runTexture || node.clip != runClip)) flush();
    runTexture = texture;
    runClip = node.clip;
    // Read after the possible flush, which sets the count back to 0; indices are relative to the
    // start of the run.
    const int base = outVertexCount_;
    const bool solid = !node.texture && texture;
    const Vec2 white = solid ? texture->WhiteUv() : Vec2{};
    const RenderVertex* in = list.vertices_.data() + node.firstVertex;
    // The pointer holds while writing because the arrays were sized for the whole list before the
    // loop.
    OutVertex* out = outVertices_.data() + base;
    outVertexCount_ += node.vertexCount;
    for (int v = 0; v < node.vertexCount; ++v) {
      const Vec2 p = toOutput.Apply(in[v].position);
      const Color& c = in[v].color;
      out[v] = {p.x, p.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a),
                solid ? white.x : Clamp01Uv(in[v].uv.x), solid ? white.y : Clamp01Uv(in[v].uv.y)};
    }
    // Comes before ShareQuadCorners, which compares the final positions.
    if (software_ && node.vertexCount == 4) NudgeTurnedQuad(out);
    const int* indices = list.indices_.data() + node.firstIndex;
    int* outIndex = outIndices_.data() + outIndexCount_;
    outIndexCount_ += node.indexCount;
    for (int k = 0; k < node.indexCount; ++k) {
      const int i = indices[k];
      // An index outside the item's own vertices falls back to its first vertex, so it cannot
      // reach another item's data.
      outIndex[k] = base + (i >= 0 && i < node.vertexCount ? i : 0);
    }
    if (software_) ShareQuadCorners(outIndex, node.indexCount);
  }
  // The loop flushes only on a change, so the last run is still waiting here.
  flush();
}

void Renderer::ShareQuadCorners(int* indices, int count) const {
  // SDL's software renderer draws two triangles as one rectangle copy only when they share two
  // vertex indices; a UI quad repeats its corners as separate vertices, so it went to the
  // triangle rasteriser, which reads outside its buffers for triangles some 600 pixels across.
  // Only an upright rectangle laid out top-left, top-right, bottom-right, bottom-right,
  // bottom-left, top-left, with its image upright too, shares its corners.
  auto same = [](const OutVertex& a, const OutVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g && a.b == b.b &&
           a.a == b.a;
  };
  // Works on one item's indices at a time, in steps of two triangles, so pairs from different
  // items are not joined.
  for (int k = 0; k + 6 <= count; k += 6) {
    const OutVertex* q[6];
    for (int j = 0; j < 6; ++j) q[j] = &outVertices_[static_cast<size_t>(indices[k + j])];
    const OutVertex &tl = *q[0], &tr = *q[1], &br = *q[2], &bl = *q[4];
    if (!same(br, *q[3]) || !same(tl, *q[5])) continue;
    const bool upright = tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x && tl.v == tr.v &&
                         bl.v == br.v && tl.u == bl.u && tr.u == br.u;
    // A rectangle copy has one colour for its whole area, so the corners must agree.
    const bool solid = tl.r == tr.r && tl.r == br.r && tl.r == bl.r && tl.g == tr.g && tl.g == br.g &&
                       tl.g == bl.g && tl.b == tr.b && tl.b == br.b && tl.b == bl.b && tl.a == tr.a &&
                       tl.a == br.a && tl.a == bl.a;
    // Also leaves out mirrored and empty rectangles, where left is not below right or top is not
    // above bottom.
    if (!upright || !solid || tl.x >= tr.x || tl.y >= bl.y) continue;
    // Only indices change: 10 11 12 13 14 15 becomes 10 11 12 12 14 10. Vertices 13 and 15 stay in
    // the array unused.
    indices[k + 3] = indices[k + 2];
    indices[k + 5] = indices[k + 0];
  }
}

void Renderer::NudgeTurnedQuad(OutVertex* q) {
  // SDL's software renderer draws an axis-aligned quad as a rectangle copy, which cannot show a
  // quarter turn (texture u running along screen y): it comes out mirrored. Moving one corner by
  // a thousandth of a pixel keeps such a quad on the triangle path.
  float dx = q[1].x - q[0].x, dy = q[1].y - q[0].y;
  float du = q[1].u - q[0].u, dv = q[1].v - q[0].v;
  // Looks at the edge from corner 0 to corner 1. With dx = 100, dy = 0, du = 0 and dv = 0.5 the
  // image runs sideways, so the quad is nudged; an upright one has dv = 0 there. A solid quad has
  // du = dv = 0 and is left alone.
  bool turned = (dy == 0 && dx != 0 && du == 0 && dv != 0) || (dx == 0 && dy != 0 && dv == 0 && du != 0);
  if (turned) q[0].x += 1e-3f;
}

namespace {
// Below this side SDL 2.26's software triangle rasteriser draws correctly; some 600 pixels
// across it reads outside its buffers.
constexpr float kSafeTriangleSide = 256;

// Measures the bounding box, not the edges: 300 x 10 is large, while exactly 256 on both axes is
// not.
bool IsLargeTriangle(float ax, float ay, float bx, float by, float cx, float cy) {
  return std::max({ax, bx, cx}) - std::min({ax, bx, cx}) > kSafeTriangleSide ||
         std::max({ay, by, cy}) - std::min({ay, by, cy}) > kSafeTriangleSide;
}
}  // namespace

// Returns false when nothing needs cutting, and FlushRun then draws the original arrays. Otherwise
// the whole run is rebuilt in the split arrays, small triangles included, so that draw order is
// kept.
bool Renderer::SplitLargeTriangles() {
  const OutVertex* v = outVertices_.data();
  const int* idx = outIndices_.data();
  // A pair sharing two indices is a rectangle copy (ShareQuadCorners): it stays whole.
  auto sharedPair = [&](int k) {
    return k % 6 == 0 && k + 6 <= outIndexCount_ && idx[k + 3] == idx[k + 2] && idx[k + 5] == idx[k];
  };
  auto large = [&](int k) {
    const OutVertex &a = v[idx[k]], &b = v[idx[k + 1]], &c = v[idx[k + 2]];
    return IsLargeTriangle(a.x, a.y, b.x, b.y, c.x, c.y);
  };
  // This first pass only looks, so a run without large triangles copies nothing.
  bool any = false;
  for (int k = 0; k + 3 <= outIndexCount_ && !any;) {
    if (sharedPair(k)) {
      k += 6;
      continue;
    }
    any = large(k);
    k += 3;
  }
  if (!any) return false;
  splitVertices_.clear();  // both keep their memory: a steady scene splits into the same storage
  splitIndices_.clear();
  for (int k = 0; k + 3 <= outIndexCount_;) {
    if (sharedPair(k)) {
      const int base = static_cast<int>(splitVertices_.size());
      // Positions 3 and 5 repeat 2 and 0, so four vertices are enough. The rebuilt indices 0 1 2 2
      // 3 0 keep the two shared corners.
      for (int j : {0, 1, 2, 4}) splitVertices_.push_back(v[idx[k + j]]);
      for (int j : {0, 1, 2, 2, 3, 0}) splitIndices_.push_back(base + j);
      k += 6;
      continue;
    }
    SplitTriangle(v[idx[k]], v[idx[k + 1]], v[idx[k + 2]], 0);
    k += 3;
  }
  return true;
}

// Each level halves the bounding box and makes four triangles: a 1000-pixel side goes to 500, then
// 250, giving 16 pieces. The corner references point at outVertices_ or at locals of the caller,
// so growing splitVertices_ does not disturb them.
void Renderer::SplitTriangle(const OutVertex& a, const OutVertex& b, const OutVertex& c, int depth) {
  // The depth limit ends the recursion for huge or non-finite coordinates, at up to 4^8 = 65536
  // pieces per triangle.
  if (depth >= 8 || !IsLargeTriangle(a.x, a.y, b.x, b.y, c.x, c.y)) {
    const int base = static_cast<int>(splitVertices_.size());
    splitVertices_.push_back(a);
    splitVertices_.push_back(b);
    splitVertices_.push_back(c);
    for (int j = 0; j < 3; ++j) splitIndices_.push_back(base + j);
    return;
  }
  auto mid = [](const OutVertex& p, const OutVertex& q) {
    // The sum is done in int, so it cannot overflow a byte, and it rounds up: 10 and 13 give 24 /
    // 2 = 12.
    auto byte = [](uint8_t m, uint8_t n) { return static_cast<uint8_t>((m + n + 1) / 2); };
    return OutVertex{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, byte(p.r, q.r), byte(p.g, q.g),
                     byte(p.b, q.b),     byte(p.a, q.a),     (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f};
  };
  // The midpoint does not depend on the order of its two ends, so triangles cut along a common
  // edge get the same point there.
  const OutVertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
  SplitTriangle(a, ab, ca, depth + 1);
  SplitTriangle(ab, b, bc, depth + 1);
  SplitTriangle(ca, bc, c, depth + 1);
  SplitTriangle(ab, bc, ca, depth + 1);
}

void Renderer::FlushRun(const Texture* texture, const ClipRect& outputClip) {
  if (outIndexCount_ > 0) {
    SDL_Rect clip = ToPixels(outputClip);
    // An empty SDL clip rectangle would switch clipping off: draw nothing instead.
    if (clip.w > 0 && clip.h > 0) {
      SDL_RenderSetClipRect(sdl_, &clip);
      if (software_ && SplitLargeTriangles()) {
        SDL_RenderGeometry(sdl_, texture ? texture->Handle() : nullptr,
                           reinterpret_cast<const SDL_Vertex*>(splitVertices_.data()),
                           static_cast<int>(splitVertices_.size()), splitIndices_.data(),
                           static_cast<int>(splitIndices_.size()));
      } else {
        SDL_RenderGeometry(sdl_, texture ? texture->Handle() : nullptr,
                           reinterpret_cast<const SDL_Vertex*>(outVertices_.data()), outVertexCount_,
                           outIndices_.data(), outIndexCount_);
      }
      ++stats_.drawCalls;
      // Counts what was submitted before any splitting, so software and hardware figures stay
      // comparable.
      stats_.vertices += outVertexCount_;
      stats_.triangles += outIndexCount_ / 3;
    }
  }
  // Reset even when the clip was empty, so a run that was not drawn does not leak into the next
  // one.
  outVertexCount_ = 0;
  outIndexCount_ = 0;
}

}  // namespace sw
