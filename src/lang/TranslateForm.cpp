/*
 * Fills the program's message tables in two layers: built-in texts first, then whatever the
 * language ini file supplies. The built-in step also fixes each table's size, which the reading
 * step never changes, so it has to run first. Each section read opens, converts and parses the
 * file afresh, and a failed read leaves its table as it was.
 */
#include "lang/TranslateForm.h"

#include <SimpleIni.h>

#include <array>
#include <optional>

#include "lang/LanguageFileText.h"

namespace rirezod {
namespace {

// Sizes of the caption groups 0..30; groups of size 0 read nothing.
constexpr std::array<int, 31> ProgressCaptionGroupSizes = {
    11, 26, 7, 4, 10, 5, 4, 0, 8, 11, 0, 0, 11, 0, 0, 0,
    0,  0,  0, 0, 2,  2, 0, 0, 0, 0,  0, 0, 2,  0, 2};

constexpr int KeyWidth = 3;

}  // namespace

TLanguageTables BuiltInLanguageTables() {
  TLanguageTables tables;
  tables.ErrorTexts.resize(51);
  tables.ButtonCaptionTexts.resize(11);
  tables.UnitTexts.resize(11);
  tables.FunctionTexts.resize(41);
  // Groups of size 0 still get an empty table, so a table's position stays equal to its group
  // number.
  for (const int size : ProgressCaptionGroupSizes) tables.ProgressCaptionTexts.emplace_back(size);

  tables.ErrorTexts[14] = "Внутренняя ошибка";
  tables.ErrorTexts[15] = "Невозможно обработать объекты";
  TTextTable& captions = tables.ProgressCaptionTexts[0];
  captions[5] = "Параметры объекта";
  captions[6] = "Ширина:";
  captions[7] = "Высота:";
  captions[8] = "Количество субпутей:";
  captions[10] = "Введите имя профиля";
  return tables;
}

TLanguageTables LoadLanguageTables(const std::filesystem::path& languageIniPath) {
  TLanguageTables tables = BuiltInLanguageTables();
  // The second argument is the last index, not the count: 50 for the 51 entries 0..50.
  ReadTableSection(tables.ErrorTexts, 50, languageIniPath, "Errors");
  ReadTableSection(tables.ButtonCaptionTexts, 10, languageIniPath, "ButtonCaptions");
  ReadTableSection(tables.UnitTexts, 10, languageIniPath, "Units");
  ReadTableSection(tables.FunctionTexts, 40, languageIniPath, "Functions");
  for (int group = 0; group < static_cast<int>(tables.ProgressCaptionTexts.size()); ++group) {
    TTextTable& table = tables.ProgressCaptionTexts[group];
    // Spares reading and parsing the file for a group without entries.
    if (table.empty()) continue;
    ReadTableSection(table, static_cast<int>(table.size()) - 1, languageIniPath,
                     "ProgressCaptions" + std::to_string(group));
  }
  return tables;
}

void ReadTableSection(TTextTable& table, int highIndex, const std::filesystem::path& iniPath,
                      const std::string& section) {
  const std::optional<std::string> text = ReadLanguageFileText(iniPath);
  if (!text) return;
  CSimpleIniA ini;  // compares section and key names without regard to case
  ini.SetUnicode(true);
  if (ini.LoadData(text->data(), text->size()) < 0) return;
  for (int i = 0; i <= highIndex && i < static_cast<int>(table.size()); ++i) {
    const std::string current = table[i];
    // The current text is passed as the default, so a missing key writes the same text back.
    table[i] = ini.GetValue(section.c_str(), TableKey(i, KeyWidth).c_str(), current.c_str());
  }
}

std::string TableKey(int index, int width) {
  std::size_t zeros = 0;
  int power = 10;
  // Compares with 10, 100, … below 10^width. With width 3, 7 is below both and gives "007", 42
  // only below 100 and gives "042"; 100 and above get no zeros.
  for (int p = 1; p < width; ++p, power *= 10) {
    if (index < power) ++zeros;
  }
  // Built front to back: GCC 12, optimising fully, wrongly warns of
  // overlapping copies (-Wrestrict) when a string grows at its front.
  return std::string(zeros, '0') + std::to_string(index);
}

}  // namespace rirezod
