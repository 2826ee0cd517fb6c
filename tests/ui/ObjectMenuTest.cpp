// The object menu, opened by a click on the drawing view and answered like a
// user: its ticks, its attribute entries, "Parameters", and a container
// chosen in it nesting like the batch command's --container.
#include "ui/ObjectMenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "cli/NestCommand.h"
#include "cli/NestJson.h"
#include "preview/PreviewFixtures.h"
#include <QPushButton>
#include <QTest>

#include "ui/PreviewHarness.h"

namespace rirezod {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// FiveInARow with shape 5 the container and shape 3 at "High" and "90".
TNestEngineState FiveShapes() {
  TNestEngineState state = FiveInARow();
  // UserAttr holds one attribute per hex digit, from the lowest: nest, approximation, angle,
  // container. 0x0321 is therefore Nest (1), High (20) and 90 (300) with no container, and 0x1111
  // below is the default 0x0111 plus the container digit.
  state.NestShapes.Shape[3].UserAttr = 0x0321;
  state.NestShapes.Shape[5].UserAttr = 0x1111;
  return state;
}

/// Opens the menu on shape `k` and chooses `entry` in it (none: closes it).
TMenuAnswer Choose(TPreviewHarness& h, int k, const QString& entry) {
  // Must exist before the click, because the click does not return until the menu has closed. The
  // pending reply also holds this object's address, so it is handed back only after Click has
  // finished.
  TMenuAnswer answer(h, entry);
  Click(h.image1, h.InsideShape(k));
  // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(answer.opened);
  EXPECT_EQ(answer.tag, k);
  return answer;
}

Integer Attr(const TPreviewHarness& h, int k) { return h.engine.NestShapes.Shape[k].UserAttr; }

class ObjectMenuTest : public ::testing::Test {
 protected:
  // Built anew for each test, so attributes changed in one do not show up in the next.
  TPreviewHarness h{FiveShapes()};
};

TEST_F(ObjectMenuTest, OpensWithTheEntriesThePickedShapeHoldsTicked) {
  // Ticked lists the names in sorted order, so the expected names are written from the lowest
  // digit up. Shape 1 still has the default 0x0111.
  EXPECT_THAT(Ticked(Choose(h, 1, {}).ticks), ElementsAre("N0001", "N0010", "N0100"));
  EXPECT_THAT(Ticked(Choose(h, 3, {}).ticks), ElementsAre("N0001", "N0020", "N0300"));
  EXPECT_THAT(Ticked(Choose(h, 5, {}).ticks),
              ElementsAre("N0001", "N0010", "N0100", "N1000"));
}

TEST_F(ObjectMenuTest, HasTheEntriesAndTagsOfEveryAttribute) {
  // A tag is the entry's name read as hex: N0020 is 0x0020 = 32 and N0300 is 0x0300 = 768. It is
  // thus the very digit that the entry stands for, in its place within UserAttr.
  const struct {
    const char* name;
    const char* caption;
    Integer tag;
  } entries[] = {
      {"N0001", "Nest", 1},         {"N0010", "Auto", 16},  {"N0020", "High", 32},
      {"N0030", "Middle", 48},      {"N0040", "Low", 64},   {"N0100", "By default", 256},
      {"N0200", "No", 512},         {"N0300", "90", 768},   {"N0400", "180", 1024},
      {"N0500", "360", 1280},       {"N1000", "Use as container", 4096},
  };
  QMenu& menu = h.interaction.ObjectMenu().PopupMenu2();
  for (const auto& e : entries) {
    SCOPED_TRACE(e.name);
    // findChild also searches the submenus, so the entries are found wherever they sit. The list
    // of actions() below sees the top level alone, where a submenu counts as one entry under its
    // title.
    const auto* entry = menu.findChild<QAction*>(e.name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), e.caption);
    EXPECT_EQ(entry->data().toInt(), e.tag);
  }
  QStringList topLevel;
  for (const QAction* action : menu.actions()) topLevel << action->text();
  EXPECT_EQ(topLevel, QStringList({"Nest", "Approximation", "Fix angle", "Use as container",
                                   "Parameters"}));
}

