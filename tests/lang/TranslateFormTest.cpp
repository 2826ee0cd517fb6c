/*
 * Checks how the language tables are loaded: built-in texts fill them, and an INI file replaces
 * single entries. Tests that need a file write its bytes into a temporary folder, pass the path to
 * LoadLanguageTables and compare entries of the tables it returns. TableKey's padding matters
 * here, since an entry in the file counts only when its key is written with three digits.
 */
#include "lang/TranslateForm.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace rirezod {
namespace {

TEST(TableKey, PadsToThreeDigits) {
  EXPECT_EQ(TableKey(0, 3), "000");
  EXPECT_EQ(TableKey(7, 3), "007");
  EXPECT_EQ(TableKey(42, 3), "042");
  EXPECT_EQ(TableKey(100, 3), "100");
  // The width is a minimum: four digits stay whole instead of being cut to three.
  EXPECT_EQ(TableKey(1234, 3), "1234");
}

TEST(LanguageTables, WithoutAFileEveryTextIsBuiltIn) {
  const test::TTempFolder folder;
  // Nothing is written to the folder, so neither the ini subfolder nor the file exists, and the
  // load must still return full tables.
  const TLanguageTables tables = LoadLanguageTables(folder.Path() / "ini" / "LangR5.ini");
  EXPECT_EQ(tables.ErrorTexts.size(), 51u);
  EXPECT_EQ(tables.FunctionTexts.size(), 41u);
  ASSERT_EQ(tables.ProgressCaptionTexts.size(), 31u);
  EXPECT_EQ(tables.ProgressCaptionTexts[1].size(), 26u);
  EXPECT_TRUE(tables.ProgressCaptionTexts[7].empty());
  EXPECT_EQ(tables.ProgressCaptionTexts[30].size(), 2u);
  EXPECT_EQ(tables.ErrorTexts[14], "Внутренняя ошибка");
  EXPECT_EQ(tables.ErrorTexts[15], "Невозможно обработать объекты");
  EXPECT_EQ(tables.ProgressCaptionTexts[0][10], "Введите имя профиля");
}

TEST(LanguageTables, TheFileReplacesOnlyTheEntriesItHolds) {
  const test::TTempFolder folder;
  const auto file = folder.Write("LangR5.ini",
                                 "[Errors]\n"
                                 "014=Internal error\n"
                                 "15=not read: the key lacks its zeros\n"
                                 "[ProgressCaptions00]\n"
                                 "005=not read: the group number has a leading zero\n"
                                 "[progresscaptions0]\n"
                                 "006=Width:\n"
                                 "007=\n"
                                 "junk line without equals\n");
  const TLanguageTables tables = LoadLanguageTables(file);
  EXPECT_EQ(tables.ErrorTexts[14], "Internal error");
  EXPECT_EQ(tables.ErrorTexts[15], "Невозможно обработать объекты");
  // Section names match whatever their case, but the group number must be written exactly:
  // [ProgressCaptions00] is not group 0, so entry 5 keeps its built-in text.
  EXPECT_EQ(tables.ProgressCaptionTexts[0][5], "Параметры объекта");
  EXPECT_EQ(tables.ProgressCaptionTexts[0][6], "Width:");
  EXPECT_EQ(tables.ProgressCaptionTexts[0][7], "");  // present and empty blanks the text
}

TEST(LanguageTables, AFileInWindows1251OrUtf8ShowsTheSameTexts) {
  // "Сбой" and "Ширина объекта" as the Windows Cyrillic code page stores them.
  const std::string windows1251 =
      "[Errors]\r\n014=\xD1\xE1\xEE\xE9\r\n"
      "[ProgressCaptions0]\r\n006=\xD8\xE8\xF0\xE8\xED\xE0 \xEE\xE1\xFA\xE5\xEA\xF2\xE0\r\n";
  const std::string utf8 = "[Errors]\n014=Сбой\n[ProgressCaptions0]\n006=Ширина объекта\n";
  // In the last case the mark stands directly before [Errors], so entry 14 changes only if the
  // mark is not taken as part of the section line.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"Windows-1251", windows1251},
      {"UTF-8", utf8},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TTempFolder folder;
    const TLanguageTables tables = LoadLanguageTables(folder.Write("LangR5.ini", c.bytes));
    EXPECT_EQ(tables.ErrorTexts[14], "Сбой");
    EXPECT_EQ(tables.ProgressCaptionTexts[0][6], "Ширина объекта");
    EXPECT_EQ(tables.ErrorTexts[15], "Невозможно обработать объекты");
  }
}

TEST(LanguageTables, BinaryJunkLeavesTheBuiltInTexts) {
  const test::TTempFolder folder;
  // The length is passed because the first byte is zero: without it the string would end there and
  // the file would be empty.
  const auto file = folder.Write("LangR5.ini", std::string("\x00\xff\xfe[Err\x01ors]\n\x80\x81=\xff", 15));
  const TLanguageTables tables = LoadLanguageTables(file);
  EXPECT_EQ(tables.ErrorTexts[14], "Внутренняя ошибка");
}

}  // namespace
}  // namespace rirezod
