// Profiles, the units and the settings files, as the window uses them.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "cli/NestProfiles.h"
#include "controls/KerfaNumericEdit.h"

namespace rirezod::test {
namespace {

// The list is compared as a whole vector, so a missing, additional or reordered key fails the
// test. A control that joins the profile needs its key here, at the place where the window writes
// it.
const std::vector<std::string> AllKeys = {
    "Media_Width",    "Media_Height",   "Distance",        "Inside_Check",         "Media_ByColor",
    "Approximation_CB", "Rotate_90",    "Orientation_CB",  "Orientation_distance", "Media_OutLine",
    "Genetics_Group", "Genetics_Check", "Genetics_Mutation", "Adv_1",              "Adv_6",
    "Genetics_mirror", "Edit1"};

TKerfaNumericEdit* Numeric(TNestFm& window, const char* name) { return Child<TKerfaNumericEdit>(window, name); }

// Pressing "Nest!" normally saves the profile, so this pins the order: the check for a drawing
// comes first and ends the command before Profiles.ini is created.
TEST(NestFormProfiles, NestWithoutADrawingLeavesTheProfilesUntouched) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  window.Controls().ButtonApply->click();
  EXPECT_EQ(fixture.Prompts().messages, (std::vector<std::string>{"Load file first!"}));
  EXPECT_FALSE(std::filesystem::exists(fixture.ProfilesIni()));
}

TEST(NestFormProfiles, AFirstNestCreatesNewProfileWithAllKeysInOrder) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(2).string()));
  Numeric(window, "Distance")->SetValue(7.5);
  Child<QComboBox>(window, "Rotate_90")->setCurrentIndex(2);
  window.Controls().ButtonApply->click();
  EXPECT_EQ(fixture.ProfileKeys("NewProfile"), AllKeys);
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ProfilesIni(), "NewProfile", "Distance"), "7.5");
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ProfilesIni(), "NewProfile", "Rotate_90"), "2");
  // The test never touches this control, so the 1 is its starting state; controls left alone are
  // saved as well.
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ProfilesIni(), "NewProfile", "Inside_Check"), "1");
  EXPECT_EQ(window.Controls().preset_CB->count(), 0) << "the list is refreshed only by the profile commands";
  // The batch command reads what the window saved.
  const std::vector<TControlValue> read = ReadProfile(fixture.ProfilesIni(), "NewProfile");
  // The values are applied to default controls, so 7.5 and 2 can only have come through the file,
  // unless they happened to be the defaults.
  const TRunControls controls = ApplyControlValues({}, read);
  EXPECT_EQ(controls.Distance, 7.5);
  EXPECT_EQ(controls.Rotate_90, 2);
}

TEST(NestFormProfiles, InchesStoreMillimetresAndTheRoundedDisplayAfterAFocusLoss) {
  // The comma is the decimal separator, both in the edits and in the file this test reads back.
  TWindowFixture fixture(',');
  fixture.Folder().Write("config.ini", "[Main]\nenUnits=2\n");
  TNestFm& window = fixture.Start();
  // Qt gives a widget the focus only in the active window. Without these two calls the focus
  // change below might not happen, and the width would keep its unrounded value.
  window.show();
  window.activateWindow();
  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(1).string()));
  auto* width = Numeric(window, "Media_Width");
  // 1000 mm / 25.4 = 39.37007..., shown with two decimals.
  EXPECT_EQ(width->text(), "39,37");
  window.Controls().ButtonApply->click();
  // Displaying the rounded text does not change the value: until the edit loses the focus, the
  // exact 1000 mm is saved.
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ProfilesIni(), "NewProfile", "Media_Width"), "1000");

  width->setFocus();
  Numeric(window, "Media_Height")->setFocus();  // the width loses the focus
  window.Controls().ButtonApply->click();
  // Leaving the edit takes the value from its text, although nobody typed: 39.37 × 25.4 = 999.998
  // mm.
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ProfilesIni(), "NewProfile", "Media_Width"), "999,998");
  const TRunControls read = ApplyControlValues({}, ReadProfile(fixture.ProfilesIni(), "NewProfile"));
  EXPECT_EQ(read.Media_Width, 999.998) << "the batch command reads the comma";
}

