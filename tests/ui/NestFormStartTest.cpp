// The window's start-up, layout, exit, toolbar, about box and previews.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "controls/KerfaNumericEdit.h"
#include "ui/ConfigForm.h"
#include "ui/PreviewImage.h"

namespace rirezod::test {
namespace {

// Reads the text on display and not the stored number, so these expectations also pin the unit and
// the decimals: the same 1000 mm width reads "1000" in mm and "1.000" in metres.
QString Shown(TNestFm& window, const char* name) { return Child<TKerfaNumericEdit>(window, name)->text(); }

TEST(NestFormStart, WithNoSettingsFilesEveryControlIsAsDesigned) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  const TNestFmControls& c = window.Controls();
  EXPECT_EQ(window.windowTitle(), "RI rirezod (by Kerfa)");
  EXPECT_EQ(c.preset_CB->count(), 0);
  // The list has no entries, so this name can only be the combo box's own edit text, not an item
  // picked from it.
  EXPECT_EQ(c.preset_CB->currentText(), "NewProfile");
  EXPECT_EQ(c.enUnits->currentText(), "mm");
  EXPECT_EQ(Shown(window, "Media_Width"), "1000");
  EXPECT_EQ(Shown(window, "Media_Height"), "1000");
  EXPECT_EQ(Shown(window, "Distance"), "5");
  EXPECT_EQ(Shown(window, "Orientation_distance"), "150");
  EXPECT_EQ(Shown(window, "Genetics_Group"), "20");
  EXPECT_EQ(Shown(window, "Genetics_Mutation"), "10");
  EXPECT_EQ(Shown(window, "Adv_1"), "35");
  // The limits are checked beside the values because they are set apart from them: a width may go
  // up to 15000 and the distance no lower than 1.
  EXPECT_EQ(Child<TKerfaNumericEdit>(window, "Media_Width")->MaxValue(), 15000);
  EXPECT_EQ(Child<TKerfaNumericEdit>(window, "Distance")->MinValue(), 1);
  for (const char* combo : {"Media_ByColor", "Approximation_CB", "Rotate_90", "Orientation_CB"}) {
    EXPECT_EQ(Child<QComboBox>(window, combo)->currentIndex(), 0) << combo;
  }
  EXPECT_EQ(Child<QComboBox>(window, "Orientation_CB")->itemText(4), "Bottom -> Top");
  EXPECT_TRUE(Child<QCheckBox>(window, "Inside_Check")->isChecked());
  // The box stays ticked while out of sight, so its setting still holds. isHidden tells an
  // explicit hide from a parent that is not on screen yet, which matters here because this test
  // does not call show().
  EXPECT_TRUE(Child<QCheckBox>(window, "Inside_Check")->isHidden());
  EXPECT_TRUE(Child<QCheckBox>(window, "Media_OutLine")->isHidden());
  EXPECT_FALSE(Child<QCheckBox>(window, "Genetics_mirror")->isEnabled());
  EXPECT_TRUE(c.Button4->isHidden()) << "\"Stop sort\" waits for a sort-out";
  EXPECT_EQ(c.PageControl1->width(), 300);
  EXPECT_EQ(c.ProgressBar1->height(), 8);
  EXPECT_FALSE(window.FileBusy());
  EXPECT_FALSE(window.NestDone());
  EXPECT_FALSE(std::filesystem::exists(fixture.ProfilesIni())) << "starting writes nothing";
  EXPECT_FALSE(std::filesystem::exists(fixture.ConfigIni()));
}

// Both stored numbers lie outside their lists and land on the nearest end: unit 7 becomes "inch",
// and profile -3 becomes the first one, "Wide".
TEST(NestFormStart, StoredSettingsAreClampedToTheLists) {
  TWindowFixture fixture;
  // Both files have to be in place before Start, which is when the window reads them.
  fixture.Folder().Write("config.ini", "[Main]\nenUnits=7\nSelected=-3\n");
  fixture.Folder().Write("Profiles.ini", "[Wide]\nMedia_Width=1270\n[Narrow]\nMedia_Width=500\n");
  TNestFm& window = fixture.Start();
  EXPECT_EQ(window.Controls().enUnits->currentText(), "inch");
  ASSERT_EQ(window.Controls().preset_CB->count(), 2);
  EXPECT_EQ(window.Controls().preset_CB->itemText(1), "Narrow") << "profiles in file order";
  EXPECT_EQ(window.Controls().preset_CB->currentText(), "Wide");
  // 1270 / 25.4 = 50, shown with the two decimals that inches use. Profiles therefore hold
  // millimetres whatever unit is selected.
  EXPECT_EQ(Shown(window, "Media_Width"), "50.00") << "Wide's 1270 mm shown in inches";
  // The group size is a count and not a length, so a change of unit neither converts it nor gives
  // it decimals.
  EXPECT_EQ(Shown(window, "Genetics_Group"), "20") << "whole numbers keep their display";
}

// Here unit 1 is within its list while profile 5 is past the end of a list of two, so this covers
// the upper end that the clamping test above leaves out for profiles.
TEST(NestFormStart, MetresShowThreeDecimals) {
  TWindowFixture fixture;
  fixture.Folder().Write("config.ini", "[Main]\nenUnits=1\nSelected=5\n");
  fixture.Folder().Write("Profiles.ini", "[A]\nDistance=7\n[B]\nDistance=9\n");
  TNestFm& window = fixture.Start();
  // Neither profile stores a width, so the designed 1000 mm remains and shows as 1000 / 1000 =
  // 1.000.
  EXPECT_EQ(Shown(window, "Media_Width"), "1.000");
  EXPECT_EQ(window.Controls().preset_CB->currentText(), "B") << "Selected=5 is the last profile";
  // B's 9 mm becomes 0.009 m. With fewer than three decimals it would read as zero.
  EXPECT_EQ(Shown(window, "Distance"), "0.009");
}

TEST(NestFormLayout, PreviewsShareThePanelAndTheOddPixelGoesBelow) {
  // An odd height shows how the rest is shared. From the top, 6 + 44 + 6 + 39 + 6 = 101: the upper
  // image ends at 50, half of 101 rounded down, and the lower one takes what is left after its
  // margins. Across, 200 less two margins of 6 gives 188.
  const TPreviewRects rects = PreviewRects(QSize(200, 101));
  EXPECT_EQ(rects.Image1, QRect(6, 6, 188, 44));
  EXPECT_EQ(rects.Image2, QRect(6, 56, 188, 39));

  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  window.show();
  window.resize(1000, 700);
  // The resize reaches the panel and its images through events, so these must be handled before a
  // geometry is read.
  QApplication::processEvents();
  // The expected rectangles come from the panel's real size, because the window's layout decides
  // how much of the 1000 x 700 it gets.
  const TPreviewRects shown = PreviewRects(window.Controls().Panel1->size());
  EXPECT_EQ(window.Image1()->geometry(), shown.Image1);
  EXPECT_EQ(window.Image2()->geometry(), shown.Image2);
  EXPECT_EQ(window.Views().DrawingImage().size(), shown.Image1.size()) << "the images follow the panel";
  EXPECT_EQ(window.Views().ResultImage().size(), shown.Image2.size());
}

// Runs one window through three exits: with no result, with a result (refused once, then agreed
// to), and after a new drawing has dropped the result. Closing only hides the window here, so
// show() brings the same one back with its state.
TEST(NestFormExit, AsksOnlyWhenAResultExists) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  window.show();
  window.Controls().Button1->click();
  EXPECT_TRUE(fixture.Prompts().questions.empty());
  EXPECT_FALSE(window.isVisible()) << "no result: closed at once";

