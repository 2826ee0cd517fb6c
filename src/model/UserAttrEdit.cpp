/*
 * Edits one nibble of a shape's attribute word: the set bits of the tag pick the nibble, and
 * setting the container value in one shape clears that nibble in the others.
 */
#include "model/UserAttrEdit.h"

#include <cassert>

namespace rirezod {

Integer UserAttrKeepMask(Integer tag) {
  assert(tag > 0 && tag <= 0xFFFF);
  if ((tag & 0x000F) != 0) return 0xFFF0;
  if ((tag & 0x00F0) != 0) return 0xFF0F;
  if ((tag & 0x0F00) != 0) return 0xF0FF;
  return 0x0FFF;
}

bool UserAttrEntryTicked(Integer userAttr, Integer tag) {
  // For tag 0x0020 the mask is 0xFF0F, which leaves 0x00F0 here; a userAttr of 0x1021 then yields
  // 0x0020 and shows the tick.
  const Integer nibble = 0xFFFF & ~UserAttrKeepMask(tag);
  return (userAttr & nibble) == tag;
}

void SetUserAttrEntry(TNestRecords& shapes, int k, Integer tag, bool ticked) {
  assert(k >= 1 && k <= shapes.Count);
  Integer& attr = shapes.Shape[k].UserAttr;
  // The mask has no bits above 15, so the word drops them here.
  attr = (attr & UserAttrKeepMask(tag)) | (ticked ? tag : 0);
  if ((attr & UserAttrContainerMask) != UserAttrContainer) return;
  for (Integer i = 1; i <= shapes.Count; ++i) {
    if (i != k) shapes.Shape[i].UserAttr &= ~UserAttrContainerMask;
  }
}

}  // namespace rirezod
