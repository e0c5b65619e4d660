#pragma once
// How a range of document bytes is handed out without copying it: as a sequence of chunks
// in order, each valid only while the visitor runs. The visitor returns false to stop early.
#include <cstddef>
#include <cstdint>
#include <functional>

using THexChunkVisitor = std::function<bool(const uint8_t* Data, size_t Count)>;
