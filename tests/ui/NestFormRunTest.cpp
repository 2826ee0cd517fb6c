// "Nest!", "Stop" and "Stop sort" in the window, and the window's result
// against the batch command's.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "cli/NestCommand.h"
#include "cli/NestJson.h"
#include "controls/KerfaNumericEdit.h"
#include "run/NestRun.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod::test {
namespace {

/// Sorts out in groups of five with one attempt each: the result view shows
/// each group's shapes before the next group is placed.
void PlaceInGroupsOfFive(TNestFm& window) {
  Child<QCheckBox>(window, "Genetics_Check")->setChecked(true);
  Child<TKerfaNumericEdit>(window, "Genetics_Group")->SetValue(5);
  Child<TKerfaNumericEdit>(window, "Genetics_Mutation")->SetValue(1);
  // A fixed seed makes the random search repeatable, so the tests can rely on when a group is
  // shown.
  window.SetRunSeed(1);
}

/// Calls `step` each time the result view changes during a run.
template <typename Step>
void DuringTheRun(TNestFm& window, Step step) {
  // The step is copied into the connection, but the steps used here capture by reference and so
  // work on the test's own variables. The connection stays for later runs of the same window, and
  // changes outside a run are filtered out by RunActive().
  QObject::connect(&window.Views(), &TPreviewViews::ResultViewChanged, &window, [&window, step]() mutable {
    if (window.RunActive()) step();
  });
}

int PlacedCount(const TNestEngineState& state) {
  int placed = 0;
  // Shapes are numbered from 1 to Count, so the loop includes Count.
  for (int i = 1; i <= state.NestShapes.Count; ++i) placed += state.NestShapes.Shape[i].Place.placed ? 1 : 0;
  return placed;
}

TEST(NestFormRun, StopEndsTheRunAfterTheShapeInProgressAndKeepsWhatWasPlaced) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(40).string()));
  PlaceInGroupsOfFive(window);
  int changes = 0;
  DuringTheRun(window, [&] {
    // The test is for exactly 3 because the counter keeps growing in the second run below, where
    // "Stop" must not be pressed again.
    if (++changes == 3) window.Controls().Button3->click();
  });
  // The click returns only when the run has ended, so the result can be checked directly after it;
  // the steps above run inside this call.
  window.Controls().ButtonApply->click();
  EXPECT_EQ(PlacedCount(fixture.engine), 5) << "the first group stays placed, no other is placed";
  EXPECT_TRUE(window.NestDone());
  EXPECT_TRUE(fixture.Prompts().messages.empty());
  EXPECT_FALSE(window.RunActive());

  window.Controls().ButtonApply->click();  // "Stop" counts for one run only
  EXPECT_EQ(PlacedCount(fixture.engine), 40);
}

TEST(NestFormRun, CommandsThatWouldChangeTheRunsDataWaitAndTheViewsStayLive) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(12).string()));
  const TNestFmControls& c = window.Controls();
  bool checked = false;
  DuringTheRun(window, [&] {
    if (checked) return;
    // The flag is set before the checks, so that a view change caused by the commands below
    // returns at once instead of starting the checks again.
    checked = true;
    for (QWidget* waiting : {static_cast<QWidget*>(c.ButtonApply), static_cast<QWidget*>(c.Button2),
                             static_cast<QWidget*>(c.preset_CB), static_cast<QWidget*>(c.ButtonProfilePopUp),
                             static_cast<QWidget*>(c.enUnits)}) {
      EXPECT_FALSE(waiting->isEnabled()) << waiting->objectName().toStdString();
    }
    for (QAction* waiting : {c.Open1, c.Saveas1, c.AddProfile, c.EditProfile, c.DeleteProfile}) {
      EXPECT_FALSE(waiting->isEnabled()) << waiting->objectName().toStdString();
    }
    EXPECT_TRUE(c.Button3->isEnabled());
    const double zoom = window.Views().DrawingState().DrawingZoom;
    c.ToolButton2->trigger();
    EXPECT_DOUBLE_EQ(window.Views().DrawingState().DrawingZoom, zoom * 1.5) << "zoom works during a run";
    // Calling the handler directly gets past the disabled button, so this shows that the command
    // itself refuses a second run.
    window.ButtonApplyClick();  // a second "Nest!" does not act
    window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(2).string()));
  });
  c.ButtonApply->click();
  EXPECT_TRUE(checked);
  // Opening the other drawing during the run would have left 2 shapes here instead of 12.
  EXPECT_EQ(fixture.engine.NestShapes.Count, 12) << "File / Open waited";
  EXPECT_EQ(PlacedCount(fixture.engine), 12);
  EXPECT_TRUE(c.ButtonApply->isEnabled());
  EXPECT_TRUE(c.Open1->isEnabled());
}

