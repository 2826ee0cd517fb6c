/*
 * Raises the error for a value that fits no cell, naming it.
 */
#include "placement/CellMath.h"

#include <stdexcept>
#include <string>

namespace rirezod {

void ThrowCellOutOfRange(double value) {
  throw std::out_of_range("raster coordinate " + std::to_string(value) + " out of range");
}

}  // namespace rirezod
