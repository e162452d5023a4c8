#pragma once
// libFuzzer's coverage counters (one byte an edge, laid by the instrumentation
// into the linker's section __sancov_cntrs) held across work of the target
// that is not the input's own: the counts of that work are forgotten.
//
// A client target puts the client back into its starting state after every
// input, through the client's own paths. That work is much the same for
// every input, yet every edge it reached became a feature that libFuzzer
// looked up after each input, and again for every new input as it noted the
// edges seen (the map's seeds reached 30,500 edges with it and 27,100 without).
// Held, the features of an input are those its bytes reached. The work still
// runs under the sanitizers, in the same call: a fault there is found and
// blamed on the input it follows.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace fuzz {

// The counters of the whole program (empty in a build without them), from
// CoverageHold.cpp: a source that the instrumentation leaves alone, for it
// names the section's ends as the instrumented sources do.
std::span<uint8_t> CoverageCounters();

class CoverageHold {
 public:
  // Runs work and puts the counters back as they were before it.
  template <class Work>
  void Run(Work&& work) {
    const std::span<uint8_t> counters = CoverageCounters();
    uint8_t* const begin = counters.data();
    const size_t size = counters.size();
    saved_.resize(size);
    if (size) std::memcpy(saved_.data(), begin, size);
    work();
    if (size) std::memcpy(begin, saved_.data(), size);
  }

 private:
  std::vector<uint8_t> saved_;
};

}  // namespace fuzz
