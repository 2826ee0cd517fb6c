#include "cli/NestCommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <system_error>
#include <sstream>

#include "vecfrmt/AITokens.h"

namespace rirezod {
namespace {

std::string ChoiceNames(const TControlSpec& control, std::string_view separator) {
  std::string names;
  for (const std::string_view name : control.Choices) {
    names += (names.empty() ? "" : std::string(separator)) + std::string(name);
  }
  return names;
}

std::string Help(const TControlSpec& control, const TRunControls& defaults) {
  std::ostringstream help;
  help << '"' << control.Caption << "\" (profile key " << control.Key << "), default ";
  std::visit(
      [&](auto field) {
        if (control.Kind == TControlKind::Choice) {
          help << control.Choices.at(static_cast<std::size_t>(defaults.*field));
        } else if (control.Kind == TControlKind::Check) {
          help << "off";
        } else {
          help << defaults.*field << ", " << control.Min << ".." << control.Max;
        }
      },
      control.Field);
  return help.str();
}

std::string TypeName(const TControlSpec& control) {
  switch (control.Kind) {
    case TControlKind::Length: return "MM";
    case TControlKind::Choice: return ChoiceNames(control, "|");
    default: return "N";
  }
}

/// An option's text as the control's value: a number for lengths, a whole
/// number for counts, the entry index of a name for choices.
double OptionValue(const TControlSpec& control, const std::string& text) {
  const std::string source(control.Option);
  if (control.Kind == TControlKind::Choice) {
    for (std::size_t i = 0; i < control.Choices.size(); ++i) {
      if (control.Choices[i] == text) return static_cast<double>(i);
    }
    throw TCommandLineError(source + ": \"" + text + "\" is not one of " + ChoiceNames(control, ", "));
  }
  const std::optional<double> value = ParseAINumber(text);
  if (!value) throw TCommandLineError(source + ": \"" + text + "\" is not a number");
  if (control.Kind == TControlKind::Whole && std::trunc(*value) != *value) {
    throw TCommandLineError(source + ": " + text + " is not a whole number");
  }
  ValidateControlValue(control, *value, source);
  return *value;
}

/// The options of the run parameters, one per control; the texts are read
/// into `texts` and converted after parsing, so that every value passes the
/// same checks as a profile's.
std::vector<CLI::Option*> AddControlOptions(CLI::App& app, std::vector<std::string>& texts) {
  const TRunControls defaults;
  const std::span<const TControlSpec> specs = ControlSpecs();
  texts.resize(specs.size());
  std::vector<CLI::Option*> options;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const std::string name(specs[i].Option);
    const std::string help = Help(specs[i], defaults);
    options.push_back(specs[i].Kind == TControlKind::Check
                          ? app.add_flag(name, help)
                          : app.add_option(name, texts[i], help)->type_name(TypeName(specs[i])));
  }
  return options;
}

/// A seed: a whole number that fits 64 bits, no sign.
std::uint64_t SeedValue(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw TCommandLineError("--seed: \"" + text + "\" is not a whole number of 0..18446744073709551615");
  }
  return value;
}

/// A whole number of pixels, the whole of `digits`.
std::optional<int> PixelCount(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

/// A PNG size "WxH": width and height in whole pixels, each 1..MaxPngSide.
TPngSize PngSizeValue(const std::string& text) {
  const std::size_t x = text.find('x');
  const std::optional<int> width = PixelCount(std::string_view(text).substr(0, x));
  const std::optional<int> height =
      x == std::string::npos ? std::nullopt : PixelCount(std::string_view(text).substr(x + 1));
  if (!width || !height) {
    throw TCommandLineError("--png-size: \"" + text + "\" is not WIDTHxHEIGHT in whole pixels");
  }
  const auto inside = [](int side) { return side >= 1 && side <= MaxPngSide; };
  if (!inside(*width) || !inside(*height)) {
    throw TCommandLineError("--png-size: " + text + " is outside the range 1.." +
                            std::to_string(MaxPngSide) + " pixels for each side");
  }
  return {*width, *height};
}

}  // namespace

std::optional<TNestCommandOptions> ParseNestCommandLine(
    int argc, const char* const* argv, const std::filesystem::path& defaultProfilesFile,
    std::ostream& out) {
  TNestCommandOptions options;
  CLI::App app("Nests the objects of an Adobe Illustrator 8 drawing on sheets of media.",
               "rirezod-nest");
  std::string input;
  app.add_option("INPUT", input, "the drawing (.ai)")->required()->type_name("INPUT.ai");
  CLI::Option* output =
      app.add_option("-o,--output", options.Output,
                     "save the nested result as an Illustrator 8 file, as \"Save As...\" does")
          ->type_name("FILE.ai");
  app.add_option("--json", options.Json, "write the model as JSON; - for standard output")
      ->type_name("FILE");
  // Without a run there is no nested result to save.
  app.add_flag("--load-only", options.LoadOnly, "read the file and stop (no run)")->excludes(output);
  CLI::Option* profile = app.add_option("--profile", options.Profile,
                                        "take every parameter from that profile")
                                ->type_name("NAME");
  std::string profilesFile;
  app.add_option("--profiles", profilesFile,
                 "the profiles file (default: Profiles.ini beside the program, or in the user's "
                 "settings folder when that folder may not be written)")
      ->type_name("FILE")
      ->needs(profile);
  std::vector<std::string> texts;
  const std::vector<CLI::Option*> controls = AddControlOptions(app, texts);
  std::string seed;
  app.add_option("--seed", seed, "seed of the sort-out's random generator (0..2^64-1)")->type_name("N");
  app.add_option("--container", options.Container, "use shape N (1-based) as the container")
      ->type_name("N");
  app.add_flag("--quiet", options.Quiet, "no progress output");
  app.add_flag("--exact-distance", options.ExactDistance,
               "keep every pair at least the distance less 0.25 mm apart and every object on its "
               "sheet (checked on the true outlines)");
  CLI::Option* png = app.add_option("--png", options.Png, "render the result view into a PNG")
                         ->type_name("FILE.png");
  std::string pngSize;
  app.add_option("--png-size", pngSize,
                 "pixel size of that PNG, default 1200x800, each side 1.." + std::to_string(MaxPngSide))
      ->type_name("WxH")
      ->needs(png);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    throw TCommandLineError(std::string(error.what()) + " (see --help)");
  }
  options.Input = input;
  if (!seed.empty()) options.Seed = SeedValue(seed);
  if (!pngSize.empty()) options.PngSize = PngSizeValue(pngSize);
  options.ProfilesFile = profilesFile.empty() ? defaultProfilesFile : std::filesystem::path(profilesFile);
  const std::span<const TControlSpec> specs = ControlSpecs();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    if (controls[i]->count() == 0) continue;
    const double value = specs[i].Kind == TControlKind::Check ? 1.0 : OptionValue(specs[i], texts[i]);
    options.Controls.push_back({&specs[i], value});
  }
  return options;
}

}  // namespace rirezod
