/*
 * Packs and unpacks byte arrays with zlib and Brotli. Compression makes one call into a buffer
 * sized for the worst case and then trims it. Decompression grows its output in chunks up to one
 * byte past the limit, so that a stream of exactly maxSize bytes can be told from a longer one.
 * The async forms run the same functions on a worker thread that owns its input.
 */
#include "shell/GCompress.h"

#include <brotli/decode.h>
#include <brotli/encode.h>
#include <zlib.h>

#include <algorithm>
#include <string>

namespace {

using Bytes = GCompress::Bytes;

constexpr int kGzipWindow = 16 + MAX_WBITS;  // 16: gzip wrapper, not zlib
constexpr size_t kChunk = 64 * 1024;

// zlib does not set a message for every failure; the numeric code stands in when there is none.
std::string ZlibMessage(const z_stream& s, int code) {
  return s.msg ? s.msg : std::to_string(code);
}

}  // namespace

Bytes GCompress::CompressGzip(std::span<const uint8_t> bytes) {
  z_stream s{};
  if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw GCodecError("gzip: cannot start the compressor");
  }
  // Asked after deflateInit2, so the bound takes in the gzip wrapper and the chosen settings.
  Bytes out(deflateBound(&s, static_cast<uLong>(bytes.size())));
  s.next_in = const_cast<Bytef*>(bytes.data());
  s.avail_in = static_cast<uInt>(bytes.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&s, Z_FINISH);
  size_t written = s.total_out;
  deflateEnd(&s);
  // deflateBound guarantees a single Z_FINISH call suffices.
  if (rc != Z_STREAM_END) throw GCodecError("gzip: compression did not finish");
  out.resize(written);
  return out;
}

Bytes GCompress::DecompressGzip(std::span<const uint8_t> buffer, size_t maxSize) {
  if (buffer.empty()) throw GCodecError("gzip: empty input");
  z_stream s{};
  if (inflateInit2(&s, kGzipWindow) != Z_OK) throw GCodecError("gzip: cannot start the decompressor");
  s.next_in = const_cast<Bytef*>(buffer.data());
  s.avail_in = static_cast<uInt>(buffer.size());
  Bytes out;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    size_t used = out.size();
    if (used >= maxSize + 1) break;
    // With maxSize 100 the buffer gets 101 bytes: a 100-byte result ends the stream and is trimmed
    // to 100, while a longer one fills byte 101 and is refused below.
    out.resize(std::min(used + kChunk, maxSize + 1));
    s.next_out = out.data() + used;
    s.avail_out = static_cast<uInt>(out.size() - used);
    rc = inflate(&s, Z_NO_FLUSH);
    out.resize(out.size() - s.avail_out);
    if (rc == Z_STREAM_END) break;
    // No progress with all input used means the end of the stream never came. When only the output
    // was full, the next pass offers more room and decoding goes on.
    if (rc == Z_BUF_ERROR && s.avail_in == 0) {
      inflateEnd(&s);
      throw GCodecError("gzip: the stream is truncated");
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      std::string why = ZlibMessage(s, rc);
      inflateEnd(&s);
      throw GCodecError("gzip: " + why);
    }
  }
  // Input left after the end marker is refused, and that includes a second gzip member.
  size_t leftover = s.avail_in;
  inflateEnd(&s);
  if (rc != Z_STREAM_END || out.size() > maxSize) {
    throw GCodecError("gzip: inflates beyond " + std::to_string(maxSize) + " bytes");
  }
  if (leftover != 0) throw GCodecError("gzip: " + std::to_string(leftover) + " bytes follow the stream");
  return out;
}

Bytes GCompress::CompressBrotli(std::span<const uint8_t> bytes) {
  size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
  // The bound is 0 when it would not fit in size_t; the call below then works with this smaller
  // buffer and reports failure if it is too small.
  if (size == 0) size = bytes.size() + 1024;
  Bytes out(size);
  // size goes in as the capacity of the buffer and comes back as the number of bytes written.
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                             bytes.data(), &size, out.data())) {
    throw GCodecError("brotli: compression failed");
  }
  out.resize(size);
  return out;
}

Bytes GCompress::DecompressBrotli(std::span<const uint8_t> buffer, size_t maxSize) {
  if (buffer.empty()) throw GCodecError("brotli: empty input");
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) throw GCodecError("brotli: cannot start the decompressor");
  size_t availIn = buffer.size();
  const uint8_t* nextIn = buffer.data();
  Bytes out;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT && out.size() <= maxSize) {
    size_t used = out.size();
    out.resize(std::min(used + kChunk, maxSize + 1));
    size_t availOut = out.size() - used;
    uint8_t* nextOut = out.data() + used;
    result = BrotliDecoderDecompressStream(state, &availIn, &nextIn, &availOut, &nextOut, nullptr);
    out.resize(out.size() - availOut);
    if (out.size() > maxSize) break;
  }
  // The error code lives in the decoder state, so its text must be copied before the state is
  // destroyed.
  std::string error = result == BROTLI_DECODER_RESULT_ERROR
                          ? BrotliDecoderErrorString(BrotliDecoderGetErrorCode(state))
                          : "";
  BrotliDecoderDestroyInstance(state);
  // Tested first, because stopping at the limit can leave the result at "needs more output", which
  // the checks below would report as a truncated stream.
  if (out.size() > maxSize) throw GCodecError("brotli: inflates beyond " + std::to_string(maxSize) + " bytes");
  if (result == BROTLI_DECODER_RESULT_ERROR) throw GCodecError("brotli: " + error);
  if (result != BROTLI_DECODER_RESULT_SUCCESS) throw GCodecError("brotli: the stream is truncated");
  if (availIn != 0) throw GCodecError("brotli: " + std::to_string(availIn) + " bytes follow the stream");
  return out;
}

std::future<Bytes> GCompress::CompressGzipAsync(Bytes bytes) {
  // The bytes are moved into the task, so the caller's buffer need not outlive the call. Dropping
  // the returned future waits for the work to finish.
  return std::async(std::launch::async, [b = std::move(bytes)] { return CompressGzip(b); });
}

std::future<Bytes> GCompress::DecompressGzipAsync(Bytes buffer) {
  // The limit cannot be chosen here; the default kMaxInflated applies.
  return std::async(std::launch::async, [b = std::move(buffer)] { return DecompressGzip(b); });
}

std::future<Bytes> GCompress::CompressBrotliAsync(Bytes bytes) {
  return std::async(std::launch::async, [b = std::move(bytes)] { return CompressBrotli(b); });
}

std::future<Bytes> GCompress::DecompressBrotliAsync(Bytes buffer) {
  return std::async(std::launch::async, [b = std::move(buffer)] { return DecompressBrotli(b); });
}
