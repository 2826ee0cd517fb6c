// Loads whose shapes are built on a second thread: the same model, progress
// and messages as on one thread, objects that span the batches handed from
// one thread to the other, and failures part way through the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ios>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "AIDrawing.h"
#include "AIObjectsDrawing.h"
#include "support/TestSupport.h"
#include "vecfrmt/VecFrmtAI.h"

namespace rirezod {
namespace {

using ::testing::ElementsAre;

// Tests that demand the same outcome whatever the number of threads run their whole body once for
// each value; SCOPED_TRACE with Name then tells which of the two runs failed.
constexpr TAIReadThreads kBothWays[] = {TAIReadThreads::One, TAIReadThreads::Two};

const char* Name(TAIReadThreads threads) {
  return threads == TAIReadThreads::One ? "one thread" : "two threads";
}

/// Loads `text` from memory into a fresh model; without its size, the shape
/// list cannot be reserved and moves as it grows.
test::TLoadResult LoadText(const std::string& text, TAIReadThreads threads, bool sizeKnown = true) {
  test::TLoadResult loaded;
  std::istringstream in(text);
  // A size of 0 stands for an unknown one. The stream still holds the whole text, so the model
  // must not depend on which of the two is passed.
  LoadAIStream(loaded.state, in, sizeKnown ? text.size() : 0, loaded.host, threads);
  return loaded;
}

TEST(LoadAIStream, ASecondThreadBuildsExactlyTheOneThreadModel) {
  struct Case {
    const char* name;
    std::string text;
    bool sizeKnown = true;
  };
  // Object 700 alone brings 30 × 1000 = 30000 points, between neighbours that are small, so the
  // work per object is very uneven in the middle of the drawing.
  const std::string objects = test::ObjectsDrawing(2000, 700).Text;
  const Case cases[] = {
      {"objects of every kind across many batches", objects},
      {"the same without the size of the stream", objects, false},
      {"the sample sign job", test::FileText(test::Example("sign-job.ai"))},
      {"the sample mixed drawing", test::FileText(test::Example("mixed.ai"))},
      {"one object", test::Drawing({"0 0 m", "100 0 l", "0 100 l", "f"})},
      {"no object", test::Drawing({"0 0 m", "f"})},
      {"no header", "0 0 m\n100 0 l\nf\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two loads of an empty text would agree with each other and the case would pass without
    // comparing a single shape, so the texts read from sample files have to hold something.
    ASSERT_FALSE(c.text.empty());
    const test::TLoadResult one = LoadText(c.text, TAIReadThreads::One, c.sizeKnown);
    const test::TLoadResult two = LoadText(c.text, TAIReadThreads::Two, c.sizeKnown);
    EXPECT_EQ(test::ModelText(two.state), test::ModelText(one.state));
    // Messages are compared as well because a text without a header yields no shapes, and its
    // model alone could not tell a refusal from an empty drawing.
    EXPECT_EQ(two.host.messages, one.host.messages);
    // Compares the whole sequence of reports, so a value that comes twice, is left out or comes
    // out of order fails too.
    EXPECT_EQ(two.host.progress, one.host.progress);
  }
}

TEST(LoadAIStream, ObjectsAcrossBatchesKeepTheirOwnSubpathsColoursAndBounds) {
  const test::TObjectsDrawing drawing = test::ObjectsDrawing(1500, 600);
  for (const TAIReadThreads threads : kBothWays) {
    SCOPED_TRACE(Name(threads));
    const test::TLoadResult loaded = LoadText(drawing.Text, threads);
    const TNestRecords& shapes = loaded.state.NestShapes;
    // Fatal on purpose: the loop reads drawing.Shapes[i - 1] for each loaded shape and would run
    // past its end if more shapes came out than expected.
    ASSERT_EQ(shapes.Count, drawing.Shapes.size());
    // Shapes and their subpaths count from 1, while the expectations and the nodes in Bezier count
    // from 0: shape 1 is checked against drawing.Shapes[0].
    for (int i = 1; i <= shapes.Count; ++i) {
      SCOPED_TRACE(i);
      const TNestOneRec& shape = shapes.Shape[i];
      const test::TExpectedShape& expected = drawing.Shapes[i - 1];
      std::vector<Integer> members;
      for (int j = 1; j <= shape.SbpBezCount; ++j) members.push_back(shape.SbpBez[j].Member);
      ASSERT_EQ(members, expected.Members);
      ASSERT_EQ(shape.Original.Color, expected.Color);
      ASSERT_EQ(shape.SbpBez[1].Bezier[0].X, expected.FirstX);
      ASSERT_EQ(shape.SbpRecCount, shape.SbpBezCount);
      ASSERT_EQ(shape.SbpLastFillType, -1);
    }
    const TNestRect& bounds = loaded.state.DrawingBounds.Rect;
    EXPECT_EQ(bounds.Left, drawing.Bounds.Left);
    EXPECT_EQ(bounds.Right, drawing.Bounds.Right);
    EXPECT_EQ(bounds.Bottom, drawing.Bounds.Bottom);
    EXPECT_EQ(bounds.Top, drawing.Bounds.Top);
    // The last object alone sets the bounds, so the width comes out too small if the shapes handed
    // over last are missed.
    EXPECT_EQ(loaded.state.DrawingBounds.Width, drawing.Bounds.Right - drawing.Bounds.Left);
  }
}

/// Gives the first `failAt` bytes of a text, then fails as a broken disk does.
class TFailingBuffer : public std::streambuf {
 public:
  // The get area must point into the member text_, since the parameter has been moved from by
  // then. failAt may not exceed the length of the text, and the object must stay where it is while
  // a stream reads it.
  TFailingBuffer(std::string text, std::size_t failAt) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + failAt);
  }