TEST(NestFormProfiles, PickingAProfileLoadsItAndAnUnknownNameChangesNothing) {
  TWindowFixture fixture;
  // Profile A mixes values its controls cannot take with usable ones, to show that one bad entry
  // does not keep the others from loading. It also holds a units key, which must be ignored.
  fixture.Folder().Write("Profiles.ini",
                         "[A]\nDistance=11\nApproximation_CB=9\nRotate_90=1.5\nGenetics_Check=5\nEdit1=secret\nenUnits=2\n"
                         "[B]\nDistance=22\nApproximation_CB=3\nGenetics_Check=0\n");
  TNestFm& window = fixture.Start();
  // No config.ini names a selection here, and the first profile is loaded at the start.
  EXPECT_EQ(Numeric(window, "Distance")->Value(), 11);
  EXPECT_EQ(Child<QComboBox>(window, "Approximation_CB")->currentIndex(), -1) << "9 selects no entry";
  EXPECT_EQ(Child<QComboBox>(window, "Rotate_90")->currentIndex(), 0) << "1.5 is no entry index";
  // The 5 counts as checked; the 0 in profile B clears the box again below.
  EXPECT_TRUE(Child<QCheckBox>(window, "Genetics_Check")->isChecked());
  EXPECT_EQ(Child<QLineEdit>(window, "Edit1")->text(), "secret");
  EXPECT_EQ(window.Controls().enUnits->currentIndex(), 0) << "the units are no part of a profile";
  // The index counts from 0 in file order, so 1 is B. Changing it is enough to load the profile;
  // no further command is needed.
  window.Controls().preset_CB->setCurrentIndex(1);
  EXPECT_EQ(Numeric(window, "Distance")->Value(), 22);
  EXPECT_EQ(Child<QComboBox>(window, "Approximation_CB")->currentIndex(), 3);
  EXPECT_FALSE(Child<QCheckBox>(window, "Genetics_Check")->isChecked());
  // Typing a name that matches no profile must leave the controls as B set them, so that a user
  // can name a new profile without losing the current values.
  window.Controls().preset_CB->setEditText("Nothing");
  EXPECT_EQ(Numeric(window, "Distance")->Value(), 22);
}

TEST(NestFormProfiles, AddThenCancelAddsUnderTheProposedName) {
  TWindowFixture fixture;
  fixture.Folder().Write("Profiles.ini", "[Vinyl]\nDistance=3\n");
  TNestFm& window = fixture.Start();
  // This value differs from the stored 3, which lets the end of the test tell the new profile,
  // made from the window, from the old one, which must stay as it was.
  Numeric(window, "Distance")->SetValue(4);
  // With no answer queued the prompt counts as cancelled, yet the profile is added all the same.
  // The proposed name is the current one followed by " (New)".
  window.Controls().AddProfile->trigger();  // Cancel
  EXPECT_EQ(fixture.Prompts().inputProposals, (std::vector<std::string>{"Vinyl (New)"}));
  ASSERT_EQ(window.Controls().preset_CB->count(), 2);
  EXPECT_EQ(window.Controls().preset_CB->currentText(), "Vinyl (New)");
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ProfilesIni(), "Vinyl (New)", "Distance"), "4");
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ProfilesIni(), "Vinyl", "Distance"), "3");
}

TEST(NestFormProfiles, EditRenamesWithTheWindowsValues) {
  TWindowFixture fixture;
  // The sections are not in alphabetical order, so a list or file that got sorted would show up.
  // Selected=1 counts from 0 and therefore picks A, the second section.
  fixture.Folder().Write("Profiles.ini", "[Z]\nDistance=8\n[A]\nDistance=3\n");
  fixture.Folder().Write("config.ini", "[Main]\nSelected=1\n");
  TNestFm& window = fixture.Start();
  ASSERT_EQ(window.Controls().preset_CB->currentText(), "A");
  Numeric(window, "Distance")->SetValue(6);
  fixture.Prompts().inputAnswers = {QString("B")};
  window.Controls().EditProfile->trigger();
  EXPECT_EQ(fixture.Prompts().inputProposals, (std::vector<std::string>{"A"}));
  TIniFile ini;
  ASSERT_EQ(ReadIniFile(ini, fixture.ProfilesIni()), TIniRead::Read);
  // The renamed section keeps its place: B stands where A stood, after Z. A delete followed by an
  // append would give the same order here, because A was last.
  EXPECT_EQ(IniSectionNames(ini), (std::vector<std::string>{"Z", "B"}));
  // The rename stores the window's 6, not the 3 that the file held under the old name.
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ProfilesIni(), "B", "Distance"), "6");
  EXPECT_EQ(window.Controls().preset_CB->currentText(), "B");
  EXPECT_EQ(window.Controls().preset_CB->currentIndex(), 1);

  window.Controls().EditProfile->trigger();  // Cancel keeps the name
  EXPECT_EQ(window.Controls().preset_CB->currentText(), "B");
}

