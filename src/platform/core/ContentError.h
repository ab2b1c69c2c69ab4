#pragma once
#include <stdexcept>
#include <string>

namespace sw {

// A content error: names the file, the place inside it (a JSON pointer) and what was expected.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& where, const std::string& what);
  const std::string& File() const { return file_; }
  const std::string& Where() const { return where_; }

 private:
  std::string file_, where_;
};

}  // namespace sw
