#include "controls/CrashLog.h"

#include <fstream>

#include "model/NestVars.h"

namespace rirezod {

QString CrashLogLine(const QString& message, const QDateTime& now, const QLocale& locale) {
  return locale.toString(now.date(), QLocale::ShortFormat) + "   " +
         locale.toString(now.time(), QLocale::LongFormat) + "  " + message + "\r\n";
}

void WriteCrashLog(const std::filesystem::path& kerfaFolder, const QString& message) noexcept {
  try {
    const QByteArray line =
        CrashLogLine(message, QDateTime::currentDateTime(), QLocale::system()).toLocal8Bit();
    // Appending creates the file when it is missing, and fails without the folder.
    std::ofstream log(CrashLogPath(kerfaFolder), std::ios::binary | std::ios::app);
    log.write(line.constData(), line.size());
  } catch (...) {
    // The log is the last resort of the edits' error handling: nowhere is left to report to.
  }
}

}  // namespace rirezod
