// A list counted from 1, as the model's shape and subpath lists are: it holds
// elements 1..size() and nothing before them, so a list of n elements costs n
// elements, not n + 1.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace rirezod {

template <typename T>
class TOneBasedList {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  TOneBasedList() = default;
  /// The elements 1, 2, ... in the order given.
  TOneBasedList(std::initializer_list<T> items) : items_(items) {}

  /// Element k, 1 <= k <= size().
  [[nodiscard]] T& operator[](std::size_t k) { return items_[k - 1]; }
  [[nodiscard]] const T& operator[](std::size_t k) const { return items_[k - 1]; }
  /// Element k; throws std::out_of_range unless 1 <= k <= size(). For k = 0,
  /// k - 1 wraps to the largest index, which the vector refuses as well.
  [[nodiscard]] T& at(std::size_t k) { return items_.at(k - 1); }
  [[nodiscard]] const T& at(std::size_t k) const { return items_.at(k - 1); }

  /// Elements 1 to size(), in order.
  [[nodiscard]] iterator begin() { return items_.begin(); }
  [[nodiscard]] iterator end() { return items_.end(); }
  [[nodiscard]] const_iterator begin() const { return items_.begin(); }
  [[nodiscard]] const_iterator end() const { return items_.end(); }

  [[nodiscard]] std::size_t size() const { return items_.size(); }
  [[nodiscard]] bool empty() const { return items_.empty(); }
  [[nodiscard]] std::size_t capacity() const { return items_.capacity(); }

  /// Elements 1..n: those kept, the new ones value-initialised.
  void resize(std::size_t n) { items_.resize(n); }
  /// Elements 1..n, each a copy of value.
  void assign(std::size_t n, const T& value) { items_.assign(n, value); }
  void reserve(std::size_t n) { items_.reserve(n); }
  void clear() { items_.clear(); }
  /// Appends element size() + 1.
  void push_back(const T& value) { items_.push_back(value); }
  void push_back(T&& value) { items_.push_back(std::move(value)); }

  friend bool operator==(const TOneBasedList&, const TOneBasedList&) = default;

 private:
  std::vector<T> items_;
};

}  // namespace rirezod
