#include "lang/LanguageFileText.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <fstream>
#include <iterator>

namespace rirezod {
namespace {

bool IsValidUtf8(std::string_view bytes) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // Measuring the UTF-16 length checks every sequence; a bad one is an error.
  u_strFromUTF8(nullptr, 0, &length, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  return status == U_ZERO_ERROR || status == U_BUFFER_OVERFLOW_ERROR ||
         status == U_STRING_NOT_TERMINATED_WARNING;
}

std::string Windows1251ToUtf8(std::string_view bytes) {
  const auto size = static_cast<int32_t>(bytes.size());
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_convert("UTF-8", "windows-1251", nullptr, 0, bytes.data(), size, &status);
  // Every byte maps to at most three bytes of UTF-8 and one more ends the text.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  status = U_ZERO_ERROR;
  const int32_t written = ucnv_convert("UTF-8", "windows-1251", text.data(),
                                       static_cast<int32_t>(text.size()), bytes.data(), size, &status);
  if (U_FAILURE(status)) return std::string(bytes);
  text.resize(static_cast<std::size_t>(written));
  return text;
}

}  // namespace

std::string LanguageTextAsUtf8(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Windows1251ToUtf8(bytes);
}

std::optional<std::string> ReadLanguageFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return LanguageTextAsUtf8(bytes);
}

}  // namespace rirezod
