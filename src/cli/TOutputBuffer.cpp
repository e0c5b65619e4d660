/*
 * Gathers bytes in memory and sends them to a descriptor when room runs out or on Flush;
 * destruction writes nothing, so the last bytes need a Flush.
 */
#include "cli/TOutputBuffer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

TOutputBuffer::TOutputBuffer(int Fd, size_t Capacity) : FFd(Fd), FBuffer(Capacity) {
  // Whatever the C library holds for the same descriptor goes first.
  std::fflush(stdout);
}

void TOutputBuffer::MakeRoom(size_t Count) {
  Flush();
  if (FBuffer.size() < Count) FBuffer.resize(Count);
}

void TOutputBuffer::Flush() {
  size_t done = 0;
  while (done < FUsed) {
    const ssize_t n = ::write(FFd, FBuffer.data() + done, FUsed - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Drops the unsent bytes, so a later Flush does not try them again.
      FUsed = 0;
      throw std::runtime_error(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
    done += static_cast<size_t>(n);
  }
  FUsed = 0;
}
