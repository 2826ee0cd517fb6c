#include "cli/NestPng.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <string_view>

#include "preview/ResultView.h"
#include "vecfrmt/SafeFileWriter.h"

namespace rirezod {

bool WriteResultPng(TNestEngineState& state, const std::filesystem::path& file, TPngSize size) {
  const QImage image = ResultViewImage(state, QSize(size.Width, size.Height));
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  // Written like a save: a link is followed, a device written into, and a
  // failure keeps the file that was there.
  TSafeFileWriter out(file);
  out.Write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  return out.Commit();
}

}  // namespace rirezod
