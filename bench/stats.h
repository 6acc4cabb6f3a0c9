// Timing and summary helpers shared by the benchmark programs.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline double NowMs() {
  static const double ticksPerMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / ticksPerMs;
}

// Nearest-rank percentile (p in 0..100) of the samples; 0 for none.
inline double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  auto rank = static_cast<std::size_t>(p / 100.0 * static_cast<double>(samples.size()) + 0.999999);
  rank = std::clamp<std::size_t>(rank, 1, samples.size());
  return samples[rank - 1];
}

inline double Median(const std::vector<double>& samples) { return Percentile(samples, 50); }

// The colour bench_minimal paints its client area; bench_startup waits for it.
constexpr COLORREF kMinimalColor = RGB(0x30, 0xA0, 0x70);

// The board's client area: where and how big the main window's definition puts it at 96 dpi.
constexpr int kBoardClientLeft = 93, kBoardClientTop = 61, kBoardClientWidth = 641, kBoardClientHeight = 480;

}  // namespace bench
