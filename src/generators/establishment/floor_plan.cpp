// The floor plan: the grid, the wall characters, and drawFloorPlan.
//
// drawFloorPlan draws the outer walls of the building in the class's line
// style, marks the entrance door with an arrow, has furnishFloorPlan put in
// the furniture of the style, and writes rows 2 to 15 as layoutText.
#include "generators/establishment/floor_plan.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "base/cp437.h"
#include "base/failure.h"
#include "generators/inn_steps.h"

namespace hostelry {

namespace {

// What a plan is drawn with: ASCII, code page 437's lines and corners, the
// arrows of the doors, the pelts and the dot of a round table.
constexpr unsigned char kFirstLineGlyph = 179;  // "│"
constexpr unsigned char kLastLineGlyph = 218;   // "┌"
constexpr std::string_view kOtherPlanGlyphs = "\x10\x11\x18\x19\xF4\xF5\xFA";  // ► ◄ ↑ ↓ ⌠ ⌡ ·

bool isPlanCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x80) return true;
  if (byte >= kFirstLineGlyph && byte <= kLastLineGlyph) return true;
  return kOtherPlanGlyphs.find(c) != std::string_view::npos;
}

const Text kLegend = "#F[]=5'#G";
constexpr int kLegendRow = 2;
constexpr int kFirstShownRow = 2;
constexpr int kLastShownRow = 15;
constexpr int kCentreRow = FloorPlan::kCentreRow;
constexpr int kCentreColumn = FloorPlan::kCentreColumn;

// A door mark: the element and where it stands, at row 9 + rowR * R and
// column 20 + columnW * W + columnShift.
struct DoorMark {
  Text element;
  int rowR;
  int columnW;
  int columnShift;
};

const std::array<WallGlyphs, 3> kWallGlyphs = {{
    {"-", "|", "+", "+", "+", "+"},
    {planText("─"), planText("│"), planText("┌"), planText("┐"), planText("└"), planText("┘")},
    {planText("═"), planText("║"), planText("╔"), planText("╗"), planText("╚"), planText("╝")},
}};

// By doorSide: west, south, east, north. The arrow points into the building;
// the blanks open the wall.
const std::array<DoorMark, 4> kDoorMarks = {{
    {planText("─► "), 0, -1, -2},
    {planText(" ↑ "), +1, 0, -1},
    {planText(" ◄─"), 0, +1, 0},
    {planText(" ↓ "), -1, 0, -1},
}};

}  // namespace

Text planText(std::string_view drawing) {
  const std::optional<Text> plan = utf8ToCp437(drawing);
  if (!plan || !std::all_of(plan->begin(), plan->end(), isPlanCharacter))
    throw std::logic_error("planText: not a floor plan character");
  return *plan;
}

FloorPlan::FloorPlan() {
  for (Text& r : rows_) r.assign(kWidth, ' ');
}

void FloorPlan::assignRow(int row, const Text& s) {
  if (row < 0 || row >= kRowCount) failIllegalFunctionCall();
  Text fixed = leftText(s, kWidth);
  fixed.resize(kWidth, ' ');
  rows_[static_cast<size_t>(row)] = fixed;
}

void FloorPlan::overwriteAt(int row, int column, const Text& element) {
  if (row < 0 || row >= kRowCount) failIllegalFunctionCall();
  if (column + textLength(element) - 1 > kWidth) failIllegalFunctionCall();
  hostelry::overwriteAt(rows_[static_cast<size_t>(row)], column, textLength(element), element);
}

const Text& FloorPlan::row(int r) const {
  if (r < 0 || r >= kRowCount) failIllegalFunctionCall();
  return rows_[static_cast<size_t>(r)];
}

const WallGlyphs& wallGlyphs(int innClass) {
  if (innClass < 1 || innClass > 3) failIllegalFunctionCall();
  return kWallGlyphs[static_cast<size_t>(innClass - 1)];
}

void drawFloorPlan(GeneratorContext& g) {
  const int innSize = g.settings.innSize;
  const int style = g.inn.establishmentStyle;
  RandomSource& random = g.random;

  // 1. Clear.
  FloorPlan plan;
  for (int r = 1; r < FloorPlan::kRowCount; ++r) plan.assignRow(r, "");

  // 2. Legend.
  plan.overwriteAt(kLegendRow, 1, kLegend);

  // 3. Size.
  int W = 2 * innSize + floorValue(random.randomUnit() * innSize) + 5;
  int R = innSize + 2;
  if (style == 1) {
    W = 2 * innSize + floorValue(random.randomUnit() * 2) + 4;
  } else if (style == 3) {
    R = R - (innSize + 1) % 2;
    W = W + 1;
  } else if (style == 5) {
    W = 2 * innSize + floorValue(random.randomUnit() * 2) + 5;
  }

  // 4. Walls.
  const WallGlyphs& walls = wallGlyphs(g.settings.innClass);
  const int top = kCentreRow - R, bottom = kCentreRow + R;
  const int left = kCentreColumn - W, right = kCentreColumn + W;
  for (int c = left; c <= right; ++c) {
    plan.overwriteAt(top, c, walls.horizontal);
    plan.overwriteAt(bottom, c, walls.horizontal);
  }
  for (int r = top + 1; r <= bottom - 1; ++r) {
    plan.overwriteAt(r, left, walls.vertical);
    plan.overwriteAt(r, right, walls.vertical);
  }
  plan.overwriteAt(top, left, walls.topLeft);
  plan.overwriteAt(top, right, walls.topRight);
  plan.overwriteAt(bottom, left, walls.bottomLeft);
  plan.overwriteAt(bottom, right, walls.bottomRight);

  // 5. Door: west or east for styles 1 to 4, south or north for style 5,
  // any side for style 6.
  int doorSide = floorValue(random.randomUnit() * 4);
  if (style <= 4)
    doorSide = 2 * floorValue(doorSide / 2.0);
  else if (style == 5)
    doorSide = 2 * floorValue(doorSide / 2.0) + 1;
  const DoorMark& door = kDoorMarks[static_cast<size_t>(doorSide)];
  plan.overwriteAt(kCentreRow + door.rowR * R, kCentreColumn + door.columnW * W + door.columnShift,
                   door.element);

  // 6. Furniture.
  furnishFloorPlan(plan, W, R, doorSide, innSize, style, random);

  // 7. Text.
  MarkupText text = "#G";
  for (int r = kFirstShownRow; r <= kLastShownRow; ++r) text += trimRight(plan.row(r)) + " ^";
  text += "#Z";
  g.inn.text.layoutText = text;
}

}  // namespace hostelry
