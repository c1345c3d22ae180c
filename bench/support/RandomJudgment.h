// The judgments of the combination and recalculation benchmarks, drawn from
// a generator the caller seeds.
#pragma once
#include <random>

// A judgment as a participant gives it: 1 to 9 either way, at random.
inline float randomJudgment(std::mt19937 &gen) {
    std::uniform_int_distribution<int> scale(1, 9);
    std::bernoulli_distribution invert(0.5);
    const float v = float(scale(gen));
    return invert(gen) ? 1.0f / v : v;
}