TEST(NestFormProfiles, DeletingTheLastProfileEmptiesTheBoxAndKeepsTheControls) {
  TWindowFixture fixture;
  fixture.Folder().Write("Profiles.ini", "[Only]\nDistance=9\n");
  TNestFm& window = fixture.Start();
  ASSERT_EQ(Numeric(window, "Distance")->Value(), 9);
  window.Controls().DeleteProfile->trigger();
  EXPECT_EQ(window.Controls().preset_CB->count(), 0);
  EXPECT_EQ(window.Controls().preset_CB->currentText(), "");
  // Deleting empties the list but does not reset the controls, so the values can still be used or
  // saved under a new name.
  EXPECT_EQ(Numeric(window, "Distance")->Value(), 9);
  TIniFile ini;
  // The result must be Read, so the file has to remain and be readable; an empty list of sections
  // alone would not show that.
  ASSERT_EQ(ReadIniFile(ini, fixture.ProfilesIni()), TIniRead::Read);
  EXPECT_TRUE(IniSectionNames(ini).empty());
  window.Controls().DeleteProfile->trigger();  // nothing left to delete
  EXPECT_TRUE(fixture.Prompts().messages.empty());
}

TEST(NestFormProfiles, NamesTheFileCannotHoldAreRefused) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  // The names hold, in turn, the key separator, the section brackets, a leading space and a line
  // break, each of which would not survive a round trip through an INI section header or is
  // refused along with those that would not.
  for (const char* name : {"a=b", "[x]", " pad", "two\nlines"}) {
    // Clearing the messages in each round makes the count of one below apply to this name alone.
    fixture.Prompts().messages.clear();
    fixture.Prompts().inputAnswers = {QString(name)};
    window.Controls().AddProfile->trigger();
    ASSERT_EQ(fixture.Prompts().messages.size(), 1U) << name;
    EXPECT_NE(fixture.Prompts().messages[0].find("is not used"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(fixture.ProfilesIni()));

  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(1).string()));
  // An empty name is refused too, this time on the way through "Nest!", which saves the profile
  // before it runs. The refusal must stop the run as well as the save.
  window.Controls().preset_CB->setEditText("");
  window.Controls().ButtonApply->click();
  EXPECT_FALSE(window.NestDone()) << "no run under a name the file cannot hold";
  EXPECT_FALSE(std::filesystem::exists(fixture.ProfilesIni()));
}

TEST(NestFormUnits, TheBoxIsStoredAndSwitchesOnlyConvertingEdits) {
  TWindowFixture fixture;
  fixture.Folder().Write("config.ini", "[Main]\nSelected=0\nOther=x\n");
  TNestFm& window = fixture.Start();
  window.Controls().enUnits->setCurrentIndex(1);
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ConfigIni(), "Main", "enUnits"), "1");
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ConfigIni(), "Main", "Other"), "x") << "other keys are kept";
  // The 5 mm are shown as 5 / 1000 = 0.005, while the 35 below stays, because that edit holds no
  // length to convert.
  EXPECT_EQ(Numeric(window, "Distance")->text(), "0.005");
  EXPECT_EQ(Numeric(window, "Adv_1")->text(), "35");
  window.Controls().enUnits->setCurrentIndex(0);
  // Returning to the first unit gives 5 again, so switching there and back loses nothing.
  EXPECT_EQ(Numeric(window, "Distance")->text(), "5");
}