 protected:
  // Called once the first failAt bytes are used up. An istream's own input functions catch the
  // exception and set badbit, while code that reads the buffer directly meets the exception
  // itself.
  int_type underflow() override { throw std::ios_base::failure("the disk failed"); }

 private:
  std::string text_;
};

TEST(LoadAIStream, AFailureLateInTheFileLeavesNoShapesWhateverWasBuilt) {
  // Thousands of objects come first, so the second thread has built shapes.
  const std::string objects = test::ObjectsDrawing(3000, -1).Text;
  std::string tooLong = objects + "0 0 m\n";
  // Makes 1 + 3 × 10923 = 32770 points, one segment more than a path may hold.
  for (int s = 0; s < 10923; ++s) tooLong += "1 1 l\n";
  tooLong += "f\n";
  for (const TAIReadThreads threads : kBothWays) {
    SCOPED_TRACE(Name(threads));
    {
      SCOPED_TRACE("a path of more than 32767 points at the end");
      const test::TLoadResult refused = LoadText(tooLong, threads);
      EXPECT_EQ(refused.state.NestShapes.Count, 0);
      EXPECT_TRUE(refused.state.NestShapes.Shape.empty());
      EXPECT_THAT(refused.host.messages, ElementsAre("Формат не поддерживается"));
      EXPECT_EQ(refused.host.progress.back(), 0);
    }
    {
      SCOPED_TRACE("the stream fails after nine tenths of the file");
      TFailingBuffer buffer(objects, objects.size() * 9 / 10);
      std::istream in(&buffer);
      test::TLoadResult failed;
      // The full size is announced although a tenth of it cannot be read, so progress is still
      // below its end when the failure comes.
      LoadAIStream(failed.state, in, objects.size(), failed.host, threads);
      EXPECT_EQ(failed.state.NestShapes.Count, 0);
      EXPECT_TRUE(failed.state.NestShapes.Shape.empty());
      EXPECT_THAT(failed.host.messages, ElementsAre("Ошибка чтения файла"));
      EXPECT_EQ(failed.host.progress.back(), 0);
      // An empty rectangle has its left side at EmptyRectLimit, so this shows that no bounds of
      // the shapes already read are left over.
      EXPECT_EQ(failed.state.DrawingBounds.Rect.Left, EmptyRectLimit);
    }
  }
}

/// Records on which thread the host is called.
class TThreadRecordingHost : public test::TRecordingHost {
 public:
  void ProgressChanged(int position) override {
    threads.insert(std::this_thread::get_id());
    TRecordingHost::ProgressChanged(position);
  }
  void ShowMessage(const std::string& text) override {
    threads.insert(std::this_thread::get_id());
    TRecordingHost::ShowMessage(text);
  }
  std::set<std::thread::id> threads;
};

TEST(LoadAIStream, ProgressOfTheFinishingPartIsReportedForEveryShapeInOrderOnTheCallingThread) {
  const std::string text = test::ObjectsDrawing(2000, 100).Text;
  std::istringstream in(text);
  TNestEngineState state;
  TThreadRecordingHost host;
  LoadAIStream(state, in, text.size(), host, TAIReadThreads::Two);
  // Equality with a set of one id fails for a call from a second thread and also when the host was
  // not called at all.
  EXPECT_EQ(host.threads, std::set{std::this_thread::get_id()});
  const std::vector<int>& progress = host.progress;
  // 70 whole percents while reading, one report for each of the 2000 shapes, and the final return
  // to 0.
  ASSERT_EQ(progress.size(), 70u + 2000u + 1u);
  const std::vector<int> perShape(progress.begin() + 70, progress.end() - 1);
  for (int i = 0; i < 2000; ++i) {
    // The index counts from 0 and the cast cuts the fraction: 66 gives 70.99 and so 70, 67 gives
    // 71.005 and so 71, and the last one, 1999, gives 99.985 and so 99.
    ASSERT_EQ(perShape[static_cast<std::size_t>(i)], static_cast<int>(i * 30.0 / 2000 + 70)) << "shape " << i + 1;
  }
}

}  // namespace
}  // namespace rirezod
