// How fast the last field of the largest parameter text is read, against a
// plain memchr pass over the same bytes. Prints figures; never fails.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/charset.h"
#include "host/fields.h"

namespace {

// The best of several rounds, in nanoseconds per call.
template <typename Work>
double Time(Work work) {
  double best = 1e30;
  for (int round = 0; round < 7; ++round) {
    constexpr int kCalls = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) {
      work();
      // The bytes might have changed: no call is hoisted out of the loop.
      asm volatile("" ::: "memory");
    }
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    if (spent.count() / kCalls < best) best = spent.count() / kCalls;
  }
  return best;
}

volatile size_t gSink;

}  // namespace

int main() {
  // 31,999 bytes, few separators: three long fields and a short last one.
  std::string parameter(10000, 'a');
  parameter += '|' + std::string(10000, 'b') + '|' + std::string(11992, 'c') + "|last";
  const auto* data = reinterpret_cast<const unsigned char*>(parameter.data());
  const int32_t size = static_cast<int32_t>(parameter.size());
  std::vector<char> buffer(256);

  const double field = Time([&] { gSink = ScanField(data, size, 4, 255, buffer.data(), kMacRomanToAnsi); });
  const double scan = Time([&] {
    size_t bars = 0;
    for (const unsigned char* p = data; (p = static_cast<const unsigned char*>(
                                             std::memchr(p, '|', static_cast<size_t>(data + size - p)))) != nullptr;
         ++p) {
      ++bars;
    }
    gSink = bars;
  });
  std::printf("last field of a %d-byte parameter: %.0f ns (%.1f GB/s); memchr pass: %.0f ns (%.1f GB/s); ratio %.2f\n",
              size, field, size / field, scan, size / scan, field / scan);
  return 0;
}
