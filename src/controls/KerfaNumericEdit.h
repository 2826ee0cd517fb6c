// The unit-aware numeric edit of every numeric parameter: a single-line edit
// for one number that keeps it in internal units (millimetres for lengths),
// shows it in the unit the user chose with a fixed number of decimals, filters
// keystrokes, follows every keystroke with the value, clamps the value to a
// range and shows it in canonical form again when it loses the focus. Its own
// errors never reach the user: they are written to the crash log.
#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>

#include <cstdint>
#include <filesystem>

#include "controls/KerfaUnits.h"

class QFocusEvent;
class QKeyEvent;

namespace rirezod {

class TKerfaNumericEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(std::uint8_t Decimal READ Decimal WRITE SetDecimal)
  Q_PROPERTY(rirezod::TKerfaValueType ValueType READ ValueType WRITE SetValueType)
  Q_PROPERTY(rirezod::TKerfaConvertType ConvertTo READ ConvertTo WRITE SetConvertType)
  Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
  Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
  Q_PROPERTY(double Value READ Value WRITE SetValue)
  Q_PROPERTY(bool EnableConvert READ EnableConvert WRITE SetEnableConvert)
  Q_PROPERTY(double MinKoef READ MinKoef WRITE SetMinKoef)
  Q_PROPERTY(double MaxKoef READ MaxKoef WRITE SetMaxKoef)
  Q_PROPERTY(double Koef READ Koef WRITE SetKoef)

 public:
  /// Creates the edit showing "0": Value 0 with the range 0 .. 0 (no
  /// clamping), Koef 1 within 0.001 .. 1000, 2 decimals, vtInteger, ctMM,
  /// not converting, 120 × 20 pixels. `kerfaFolder` holds the crash log
  /// (the window passes DefaultKerfaFolder()); `decimalSeparator` is the one
  /// the edit accepts, shows and reads (the window passes
  /// SystemDecimalSeparator()).
  TKerfaNumericEdit(std::filesystem::path kerfaFolder, QChar decimalSeparator,
                    QWidget* parent = nullptr);

  /// Decimals shown for vtFloat. Setting only stores: no re-display.
  [[nodiscard]] std::uint8_t Decimal() const { return FDecimal; }
  void SetDecimal(std::uint8_t decimals);

  /// Integer or real display and reading. Setting only stores.
  [[nodiscard]] TKerfaValueType ValueType() const { return FValueType; }
  void SetValueType(TKerfaValueType valueType);

  /// The unit shown. Setting does nothing unless EnableConvert is true; then
  /// it stores the unit, takes the unit's factor as Koef (ctMM, ctMM2, ctM and
  /// ctInch; the other units keep Koef) and applies it through SetKoef.
  [[nodiscard]] TKerfaConvertType ConvertTo() const { return FConvertTo; }
  void SetConvertType(TKerfaConvertType unit);

  /// The range of Value in internal units; equal bounds mean no clamping.
  /// Setting only stores: the value is neither clamped again nor re-displayed.
  [[nodiscard]] double MinValue() const { return FMinValue; }
  void SetMinValue(double minValue);
  [[nodiscard]] double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double maxValue);

  /// The value in internal units (millimetres for lengths). Setting clamps
  /// it to the range and shows it, value × Koef, even when it is unchanged.
  [[nodiscard]] double Value() const { return FValue; }
  void SetValue(double value);

  /// Whether the edit takes part in unit conversion (SetConvertType).
  [[nodiscard]] bool EnableConvert() const { return FEnableConvert; }
  void SetEnableConvert(bool enable) { FEnableConvert = enable; }

  /// The range of Koef; equal bounds mean no clamping. Setting only stores.
  [[nodiscard]] double MinKoef() const { return FMinKoef; }
  void SetMinKoef(double minKoef);
  [[nodiscard]] double MaxKoef() const { return FMaxKoef; }
  void SetMaxKoef(double maxKoef);

  /// The conversion factor: the displayed number is Value × Koef. Setting
  /// clamps it to its range and shows the value (clamped to its range) again.
  [[nodiscard]] double Koef() const { return FKoef; }
  void SetKoef(double koef);

  /// Whether `aText` may be parsed: the edit's text is neither empty nor "-"
  /// and holds only digits, "-" and (vtFloat) the decimal separator, while
  /// `aText` holds "-" at most once, at its start, and (vtFloat) the separator
  /// at most once. The edit calls it with its own text.
  [[nodiscard]] bool IsNumText(const QString& aText);

  /// Whether a typed character is kept: "-", a digit, the decimal separator
  /// (vtFloat only) or a control character other than carriage return; a
  /// second separator only while the whole text is selected, a second "-"
  /// never; in a read-only edit only control characters other than backspace.
  [[nodiscard]] bool IsValidChar(QChar key);

 signals:
  /// The text changed (after the edit has followed it with the value), or a
  /// focus loss changed the value to the one displayed.
  void OnChange();

 protected:
  /// Filters the typed character with IsValidChar before the base handling;
  /// keys without a character (arrows, Delete, shortcuts) go to the base
  /// handling unfiltered.
  void keyPressEvent(QKeyEvent* event) override;
  /// Shows the value in canonical form again and, for vtFloat, makes the
  /// value what the display shows.
  void focusOutEvent(QFocusEvent* event) override;

 private:
  /// Follows each change of the text with the value; the change notification.
  void Change();
  /// Steps of Change: reads the typed text into the value and shows the
  /// clamped value instead when the typed number lies beyond the range.
  void FollowText();
  /// Steps of the focus loss after the base handling.
  void ShowCanonicalValue();

  [[nodiscard]] double CheckValue(double x);
  [[nodiscard]] double CheckKValue(double x);
  /// The display of the number `n` (already converted to the unit shown).
  [[nodiscard]] QString DisplayOf(double n) const;
  /// Sets the text while StopCheck is set, so the change skips parsing.
  void ShowText(const QString& text);
  /// Runs `operation`; any error it raises is written to the crash log as
  /// `message` followed by the class name of `named` (by default the edit)
  /// and goes no further. Every operation runs under it, those that cannot
  /// fail today included, so that no error of the edit ever reaches the user.
  template <typename Operation>
  void Guarded(const char* message, Operation&& operation, const QObject* named = nullptr);

  std::filesystem::path FKerfaFolder;
  QChar FDecimalSeparator;

  bool StopCheck = false;  // the edit itself writes its text from the value
  bool FromEdit = false;   // the change handler rewrites the text
  bool FEnableConvert = false;
  double FMinValue = 0;  // internal units
  double FMaxValue = 0;
  double FValue = 0;
  double FMinKoef = 0.001;
  double FMaxKoef = 1000;
  double FKoef = 1;
  std::uint8_t FDecimal = 2;
  TKerfaValueType FValueType = TKerfaValueType::vtInteger;
  TKerfaConvertType FConvertTo = TKerfaConvertType::ctMM;
};

}  // namespace rirezod
