/*
 * Loads assets through the engine's resource services, and downloads pictures by URL.
 * GetURLTexture2D answers from _dic_url_sprite or starts LoadPicture, which hands a shared Fetch
 * to a worker and polls it once a frame. When the worker is done, the routine measures the picture
 * by its header, decodes it, caches it and calls back. The worker touches only the Fetch;
 * decoding, the cache and the callbacks stay with the routine.
 */
#include "shell/GResource.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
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
  // Only the path is kept, not a pointer into the template cache, which GSceneManager::Clear
  // empties.
  if (!Engine::Get().Templates().Get(_path)) return nullptr;
  return std::make_shared<GPrefab>(GPrefab{std::string(_path)});
}

template <>
std::shared_ptr<const SpriteAtlas> GResource::Load<const SpriteAtlas>(std::string_view _path) {
  // The library keeps the atlas for the run; the renderer's texture hangs off that one copy.
  const SpriteAtlas* atlas = Engine::Get().Sprites().Atlas(_path);
  // The deleter does nothing because the library owns the atlas; this pointer does not extend its
  // life.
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

// Called by curl for each piece of the body. The limit is tested before appending, so out never
// grows past cap: a body of exactly cap bytes passes, one byte more stops it.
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
  // Stored last, after ok, bytes and error, so a routine that loads true also sees those writes.
  // Nothing else here guards them.
  std::atomic<bool> done{false};
  bool ok = false;
  std::string bytes;
  std::string error;

  // Runs one blocking transfer. Every path out must set done, or LoadPicture would poll forever.
  static void Run(const std::shared_ptr<Fetch>& f, const std::string& url) {
    CURL* h = curl_easy_init();
    if (!h) {
      f->error = "no HTTP client";
      f->done = true;
      return;
    }
    Sink sink{&f->bytes, kMaxPictureBytes};
    // Starts empty because curl may fail without filling it; the generic text for the code is used
    // then.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A redirect may not lead to a file URL, although one may be asked for directly.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 20L);
    // Keeps curl from using signals for its timeouts, which does not suit a worker thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Turns HTTP statuses of 400 and above into failures, so an error page is not taken for a
    // picture.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    // Works on the size announced up front; the count in Write covers bodies that announce none.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxPictureBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, message);
    CURLcode rc = curl_easy_perform(h);
    curl_easy_cleanup(h);
    f->ok = rc == CURLE_OK;
    // Tested before the general failure, since stopping in Write makes curl report a mere write
    // error.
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

// The caller must make sure that at + 1 is inside b. Bytes pass through unsigned char because
// plain char may be signed; 0x01 0x2C gives 300.
uint32_t Big16(const std::string& b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 8) | static_cast<unsigned char>(b[at + 1]);
}
uint32_t Big32(const std::string& b, size_t at) { return (Big16(b, at) << 16) | Big16(b, at + 2); }
uint32_t Little16(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}
int64_t Little32(const std::string& b, size_t at) {
  return static_cast<int32_t>(Little16(b, at) | (Little16(b, at + 2) << 16));
}

struct PictureHeader {
  const char* type = nullptr;  // SDL_image's name of the kind
  int64_t w = 0, h = 0;
};

// The kind and size a picture declares, read without decoding it; no type when the bytes are
// none of the accepted kinds or the header is cut short.
PictureHeader ReadHeader(const std::string& b) {
  PictureHeader p;
  // The 8 signature bytes and a 4-byte chunk length put "IHDR" at 12, width at 16 and height at
  // 20, hence at least 24 bytes.
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
    return {"PNG", Big32(b, 16), Big32(b, 20)};
  }
  if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
    return {"GIF", Little16(b, 6), Little16(b, 8)};
  }
  if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
    // The size of the info header tells the layout: 12 means 16-bit sides, 40 or more 32-bit ones.
    // A negative height marks rows stored top down, so its magnitude is taken, in 64 bits so that
    // even -2147483648 has one. Other header sizes are refused.
    int64_t dib = Little32(b, 14);
    if (dib == 12) return {"BMP", Little16(b, 18), Little16(b, 20)};
    if (dib >= 40) return {"BMP", std::abs(Little32(b, 18)), std::abs(Little32(b, 22))};
    return p;
  }
  if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) {
    // Walk the segments to the frame header (SOF0..SOF15 but DHT, JPG and DAC).
    size_t at = 2;
    // Each turn needs four bytes: the 0xFF, the marker and a two-byte length.
    while (at + 4 <= b.size()) {
      if (static_cast<unsigned char>(b[at]) != 0xFF) return p;
      unsigned char marker = static_cast<unsigned char>(b[at + 1]);
      if (marker == 0xFF) {
        ++at;  // fill byte
        continue;
      }
      // These markers stand alone, with no length to skip.
      if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
        at += 2;
        continue;
      }
      if (marker == 0xD9 || marker == 0xDA) return p;  // end or scan before any frame
      uint32_t length = Big16(b, at + 2);
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
        if (at + 9 > b.size()) return p;
        // After marker (2), length (2) and precision (1) comes the height at 5 and then the width
        // at 7, so the later field is read first.
        return {"JPG", Big16(b, at + 7), Big16(b, at + 5)};
      }
      if (length < 2) return p;
      // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
      // followed by one at 20.
      at += 2 + length;
    }
  }
  return p;
}

