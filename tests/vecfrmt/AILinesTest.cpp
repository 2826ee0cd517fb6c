/*
 * Tests the first stages of reading a drawing: finding control bytes, cutting the byte stream into
 * lines, and deciding which lines are to be split into tokens. The splitter carries an unfinished
 * line from one block to the next and hands finished ones to a callback with a running byte
 * counter. The line filter likewise keeps its place in a TAIReaderState, so what it answers for a
 * line depends on the lines before it.
 */
#include "vecfrmt/AILines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rirezod {
namespace {

using TLines = std::vector<std::pair<std::string, std::uint64_t>>;

/// The lines and counters the splitter gives for `bytes` fed in blocks of `blockSize`.
TLines Split(const std::string& bytes, std::size_t blockSize) {
  // One splitter takes all the blocks, since a line cut by a block's end is completed by the next
  // Feed.
  TAILineSplitter splitter;
  TLines lines;
  // `blockSize` must not be 0, or the loop would never advance. The last block may be shorter, as
  // substr stops at the end.
  for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
    splitter.Feed(std::string_view(bytes).substr(at, blockSize),
                  [&](std::string_view line, std::uint64_t counter) {
                    // The line is copied because a string_view does not keep its bytes alive after
                    // the call.
                    lines.emplace_back(std::string(line), counter);
                    return true;
                  });
  }
  return lines;
}

TEST(FindControlByte, FindsTheFirstByteBelow32AtEveryPositionAndValue) {
  for (int value = 0; value < 256; ++value) {
    for (std::size_t at = 0; at < 20; ++at) {
      std::string bytes(20, 'a');
      bytes[at] = static_cast<char>(value);
      const char* found = FindControlByte(bytes.data(), bytes.data() + bytes.size());
      // Bytes from 128 up are negative where char is signed, yet must not count as below 32. With
      // no control byte, the end pointer is expected.
      const std::size_t expected = value < 32 ? at : bytes.size();
      ASSERT_EQ(static_cast<std::size_t>(found - bytes.data()), expected)
          << "byte " << value << " at " << at;
    }
  }
}

TEST(TAILineSplitter, EveryControlByteEndsALineAndTheUnendedLastLineIsDropped) {
  // The counter is the number of bytes consumed, line end included: "a" and its \r make 2, and the
  // \n then ends an empty line at 3. The literal is split after \x01 because the e would otherwise
  // be read as a further hex digit.
  const TLines lines = Split("a\r\nbb\tc\rd\x01" "e\nlast", 1000);
  const TLines expected = {{"a", 2}, {"", 3}, {"bb", 6}, {"c", 8}, {"d", 10}, {"e", 12}};
  EXPECT_EQ(lines, expected);
}

TEST(TAILineSplitter, GivesTheSameLinesWhateverTheBlockSize) {
  std::string bytes;
  // Lines vary in length and every third one ends in \r\n, so the small blocks below cut inside
  // lines and also between \r and \n.
  for (int i = 0; i < 40; ++i) bytes += std::string(i % 7, 'x') + std::to_string(i) + (i % 3 ? "\n" : "\r\n");
  const TLines whole = Split(bytes, bytes.size());
  for (std::size_t blockSize = 1; blockSize < 24; ++blockSize) {
    SCOPED_TRACE(blockSize);
    EXPECT_EQ(Split(bytes, blockSize), whole);
  }
}

TEST(TAILineSplitter, StopsWhenTheLineHandlerSaysSo) {
  TAILineSplitter splitter;
  int calls = 0;
  const bool more = splitter.Feed("1\n2\n3\n", [&](std::string_view, std::uint64_t) {
    // The second call returns false, so the third line is never handed over and Feed itself
    // returns false.
    return ++calls < 2;
  });
  EXPECT_FALSE(more);
  EXPECT_EQ(calls, 2);
}

TEST(AILineWantsTokens, RecognisesTheHeaderOnlyFromTwelveCharactersOrTheBinaryMark) {
  struct Case {
    const char* name;
    std::string line;
    bool recognised;
  };
  const Case cases[] = {
      {"PostScript header with a version", "%!PS-Adobe-3.0", true},
      {"exactly twelve characters", "%!PS-Adobe-3", true},
      {"eleven characters", "%!PS-Adobe-", false},
      {"binary EPS mark", "\xC5\xD0\xD3\xC6", true},
      {"binary EPS mark with more bytes", "\xC5\xD0\xD3\xC6 ", true},
      {"three bytes of the mark", "\xC5\xD0\xD3", false},
      {"header not at the start", " %!PS-Adobe-3.0", false},
      {"other PostScript comment", "%!PS-Adobf-3.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh reader, because a recognised header stays recognised for the lines
    // that follow.
    TAIReaderState reader;
    (void)AILineWantsTokens(reader, c.line);
    EXPECT_EQ(reader.FormatRecognised, c.recognised);
  }
}

TEST(AILineWantsTokens, IgnoresLinesBeforeTheHeaderCommentsAndPrologAndSetup) {
  // One reader runs through the whole list, so the order matters. "%%EndProlog " with a trailing
  // blank does not end the prolog. A prolog opened inside the setup outlasts %%EndSetup, so "10 20
  // m" is refused until %%EndProlog comes.
  TAIReaderState reader;
  const std::pair<const char*, bool> lines[] = {
      {"10 20 m", false},          {"%!PS-Adobe-3.0", false}, {"10 20 m", true},
      {"%%BeginProlog", false},    {"10 20 m", false},        {"%%EndProlog ", false},
      {"10 20 m", false},          {"%%EndProlog", false},    {"%%BeginSetup", false},
      {"%%BeginProlog", false},    {"%%EndSetup", false},     {"10 20 m", false},
      {"%%EndProlog", false},      {"%AI5_ArtSize: 1 1", false}, {"", false},
      {"10 20 m", true},
  };
  for (const auto& [line, tokens] : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(AILineWantsTokens(reader, line), tokens);
  }
}

}  // namespace
}  // namespace rirezod
