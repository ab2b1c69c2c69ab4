#pragma once
#include <stdexcept>

// A payload that does not encode or decode: bad Base64, a wrong key or damaged cipher text,
// a broken gzip or Brotli stream, text that is not UTF-8. The message never holds key material.
class GCodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