TEST(NestFormSaveAs, AsksForAResultThenStoresTheProfileIndexBeforeTheDialog) {
  TWindowFixture fixture;
  fixture.Folder().Write("Profiles.ini", "[A]\n[B]\n");
  fixture.Folder().Write("config.ini", "[Main]\nSelected=1\n");
  TNestFm& window = fixture.Start();
  // Without a result the command ends before it stores the selection, so Selected keeps its 1.
  window.Controls().Button2->click();
  EXPECT_EQ(fixture.Prompts().messages, (std::vector<std::string>{"Apply nesting first!"}));
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ConfigIni(), "Main", "Selected"), "1");

  const std::filesystem::path drawing = fixture.SquaresDrawing(2);
  window.OpenDrawing(QString::fromStdString(drawing.string()));
  window.Controls().ButtonApply->click();
  // The selection moves to A only after the run, so the 0 found in the file below must have been
  // written by the save command itself, even though its dialog was cancelled.
  window.Controls().preset_CB->setCurrentIndex(0);
  window.Controls().Saveas1->trigger();  // the dialog is cancelled
  EXPECT_EQ(TWindowFixture::IniValue(fixture.ConfigIni(), "Main", "Selected"), "0");
  EXPECT_EQ(fixture.Prompts().dialogFolders.back(), fixture.Folder().Path().string())
      << "the folder of the drawing";
  EXPECT_EQ(fixture.Prompts().dialogFilters.back(), "Adobe Illustrator 8.0 (*.ai)");
  EXPECT_FALSE(window.FileBusy());
}

TEST(NestFormSaveAs, AsksOnceBeforeOverwritingAndNoWritesNothing) {
  TWindowFixture fixture;
  TNestFm& window = fixture.Start();
  window.OpenDrawing(QString::fromStdString(fixture.SquaresDrawing(3).string()));
  window.Controls().ButtonApply->click();
  // The old content is three bytes long, so a size of 3 after the "No" shows that the file was
  // left alone, and a larger size after the "Yes" that it was replaced.
  const std::filesystem::path target = fixture.Folder().Write("result.ai", "old");
  fixture.Prompts().fileAnswers = {QString::fromStdString(target.string())};
  window.Controls().Button2->click();  // No
  // The list collects questions from all prompts so far, so this also proves that the user was
  // asked only once.
  EXPECT_EQ(fixture.Prompts().questions, (std::vector<std::string>{"File exist!\rOverwrite?"}));
  EXPECT_EQ(std::filesystem::file_size(target), 3U);
  EXPECT_FALSE(window.FileBusy());

  fixture.Prompts().fileAnswers = {QString::fromStdString(target.string())};
  fixture.Prompts().yesNoAnswers = {true};
  window.Controls().Button2->click();
  EXPECT_GT(std::filesystem::file_size(target), 3U);
  EXPECT_TRUE(fixture.Prompts().messages.empty());
  EXPECT_TRUE(window.NestDone()) << "a saved result can be saved again";

  // Shapes that found no place are left out, and the user is told how many.
  Child<TKerfaNumericEdit>(window, "Media_Width")->SetValue(10);
  // At a width of 10 none of the three shapes finds a place, which gives the 3 in the message. The
  // run still counts as a result, so saving goes ahead.
  window.Controls().ButtonApply->click();
  fixture.Prompts().fileAnswers = {QString::fromStdString(target.string())};
  fixture.Prompts().yesNoAnswers = {true};
  window.Controls().Button2->click();
  EXPECT_EQ(fixture.Prompts().messages,
            (std::vector<std::string>{"Warning!\rNot all objects are nested!\r3 object(s) skiped!"}));
  fixture.Prompts().messages.clear();

  // A folder at the target path makes the write fail reliably: it exists, so the overwrite
  // question is answered first, and then it cannot be opened as a file.
  const std::filesystem::path folder = fixture.Folder().Path() / "afolder.ai";
  std::filesystem::create_directory(folder);
  fixture.Prompts().fileAnswers = {QString::fromStdString(folder.string())};
  fixture.Prompts().yesNoAnswers = {true};
  window.Controls().Button2->click();
  ASSERT_EQ(fixture.Prompts().messages.size(), 1U);
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // beginning of the message and leaves the rest open.
  EXPECT_EQ(fixture.Prompts().messages[0].rfind("File not saved!", 0), 0U);
  // The busy state must end after a failure too, not only after a cancelled or finished save.
  EXPECT_FALSE(window.FileBusy());
}

}  // namespace
}  // namespace rirezod::test
