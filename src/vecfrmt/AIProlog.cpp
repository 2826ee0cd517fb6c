#include "vecfrmt/AIProlog.h"

namespace rirezod {

const std::string& AIResultProlog() {
  const std::string dictionary(AIPrologDictionary);
  // Only what the result writes is defined. Painting happens on visible
  // layers only. Inside a compound path ("*u" ... "*U") the subpaths' own
  // painting operators only collect them, and the end of the compound path
  // fills them as one path with the even-odd rule: every inner contour is a
  // hole whatever its direction, which is how the nesting sees the shape.
  static const std::string prolog =
      "%%BeginProlog\n"
      "%%BeginResource: procset " + dictionary + " 1.0 0\n"
      "/" + dictionary + " 16 dict def\n" +
      dictionary + " begin\n"
      "/_visible true def\n"
      "/_compound false def\n"
      "/_fill [0 0 0] def\n"
      "% visible preview enabled printing dimmed masks index red green blue Lb\n"
      "/Lb {10 -1 roll 1 eq /_visible exch def 9 {pop} repeat} bind def\n"
      "/Ln {pop} bind def\n"
      "/LB {} bind def\n"
      "% red green blue Xa: the fill colour\n"
      "/Xa {3 array astore /_fill exch def} bind def\n"
      "/_paint {_visible {_fill aload pop setrgbcolor eofill} {newpath} ifelse} bind def\n"
      "/*u {/_compound true def} bind def\n"
      "/*U {/_compound false def _paint} bind def\n"
      "/m {moveto} bind def\n"
      "/c {curveto} bind def\n"
      "/F {_compound not {_paint} if} bind def\n"
      "/f {closepath F} bind def\n"
      "end\n"
      "%%EndResource\n"
      "%%EndProlog\n";
  return prolog;
}

}  // namespace rirezod
