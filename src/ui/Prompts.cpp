#include "ui/Prompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace rirezod {
namespace {

/// The system's texts separate lines with carriage returns; the dialogs with
/// line breaks.
QString Lines(QString text) { return text.replace('\r', '\n'); }

/// A file dialog's answer: nothing when cancelled.
std::optional<QString> Chosen(const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  return file;
}

}  // namespace

void TDialogPrompts::Message(const QString& text) {
  QMessageBox::information(parent_, QStringLiteral("RI rirezod"), Lines(text));
}

bool TDialogPrompts::AskYesNo(const QString& text) {
  return QMessageBox::warning(parent_, QStringLiteral("RI rirezod"), Lines(text),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> TDialogPrompts::Input(const QString& caption, const QString& prompt,
                                             const QString& proposal) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent_, caption, Lines(prompt), QLineEdit::Normal, proposal, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QString> TDialogPrompts::OpenFileName(const QString& folder, const QString& filter) {
  return Chosen(QFileDialog::getOpenFileName(parent_, QString(), folder, filter));
}

std::optional<QString> TDialogPrompts::SaveFileName(const QString& folder, const QString& filter) {
  // The save flow asks its own overwrite question, once.
  return Chosen(QFileDialog::getSaveFileName(parent_, QString(), folder, filter, nullptr,
                                             QFileDialog::DontConfirmOverwrite));
}

}  // namespace rirezod
