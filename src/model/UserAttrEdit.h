// The object menu's edits of a shape's attribute word UserAttr: each entry
// stores its value in one nibble and leaves the other three alone, and at
// most one shape is the container.
#pragma once

#include "model/NestTypesAndVars.h"

namespace rirezod {

/// The mask that keeps the three nibbles of UserAttr that the entry storing
/// `tag` does not touch: FFF0 hex for a tag in bits 0–3, FF0F for bits 4–7,
/// F0FF for bits 8–11, 0FFF for bits 12–15. `tag` is one of the menu's tags
/// (1, 16..64, 256..1280, 4096).
[[nodiscard]] Integer UserAttrKeepMask(Integer tag);

/// Whether the entry storing `tag` shows a tick for `userAttr`: its nibble
/// holds exactly the entry's value.
[[nodiscard]] bool UserAttrEntryTicked(Integer userAttr, Integer tag);

/// Stores `tag` in its nibble of shape `k`'s UserAttr when `ticked`, clears
/// that nibble otherwise; the word keeps only its low 16 bits. A shape that
/// thereby becomes the container takes the container nibble from every other
/// shape, so at most one shape is the container. `k` is 1..shapes.Count.
void SetUserAttrEntry(TNestRecords& shapes, int k, Integer tag, bool ticked);

}  // namespace rirezod
