// Every question the window asks and every message it shows goes through
// this one interface, so that tests answer them without a person.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace rirezod {

class TPrompts {
 public:
  virtual ~TPrompts() = default;

  /// A message box with an OK button. Lines are separated by carriage returns.
  virtual void Message(const QString& text) = 0;
  /// A warning with the buttons Yes and No; true on Yes.
  [[nodiscard]] virtual bool AskYesNo(const QString& text) = 0;
  /// An input box: the text typed on OK, nothing on Cancel.
  [[nodiscard]] virtual std::optional<QString> Input(const QString& caption, const QString& prompt,
                                                     const QString& proposal) = 0;
  /// The open dialog for drawings: the chosen file, nothing on Cancel.
  [[nodiscard]] virtual std::optional<QString> OpenFileName(const QString& folder,
                                                            const QString& filter) = 0;
  /// The save dialog: the chosen file exactly as given (no extension added,
  /// no question of its own about an existing file), nothing on Cancel.
  [[nodiscard]] virtual std::optional<QString> SaveFileName(const QString& folder,
                                                            const QString& filter) = 0;
};

/// The prompts as dialogs on screen, over the window `parent`.
class TDialogPrompts : public TPrompts {
 public:
  explicit TDialogPrompts(QWidget* parent) : parent_(parent) {}

  void Message(const QString& text) override;
  bool AskYesNo(const QString& text) override;
  std::optional<QString> Input(const QString& caption, const QString& prompt,
                               const QString& proposal) override;
  std::optional<QString> OpenFileName(const QString& folder, const QString& filter) override;
  std::optional<QString> SaveFileName(const QString& folder, const QString& filter) override;

 private:
  QWidget* parent_;
};

}  // namespace rirezod
