// How one line of an Illustrator file is cut into tokens: from its end towards
// its start, so that each operator finds its operands immediately to its left.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace rirezod {

/// True when `token` is a decimal number as the format writes it: an optional
/// sign, digits with an optional fraction, an optional exponent. A "," counts
/// as the decimal point (files saved where the comma is the separator).
[[nodiscard]] bool IsAINumber(std::string_view token);

/// The value of `token` when IsAINumber holds for it, correctly rounded to the
/// nearest double; none otherwise. A value beyond the range of double gives
/// ±infinity, one too small for it ±0.
[[nodiscard]] std::optional<double> ParseAINumber(std::string_view token);

/// One token taken from the end of the line.
struct TAIToken {
  std::string_view Text;  ///< in the file's order; empty at the end of the line
  bool IsNumber = false;
};

/// The unread part of one line, consumed from its end. The line is trimmed of
/// blanks at both ends; tokens are separated by single blanks, and two blanks
/// in a row end the line for everything to their left. The line must outlive
/// this object; nothing is copied or allocated.
class TAITokenLine {
 public:
  explicit TAITokenLine(std::string_view line);

  /// The rightmost unread token. At the end of the line, or at a double
  /// blank, sets EndOfLine and empties the rest of the line.
  TAIToken PopToken();

  /// Takes operands.size() numbers leftwards from the end, storing the
  /// rightmost in the last entry so that `operands` ends in the file's order.
  /// Stops at the first token that is not a number and leaves that token
  /// unread; at the end of the line sets EndOfLine. True only when all
  /// numbers were read; numbers taken before a failure are gone.
  bool PopOperands(std::span<double> operands);

  /// When the next token ends with `close`, drops the enclosed text back to the
  /// nearest `open` together with the one character before it (normally a
  /// blank), provided at least two characters stand before `open`; with no
  /// `open` at all only `close` is dropped. This is how a custom colour's
  /// parenthesised name and bracketed array are passed over.
  void DropEnclosed(char open, char close);

  [[nodiscard]] bool EndOfLine() const { return endOfLine_; }

 private:
  /// Ends the line: nothing further is read from it.
  void SetEndOfLine();
  /// True when no token can be read: the line is used up or a double blank
  /// stands next.
  [[nodiscard]] bool AtEnd() const;
  /// Start of the rightmost unread token.
  [[nodiscard]] const char* TokenStart() const;

  const char* begin_;
  const char* end_;  ///< one past the last unread character
  const char* lineEnd_;  ///< one past the line's last byte: whole-word reads stop here
  bool endOfLine_ = false;
};

}  // namespace rirezod
