// The streamed JSON against nlohmann's own layout of the same document.
#include "cli/JsonStream.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace rirezod {
namespace {

// The same document is built twice in step, once as calls to the writer and once as an nlohmann
// value, and the two texts are compared. A change to one side needs the same change at the same
// place on the other, since ordered_json keeps keys in the order they were added.
TEST(JsonStream, WritesWhatNlohmannDumpsWithTwoSpaces) {
  // Nested and empty containers, whole and fractional doubles, very small and
  // large ones, negative integers, flags, null, and a string with escapes and
  // a byte that is not UTF-8.
  const std::string name = "a \"b\"\\c\n\xff.ai";
  const double numbers[] = {0.0, 1.0, -2.5, 0.1, 1e-5, 123456789.125, 1e300, 3.0e-310};
  nlohmann::ordered_json expected = {
      {"file", name}, {"empty", nlohmann::ordered_json::array()}, {"none", nullptr}, {"shapes", nlohmann::ordered_json::array()}};
  std::ostringstream out;
  {
    TJsonStream json(out);
    json.BeginObject();
    json.Key("file"), json.Value(name);
    json.Key("empty"), json.BeginArray(), json.EndArray();
    json.Key("none"), json.Null();
    json.Key("shapes");
    json.BeginArray();
    for (int i = 0; i < 3; ++i) {
      nlohmann::ordered_json shape = {{"index", -i}, {"placed", i % 2 == 0}, {"values", nlohmann::ordered_json::array()},
                                      {"empty", nlohmann::ordered_json::object()}};
      json.BeginObject();
      json.Key("index"), json.Value(-i);
      json.Key("placed"), json.Value(i % 2 == 0);
      json.Key("values");
      json.BeginArray();
      for (double n : numbers) {
        // 1 << 40 is 1099511627776, too large for 32 bits, so a writer that narrowed its integers
        // would show here.
        json.BeginArray(), json.Value(n * (i + 1)), json.Value(std::int64_t{1} << 40), json.EndArray();
        // The list begins with a number, so nlohmann appends an array of two and not a key with
        // its value.
        shape["values"].push_back({n * (i + 1), std::int64_t{1} << 40});
      }
      json.EndArray();
      json.Key("empty"), json.BeginObject(), json.EndObject();
      json.EndObject();
      expected["shapes"].push_back(shape);
    }
    json.EndArray();
    json.EndObject();
    ASSERT_TRUE(json.Flush());
  }
  // The replace handler is needed because dump would otherwise throw on the byte \xff. The added
  // newline is the one the writer puts after the document.
  EXPECT_EQ(out.str(), expected.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

// JSON has no notation for these values. Flush is not called here, so the text must have reached
// the stream by the time the writer's scope ends.
TEST(JsonStream, NotANumberAndTheInfinitiesBecomeNull) {
  std::ostringstream out;
  {
    TJsonStream json(out);
    json.BeginArray();
    json.Value(std::numeric_limits<double>::quiet_NaN());
    json.Value(std::numeric_limits<double>::infinity());
    json.Value(-std::numeric_limits<double>::infinity());
    json.EndArray();
  }
  EXPECT_EQ(out.str(), "[\n  null,\n  null,\n  null\n]\n");
}

}  // namespace
}  // namespace rirezod
