// Block capitals for the sample drawings' cut lettering: straight strokes and
// rounded corners, the counters of A, B, D, O, P and R as holes.
#pragma once

#include <string_view>
#include <vector>

#include "ExamplePath.h"

namespace rirezod::examples {

/// The letters there are: A B C D E F G H I K L M N O P R S T U V X Y Z.
inline constexpr std::string_view LetterSet = "ABCDEFGHIKLMNOPRSTUVXYZ";

/// A letter at `height` points of cap height with its lower-left corner at
/// `origin`: the outline first (counter-clockwise), then its counters
/// (clockwise). Throws std::out_of_range for a letter outside LetterSet.
[[nodiscard]] std::vector<TSubpath> LetterContours(char letter, double height, TPoint origin);

/// The letter's advance at `height` points of cap height: its width and the
/// space after it.
[[nodiscard]] double LetterAdvance(char letter, double height);

/// The width of `word` set at `height` points: from its first letter's left
/// edge to its last letter's right edge.
[[nodiscard]] double WordWidth(std::string_view word, double height);

}  // namespace rirezod::examples
