#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

// Writes a mono 16-bit PCM WAV file through a temporary file, so a reader never sees half
// of one. Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sampleRate);

}  // namespace soundgen
