/*
 * Builds the whole WAV file in memory, header first and then samples, writes it to a temporary
 * file and renames that into place.
 */
#include "Wav.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

// Shifting out the low byte first gives the little-endian order WAV needs on any host.
void PutU32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& b, uint16_t v) {
  b.push_back(char(v & 0xFF));
  b.push_back(char(v >> 8));
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::string b;
  b.reserve(44 + dataBytes);
  b += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes, so 236 here
  // and 244 in the file.
  PutU32(b, 36 + dataBytes);
  b += "WAVEfmt ";
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 1);  // mono
  PutU32(b, uint32_t(sampleRate));
  PutU32(b, uint32_t(sampleRate) * 2);
  PutU16(b, 2);   // bytes per frame
  PutU16(b, 16);  // bits per sample
  b += "data";
  PutU32(b, dataBytes);
  for (int16_t s : samples) PutU16(b, uint16_t(s));

  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(b.data(), std::streamsize(b.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + temp.string());
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
}

}  // namespace soundgen
