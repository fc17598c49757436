// The memory bound of this machine for a walk over arts: a pointer chase over nodes the size of
// the host's Art, allocated in creation order, visited in that order (as a document-order walk
// visits arts made one after another) and in a random order (as a walk over arts scattered in
// the heap). The rebuild's scan per art is compared with the sequential figure.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "BenchCases.h"
#include "model/Art.h"

namespace bench {

namespace {

struct Node {
    Node* next;
    unsigned char rest[sizeof(host::model::Art) - sizeof(Node*)];
};
static_assert(sizeof(Node) == sizeof(host::model::Art));

// Nodes linked in the order of `order`, the last back to the first.
Node* Link(std::vector<Node>& nodes, const std::vector<size_t>& order) {
    for (size_t i = 0; i < order.size(); ++i)
        nodes[order[i]].next = &nodes[order[(i + 1) % order.size()]];
    return &nodes[order[0]];
}

void Chase(benchmark::State& state, bool random) {
    const size_t count = static_cast<size_t>(state.range(0));
    std::vector<Node> nodes(count);
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    if (random) std::shuffle(order.begin(), order.end(), std::mt19937_64(12345));
    Node* node = Link(nodes, order);
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) node = node->next;
        benchmark::DoNotOptimize(node);
    }
    state.counters["nodes"] = static_cast<double>(count);
    state.counters["seconds_per_node"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ChaseSequential(benchmark::State& state) { Chase(state, false); }
void ChaseRandom(benchmark::State& state) { Chase(state, true); }

}  // namespace

BENCHMARK(ChaseSequential)
    ->Name("Chase/sequential")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ChaseRandom)
    ->Name("Chase/random")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace bench
