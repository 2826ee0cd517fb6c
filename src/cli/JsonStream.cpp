/*
 * Turns a sequence of calls into indented JSON text, gathered in a buffer and passed to the stream
 * in blocks of about 64 KiB. Values, keys and opening brackets first go through Next, which picks
 * the separator from two shared pieces of state: one flag per open container and the mark that a
 * key was just written. Openings push a flag and Close pops it, so calls must nest properly.
 */
#include "cli/JsonStream.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace rirezod {
namespace {

// Large enough that the stream is written in few, large blocks.
constexpr std::size_t BufferSize = 1 << 16;

}  // namespace

TJsonStream::TJsonStream(std::ostream& out) : out_(out) { buffer_.reserve(BufferSize + 256); }

TJsonStream::~TJsonStream() { (void)Flush(); }

void TJsonStream::Append(std::string_view text) {
  buffer_.append(text);
  if (buffer_.size() >= BufferSize) (void)Flush();
}

bool TJsonStream::Flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
  return static_cast<bool>(out_);
}

// A value right after its key stays on the key's line, so this just uses up the mark. Otherwise a
// second member at depth 2 gets a comma, a newline and four spaces.
void TJsonStream::Next() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (filled_.empty()) return;
  Append(filled_.back() ? ",\n" : "\n");
  filled_.back() = true;
  buffer_.append(2 * filled_.size(), ' ');
}

void TJsonStream::BeginObject() {
  Next();
  Append("{");
  filled_.push_back(false);
}

void TJsonStream::BeginArray() {
  Next();
  Append("[");
  filled_.push_back(false);
}

void TJsonStream::Close(char bracket) {
  // The flag is popped before indenting, which lines the bracket up with the line that opened the
  // container; an empty one stays {} or [].
  const bool filled = filled_.back();
  filled_.pop_back();
  if (filled) {
    Append("\n");
    buffer_.append(2 * filled_.size(), ' ');
  }
  Append(std::string_view(&bracket, 1));
  if (filled_.empty()) Append("\n");  // the document ends with its line
}

void TJsonStream::EndObject() { Close('}'); }
void TJsonStream::EndArray() { Close(']'); }

void TJsonStream::Key(std::string_view name) {
  Next();
  Append("\"");
  Append(name);
  Append("\": ");
  afterKey_ = true;
}

void TJsonStream::Value(std::int64_t number) {
  Next();
  std::array<char, 24> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), number).ptr;
  Append(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

void TJsonStream::Value(double number) {
  // Null calls Next itself, so it must run before the call below, or the separator would be
  // written twice.
  if (!std::isfinite(number)) return Null();
  Next();
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), number).ptr;
  const std::string_view shortest(text.data(), static_cast<std::size_t>(end - text.data()));
  Append(shortest);
  // A reader must still see a floating-point number.
  if (shortest.find_first_of(".e") == std::string_view::npos) Append(".0");
}

void TJsonStream::Value(bool flag) {
  Next();
  Append(flag ? "true" : "false");
}

void TJsonStream::Value(const std::string& text) {
  Next();
  Append(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void TJsonStream::Null() {
  Next();
  Append("null");
}

}  // namespace rirezod
