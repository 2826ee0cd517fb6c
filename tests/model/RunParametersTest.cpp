/*
 * Checks how ReadRunParameters turns the window's controls into state.NestParams and puts a
 * container shape first in the shape list. Fractions are cut off, values out of range throw, and a
 * container overrides some of the controls. ShapesNumbered colours each shape with its starting
 * index, so the colours show afterwards which shapes changed places.
 */
#include "model/RunParameters.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace rirezod {
namespace {

/// A list of `count` shapes told apart by their colour (the shape's index).
TNestEngineState ShapesNumbered(int count) {
  TNestEngineState state;
  state.NestShapes.Count = static_cast<Word>(count);
  // Shapes are numbered from 1, so index count needs count + 1 slots; slot 0 stays as created.
  state.NestShapes.Shape.resize(count + 1);
  for (int i = 1; i <= count; ++i) {
    state.NestShapes.Shape[i].Original.Color = i;
    state.NestShapes.Shape[i].UserAttr = UserAttrDefault;
  }
  return state;
}

TEST(ReadRunParameters, CopiesEveryControlTruncated) {
  // Every value differs from the window's default, so that a control whose
  // value is not copied shows.
  TNestEngineState state = ShapesNumbered(1);
  TRunControls controls;
  // Fractions above one half tell cutting from rounding: 999.99 must become 999, not 1000.
  controls.Media_Width = 999.99;
  controls.Media_Height = 2500.7;
  controls.Media_ByColor = 3;
  controls.Approximation_CB = 2;
  controls.Distance = 7.9;
  controls.Genetics_Check = true;
  controls.Genetics_Group = 50.5;
  controls.Genetics_Mutation = 7.2;
  controls.Rotate_90 = 3;
  controls.Adv_1 = 60.5;
  controls.Orientation_CB = 4;
  controls.Orientation_distance = 75.9;
  ReadRunParameters(state, controls);
  const TNestParams& p = state.NestParams;
  EXPECT_EQ(p.MediaWidth, 999);
  EXPECT_EQ(p.MediaHeight, 2500);
  EXPECT_EQ(p.ByColor, 3);
  EXPECT_EQ(p.Approximation, 2);
  EXPECT_EQ(p.MinDistance, 7);
  EXPECT_TRUE(p.SortOut);
  EXPECT_EQ(p.GroupSize, 50);
  EXPECT_EQ(p.SortOutCount, 7);
  EXPECT_EQ(p.FixAngle, 3);
  EXPECT_EQ(p.AlignPercent, 60);
  EXPECT_EQ(p.BlockPosition, 4);
  EXPECT_EQ(p.BlockDistance, 75);
  // None of the controls set above supplies this 5. ContainerMode stays false because the only
  // shape is not marked as a container.
  EXPECT_EQ(p.SearchStep, 5);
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
  // The container switches both settings off, although the controls ask for 1 and true.
  EXPECT_EQ(state.NestParams.ByColor, 0);
  EXPECT_FALSE(state.NestParams.SortOut);
}

TEST(ReadRunParameters, TheLastOfTwoContainersWins) {
  TNestEngineState state = ShapesNumbered(4);
  state.NestShapes.Shape[2].UserAttr |= UserAttrContainer;
  state.NestShapes.Shape[3].UserAttr |= UserAttrContainer;
  ReadRunParameters(state, {});
  EXPECT_EQ(state.NestShapes.Shape[1].Original.Color, 3);
  // Only shapes 1 and 3 change places. Swapping each marked shape to the front in turn would leave
  // shape 2 here and shape 1 at index 2.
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
  // The width is valid again, so only the negative distance can cause the second throw.
  controls.Media_Width = 1000;
  controls.Distance = -1;
  EXPECT_THROW(ReadRunParameters(state, controls), std::out_of_range);
}

}  // namespace
}  // namespace rirezod
