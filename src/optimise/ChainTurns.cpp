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

void RunChainsInTurns(std::vector<int> chains, const std::function<void(int chain)>& build,
                      const std::function<bool(int chain)>& turn) {
  const auto built = [&build](int chain) {
    build(chain);
    return true;
  };
  // Filtered in place: nothing here allocates, so nothing here can fail.
  std::erase_if(chains, [&built](int chain) { return !Survives(built, chain); });
  while (!chains.empty()) {
    std::erase_if(chains, [&turn](int chain) { return !Survives(turn, chain); });
  }
}

}  // namespace rirezod
