/*
 * Runs gzip and brotli through the same checks by way of a table of compress and decompress
 * functions. Inputs are packed, unpacked and compared, then good streams are damaged in known
 * places and must be refused with GCodecError. The size cap and the async forms, which hand over
 * results and errors through get(), are checked last.
 */
#include "shell/GCompress.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Bytes = GCompress::Bytes;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Text that compresses well but is not trivial: a few thousand lines of varying numbers.
Bytes Sample() {
  std::string s;
  // 7919 and 10007 share no factor, so the 4000 IDs are all different: i = 1 gives 7919, i = 2
  // gives 15838 - 10007 = 5831.
  for (int i = 0; i < 4000; ++i) s += "{\"ID\":" + std::to_string(i * 7919 % 10007) + ",\"Name\":\"怪物\"},";
  return Text(s);
}

struct Codec {
  const char* name;
  std::function<Bytes(const Bytes&)> compress;
  std::function<Bytes(const Bytes&, size_t)> decompress;
};

const Codec kCodecs[] = {
    {"gzip", [](const Bytes& b) { return GCompress::CompressGzip(b); },
     [](const Bytes& b, size_t cap) { return GCompress::DecompressGzip(b, cap); }},
    {"brotli", [](const Bytes& b) { return GCompress::CompressBrotli(b); },
     [](const Bytes& b, size_t cap) { return GCompress::DecompressBrotli(b, cap); }},
};

TEST(GCompressTest, RoundTripsEmptySmallAndLargeInputs) {
  for (const Codec& c : kCodecs) {
    for (const Bytes& input : {Bytes{}, Text("a"), Sample()}) {
      Bytes packed = c.compress(input);
      EXPECT_EQ(c.decompress(packed, GCompress::kMaxInflated), input) << c.name << " of " << input.size() << " bytes";
    }
    EXPECT_LT(c.compress(Sample()).size(), Sample().size() / 4) << c.name << " should compress repetitive text";
  }
}

TEST(GCompressTest, GzipIsOneStandardMember) {
  Bytes packed = GCompress::CompressGzip(Text("hello"));
  // A gzip member has at least a 10-byte header and an 8-byte trailer. The assertion also keeps
  // the index reads below in range.
  ASSERT_GE(packed.size(), 18u);
  EXPECT_EQ(packed[0], 0x1f);
  EXPECT_EQ(packed[1], 0x8b);
  EXPECT_EQ(packed[2], 8);  // deflate
  // The trailer holds the input length, little-endian.
  EXPECT_EQ(packed[packed.size() - 4], 5);
}

// Every damaged stream fails; none decodes to something else.
TEST(GCompressTest, DamagedStreamsFail) {
  for (const Codec& c : kCodecs) {
    Bytes good = c.compress(Sample());
    std::vector<std::pair<std::string, Bytes>> cases;
    cases.push_back({"empty", {}});
    // For gzip the cut falls inside the 8-byte trailer, so the compressed body is whole and the
    // missing end alone must cause the failure.
    cases.push_back({"truncated", Bytes(good.begin(), good.end() - 6)});
    Bytes trailing = good;
    trailing.push_back(0);
    cases.push_back({"trailing byte", trailing});
    Bytes twice = good;
    twice.insert(twice.end(), good.begin(), good.end());
    cases.push_back({"second member", twice});
    Bytes flipped = good;
    flipped[flipped.size() / 2] ^= 0x10;
    cases.push_back({"flipped body byte", flipped});
    if (std::string(c.name) == "gzip") {
      Bytes crc = good;
      // The trailer is the CRC-32 and then the length, four bytes each, so these edits leave the
      // body intact.
      crc[crc.size() - 8] ^= 1;
      cases.push_back({"wrong checksum", crc});
      Bytes length = good;
      length[length.size() - 4] ^= 1;
      cases.push_back({"wrong length", length});
    }
    for (auto& [label, bytes] : cases) {
      EXPECT_THROW(c.decompress(bytes, GCompress::kMaxInflated), GCodecError) << c.name << ": " << label;
    }
  }
}

TEST(GCompressTest, InflatedSizeIsCapped) {
  for (const Codec& c : kCodecs) {
    Bytes packed = c.compress(Bytes(100000, 'x'));
    // The cap is inclusive: 100000 bytes pass a cap of 100000 and fail one of 99999.
    EXPECT_THROW(c.decompress(packed, 99999), GCodecError) << c.name;
    EXPECT_EQ(c.decompress(packed, 100000).size(), 100000u) << c.name;
  }
}

TEST(GCompressTest, AsyncTasksDeliverResultsAndFailures) {
  auto packed = GCompress::CompressGzipAsync(Sample());
  auto back = GCompress::DecompressGzipAsync(packed.get());
  EXPECT_EQ(back.get(), Sample());
  auto brotli = GCompress::DecompressBrotliAsync(GCompress::CompressBrotliAsync(Text("b")).get());
  EXPECT_EQ(brotli.get(), Text("b"));
  // Starting the task must not throw; the error waits until get().
  auto broken = GCompress::DecompressGzipAsync(Text("not gzip"));
  EXPECT_THROW(broken.get(), GCodecError);
}

}  // namespace
