/*
 * Turns the argument array into a checked options record in two stages. The parser first settles
 * which options are present and whether they may be combined, leaving the run parameters and most
 * numbers as plain text. The helpers then convert that text, each throwing an error that names the
 * option and the accepted values. Run parameters are not declared one by one: the control table
 * supplies their names, help and ranges, and the same table index links an entry to its text and
 * its parser option.
 */
#include "cli/NestCommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>
#include <sstream>
#include <thread>

#include "vecfrmt/AITokens.h"

namespace rirezod {
namespace {

std::string ChoiceNames(const TControlInfo& control, std::string_view separator) {
  std::string names;
  for (const std::string_view name : control.Choices) {
    names += (names.empty() ? "" : std::string(separator)) + std::string(name);
  }
  return names;
}

// The defaults shown for numbers and choices are read from a default-constructed TRunControls, so
// the help follows a change there. For a length this ends like "default 5, 1..100" if the field
// holds 5.
std::string Help(const TControlInfo& control, const TRunControls& defaults) {
  std::ostringstream help;
  help << '"' << control.Caption << "\" (profile key " << control.Key << "), default ";
  // The field is a pointer to a double, int or bool member, and the lambda is compiled for all
  // three, so each branch must be valid for each type. The kind is therefore tested at run time,
  // and a choice's field is cast to an index; at() throws if that index has no name.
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

// This becomes the placeholder after the option in the help: --rotate shows auto|90|180|360,
// --width shows MM and --group shows N.
std::string TypeName(const TControlInfo& control) {
  switch (control.Kind) {
    case TControlKind::Length: return "MM";
    case TControlKind::Choice: return ChoiceNames(control, "|");
    default: return "N";
  }
}

/// A check box's state as an option's value: true/false, 1/0 or yes/no, in
/// any case; 1 or 0.
double CheckValue(const TControlInfo& control, const std::string& text) {
  std::string lower = text;
  // The cast to unsigned char is required, because tolower is undefined for negative values and a
  // plain char may be negative for non-ASCII bytes.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The parser delivers "true" for the bare flag and "false" for its --no- form, so both pass
  // through here like a typed value.
  if (lower == "true" || lower == "1" || lower == "yes") return 1;
  if (lower == "false" || lower == "0" || lower == "no") return 0;
  throw TCommandLineError(std::string(control.Option) + ": \"" + text +
                          "\" is not one of true, false, 1, 0, yes, no");
}

/// An option's text as the control's value: a number for lengths, a whole
/// number for counts, the entry index of a name for choices, 1 or 0 for a
/// check box.
double OptionValue(const TControlInfo& control, const std::string& text) {
  const std::string source(control.Option);
  if (control.Kind == TControlKind::Check) return CheckValue(control, text);
  if (control.Kind == TControlKind::Choice) {
    // Names are matched exactly, including case, and the result is the position in the list. For
    // --rotate the text "180" is a name, not an angle, and gives 2.
    for (std::size_t i = 0; i < control.Choices.size(); ++i) {
      if (control.Choices[i] == text) return static_cast<double>(i);
    }
    throw TCommandLineError(source + ": \"" + text + "\" is not one of " + ChoiceNames(control, ", "));
  }
  const std::optional<double> value = ParseAINumber(text);
  if (!value) throw TCommandLineError(source + ": \"" + text + "\" is not a number");
  // Wholeness is tested before the range, so 2.5 objects in a group is reported as not whole.
  // Lengths skip this test and keep their fraction.
  if (control.Kind == TControlKind::Whole && std::trunc(*value) != *value) {
    throw TCommandLineError(source + ": " + text + " is not a whole number");
  }
  // Choices and check boxes have returned by now, so what arrives here is a length or a whole
  // number, and its range comes from the table.
  ValidateControlValue(control, *value, text, source);
  return *value;
}

/// A check box's flag: "--sortout" alone or with a value, and its negation
/// "--no-sortout"; the last one given wins.
std::string CheckFlagNames(const TControlInfo& control) {
  const std::string name(control.Option);
  // The "!" tells the parser that the name after it sets the flag to false. "--sortout" becomes
  // "--sortout,!--no-sortout"; dropping two characters relies on the option starting with two
  // dashes.
  return name + ",!--no-" + name.substr(2);
}

/// The options of the run parameters, one per control; the texts are read
/// into `texts` and converted after parsing, so that every value passes the
/// same checks as a profile's.
std::vector<CLI::Option*> AddControlOptions(CLI::App& app, std::vector<std::string>& texts) {
  const TRunControls defaults;
  const std::span<const TControlInfo> table = RunControlTable();
  // The parser keeps a reference to each string, so the vector gets its full size before the first
  // option is bound. Growing it later would move the strings and leave those references dangling;
  // the caller must also keep it alive until parsing is done.
  texts.resize(table.size());
  std::vector<CLI::Option*> options;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string name(table[i].Option);
    const std::string help = Help(table[i], defaults);
    // Options are added in table order, so position i in the result, in the texts and in the table
    // all mean the same control.
    options.push_back(table[i].Kind == TControlKind::Check
                          ? app.add_flag(CheckFlagNames(table[i]), texts[i], help)
                          : app.add_option(name, texts[i], help)->type_name(TypeName(table[i])));
  }
  return options;
}

/// The whole of `text` as a whole number of type T; none when it is not one
/// or does not fit.
template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
  T value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end must be compared as
  // well: "12x" would otherwise pass as 12. Empty text, a leading space or "+", and a number too
  // large for T give none, as does a minus sign when T is unsigned.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// A container: a whole number; whether the drawing has that object is
/// checked once it has been read.
int ContainerValue(const std::string& text) {
  // Zero and negative numbers pass here and are refused by the later check against the drawing's
  // object count.
  const std::optional<int> value = WholeNumber<int>(text);
  if (!value) throw TCommandLineError("--container: \"" + text + "\" is not a whole number");
  return *value;
}

/// A seed: a whole number that fits 64 bits, no sign.
std::uint64_t SeedValue(const std::string& text) {
  const std::optional<std::uint64_t> value = WholeNumber<std::uint64_t>(text);
  if (!value) {
    throw TCommandLineError("--seed: \"" + text + "\" is not a whole number of 0..18446744073709551615");
  }
  return *value;
}

/// A PNG size "WxH": width and height in whole pixels, each 1..MaxPngSide.
TPngSize PngSizeValue(const std::string& text) {
  const std::size_t x = text.find('x');
  const std::optional<int> width = WholeNumber<int>(std::string_view(text).substr(0, x));
  // The missing "x" has to be handled apart, since npos + 1 wraps to 0 and "800" would then be
  // read as both width and height. In "800x600x2" the second part is "600x2", which is not a whole
  // number.
  const std::optional<int> height =
      x == std::string::npos ? std::nullopt : WholeNumber<int>(std::string_view(text).substr(x + 1));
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

/// An optimiser's time budget: a number of seconds 0..MaxOptimiseSeconds.
double OptimiseSecondsValue(const std::string& text) {
  const std::optional<double> value = ParseAINumber(text);
  // The range is written as a negated "inside" test so that a NaN, for which every comparison is
  // false, is refused too.
  if (!value || !(*value >= 0 && *value <= MaxOptimiseSeconds)) {
    throw TCommandLineError("--optimise: \"" + text + "\" is not a number of seconds of 0.." +
                            std::to_string(static_cast<int>(MaxOptimiseSeconds)));
  }
  return *value;
}

/// An iteration budget: a whole number 1..2^64-1.
std::uint64_t IterationsValue(const std::string& text) {
  const std::optional<std::uint64_t> value = WholeNumber<std::uint64_t>(text);
  if (!value || *value < 1) {
    throw TCommandLineError("--iterations: \"" + text +
                            "\" is not a whole number of 1..18446744073709551615");
  }
  return *value;
}

/// A thread count 1..MaxThreads.
int ThreadsValue(const std::string& text) {
  const std::optional<int> threads = WholeNumber<int>(text);
  if (!threads || *threads < 1 || *threads > MaxThreads) {
    throw TCommandLineError("--threads: \"" + text + "\" is not a whole number of 1.." +
                            std::to_string(MaxThreads));
  }
  return *threads;
}

/// All cores, at least one.
int AllCores() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace

// Options are declared first, then parsed, then converted. The parser writes into the local
// strings and into `options` by reference, so these must outlive the call to parse.
std::optional<TNestCommandOptions> ParseNestCommandLine(
    int argc, const char* const* argv, const std::filesystem::path& defaultProfilesFile,
    std::ostream& out) {
  TNestCommandOptions options;
  CLI::App app("Nests the objects of an Adobe Illustrator 8 drawing on sheets of media.",
               "rirezod-nest");
  std::string input;
  app.add_option("INPUT", input, "the drawing (.ai)")->required()->type_name("INPUT.ai");
  // The pointer is kept so that --load-only can exclude this option; giving both is a parse error.
  CLI::Option* output =
      app.add_option("-o,--output", options.Output,
                     "save the nested result as an Illustrator 8 file, as \"Save As...\" does")
          ->type_name("FILE.ai");
  app.add_option("--json", options.Json, "write the model as JSON; - for standard output")
      ->type_name("FILE");
  // Without a run there is no nested result to save.
  app.add_flag("--load-only", options.LoadOnly, "read the file and stop (no run)")->excludes(output);
  // --profiles needs this option, so naming a profiles file without a profile is refused during
  // parsing.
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
  CLI::Option* seedOption =
      app.add_option("--seed", seed, "seed of the sort-out's random generator (0..2^64-1)")->type_name("N");
  std::string container;
  CLI::Option* containerOption =
      app.add_option("--container", container, "use shape N (1-based) as the container")->type_name("N");
  app.add_flag("--quiet", options.Quiet, "no progress output");
  std::string threads;
  CLI::Option* threadsOption = app.add_option("--threads", threads,
                 "threads of the reader, the optimiser and the sort-out, default all cores, 1.." +
                     std::to_string(MaxThreads))
      ->type_name("N");
  std::string optimise;
  CLI::Option* optimiseOption =
      app.add_option("--optimise", optimise,
                     "after the run, search this long for a layout that uses less media and keep "
                     "the best one (never worse than the run's own); 0 is off, 0.." +
                         std::to_string(static_cast<int>(MaxOptimiseSeconds)))
          ->type_name("SECONDS");
  std::string iterations;
  CLI::Option* iterationsOption =
      app.add_option("--iterations", iterations,
                     "with --optimise: stop after N evaluated layouts as well; with --seed the "
                     "result is then the same on every run and any thread count")
          ->type_name("N")
          ->needs(optimiseOption);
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
    // CallForHelp derives from ParseError, so its handler must stay first; otherwise --help would
    // be reported as a bad command line.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return std::nullopt;
  } catch (const CLI::ParseError& error) {
    throw TCommandLineError(std::string(error.what()) + " (see --help)");
  }
  options.Input = input;
  // Given but empty is a mistake too, never "seed from the clock" or "no container".
  if (seedOption->count() > 0) options.Seed = SeedValue(seed);
  if (containerOption->count() > 0) options.Container = ContainerValue(container);
  // hardware_concurrency returns 0 when the number of cores is unknown, and AllCores raises that
  // to 1.
  options.Threads = threadsOption->count() > 0 ? ThreadsValue(threads) : AllCores();
  if (optimiseOption->count() > 0) options.Optimise.Seconds = OptimiseSecondsValue(optimise);
  if (iterationsOption->count() > 0) options.Optimise.Iterations = IterationsValue(iterations);
  // This copy has to follow the line that settles Threads, or the optimiser would get the record's
  // initial 1.
  options.Optimise.Threads = options.Threads;
  if (!pngSize.empty()) options.PngSize = PngSizeValue(pngSize);
  options.ProfilesFile = profilesFile.empty() ? defaultProfilesFile : std::filesystem::path(profilesFile);
  const std::span<const TControlInfo> table = RunControlTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    // An option that was not given adds no entry, which lets the profile's value or the default
    // stand when the entries are applied later.
    if (controls[i]->count() == 0) continue;
    options.Controls.push_back({&table[i], OptionValue(table[i], texts[i])});
  }
  return options;
}

}  // namespace rirezod
