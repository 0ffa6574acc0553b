// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace strativa {

// The one run-time error of the program. Every arithmetic overflow, subscript out of
// range, unreadable number or file fault raises it, and the one handler of the operation
// that can fail catches it.
class RuntimeError : public std::runtime_error {
  public:
    enum class Kind { Overflow, Subscript, BadNumber, File, Chart, Print };

    RuntimeError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}

    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

}  // namespace strativa
