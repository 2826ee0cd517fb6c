// The language file's text in UTF-8, whichever of the two encodings it was
// saved in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rirezod {

/// The text of the language file `file` as UTF-8: a file that is valid UTF-8
/// (with or without a byte-order mark) as it stands, any other as Windows-1251
/// (the Cyrillic code page Windows editors save it in), converted. None when
/// the file cannot be read.
[[nodiscard]] std::optional<std::string> ReadLanguageFileText(const std::filesystem::path& file);

/// `bytes` as UTF-8: unchanged when they are valid UTF-8, otherwise read as
/// Windows-1251 and converted.
[[nodiscard]] std::string LanguageTextAsUtf8(std::string_view bytes);

}  // namespace rirezod
