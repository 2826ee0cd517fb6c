// The numeric edits' crash log: one line per error caught inside an edit,
// appended to log.txt in the Kerfa folder. The user never sees these errors.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <filesystem>

namespace rirezod {

/// The log line for `message` at `now`: the date in `locale`'s short date
/// format, three spaces, the time in its long time format, two spaces, the
/// message, and a carriage return with a line feed.
[[nodiscard]] QString CrashLogLine(const QString& message, const QDateTime& now,
                                   const QLocale& locale);

/// Appends the line for `message` at the current time in the system locale to
/// CrashLogPath(kerfaFolder), creating the file when it is missing, in the
/// system's 8-bit encoding. Any failure (a missing Kerfa folder, for one) is
/// ignored: nothing is written then, nothing is shown, nothing is thrown.
void WriteCrashLog(const std::filesystem::path& kerfaFolder, const QString& message) noexcept;

}  // namespace rirezod
