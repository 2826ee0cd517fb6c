// The chains one search thread runs: it builds them, then gives each a turn
// in rotation until none has steps left. A chain that fails, being built or
// on its turn (memory runs out, or the engine throws), drops out and the
// thread's other chains go on: each chain keeps only layouts the engine has
// accepted, so what the others find stays sound.
#pragma once

#include <functional>
#include <vector>

namespace rirezod {

/// Builds each chain of `chains` with `build`, then calls `turn` for each in
/// rotation; a chain leaves the rotation when its turn returns false.
/// Throws nothing: a chain whose build or turn throws is left out.
void RunChainsInTurns(std::vector<int> chains, const std::function<void(int chain)>& build,
                      const std::function<bool(int chain)>& turn);

}  // namespace rirezod
