#pragma once
// Input/output error of the raw device readers: a message for the user and, where the
// system reported one, its errno code (0 otherwise).
#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(const std::string& Message, int ErrorCode = 0)
      : std::runtime_error(Message), FErrorCode(ErrorCode) {}

  int ErrorCode() const { return FErrorCode; }

 private:
  int FErrorCode;
};
