#pragma once
// Bytes that lie in a file can reach another file without passing through memory: the kernel
// copies them from one descriptor to the other. A copier is handed the descriptor to read,
// where the bytes start in it (given explicitly: no file position is used or moved) and how
// many there are; it copies what it can and answers how many it copied. Fewer than asked,
// none included, leave the rest to be handed over as bytes.
#include <cstdint>
#include <functional>

using THexDescriptorCopy = std::function<int64_t(int Fd, int64_t Offset, int64_t Count)>;
