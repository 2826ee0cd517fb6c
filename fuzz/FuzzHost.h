// The host of the fuzz targets: no window, no messages, never "Stop".
#pragma once

#include <string>

#include "model/NestHost.h"

namespace rirezod::fuzz {

class TSilentHost : public TNestHost {
 public:
  void ProgressChanged(int) override {}
  bool StopRequested() override { return false; }
  void ShapePlaced(int) override {}
  void ShowMessage(const std::string&) override {}
};

}  // namespace rirezod::fuzz
