#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sw {

class Camera;
class Engine;
class Renderer;
class SpriteAtlas;

// The batched 2D renderer.
//
// Every frame the window asks each active Drawable for its geometry, then sorts and draws it:
//   1. the world list through every enabled camera (ascending camera depth), each camera drawing
//      the items whose object layer is in its culling mask, after clearing its viewport;
//   2. the overlay list over the whole design screen (screen-space UI canvases).
// Within a list items draw in ascending SortKey (sorting layer, then order); equal keys draw in
// submission order. Drawables are asked in creation order, so that is the submission order.
// A group (a SortingGroup, a world-space canvas) sorts as one unit among its siblings by its own
// key; what is inside it sorts only against the rest of the group. Groups nest.
// Consecutive items with the same texture and clip rectangle become one SDL_RenderGeometry call.
//
// Coordinates: world lists take world units (x right, y up; 100 design pixels per unit at a
// camera size of 9.6); overlay lists take design pixels (1080 x 1920, origin top-left, y down).
// Texture coordinates are 0..1 of the texture with v down; SDL_RenderGeometry rejects values
// outside 0..1, so a repeated image is one quad per repeat.
//
// A UI canvas is a Drawable too. In Draw(renderer):
//   screen-space canvas: list = renderer.Overlay(); list.BeginGroup({sortingLayer, sortingOrder});
//     add quads in design pixels in hierarchy order, PushClip/PopClip around masked children;
//     list.EndGroup();
//   world-space canvas: the same on renderer.World() with world-unit positions; the group sorts
//     with the sprites by its key.
// Textures for text come from renderer.CreateTexture(surface); atlas sprites from
// renderer.AtlasTexture(atlas) with frame uvs mapped through Texture::Uv.

struct SortKey {
  int layer = 0;  // sorting layer: lower layers draw first
  int order = 0;  // order inside the layer
  auto operator<=>(const SortKey&) const = default;
};

struct RenderVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

// A clip rectangle in the list's units: design pixels (x, y = top-left) for the overlay, world
// units (x, y = bottom-left) for the world list.
struct ClipRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// A texture made by one renderer. Atlas textures also carry, below the image, a white copy of it
// (same alpha) and a strip of opaque white, so fill flashes and solid shapes join the sprites'
// batch. A texture outliving its renderer is harmless: it just stops owning anything.
class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* Handle() const { return handle_; }
  // Size of the image (without the silhouette and the white strip), in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Texture coordinate of a point of the image (0..1, v down); `silhouette` picks the white copy
  // (the image itself when the texture has none).
  Vec2 Uv(Vec2 imageUv, bool silhouette = false) const {
    float v = imageUv.y * vScale_ + (silhouette && hasSilhouette_ ? silhouetteV_ : 0.0f);
    return {imageUv.x, v};
  }
  bool HasSilhouette() const { return hasSilhouette_; }
  // A texel of opaque white for untextured shapes; only atlas textures have one.
  bool HasWhite() const { return hasWhite_; }
  Vec2 WhiteUv() const { return whiteUv_; }

 private:
  friend class Renderer;
  Texture() = default;
  SDL_Texture* handle_ = nullptr;
  int width_ = 0, height_ = 0;
  float vScale_ = 1;       // image height / texture height
  float silhouetteV_ = 0;  // where the white copy starts, as a texture coordinate
  bool hasSilhouette_ = false;
  bool hasWhite_ = false;
  Vec2 whiteUv_;
  std::shared_ptr<bool> rendererAlive_;
};

// One frame's geometry for one space (world or overlay). Filled by drawables, drawn by the
// renderer, then emptied. Storage is kept between frames.
class DrawList {
 public:
  // Triangles: every three entries of `indices` (into `vertices`) make one. A null texture draws
  // solid colour (through the atlas's white texel when there is one, so it still batches).
  void AddTriangles(const Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                    SortKey key);
  // A quad of corners 0-1-2-3 in order around it (two triangles 0-1-2 and 0-2-3).
  void AddQuad(const Texture* texture, const RenderVertex (&corners)[4], SortKey key);
  // Hot path: reserves an item of `vertexCount` vertices and `indexCount` indices (relative to the
  // item's first vertex) and returns where to write them. Valid until the next Add call.
  struct Slot {
    RenderVertex* vertices;
    int* indices;
  };
  Slot Reserve(const Texture* texture, int vertexCount, int indexCount, SortKey key);

  // Items added until EndGroup sort inside a group that sorts among its siblings by `key`.
  void BeginGroup(SortKey key);
  void EndGroup();
  // The group for `owner` this frame (made on first use, under the current group); makes it the
  // current group. Used for sorting groups, which many drawables share.
  void EnterGroup(const void* owner, SortKey key);
  // Leaves every group: new items go to the top level.
  void ResetGroup() { currentGroup_ = -1; }

  // Clip rectangles nest (each item keeps the intersection of the rectangles pushed when it
  // was added). Use for UI masks.
  void PushClip(const ClipRect& rect);
  // Items added until the matching PopClip are not clipped at all (graphics drawn outside the
  // masks they sit in).
  void PushNoClip();
  void PopClip();

