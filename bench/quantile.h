#pragma once
// The q-quantile (0..1) of timings taken in a run; 0 when there are none.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

inline double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace bench
