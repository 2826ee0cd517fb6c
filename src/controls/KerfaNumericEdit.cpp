#include "controls/KerfaNumericEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <cmath>
#include <optional>
#include <utility>

#include "controls/CrashLog.h"
#include "controls/KerfaNumbers.h"

namespace rirezod {
namespace {

// The crash log's messages, exactly as the log has always read them, double
// blanks and the misspelt "SetDecmail" included, so that searches through old
// logs keep finding them. The class name follows each directly.
constexpr char CreateCrash[] = "Crash TKerfaNumericEdit.Create in ";
constexpr char KillFocusCrash[] = "Crash TKerfaNumericEdit.WMKILLFOCUS in  ";
constexpr char SetValueTypeCrash[] = "Crash TKerfaNumericEdit.SetValueType in  ";
constexpr char SetConvertTypeCrash[] = "Crash TKerfaNumericEdit.SetConvertType in  ";
constexpr char SetDecimalCrash[] = "Crash TKerfaNumericEdit.SetDecmail in  ";
constexpr char CheckValueCrash[] = "Crash TKerfaNumericEdit.CheckValue  in  ";
constexpr char CheckKValueCrash[] = "Crash TKerfaNumericEdit.CheckKValue in  ";
constexpr char SetMinKoefCrash[] = "Crash TKerfaNumericEdit.SetMinKoef  in  ";
constexpr char SetMaxKoefCrash[] = "Crash TKerfaNumericEdit.SetMaxKoef  in  ";
constexpr char SetMinValueCrash[] = "Crash TKerfaNumericEdit.SetMinValue  in  ";
constexpr char SetMaxValueCrash[] = "Crash TKerfaNumericEdit.SetMaxValue  in  ";
constexpr char IsNumTextCrash[] = "Crash TKerfaNumericEdit.IsNumText  in  ";
constexpr char ChangeCrash[] = "Crash TKerfaNumericEdit.Change  in  ";
constexpr char SetKoefCrash[] = "Crash TKerfaNumericEdit.SetKoef  in  ";
constexpr char SetValueCrash[] = "Crash TKerfaNumericEdit.SetValue  in  ";
constexpr char KeyDownCrash[] = "Crash TKerfaNumericEdit.KeyDown  in  ";
constexpr char KeyPressCrash[] = "Crash TKerfaNumericEdit.KeyPress  in  ";
constexpr char IsValidCharCrash[] = "Crash TKerfaNumericEdit.IsValidChar  in  ";

constexpr char16_t Backspace = 8;
constexpr char16_t CarriageReturn = 13;
constexpr char16_t FirstPrintable = 32;
constexpr char16_t LastLatin1 = 255;

// Raises a flag for the life of the object and lowers it on every way out, an
// error included, so that a failed write never leaves the edit deaf to typing.
class TRaisedFlag {
 public:
  explicit TRaisedFlag(bool& flag) : Flag(flag) { Flag = true; }
  ~TRaisedFlag() { Flag = false; }
  TRaisedFlag(const TRaisedFlag&) = delete;
  TRaisedFlag& operator=(const TRaisedFlag&) = delete;

 private:
  bool& Flag;
};

// The class name without its namespace, as the crash log names classes.
QString ClassNameOf(const QObject& object) {
  const QString name = QString::fromLatin1(object.metaObject()->className());
  const qsizetype colons = name.lastIndexOf("::");
  return colons < 0 ? name : name.mid(colons + 2);
}

// The character a key types, as the filter sees it. Keys that type nothing
// (arrows, Home, Delete) and Ctrl shortcuts have none: they type at most a
// control character, which the filter keeps anyway, so they go to the base
// handling unfiltered. A text of more than one unit is a character beyond
// Latin-1 (or several at once), which the filter refuses.
std::optional<QChar> TypedCharacter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool shortcut =
      modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier);
  if (event.text().isEmpty() || event.key() == Qt::Key_Delete || shortcut) return std::nullopt;
  return event.text().size() == 1 ? event.text().front() : QChar(QChar::ReplacementCharacter);
}

