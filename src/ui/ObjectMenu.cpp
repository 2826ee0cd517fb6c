/*
 * Runs the context menu of one shape: its attribute entries change the shape's UserAttr, and
 * "Parameters" shows its size in a message. Popup stores the shape's number in `tag_`, and the
 * handlers fetch the shape through PickedShape, which rejects a number out of range. The ticks are
 * worked out from UserAttr whenever the menu opens.
 */
#include "ui/ObjectMenu.h"

#include <QAction>

#include "controls/KerfaNumbers.h"
#include "model/UserAttrEdit.h"

namespace rirezod {
namespace {

/// Each attribute entry keeps the value it stores in UserAttr here.
Integer EntryTag(const QAction* entry) { return entry->data().toInt(); }

// "Parameters" and the submenus' own title actions carry no data, which tells them apart from the
// attribute entries.
bool IsAttributeEntry(const QAction* entry) { return entry->data().isValid(); }

constexpr TMenuEntry ApproximationEntries[] = {
    {"N0010", "Auto", UserAttrLevelAuto},
    {"N0020", "High", UserAttrLevelHigh},
    {"N0030", "Middle", UserAttrLevelMiddle},
    {"N0040", "Low", UserAttrLevelLow},
};

constexpr TMenuEntry FixAngleEntries[] = {
    {"N0100", "By default", UserAttrRotateDefault},
    {"N0200", "No", UserAttrRotateNo},
    {"N0300", "90", UserAttrRotate90},
    {"N0400", "180", UserAttrRotate180},
    {"N0500", "360", UserAttrRotate360},
};

}  // namespace

TObjectMenu::TObjectMenu(TNestEngineState& engine, TPreviewViews& views,
                         const TLanguageTables& texts, TPrompts& prompts, QWidget* parent)
    : QObject(parent),
      engine_(engine),
      views_(views),
      texts_(texts),
      prompts_(prompts),
      popupMenu2_(new QMenu(parent)) {
  popupMenu2_->setObjectName("PopupMenu2");
  AddAttributeEntries();
  QAction* parameters = popupMenu2_->addAction("Parameters");
  parameters->setObjectName("N4");
  connect(parameters, &QAction::triggered, this, &TObjectMenu::N4Click);
  // The main menu's signal is enough for the submenus too, because the handler updates their
  // entries as well.
  connect(popupMenu2_, &QMenu::aboutToShow, this, &TObjectMenu::PopupMenu2Popup);
}

void TObjectMenu::AddAttributeEntries() {
  AddEntry(popupMenu2_, {"N0001", "Nest", UserAttrNest});
  AddSubmenu("F0010", "Approximation", ApproximationEntries);
  AddSubmenu("F0100", "Fix angle", FixAngleEntries);
  AddEntry(popupMenu2_, {"N1000", "Use as container", UserAttrContainer});
}

void TObjectMenu::AddSubmenu(const char* name, const char* caption,
                             std::span<const TMenuEntry> entries) {
  QMenu* submenu = popupMenu2_->addMenu(caption);
  submenu->setObjectName(name);
  for (const TMenuEntry& entry : entries) AddEntry(submenu, entry);
}

void TObjectMenu::AddEntry(QMenu* menu, const TMenuEntry& item) {
  QAction* entry = menu->addAction(item.Caption);
  entry->setObjectName(item.Name);
  entry->setCheckable(true);
  entry->setData(item.Tag);
  // Qt flips the tick of a checkable action before it emits triggered, so N0001Click sees the new
  // state.
  connect(entry, &QAction::triggered, this, [this, entry] { N0001Click(entry); });
}

void TObjectMenu::Popup(int shape, QPoint globalPos) {
  // Must be set before exec, which opens the menu and so makes PopupMenu2Popup read it.
  tag_ = shape;
  popupMenu2_->exec(globalPos);
}

// Shapes are numbered from 1: with a Count of 3, the numbers 1 to 3 give a shape, while 0 and 4
// give null.
TNestOneRec* TObjectMenu::PickedShape() {
  if (tag_ < 1 || tag_ > engine_.NestShapes.Count) return nullptr;
  return &engine_.NestShapes.Shape[tag_];
}

void TObjectMenu::PopupMenu2Popup() {
  const TNestOneRec* shape = PickedShape();
  if (shape == nullptr) return;
  const Integer attr = shape->UserAttr;
  // findChildren searches recursively, so this reaches the entries inside the submenus.
  for (QAction* entry : popupMenu2_->findChildren<QAction*>()) {
    if (IsAttributeEntry(entry)) entry->setChecked(UserAttrEntryTicked(attr, EntryTag(entry)));
  }
}

// Stores the clicked entry's new state in the shape and redraws. Other entries' ticks are not
// touched here; they are refreshed at the next opening.
void TObjectMenu::N0001Click(QAction* entry) {
  if (PickedShape() == nullptr) return;
  SetUserAttrEntry(engine_.NestShapes, tag_, EntryTag(entry), entry->isChecked());
  // The menu opens only while no file is being read, so none is now.
  views_.RedrawDrawingView(false, false, 0);
}

void TObjectMenu::N4Click() {
  const TNestOneRec* shape = PickedShape();
  if (shape == nullptr) return;
  prompts_.Message(
      QString::fromStdString(ObjectParametersText(texts_, *shape, SystemDecimalSeparator())));
}

// Builds the message from captions 5 to 8 of group 0, with "\r" between the lines. Width is Right
// minus Left and height is Top minus Bottom, so Top is the larger: edges at 10 and 110 give 100.
std::string ObjectParametersText(const TLanguageTables& texts, const TNestOneRec& shape,
                                 QChar separator) {
  const TTextTable& captions = texts.ProgressCaptionTexts[0];
  const TNestRect& r = shape.SbpCom[1].Rect;
  return captions[5] + "\r" + captions[6] + "  " +
         FormatGeneral(r.Right - r.Left, separator).toStdString() + "\r" + captions[7] + "  " +
         FormatGeneral(r.Top - r.Bottom, separator).toStdString() + "\r" + captions[8] + "  " +
         std::to_string(shape.SbpBezCount);
}

}  // namespace rirezod
