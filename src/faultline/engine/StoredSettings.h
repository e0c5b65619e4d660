#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "faultline/engine/FaultlineSettings.h"

// One stored value as text by its key ("DeskTop/Window/Top"), nothing when missing.
using TStoredValue = std::function<std::optional<std::string>(std::string_view key)>;

// A stored number: blanks around it, an optional sign and decimal digits. Nothing for
// any other text and for a number beyond 64 bits.
std::optional<std::int64_t> ParseStoredNumber(std::string_view text);

// Every field of the window options from the store, each with its default where it
// is missing or unreadable: the signed fields must fit 32 bits, Error may be stored
// signed or unsigned (both name the same 32 bits), Save and TopMost read as 0 or 1.
// The position is taken as stored; pulling it onto the desktop is the caller's.
FaultlineSettings ReadStoredSettings(const TStoredValue& value);
