// The committed sample drawings are the generator's output, byte for byte:
// the files are up to date and the generator gives the same text every time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ExampleSets.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ExampleFiles, TheCommittedFilesAreWhatTheGeneratorWrites) {
  for (const examples::TExampleFile& file : examples::ExampleFiles()) {
    SCOPED_TRACE(file.Name);
    const std::string generated = examples::DrawingText(file.Make());
    EXPECT_EQ(generated, examples::DrawingText(file.Make())) << "the generator is not repeatable";
    const std::string committed = ReadAll(test::Example(file.Name));
    ASSERT_FALSE(committed.empty()) << "no " << test::Example(file.Name);
    EXPECT_TRUE(committed == generated) << "examples/ is out of date: run scripts/make-examples.sh";
  }
}

TEST(ExampleFiles, StayWithinAFewHundredKilobytes) {
  std::uintmax_t total = 0;
  for (const examples::TExampleFile& file : examples::ExampleFiles()) {
    total += std::filesystem::file_size(test::Example(file.Name));
  }
  EXPECT_LT(total, 400u * 1024);
}

}  // namespace
}  // namespace rirezod