  window.show();
  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(3).string()));
  window.Controls().ButtonApply->click();
  ASSERT_TRUE(window.NestDone());
  // No answer has been scripted yet, and the prompts then reply No, so the window has to stay
  // open.
  window.Controls().Button1->click();  // answered No
  EXPECT_EQ(fixture.Prompts().questions, (std::vector<std::string>{"Are You sure want to exit?"}));
  EXPECT_TRUE(window.isVisible());
  // One Yes is queued for the menu's Exit, which must ask the same question as the button.
  fixture.Prompts().yesNoAnswers = {true};
  window.Controls().Exit1->trigger();
  EXPECT_FALSE(window.isVisible());

  window.show();
  // Opening the same drawing again still discards the result. The total therefore stays at the two
  // questions from the refused and the accepted exit.
  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(3).string()));
  window.Controls().Button1->click();
  EXPECT_EQ(fixture.Prompts().questions.size(), 2U) << "File / Open cleared the result";
  EXPECT_FALSE(window.isVisible());
}

// Nesting comes first so that an exit by the button would ask. The empty list of questions then
// shows that Esc takes another way out.
TEST(NestFormExit, EscClosesFromAnyControlWithoutAsking) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  window.show();
  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(2).string()));
  window.Controls().ButtonApply->click();
  auto* distance = Child<TKerfaNumericEdit>(window, "Distance");
  window.activateWindow();
  distance->setFocus();
  // The key goes to the numeric edit and not to the window, so the test fails if the edit keeps
  // Esc for itself.
  QTest::keyClick(distance, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(fixture.Prompts().questions.empty());
}

