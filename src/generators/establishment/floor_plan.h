// The floor plan: the character grid the inn's ground floor is drawn on.
//
// drawFloorPlan builds the walls and the door on a FloorPlan, hands it to
// furnishFloorPlan for the furniture of the establishment's style, and turns
// rows 2 to 15 into layoutText. Every piece of the picture is an element put
// at (row, column): its characters overwrite the row from that column on,
// never changing the row's length, and a later element overwrites an earlier
// one cell by cell. The pictures are code page 437 bytes; planText turns the
// drawing characters written in the source into those bytes through the
// code page 437 table.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/random_source.h"
#include "base/text.h"
#include "inn/plan_cells.h"

namespace hostelry {

// A picture written with the floor plan's drawing characters (box lines,
// arrows, "⌠", "⌡", "·" and ASCII), as code page 437 bytes.
Text planText(std::string_view drawing);

// A piece of the picture: its glyphs and, one letter per glyph, the
// feature each cell becomes (the letters of PlanFeature), and the kind of
// object the piece is (none for walls, blanks and the legend) with the way
// it points when it is an arrow.
struct PlanPiece {
  Text glyphs;
  std::string features;
  PlanObject object = PlanObject::None;
  PlanHeading heading = PlanHeading::None;
};

// A piece drawn with the plan's drawing characters, its features given as
// letters; throws std::logic_error when the two differ in length.
PlanPiece planPiece(std::string_view drawing, std::string_view features, PlanObject object = PlanObject::None,
                    PlanHeading heading = PlanHeading::None);
// The first or the last n cells of a piece (all of it when n is at least
// its length), as leftText and rightText cut a text.
PlanPiece leftPiece(const PlanPiece& piece, int n);
PlanPiece rightPiece(const PlanPiece& piece, int n);

// 18 rows of 40 columns: rows 0 to 17, columns 1 to 40. Rows 2 to 15 are
// the picture; the others stay blank. Beside each glyph the grid keeps the
// feature and the object the piece that wrote it gave the cell.
class FloorPlan {
 public:
  static constexpr int kRowCount = 18;
  static constexpr int kWidth = 40;
  // The building is drawn around this cell: its walls stand R rows above
  // and below it and W columns left and right of it.
  static constexpr int kCentreRow = 9;
  static constexpr int kCentreColumn = 20;

  FloorPlan();

  // Stores s cut or padded with blanks to the width.
  void assignRow(int row, const Text& s);
  // Puts an element at (row, column). Every element of a plan lies inside
  // the grid; one that would not (a row outside 0..17, a column outside
  // 1..40, or characters running past column 40) is an "Illegal function
  // call", not something to clip. A doorway cell stays the doorway whatever
  // is drawn over it (a window drawn into it is still the way in).
  void overwriteAt(int row, int column, const PlanPiece& element);
  // Gives a cell a feature without changing its glyph.
  void setFeature(int row, int column, PlanFeature feature);

  const Text& row(int r) const;
  // The glyphs with their features.
  const PlanCells& cells() const { return cells_; }
  PlanCells& cells() { return cells_; }

 private:
  PlanCells cells_;
  uint16_t piecesDrawn_ = 0;
};

// The six wall characters of an inn's class.
struct WallGlyphs {
  Text horizontal;
  Text vertical;
  Text topLeft;
  Text topRight;
  Text bottomLeft;
  Text bottomRight;
};

// The walls of innClass 1 (low), 2 (middle) or 3 (high).
const WallGlyphs& wallGlyphs(int innClass);

// The three pieces of a corner passage: the junctions it sets into the
// bottom or the top wall, and the three-cell wall piece inside.
struct PassageGlyphs {
  PlanPiece bottomJunction;
  PlanPiece topJunction;
  PlanPiece wallPiece;
};

// Draws the furniture of establishmentStyle (1..6) into the walled building
// of half width W and half height R, the door being on doorSide (0 west,
// 1 south, 2 east, 3 north).
void furnishFloorPlan(FloorPlan& plan, int W, int R, int doorSide, int innSize,
                      int establishmentStyle, RandomSource& random);

// A one-cell-wide passage beside side wall b (-1 west, +1 east) at the end
// of the room opposite to a (-1 top, +1 bottom), with an arrow towards the
// end wall.
void cornerPassage(FloorPlan& plan, int W, int R, int a, int b, const PassageGlyphs& glyphs);

// The walled room of a well-run inn in one of the four corners, chosen with
// one randomInt(4), furnished with a grid of tables.
void cornerRoom(FloorPlan& plan, int W, int R, RandomSource& random);

}  // namespace hostelry
