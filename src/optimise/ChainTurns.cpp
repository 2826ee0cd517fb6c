#include "optimise/ChainTurns.h"

#include <algorithm>

namespace rirezod {
namespace {

/// Runs `call` for `chain`; false when it throws.
template <typename TCall>
bool Survives(TCall&& call, int chain) {
  try {
    return call(chain);
  } catch (...) {
    return false;
  }
}

}  // namespace

void RunChainsInTurns(const std::vector<int>& chains, const std::function<void(int chain)>& build,
                      const std::function<bool(int chain)>& turn) {
  const auto built = [&build](int chain) {
    build(chain);
    return true;
  };
  std::vector<int> running;
  for (const int chain : chains) {
    if (Survives(built, chain)) running.push_back(chain);
  }
  while (!running.empty()) {
    std::erase_if(running, [&turn](int chain) { return !Survives(turn, chain); });
  }
}

}  // namespace rirezod
