// The batch command rirezod-nest: read a drawing, run one nesting run, write
// what was asked, as the window's File / Open, "Nest!" and saving do.
#pragma once

#include <ostream>

#include "cli/NestCommandLine.h"
#include "cli/ConsoleHost.h"
#include "lang/TranslateForm.h"

namespace rirezod {

/// The command's exit codes.
enum TNestExitCode : int {
  ExitDone = 0,  ///< also when some objects found no place
  ExitInputUnreadable = 1,  ///< missing file, unsupported format, no object
  ExitBadCommandLine = 2,
  ExitInternalError = 3,  ///< the run ended with NestError
  ExitOutputFailed = 4,
};

/// The run parameters for `options`: the window's defaults, then the profile
/// if one is named, then the options given. Throws TCommandLineError for a
/// missing profiles file or profile and for a bad profile value.
[[nodiscard]] TRunControls ResolveRunControls(const TNestCommandOptions& options);

/// Carries out `options`: resolves the parameters, reads the input, marks the
/// container, runs unless --load-only, writes the outputs. Messages and
/// progress go to `host`, JSON for "-" to `out`. Returns the exit code; an
/// output that could not be written gives ExitOutputFailed even after an
/// internal error of the run (whose message has been shown).
/// Throws TCommandLineError for a bad profile, an output that names the
/// input drawing itself, or a --container outside the drawing's objects.
[[nodiscard]] int RunNestCommand(const TNestCommandOptions& options, const TLanguageTables& texts,
                                 TConsoleHost& host, std::ostream& out);

}  // namespace rirezod
