#pragma once
// A run of the quantity engine as a window makes it, for the quantity benchmarks: with
// one batch held for the whole run (the totals windows, the calculation sheet), or
// without (each call on its own), and the digest of its results.
#include "quantity/engine.h"
#include "quantity_digest.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace tvbench {

enum class Run { NoBatch = 0, Batch = 1 };

// Holds a batch for its lifetime when the run asks for one.
struct RunScope {
    explicit RunScope(Run run)
    {
        if (run == Run::Batch)
            batch.emplace();
    }
    std::optional<tv::SuryoBatch> batch;
};

// The run a benchmark's argument names (batch:1 or batch:0).
inline Run RunOf(const benchmark::State& state) { return static_cast<Run>(state.range(0)); }

} // namespace tvbench
