/*
 * Hands a job's callbacks on to the widget, preview or prompt that shows them, on the thread that
 * makes the call.
 */
#include "ui/NestFormHost.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>

#include "preview/PreviewViews.h"
#include "ui/Prompts.h"

namespace rirezod {

void TNestFmHost::ProgressChanged(int position) {
  progressBar_->setValue(position);
  QCoreApplication::processEvents();
}

void TNestFmHost::ShapePlaced(int shape) { views_.ShowPlacedShape(shape); }

void TNestFmHost::ShowMessage(const std::string& text) {
  prompts_->Message(QString::fromStdString(text));
}

void TNestFmHost::SortOutStarting() {
  // A click on the button disables it, so it is enabled again for this sort-out.
  stopSortButton_->setEnabled(true);
  stopSortButton_->setVisible(true);
}

}  // namespace rirezod
