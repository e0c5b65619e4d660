#pragma once
// How a long scan over a byte span reports where it is and learns that it should stop.
// The scan calls the handler with the position it has reached every ScanProgressStep
// positions (never per byte, so the handler may process window messages); a handler that
// returns false ends the scan after the current step.
#include <cstdint>
#include <functional>

using TScanProgress = std::function<bool(int64_t Position)>;

constexpr int64_t ScanProgressStep = 4096;