TEST(NestFormRun, ClosingDuringARunStopsItAndThenCloses) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  // The window has to be visible first, or the check for a closed window at the end would hold
  // without any close.
  window.show();
  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(40).string()));
  PlaceInGroupsOfFive(window);
  int changes = 0;
  DuringTheRun(window, [&] {
    if (++changes == 3) window.close();
  });
  window.Controls().ButtonApply->click();
  EXPECT_FALSE(window.isVisible());
  // The exact number is left open, as only the early end matters; a run that finished before the
  // window closed would have placed all 40.
  EXPECT_LT(PlacedCount(fixture.engine), 40) << "the run was stopped";
}

TEST(NestFormRun, StopSortShowsOnlyWhileASortOutRuns) {
  struct TCase {
    const char* name;
    bool sortOut;
    bool container;
    bool shown;
  };
  for (const TCase& c : {TCase{"sort-out", true, false, true}, TCase{"no sort-out", false, false, false},
                         TCase{"container", true, true, false}}) {
    SCOPED_TRACE(c.name);
    TWindowFixture fixture;
    TNestFm& window = fixture.Start();
    window.SetRunSeed(5);
    window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(8).string()));
    // The mark is set after the drawing is opened, because loading fills the shapes. One container
    // is enough to keep the sort-out from starting although its box is checked.
    if (c.container) fixture.engine.NestShapes.Shape[1].UserAttr |= UserAttrContainer;
    Child<QCheckBox>(window, "Genetics_Check")->setChecked(c.sortOut);
    // With 50 attempts the sort-out still has work ahead when the button is first seen, so
    // pressing it makes a difference.
    Child<TKerfaNumericEdit>(window, "Genetics_Mutation")->SetValue(50);
    bool seen = false;
    QPushButton* stopSort = window.Controls().Button4;
    DuringTheRun(window, [&] {
      // isHidden() tells the button's own state and works even if the window is not on screen,
      // where isVisible() would be false in every case.
      if (seen || stopSort->isHidden()) return;
      seen = true;
      EXPECT_TRUE(stopSort->isEnabled());
      stopSort->click();
      // Pressing the button cuts the remaining attempts to 1 instead of stopping the run, which is
      // why all shapes are still placed at the end.
      EXPECT_EQ(fixture.engine.NestParams.SortOutCount, 1);
      EXPECT_FALSE(stopSort->isEnabled());
    });
    window.Controls().ButtonApply->click();
    EXPECT_EQ(seen, c.shown);
    EXPECT_TRUE(stopSort->isHidden()) << "hidden again when the run ends";
    if (!c.container) {
      EXPECT_EQ(PlacedCount(fixture.engine), 8) << "the sort-out still ends with a placement";
    }
  }
}

/// Nests the sample sign job in the window and with the batch command's
/// engine: the same places; then saves the window's result.
void ExpectTheWindowPlacesAsTheBatchCommand(bool sortOut) {
  const std::filesystem::path drawing = Example("sign-job.ai");
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  // The same seed is given to the batch run below; with different seeds the sort-out could rightly
  // end in different layouts.
  window.SetRunSeed(11);
  window.OpenDrawing(QString::fromStdString(drawing.string()));
  Child<TKerfaNumericEdit>(window, "Media_Width")->SetValue(1000);
  Child<TKerfaNumericEdit>(window, "Distance")->SetValue(3);
  Child<QComboBox>(window, "Rotate_90")->setCurrentIndex(1);
  Child<QCheckBox>(window, "Genetics_Check")->setChecked(sortOut);
  Child<TKerfaNumericEdit>(window, "Genetics_Mutation")->SetValue(3);
  window.Controls().ButtonApply->click();
  ASSERT_TRUE(window.NestDone());

  TNestCommandOptions options;
  options.Input = drawing;
  options.Seed = 11;
  options.Profile = "NewProfile";  // what the window saved before its run
  options.ProfilesFile = fixture.ProfilesIni();
  // The batch run has its own engine state and loads the drawing afresh, so nothing from the
  // window's run can leak into it except the saved profile.
  TNestEngineState batch;
  TRecordingHost host;
  LoadAIFile(batch, drawing, host);
  RunNest(batch, host, ResolveRunControls(options), fixture.texts, {options.Seed, nullptr});
  ASSERT_EQ(batch.NestShapes.Count, fixture.engine.NestShapes.Count);
  for (int i = 1; i <= batch.NestShapes.Count; ++i) {
    const TNestPlacedShape& a = fixture.engine.NestShapes.Shape[i].Place;
    const TNestPlacedShape& b = batch.NestShapes.Shape[i].Place;
    // The tuples are compared exactly, angle included, with no tolerance: both ways have to make
    // the same decisions and calculations, not just similar ones.
    EXPECT_EQ(std::tie(a.placed, a.sheetNo, a.x, a.y, a.a), std::tie(b.placed, b.sheetNo, b.x, b.y, b.a)) << i;
  }

  const std::filesystem::path saved = fixture.Folder().Path() / "nested.ai";
  fixture.Prompts().fileAnswers = {QString::fromStdString(saved.string())};
  window.Controls().Button2->click();
  TNestEngineState reread;
  LoadAIFile(reread, saved, host);
  // Reading the saved file back counts what was really written: one shape for each placed one. The
  // check after it rules out that both counts are 0.
  EXPECT_EQ(reread.NestShapes.Count, PlacedCount(fixture.engine));
  EXPECT_GT(reread.NestShapes.Count, 0);
}

