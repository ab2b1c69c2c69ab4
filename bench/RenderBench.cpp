// 2,000 sprites from one atlas: the batched renderer (sorted draw lists, one SDL_RenderGeometry
// per texture run) beside a baseline that sorts the same sprites and draws each with its own
// SDL_RenderCopyEx. Both run on SDL's software renderer (an offscreen design-size surface) and, when
// a display is there (e.g. under xvfb-run), on the OpenGL renderer with SDL batching on.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchResources.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace sw {
namespace {

constexpr int kSprites = 2000;
constexpr int kDesignW = 1080, kDesignH = 1920;

enum class Backend { Software, OpenGL };

// An SDL renderer of either kind, drawing at design size.
struct Target {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string error;

  explicit Target(Backend backend) {
    if (backend == Backend::Software) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, kDesignW, kDesignH, 32, SDL_PIXELFORMAT_RGBA32);
      renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
      // Naming a driver switches SDL's own command batching off unless it is asked for.
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
      SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return;
      }
      window = SDL_CreateWindow("bench", 0, 0, kDesignW / 2, kDesignH / 2, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
      if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
      SDL_RendererInfo info{};
      if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) != "opengl") {
        error = std::string("got the ") + info.name + " renderer instead";
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
      }
    }
    if (!renderer && error.empty()) error = SDL_GetError();
  }
  ~Target() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) {
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
  int OutputW() const {
    int w = kDesignW, h = kDesignH;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
  }
  int OutputH() const {
    int w = kDesignW, h = kDesignH;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
  }
};

// The scene: a camera and kSprites sprites of one atlas at `scale`, scattered, turned, flipped and
// given one of 8 sorting orders. At scale 0.4 they are 12 to 60 pixels across; at 0.02 a pixel or
// two, which leaves little but the cost of submitting them.
struct Scene {
  Engine engine;
  Camera* camera = nullptr;
  std::vector<SpriteRenderer*> sprites;

  explicit Scene(float scale) : engine({true, bench::Resources()}) {
    engine.Scenes().CreateScene("Bench");
    camera = &engine.CreateObject("Camera").AddComponent<Camera>();
    Random rng(99);
    const char* names[] = {"pick_star", "pick_heart", "mon_blob", "role_body", "white_circle", "wpn_blade"};
    for (int i = 0; i < kSprites; ++i) {
      SceneObject& o = engine.CreateObject("s");
      o.SetLocalPosition({rng.Range(-5.0f, 5.0f), rng.Range(-9.0f, 9.0f)});
      o.SetLocalRotation(rng.Range(0.0f, 360.0f));
      o.SetLocalScale({scale, scale});
      auto& r = o.AddComponent<SpriteRenderer>();
      r.SetSprite(names[i % 6]);
      r.flipX = rng.Range(0, 2) == 1;
      r.sortingOrder = rng.Range(0, 8);
      sprites.push_back(&r);
    }
    engine.Frame();  // run the creation hooks
  }
  bool Ready(benchmark::State& state) const {
    if (!sprites.front()->GetSprite()) {
      state.SkipWithError(("no atlas under " + bench::Resources().string() + " (build the game first)").c_str());
      return false;
    }
    return true;
  }
};

void Finish(SDL_Renderer* r, Backend backend) {
  if (backend == Backend::OpenGL) {
    SDL_RenderPresent(r);  // the GL work happens here
  } else {
    SDL_RenderFlush(r);
  }
}

void BM_RenderBatched(benchmark::State& state, Backend backend) {
  Target target(backend);
  if (!target.renderer) {
    state.SkipWithError(("renderer unavailable: " + target.error).c_str());
    return;
  }
  Scene scene(static_cast<float>(state.range(0)) / 100);
  if (!scene.Ready(state)) return;
  Renderer renderer(scene.engine, target.renderer, target.OutputW(), target.OutputH());
  for (auto _ : state) {
    renderer.RenderFrame();
    Finish(target.renderer, backend);
  }
  state.counters["drawCalls"] = renderer.LastFrame().drawCalls;
  state.counters["sprites"] = renderer.LastFrame().items;
}

// The engine's share of the batched frame: gathering, sorting and building the vertices, with a
// camera that shows nothing (so SDL is never asked to draw) over an 8 x 8 surface (so clearing
// costs nothing either).
void BM_RenderSubmitOnly(benchmark::State& state) {
  SDL_Surface* tiny = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(tiny);
  {
    Scene scene(0.4f);
    scene.camera->viewportSize = {0, 0};
    Renderer renderer(scene.engine, sdl, kDesignW, kDesignH);
    if (scene.Ready(state)) {
      for (auto _ : state) renderer.RenderFrame();
      state.counters["sprites"] = renderer.LastFrame().items;
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(tiny);
}
BENCHMARK(BM_RenderSubmitOnly)->Unit(benchmark::kMicrosecond);

// Baseline: the same sprites sorted the same way, one SDL_RenderCopyEx each.
void BM_RenderCopyExEach(benchmark::State& state, Backend backend) {
  Target target(backend);
  if (!target.renderer) {
    state.SkipWithError(("renderer unavailable: " + target.error).c_str());
    return;
  }
  Scene scene(static_cast<float>(state.range(0)) / 100);
  if (!scene.Ready(state)) return;
  const SpriteAtlas* atlas = scene.sprites.front()->GetSprite().atlas;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(target.renderer, atlas->Surface());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // as the renderer's atlas texture
  const float scale = static_cast<float>(target.OutputH()) / kDesignH;
  std::vector<int> order(scene.sprites.size());
  int calls = 0;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.renderer, 24, 26, 38, 255);
    SDL_RenderClear(target.renderer);
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return scene.sprites[a]->Key() < scene.sprites[b]->Key();
    });
    const Affine2 toScreen = scene.camera->WorldToScreenMatrix();
    calls = 0;
    for (int i : order) {
      SpriteRenderer& r = *scene.sprites[i];
      Sprite s = r.GetSprite();
      const SceneObject& o = r.Object();
      Vec2 centre = toScreen.Apply(o.Position()) * scale;
      Vec2 size = s.frame->SizeWorld() * (o.LossyScale().x * scene.camera->PixelsPerUnit() * scale);
      SDL_Rect src{s.frame->x, s.frame->y, s.frame->w, s.frame->h};
      SDL_FRect dst{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_RenderCopyExF(target.renderer, texture, &src, &dst, -o.Rotation(), nullptr,
                        r.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      ++calls;
    }
    Finish(target.renderer, backend);
  }
  SDL_DestroyTexture(texture);
  state.counters["drawCalls"] = calls;
}

// Argument: sprite scale in hundredths.
BENCHMARK_CAPTURE(BM_RenderBatched, software, Backend::Software)->Arg(40)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderCopyExEach, software, Backend::Software)->Arg(40)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderBatched, opengl, Backend::OpenGL)->Arg(40)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderCopyExEach, opengl, Backend::OpenGL)->Arg(40)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sw
