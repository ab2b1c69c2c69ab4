#include "shell/GResource.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"

namespace sw {

SceneObject* GPrefab::Instantiate(SceneObject* parent) const { return Engine::Get().Instantiate(Path, parent); }

template <>
std::shared_ptr<GTextAsset> GResource::Load<GTextAsset>(std::string_view _path) {
  auto& resources = Engine::Get().GetResources();
  auto file = resources.Locate(_path);
  auto text = resources.LoadText(_path);
  if (!file || !text) return nullptr;
  return std::make_shared<GTextAsset>(GTextAsset{file->stem().string(), std::string(_path), std::move(*text)});
}

template <>
std::shared_ptr<GPrefab> GResource::Load<GPrefab>(std::string_view _path) {
  if (!Engine::Get().Templates().Get(_path)) return nullptr;
  return std::make_shared<GPrefab>(GPrefab{std::string(_path)});
}

template <>
std::shared_ptr<const SpriteAtlas> GResource::Load<const SpriteAtlas>(std::string_view _path) {
  // The library keeps the atlas for the run; the renderer's texture hangs off that one copy.
  const SpriteAtlas* atlas = Engine::Get().Sprites().Atlas(_path);
  return atlas ? std::shared_ptr<const SpriteAtlas>(atlas, [](const SpriteAtlas*) {}) : nullptr;
}

template <>
std::shared_ptr<nlohmann::json> GResource::Load<nlohmann::json>(std::string_view _path) {
  auto json = Engine::Get().GetResources().LoadJson(_path);
  return json ? std::make_shared<nlohmann::json>(std::move(*json)) : nullptr;
}

template <>
std::vector<std::shared_ptr<GTextAsset>> GResource::LoadAll<GTextAsset>(std::string_view _path) {
  std::vector<std::shared_ptr<GTextAsset>> out;
  for (auto& r : Engine::Get().GetResources().LoadAllText(_path)) {
    out.push_back(std::make_shared<GTextAsset>(GTextAsset{std::move(r.name), std::move(r.path), std::move(r.text)}));
  }
  return out;
}

namespace {

bool AllowedScheme(std::string_view url) {
  size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https" || scheme == "file";
}

struct Sink {
  std::string* out;
  size_t cap;
  bool over = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  if (sink->out->size() + n > sink->cap) {
    sink->over = true;
    return 0;  // aborts the transfer
  }
  sink->out->append(data, n);
  return n;
}

}  // namespace

// The worker thread writes only here; the routine reads once `done` is set.
struct GResource::Fetch {
  std::atomic<bool> done{false};
  bool ok = false;
  std::string bytes;
  std::string error;

  static void Run(const std::shared_ptr<Fetch>& f, const std::string& url) {
    CURL* h = curl_easy_init();
    if (!h) {
      f->error = "no HTTP client";
      f->done = true;
      return;
    }
    Sink sink{&f->bytes, kMaxPictureBytes};
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxPictureBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
    CURLcode rc = curl_easy_perform(h);
    curl_easy_cleanup(h);
    f->ok = rc == CURLE_OK;
    if (sink.over || rc == CURLE_FILESIZE_EXCEEDED) {
      f->ok = false;
      f->error = "larger than " + std::to_string(kMaxPictureBytes) + " bytes";
    } else if (!f->ok) {
      f->error = message[0] ? message : curl_easy_strerror(rc);
    }
    if (!f->ok) f->bytes.clear();
    f->done = true;
  }
};

namespace {

std::shared_ptr<GPictureSprite> Decode(const std::string& url, const std::string& bytes, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    error = std::string("not a picture: ") + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  auto sprite = std::make_shared<GPictureSprite>();
  sprite->Surface = std::shared_ptr<SDL_Surface>(rgba, SDL_FreeSurface);
  SpriteFrame& f = sprite->Frame;
  f.name = url;
  f.w = rgba->w;
  f.h = rgba->h;
  f.pivot = {0.5f, 0.5f};
  f.uvMin = {0, 0};
  f.uvMax = {1, 1};
  return sprite;
}

}  // namespace

void GResource::GetURLTexture2D(std::string_view _url, PictureSuccess _suc, PictureFailure _failure,
                                const Component* _asker) {
  if (auto it = _dic_url_sprite.find(std::string(_url)); it != _dic_url_sprite.end()) {
    if (_suc) _suc(it->second);
    return;
  }
  StartRoutine(LoadPicture(std::string(_url), std::move(_suc), std::move(_failure), _asker ? _asker->InstanceId() : 0,
                           _asker != nullptr));
}

std::shared_ptr<GPictureSprite> GResource::CachedPicture(std::string_view _url) const {
  auto it = _dic_url_sprite.find(std::string(_url));
  return it == _dic_url_sprite.end() ? nullptr : it->second;
}

Routine GResource::LoadPicture(std::string _url, PictureSuccess _suc, PictureFailure _failure, int askerId,
                               bool hasAsker) {
  auto fetch = std::make_shared<Fetch>();
  if (!AllowedScheme(_url)) {
    fetch->error = "only http, https and file URLs are fetched";
    co_await NextFrame{};  // answers never come on the asker's own stack
  } else {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The worker holds the shared state, never this component: it may outlive both.
    std::thread([fetch, _url] { Fetch::Run(fetch, _url); }).detach();
    while (!fetch->done.load()) co_await NextFrame{};
  }

  std::shared_ptr<GPictureSprite> sprite;
  std::string error = fetch->error;
  if (fetch->ok) sprite = Decode(_url, fetch->bytes, error);
  fetch->bytes.clear();

  if (!sprite) {
    Log::Warning("下载图片失败:" + _url);
    Log::Debug("picture download: " + error);
  } else {
    _dic_url_sprite[_url] = sprite;
  }
  if (hasAsker && !FindComponentInstance(askerId)) co_return;  // the widget that asked is gone
  if (sprite) {
    if (_suc) _suc(_dic_url_sprite[_url]);
  } else if (_failure) {
    _failure();
  }
}

}  // namespace sw
