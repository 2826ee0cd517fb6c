// The numeric edit driven by real key and focus events in a shown window, once
// with a comma and once with a point as the decimal separator.
#include "controls/KerfaNumericEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "CrashLogReading.h"
#include "controls/KerfaUnits.h"
#include "model/NestVars.h"
#include "support/TestSupport.h"

namespace rirezod {
namespace {

using enum TKerfaConvertType;
using enum TKerfaValueType;

// One step of a typing sequence. Steps build on each other: the keys go into whatever text and
// selection the step before left, and the expectations hold after the last key of the step.
struct TTypingStep {
  const char* keys;  // typed one by one; "#" stands for the separator
  const char* shown;
  // The stored value, before the display factor: 70 typed in an inch field is 70 / InchFactor,
  // about 1778.
  double value;
};

// Puts the edit and a plain line edit side by side in a real window, so that Tab has somewhere to
// move the focus. The test parameter is the decimal separator. The members are public because the
// lambdas in EachFailingOperationLogsItsOwnMessage reach them through a reference to this class,
// which protected access would refuse.
class KerfaNumericEditTest : public ::testing::TestWithParam<char> {
 public:
  KerfaNumericEditTest()
      : edit(new TKerfaNumericEdit(kerfa.Path(), Separator(), &window)),
        next(new QLineEdit(&window)),
        changes(edit, &TKerfaNumericEdit::OnChange) {
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(next);
  }

  void SetUp() override {
    window.show();
    window.activateWindow();
    // Focus and key handling depend on an active window, which the platform may grant late. A
    // failed assertion in SetUp keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
  }

  [[nodiscard]] QChar Separator() const { return QChar(GetParam()); }
  /// `pattern` with each "#" replaced by the separator.
  [[nodiscard]] QString Shown(const char* pattern) const {
    return QString(pattern).replace('#', Separator());
  }

  /// A real field as the window designs them (vtFloat, converting), switched
  /// to `unit` with `decimals` as the units selector does.
  void MakeField(double minValue, double maxValue, double value, TKerfaConvertType unit,
                 std::uint8_t decimals) {
    // The order matters. The range comes before the value because SetValue clamps to it, and the
    // decimals come before the unit because SetDecimal only stores them while SetConvertType
    // redraws the text.
    edit->SetValueType(vtFloat);
    edit->SetMinValue(minValue);
    edit->SetMaxValue(maxValue);
    edit->SetValue(value);
    edit->SetEnableConvert(true);
    edit->SetDecimal(decimals);
    edit->SetConvertType(unit);
    // Drops the notifications of the setup, so that a test counts only its own.
    changes.clear();
  }
  /// Media width or height: 10 .. 15000 mm, 1000 mm.
  void MakeLengthField(TKerfaConvertType unit, std::uint8_t decimals) {
    MakeField(10, 15000, 1000, unit, decimals);
  }

  void SelectAll() { QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); }
  void Type(const char* pattern) { QTest::keyClicks(edit, Shown(pattern)); }
  /// Types each step's keys and checks the text and the value after them.
  void ExpectSteps(std::initializer_list<TTypingStep> steps) {
    for (const TTypingStep& step : steps) {
      SCOPED_TRACE(std::string("after typing ") + step.keys);
      Type(step.keys);
      EXPECT_EQ(edit->text(), Shown(step.shown));
      // Values typed in a converted unit come from a division by the factor, hence the tolerance.
      EXPECT_NEAR(edit->Value(), step.value, 1e-9);
    }
  }
  void LeaveByTab() {
    QTest::keyClick(edit, Qt::Key_Tab);
    // In a helper this assertion leaves only the helper; the calling test goes on after recording
    // the failure.
    ASSERT_TRUE(next->hasFocus());
  }

  [[nodiscard]] std::string CrashLog() const { return test::ReadCrashLog(kerfa.Path()); }
  /// The log's lines, each without its line end, which must be CR LF.
  [[nodiscard]] std::vector<std::string> CrashLogLines() const {
    std::vector<std::string> lines;
    std::istringstream log(CrashLog());
    for (std::string line; std::getline(log, line);) {
      // getline splits at LF and leaves the CR, which is checked here and cut off below. For an
      // empty line size() - 1 wraps around and substr clips it, so the failure is reported without
      // an exception.
      EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
      lines.push_back(line.substr(0, line.size() - 1));
    }
    return lines;
  }

