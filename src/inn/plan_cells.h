// The floor plan as it was drawn: every cell's glyph and what the cell is.
//
// The plan's glyphs alone do not say what a cell holds: "─" is a wall of a
// middle-class inn, the shaft of the door's arrow and the edge of a booth's
// table; "|" is a low-class wall and a window in another style. So the
// drawing steps record each cell's feature as they write its glyph, and the
// maps of the inn read the features, never the glyphs. The record holds the
// building's half width W and half height R and the door's side as well,
// which fix where the outer walls and the entrance stand.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/text.h"

namespace hostelry {

// The piece of furniture (or the window, door or passage) a cell belongs
// to, as the drawing step names the piece it writes. Features say what a
// cell is (a table's cell); objects say which kind of thing (a round table).
enum class PlanObject : uint8_t {
  None,
  RicketyTable,
  SmallTable,
  RoundTable,
  LongTable,
  Booth,
  Stool,
  Firepit,
  CornerFire,
  Fireplace,
  Pelt,
  Window,
  Door,
  Passage,
  // Not drawn in the plan: the stairs, on every floor, and what the rooms
  // to let on the floors above hold.
  Stairs,
  Bed,
  Rug,
  TableAndChairs,
};

inline constexpr int kPlanObjectCount = 18;

// One row per object kind: its name in words, singular and plural, whether
// it stands in the way of someone walking (the map's furniture that blocks
// movement), and whether one object may be drawn as several pieces (a
// booth's rows, a pelt's two glyphs, a box-drawn long table), so that the
// cells of touching pieces of that kind are one object. Other kinds are one
// object per piece drawn, even where two pieces touch ("[][]").
struct PlanObjectRow {
  PlanObject object;
  const char* name;
  const char* plural;
  bool blocksMovement;
  bool spansPieces;
};
const PlanObjectRow& planObjectRow(PlanObject object);

// Which way a piece points, where it is an arrow (a passage's mark).
enum class PlanHeading : uint8_t { None, North, South, East, West };

// What the drawing step records of the piece that wrote a cell: the kind
// of object, the arrow's heading, and the piece's number in the order the
// pieces were drawn (1 for the first), which tells two touching pieces
// apart.
struct PlanCellPiece {
  PlanObject object = PlanObject::None;
  PlanHeading heading = PlanHeading::None;
  uint16_t number = 0;
  bool operator==(const PlanCellPiece&) const = default;
};

// What one plan cell holds. Each feature has a letter, used where the
// drawing steps write a piece's features beside its glyphs.
enum class PlanFeature : uint8_t {
  Outside,      // ' '  blank ground around the building (never written)
  Floor,        // '.'  open floor inside, also blanks a piece writes
  Legend,       // 'L'  the legend row's text
  Wall,         // 'W'  an outer or inner wall, its corners and junctions
  Doorway,      // 'D'  the entrance's gap in the outer wall
  DoorMark,     // 'M'  the entrance's arrow
  Opening,      // 'O'  a gap in an inner wall
  Window,       // 'N'  a window in a side wall
  Hearth,       // 'H'  the fire of a fireplace set into a wall
  Fire,         // 'X'  a fire standing in the room: a corner fire, the firepit
  Table,        // 'T'  a table or a part of one
  Seat,         // 'S'  a stool or a booth's seat
  Pelt,         // 'P'  an animal pelt hung on a wall
  Partition,    // 'Q'  a booth's partition or the wall of a bay
  PassageMark,  // 'A'  the arrow that marks a passage or an alcove
};

inline constexpr int kPlanFeatureCount = 15;

// The letter of a feature, and the feature of a letter (throws
// std::logic_error for a letter that names none: a fault in a piece).
char planFeatureLetter(PlanFeature feature);
PlanFeature planFeatureOfLetter(char letter);

// A feature's name in words, as a map's legend or a test names it.
const char* planFeatureName(PlanFeature feature);

// Walls and the fires set into them: what the wall lines of a map run along.
inline bool isWallLike(PlanFeature f) { return f == PlanFeature::Wall || f == PlanFeature::Hearth; }

struct PlanCells {
  static constexpr int kRows = 18;
  static constexpr int kColumns = 40;
  // The rows the layout shows: the legend's, then the building's down to
  // the last.
  static constexpr int kLegendRow = 2;
  static constexpr int kLastShownRow = 15;

  // Rows 0..17 of 40 code page 437 glyphs; columns are 1-based below.
  std::array<Text, kRows> glyphs{};
  std::array<std::array<PlanFeature, kColumns>, kRows> features{};
  std::array<std::array<PlanCellPiece, kColumns>, kRows> pieces{};
  int16_t halfWidth = 0;   // W: the side walls stand in columns 20 - W and 20 + W
  int16_t halfHeight = 0;  // R: the end walls stand in rows 9 - R and 9 + R
  int16_t doorSide = 0;    // 0 west, 1 south, 2 east, 3 north
  int16_t innClass = 1;    // the class whose line style the walls are drawn in
  int16_t style = 0;       // the establishment's style, 1..6 (0 before a plan is drawn)

  // The feature of (row, column), Outside beyond the grid.
  PlanFeature at(int row, int column) const {
    if (row < 0 || row >= kRows || column < 1 || column > kColumns) return PlanFeature::Outside;
    return features[static_cast<size_t>(row)][static_cast<size_t>(column - 1)];
  }
  // The piece that wrote (row, column), none beyond the grid.
  PlanCellPiece piece(int row, int column) const {
    if (row < 0 || row >= kRows || column < 1 || column > kColumns) return {};
    return pieces[static_cast<size_t>(row)][static_cast<size_t>(column - 1)];
  }
  // The glyph of (row, column), a blank beyond the grid or an unset row.
  char glyph(int row, int column) const {
    if (row < 0 || row >= kRows || column < 1 || column > kColumns) return ' ';
    const Text& r = glyphs[static_cast<size_t>(row)];
    return static_cast<size_t>(column) <= r.size() ? r[static_cast<size_t>(column - 1)] : ' ';
  }
  bool operator==(const PlanCells&) const = default;
};

}  // namespace hostelry
