#include "faultline/LookupMessage.h"

#include <locale.h>
#include <string.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <limits>

std::string CleanMessage(std::string text) {
  std::string cleaned;
  cleaned.reserve(text.size());
  for (char c : text) {
    if (c == '\n') continue;
    cleaned.push_back(c == '\r' ? ' ' : c);
  }
  return cleaned;
}

std::optional<std::string> LookupMessage(std::uint32_t code) {
  if (code > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const int errorNumber = static_cast<int>(code);
  // strerrordesc_np answers "is this a real error number" without the "Unknown error
  // N" text strerror makes up for every other value.
  if (strerrordesc_np(errorNumber) == nullptr) return std::nullopt;
  // The translated text comes from the locale the program runs in (set from the
  // environment at start). strerror_l must not be given LC_GLOBAL_LOCALE itself,
  // so work on a copy of it.
  locale_t current = duplocale(LC_GLOBAL_LOCALE);
  std::string text;
  if (current != locale_t(0)) {
    text = strerror_l(errorNumber, current);
    freelocale(current);
  } else {
    text = strerrordesc_np(errorNumber);
  }
  return CleanMessage(std::move(text));
}

std::vector<TCodeRow> ErrorCodeList(std::uint32_t end) {
  std::vector<TCodeRow> rows;
  for (std::uint32_t code = 0; code < end; ++code) {
    if (auto message = LookupMessage(code)) rows.push_back({std::to_string(code) + " ", std::move(*message)});
  }
  return rows;
}

std::uint32_t ParseErrorCode(const std::string& text) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    // Once past 32 bits the value stays just past them, however many digits follow.
    value = std::min(value * 10 + static_cast<std::uint64_t>(c - '0'), kLargest + 1);
  }
  return static_cast<std::uint32_t>(std::min(value, kLargest));
}
