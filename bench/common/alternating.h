// Times a computation beside a hand-written one that gives the same result. The two take
// turns going first, so neither always runs on a cache the other has warmed.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace yavbench {

struct PairTimes {
  double subjectNs = 0;
  double handNs = 0;
};

// The manual iteration time is the subject's alone. keep() runs after each pair, before the
// memory clobber, to keep results the optimiser could otherwise drop.
template <class Subject, class Hand, class Keep>
PairTimes TimeAlternating(benchmark::State& state, Subject runSubject, Hand runHand, Keep keep) {
  using Clock = std::chrono::steady_clock;
  PairTimes t;
  bool handFirst = false;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (handFirst) runHand(); else runSubject();
    const auto t1 = Clock::now();
    if (handFirst) runSubject(); else runHand();
    const auto t2 = Clock::now();
    const double first = std::chrono::duration<double, std::nano>(t1 - t0).count();
    const double second = std::chrono::duration<double, std::nano>(t2 - t1).count();
    t.subjectNs += handFirst ? second : first;
    t.handNs += handFirst ? first : second;
    state.SetIterationTime((handFirst ? second : first) * 1e-9);
    handFirst = !handFirst;
    keep();
    benchmark::ClobberMemory();
  }
  return t;
}

template <class Subject, class Hand>
PairTimes TimeAlternating(benchmark::State& state, Subject runSubject, Hand runHand) {
  return TimeAlternating(state, runSubject, runHand, [] {});
}

}  // namespace yavbench
