// The furniture of the floor plan, one procedure per establishment style.
//
// furnishFloorPlan fills the building drawFloorPlan has walled with what the
// entrance sentence promises: style 1 a firepit ringed by stools, style 2
// rickety tables, pelts and corner fires, style 3 long tables and wall
// fireplaces, style 4 rows of round tables, windows and fireplaces, style 5
// private booths and long tables, style 6 small tables, windows, wide
// fireplaces and a walled corner room. Each style draws its pieces in a fixed
// order, since later pieces overwrite earlier ones, and makes its random draws
// in that same order.
//
// Positions follow the plan's centre, row 9 and column 20. Two signs place the
// pieces that may go to either end or side: a is -1 for the top end and +1 for
// the bottom end, b is -1 for the west side and +1 for the east side. A coin is
// one randomUnit, which comes up when it is below 0.5.
#include <cstdlib>

#include "base/failure.h"
#include "generators/establishment/floor_plan.h"

namespace hostelry {

namespace {

constexpr int kCentreRow = FloorPlan::kCentreRow;
constexpr int kCentreColumn = FloorPlan::kCentreColumn;

// The corner passages: single lines in styles 3 and 4, double in style 6.
const PassageGlyphs kSinglePassage = {planPiece("┴", "W"), planPiece("┬", "W"), planPiece("│ │", "W.W")};
const PassageGlyphs kDoublePassage = {planPiece("╩", "W"), planPiece("╦", "W"), planPiece("║ ║", "W.W")};

// Style 1: the firepit and its stools.
const PlanPiece kFirepit = planPiece("<*>", "XXX", PlanObject::Firepit);
const PlanPiece kStool = planPiece("o", "S", PlanObject::Stool);

// Style 2: tables, pelts, corner fires and the alcove.
const PlanPiece kRicketyTable = planPiece("[]", "TT", PlanObject::RicketyTable);
const PlanPiece kPeltTop = planPiece("⌠", "P", PlanObject::Pelt);
const PlanPiece kPeltBottom = planPiece("⌡", "P", PlanObject::Pelt);
const PlanPiece kCornerFire = planPiece("**", "XX", PlanObject::CornerFire);
const PlanPiece kCornerFireClearing = planPiece("  ", "..");
const std::array<PlanPiece, 2> kRoughAlcoveWest = {planPiece("| ◄─ ", "W.AA.", PlanObject::Passage, PlanHeading::West), planPiece("+--- ", "WWWW.")};
const std::array<PlanPiece, 2> kRoughAlcoveEast = {planPiece(" ─► |", ".AA.W", PlanObject::Passage, PlanHeading::East), planPiece(" ---+", ".WWWW")};

// Styles 3 and 4: long tables, round tables, windows, fireplaces.
const char kLongTableSeat = '@';
const PlanPiece kWallFireplace = planPiece("┤**├", "WHHW", PlanObject::Fireplace);
const PlanPiece kRoundTable = planPiece("(·)", "TTT", PlanObject::RoundTable);
const PlanPiece kWindow = planPiece("|", "N", PlanObject::Window);
const PlanPiece kWideWallFireplace = planPiece("─┤**├─", "WWHHWW", PlanObject::Fireplace);
const PlanPiece kFireplaceClearing = planPiece("      ", "......");

// Style 5: partitions, booths, long tables, fireplace and alcove.
const PlanPiece kPartition = planPiece("═══", "QQQ");
const PlanPiece kPartitionWest = planPiece("╠", "W");
const PlanPiece kPartitionEast = planPiece("╣", "W");
const std::array<PlanPiece, 2> kBoothWest = {planPiece("╟──┐⌠", "WTTTS", PlanObject::Booth), planPiece("╟──┘⌡", "WTTTS", PlanObject::Booth)};
const std::array<PlanPiece, 2> kBoothEast = {planPiece("⌠┌──╢", "STTTW", PlanObject::Booth), planPiece("⌡└──╢", "STTTW", PlanObject::Booth)};
const std::array<PlanPiece, 3> kMiddleBoothWest = {
    planPiece("║┌─┐⌠", "WTTTS", PlanObject::Booth), planPiece("║│ ││", "WTTTS", PlanObject::Booth), planPiece("║└─┘⌡", "WTTTS", PlanObject::Booth)};
const std::array<PlanPiece, 3> kMiddleBoothEast = {
    planPiece("⌠┌─┐║", "STTTW", PlanObject::Booth), planPiece("││ │║", "STTTW", PlanObject::Booth), planPiece("⌡└─┘║", "STTTW", PlanObject::Booth)};
// Top, bottom and middle pieces of the long tables of innSize 2 and 3.
const std::array<PlanPiece, 3> kBoothTablesMedium = {
    planPiece("┌─┐", "TTT", PlanObject::LongTable), planPiece("└─┘", "TTT", PlanObject::LongTable), planPiece("│ │", "TTT", PlanObject::LongTable)};
const std::array<PlanPiece, 3> kBoothTablesLarge = {planPiece("┌─┐   ┌─┐", "TTT...TTT", PlanObject::LongTable),
                                                    planPiece("└─┘   └─┘", "TTT...TTT", PlanObject::LongTable),
                                                    planPiece("│ │   │ │", "TTT...TTT", PlanObject::LongTable)};
const PlanPiece kCozyFireplace = planPiece("╣*╠", "WHW", PlanObject::Fireplace);
const PlanPiece kCozyWideFireplace = planPiece("╣***╠", "WHHHW", PlanObject::Fireplace);
const PlanPiece kEmptyBay = planPiece("│   ║", "Q...W");
// The alcove's arrow row, then (innSize 3) its wall and its inner row.
const std::array<PlanPiece, 3> kCozyAlcoveWest = {
    planPiece("║ ◄─ ", "W.AA.", PlanObject::Passage, PlanHeading::West), planPiece("╠═══ ", "WQQQ."), planPiece("║    ", "W....")};
const std::array<PlanPiece, 3> kCozyAlcoveEast = {
    planPiece(" ─► ║", ".AA.W", PlanObject::Passage, PlanHeading::East), planPiece(" ═══╣", ".QQQW"), planPiece("    ║", "....W")};

// Style 6: small and long tables, fireplaces and corner room.
const PlanPiece kSmallTable = planPiece("<>", "TT", PlanObject::SmallTable);
const PlanPiece kGrandTable = planPiece("{@@@@}", "TTTTTT", PlanObject::LongTable);
constexpr double kGrandTableChance = 0.1;
const PlanPiece kGrandFireplace = planPiece("╣***╠", "WHHHW", PlanObject::Fireplace);
const PlanPiece kGrandFireplaceClearing = planPiece("    ", "....");

// The corner room: its inner side wall (a piece per row), the wall across
// the room with its opening, and the junctions with the outer walls. Right-
// hand rooms take the first L characters, left-hand ones the last L.
const PlanPiece kRoomRowRight = planPiece("║                    ", "W....................");
const PlanPiece kRoomRowLeft = planPiece("                   ║", "...................W");
const PlanPiece kRoomWallBottomRight = planPiece("╔══╡ ╞════════════════", "WWWWOWWWWWWWWWWWWWWWWW");
const PlanPiece kRoomWallTopRight = planPiece("╚══╡ ╞════════════════", "WWWWOWWWWWWWWWWWWWWWWW");
const PlanPiece kRoomWallBottomLeft = planPiece("════════════════╡ ╞══╗", "WWWWWWWWWWWWWWWWWOWWWW");
const PlanPiece kRoomWallTopLeft = planPiece("════════════════╡ ╞══╝", "WWWWWWWWWWWWWWWWWOWWWW");
const PlanPiece kRoomJunctionEast = planPiece("╣", "W");
const PlanPiece kRoomJunctionWest = planPiece("╠", "W");
const PlanPiece kRoomJunctionBottom = planPiece("╩", "W");
const PlanPiece kRoomJunctionTop = planPiece("╦", "W");
const PlanPiece kRoomTable = planPiece("[]", "TT", PlanObject::SmallTable);

const PlanPiece kArrowUp = planPiece("↑", "A", PlanObject::Passage, PlanHeading::North);
const PlanPiece kArrowDown = planPiece("↓", "A", PlanObject::Passage, PlanHeading::South);

bool coin(RandomSource& random) { return random.randomUnit() < 0.5; }

// -1 for the west side, 0 for the east side.
int sideShift(int b) { return floorValue(b / 2.0); }

void furnishSmokeFilled(FloorPlan& plan, int innSize) {
  plan.overwriteAt(kCentreRow, kCentreColumn - 1, kFirepit);
  const int N = floorValue((innSize + 1) / 2.0);
  for (int x = -innSize; x <= innSize; x += 2)
    for (int a : {-1, +1}) plan.overwriteAt(kCentreRow + a * (N + 1), kCentreColumn + x, kStool);
  for (int y = -N; y <= N; ++y)
    for (int a : {-1, +1})
      plan.overwriteAt(kCentreRow + y,
                       kCentreColumn + a * (2 * innSize + innSize % 2 - std::abs(y)), kStool);
}

void cornerFire(FloorPlan& plan, int W, int R, int a, int b) {
  const int k = kCentreColumn + b * (W - 2) + sideShift(b);
  plan.overwriteAt(kCentreRow + a * (R - 2), k, kCornerFireClearing);
  plan.overwriteAt(kCentreRow + a * (R - 1), k, kCornerFire);
}

void furnishDirty(FloorPlan& plan, int W, int R, int innSize, RandomSource& random) {
  // Tables, never within one column of a table in the row just above.
  for (int b : {-1, +1}) {
    int last = -5;
    for (int y = 1 - R; y <= R - 1; ++y) {
      int d = floorValue(random.randomUnit() * (W - 3 - sideShift(b))) + 1;
      if (y > R - 3 || y < 3 - R) d = floorValue(random.randomUnit() * (W - 6 - sideShift(b))) + 1;
      if (d > last + 1 || d < last - 1) {
        plan.overwriteAt(kCentreRow + y, kCentreColumn + b * d, kRicketyTable);
        last = d;
      } else {
        last = -5;
      }
    }
  }
  // Pelts on the side walls.
  int c = 1;
  const int passes = innSize == 2 ? 1 : 2;
  for (int a : {-1, +1})
    for (int pass = 0; pass < passes; ++pass) {
      plan.overwriteAt(kCentreRow + c, kCentreColumn + a * (W - 1), kPeltTop);
      if (innSize > 1) plan.overwriteAt(10 + c, kCentreColumn + a * (W - 1), kPeltBottom);
      c = -c - 1;
    }
  // A corner fire, an alcove at the other end of the same side, and for the
  // large inns a second fire in the opposite corner.
  int a = +1, b = -1;
  if (coin(random)) a = -a;
  if (coin(random)) b = -b;
  cornerFire(plan, W, R, a, b);
  if (innSize > 1) {
    const auto& alcove = b == -1 ? kRoughAlcoveWest : kRoughAlcoveEast;
    const int column = b == -1 ? kCentreColumn - W : W + 16;
    plan.overwriteAt(kCentreRow - a * (R - 1), column, alcove[0]);
    plan.overwriteAt(kCentreRow - a * (R - 2), column, alcove[1]);
  }
  if (innSize > 2) cornerFire(plan, W, R, -a, -b);
}

void furnishTidy(FloorPlan& plan, int W, int R, int innSize, RandomSource& random) {
  const int y0 = innSize > 2 ? 2 : 0;
  const PlanPiece run{Text(static_cast<size_t>(2 * W - 5), kLongTableSeat),
                      std::string(static_cast<size_t>(2 * W - 5), 'T'), PlanObject::LongTable};
  plan.overwriteAt(kCentreRow + y0, 23 - W, run);
  plan.overwriteAt(kCentreRow - y0, 23 - W, run);

  int a = +1, b = -1;
  if (coin(random)) {
    a = -a;
    if (coin(random)) b = -b;
  }
  plan.overwriteAt(kCentreRow + a * R, kCentreColumn + b * (W - innSize - 3), kWallFireplace);
  if (innSize > 2) {
    a = -a;
    b = -b;
    plan.overwriteAt(kCentreRow + a * R, kCentreColumn + b * (W - innSize - 3), kWallFireplace);
  }
  if (innSize > 1) cornerPassage(plan, W, R, a, b, kSinglePassage);
}

void wideWallFireplace(FloorPlan& plan, int W, int R, int a, int b) {
  plan.overwriteAt(kCentreRow + a * R, kCentreColumn + b * (W - 6), kWideWallFireplace);
  plan.overwriteAt(kCentreRow + a * (R - 1), kCentreColumn + b * (W - 6), kFireplaceClearing);
}

void furnishNondescript(FloorPlan& plan, int W, int R, int innSize, RandomSource& random) {
  for (int x = 3 - W; x <= W - 5; x += 6)
    for (int y = 1 - R; y <= R - 1; y += 2)
      plan.overwriteAt(kCentreRow + y, kCentreColumn + x, kRoundTable);
  for (int y = 2 - R; y <= R - 2; y += 3)
    for (int a : {-1, +1}) plan.overwriteAt(kCentreRow + y, kCentreColumn + a * W, kWindow);

  int a = +1, b = -1;
  if (coin(random)) a = -a;
  wideWallFireplace(plan, W, R, a, b);
  if (innSize > 2) {
    a = -a;
    b = -b;
    wideWallFireplace(plan, W, R, a, b);
  }
  if (innSize > 1) cornerPassage(plan, W, R, a, +1, kSinglePassage);
}

void furnishCozy(FloorPlan& plan, int W, int R, int doorSide, int innSize,
                 RandomSource& random) {
  // Partitions between the booths.
  const int k = R - 3;
  for (int a : {-1, +1})
    for (int b : {-1, +1}) {
      plan.overwriteAt(kCentreRow + a * k, 19 + b * (W - 2), kPartition);
      if (b == -1)
        plan.overwriteAt(kCentreRow + a * k, kCentreColumn - W, kPartitionWest);
      else
        plan.overwriteAt(kCentreRow + a * k, kCentreColumn + W, kPartitionEast);
    }
  // Booths just inside each end wall.
  for (int y : {10 - R, R + 7}) {
    plan.overwriteAt(y, kCentreColumn - W, kBoothWest[0]);
    plan.overwriteAt(y + 1, kCentreColumn - W, kBoothWest[1]);
    plan.overwriteAt(y, W + 16, kBoothEast[0]);
    plan.overwriteAt(y + 1, W + 16, kBoothEast[1]);
  }
  // Middle booths of a large inn.
  if (innSize == 3)
    for (int i = 0; i < 3; ++i) {
      plan.overwriteAt(8 + i, kCentreColumn - W, kMiddleBoothWest[static_cast<size_t>(i)]);
      plan.overwriteAt(8 + i, W + 16, kMiddleBoothEast[static_cast<size_t>(i)]);
    }
  // Long tables down the middle.
  if (innSize == 2 || innSize == 3) {
    const auto& tables = innSize == 2 ? kBoothTablesMedium : kBoothTablesLarge;
    const int column = innSize == 2 ? 19 : 16;
    plan.overwriteAt(11 - R, column, tables[0]);
    plan.overwriteAt(R + 7, column, tables[1]);
    for (int r = 12 - R; r <= R + 6; ++r) plan.overwriteAt(r, column, tables[2]);
  }
  // The fireplace opposite the door; the east booth by the door's wall
  // becomes an empty bay.
  const int d = doorSide - 2;
  plan.overwriteAt(kCentreRow + d * R, 19, kCozyFireplace);
  plan.overwriteAt(kCentreRow - d * (R - 1), W + 16, kEmptyBay);
  plan.overwriteAt(kCentreRow - d * (R - 2), W + 16, kEmptyBay);
  // A wider fireplace and an alcove towards a side wall.
  if (innSize > 1) {
    plan.overwriteAt(kCentreRow + d * R, 18, kCozyWideFireplace);
    int a = +1;
    if (coin(random)) a = -1;
    const auto& alcove = a == -1 ? kCozyAlcoveWest : kCozyAlcoveEast;
    const int column = a == -1 ? kCentreColumn - W : W + 16;
    plan.overwriteAt(13 - R, column, alcove[0]);
    if (innSize == 3) {
      plan.overwriteAt(14 - R, column, alcove[1]);
      plan.overwriteAt(15 - R, column, alcove[2]);
    }
  }
}

void grandFireplace(FloorPlan& plan, int W, int R, int a, int b) {
  plan.overwriteAt(kCentreRow + a * R, 18 + b * (W - 5), kGrandFireplace);
  plan.overwriteAt(kCentreRow + a * (R - 1), 19 + b * (W - 5), kGrandFireplaceClearing);
}

void furnishWellRun(FloorPlan& plan, int W, int R, int doorSide, int innSize,
                    RandomSource& random) {
  // Small tables, one randomUnit each; at most one long table, which takes
  // the places of the two tables before it in its row.
  bool grandTableDrawn = false;
  for (int x = 2 - W; x <= W - 4; x += 4)
    for (int y = 1 - R; y <= R - 1; y += 2) {
      plan.overwriteAt(kCentreRow + y, kCentreColumn + x, kSmallTable);
      const double u = random.randomUnit();
      if (u < kGrandTableChance && x > 6 - W && !grandTableDrawn) {
        plan.overwriteAt(kCentreRow + y, 12 + x, kGrandTable);
        grandTableDrawn = true;
      }
    }
  // Windows in the side walls, never in the door's row.
  for (int y = 2; y <= R - 1; y += 3)
    for (int a : {-1, +1}) {
      plan.overwriteAt(kCentreRow + y, kCentreColumn + a * W, kWindow);
      plan.overwriteAt(kCentreRow - y, kCentreColumn + a * W, kWindow);
    }
  // Fireplaces; a medium-sized inn's single one stands in the end wall
  // without the door.
  int a = +1, b = -1;
  if (coin(random)) a = -a;
  if (innSize == 2) {
    if (doorSide == 1) a = -1;
    if (doorSide == 3) a = +1;
  }
  grandFireplace(plan, W, R, a, b);
  if (innSize > 2) {
    a = -a;
    b = -b;
    grandFireplace(plan, W, R, a, b);
  }
  cornerRoom(plan, W, R, random);
  cornerPassage(plan, W, R, a, +1, kDoublePassage);
}

}  // namespace

void cornerPassage(FloorPlan& plan, int W, int R, int a, int b, const PassageGlyphs& glyphs) {
  if (a == -1) {
    plan.overwriteAt(kCentreRow + R, kCentreColumn + b * (W - 2), glyphs.bottomJunction);
    plan.overwriteAt(8 + R, 19 + b * (W - 1), glyphs.wallPiece);
    plan.overwriteAt(7 + R, kCentreColumn + b * (W - 1), kArrowDown);
  } else {
    plan.overwriteAt(kCentreRow - R, kCentreColumn + b * (W - 2), glyphs.topJunction);
    plan.overwriteAt(10 - R, 19 + b * (W - 1), glyphs.wallPiece);
    plan.overwriteAt(11 - R, kCentreColumn + b * (W - 1), kArrowUp);
  }
}

void cornerRoom(FloorPlan& plan, int W, int R, RandomSource& random) {
  const int L = W + 2;
  const int quarter = random.randomInt(4);
  const bool right = quarter == 1 || quarter == 2;
  const bool bottom = quarter == 1 || quarter == 3;

  // The room's rows, from the one beside the outer end wall to the centre
  // row, then the wall across the room and its junctions.
  const int firstColumn = right ? 18 : 21 - W;
  const PlanPiece rowPiece = right ? leftPiece(kRoomRowRight, L) : rightPiece(kRoomRowLeft, L);
  for (int y = R - 1; y >= 0; --y)
    plan.overwriteAt(bottom ? kCentreRow + y : kCentreRow - y, firstColumn, rowPiece);
  const int crossRow = bottom ? 8 : 10;
  const PlanPiece crossWall =
      right ? leftPiece(bottom ? kRoomWallBottomRight : kRoomWallTopRight, L)
            : rightPiece(bottom ? kRoomWallBottomLeft : kRoomWallTopLeft, L);
  plan.overwriteAt(crossRow, firstColumn, crossWall);
  plan.overwriteAt(crossRow, right ? kCentreColumn + W : kCentreColumn - W,
                   right ? kRoomJunctionEast : kRoomJunctionWest);
  plan.overwriteAt(bottom ? kCentreRow + R : kCentreRow - R, right ? 18 : 22,
                   bottom ? kRoomJunctionBottom : kRoomJunctionTop);

  // Tables, column by column.
  const int firstRow = bottom ? 10 : 11 - R;
  const int lastRow = bottom ? R + 7 : 8;
  const int lastColumn = right ? W + 18 : 20;
  const int tableColumn = right ? 19 : 21 - W;
  for (int c = tableColumn; c <= lastColumn; c += 4)
    for (int r = firstRow; r <= lastRow; r += 2) plan.overwriteAt(r, c, kRoomTable);
}

void furnishFloorPlan(FloorPlan& plan, int W, int R, int doorSide, int innSize,
                      int establishmentStyle, RandomSource& random) {
  switch (establishmentStyle) {
    case 1: furnishSmokeFilled(plan, innSize); break;
    case 2: furnishDirty(plan, W, R, innSize, random); break;
    case 3: furnishTidy(plan, W, R, innSize, random); break;
    case 4: furnishNondescript(plan, W, R, innSize, random); break;
    case 5: furnishCozy(plan, W, R, doorSide, innSize, random); break;
    case 6: furnishWellRun(plan, W, R, doorSide, innSize, random); break;
    default: failIllegalFunctionCall();
  }
}

}  // namespace hostelry