TEST(NestFormToolbar, ZoomsTheDrawingViewByHalfAgainAndFitsBoth) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  window.show();
  QApplication::processEvents();
  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(2).string()));
  window.Controls().ButtonApply->click();
  // The fitted zoom depends on the size of the window, so it is measured and the later values are
  // expressed through it. It must be above zero, or the products below would agree without any
  // zooming.
  const double fitted = window.Views().DrawingState().DrawingZoom;
  ASSERT_GT(fitted, 0);
  window.Controls().ToolButton2->trigger();
  window.Controls().ToolButton2->trigger();
  EXPECT_DOUBLE_EQ(window.Views().DrawingState().DrawingZoom, fitted * 1.5 * 1.5);
  window.Controls().ToolButton4->trigger();
  // The factors are written in the order in which the buttons apply them, so that the rounding
  // follows the same steps. Two steps in and one out leave 1.5 times the fitted zoom.
  EXPECT_DOUBLE_EQ(window.Views().DrawingState().DrawingZoom, fitted * 1.5 * 1.5 / 1.5);
  // Both views get a pan by hand, because offsets that were zero already could not show that the
  // fit button resets them.
  window.Views().DrawingState().DrawingOffsetX = 12;
  window.Views().ResultState().ResultOffsetX = 7;
  window.Controls().ToolButton1->trigger();
  EXPECT_DOUBLE_EQ(window.Views().DrawingState().DrawingZoom, fitted);
  EXPECT_EQ(window.Views().DrawingState().DrawingOffsetX, 0);
  EXPECT_EQ(window.Views().ResultState().ResultOffsetX, 0);
}

TEST(NestFormOpen, OpensFromTheDialogWithTheDrawingFiltersAndRemembersTheFolder) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  const std::filesystem::path drawing = fixture.SquaresDrawing(4);
  // A single file name is queued for the dialog. The second Open1 below finds none left, which
  // counts as cancelling.
  fixture.Prompts().fileAnswers = {QString::fromStdString(drawing.string())};
  window.Controls().Open1->trigger();
  EXPECT_EQ(fixture.engine.NestShapes.Count, 4);
  EXPECT_EQ(fixture.Prompts().dialogFolders.at(0), fixture.Folder().Path().string());
  // rfind with start position 0 can match only at the beginning, so this asks that the Illustrator
  // filter is the first and hence the one preselected.
  EXPECT_EQ(fixture.Prompts().dialogFilters.at(0).rfind("Adobe Illustrator 8.0 (*.ai);;", 0), 0U);
  EXPECT_NE(fixture.Prompts().dialogFilters.at(0).find("*.eps"), std::string::npos);
  EXPECT_FALSE(window.FileBusy());
  EXPECT_EQ(window.Controls().ProgressBar1->value(), 0);

  window.Controls().Open1->trigger();  // cancelled
  EXPECT_EQ(fixture.engine.NestShapes.Count, 4);
  window.OpenDrawing(QString::fromStdString((fixture.Folder().Path() / "gone.ai").string()));
  EXPECT_EQ(fixture.engine.NestShapes.Count, 4) << "a file that is gone is skipped silently";
  EXPECT_TRUE(fixture.Prompts().messages.empty());
  // Unlike the missing file, this one exists and has the right extension but no drawing in it, so
  // the reader's message must reach the user. FileBusy has to drop back to false on this failing
  // path too, or the previews would stay locked.
  window.OpenDrawing(QString::fromStdString(fixture.Folder().Write("notes.ai", "no drawing\n").string()));
  EXPECT_EQ(fixture.Prompts().messages, (std::vector<std::string>{"Формат не поддерживается"}))
      << "the reader says why";
  EXPECT_FALSE(window.FileBusy());
}

