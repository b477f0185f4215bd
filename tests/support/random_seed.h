// The random tests' seed and length: printed by each test, TORUS_RANDOM_SEED
// replays a seed, TORUS_RANDOM_STEPS sets the number of steps.
#ifndef TESTS_RANDOM_SEED_H
#define TESTS_RANDOM_SEED_H

#include <cstdlib>
#include <random>

inline unsigned long long seedFromEnvironment() {
    const char *text = std::getenv("TORUS_RANDOM_SEED");
    if (text && *text) {
        return std::strtoull(text, nullptr, 10);
    }
    return std::random_device{}();
}

inline int stepsFromEnvironment(int defaultSteps) {
    const char *text = std::getenv("TORUS_RANDOM_STEPS");
    return text && *text ? std::atoi(text) : defaultSteps;
}

#endif
