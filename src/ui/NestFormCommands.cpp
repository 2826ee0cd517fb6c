// The window's file commands: File / Open (also from the command line and by
// dropping a file on the window) and the save flow of "Save As...".
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "settings/IniFile.h"
#include "ui/NestForm.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

const QString OpenFilter = QStringLiteral(
    "Adobe Illustrator 8.0 (*.ai);;Encapsulated PostScript (*.eps);;All files (*)");
const QString SaveFilter = QStringLiteral("Adobe Illustrator 8.0 (*.ai)");

std::filesystem::path PathOf(const QString& file) { return std::filesystem::path(file.toStdString()); }

/// The drawing a drag brings, when it brings one: a local .ai or .eps file.
std::optional<QString> DroppedDrawing(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
  const QUrl url = data->urls().first();
  if (!url.isLocalFile()) return std::nullopt;
  const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
  if (suffix != "ai" && suffix != "eps") return std::nullopt;
  return url.toLocalFile();
}

}  // namespace

void TNestFm::Open1Click() {
  if (fileBusy_ || runActive_) return;
  const std::optional<QString> file = prompts_->OpenFileName(openFolder_, OpenFilter);
  if (!file) return;
  OpenDrawing(*file);
}

void TNestFm::OpenDrawing(const QString& file) {
  Guarded([&] {
    if (fileBusy_ || runActive_) return;
    fileBusy_ = true;
    UpdateCommands();
    // A file that is gone by now is skipped silently: the views show the unchanged list.
    if (QFileInfo::exists(file)) LoadAIFile(engine_, PathOf(file), host_);
    openFolder_ = saveFolder_ = QFileInfo(file).absolutePath();
    fileBusy_ = false;
    nestDone_ = false;
    RedrawDrawingView(true);
    RedrawResultView();
  });
  CloseIfAsked();
}

void TNestFm::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedDrawing(event->mimeData())) event->acceptProposedAction();
}

void TNestFm::dropEvent(QDropEvent* event) {
  const std::optional<QString> file = DroppedDrawing(event->mimeData());
  if (!file) return;
  event->acceptProposedAction();
  OpenDrawing(*file);
}

void TNestFm::Button2Click() {
  if (fileBusy_ || runActive_) return;
  if (!nestDone_) {
    prompts_->Message(QStringLiteral("Apply nesting first!"));
    return;
  }
  // Stored before the dialog, whether or not the user goes on to save.
  if (const auto error = WriteIniInteger(setup_.Settings.ConfigIniPath, "Main", "Selected",
                                         controls_.preset_CB->currentIndex())) {
    ShowSettingsError("The selected profile was not stored", *error);
  }
  const std::optional<QString> file = prompts_->SaveFileName(saveFolder_, SaveFilter);
  if (!file) return;
  fileBusy_ = true;
  UpdateCommands();
  if (QFileInfo::exists(*file) && !prompts_->AskYesNo(QStringLiteral("File exist!\rOverwrite?"))) {
    fileBusy_ = false;
    return;
  }
  // The writer says itself why a save failed, and warns of unplaced shapes.
  (void)SaveResultAsAI(engine_, PathOf(*file), host_);
  fileBusy_ = false;
}

}  // namespace rirezod