  // Members are initialised in this order: the edit needs the folder's path and the window, the
  // spy needs the edit. Destruction runs backwards, so the spy goes first, then the window, which
  // as parent deletes both edits, and the folder last.
  const test::TTempFolder kerfa;
  QWidget window;
  TKerfaNumericEdit* edit;
  QLineEdit* next;
  QSignalSpy changes;
};

INSTANTIATE_TEST_SUITE_P(Separators, KerfaNumericEditTest, ::testing::Values(',', '.'),
                         [](const ::testing::TestParamInfo<char>& separator) {
                           // Test names take only letters, digits and underscores, so the
                           // separator itself cannot serve as the name.
                           return std::string(separator.param == ',' ? "Comma" : "Point");
                         });

// Both bounds start at 0, and equal bounds switch clamping off; a new edit therefore takes any
// value until a range is set.
TEST_P(KerfaNumericEditTest, CreatedShowingZeroWithItsDefaults) {
  EXPECT_EQ(edit->text(), "0");
  EXPECT_EQ(edit->Value(), 0.0);
  EXPECT_EQ(edit->MinValue(), 0.0);
  EXPECT_EQ(edit->MaxValue(), 0.0);
  EXPECT_EQ(edit->Koef(), 1.0);
  EXPECT_EQ(edit->MinKoef(), 0.001);
  EXPECT_EQ(edit->MaxKoef(), 1000.0);
  EXPECT_EQ(edit->Decimal(), 2);
  EXPECT_EQ(edit->ValueType(), vtInteger);
  EXPECT_EQ(edit->ConvertTo(), ctMM);
  EXPECT_FALSE(edit->EnableConvert());
  EXPECT_EQ(CrashLog(), "");
  ASSERT_TRUE(edit->setProperty("Value", 12.0));  // the properties are published
  EXPECT_EQ(edit->Value(), 12.0);
}

// After "2000" the fifth digit makes 20000, above the maximum, and the text is rewritten to 15000
// at once.
TEST_P(KerfaNumericEditTest, MillimetreFieldFollowsEveryDigitAndRewritesAtTheFifth) {
  MakeLengthField(ctMM, 0);
  ASSERT_EQ(edit->text(), "1000");
  SelectAll();
  // "2" is below the minimum but stays as typed, so that "2000" can follow.
  ExpectSteps({{"2", "2", 10}, {"000", "2000", 2000}, {"0", "15000", 15000}});
  EXPECT_EQ(changes.count(), 5);  // one per digit: the rewrite adds none
}

// The limit applies to the converted value: 700 inches are 17780 mm, above 15000 mm, so the text
// becomes the maximum in inches, 590.55. The 7 and the 70 before it are 177.8 and 1778 mm and stay
// as typed.
TEST_P(KerfaNumericEditTest, InchFieldRewritesAtTheThirdDigit) {
  MakeLengthField(ctInch, 2);
  ASSERT_EQ(edit->text(), Shown("39#37"));
  SelectAll();
  ExpectSteps({{"7", "7", 7 / InchFactor}, {"0", "70", 70 / InchFactor}, {"0", "590#55", 15000}});
}

TEST_P(KerfaNumericEditTest, TypedNumbersOfAnExcludedSignAreRewritten) {
  MakeField(10, 15000, 1000, ctMM, 0);
  SelectAll();
  // A lone minus is no number and leaves 1000. With -5 the text is rewritten at once, unlike a
  // positive number that is too small, because further digits only lead away from a range of
  // positive numbers.
  ExpectSteps({{"-", "-", 1000}, {"5", "10", 10}});
  MakeField(-100, -10, -50, ctMM, 0);
  SelectAll();
  ExpectSteps({{"-", "-50", -50}});  // the text holds a "-" already, selected or not
  // The refused minus left "-50" selected, so one Backspace empties the text. The value survives
  // that and is still -50 in the next step.
  QTest::keyClick(edit, Qt::Key_Backspace);
  // -5 is above the maximum, so the value becomes -10, but the text stays because more digits can
  // bring it into range. The two zeros make -50 and then -500, which is below the minimum and is
  // rewritten to -100.
  ExpectSteps({{"-", "-", -50}, {"5", "-5", -10}, {"00", "-100", -100}});
  SelectAll();
  ExpectSteps({{"5", "-10", -10}});
}

TEST_P(KerfaNumericEditTest, MinusAfterADigitIsTypedButNotRead) {
  MakeField(1, 100, 5, ctMM, 0);  // the minimum distance
  SelectAll();
  // The key filter asks only whether the text holds a minus already, not where the caret is. "5-"
  // gets in that way, cannot be read and leaves the value at 5.
  ExpectSteps({{"5", "5", 5}, {"-", "5-", 5}, {"-", "5-", 5}});  // a second "-" never
  EXPECT_EQ(changes.count(), 2);  // a text that is no number still notifies
  // Leaving the field shows the stored value again, which removes the stray minus.
  LeaveByTab();
  EXPECT_EQ(edit->text(), "5");
  EXPECT_EQ(edit->Value(), 5.0);
}

TEST_P(KerfaNumericEditTest, SettingAValueShowsItEvenWhenUnchanged) {
  MakeField(1, 100, 5, ctMM, 0);
  SelectAll();
  Type("5-");
  // The value is 5 already. If SetValue returned early for an equal value, the unreadable "5-"
  // would stay on display.
  edit->SetValue(5);
  EXPECT_EQ(edit->text(), "5");
  edit->SetValue(500);
  EXPECT_EQ(edit->text(), "100");
  EXPECT_EQ(edit->Value(), 100.0);
  EXPECT_EQ(changes.count(), 4);  // "5", "5-" and the two texts set
}

struct TKeyPress {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Each case types a text that already holds a separator, sets a selection with real key presses
// and types another separator. It may come in only when the selection covers everything, as
// otherwise two could end up in one text. The direction of selecting must not matter, so the caret
// ends up at either side.
TEST_P(KerfaNumericEditTest, ASecondSeparatorOnlyReplacesTheWholeText) {
  const struct {
    const char* name;
    std::vector<TKeyPress> selection;
    bool replaces;
  } cases[] = {
      {"caret at the end", {}, false},
      {"caret at the start", {{Qt::Key_Home}}, false},
      {"last digit selected", {{Qt::Key_Left, Qt::ShiftModifier}}, false},
      {"all but the first digit selected",
       {{Qt::Key_Home}, {Qt::Key_Right}, {Qt::Key_End, Qt::ShiftModifier}},
       false},
      {"all selected with Ctrl+A", {{Qt::Key_A, Qt::ControlModifier}}, true},
      {"all selected from the start", {{Qt::Key_Home}, {Qt::Key_End, Qt::ShiftModifier}}, true},
      {"all selected from the end", {{Qt::Key_Home, Qt::ShiftModifier}}, true},
  };
  // Equal bounds keep clamping out of the way of the separator rule.
  MakeField(0, 0, 0, ctMM, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelectAll();
    Type("1#5");
    ASSERT_EQ(edit->Value(), 1.5);
    for (const TKeyPress& press : c.selection) QTest::keyClick(edit, press.key, press.modifiers);
    Type("#");
    EXPECT_EQ(edit->text(), Shown(c.replaces ? "#" : "1#5"));
    // The value holds in both outcomes: a refused key changes nothing, and a separator on its own
    // is no number.
    EXPECT_EQ(edit->Value(), 1.5);
  }
}

TEST_P(KerfaNumericEditTest, KeysThatCannotBelongToANumberAreSwallowed) {
  MakeField(0, 0, 12, ctMM, 0);
  // Puts the caret behind "12" without a selection, so that the "3" further down is appended to
  // give "123".
  edit->end(false);
  const QSignalSpy returns(edit, &QLineEdit::returnPressed);
  const QString otherSeparator = Separator() == ',' ? "." : ",";
  // With Key_unknown only the event's text says what was typed, which allows characters no key
  // code covers here. The emoji arrives as two UTF-16 units.
  for (const char* key : {"a", " ", "+", "e", "é", "٣", "€", "😀"}) {
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUtf8(key),
                        Qt::NoModifier);
    EXPECT_EQ(edit->text(), "12") << key;
  }
  QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, otherSeparator, Qt::NoModifier);
  EXPECT_EQ(edit->text(), "12") << "the other separator";
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(returns.count(), 0);  // carriage return is swallowed too
  EXPECT_EQ(changes.count(), 0);
  QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, "3", Qt::NoModifier);
  EXPECT_EQ(edit->text(), "123");  // the same way, a digit arrives

  edit->SetValueType(vtInteger);
  // The same separator key is valid for vtFloat; the switch to vtInteger above is what makes it
  // refused.
  Type("#");
  EXPECT_EQ(edit->text(), "123");  // no separator in whole numbers
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(edit->Value(), 12.0);
}

