// The language tables: message texts filled from built-in Russian texts and
// then, entry by entry, from the language ini file when it holds the entry.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rirezod {

using TTextTable = std::vector<std::string>;  // 0-based

struct TLanguageTables {
  TTextTable ErrorTexts;  ///< section "Errors", 51 entries
  TTextTable ButtonCaptionTexts;  ///< section "ButtonCaptions", 11 entries
  TTextTable UnitTexts;  ///< section "Units", 11 entries
  TTextTable FunctionTexts;  ///< section "Functions", 41 entries
  std::vector<TTextTable> ProgressCaptionTexts;  ///< "ProgressCaptions0".."ProgressCaptions30"
};

/// The tables holding only their built-in texts.
[[nodiscard]] TLanguageTables BuiltInLanguageTables();

/// The built-in tables overwritten by every entry that the language file at
/// `languageIniPath` holds. A missing or unreadable file, section or key
/// leaves the built-in text; nothing is reported.
[[nodiscard]] TLanguageTables LoadLanguageTables(const std::filesystem::path& languageIniPath);

/// Reads entries 0..highIndex of `section` into `table`; the entry's current
/// text stays when the file, the section or the key is missing. Section and
/// key names are compared without regard to case. The file may be saved in
/// UTF-8 or in Windows-1251; the texts are UTF-8. The file is only read.
void ReadTableSection(TTextTable& table, int highIndex, const std::filesystem::path& iniPath,
                      const std::string& section);

/// The key of entry `index`: the decimal number with "0" put in front once for
/// each power of ten below 10^width that the index is below ("000", "007", "042").
[[nodiscard]] std::string TableKey(int index, int width);

}  // namespace rirezod