/// Whether shape `k` of FiveInARow is drawn with the container's 3-pixel pen:
/// at least 3 pixels of ink across its left side, where a 1-pixel pen
/// touches at most 2.
bool DrawnThick(TPreviewHarness& h, int k) {
  // Scans a row from 3 mm left to 3 mm right of the side. For shape 2 that is x from 27 to 33,
  // clear of shape 1, which ends at 20. The height 2.5 keeps away from the marker at 5 and from
  // the corner at 0.
  const QPoint from = h.DrawingPixel(30.0 * (k - 1) - 3, 2.5);
  const QPoint to = h.DrawingPixel(30.0 * (k - 1) + 3, 2.5);
  int ink = 0;
  for (int x = from.x(); x <= to.x(); ++x) ink += h.views.DrawingImage().pixel(x, from.y()) != White;
  return ink >= 3;
}

TEST_F(ObjectMenuTest, UseAsContainerMovesTheContainerAndUntickingLeavesNone) {
  // Shows first that the measure tells the two pens apart before the choice swaps them.
  ASSERT_TRUE(DrawnThick(h, 5));
  ASSERT_FALSE(DrawnThick(h, 2));
  Choose(h, 2, "N1000");
  // There is at most one container: giving the digit to shape 2 takes it from shape 5, which
  // otherwise keeps its attributes (0x1111 to 0x0111).
  EXPECT_EQ(Attr(h, 2), 0x1111);
  EXPECT_EQ(Attr(h, 5), 0x0111);
  EXPECT_TRUE(DrawnThick(h, 2));
  EXPECT_FALSE(DrawnThick(h, 5));
  EXPECT_THAT(Ticked(Choose(h, 5, {}).ticks), ElementsAre("N0001", "N0010", "N0100"));

  // The ticks are noted before the entry is triggered, so N1000 is still ticked in this answer
  // although choosing it then removes the container.
  EXPECT_TRUE(Choose(h, 2, "N1000").ticks["N1000"]);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Attr(h, k) & UserAttrContainerMask, 0) << k;
  EXPECT_FALSE(DrawnThick(h, 2));
}

TEST_F(ObjectMenuTest, ChoosingTheTickedHighLeavesNoApproximationTicked) {
  Choose(h, 3, "N0020");
  // Choosing the ticked entry sets its digit to 0 and does not go back to Auto: 0x0321 becomes
  // 0x0301. Low then fills the empty digit, giving 0x0341.
  EXPECT_EQ(Attr(h, 3), 0x0301);
  EXPECT_THAT(Ticked(Choose(h, 3, {}).ticks), ElementsAre("N0001", "N0300"));
  Choose(h, 3, "N0040");
  EXPECT_EQ(Attr(h, 3), 0x0341);
}

TEST_F(ObjectMenuTest, UntickingNestGreysTheMarker) {
  const QPoint marker = h.DrawingPixel(30, 5);  // shape 2's start point
  // White at the start, so that the grey below is known to come from unticking Nest.
  EXPECT_EQ(h.views.DrawingImage().pixel(marker), White);
  Choose(h, 2, "N0001");
  EXPECT_EQ(Attr(h, 2), 0x0110);
  EXPECT_EQ(h.views.DrawingImage().pixel(marker), 0xFFA0A0A0);
}

TEST_F(ObjectMenuTest, ClosingTheMenuChangesNothing) {
  std::vector<Integer> before;
  for (int k = 1; k <= 5; ++k) before.push_back(Attr(h, k));
  Choose(h, 5, {});
  // Shapes are numbered from 1 and the vector from 0, hence the k - 1.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Attr(h, k), before[k - 1]) << k;
  EXPECT_THAT(h.prompts.messages, IsEmpty());
}