// The filter's answer is asked for directly, without key events. Character 8 is the backspace,
// which would change the text and is therefore refused when read-only, while 3 and 27 pass in both
// states. 13 passes in neither.
TEST_P(KerfaNumericEditTest, AReadOnlyEditKeepsOnlyControlCharactersOtherThanBackspace) {
  // Needed for the separator row, since whole numbers take no separator.
  edit->SetValueType(vtFloat);
  const struct {
    QChar key;
    bool editable;
    bool readOnly;
  } cases[] = {
      {QChar('5'), true, false}, {QChar('-'), true, false},  {Separator(), true, false},
      {QChar(8), true, false},   {QChar(3), true, true},     {QChar(27), true, true},
      {QChar(13), false, false}, {QChar('x'), false, false}, {QChar(0x0663), false, false},
  };
  for (const auto& c : cases) {
    edit->setReadOnly(false);
    EXPECT_EQ(edit->IsValidChar(c.key), c.editable) << int{c.key.unicode()};
    edit->setReadOnly(true);
    EXPECT_EQ(edit->IsValidChar(c.key), c.readOnly) << int{c.key.unicode()};
  }
}

// The filter acts on typed keys only. setText goes around it, so a separator that cannot be typed
// still reaches the reader.
TEST(KerfaNumericEdit, ASeparatorBeyondLatin1CannotBeTyped) {
  const test::TTempFolder kerfa;
  const QChar arabicSeparator(0x066B);
  TKerfaNumericEdit arabic(kerfa.Path(), arabicSeparator);
  arabic.SetValueType(vtFloat);
  EXPECT_FALSE(arabic.IsValidChar(arabicSeparator));
  arabic.setText(QString("1") + arabicSeparator + "5");  // pasted text is still read
  EXPECT_EQ(arabic.Value(), 1.5);
}

