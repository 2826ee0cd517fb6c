// Adobe Illustrator 8 files: the reader that turns a drawing into the shape
// list, and the writer that saves the nested result. The reader is no
// PostScript interpreter: it knows a fixed set of path, colour, grouping and
// layer operators and skips everything else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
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

/// The warning after a save that left objects out: this text, the number of
/// objects left out in decimal, then UnplacedWarningTail.
inline constexpr std::string_view UnplacedWarningHead = "Warning!\rNot all objects are nested!\r";
inline constexpr std::string_view UnplacedWarningTail = " object(s) skiped!";
/// The first line of the message of a failed save; the file and the reason
/// follow on lines of their own.
inline constexpr std::string_view SaveErrorHead = "File not saved!";

/// Whether a load builds the shapes on a second thread while the file is
/// read on the calling one (on the calling one alone when no thread can be
/// started). Both give the same model, progress and messages; the calling
/// thread makes every host call either way.
enum class TAIReadThreads { One, Two };

/// Reads the Illustrator drawing `file` into state.NestShapes, one shape per
/// ungrouped path, top-level group or top-level compound path, and sets
/// DrawingBounds. A missing file shows AIOpenErrorText and changes nothing.
/// Otherwise the previous shapes and results are gone whatever the outcome:
/// an unsupported or refused file shows AIFormatErrorText, a read error
/// AIReadErrorText, and both leave the shape list empty. Progress runs from 0
/// to 70 while reading, towards 100 while finishing, and ends at 0. Reads
/// the file once in large blocks; throws only std::bad_alloc, after
/// emptying the shape list.
void LoadAIFile(TNestEngineState& state, const std::filesystem::path& file, TNestHost& host,
                TAIReadThreads threads = TAIReadThreads::Two);

/// The same for a drawing already open as a binary stream: clears the model,
/// then reads `in` to its end. `size` is the stream's length in bytes, for
/// the progress and the room reserved for shapes (0: unknown, no progress
/// while reading).
void LoadAIStream(TNestEngineState& state, std::istream& in, std::uint64_t size, TNestHost& host,
                  TAIReadThreads threads = TAIReadThreads::Two);

/// Saves the result of the last run as the Illustrator 8 file `file`: one
/// compound path per placed shape, in shape order, holding the shape's Bézier
/// subpaths as read, turned by its OptimalAngle plus Place.a about its centre
/// and moved to its cell on its sheet where the run laid the sheet out, filled
/// with Original.Color. LoadAIFile reads the file back into one shape per
/// placed shape with the same subpaths, points (to the nearest 1/10000 mm)
/// and colour. The file is also a PostScript page of the sheets' extent
/// showing the shapes; unplaced shapes are left out.
/// Does nothing and returns false when no shape is loaded. The file is
/// written safely: a temporary file beside it replaces it only when complete,
/// so a failure (no permission, a full disk, a folder, a layout beyond
/// ±214748 mm) leaves no partial file, keeps an existing one as it was, shows
/// SaveErrorHead with the file and the reason through the host, and returns
/// false. After a save that left shapes out, shows the unplaced warning.
/// Preconditions: placed shapes are prepared and name an existing sheet;
/// throws std::out_of_range otherwise, writing nothing.
bool SaveResultAsAI(const TNestEngineState& state, const std::filesystem::path& file,
                    TNestHost& host);

/// How many shapes the last run left out (Place.placed false).
[[nodiscard]] int UnplacedCount(const TNestRecords& shapes);

/// The warning that `unplaced` objects were left out, as a save shows it.
[[nodiscard]] std::string UnplacedWarning(int unplaced);

}  // namespace rirezod
