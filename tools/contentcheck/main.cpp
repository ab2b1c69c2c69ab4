// Proves the content package hangs together: every reference of the tables resolves and every
// row is usable by the code that reads it.
//
//   contentcheck --content DIR --expected-missing FILE [--stamp FILE]
// Exit status 0 when no problem is found (the stamp is then written), 1 with the problems listed,
// 2 on bad arguments or an unreadable expected-missing list.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "ContentChecker.h"

int main(int argc, char** argv) {
  std::filesystem::path content, expected, stamp;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string value = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--content") content = value, ++i;
    else if (a == "--expected-missing") expected = value, ++i;
    else if (a == "--stamp") stamp = value, ++i;
    else {
      std::fprintf(stderr, "usage: contentcheck --content DIR --expected-missing FILE [--stamp FILE]\n");
      return 2;
    }
  }
  if (content.empty() || expected.empty()) {
    std::fprintf(stderr, "usage: contentcheck --content DIR --expected-missing FILE [--stamp FILE]\n");
    return 2;
  }
  contentcheck::ContentChecker checker(content);
  try {
    checker.LoadExpectedMissing(expected);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contentcheck: %s\n", e.what());
    return 2;
  }
  checker.Run();
  const size_t problems = checker.Problems().size();
  if (problems > 0) {
    std::cerr << "contentcheck: " << problems << " problem" << (problems == 1 ? "" : "s") << " in " << content.string()
              << ":\n" << checker.Report();
    return 1;
  }
  std::cout << "contentcheck: the content is consistent\n" << checker.Report();
  if (!stamp.empty()) std::ofstream(stamp) << "ok\n";
  return 0;
}