// With bounds of 0 and 0 the sign rule is off as well: -123 is neither clamped nor rewritten while
// it is typed.
TEST_P(KerfaNumericEditTest, EqualBoundsClampNothing) {
  MakeField(0, 0, 0, ctMM, 0);
  SelectAll();
  ExpectSteps({{"-123", "-123", -123}});
  edit->SetValue(1e6);
  EXPECT_EQ(edit->text(), "1000000");
  EXPECT_EQ(edit->Value(), 1e6);
}

TEST_P(KerfaNumericEditTest, WholeNumbersRoundHalvesToEven) {
  ASSERT_EQ(edit->ValueType(), vtInteger);
  const struct {
    double value;
    const char* shown;
  } cases[] = {{2.5, "2"}, {3.5, "4"}, {-2.5, "-2"}};
  for (const auto& c : cases) {
    edit->SetValue(c.value);
    EXPECT_EQ(edit->text(), c.shown) << c.value;
    EXPECT_EQ(edit->Value(), c.value);  // only the display is rounded
  }
  // Typed whole numbers are divided by the factor and rounded the same way.
  edit->SetKoef(2);
  // With the factor 2, a typed 7 is 7 / 2 = 3.5 and rounds to 4, and a typed 5 is 2.5 and rounds
  // to 2.
  SelectAll();
  ExpectSteps({{"7", "7", 4}});
  SelectAll();
  ExpectSteps({{"5", "5", 2}});
  // Leaving replaces the typed 5 by the value times the factor, 2 * 2 = 4.
  LeaveByTab();
  EXPECT_EQ(edit->text(), "4");
  EXPECT_EQ(edit->Value(), 2.0);  // whole numbers are not read back
}

// Merely passing through a field can change its value. 1000 mm is 39.3700787... inches and shows
// as 39.37; reading that text back gives 39.37 * 25.4 = 999.998 mm.
TEST_P(KerfaNumericEditTest, FocusLossMakesTheValueWhatTheDisplayShows) {
  MakeLengthField(ctInch, 2);
  ASSERT_EQ(edit->text(), Shown("39#37"));
  LeaveByTab();
  EXPECT_EQ(edit->text(), Shown("39#37"));
  EXPECT_NEAR(edit->Value(), 999.998, 1e-9);
  EXPECT_NE(edit->Value(), 1000.0);
  EXPECT_EQ(changes.count(), 1);  // the text stayed; the value changed
}