TEST(NestFormOpen, ADroppedDrawingOpensAndOtherFilesAreRefused) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  // Plays a whole drag and returns whether the window took the enter event. The enter has to come
  // first, since Qt passes a drop on to the widget that accepted the drag. Both events point at
  // `data`, which therefore lives until they are handled.
  const auto drop = [&](const std::filesystem::path& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dropped);
    return enter.isAccepted();
  };
  // The contents begin with a PostScript header under a .txt name, so the refusal cannot be put
  // down to contents that look nothing like a drawing.
  EXPECT_FALSE(drop(fixture.Folder().Write("notes.txt", "%!PS-Adobe-3.0\n")));
  EXPECT_EQ(fixture.engine.NestShapes.Count, 0);
  EXPECT_TRUE(drop(fixture.SquaresDrawing(2)));
  EXPECT_EQ(fixture.engine.NestShapes.Count, 2);
}

TEST(NestFormPreviews, PassTheMouseAndTheWheelOnAsSignals) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  window.show();
  TPreviewImage* image = window.Image1();
  QSignalSpy down(image, &TPreviewImage::MouseDown);
  QSignalSpy up(image, &TPreviewImage::MouseUp);
  QSignalSpy move(image, &TPreviewImage::MouseMove);
  // The right button with Shift differs from the usual defaults, so a signal that carried fixed
  // values in place of the event's own would be noticed.
  QTest::mousePress(image, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 12));
  QTest::mouseMove(image, QPoint(20, 22));
  QTest::mouseRelease(image, Qt::RightButton, Qt::ShiftModifier, QPoint(20, 22));
  ASSERT_EQ(down.count(), 1);
  EXPECT_EQ(down.at(0).at(0).toPoint(), QPoint(10, 12));
  // Argument 0 of the signal is the position, 1 the button and 3 the keyboard modifiers. The order
  // matters to whoever connects to it.
  EXPECT_EQ(down.at(0).at(1).value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_EQ(down.at(0).at(3).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
  ASSERT_EQ(up.count(), 1);
  EXPECT_EQ(up.at(0).at(0).toPoint(), QPoint(20, 22));
  // Only a lower bound, since the number of move events that reach the image is not part of what
  // is promised.
  EXPECT_GE(move.count(), 1);

  QSignalSpy wheel(window.Image2(), &TPreviewImage::Wheel);
  // The empty point is the pixel delta and (0, 120) the angle delta. The signal has to hand on the
  // latter, as its argument 1.
  QWheelEvent event(QPointF(5, 6), window.Image2()->mapToGlobal(QPointF(5, 6)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(window.Image2(), &event);
  ASSERT_EQ(wheel.count(), 1);
  EXPECT_EQ(wheel.at(0).at(1).toPoint(), QPoint(0, 120));
  EXPECT_NE(window.findChild<QLineEdit*>("DummyEdit"), nullptr) << "the previews' focus sink";
}

TEST(ConfigForm, ShowsTheBuildsVersionAsFourNumbers) {
  EXPECT_TRUE(AboutText(GetFileVersionParts()).endsWith("version: 0.1.0.0"))
      << AboutText(GetFileVersionParts()).toStdString();
  // When no version parts are given, the four numbers each read -1 and the text keeps its shape.
  EXPECT_TRUE(AboutText({}).endsWith("\n\nversion: -1.-1.-1.-1"));
  TTempFolder folder;
  const std::filesystem::path language = folder.Path() / "LangR5.ini";
  // Taken while the language file does not exist yet. Creating it is the one change before the
  // second call, so a different page must come from the file.
  const QUrl world = MakerPage(language);
  (void)folder.Write("LangR5.ini", "");
  EXPECT_NE(MakerPage(language), world) << "the language file chooses the page";
  // The box is built after the file was written, so its link has to show the second page and not
  // `world`.
  TConfFm box(language);
  EXPECT_EQ(box.size(), QSize(411, 416));
  EXPECT_TRUE(box.findChild<QLabel*>("LinkLabel")->text().contains(MakerPage(language).toString()));
}

}  // namespace
}  // namespace rirezod::test
