// rirezod-make-examples FOLDER: writes the project's sample drawings into
// FOLDER (examples/ of the project, by scripts/make-examples.sh).
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "ExampleSets.h"

// Returns 2 for a wrong call and 1 at the first failure, leaving files already written in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: rirezod-make-examples FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const rirezod::examples::TExampleFile& file : rirezod::examples::ExampleFiles()) {
      const std::filesystem::path path = folder / file.Name;
      // Binary mode keeps the line feeds as they are on Windows.
      std::ofstream out(path, std::ios::binary);
      out << rirezod::examples::DrawingText(file.Make());
      // Closing flushes the buffer, so the check must come afterwards to notice a write that fails
      // only then.
      out.close();
      if (!out) {
        std::cerr << "Cannot write " << path.string() << "\n";
        return 1;
      }
      std::cout << path.string() << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
