/*
 * Exercises GResource against files in the fixture's folder and HTTP answers on the loopback
 * address. Assets are loaded by kind straight from disk, while pictures go through a URL request
 * that calls back with a sprite or a failure. Each picture test writes or serves its bytes, passes
 * the URL to Ask, which tallies the callbacks in an Answer, and then runs frames, because the
 * answer to a fetch is delivered from the frame loop. Tests that need exact timing replace
 * RunFetch so that the fetch finishes inside the request itself.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ShellFixture.h"
#include "shell/GResource.h"

namespace sw {
namespace {

// An empty component, used only as the asker of a request so that a test can destroy the object it
// sits on.
class Marker : public Component {};

class GResourceTest : public test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    resources_ = GResource::Instance();
  }

  // A w x h PNG in the test folder; returns its file URL.
  std::string WritePicture(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    auto path = root_ / name;
    // IMG_SavePNG returns 0 on success. EXPECT is used because the ASSERT macros return without a
    // value and so do not compile in a function that returns a string.
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return "file://" + path.string();
  }
  // A w x h black PNG of one bit per pixel: a few kilobytes however large the picture.
  std::string WriteBlankPng(const std::string& name, uint32_t w, uint32_t h) {
    // PNG integers are big-endian. Shifting the bytes out makes the result the same on any host:
    // 4096 becomes 00 00 10 00.
    auto be32 = [](uint32_t v) {
      return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                         static_cast<char>(v)};
    };
    // A chunk is length, type, data and CRC. The length counts the data alone while the CRC covers
    // type and data, so a decoder would reject the chunk if the two ranges were mixed up.
    auto chunk = [&](const std::string& type, const std::string& data) {
      std::string body = type + data;
      uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
      return be32(static_cast<uint32_t>(data.size())) + body + be32(static_cast<uint32_t>(crc));
    };
    // Each row is one filter byte plus its pixels at eight per byte, rounded up: a width of 4097
    // takes 1 + 513 = 514 bytes. Zeros serve for both the filter byte and the pixels.
    std::string raw(static_cast<size_t>(h) * (1 + (w + 7) / 8), '\0');  // filter 0, all black
    // compress2 reads packedSize as the room available and overwrites it with the length used, so
    // the buffer starts at the worst case and is cut down afterwards. Without the cut, the IDAT
    // chunk would carry trailing zeros.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    // Two four-byte sides and five single bytes make the 13 bytes that IHDR must have; the last
    // three zeros are the compression, filter and interlace methods.
    std::string ihdr = be32(w) + be32(h) + std::string{1, 0, 0, 0, 0};  // depth 1, grey
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", packed) + chunk("IEND", "");
    auto path = root_ / name;
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // URL is returned.
    std::ofstream(path, std::ios::binary) << png;
    return "file://" + path.string();
  }
  std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Counts the two outcomes separately, so a test can tell no answer, one answer and a repeated
  // answer apart.
  struct Answer {
    int successes = 0, failures = 0;
    std::shared_ptr<GPictureSprite> sprite;
  };
  // Both callbacks hold a reference to the Answer, so it must stay alive until the request has
  // been answered or dropped. The optional asker ties the request to a component; when its object
  // is destroyed first, neither callback runs.
  void Ask(const std::string& url, Answer& a, const Component* asker = nullptr) {
    resources_->GetURLTexture2D(
        url,
        [&a](const std::shared_ptr<GPictureSprite>& s) {
          ++a.successes;
          a.sprite = s;
        },
        [&a] { ++a.failures; }, asker);
  }
  // Runs frames until `done` holds. The fetch is local, but a loaded machine (two cores, a
  // sanitizer build) may take seconds, so the bound is generous wall time, not a frame count.
  template <class Fn>
  void RunUntil(Fn done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Running out of time is not reported here: the loop just ends, and the caller's own
    // expectation fails.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine().RunFrames(1);
      // The pause gives the fetch processor time; frames run back to back would only compete with
      // it.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Returns without running a frame when the answer is already in. It must not be used where no
  // answer is expected, since it would then wait out the whole deadline.
  void Await(const Answer& a) {
    RunUntil([&a] { return a.successes + a.failures != 0; });
  }

  GResource* resources_ = nullptr;
};

TEST_F(GResourceTest, LoadsAssetsByKindAndMissingPathsYieldNone) {
  WriteResource("Table/Monster.json", R"({"Items": []})");
  WriteResource("Table/Bead.json", R"({"Items": [1]})");
  WriteResource("Prefab/Thing.json", R"({"version": 1, "root": {"name": "Thing", "children": [{"name": "Part"}]}})");

  // Load paths leave out the .json extension, and Name is only the last part of the path.
  auto text = resources_->Load<GTextAsset>("Table/Monster");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Name, "Monster");
  EXPECT_EQ(text->Text, R"({"Items": []})");
  auto all = resources_->LoadAll<GTextAsset>("Table");
  ASSERT_EQ(all.size(), 2u);
  // Bead comes first although Monster was written first, so the result does not follow the order
  // of writing.
  EXPECT_EQ(all[0]->Name, "Bead");
  // The type argument picks the form: the same kind of file that came back above as raw text is
  // returned here as parsed JSON.
  EXPECT_EQ((*resources_->Load<nlohmann::json>("Table/Bead"))["Items"][0], 1);

  auto prefab = resources_->Load<GPrefab>("Prefab/Thing");
  ASSERT_NE(prefab, nullptr);
  SceneObject* clone = prefab->Instantiate();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->FindChild("Part"), nullptr);

  EXPECT_EQ(resources_->Load<GTextAsset>("Table/Nothing"), nullptr);
  EXPECT_EQ(resources_->Load<GPrefab>("Prefab/Nothing"), nullptr);
  EXPECT_EQ(resources_->Load<const SpriteAtlas>("Atlas/Nothing"), nullptr);
}

TEST_F(GResourceTest, FileUrlPictureBecomesACentredSpriteAndIsCached) {
  std::string url = WritePicture("icon.png", 12, 7);
  Answer a;
  Ask(url, a);
  EXPECT_EQ(a.successes, 0) << "a download answers on a later frame";
  Await(a);
  ASSERT_EQ(a.successes, 1);
  EXPECT_EQ(a.sprite->Frame.w, 12);
  EXPECT_EQ(a.sprite->Frame.h, 7);
  EXPECT_EQ(a.sprite->Frame.pivot.x, 0.5f);
  EXPECT_EQ(a.sprite->Frame.pivot.y, 0.5f);
  ASSERT_NE(a.sprite->Surface, nullptr);

  // No frame runs between this request and its check, so only the cache can have answered.
  // Comparing the pointers shows that both askers share one sprite.
  Answer again;
  Ask(url, again);
  EXPECT_EQ(again.successes, 1) << "served from the cache at once";
  EXPECT_EQ(again.sprite, a.sprite);
}

TEST_F(GResourceTest, FailuresLogTheUrlCallTheFailureAndCacheNothing) {
  WriteResource("notes.txt", "not a picture");
  // A good picture padded past the cap: decoders ignore the tail, so only the cap refuses it.
  const std::string big = WritePicture("big.png", 4, 4).substr(7);
  // Growing the file fills it with zeros; one byte over the cap is the smallest size that must
  // fail.
  std::filesystem::resize_file(big, GResource::kMaxPictureBytes + 1);
  const std::string urls[] = {
      "ftp://127.0.0.1/icon.png",                    // scheme not accepted
      "icon.png",                                    // not a URL
      "file://" + (root_ / "missing.png").string(),  // no such file
      "file://" + (root_ / "notes.txt").string(),    // not a picture
      "file://" + big,                               // over the size cap
      "http://127.0.0.1:1/icon.png",                 // nothing listens there
  };
  // Every URL gets its own Answer, so each failure must be called exactly once, and the log must
  // hold the prefix followed directly by the full URL.
  for (const std::string& url : urls) {
    Answer a;
    Ask(url, a);
    Await(a);
    EXPECT_EQ(a.failures, 1) << url;
    EXPECT_EQ(a.successes, 0) << url;
    EXPECT_TRUE(Logged("下载图片失败:" + url)) << url;
    EXPECT_EQ(resources_->CachedPicture(url), nullptr) << url;
  }
}

// A small file may declare a huge picture: the header decides before anything is decoded.
TEST_F(GResourceTest, PicturesBeyondTheSideCapFailBeforeDecoding) {
  struct Case {
    uint32_t w, h;
    bool taken;
  };
  // The limit is inclusive and applies to each side, not to the area: 4096 x 8 passes with 32768
  // pixels, while 4097 x 1 fails with only 4097.
  const Case cases[] = {{4096, 8, true}, {8, 4096, true}, {4097, 1, false}, {1, 4097, false}, {12000, 12000, false}};
  for (const Case& c : cases) {
    const std::string url = WriteBlankPng(std::to_string(c.w) + "x" + std::to_string(c.h) + ".png", c.w, c.h);
    Answer a;
    Ask(url, a);
    Await(a);
    EXPECT_EQ(a.successes, c.taken ? 1 : 0) << url;
    EXPECT_EQ(a.failures, c.taken ? 0 : 1) << url;
    EXPECT_EQ(resources_->CachedPicture(url) != nullptr, c.taken) << url;
    if (c.taken) {
      EXPECT_EQ(a.sprite->Frame.w, static_cast<int>(c.w));
    }
  }
  // Unpacked, this picture is 12000 rows of 1501 bytes, about 18 MB, so a check of the file size
  // alone would let it through.
  EXPECT_LT(std::filesystem::file_size(root_ / "12000x12000.png"), 64u * 1024) << "the file itself is small";
}

TEST_F(GResourceTest, AFetchDoneBeforeTheFirstCheckStillAnswersOnALaterFrame) {
  // Running the work inline completes the fetch before Ask returns, so the checks below show that
  // even a finished fetch is held back until a frame runs.
  resources_->RunFetch = [](std::function<void()> work) { work(); };  // done before the routine looks
  const std::string good = WritePicture("icon.png", 3, 3);
  Answer a, missing;
  Ask(good, a);
  Ask("file://" + (root_ / "missing.png").string(), missing);
  EXPECT_EQ(a.successes + a.failures, 0) << "never on the asker's own stack";
  EXPECT_EQ(missing.successes + missing.failures, 0);
  // One frame is enough for both requests because there is nothing left to wait for.
  engine().RunFrames(1);
  EXPECT_EQ(a.successes, 1);
  EXPECT_EQ(missing.failures, 1);
}

TEST_F(GResourceTest, AnswerForAGoneWidgetIsDropped) {
  std::string url = WritePicture("icon.png", 4, 4);
  auto& widget = engine().CreateObject("Icon").AddComponent<Marker>();
  Answer a;
  Ask(url, a, &widget);
  engine().Destroy(&widget.Object());
  engine().RunFrames(1);
  // Waits on the cache, because the Answer is expected to stay empty and so cannot signal the end
  // of the fetch.
  RunUntil([&] { return resources_->CachedPicture(url) != nullptr; });
  EXPECT_NE(resources_->CachedPicture(url), nullptr) << "the picture itself is kept";
  EXPECT_EQ(a.successes + a.failures, 0);
}

// A fetch that is done by the first frame must not answer a widget whose object (or an
// ancestor of it) goes at the end of that frame.
TEST_F(GResourceTest, AnswerForAWidgetGoingThisFrameIsDropped) {
  // With the fetch already done, its answer and the end of the destroyed object fall in the same
  // frame.
  resources_->RunFetch = [](std::function<void()> work) { work(); };
  for (bool parentGoes : {false, true}) {
    // Each round uses its own file name, since a picture cached by the first round would be
    // answered inside Ask, before Destroy is called.
    const std::string url = WritePicture(parentGoes ? "a.png" : "b.png", 4, 4);  // not cached yet
    auto& parent = engine().CreateObject("Panel");
    auto& icon = engine().CreateObject("Icon");
    icon.SetParent(&parent);
    auto& widget = icon.AddComponent<Marker>();
    Answer a;
    Ask(url, a, &widget);
    engine().Destroy(parentGoes ? &parent : &icon);
    engine().RunFrames(1);
    EXPECT_EQ(a.successes + a.failures, 0) << (parentGoes ? "parent destroyed" : "object destroyed");
  }
}

// Serves one HTTP response on a loopback port, then closes. Bounded by a poll time-out.
class OneShotServer {
 public:
  // The socket is already listening when the constructor returns, so a client may connect at once.
  // The port is left at 0, which makes the system pick a free one; getsockname then reads it back
  // for Url.
  explicit OneShotServer(std::string response) : response_(std::move(response)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 1);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The thread still uses the listening socket, so it must be joined before the socket closes. If
  // no client ever connects, the join takes up to the five seconds of the poll.
  ~OneShotServer() {
    thread_.join();
    ::close(fd_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void Serve() {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return;
    int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    // MSG_NOSIGNAL matters when the client hangs up early, as it may on an oversized answer: a
    // plain send could then raise SIGPIPE and end the test process. Closing the connection also
    // marks the end of a body sent without a Content-Length.
    char buf[4096];
    ::recv(c, buf, sizeof buf, 0);  // the request; its contents do not matter here
    ::send(c, response_.data(), response_.size(), MSG_NOSIGNAL);
    ::close(c);
  }
  std::string response_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(GResourceTest, HttpPictureFromALoopbackServer) {
  std::string png = ReadBytes(WritePicture("icon.png", 5, 3).substr(7));
  OneShotServer server("HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(png.size()) +
                       "\r\n\r\n" + png);
  Answer a;
  Ask(server.Url("/icon.png"), a);
  Await(a);
  ASSERT_EQ(a.successes, 1);
  EXPECT_EQ(a.sprite->Frame.w, 5);
}

TEST_F(GResourceTest, HttpErrorsAndOversizedAnswersFail) {
  // The padded bytes still begin with a valid picture, so only the size can make the last two
  // answers fail.
  std::string padded = ReadBytes(WritePicture("icon.png", 4, 4).substr(7));
  padded.resize(GResource::kMaxPictureBytes + 1);
  const std::string answers[] = {
      "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n",
      "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(padded.size()) + "\r\n\r\n" + padded,
      "HTTP/1.0 200 OK\r\n\r\n" + padded,  // no declared length: the running count stops it
  };
  for (const std::string& answer : answers) {
    // A server accepts a single connection, so each answer needs a new one. It is declared before
    // the request and joined at the end of each round.
    OneShotServer server(answer);
    Answer a;
    Ask(server.Url("/icon.png"), a);
    Await(a);
    // Only the first 24 characters are printed, which keeps the padding out of a failure message.
    EXPECT_EQ(a.failures, 1) << answer.substr(0, 24);
  }
}

}  // namespace
}  // namespace sw
