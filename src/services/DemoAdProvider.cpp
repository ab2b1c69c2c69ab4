/*
 * Simulates an ad service on the engine clock. Requests put their answers into a queue through
 * After, and Update fires those whose time has come, so nothing is answered unless Update is
 * called. A loaded ad opens a card and translates the card's callbacks into ad events, while the
 * banner manages a strip of its own. Callbacks can outlast the object that made them, so they hold
 * weak references or test a shared flag before touching it.
 */
#include "services/DemoAdProvider.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiText.h"
#include "services/DemoAdCard.h"
#include "services/DemoAdText.h"
#include "services/DemoConsentForm.h"
#include "shell/ZKPrefsX.h"

namespace sw {
namespace {

// A screen of the demo service: an app-wide root of the active scene.
SceneObject* OpenScreen(const char* path) {
  Engine* engine = Engine::TryGet();
  if (!engine) return nullptr;
  SceneObject* object = nullptr;
  try {
    // Both a content error and a missing template end as a warning and null, which the callers
    // must handle.
    object = engine->Instantiate(path);
  } catch (const ContentError& e) {
    Log::Warning(std::string("demo ads: ") + e.what());
    return nullptr;
  }
  if (!object) {
    Log::Warning(std::string("demo ads: no template ") + path);
    return nullptr;
  }
  object->MarkAppWide();
  return object;
}

// The result is true while the flag exists and is set. Holding it weakly means a waiting callback
// does not keep the flag alive after its owner has gone.
std::function<bool()> AliveCheck(const std::shared_ptr<bool>& flag) {
  std::weak_ptr<bool> alive = flag;
  return [alive] {
    auto a = alive.lock();
    return a && *a;
  };
}

}  // namespace

// An ad the demo service has loaded; shown once as a sponsor card.
class DemoFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<DemoFullScreenAd> {
 public:
  DemoFullScreenAd(DemoAdProvider& provider, AdFormat format) : _provider(provider), _format(format) {}

  bool CanShowAd() const override { return !_shown && !_destroyed; }

  void Show(std::function<void()> onReward) override {
    if (!CanShowAd()) return;
    // Set before the card opens, so an ad whose card fails is used up too and another must be
    // loaded.
    _shown = true;
    // Keeps the ad alive until Show returns, even if an event handler drops the last outside
    // reference. It needs an ad owned by a shared_ptr, as LoadAd creates it.
    auto self = shared_from_this();
    SceneObject* object = OpenScreen(DemoAdCard::kTemplate);
    DemoAdCard* card = object ? object->GetComponent<DemoAdCard>() : nullptr;
    if (!card) {
      if (object) Engine::Get().Destroy(object);
      if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed("the sponsor card cannot be shown");
      return;
    }
    _provider._card = object;
    // The card holds the ad weakly: once the holder lets go of the ad, the card still runs but
    // gives no reward and no closing event.
    std::weak_ptr<DemoFullScreenAd> weak = self;
    const bool rewarded = _format == AdFormat::Rewarded;
    const auto& settings = DemoAdProvider::Settings();
    card->Begin(
        rewarded, rewarded ? settings.rewardedSeconds : settings.interstitialSeconds,
        [weak, rewarded, onReward] {
          auto ad = weak.lock();
          if (ad && !ad->_destroyed && rewarded && onReward) onReward();
        },
        [weak] {
          auto ad = weak.lock();
          if (!ad || ad->_destroyed) return;
          // Called through a copy, because the handler may call Destroy, which empties the slot it
          // would be running from.
          if (auto closed = ad->OnAdFullScreenContentClosed) closed();
        });
    if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
    if (OnAdImpressionRecorded) OnAdImpressionRecorded();
  }

  void Destroy() override {
    // A card already on screen stays there; its callbacks find this flag and do nothing.
    _destroyed = true;
    OnAdPaid = OnAdImpressionRecorded = OnAdClicked = OnAdFullScreenContentOpened = OnAdFullScreenContentClosed =
        nullptr;
    OnAdFullScreenContentFailed = nullptr;
  }

 private:
  DemoAdProvider& _provider;
  AdFormat _format;
  bool _shown = false;
  bool _destroyed = false;
};

namespace {

// A strip across the bottom of the screen; pointers pass through it.
class DemoBanner : public BannerAd {
 public:
  explicit DemoBanner(DemoAdProvider& provider) : _provider(provider) {}
  ~DemoBanner() override { Destroy(); }

  void LoadAd() override {
    // The answer comes from a later Update, when the banner may be gone, so the flag is tested
    // before any member is used.
    auto alive = AliveCheck(_self);
    _provider.After(DemoAdProvider::Settings().loadDelay, [this, alive] {
      if (!alive()) return;
      _loaded = true;
      if (OnBannerAdLoaded) OnBannerAdLoaded();
      if (!_hidden) Show();
    });
  }
  void Show() override {
    _hidden = false;
    // Before the load has answered, Show only records the wish, and the answer opens the strip. A
    // Hide in the meantime keeps it closed until the next Show.
    if (!_loaded) return;
    if (SceneObject* strip = _strip.Get()) {
      strip->SetActive(true);
    } else if (SceneObject* opened = OpenScreen(DemoAdProvider::kBannerTemplate)) {
      _strip = opened;
      if (auto* label = opened->GetComponentInChildren<UiText>()) label->text = DemoAdText("ads_banner");
    }
  }
  void Hide() override {
    _hidden = true;
    if (SceneObject* strip = _strip.Get()) strip->SetActive(false);
  }
  // Clearing the flag silences a pending load for good, as it is not set again. The destructor
  // comes here too, perhaps after the engine has gone, hence the TryGet.
  void Destroy() override {
    *_self = false;
    if (Engine::TryGet()) {
      if (SceneObject* strip = _strip.Get()) Engine::Get().Destroy(strip);
    }
    _strip = {};
  }

