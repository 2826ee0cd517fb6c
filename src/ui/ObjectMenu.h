// The object menu of the drawing view: the picked object's attributes
// ("Nest", its approximation, its rotation rule, "Use as container") and
// its parameters.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <span>
#include <string>

#include "lang/TranslateForm.h"
#include "model/NestTypesAndVars.h"
#include "preview/PreviewViews.h"
#include "ui/Prompts.h"

namespace rirezod {

/// One attribute entry: its object name, caption and the value it stores.
struct TMenuEntry {
  const char* Name;
  const char* Caption;
  Integer Tag;
};

class TObjectMenu : public QObject {
  Q_OBJECT

 public:
  /// Builds the menu; `parent` is the window it opens over. The engine,
  /// views, texts and prompts must outlive the menu; "Parameters" shows its
  /// message through `prompts`.
  TObjectMenu(TNestEngineState& engine, TPreviewViews& views, const TLanguageTables& texts,
              TPrompts& prompts, QWidget* parent);

  /// Opens the menu for shape `shape` (1-based) at `globalPos` and returns
  /// when it has closed.
  void Popup(int shape, QPoint globalPos);

  /// Ticks each attribute entry whose nibble of the picked shape's UserAttr
  /// holds the entry's value, unticks the others.
  void PopupMenu2Popup();
  /// An attribute entry was chosen; the menu has already inverted its tick.
  /// Stores or clears its value in the picked shape's UserAttr and redraws
  /// the drawing view without highlight.
  void N0001Click(QAction* entry);
  /// "Parameters": the picked shape's size and subpath count in a message.
  void N4Click();

  /// The picked shape, 1-based.
  [[nodiscard]] int Tag() const { return tag_; }
  [[nodiscard]] QMenu& PopupMenu2() { return *popupMenu2_; }

 private:
  /// The shape the menu works on; none when the tag names no loaded shape.
  [[nodiscard]] TNestOneRec* PickedShape();
  void AddAttributeEntries();
  void AddSubmenu(const char* name, const char* caption, std::span<const TMenuEntry> entries);
  void AddEntry(QMenu* menu, const TMenuEntry& item);

  TNestEngineState& engine_;
  TPreviewViews& views_;
  const TLanguageTables& texts_;
  TPrompts& prompts_;
  QMenu* popupMenu2_;
  int tag_ = 0;
};

/// The text of the object-parameters message for `shape`: entries 5 to 8 of
/// group 0 of the progress captions with its width and height in
/// millimetres (general format, `separator` for the decimal point) and its
/// subpath count, lines separated by carriage returns.
[[nodiscard]] std::string ObjectParametersText(const TLanguageTables& texts,
                                               const TNestOneRec& shape, QChar separator);

}  // namespace rirezod
