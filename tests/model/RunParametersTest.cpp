#include "model/RunParameters.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace rirezod {
namespace {

/// A list of `count` shapes told apart by their colour (the shape's index).
TNestEngineState ShapesNumbered(int count) {
  TNestEngineState state;
  state.NestShapes.Count = static_cast<Word>(count);
  state.NestShapes.Shape.resize(count + 1);
  for (int i = 1; i <= count; ++i) {
    state.NestShapes.Shape[i].Original.Color = i;
    state.NestShapes.Shape[i].UserAttr = UserAttrDefault;
  }
  return state;
}

TEST(ReadRunParameters, CopiesTheControlsTruncated) {
  TNestEngineState state = ShapesNumbered(1);
  TRunControls controls;
  controls.Media_Width = 999.99;
  controls.Media_Height = 2500.7;
  controls.Distance = 5.9;
  controls.Adv_1 = 35.5;
  controls.Genetics_Check = true;
  controls.Media_ByColor = 3;
  ReadRunParameters(state, controls);
  const TNestParams& p = state.NestParams;
  EXPECT_EQ(p.MediaWidth, 999);
  EXPECT_EQ(p.MediaHeight, 2500);
  EXPECT_EQ(p.MinDistance, 5);
  EXPECT_EQ(p.AlignPercent, 35);
  EXPECT_EQ(p.SearchStep, 5);
  EXPECT_EQ(p.ByColor, 3);
  EXPECT_TRUE(p.SortOut);
  EXPECT_FALSE(p.ContainerMode);
}

TEST(ReadRunParameters, MovesTheContainerToIndexOneForGood) {
  TNestEngineState state = ShapesNumbered(6);
  state.NestShapes.Shape[5].UserAttr |= UserAttrContainer;
  TRunControls controls;
  controls.Media_ByColor = 1;
  controls.Genetics_Check = true;
  ReadRunParameters(state, controls);
  EXPECT_TRUE(state.NestParams.ContainerMode);
  EXPECT_EQ(state.NestShapes.Shape[1].Original.Color, 5);
  EXPECT_EQ(state.NestShapes.Shape[5].Original.Color, 1);
  EXPECT_EQ(state.NestParams.ByColor, 0);
  EXPECT_FALSE(state.NestParams.SortOut);
}

TEST(ReadRunParameters, TheLastOfTwoContainersWins) {
  TNestEngineState state = ShapesNumbered(4);
  state.NestShapes.Shape[2].UserAttr |= UserAttrContainer;
  state.NestShapes.Shape[3].UserAttr |= UserAttrContainer;
  ReadRunParameters(state, {});
  EXPECT_EQ(state.NestShapes.Shape[1].Original.Color, 3);
  EXPECT_EQ(state.NestShapes.Shape[3].Original.Color, 1);
  // The other marked shape keeps its bit and its place.
  EXPECT_EQ(state.NestShapes.Shape[2].Original.Color, 2);
  EXPECT_NE(state.NestShapes.Shape[2].UserAttr & UserAttrContainer, 0);
}

TEST(ReadRunParameters, RefusesValuesNoFieldCanHold) {
  TNestEngineState state = ShapesNumbered(1);
  TRunControls controls;
  controls.Media_Width = 70000;
  EXPECT_THROW(ReadRunParameters(state, controls), std::out_of_range);
  controls.Media_Width = 1000;
  controls.Distance = -1;
  EXPECT_THROW(ReadRunParameters(state, controls), std::out_of_range);
}

}  // namespace
}  // namespace rirezod
