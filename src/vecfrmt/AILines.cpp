#include "vecfrmt/AILines.h"

namespace rirezod {
namespace {

/// An encapsulated PostScript file with a preview starts with these 4 bytes.
constexpr std::string_view kBinaryEPSHeader = "\xC5\xD0\xD3\xC6";
constexpr std::string_view kPostScriptHeader = "%!PS-Adobe-";
/// "%!PS-Adobe-" alone does not recognise a file: a version must follow.
constexpr std::size_t kPostScriptHeaderMinimum = 12;

bool IsHeaderLine(std::string_view line) {
  return line.starts_with(kBinaryEPSHeader) ||
         (line.size() >= kPostScriptHeaderMinimum && line.starts_with(kPostScriptHeader));
}

/// A comment's only effect: the prolog and setup flags, by exact whole lines.
void ApplyComment(TAIReaderState& reader, std::string_view line) {
  if (line == "%%BeginSetup") reader.InSetup = true;
  else if (line == "%%BeginProlog") reader.InProlog = true;
  else if (line == "%%EndSetup") reader.InSetup = false;
  else if (line == "%%EndProlog") reader.InProlog = false;
}

}  // namespace

bool AILineWantsTokens(TAIReaderState& reader, std::string_view line) {
  if (line.empty()) return false;
  if (!reader.FormatRecognised) {
    if (!IsHeaderLine(line)) return false;
    reader.FormatRecognised = true;  // the header line itself goes on
  }
  if (line.front() == '%') {
    ApplyComment(reader, line);
    return false;
  }
  return !reader.InSetup && !reader.InProlog;
}

}  // namespace rirezod
