#include "vecfrmt/VecFrmtAI.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "vecfrmt/AIFinish.h"
#include "vecfrmt/AILines.h"
#include "vecfrmt/AIOperators.h"
#include "vecfrmt/AIPaths.h"
#include "vecfrmt/AIReaderState.h"
#include "vecfrmt/AITokens.h"

namespace rirezod {
namespace {

/// Reading covers the progress from 0 to this; the finishing pass the rest.
constexpr std::uint64_t kReadingProgressEnd = 70;
constexpr std::uint64_t kLargestBlock = 1 << 20;

/// The progress while reading, Trunc(counter × 70 / size). The position is
/// recomputed only when the counter reaches the next change, so the cost per
/// line is one comparison.
class TAIReadProgress {
 public:
  TAIReadProgress(TNestEngineState& state, TNestHost& host, std::uint64_t size)
      : state_(state), host_(host), size_(size),
        nextChange_(size == 0 ? std::numeric_limits<std::uint64_t>::max() : 0) {}

  void Update(std::uint64_t counter) {
    if (counter < nextChange_) return;
    // Split so that counter × 70 cannot overflow.
    const std::uint64_t position = std::min(
        counter / size_ * kReadingProgressEnd + counter % size_ * kReadingProgressEnd / size_,
        kReadingProgressEnd);
    if (static_cast<int>(position) != state_.ProgressPosition) {
      SetProgressPosition(state_, host_, static_cast<int>(position));
    }
    nextChange_ = position == kReadingProgressEnd
                      ? std::numeric_limits<std::uint64_t>::max()
                      : ((position + 1) * size_ + kReadingProgressEnd - 1) / kReadingProgressEnd;
  }

 private:
  TNestEngineState& state_;
  TNestHost& host_;
  std::uint64_t size_;
  std::uint64_t nextChange_;  ///< the first counter at which the position moves
};

/// One line: its operators are applied from the last to the first, each by
/// the layer, colour and path handlers in this order.
void ProcessAILine(TAIReaderState& reader, TNestRecords& shapes, std::string_view line) {
  if (!AILineWantsTokens(reader, line)) return;
  TAITokenLine tokens(line);
  while (!tokens.EndOfLine()) {
    const TAIToken token = tokens.PopToken();
    if (token.IsNumber || tokens.EndOfLine()) continue;  // numbers no operator takes
    const TAIOperator op = ClassifyAIOperator(token.Text);
    LayerHandler(reader, tokens, op);
    ColourHandler(reader, tokens, op);
    PathHandler(reader, shapes, tokens, op);
    if (reader.Refused) return;
  }
}

/// Reads every line of `in`; false on a read error. Stops early when the
/// drawing is refused.
bool ReadLines(TNestEngineState& state, TAIReaderState& reader, std::istream& in,
               std::uint64_t size, TNestHost& host) {
  std::vector<char> block(std::clamp<std::uint64_t>(size + 1, 4096, kLargestBlock));
  TAILineSplitter splitter;
  TAIReadProgress progress(state, host, size);
  const auto onLine = [&](std::string_view line, std::uint64_t counter) {
    ProcessAILine(reader, state.NestShapes, line);
    progress.Update(counter);
    return !reader.Refused;
  };
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    if (in.bad()) return false;
    const auto count = static_cast<std::size_t>(in.gcount());
    if (!splitter.Feed(std::string_view(block.data(), count), onLine)) break;
  }
  return true;
}

/// The fewest bytes that make an object: a start point, a second point and
/// a painting operator ("0 0 m 0 0 l f").
constexpr std::uint64_t kSmallestObjectBytes = 13;

/// Room for every object a file of `size` bytes can hold, so that the list
/// never moves its large records while it grows. Room that no object takes
/// is never written, and so costs address space, not memory.
void ReserveShapes(TNestRecords& shapes, std::uint64_t size) {
  const std::uint64_t most = std::min<std::uint64_t>(size / kSmallestObjectBytes,
                                                     std::numeric_limits<Word>::max());
  shapes.Shape.reserve(static_cast<std::size_t>(most) + 1);  // element 0 stays unused
}

/// Reads the opened drawing into the cleared model and reports the outcome.
void ReadDrawing(TNestEngineState& state, std::istream& in, std::uint64_t size, TNestHost& host) {
  TAIReaderState reader;  // its point buffer goes with it on every exit
  ReserveShapes(state.NestShapes, size);
  const bool read = ReadLines(state, reader, in, size, host);
  if (!read || reader.Refused) {
    // Shapes read so far never had their finishing pass: none of them stays.
    ClearShapes(state);
    SetProgressPosition(state, host, 0);
    host.ShowMessage(std::string(read ? AIFormatErrorText : AIReadErrorText));
    return;
  }
  StoreObjectSubpaths(reader, state.NestShapes);
  FinishLoadedShapes(state, host);
  SetProgressPosition(state, host, 0);
  if (!reader.FormatRecognised) host.ShowMessage(std::string(AIFormatErrorText));
}

std::uint64_t FileSize(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

void LoadAIFile(TNestEngineState& state, const std::filesystem::path& file, TNestHost& host) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    host.ShowMessage(std::string(AIOpenErrorText));
    return;
  }
  ClearShapes(state);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    host.ShowMessage(std::string(AIOpenErrorText));
    return;
  }
  ReadDrawing(state, in, FileSize(file), host);
}

void LoadAIStream(TNestEngineState& state, std::istream& in, std::uint64_t size, TNestHost& host) {
  ClearShapes(state);
  ReadDrawing(state, in, size, host);
}

}  // namespace rirezod
