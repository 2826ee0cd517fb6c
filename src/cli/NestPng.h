// The result view as a PNG file, for looking at a nesting without the window.
#pragma once

#include <filesystem>

#include "cli/NestCommandLine.h"
#include "model/NestTypesAndVars.h"

namespace rirezod {

/// Writes the result view of `state` to `file` as a PNG of `size` pixels:
/// fully drawn and fitted to the sheets that hold placed shapes, white, the
/// sheets framed in red, the objects in their preview colours, as a window
/// with a result view of that size shows it. The file is written as a save
/// is (TSafeFileWriter): a failed write leaves no partial file and keeps an
/// existing one. Returns false when the file could not be written. Marks the
/// sheets' HasShape. Needs no display.
[[nodiscard]] bool WriteResultPng(TNestEngineState& state, const std::filesystem::path& file,
                                  TPngSize size);

}  // namespace rirezod