// Whether a typed number must give way to its clamped value: it is larger in
// magnitude than the range allows, or of a sign the range excludes. A number
// too small in magnitude stays as typed, so that typing "1000" into a field
// with the minimum 10 passes through "1".
bool TypedBeyondRange(double typed, double clamped, double minValue, double maxValue) {
  const bool larger = clamped < 0 && typed < 0 ? clamped > typed : clamped < typed;
  return larger || (minValue > 0 && typed < 0) || (maxValue < 0 && typed > 0);
}

}  // namespace

template <typename Operation>
void TKerfaNumericEdit::Guarded(const char* message, Operation&& operation, const QObject* named) {
  try {
    operation();
  } catch (...) {
    WriteCrashLog(FKerfaFolder,
                  QString::fromLatin1(message) + ClassNameOf(named != nullptr ? *named : *this));
  }
}

TKerfaNumericEdit::TKerfaNumericEdit(std::filesystem::path kerfaFolder, QChar decimalSeparator,
                                     QWidget* parent)
    : QLineEdit(parent), FKerfaFolder(std::move(kerfaFolder)), FDecimalSeparator(decimalSeparator) {
  Guarded(
      CreateCrash,
      [this] {
        connect(this, &QLineEdit::textChanged, this, &TKerfaNumericEdit::Change);
        ShowText("0");
        resize(120, 20);
      },
      parent);
}

void TKerfaNumericEdit::SetDecimal(std::uint8_t decimals) {
  Guarded(SetDecimalCrash, [&] { FDecimal = decimals; });
}

void TKerfaNumericEdit::SetValueType(TKerfaValueType valueType) {
  Guarded(SetValueTypeCrash, [&] { FValueType = valueType; });
}

void TKerfaNumericEdit::SetConvertType(TKerfaConvertType unit) {
  Guarded(SetConvertTypeCrash, [&] {
    if (!FEnableConvert) return;
    FConvertTo = unit;
    if (const std::optional<double> factor = ConvertFactor(unit)) FKoef = *factor;
    SetKoef(FKoef);
  });
}

void TKerfaNumericEdit::SetMinValue(double minValue) {
  Guarded(SetMinValueCrash, [&] { FMinValue = minValue; });
}

void TKerfaNumericEdit::SetMaxValue(double maxValue) {
  Guarded(SetMaxValueCrash, [&] { FMaxValue = maxValue; });
}

void TKerfaNumericEdit::SetValue(double value) {
  Guarded(SetValueCrash, [&] {
    FValue = CheckValue(value);
    ShowText(DisplayOf(FValue * FKoef));
  });
}

void TKerfaNumericEdit::SetMinKoef(double minKoef) {
  Guarded(SetMinKoefCrash, [&] { FMinKoef = minKoef; });
}

void TKerfaNumericEdit::SetMaxKoef(double maxKoef) {
  Guarded(SetMaxKoefCrash, [&] { FMaxKoef = maxKoef; });
}

void TKerfaNumericEdit::SetKoef(double koef) {
  Guarded(SetKoefCrash, [&] {
    FKoef = CheckKValue(koef);
    ShowText(DisplayOf(CheckValue(FValue) * FKoef));
  });
}

bool TKerfaNumericEdit::IsNumText(const QString& aText) {
  bool numeric = false;
  Guarded(IsNumTextCrash, [&] {
    QString validCharacters = "01234567890-";
    if (FValueType == TKerfaValueType::vtFloat) validCharacters += FDecimalSeparator;
    const QString own = text();
    if (own.isEmpty() || own == "-") return;
    for (const QChar c : own) {
      if (!validCharacters.contains(c)) return;
    }
    const qsizetype minusCount = aText.count('-');
    if (minusCount > 1 || (minusCount == 1 && !aText.startsWith('-'))) return;
    if (FValueType == TKerfaValueType::vtFloat && aText.count(FDecimalSeparator) > 1) return;
    numeric = true;
  });
  return numeric;
}

