/*
 * Cuts the image into a grid of tiles and draws them shrunk, turned and faded by their own
 * progress. InitData fixes the timing and has BuildTiles fill _dic_grids; Play sets the direction
 * and the starting time. OnLateUpdate then moves _actionTime up or down and turns it into
 * Effector, from which TileProgress works out a tile's state when PopulateMesh builds the quads.
 * Both directions share the same tiles and start times, as only the clock's direction differs.
 */
#include "fx/ChunkDisappearImageUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/SceneObject.h"

namespace sw {

// Stands before Reflect because a specialization must be declared before its first use. [4, 3]
// reads as 4 columns and 3 rows; values below 1 pass here and are handled by InitData.
template <>
struct FieldReader<ChunkDisappearImageUI::GridSize> {
  static void Read(const Json& v, ChunkDisappearImageUI::GridSize& out, const FieldContext& ctx) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) {
      ctx.Expected("a grid [columns, rows] of two integers", v);
    }
    out.x = v[0].get<int>();
    out.y = v[1].get<int>();
  }
};

void ChunkDisappearImageUI::Reflect(TypeBuilder<ChunkDisappearImageUI>& t) {
  UiImage::Reflect(t);
  t.Field("Grid", &ChunkDisappearImageUI::Grid)
      .Field("ActionTime", &ChunkDisappearImageUI::ActionTime)
      .Field("ActionGridTime", &ChunkDisappearImageUI::ActionGridTime)
      .Field("GridRotationAngle", &ChunkDisappearImageUI::GridRotationAngle)
      .Field("Effector", &ChunkDisappearImageUI::Effector);
}

SW_REGISTER_COMPONENT(ChunkDisappearImageUI);

void ChunkDisappearImageUI::InitData() {
  if (_isInit) return;
  UiRect* rect = Rect();
  // _isInit is still false here, so a later call can try again.
  if (!rect) return;
  _isInit = true;
  // A grid without rows or columns is drawn as one tile, so the image still covers and fades.
  _columns = std::max(1, Grid.x);
  _rows = std::max(1, Grid.y);
  if (Grid.x < 1 || Grid.y < 1) {
    Log::Warning("ChunkDisappearImageUI on '" + Object().Name() + "': grid " + std::to_string(Grid.x) + " x " +
                 std::to_string(Grid.y) + " has no tiles, drawing it as one");
  }
  const float actionTime = std::max(0.0f, Finite(ActionTime));
  const float gridTime = std::max(0.0f, Finite(ActionGridTime));
  _rowDelay = actionTime / static_cast<float>(_rows);
  // The bottom row starts last, at actionTime - _rowDelay, and needs gridTime more. With 5 rows,
  // ActionTime 5 and ActionGridTime 1, rows start 1 s apart and the play lasts 5 s.
  _effectorTime = gridTime + actionTime - _rowDelay;

  BuildTiles(rect->Rect());
}

