#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Routine.h"
#include "platform/render/SpriteAtlas.h"
#include "shell/ZKSingletonMono.h"

struct SDL_Surface;

namespace sw {

// A text resource ("Table/Monster"): its file stem, resource path and contents.
struct GTextAsset {
  std::string Name;
  std::string Path;
  std::string Text;
};

// A template named by resource path, known to exist; Instantiate clones it.
struct GPrefab {
  std::string Path;
  SceneObject* Instantiate(SceneObject* parent = nullptr) const;
  // The clone's first T (root first, then descendants); null when the template has none.
  template <class T> T* Instantiate(SceneObject* parent = nullptr) const {
    SceneObject* object = Instantiate(parent);
    return object ? object->GetComponentInChildren<T>() : nullptr;
  }
};

// A picture downloaded by URL: the decoded image (RGBA32) and one frame covering all of it,
// pivot at the centre. The renderer makes its texture from Surface.
struct GPictureSprite {
  SpriteFrame Frame;
  std::shared_ptr<SDL_Surface> Surface;
};

// Assets by resource path, and pictures by URL. A missing path yields none (with a warning).
//   auto prefab = GResource::Instance()->Load<GPrefab>("Prefab/Bullet/Bullet1001");
//   auto tables = GResource::Instance()->LoadAll<GTextAsset>("Table");
// Kinds: GTextAsset, GPrefab, const SpriteAtlas (owned by the run's SpriteLibrary, which the
// renderer draws from), nlohmann::json (a data asset).
class GResource : public ZKSingletonMono<GResource> {
 public:
  using PictureSuccess = std::function<void(const std::shared_ptr<GPictureSprite>&)>;
  using PictureFailure = std::function<void()>;
  // Larger pictures fail the download.
  static constexpr size_t kMaxPictureBytes = 8u << 20;
  // Wider or taller pictures fail too, told from their header before anything is decoded: a
  // small file can hold a huge picture. Accepted kinds: PNG, JPEG, GIF, BMP.
  static constexpr int kMaxPictureSide = 4096;

  template <class T> std::shared_ptr<T> Load(std::string_view _path);
  // Every asset of that kind directly in the folder, in name order.
  template <class T> std::vector<std::shared_ptr<T>> LoadAll(std::string_view _path);

  // Delivers the picture at an http, https or file URL: from the cache at once, else once the
  // download answers. When `_asker` is given and has been destroyed by then, neither callback
  // runs. A failure logs "下载图片失败:" with the URL and caches nothing.
  void GetURLTexture2D(std::string_view _url, PictureSuccess _suc, PictureFailure _failure,
                       const Component* _asker = nullptr);
  std::shared_ptr<GPictureSprite> CachedPicture(std::string_view _url) const;

  // Runs a download's work: on a worker thread when unset; a test may run it on the spot.
  std::function<void(std::function<void()>)> RunFetch;

 private:
  struct Fetch;
  Routine LoadPicture(std::string _url, PictureSuccess _suc, PictureFailure _failure, int askerId, bool hasAsker);

  std::unordered_map<std::string, std::shared_ptr<GPictureSprite>> _dic_url_sprite;
};

template <> std::shared_ptr<GTextAsset> GResource::Load<GTextAsset>(std::string_view _path);
template <> std::shared_ptr<GPrefab> GResource::Load<GPrefab>(std::string_view _path);
template <> std::shared_ptr<const SpriteAtlas> GResource::Load<const SpriteAtlas>(std::string_view _path);
template <> std::shared_ptr<nlohmann::json> GResource::Load<nlohmann::json>(std::string_view _path);
template <> std::vector<std::shared_ptr<GTextAsset>> GResource::LoadAll<GTextAsset>(std::string_view _path);

}  // namespace sw
