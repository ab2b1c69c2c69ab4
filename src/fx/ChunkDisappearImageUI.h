#pragma once
#include <functional>
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/ui/UiImage.h"

namespace sw {

// A UI image that breaks apart as a grid of tiles. Disappearing starts with the top row: each
// row starts ActionTime / rows after the one above it, and each tile shrinks to its centre,
// turns by GridRotationAngle and fades out over ActionGridTime. Appearing is the exact reverse.
// Plays run on the engine's frame time, so they go on while the game is paused.
class ChunkDisappearImageUI : public UiImage {
 public:
  struct GridSize {
    int x = 1;  // columns
    int y = 1;  // rows
  };
  // One tile: its corners and centre in the image's local space, its image coordinates, and
  // when (seconds into a disappearing play) it starts to break away.
  struct GridInfo {
    Vec2 leftBottom, leftTop, rightBottom, rightTop, center;
    Vec2 leftBottomUV, leftTopUV, rightBottomUV, rightTopUV;
    float ActionStartTime = 0;
  };

  GridSize Grid;
  float ActionTime = 5;
  float ActionGridTime = 1;
  float GridRotationAngle = 180;
  // Progress of the break-up: 0 shows the whole image, 1 nothing.
  float Effector = 0;
  // Runs once when a play reaches its end; a new play replaces it.
  std::function<void()> ActionFinish;

  static void Reflect(TypeBuilder<ChunkDisappearImageUI>& t);

  // Breaks the image away from Effector 0 to 1.
  void PlayDisappear(std::function<void()> callback = {});
  // Brings the image back from Effector 1 to 0.
  void PlayAppear(std::function<void()> callback = {});
  // Sets the progress at once (clamped to 0..1); a play in progress goes on from there.
  void SetEffector(float e);

  // Splits the image into tiles; only the first call does anything.
  void InitData();
  bool IsInit() const { return _isInit; }
  bool IsAction() const { return _isAction; }
  bool IsActionDisappear() const { return _isActionDisappear; }
  // The whole play's length: ActionGridTime + ActionTime - ActionTime / rows.
  float EffectorTime() const { return _effectorTime; }
  int Rows() const { return _rows; }
  int Columns() const { return _columns; }
  // Row 0 is the bottom row; null outside the grid or before set-up.
  const GridInfo* Tile(int row, int column) const;

 protected:
  void PopulateMesh(std::vector<UiVertex>& out) override;
  void OnLateUpdate(float dt) override;

 private:
  void Play(bool disappear, std::function<void()> callback);
  // Splits the drawn rectangle and the sprite's image coordinates into the grid's tiles.
  void BuildTiles(const UiArea& area);
  // How far a tile has broken away at the current Effector, 0..1.
  float TileProgress(const GridInfo& tile) const;

  bool _isInit = false;
  float _effectorTime = 0;
  float _rowDelay = 0;  // ActionTime / rows: how much later each lower row starts
  UiArea v;
  // The sprite's image coordinates at the bottom-left and top-right corners.
  Vec2 uvMin, uvMax;
  const SpriteFrame* _tileFrame = nullptr;  // the sprite the tiles were cut from
  std::vector<GridInfo> _dic_grids;  // row-major, row 0 at the bottom
  int _rows = 0, _columns = 0;
  bool _isAction = false;
  float _actionTime = 0;
  bool _isActionDisappear = false;
};

}  // namespace sw
