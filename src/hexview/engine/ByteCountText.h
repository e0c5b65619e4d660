#pragma once
// A count of bytes as the messages write it, with a comma between groups of three digits
// ("3,221,225,472"), so that two sizes side by side read alike.
#include <cstdint>
#include <string>

std::string ByteCountText(int64_t Count);
