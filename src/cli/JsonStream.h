// A JSON document written straight to a stream as it is produced, through a
// buffer: nothing of it is held in memory as a whole.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rirezod {

/// Writes one JSON value indented by two spaces per level, as nlohmann's
/// dump(2) lays it out. The caller opens and closes objects and arrays in
/// order and names each member of an object with Key before its value.
class TJsonStream {
 public:
  explicit TJsonStream(std::ostream& out);
  TJsonStream(const TJsonStream&) = delete;
  TJsonStream& operator=(const TJsonStream&) = delete;
  ~TJsonStream();

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  /// The name of the next member of the object being written.
  void Key(std::string_view name);

  void Value(std::int64_t number);
  void Value(int number) { Value(std::int64_t{number}); }
  /// Whole numbers of floating point keep a ".0"; NaN and the infinities become null.
  void Value(double number);
  void Value(bool flag);
  /// A string, escaped; bytes that are not valid UTF-8 become U+FFFD.
  void Value(const std::string& text);
  /// Not a flag: a literal would otherwise turn into one.
  void Value(const char* text) = delete;
  void Null();

  /// Writes out what the buffer holds; false when the stream failed.
  [[nodiscard]] bool Flush();

 private:
  /// The separator and indentation before a value or a key.
  void Next();
  void Close(char bracket);
  void Append(std::string_view text);

  std::ostream& out_;
  std::string buffer_;
  /// For each open object or array: whether it holds an element yet.
  std::vector<bool> filled_;
  bool afterKey_ = false;
};

}  // namespace rirezod
