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

const PlanPiece kLegend = {"#F[]=5'#G", "LLLLLLLLL"};
constexpr int kLegendRow = 2;
constexpr int kFirstShownRow = 2;
constexpr int kLastShownRow = 15;
constexpr int kCentreRow = FloorPlan::kCentreRow;
constexpr int kCentreColumn = FloorPlan::kCentreColumn;

// A door mark: the element and where it stands, at row 9 + rowR * R and
// column 20 + columnW * W + columnShift.
struct DoorMark {
  PlanPiece element;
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
    {planPiece("─► ", "MMD", PlanObject::Door), 0, -1, -2},
    {planPiece(" ↑ ", "DMD", PlanObject::Door), +1, 0, -1},
    {planPiece(" ◄─", "DMM", PlanObject::Door), 0, +1, 0},
    {planPiece(" ↓ ", "DMD", PlanObject::Door), -1, 0, -1},
}};

}  // namespace

Text planText(std::string_view drawing) {
  const std::optional<Text> plan = utf8ToCp437(drawing);
  if (!plan || !std::all_of(plan->begin(), plan->end(), isPlanCharacter))
    throw std::logic_error("planText: not a floor plan character");
  return *plan;
}

PlanPiece planPiece(std::string_view drawing, std::string_view features, PlanObject object, PlanHeading heading) {
  PlanPiece piece{planText(drawing), std::string(features), object, heading};
  if (piece.glyphs.size() != piece.features.size())
    throw std::logic_error("planPiece: a feature letter for every glyph");
  for (char letter : piece.features) planFeatureOfLetter(letter);
  return piece;
}

PlanPiece leftPiece(const PlanPiece& piece, int n) {
  return {leftText(piece.glyphs, n), leftText(piece.features, n), piece.object, piece.heading};
}

PlanPiece rightPiece(const PlanPiece& piece, int n) {
  return {rightText(piece.glyphs, n), rightText(piece.features, n), piece.object, piece.heading};
}

FloorPlan::FloorPlan() {
  for (Text& r : cells_.glyphs) r.assign(kWidth, ' ');
}

void FloorPlan::assignRow(int row, const Text& s) {
  if (row < 0 || row >= kRowCount) failIllegalFunctionCall();
  Text fixed = leftText(s, kWidth);
  fixed.resize(kWidth, ' ');
  cells_.glyphs[static_cast<size_t>(row)] = fixed;
  cells_.features[static_cast<size_t>(row)].fill(PlanFeature::Outside);
  cells_.pieces[static_cast<size_t>(row)].fill(PlanCellPiece{});
}

void FloorPlan::overwriteAt(int row, int column, const PlanPiece& element) {
  if (row < 0 || row >= kRowCount) failIllegalFunctionCall();
  const int length = textLength(element.glyphs);
  if (column + length - 1 > kWidth) failIllegalFunctionCall();
  hostelry::overwriteAt(cells_.glyphs[static_cast<size_t>(row)], column, length, element.glyphs);
  auto& features = cells_.features[static_cast<size_t>(row)];
  auto& pieces = cells_.pieces[static_cast<size_t>(row)];
  const PlanCellPiece piece{element.object, element.heading, ++piecesDrawn_};
  for (int i = 0; i < length; ++i) {
    const auto at = static_cast<size_t>(column - 1 + i);
    if (features[at] == PlanFeature::Doorway) continue;
    features[at] = planFeatureOfLetter(element.features[static_cast<size_t>(i)]);
    pieces[at] = piece;
  }
}

void FloorPlan::setFeature(int row, int column, PlanFeature feature) {
  if (row < 0 || row >= kRowCount || column < 1 || column > kWidth) failIllegalFunctionCall();
  cells_.features[static_cast<size_t>(row)][static_cast<size_t>(column - 1)] = feature;
}

const Text& FloorPlan::row(int r) const {
  if (r < 0 || r >= kRowCount) failIllegalFunctionCall();
  return cells_.glyphs[static_cast<size_t>(r)];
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
  auto wall = [](const Text& glyph) { return PlanPiece{glyph, "W"}; };
  for (int c = left; c <= right; ++c) {
    plan.overwriteAt(top, c, wall(walls.horizontal));
    plan.overwriteAt(bottom, c, wall(walls.horizontal));
  }
  for (int r = top + 1; r <= bottom - 1; ++r) {
    plan.overwriteAt(r, left, wall(walls.vertical));
    plan.overwriteAt(r, right, wall(walls.vertical));
  }
  plan.overwriteAt(top, left, wall(walls.topLeft));
  plan.overwriteAt(top, right, wall(walls.topRight));
  plan.overwriteAt(bottom, left, wall(walls.bottomLeft));
  plan.overwriteAt(bottom, right, wall(walls.bottomRight));
  // Inside the walls is floor until something is drawn on it.
  for (int r = top + 1; r <= bottom - 1; ++r)
    for (int c = left + 1; c <= right - 1; ++c) plan.setFeature(r, c, PlanFeature::Floor);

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

  // 7. Text, and the plan with its features for the maps.
  MarkupText text = "#G";
  for (int r = kFirstShownRow; r <= kLastShownRow; ++r) text += trimRight(plan.row(r)) + " ^";
  text += "#Z";
  g.inn.text.layoutText = text;
  PlanCells& cells = plan.cells();
  cells.halfWidth = static_cast<int16_t>(W);
  cells.halfHeight = static_cast<int16_t>(R);
  cells.doorSide = static_cast<int16_t>(doorSide);
  cells.innClass = g.settings.innClass;
  cells.style = static_cast<int16_t>(style);
  g.inn.plan = cells;
}

}  // namespace hostelry
