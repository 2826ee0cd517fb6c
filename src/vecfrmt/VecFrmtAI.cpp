#include "vecfrmt/VecFrmtAI.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "vecfrmt/AILines.h"
#include "vecfrmt/AIOperators.h"
#include "vecfrmt/AIPaths.h"
#include "vecfrmt/AIReaderState.h"
#include "vecfrmt/AIShapeBuilder.h"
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
void ProcessAILine(TAIReaderState& reader, TAIShapeBuilder& shapes, std::string_view line) {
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
bool ReadLines(TNestEngineState& state, TAIReaderState& reader, TAIShapeBuilder& shapes,
               std::istream& in, std::uint64_t size, TNestHost& host) {
  std::vector<char> block(std::clamp<std::uint64_t>(size + 1, 4096, kLargestBlock));
  TAILineSplitter splitter;
  TAIReadProgress progress(state, host, size);
  const auto onLine = [&](std::string_view line, std::uint64_t counter) {
    ProcessAILine(reader, shapes, line);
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

/// The finishing part of the progress: Trunc((i − 1) × 30 / count + 70) for
/// every shape i, reported once the shape is built.
class TAIFinishProgress {
 public:
  TAIFinishProgress(TNestEngineState& state, TNestHost& host, int count)
      : state_(state), host_(host), count_(count) {}

  void Update(int built) {
    for (; reported_ < built; ++reported_) {
      SetProgressPosition(state_, host_, static_cast<int>(std::trunc(reported_ * 30.0 / count_ + 70)));
    }
  }

 private:
  TNestEngineState& state_;
  TNestHost& host_;
  int count_;
  int reported_ = 0;
};

/// How a load ended.
enum class TAIReadOutcome { Read, Refused, ReadError };

/// Reads the lines and builds the shapes from them, on a second thread when
/// asked; every host call stays on the calling thread. The shape list is
/// complete only when the outcome is Read.
TAIReadOutcome ReadAndBuild(TNestEngineState& state, TAIReaderState& reader, std::istream& in,
                            std::uint64_t size, TNestHost& host, TAIReadThreads threads) {
  TAIShapeBuilder shapes(state.NestShapes, state.DrawingBounds.Rect, threads == TAIReadThreads::Two);
  if (!ReadLines(state, reader, shapes, in, size, host)) return TAIReadOutcome::ReadError;
  if (reader.Refused) return TAIReadOutcome::Refused;
  TAIFinishProgress progress(state, host, shapes.ObjectCount());
  shapes.Finish([&](int built) { progress.Update(built); });
  return TAIReadOutcome::Read;
}

/// The drawing's bounds as a box, once its rectangle has taken in every shape.
void SetDrawingBox(TDrawingBounds& bounds) {
  bounds.X = bounds.Rect.Left;
  bounds.Y = bounds.Rect.Bottom;
  bounds.Width = bounds.Rect.Right - bounds.Rect.Left;
  bounds.Height = bounds.Rect.Top - bounds.Rect.Bottom;
}

/// Reads the opened drawing into the cleared model and reports the outcome.
void ReadDrawing(TNestEngineState& state, std::istream& in, std::uint64_t size, TNestHost& host,
                 TAIReadThreads threads) {
  TAIReaderState reader;  // its point buffer goes with it on every exit
  ReserveShapes(state.NestShapes, size);
  TAIReadOutcome outcome = TAIReadOutcome::Read;
  try {
    outcome = ReadAndBuild(state, reader, in, size, host, threads);
  } catch (...) {
    // Shapes cut short (memory ran out) are no drawing: none of them stays.
    ClearShapes(state);
    throw;
  }
  if (outcome != TAIReadOutcome::Read) {
    // A drawing cut short is no drawing: none of the shapes read so far stays.
    ClearShapes(state);
    SetProgressPosition(state, host, 0);
    host.ShowMessage(std::string(outcome == TAIReadOutcome::Refused ? AIFormatErrorText : AIReadErrorText));
    return;
  }
  if (state.NestShapes.Count > 0) SetDrawingBox(state.DrawingBounds);
  SetProgressPosition(state, host, 0);
  if (!reader.FormatRecognised) host.ShowMessage(std::string(AIFormatErrorText));
}

std::uint64_t FileSize(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

void LoadAIFile(TNestEngineState& state, const std::filesystem::path& file, TNestHost& host,
                TAIReadThreads threads) {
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
  ReadDrawing(state, in, FileSize(file), host, threads);
}

void LoadAIStream(TNestEngineState& state, std::istream& in, std::uint64_t size, TNestHost& host,
                  TAIReadThreads threads) {
  ClearShapes(state);
  ReadDrawing(state, in, size, host, threads);
}

}  // namespace rirezod