// Turns downloaded bytes into a sprite, or returns null with the reason in error. The checks go
// from cheap to costly: kind, declared size, decoding, then decoded size.
std::shared_ptr<GPictureSprite> Decode(const std::string& url, const std::string& bytes, std::string& error) {
  const PictureHeader header = ReadHeader(bytes);
  if (!header.type) {
    error = "not a picture of an accepted kind (PNG, JPEG, GIF, BMP)";
    return nullptr;
  }
  const int cap = GResource::kMaxPictureSide;
  // At the limit of 4096 x 4096, four bytes per pixel make 64 MiB.
  if (header.w <= 0 || header.h <= 0 || header.w > cap || header.h > cap) {
    error = "the picture is " + std::to_string(header.w) + " x " + std::to_string(header.h) + " pixels; at most " +
            std::to_string(cap) + " x " + std::to_string(cap) + " are taken";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Decoded as the kind its header names, so another decoder never sees what was not measured.
  SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, header.type) : nullptr;
  if (!loaded) {
    error = std::string("not a picture: ") + IMG_GetError();
    return nullptr;
  }
  if (loaded->w > cap || loaded->h > cap) {
    SDL_FreeSurface(loaded);
    error = "the picture decodes larger than its header says";
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the result is tested, so a failed conversion does not leak it.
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
  // A cached picture is delivered before this call returns, so the asker must be ready for its
  // callback on its own stack.
  if (auto it = _dic_url_sprite.find(std::string(_url)); it != _dic_url_sprite.end()) {
    if (_suc) _suc(it->second);
    return;
  }
  // The asker is reduced to its id because the pointer may dangle by the time the answer comes.
  // hasAsker separates "no asker" from an asker that is gone.
  StartRoutine(LoadPicture(std::string(_url), std::move(_suc), std::move(_failure), _asker ? _asker->InstanceId() : 0,
                           _asker != nullptr));
}

std::shared_ptr<GPictureSprite> GResource::CachedPicture(std::string_view _url) const {
  auto it = _dic_url_sprite.find(std::string(_url));
  return it == _dic_url_sprite.end() ? nullptr : it->second;
}

// The strings and callbacks are taken by value because the routine goes on after its caller has
// returned.
Routine GResource::LoadPicture(std::string _url, PictureSuccess _suc, PictureFailure _failure, int askerId,
                               bool hasAsker) {
  auto fetch = std::make_shared<Fetch>();
  if (!AllowedScheme(_url)) {
    fetch->error = "only http, https and file URLs are fetched";
    co_await NextFrame{};  // answers never come on the asker's own stack
  } else {
    static std::once_flag curlReady;
    // curl needs its global setup before the first handle, and call_once keeps it to a single run,
    // ahead of any worker.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The worker holds the shared state, never this component: it may outlive both.
    std::function<void()> work = [fetch, _url] { Fetch::Run(fetch, _url); };
    if (RunFetch) {
      RunFetch(std::move(work));
    } else {
      std::thread(std::move(work)).detach();
    }
    // At least one frame, however fast the fetch: answers never come on the asker's own stack.
    do {
      co_await NextFrame{};
    } while (!fetch->done.load());
  }

  std::shared_ptr<GPictureSprite> sprite;
  std::string error = fetch->error;
  // After a refused scheme or a failed transfer ok is false, so decoding is skipped and the
  // earlier error is kept.
  if (fetch->ok) sprite = Decode(_url, fetch->bytes, error);
  fetch->bytes.clear();

  if (!sprite) {
    Log::Warning("下载图片失败:" + _url);
    Log::Debug("picture download: " + error);
  } else {
    // Stored before the asker is checked, so a picture whose asker has gone still serves later
    // requests.
    _dic_url_sprite[_url] = sprite;
  }
  if (hasAsker) {
    // The widget that asked is gone, or goes at the end of this frame.
    const Component* asker = FindComponentInstance(askerId);
    if (!asker || asker->IsDestroyRequested()) co_return;
    // Destroying an object takes its children along, so a request on any ancestor counts as well.
    for (const SceneObject* o = &asker->Object(); o; o = o->Parent()) {
      if (o->IsDestroyRequested()) co_return;
    }
  }
  if (sprite) {
    if (_suc) _suc(_dic_url_sprite[_url]);
  } else if (_failure) {
    _failure();
  }
}

}  // namespace sw