 private:
  DemoAdProvider& _provider;
  std::shared_ptr<bool> _self = std::make_shared<bool>(true);
  bool _loaded = false;
  bool _hidden = false;
  ObjectRef _strip;
};

}  // namespace

// One set shared by all providers and read at each use: a changed delay applies to later requests,
// not to answers already queued.
DemoAdProvider::Options& DemoAdProvider::Settings() {
  static Options options;
  return options;
}

DemoAdProvider::DemoAdProvider() = default;

// Tells a running Update loop and an open consent form that this provider is gone.
DemoAdProvider::~DemoAdProvider() { *_alive = false; }

void DemoAdProvider::After(double delay, std::function<void()> fn) {
  // The due time is absolute: at 10 seconds a delay of 1.5 gives 11.5, and a negative delay counts
  // as 0. The serial keeps answers due at the same time in request order.
  _pending.push_back({_now + std::max(delay, 0.0), ++_serial, std::move(fn)});
}

void DemoAdProvider::Update(double dt) {
  _now += dt;
  // Answers fire in due order; an answer that asks again waits for a later update.
  std::vector<Pending> due;
  // Waiting entries go to the front and due ones to the back. At 2.0 seconds, entries due at 1.5,
  // 2.5 and 2.0 leave 2.5 in the queue. The others are taken out before any fires, because an
  // answer may call After and change _pending.
  auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                     [this](const Pending& p) { return p.due > _now; });
  std::move(split, _pending.end(), std::back_inserter(due));
  _pending.erase(split, _pending.end());
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.serial < b.serial; });
  auto alive = AliveCheck(_alive);
  for (auto& p : due) {
    // An answer may destroy this provider; the rest are then dropped.
    if (!alive()) return;
    p.fire();
  }
}

void DemoAdProvider::RequestConsentInfoUpdate(ErrorCallback done) {
  After(Settings().consentDelay, [done = std::move(done)] { done(""); });
}

void DemoAdProvider::LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) {
  if (ZKPrefsX::HasKey(kConsentKey)) {
    _canRequestAds = ZKPrefsX::GetInt(kConsentKey, 0) == 1;
    dismissed("");
    return;
  }
  Engine* engine = Engine::TryGet();
  const HeadlessConsent headless = Settings().headlessConsent;
  if (engine && engine->Headless() && headless != HeadlessConsent::Ask) {
    // Stored like a click on the form, so the next call finds the key and takes the branch above.
    Answer(headless == HeadlessConsent::Accept);
    dismissed("");
    return;
  }
  SceneObject* object = OpenScreen(DemoConsentForm::kTemplate);
  DemoConsentForm* form = object ? object->GetComponent<DemoConsentForm>() : nullptr;
  // Nothing is stored when the form fails to open, so a later call tries again.
  if (!form) {
    if (object) Engine::Get().Destroy(object);
    dismissed("the consent form cannot be shown");
    return;
  }
  _form = object;
  // The form is app-wide and may be answered after the provider has gone.
  auto alive = AliveCheck(_alive);
  form->Ask([this, alive, dismissed = std::move(dismissed)](bool allowed) {
    if (!alive()) return;
    Answer(allowed);
    dismissed("");
  });
}

void DemoAdProvider::Answer(bool allowed) {
  _canRequestAds = allowed;
  ZKPrefsX::SetInt(kConsentKey, allowed ? 1 : 0);
  ZKPrefsX::Save();
  Log::Info(allowed ? "demo ads: consent given" : "demo ads: consent refused");
}

// Even with no delay the answer waits for an Update, so `done` does not run inside this call.
void DemoAdProvider::Initialize(std::function<void()> done) { After(0, std::move(done)); }

std::unique_ptr<BannerAd> DemoAdProvider::CreateBanner(const std::string&) {
  return std::make_unique<DemoBanner>(*this);
}

void DemoAdProvider::LoadAd(AdFormat format, const std::string&, LoadCallback done) {
  ++_loadRequests[static_cast<int>(format)];
  // Capturing this needs no flag here: the queue belongs to the provider, and Update tests the
  // flag before each answer.
  After(Settings().loadDelay, [this, format, done = std::move(done)] {
    done(std::make_shared<DemoFullScreenAd>(*this, format), "");
  });
}

DemoAdCard* DemoAdProvider::ShowingCard() const {
  SceneObject* object = _card.Get();
  // A card whose removal has been requested may still be found through its reference, but no
  // longer counts as showing.
  return object && !object->IsDestroyRequested() ? object->GetComponent<DemoAdCard>() : nullptr;
}

DemoConsentForm* DemoAdProvider::ShowingForm() const {
  SceneObject* object = _form.Get();
  return object && !object->IsDestroyRequested() ? object->GetComponent<DemoConsentForm>() : nullptr;
}

}  // namespace sw
