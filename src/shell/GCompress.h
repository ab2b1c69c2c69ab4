#pragma once
#include <cstddef>
#include <cstdint>
#include <future>
#include <span>
#include <vector>

#include "shell/GCodecError.h"

// Byte-array compression for the storage envelope: gzip (RFC 1952, one member) and Brotli
// (RFC 7932), both at their best-compression setting. Decoding is strict: the stream must end
// where the input ends, its checksum and length must hold, and it may not inflate beyond
// `maxSize`; anything else throws GCodecError.
class GCompress {
 public:
  using Bytes = std::vector<uint8_t>;
  // Far above any table or save; stops a forged stream from exhausting memory.
  static constexpr size_t kMaxInflated = 64u << 20;

  static Bytes CompressGzip(std::span<const uint8_t> bytes);
  static Bytes DecompressGzip(std::span<const uint8_t> buffer, size_t maxSize = kMaxInflated);
  static Bytes CompressBrotli(std::span<const uint8_t> bytes);
  static Bytes DecompressBrotli(std::span<const uint8_t> buffer, size_t maxSize = kMaxInflated);

  // The same on a worker thread; a failure is rethrown by the future's get().
  static std::future<Bytes> CompressGzipAsync(Bytes bytes);
  static std::future<Bytes> DecompressGzipAsync(Bytes buffer);
  static std::future<Bytes> CompressBrotliAsync(Bytes bytes);
  static std::future<Bytes> DecompressBrotliAsync(Bytes buffer);
};
