#pragma once
// The calculator's one error type: every failure of an evaluation (syntax, unknown
// names, name conflicts, arithmetic faults) ends in it, so a caller that catches
// ECalculate has caught everything the calculator can report. The message is UTF-8.
#include <stdexcept>
#include <string>

class ECalculate : public std::runtime_error {
 public:
  explicit ECalculate(const std::string& Message) : std::runtime_error(Message) {}
};