TEST(NestFormRun, TheWindowPlacesAsTheBatchCommandDoesAndSavesEveryPlacedShape) {
  // With the sort-out the window runs on one thread; without, a second one
  // prepares the shapes ahead of their search.
  for (const bool sortOut : {true, false}) {
    SCOPED_TRACE(sortOut ? "sort-out" : "no sort-out");
    ExpectTheWindowPlacesAsTheBatchCommand(sortOut);
  }
}

TEST(NestFormRun, TheOptimiserSearchesAfterThePlacementUntilStopAndKeepsTheBestLayout) {
  TWindowFixture fixture;
  fixture.Folder().Write("config.ini", "[Main]\nOptimiseSeconds=600\n");
  TNestFm& window = fixture.Start();
  ASSERT_EQ(window.Controls().OptimiseSeconds->Value(), 600) << "the time is kept with the window's settings";
  window.SetRunSeed(3);
  window.OpenDrawing(QString::fromStdString(Example("shapes.ai").string()));
  const int shapes = fixture.engine.NestShapes.Count;

  // Once the placement has shown every shape, the search runs for a while;
  // then the user presses "Stop".
  QElapsedTimer sinceAllPlaced;
  // This holds the length at the first tick that finds every shape placed. The kept layout may
  // only equal or improve on it.
  std::int64_t plainLength = 0;
  qint64 stoppedAfter = 0;
  QTimer watch;
  // The timer fires only when the window handles its events, so the watch doubles as a probe: if
  // the search blocked them, "Stop" would come late or not at all.
  QObject::connect(&watch, &QTimer::timeout, &window, [&] {
    if (!window.RunActive() || PlacedCount(fixture.engine) < shapes) return;
    // A QElapsedTimer is invalid until it is started, so this branch runs once, and the check
    // after the run can tell whether all shapes were ever seen placed.
    if (!sinceAllPlaced.isValid()) {
      sinceAllPlaced.start();
      plainLength = UsedLength(fixture.engine);
    } else if (sinceAllPlaced.elapsed() > 1500) {
      // Ticks come every 20 ms, so on a responsive window this is a little over 1500. A window
      // stuck for seconds pushes it towards the limit of 4000 checked below.
      stoppedAfter = sinceAllPlaced.elapsed();
      window.Controls().Button3->click();
      watch.stop();
    }
  });
  watch.start(20);
  QElapsedTimer run;
  run.start();
  window.Controls().ButtonApply->click();

  EXPECT_LT(run.elapsed(), 120'000) << "Stop ended the search long before its 600 s";
  ASSERT_TRUE(sinceAllPlaced.isValid());
  // A 600 s search moves the bar one percent every 6 s; the window must see
  // its events far more often than that.
  EXPECT_LT(stoppedAfter, 4000) << "the window stayed responsive during the search";
  EXPECT_TRUE(window.NestDone());
  EXPECT_FALSE(window.RunActive());
  EXPECT_EQ(PlacedCount(fixture.engine), shapes) << "the kept layout places every shape";
  EXPECT_LE(UsedLength(fixture.engine), plainLength) << "never worse than the placement's own";
  // The optimiser may end with fewer sheets than the placement used, so shapes and sheet count
  // have to be replaced together; a leftover number would point past the last sheet.
  for (int i = 1; i <= shapes; ++i) {
    const int sheet = fixture.engine.NestShapes.Shape[i].Place.sheetNo;
    EXPECT_LE(sheet, fixture.engine.NestBlocks.Count) << "shape " << i << " lies on a sheet that exists";
  }
  EXPECT_TRUE(fixture.Prompts().messages.empty());
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ProfilesIni(), "NewProfile", "Optimise_Seconds"), "")
      << "profiles keep the run's parameters only";

  // Changing the value is enough to store it; neither a run nor closing the window is needed.
  window.Controls().OptimiseSeconds->SetValue(5);
  EXPECT_EQ(TWindowFixture::IniValue(fixture.Folder().Path() / "config.ini", "Main", "OptimiseSeconds"), "5");
}

}  // namespace
}  // namespace rirezod::test