// 7.50 stands for the value 7.5 already held, so unlike the inch field above no change of value is
// notified after the new text.
TEST_P(KerfaNumericEditTest, FocusLossShowsTheTypedValueInCanonicalForm) {
  MakeField(0, 0, 0, ctMM, 2);
  SelectAll();
  Type("7#5");
  LeaveByTab();
  EXPECT_EQ(edit->text(), Shown("7#50"));
  EXPECT_EQ(edit->Value(), 7.5);
  EXPECT_EQ(changes.count(), 4);  // three keys and the new text, no read-back
}

TEST_P(KerfaNumericEditTest, AContextMenuTakesNoFocus) {
  MakeField(1, 100, 5, ctMM, 0);
  SelectAll();
  Type("5-");
  // A real loss of focus would rewrite "5-" to "5", so the surviving text shows that the popup
  // reason was told apart.
  QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(edit, &popup);
  EXPECT_EQ(edit->text(), "5-");
}

TEST_P(KerfaNumericEditTest, OnlyConvertingEditsSwitchUnits) {
  edit->SetValueType(vtFloat);
  edit->SetValue(1000);
  ASSERT_EQ(edit->text(), Shown("1000#00"));
  edit->SetDecimal(3);
  // Conversion is still off, so this call leaves the unit, the factor and the text alone.
  edit->SetConvertType(ctM);
  EXPECT_EQ(edit->ConvertTo(), ctMM);
  EXPECT_EQ(edit->Koef(), 1.0);
  EXPECT_EQ(edit->text(), Shown("1000#00"));  // decimals are only stored

  edit->SetEnableConvert(true);
  // The rows run in sequence on one edit and depend on their order: ctYard and ctInch2 have no
  // factor and keep that of ctInch, and only their decimals change the text, from 39.37 to 39.4
  // and 39. ctMM2 has the factor 1 and brings 1000 back.
  const struct {
    TKerfaConvertType unit;
    std::uint8_t decimals;
    double koef;
    const char* shown;
  } steps[] = {
      {ctM, 3, MetreFactor, "1#000"},  {ctInch, 2, InchFactor, "39#37"},
      {ctYard, 1, InchFactor, "39#4"},  // the factor stays, the display follows
      {ctInch2, 0, InchFactor, "39"},  {ctMM2, 0, 1.0, "1000"},
  };
  for (const auto& step : steps) {
    edit->SetDecimal(step.decimals);
    edit->SetConvertType(step.unit);
    EXPECT_EQ(edit->ConvertTo(), step.unit);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(edit->Koef()), std::bit_cast<std::uint64_t>(step.koef));
    EXPECT_EQ(edit->text(), Shown(step.shown));
    // Switching units changes the display only; the stored value is not converted.
    EXPECT_EQ(edit->Value(), 1000.0);
  }
}

TEST_P(KerfaNumericEditTest, TheFactorKeepsItsRangeAndShowsTheValueClamped) {
  edit->SetKoef(5000);
  EXPECT_EQ(edit->Koef(), 1000.0);
  edit->SetKoef(0.0001);
  EXPECT_EQ(edit->Koef(), 0.001);
  // Equal bounds switch off the factor's range just as they do for values, so the 5000 cut to 1000
  // above now passes.
  edit->SetMinKoef(0);
  edit->SetMaxKoef(0);
  edit->SetKoef(5000);
  EXPECT_EQ(edit->Koef(), 5000.0);

  edit->SetKoef(1);
  edit->SetMinValue(10);  // the range is only stored
  edit->SetMaxValue(100);
  EXPECT_EQ(edit->text(), "0");
  // Setting the same factor again still redraws. The text shows 0 clamped to 10, while the stored
  // value stays 0.
  edit->SetKoef(1);
  EXPECT_EQ(edit->text(), "10");
  EXPECT_EQ(edit->Value(), 0.0);
}