void ChunkDisappearImageUI::BuildTiles(const UiArea& area) {
  v = area;
  Sprite s = GetSprite();
  _tileFrame = s.frame;
  uvMin = s ? s.frame->UvAt(0, 0) : Vec2{};
  uvMax = s ? s.frame->UvAt(1, 1) : Vec2{};

  _dic_grids.assign(static_cast<size_t>(_rows) * static_cast<size_t>(_columns), GridInfo{});
  auto at = [](Vec2 lo, Vec2 hi, float fx, float fy) { return Vec2{Lerp(lo.x, hi.x, fx), Lerp(lo.y, hi.y, fy)}; };
  const Vec2 vMin = v.Min(), vMax = v.Max();
  for (int r = 0; r < _rows; ++r) {
    const float y0 = static_cast<float>(r) / static_cast<float>(_rows);
    // Same expression as the next row's y0, so neighbouring tiles share exact edges.
    const float y1 = static_cast<float>(r + 1) / static_cast<float>(_rows);
    for (int c = 0; c < _columns; ++c) {
      const float x0 = static_cast<float>(c) / static_cast<float>(_columns);
      const float x1 = static_cast<float>(c + 1) / static_cast<float>(_columns);
      GridInfo& g = _dic_grids[static_cast<size_t>(r * _columns + c)];
      g.leftBottom = at(vMin, vMax, x0, y0);
      g.leftTop = at(vMin, vMax, x0, y1);
      g.rightBottom = at(vMin, vMax, x1, y0);
      g.rightTop = at(vMin, vMax, x1, y1);
      g.center = at(vMin, vMax, (x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
      g.leftBottomUV = at(uvMin, uvMax, x0, y0);
      g.leftTopUV = at(uvMin, uvMax, x0, y1);
      g.rightBottomUV = at(uvMin, uvMax, x1, y0);
      g.rightTopUV = at(uvMin, uvMax, x1, y1);
      g.ActionStartTime = _rowDelay * static_cast<float>(_rows - 1 - r);
    }
  }
}

// Points into _dic_grids, which BuildTiles refills, so the pointer is not for keeping.
const ChunkDisappearImageUI::GridInfo* ChunkDisappearImageUI::Tile(int row, int column) const {
  if (!_isInit || row < 0 || row >= _rows || column < 0 || column >= _columns) return nullptr;
  return &_dic_grids[static_cast<size_t>(row * _columns + column)];
}

void ChunkDisappearImageUI::PlayDisappear(std::function<void()> callback) { Play(true, std::move(callback)); }

void ChunkDisappearImageUI::PlayAppear(std::function<void()> callback) { Play(false, std::move(callback)); }

void ChunkDisappearImageUI::Play(bool disappear, std::function<void()> callback) {
  // Must come first: an appearing play starts at _effectorTime, which InitData sets.
  InitData();
  ActionFinish = std::move(callback);
  _isActionDisappear = disappear;
  _actionTime = disappear ? 0 : _effectorTime;
  Effector = disappear ? 0 : 1;
  _isAction = true;
}

void ChunkDisappearImageUI::SetEffector(float e) {
  Effector = Clamp01(Finite(e));
  // Keeps the clock in step; otherwise a running play would overwrite Effector from the old time.
  _actionTime = _effectorTime * Effector;
}

void ChunkDisappearImageUI::OnLateUpdate(float dt) {
  if (!_isAction) return;
  bool finished = false;
  if (_isActionDisappear) {
    _actionTime += dt;
    if (_actionTime >= _effectorTime) {
      _actionTime = _effectorTime;
      finished = true;
    }
  } else {
    _actionTime -= dt;
    if (_actionTime <= 0) {
      _actionTime = 0;
      finished = true;
    }
  }
  // A play of no length ends on its first frame, at its end state.
  Effector = _effectorTime > 0 ? Clamp01(_actionTime / _effectorTime) : (_isActionDisappear ? 1.0f : 0.0f);
  if (!finished) return;
  // Cleared before the callback so that a play started there stays active.
  _isAction = false;
  // The callback may start the next play, which brings its own.
  std::function<void()> done = std::move(ActionFinish);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  ActionFinish = nullptr;
  if (done) done();
}

float ChunkDisappearImageUI::TileProgress(const GridInfo& tile) const {
  const float elapsed = _effectorTime * Clamp01(Finite(Effector)) - tile.ActionStartTime;
  // With a grid time of 0, the Effector > 0 test below keeps the top row visible at Effector 0:
  // its start time is 0, so elapsed >= 0 alone would hide it.
  const float gridTime = std::max(0.0f, Finite(ActionGridTime));
  // A tile of no duration is whole until its start, then gone.
  if (gridTime <= 0) return elapsed >= 0 && Effector > 0 ? 1.0f : 0.0f;
  // Before the tile's start elapsed is negative and clamps to 0. With a start of 4 s, a 5 s play
  // and a 1 s grid time, Effector 0.9 gives 4.5 - 4 = 0.5.
  return Clamp01(elapsed / gridTime);
}

void ChunkDisappearImageUI::PopulateMesh(std::vector<UiVertex>& out) {
  const UiColor32 base = VertexColor();
  // Until InitData has run, the whole image is one quad, whatever Effector says.
  if (!_isInit) {
    const UiArea r = Rect()->Rect();
    Sprite s = GetSprite();
    const Vec2 lo = s ? s.frame->UvAt(0, 0) : Vec2{0, 1};
    const Vec2 hi = s ? s.frame->UvAt(1, 1) : Vec2{1, 0};
    AddUiQuad(out, {{{r.x, r.y + r.height}, {lo.x, hi.y}, base},
                    {{r.x + r.width, r.y + r.height}, hi, base},
                    {{r.x + r.width, r.y}, {hi.x, lo.y}, base},
                    {{r.x, r.y}, lo, base}});
    return;
  }
  // The tiles follow the rectangle and the sprite when they change (a resized screen, a new picture).
  if (const UiArea area = Rect()->Rect(); !(area == v) || GetSprite().frame != _tileFrame) BuildTiles(area);
  const float angle = Finite(GridRotationAngle);
  for (const GridInfo& g : _dic_grids) {
    const float p = TileProgress(g);
    if (p >= 1) continue;
    const float turn = p * angle;
    // Shrinks the corner towards the centre, then turns it about the centre. At p 0.25 and an
    // angle of 180, the tile has 0.75 of its size and a turn of 45, and an alpha of 255 becomes
    // 191.
    auto corner = [&](Vec2 position) { return g.center + Rotate((position - g.center) * (1 - p), turn); };
    UiColor32 color = base;
    color.a = static_cast<uint8_t>(std::lround(base.a * (1 - p)));
    AddUiQuad(out, {{corner(g.leftTop), g.leftTopUV, color},
                    {corner(g.rightTop), g.rightTopUV, color},
                    {corner(g.rightBottom), g.rightBottomUV, color},
                    {corner(g.leftBottom), g.leftBottomUV, color}});
  }
}

}  // namespace sw
