// The window's previews under the mouse: a window over a small drawing, and
// real mouse and wheel events on its two images.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <map>

#include "controls/KerfaNumericEdit.h"
#include "model/NestTypesAndVars.h"
#include "preview/PreviewViews.h"
#include "ui/NestForm.h"
#include "ui/PreviewImage.h"
#include "ui/PreviewInteraction.h"
#include "ui/WindowTestSupport.h"

namespace rirezod::test {

/// Five 20 × 10 mm rectangles in a row, 10 mm apart (x from 30 (k − 1) to
/// 30 (k − 1) + 20, y from 0 to 10 for shape k), each placed on one
/// 1000 × 1000 mm sheet; each outline starts in the middle of its left side.
[[nodiscard]] TNestEngineState FiveInARow();

/// The real window over a given engine state, shown and active, with its
/// previews drawn fitted as at start-up.
class TPreviewHarness {
 public:
  explicit TPreviewHarness(TNestEngineState state);

  /// The pixel of the drawing view on which the drawing's point (x, y) mm
  /// lies at the view's zoom with no pan.
  [[nodiscard]] QPoint DrawingPixel(Double x, Double y);
  /// A pixel 1 mm inside shape `k` of FiveInARow, right of its start point.
  [[nodiscard]] QPoint InsideShape(int k) { return DrawingPixel(30.0 * (k - 1) + 1, 5); }

  TWindowFixture fixture;
  TNestFm& window;
  TNestEngineState& engine;
  TScriptedPrompts& prompts;
  TPreviewViews& views;
  TPreviewInteraction& interaction;
  TPreviewImage* image1;
  TPreviewImage* image2;
  QLineEdit* dummyEdit;
  TKerfaNumericEdit* numericEdit;  ///< "Minimum distance"
};

/// The pointer enters `image` and comes to rest at `at`.
void Hover(QWidget* image, QPoint at);
/// The pointer leaves `image`.
void Leave(QWidget* image);
/// Hover, then press and release `button` at `at`; a menu opened meanwhile
/// has been answered and closed, and the window is active again.
void Click(QWidget* image, QPoint at, Qt::MouseButton button = Qt::LeftButton);
/// Hover at `from`, press the left button, move through `path`, release at its end.
void Drag(QWidget* image, QPoint from, std::initializer_list<QPoint> path);
/// One wheel event over `image` at `at` with a vertical angle of
/// `angleDeltaY` eighths of a degree (120 is one notch, away from the user).
void Wheel(QWidget* image, QPoint at, int angleDeltaY);

/// Answers the next object menu: notes what it showed when it opened, then
/// chooses the entry named `entry` (an object name such as "N1000"), or
/// closes the menu when `entry` is empty. Create it before the click.
class TMenuAnswer {
 public:
  explicit TMenuAnswer(TPreviewHarness& harness, QString entry = {});

  bool opened = false;
  int tag = 0;  ///< the shape the menu was opened for
  std::map<QString, bool> ticks;  ///< entry object name -> ticked
  QImage drawingAtOpen;  ///< the drawing view while the menu was open
  /// The window's focus widget while the menu was open: the one that gets
  /// the keyboard back when it closes.
  QWidget* focusAtOpen = nullptr;
  QString numericTextAtOpen;  ///< what the numeric edit showed then

 private:
  void Answer(TPreviewHarness& harness, const QString& entry);
};

/// A pixel inside shape `k` as the drawing view shows it: its first start
/// point moved a tenth of the way to its rectangle's centre.
[[nodiscard]] QPoint PixelInside(TPreviewHarness& h, int k);

/// The names of the ticked entries in `ticks`.
[[nodiscard]] std::vector<QString> Ticked(const std::map<QString, bool>& ticks);

}  // namespace rirezod::test
