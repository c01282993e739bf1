// contentgen SOURCE_DIR OUT_DIR: writes the game's generated scenes, templates and routes.
#include <cstdio>
#include <exception>

#include "ContentGenerator.h"
#include "Description.h"

// Generation from SOURCE_DIR finishes before WriteAll starts on OUT_DIR, so an exception while
// generating leaves the output untouched by it; exits 2 on a wrong argument count and 1 on a
// caught exception.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contentgen SOURCE_DIR OUT_DIR\n");
    return 2;
  }
  try {
    contentgen::WriteAll(contentgen::GenerateAll(argv[1]), argv[2]);
  } catch (const contentgen::DescriptionError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contentgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