bool TKerfaNumericEdit::IsValidChar(QChar key) {
  bool valid = true;  // a failing filter lets the key through
  Guarded(IsValidCharCrash, [&] {
    const char16_t code = key.unicode();
    const bool control = code < FirstPrintable && code != CarriageReturn;
    const bool numeric = key == '-' || (key >= '0' && key <= '9') ||
                         (FValueType == TKerfaValueType::vtFloat && key == FDecimalSeparator);
    valid = control || (code <= LastLatin1 && numeric);
    if (key == FDecimalSeparator && text().contains(FDecimalSeparator)) {
      // A second separator only replaces the whole text.
      const int start = hasSelectedText() ? selectionStart() : cursorPosition();
      valid = start == 0 && selectionLength() == text().size();
    } else if (key == '-' && text().contains('-')) {
      valid = false;
    }
    if (isReadOnly() && valid && (code >= FirstPrintable || code == Backspace)) valid = false;
  });
  return valid;
}

void TKerfaNumericEdit::keyPressEvent(QKeyEvent* event) {
  const std::optional<QChar> key = TypedCharacter(*event);
  if (!key) {
    // No stepping with the arrow keys: they keep their ordinary meaning.
    Guarded(KeyDownCrash, [&] { QLineEdit::keyPressEvent(event); });
    return;
  }
  Guarded(KeyPressCrash, [&] {
    if (IsValidChar(*key)) {
      QLineEdit::keyPressEvent(event);
    } else {
      event->accept();  // swallowed
    }
  });
}

void TKerfaNumericEdit::focusOutEvent(QFocusEvent* event) {
  Guarded(KillFocusCrash, [&] {
    QLineEdit::focusOutEvent(event);
    // The edit's context menu takes the focus only while it is open, where the
    // keyboard focus would stay with the edit: that is no focus loss.
    if (event->reason() != Qt::PopupFocusReason) ShowCanonicalValue();
  });
}

void TKerfaNumericEdit::Change() {
  if (FromEdit) return;
  if (!StopCheck) Guarded(ChangeCrash, [this] { FollowText(); });
  emit OnChange();
}

void TKerfaNumericEdit::FollowText() {
  if (!IsNumText(text())) return;  // the value keeps its last good state
  const double typed = FValueType == TKerfaValueType::vtFloat
                           ? ParseReal(text(), FDecimalSeparator) / FKoef
                           : std::nearbyint(ParseInteger(text()) / FKoef);
  const double clamped = CheckValue(typed);
  FValue = clamped;
  if (TypedBeyondRange(typed, clamped, FMinValue, FMaxValue)) {
    const TRaisedFlag rewriting(FromEdit);
    setText(DisplayOf(clamped * FKoef));
  }
}

void TKerfaNumericEdit::ShowCanonicalValue() {
  ShowText(DisplayOf(FValue * FKoef));
  if (FValueType != TKerfaValueType::vtFloat) return;
  // The value becomes what the display shows, rounded to its decimals.
  const double shown = ParseReal(text(), FDecimalSeparator);
  if (shown != FValue * FKoef) {
    FValue = shown / FKoef;
    emit OnChange();
  }
}

double TKerfaNumericEdit::CheckValue(double x) {
  double checked = x;
  Guarded(CheckValueCrash, [&] { checked = ClampToRange(x, FMinValue, FMaxValue); });
  return checked;
}

double TKerfaNumericEdit::CheckKValue(double x) {
  double checked = x;
  Guarded(CheckKValueCrash, [&] { checked = ClampToRange(x, FMinKoef, FMaxKoef); });
  return checked;
}

QString TKerfaNumericEdit::DisplayOf(double n) const {
  return FValueType == TKerfaValueType::vtFloat ? FormatFixed(n, FDecimal, FDecimalSeparator)
                                                : FormatRounded(n);
}

void TKerfaNumericEdit::ShowText(const QString& text) {
  const TRaisedFlag writing(StopCheck);
  setText(text);
}

}  // namespace rirezod
