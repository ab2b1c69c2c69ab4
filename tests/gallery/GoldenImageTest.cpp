/*
 * Checks the image comparison behind the golden tests on tiny surfaces built in memory. One test
 * pins how the tolerance counts pixels, the other what a missing reference leaves on disk.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/GoldenImage.h"

namespace sw::test {
namespace {

SDL_Surface* Filled(int w, int h, uint8_t grey) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, grey, grey, grey, 255));
  return s;
}

void Put(SDL_Surface* s, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  // Rows are `pitch` bytes apart, which may be more than 4 * w. RGBA32 keeps its bytes in r, g, b,
  // a order on any machine, and alpha stays at 255.
  auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  p[0] = r, p[1] = g, p[2] = b;
}

TEST(GoldenImageTest, CountsPixelsBeyondTheChannelTolerance) {
  SDL_Surface* a = Filled(8, 4, 100);
  SDL_Surface* b = Filled(8, 4, 101);  // every pixel one step off
  Put(b, 3, 1, 100, 100, 104);          // one pixel four steps off in blue alone
  // At tolerance 2 the 31 pixels that are off by 1 pass and only (3, 1), blue 104 against 100,
  // counts; at tolerance 0 all 8 * 4 = 32 do.
  GoldenDifference d = CompareImages(a, b, 2);
  EXPECT_EQ(d.differing, 1);
  EXPECT_EQ(d.worstChannel, 4);
  EXPECT_EQ(CompareImages(a, b, 0).differing, 32);
  EXPECT_EQ(CompareImages(a, a, 0).differing, 0);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

TEST(GoldenImageTest, AMissingReferenceFailsAndIsWrittenUnderTheBuildFolder) {
  // The process id keeps test processes running side by side off each other's file.
  const std::string name = "NoSuchReference-" + std::to_string(::getpid());
  SDL_Surface* shot = Filled(4, 4, 9);
  const ::testing::AssertionResult result = MatchesGolden(shot, name);
  SDL_FreeSurface(shot);
  const std::filesystem::path fresh = GoldenNewPath(kHeadlessBackend, name);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find(fresh.string()), std::string::npos) << result.message();
  EXPECT_TRUE(std::filesystem::exists(fresh));
  EXPECT_FALSE(std::filesystem::exists(GoldenReferencePath(kHeadlessBackend, name))) << "never into the source tree";
  std::filesystem::remove(fresh);
}

}  // namespace
}  // namespace sw::test
