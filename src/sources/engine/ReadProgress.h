#pragma once
// How the device readers report a long read: after each block, the bytes read so far and
// the bytes asked for. The handler answers false to stop; the reader then raises
// EReadCancelled and leaves nothing half-read behind.
#include <cstdint>
#include <functional>
#include <stdexcept>

using TReadProgress = std::function<bool(uint64_t Done, uint64_t Total)>;

class EReadCancelled : public std::runtime_error {
 public:
  EReadCancelled() : std::runtime_error("The read was cancelled.") {}
};

// Calls Progress (when there is one) and raises EReadCancelled when it says stop.
inline void ReportRead(const TReadProgress& Progress, uint64_t Done, uint64_t Total) {
  if (Progress && !Progress(Done, Total)) throw EReadCancelled();
}
