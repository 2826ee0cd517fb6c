#include "optimise/ChainTurns.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <stdexcept>
#include <vector>

namespace rirezod {
namespace {

/// Chains that each take a number of turns, recording every turn in order.
struct TTurns {
  std::map<int, int> Quota;  ///< turns each chain takes, the last returning false
  std::vector<int> Order;

  bool Turn(int chain) {
    Order.push_back(chain);
    int taken = 0;
    for (const int c : Order) taken += c == chain ? 1 : 0;
    return taken < Quota[chain];
  }
};

TEST(ChainTurns, ChainsTakeTurnsInRotationUntilEachIsDone) {
  TTurns turns{{{4, 1}, {7, 2}, {9, 3}}, {}};
  std::vector<int> built;
  RunChainsInTurns({4, 7, 9}, [&built](int chain) { built.push_back(chain); },
                   [&turns](int chain) { return turns.Turn(chain); });
  EXPECT_EQ(built, (std::vector<int>{4, 7, 9}));
  EXPECT_EQ(turns.Order, (std::vector<int>{4, 7, 9, 7, 9, 9}));
}

TEST(ChainTurns, AChainThatFailsDropsOutAndTheOthersGoOn) {
  TTurns turns{{{0, 5}, {1, 5}, {2, 5}}, {}};
  const auto build = [](int chain) {
    if (chain == 1) throw std::bad_alloc();
  };
  const auto turn = [&turns](int chain) {
    const bool more = turns.Turn(chain);
    if (chain == 2 && turns.Order.size() > 3) throw std::runtime_error("the engine failed");
    return more;
  };
  RunChainsInTurns({0, 1, 2}, build, turn);
  // Chain 1 was never built, so it takes no turn; chain 2 fails on its
  // second turn; chain 0 takes all five of its own.
  EXPECT_EQ(turns.Order, (std::vector<int>{0, 2, 0, 2, 0, 0, 0}));
}

}  // namespace
}  // namespace rirezod
