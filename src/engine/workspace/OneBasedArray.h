// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/workspace/RuntimeError.h"

namespace strativa {

// An array whose first index is 1. Every access is checked: an index outside 1..size()
// raises the run-time error instead of touching memory that is not there.
template <typename T>
class OneBasedArray {
  public:
    OneBasedArray() = default;
    explicit OneBasedArray(int size) { assign(size); }

    // Replaces the contents by `size` zero (value-initialised) elements.
    void assign(int size) {
        if (size < 0) {
            throw RuntimeError(RuntimeError::Kind::Subscript, "negative array size");
        }
        items_.assign(static_cast<std::size_t>(size), T{});
    }

    int size() const { return static_cast<int>(items_.size()); }

    T& operator()(int index) { return items_[checked(index)]; }
    const T& operator()(int index) const { return items_[checked(index)]; }

    // Direct views for bulk work that has already checked its own bounds.
    T* data() { return items_.data(); }
    const T* data() const { return items_.data(); }
    // Every element as a plain, zero-based span: entry i is element i - 1.
    std::span<const T> entries() const { return items_; }

    bool operator==(const OneBasedArray& other) const = default;

  private:
    // Small enough to be inlined into every access; the message is built out of line.
    std::size_t checked(int index) const {
        if (index < 1 || index > size()) [[unlikely]] {
            outOfRange(index, size());
        }
        return static_cast<std::size_t>(index - 1);
    }

    [[noreturn, gnu::cold, gnu::noinline]] static void outOfRange(int index, int size) {
        throw RuntimeError(
            RuntimeError::Kind::Subscript,
            "subscript " + std::to_string(index) + " out of range 1.." + std::to_string(size));
    }

    std::vector<T> items_;
};

}  // namespace strativa