  // The object layer (0..31) given to new items: cameras draw only the layers in their mask.
  // The renderer sets it to each drawable's object layer before asking it to draw.
  void SetObjectLayer(int layer) { objectLayer_ = layer; }

  bool Empty() const { return nodes_.empty(); }
  int ItemCount() const { return itemCount_; }
  void Clear();

 private:
  friend class Renderer;
  struct Node {
    SortKey key;
    int parent = -1;  // group node, -1 for the top level
    int seq = 0;
    int objectLayer = 0;
    int clip = -1;  // index into clips_
    bool group = false;
    const Texture* texture = nullptr;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  int AddNode(Node node);
  // Node indices in draw order (the group tree walked depth-first, siblings sorted).
  const std::vector<int>& Ordered();

  std::vector<Node> nodes_;
  std::vector<RenderVertex> vertices_;  // the first vertexCount_ are this frame's
  std::vector<int> indices_;
  int vertexCount_ = 0, indexCount_ = 0;
  std::vector<ClipRect> clips_;
  std::vector<int> clipStack_;  // indices into clips_
  std::vector<int> groupStack_;
  // Sorting-group owners and their node this frame. Entries outlive Clear() (stamped with the
  // frame they were made in) so steady frames add no map nodes; unused ones are pruned now and then.
  struct OwnerGroup {
    int node = -1;
    uint64_t frame = 0;
  };
  std::unordered_map<const void*, OwnerGroup> ownerGroups_;
  uint64_t frame_ = 1;
  size_t ownerGroupsThisFrame_ = 0;
  int currentGroup_ = -1;
  int objectLayer_ = 0;
  int itemCount_ = 0;
  // Sorting scratch, kept to avoid allocations.
  struct SortEntry {
    uint64_t hi, lo;  // parent and layer; order and submission index
  };
  std::vector<SortEntry> keys_;
  std::vector<int> sorted_, order_, childStart_, stack_;
};

// Draws through one SDL_Renderer the drawables and cameras of one engine. Owned by the window
// (which makes it the engine's Renderer()); benchmarks and tests make their own over a software
// renderer.
class Renderer {
 public:
  // `output` is width x height pixels; the design screen fills it until SetOutput says otherwise.
  Renderer(Engine& engine, SDL_Renderer* sdl, int outputWidth, int outputHeight);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* Sdl() const { return sdl_; }
  // Where the design screen lands on the output: output pixel = design pixel * scale + offset.
  void SetOutput(int outputWidth, int outputHeight, float scale, Vec2 offset);
  float OutputScale() const { return scale_; }
  Vec2 OutputOffset() const { return offset_; }

  // Textures. CreateTexture copies the surface (straight alpha, any format) into a new texture
  // the caller owns; null when SDL refuses. AtlasTexture is made once per atlas and owned here.
  std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface);
  const Texture* AtlasTexture(const SpriteAtlas& atlas);
  // The texture whose white texel draws untextured shapes (the first atlas texture made).
  const Texture* SolidTexture() const { return solid_; }

  DrawList& World() { return world_; }
  DrawList& Overlay() { return overlay_; }

  // A whole frame: clears the output to the letterbox colour, asks every drawable, draws the
  // world through the cameras, then the overlay. Does not present.
  void RenderFrame();
  // The parts of RenderFrame, for callers that submit geometry of their own.
  void BeginFrame();
  void CollectDrawables();
  void DrawLists(std::span<Camera* const> cameras);

  struct Stats {
    int drawCalls = 0;  // SDL_RenderGeometry calls
    int items = 0;
    int vertices = 0;
    int triangles = 0;
  };
  const Stats& LastFrame() const { return stats_; }

 private:
  void DrawOne(DrawList& list, const Affine2& toOutput, const Camera* camera);
  void FlushRun(const Texture* texture, const ClipRect& outputClip);
  struct OutVertex;
  static void NudgeTurnedQuad(OutVertex* quad);
  void ShareQuadCorners(int* indices, int count) const;

  Engine& engine_;
  SDL_Renderer* sdl_ = nullptr;
  bool software_ = false;
  int outputW_ = 0, outputH_ = 0;
  float scale_ = 1;
  Vec2 offset_;
  DrawList world_, overlay_;
  std::vector<std::pair<const SpriteAtlas*, std::unique_ptr<Texture>>> atlasTextures_;
  uint64_t atlasGeneration_ = 0;
  const Texture* solid_ = nullptr;
  std::shared_ptr<bool> alive_;
  Stats stats_;
  // Batch scratch, reused every frame.
  struct OutVertex {  // laid out as SDL_Vertex
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };
  std::vector<OutVertex> outVertices_;
  std::vector<int> outIndices_;
  int outVertexCount_ = 0, outIndexCount_ = 0;
  // The software renderer's run with its large triangles cut down, reused every frame.
  std::vector<OutVertex> splitVertices_;
  std::vector<int> splitIndices_;
  bool SplitLargeTriangles();
  void SplitTriangle(const OutVertex& a, const OutVertex& b, const OutVertex& c, int depth);
  std::vector<Camera*> cameras_;
};

}  // namespace sw
