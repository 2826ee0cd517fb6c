// The PostScript prolog of a saved result: the Illustrator operators the
// result uses, defined as PostScript procedures, so that the file also prints,
// renders and converts to PDF as it stands.
#pragma once

#include <string>
#include <string_view>

namespace rirezod {

/// The name of the dictionary that holds the procedures; the setup opens it
/// and the trailer closes it.
inline constexpr std::string_view AIPrologDictionary = "RirezodAI";

/// The lines from "%%BeginProlog" to "%%EndProlog", both included, each ended
/// by a line feed. The reader skips all of them.
[[nodiscard]] const std::string& AIResultProlog();

}  // namespace rirezod
