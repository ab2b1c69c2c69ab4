// Packs table sources into the encoded resources the game loads, and decodes them back.
//
//   tablepack --keys keys.json --output DIR SOURCE.json...   writes DIR/<stem>.txt per source
//   tablepack --keys keys.json --decode FILE                 prints the table's JSON
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TablePacker.h"

namespace fs = std::filesystem;

namespace {

// Returns false, leaving out untouched, only when the file cannot be opened; an empty file gives
// an empty string and true. Binary mode keeps the bytes free of newline translation.
bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Exit status 2 marks a bad command line, apart from the 1 that main returns for a failed run.
int Usage() {
  std::fputs("usage: tablepack --keys KEYS.json --output DIR SOURCE.json...\n"
             "       tablepack --keys KEYS.json --decode FILE\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path keysFile, output, decode;
  std::vector<fs::path> sources;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures i by reference, so taking a value also moves the loop past it and DIR is not read
    // as a source. An option at the end of the line yields an empty string.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--keys") keysFile = value();
    else if (a == "--output") output = value();
    else if (a == "--decode") decode = value();
    else if (a.rfind("--", 0) == 0) return Usage();
    else sources.emplace_back(a);
  }
  // Equal emptiness means both modes or neither were given: with --decode and --output both set,
  // false == false ends in usage.
  if (keysFile.empty() || (decode.empty() == output.empty())) return Usage();

  try {
    GEncrypt::KeyPair keys = tablepack::ReadKeys(keysFile).Table;
    if (!decode.empty()) {
      std::string text;
      if (!ReadFile(decode, text)) throw tablepack::PackError(decode.string() + ": cannot read");
      std::string json = tablepack::Decode(text, keys);
      std::cout << nlohmann::json::parse(json).dump(2) << "\n";
      return 0;
    }
    fs::create_directories(output);
    // Sources are handled in order and the first failure ends the run, leaving earlier tables
    // already written.
    for (const fs::path& source : sources) {
      std::string text;
      if (!ReadFile(source, text)) throw tablepack::PackError(source.string() + ": cannot read");
      // The stem serves as table key and output name: a/Items.json gives key "Items" and
      // DIR/Items.txt.
      std::string key = source.stem().string();
      std::string encoded = tablepack::Encode(tablepack::Payload(text, key, source.filename().string()), keys);
      fs::path target = output / (key + ".txt");
      fs::path temp = target;
      temp += ".tmp";
      {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << encoded;
        if (!out) throw tablepack::PackError(target.string() + ": cannot write");
      }
      fs::rename(temp, target);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tablepack: %s\n", e.what());
    return 1;
  }
  return 0;
}