TEST_P(KerfaNumericEditTest, ALoneSeparatorIsLoggedAndLeavesTheValue) {
  MakeField(0, 0, 7, ctMM, 2);
  // Taken before the error is logged, so that a run across midnight still finds its date: the line
  // may start with this day or with the one read afterwards.
  const QDate before = QDate::currentDate();
  SelectAll();
  Type("#");
  EXPECT_EQ(edit->text(), Shown("#"));
  EXPECT_EQ(edit->Value(), 7.0);
  EXPECT_EQ(changes.count(), 1);
  const std::vector<std::string> lines = CrashLogLines();
  ASSERT_EQ(lines.size(), 1u) << CrashLog();
  EXPECT_TRUE(lines[0].ends_with("  Crash TKerfaNumericEdit.Change  in  TKerfaNumericEdit"))
      << lines[0];
  const QLocale system = QLocale::system();
  const std::string dayBefore = system.toString(before, QLocale::ShortFormat).toStdString();
  const std::string dayAfter =
      system.toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
  EXPECT_TRUE(lines[0].starts_with(dayBefore + "   ") || lines[0].starts_with(dayAfter + "   "))
      << lines[0];
}

// Each row performs one action and lists the log messages it must leave, in order. A value set
// beforehand that cannot be shown logs its own SetValue line first.
TEST_P(KerfaNumericEditTest, EachFailingOperationLogsItsOwnMessage) {
  const struct {
    const char* name;
    // A plain function pointer: the lambdas capture nothing and get the fixture as their argument.
    void (*act)(KerfaNumericEditTest&);
    std::vector<std::string> messages;
  } cases[] = {
      {"an integer too long to read",
       [](KerfaNumericEditTest& t) {
         t.SelectAll();
         // One more than the largest 32-bit integer. The first nine digits still read as a number,
         // so only the tenth key logs a line.
         t.Type("2147483648");
       },
       {"Crash TKerfaNumericEdit.Change  in  TKerfaNumericEdit"}},
      {"a value too large to show",
       [](KerfaNumericEditTest& t) { t.edit->SetValue(1e30); },
       {"Crash TKerfaNumericEdit.SetValue  in  TKerfaNumericEdit"}},
      {"a factor applied to it",
       [](KerfaNumericEditTest& t) {
         t.edit->SetValue(1e30);
         t.edit->SetKoef(2);
       },
       {"Crash TKerfaNumericEdit.SetValue  in  TKerfaNumericEdit",
        "Crash TKerfaNumericEdit.SetKoef  in  TKerfaNumericEdit"}},
      {"a focus loss with it",
       [](KerfaNumericEditTest& t) {
         t.edit->SetValue(1e30);
         t.LeaveByTab();
       },
       {"Crash TKerfaNumericEdit.SetValue  in  TKerfaNumericEdit",
        "Crash TKerfaNumericEdit.WMKILLFOCUS in  TKerfaNumericEdit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row with an empty log. The value and the factor are not reset and carry over to
    // the next row.
    std::filesystem::remove(CrashLogPath(kerfa.Path()));
    // A row that leaves the field moves the focus away; the next one needs it back for its keys.
    edit->setFocus();
    c.act(*this);
    const std::vector<std::string> lines = CrashLogLines();
    ASSERT_EQ(lines.size(), c.messages.size()) << CrashLog();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].ends_with("  " + c.messages[i])) << lines[i];
    }
  }
  EXPECT_EQ(edit->Value(), 1e30);  // stored before the display failed
}

TEST_P(KerfaNumericEditTest, WithoutTheKerfaFolderErrorsWriteAndShowNothing) {
  const std::filesystem::path missing = kerfa.Path() / "Kerfa";
  // A second edit in the same window, which owns it as its parent; only its log folder differs,
  // and that one does not exist.
  auto* lost = new TKerfaNumericEdit(missing, Separator(), &window);
  lost->SetValueType(vtFloat);
  lost->setFocus();
  // Selects the initial "0", so that the separator becomes the whole text and triggers the error.
  QTest::keyClick(lost, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(lost, Shown("#"));
  EXPECT_EQ(lost->text(), Shown("#"));
  EXPECT_FALSE(std::filesystem::exists(missing));
  // A message box would be a visible top-level widget of its own, so the test window must be the
  // only one.
  for (QWidget* shown : QApplication::topLevelWidgets()) {
    if (shown->isVisible()) {
      EXPECT_EQ(shown, &window);
    }
  }
}

}  // namespace
}  // namespace rirezod