TEST_F(ObjectMenuTest, ParametersShowsTheSizeAndSubpathCount) {
  // N4 is the "Parameters" entry. It reports on the shape and must leave its attributes as they
  // were.
  Choose(h, 2, "N4");
  ASSERT_EQ(h.prompts.messages.size(), 1u);
  EXPECT_EQ(h.prompts.messages[0],
            "Параметры объекта\rШирина:  20\rВысота:  10\rКоличество субпутей:  1");
  EXPECT_EQ(Attr(h, 2), UserAttrDefault);
}

TEST(ObjectParametersText, TakesItsCaptionsFromTheLanguageTables) {
  TLanguageTables texts = BuiltInLanguageTables();
  texts.ProgressCaptionTexts[0][5] = "Object";
  texts.ProgressCaptionTexts[0][6] = "W";
  texts.ProgressCaptionTexts[0][7] = "H";
  texts.ProgressCaptionTexts[0][8] = "";
  // The sides are left, right, bottom, top: 12.6 - 0.1 = 12.5 wide and 7 - (-0.2) = 7.2 high. Both
  // appear with the decimal comma passed to the function.
  TNestOneRec shape = RectangleShape({0.1, 12.6, -0.2, 7}, DarkRed);
  shape.SbpBezCount = 3;
  EXPECT_EQ(ObjectParametersText(texts, shape, ','), "Object\rW  12,5\rH  7,2\r  3");
}

/// The pixel of shape `k`'s first start point as the drawing view shows it,
/// moved a tenth of the way to its rectangle's centre so that it lies inside.
TEST(ObjectMenuContainer, NestsLikeTheBatchCommandsContainerOption) {
  const std::filesystem::path drawing = Example("shapes.ai");
  constexpr int Container = 2;
  constexpr std::uint64_t Seed = 7;

  TPreviewHarness h({});
  h.window.OpenDrawing(QString::fromStdString(drawing.string()));
  ASSERT_EQ(h.engine.NestShapes.Count, 60);
  TMenuAnswer answer(h, "N1000");
  Click(h.image1, PixelInside(h, Container));
  ASSERT_TRUE(answer.opened);
  ASSERT_EQ(answer.tag, Container);
  // The search is random, so both runs need the same seed for their results to be comparable.
  h.window.SetRunSeed(Seed);
  QTest::mouseClick(Child<QPushButton>(h.window, "ButtonApply"), Qt::LeftButton);
  ASSERT_TRUE(h.window.NestDone());

  TNestCommandOptions options;
  options.Input = drawing;
  options.Container = Container;
  options.Seed = Seed;
  options.Json = "-";
  std::ostringstream out, err;
  TConsoleHost console(err);
  ASSERT_EQ(RunNestCommand(options, h.fixture.texts, console, out), ExitDone) << err.str();
  const auto command = nlohmann::ordered_json::parse(out.str());
  std::ostringstream windowOut;
  // The window's result goes through the same kind of JSON as the command's output, so the two can
  // be compared field by field.
  WriteNestStateJson(windowOut, h.engine, drawing.string(), {});
  const auto window = nlohmann::ordered_json::parse(windowOut.str());
  EXPECT_EQ(window["params"]["ContainerMode"], true);
  // Nesting moves the container to the front, so shape 2 of the drawing is now at index 0.
  EXPECT_EQ(window["shapes"][0]["userAttr"].get<int>() & 0xF000, 0x1000) << "the container first";
  int placed = 0;
  for (const auto& shape : window["shapes"]) placed += shape["place"]["placed"].get<bool>() ? 1 : 0;
  // More than one must be placed, or two runs that placed next to nothing would also count as
  // equal.
  EXPECT_GT(placed, 1);
  EXPECT_EQ(window["shapes"], command["shapes"]);
  EXPECT_EQ(window["sheets"], command["sheets"]);
}

}  // namespace
}  // namespace rirezod
