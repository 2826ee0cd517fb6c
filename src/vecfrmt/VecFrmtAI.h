// Adobe Illustrator 8 files: the reader that turns a drawing into the shape
// list. The reader is no PostScript interpreter: it knows a fixed set of path,
// colour, grouping and layer operators and skips everything else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string_view>

#include "model/NestHost.h"
#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Shown when the file to read does not exist or cannot be opened.
inline constexpr std::string_view AIOpenErrorText = "Ошибка открытия файла";
/// Shown when no header is found, or the drawing exceeds the model (a path of
/// more than 32767 points, more than 65535 objects).
inline constexpr std::string_view AIFormatErrorText = "Формат не поддерживается";
/// Shown when reading fails part way through the file.
inline constexpr std::string_view AIReadErrorText = "Ошибка чтения файла";

/// Reads the Illustrator drawing `file` into state.NestShapes, one shape per
/// ungrouped path, top-level group or top-level compound path, and sets
/// DrawingBounds. A missing file shows AIOpenErrorText and changes nothing.
/// Otherwise the previous shapes and results are gone whatever the outcome:
/// an unsupported or refused file shows AIFormatErrorText, a read error
/// AIReadErrorText, and both leave the shape list empty. Progress runs from 0
/// to 70 while reading, towards 100 while finishing, and ends at 0. Reads
/// the file once in large blocks; throws only std::bad_alloc.
void LoadAIFile(TNestEngineState& state, const std::filesystem::path& file, TNestHost& host);

/// The same for a drawing already open as a binary stream: clears the model,
/// then reads `in` to its end. `size` is the stream's length in bytes, used
/// only for the progress (0: no progress while reading).
void LoadAIStream(TNestEngineState& state, std::istream& in, std::uint64_t size, TNestHost& host);

}  // namespace rirezod
