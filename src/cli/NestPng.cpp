#include "cli/NestPng.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>

#include "preview/ResultView.h"

namespace rirezod {

bool WriteResultPng(TNestEngineState& state, const std::filesystem::path& file, TPngSize size) {
  const QImage image = ResultViewImage(state, QSize(size.Width, size.Height));
  QSaveFile out(QFile::decodeName(file.string().c_str()));
  if (!out.open(QIODevice::WriteOnly)) return false;
  if (!image.save(&out, "PNG")) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

}  // namespace rirezod
