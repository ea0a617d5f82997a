// Reading the map out of a drawn plan's features.
//
// Walls: each wall cell reaches from its centre towards every neighbour that
// is a wall (to the shared edge, so two neighbours meet) or a gap (doorway,
// window, opening: the wall stops flush with it). A wall cell that reaches
// one way only is the end of a wall and is drawn to its far edge too; one
// that reaches nowhere is drawn across itself in the direction of its glyph.
// The reaches of one row (or column) that touch are joined into one line.
// Partitions are read the same way and reach into the wall they stand on
// as far as its centre line, so no sight slips between the two.
//
// Furniture: the cells of a feature are joined into pieces: along a row,
// unless a table's glyph closes it ("]", ">", ")", "}"); down a column for
// seats and pelts (a booth's seat, a pelt of two glyphs) and for tables
// drawn in box lines (the booths' and long tables of a cozy inn).
#include "export/floor_map.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

namespace hostelry {

namespace {

constexpr int kFirstRow = 3;
constexpr int kLastRow = 15;
constexpr int kCentreRow = 9;
constexpr int kCentreColumn = 20;

bool isGap(PlanFeature f) {
  return f == PlanFeature::Doorway || f == PlanFeature::Window || f == PlanFeature::Opening;
}

bool isBoxGlyph(char glyph) {
  const auto byte = static_cast<unsigned char>(glyph);
  return byte >= 179 && byte <= 218;
}

// Glyphs that draw an up-and-down line: "|", "│", "║".
bool isVerticalGlyph(char glyph) {
  const auto byte = static_cast<unsigned char>(glyph);
  return byte == '|' || byte == 179 || byte == 186;
}

constexpr std::string_view kClosingGlyphs = "]>)}";

enum Direction { Left, Right, Up, Down };
constexpr std::array<int, 4> kRowStep = {0, 0, -1, +1};
constexpr std::array<int, 4> kColumnStep = {-1, +1, 0, 0};

// How far a cell's line reaches from its centre each way, in map units;
// 0 where it does not reach.
struct Reach {
  std::array<int, 4> units{};
  bool horizontal() const { return units[Left] || units[Right]; }
  bool vertical() const { return units[Up] || units[Down]; }
};

// Half the cell's extent in each direction, and the distance to the
// neighbour's centre.
constexpr std::array<int, 4> kToEdge = {1, 1, 2, 2};
constexpr std::array<int, 4> kToNextCentre = {2, 2, 4, 4};

// The lines of a set of cells (walls, or partitions), joined per row and
// column; joints where a cell's line turns or branches.
class LineReader {
 public:
  LineReader(const PlanCells& plan, PlanFeature feature) : plan_(plan), feature_(feature) {}

  void read(std::vector<MapSegment>& lines, std::vector<MapPoint>* joints) {
    std::map<int, std::vector<std::pair<int, int>>> rows, columns;  // y -> x spans; x -> y spans
    for (int r = kFirstRow; r <= kLastRow; ++r)
      for (int c = 1; c <= PlanCells::kColumns; ++c) {
        if (!isMine(plan_.at(r, c))) continue;
        const Reach reach = reachOf(r, c);
        const MapPoint centre = cellCentre(r, c);
        if (reach.horizontal())
          rows[centre.y].push_back({centre.x - reach.units[Left], centre.x + reach.units[Right]});
        if (reach.vertical())
          columns[centre.x].push_back({centre.y - reach.units[Up], centre.y + reach.units[Down]});
        if (joints && reach.horizontal() && reach.vertical()) joints->push_back(centre);
      }
    for (auto& [y, spans] : rows)
      for (auto [x0, x1] : joined(spans)) lines.push_back({{x0, y}, {x1, y}});
    for (auto& [x, spans] : columns)
      for (auto [y0, y1] : joined(spans)) lines.push_back({{x, y0}, {x, y1}});
  }

 private:
  bool isMine(PlanFeature f) const {
    return feature_ == PlanFeature::Wall ? isWallLike(f) : f == feature_;
  }

  Reach reachOf(int r, int c) const {
    Reach reach;
    int arms = 0;
    for (int d = Left; d <= Down; ++d) {
      const PlanFeature next = plan_.at(r + kRowStep[d], c + kColumnStep[d]);
      int units = 0;
      if (isMine(next) || (feature_ == PlanFeature::Wall && isGap(next)))
        units = kToEdge[d];
      else if (feature_ != PlanFeature::Wall && isWallLike(next))
        units = kToNextCentre[d];
      reach.units[d] = units;
      if (units) ++arms;
    }
    if (arms == 0) {
      if (isVerticalGlyph(plan_.glyph(r, c)))
        reach.units[Up] = reach.units[Down] = kToEdge[Up];
      else
        reach.units[Left] = reach.units[Right] = kToEdge[Left];
    } else if (arms == 1) {
      for (int d = Left; d <= Down; ++d)
        if (reach.units[d]) {
          const int opposite = d ^ 1;
          reach.units[opposite] = kToEdge[opposite];
          break;
        }
    }
    return reach;
  }

  static std::vector<std::pair<int, int>> joined(std::vector<std::pair<int, int>> spans) {
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> out;
    for (auto span : spans) {
      if (!out.empty() && span.first <= out.back().second)
        out.back().second = std::max(out.back().second, span.second);
      else
        out.push_back(span);
    }
    return out;
  }

  const PlanCells& plan_;
  PlanFeature feature_;
};

// The pieces of one feature: cells joined along rows and, where allowed,
// down columns, each piece with its cells' box.
struct Piece {
  MapBox box;
  std::vector<std::pair<int, int>> cells;
};

std::vector<Piece> piecesOf(const PlanCells& plan, PlanFeature feature) {
  auto joinsRight = [&](int r, int c) {
    if (plan.at(r, c + 1) != feature) return false;
    if (feature == PlanFeature::Table)
      return kClosingGlyphs.find(plan.glyph(r, c)) == std::string_view::npos;
    return feature != PlanFeature::Seat && feature != PlanFeature::Pelt;
  };
  auto joinsDown = [&](int r, int c) {
    if (plan.at(r + 1, c) != feature) return false;
    if (feature == PlanFeature::Seat || feature == PlanFeature::Pelt) return true;
    if (feature == PlanFeature::Table) {
      auto boxOrBlank = [](char g) { return isBoxGlyph(g) || g == ' '; };
      return boxOrBlank(plan.glyph(r, c)) && boxOrBlank(plan.glyph(r + 1, c));
    }
    return false;
  };

  std::array<std::array<bool, PlanCells::kColumns + 2>, PlanCells::kRows> seen{};
  std::vector<Piece> pieces;
  for (int r = kFirstRow; r <= kLastRow; ++r)
    for (int c = 1; c <= PlanCells::kColumns; ++c) {
      if (plan.at(r, c) != feature || seen[static_cast<size_t>(r)][static_cast<size_t>(c)]) continue;
      Piece piece;
      piece.box = cellBox(r, c);
      std::vector<std::pair<int, int>> todo = {{r, c}};
      seen[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
      while (!todo.empty()) {
        auto [pr, pc] = todo.back();
        todo.pop_back();
        piece.cells.push_back({pr, pc});
        const MapBox b = cellBox(pr, pc);
        piece.box = {std::min(piece.box.x0, b.x0), std::min(piece.box.y0, b.y0),
                     std::max(piece.box.x1, b.x1), std::max(piece.box.y1, b.y1)};
        auto visit = [&](int nr, int nc) {
          if (nr < kFirstRow || nr > kLastRow || nc < 1 || nc > PlanCells::kColumns) return;
          bool& s = seen[static_cast<size_t>(nr)][static_cast<size_t>(nc)];
          if (!s) {
            s = true;
            todo.push_back({nr, nc});
          }
        };
        if (joinsRight(pr, pc)) visit(pr, pc + 1);
        if (pc > 1 && plan.at(pr, pc - 1) == feature && joinsRight(pr, pc - 1)) visit(pr, pc - 1);
        if (joinsDown(pr, pc)) visit(pr + 1, pc);
        if (plan.at(pr - 1, pc) == feature && joinsDown(pr - 1, pc)) visit(pr - 1, pc);
      }
      pieces.push_back(piece);
    }
  return pieces;
}

bool pieceHasGlyph(const PlanCells& plan, const Piece& piece, char glyph) {
  for (auto [r, c] : piece.cells)
    if (plan.glyph(r, c) == glyph) return true;
  return false;
}

// A gap across one cell, along the wall it stands in: up and down when the
// wall runs up and down (or the cell is in a side wall), else across.
MapSegment gapAcross(const PlanCells& plan, int r, int c) {
  const MapBox b = cellBox(r, c);
  const MapPoint m = b.centre();
  const bool upAndDown = isWallLike(plan.at(r - 1, c)) || isWallLike(plan.at(r + 1, c)) ||
                         isGap(plan.at(r - 1, c)) || isGap(plan.at(r + 1, c));
  if (upAndDown) return {{m.x, b.y0}, {m.x, b.y1}};
  return {{b.x0, m.y}, {b.x1, m.y}};
}

constexpr std::array<PlanFeature, 11> kLegendOrder = {
    PlanFeature::Wall,  PlanFeature::Doorway, PlanFeature::Window,    PlanFeature::Opening,
    PlanFeature::Hearth, PlanFeature::Fire,   PlanFeature::Table,     PlanFeature::Seat,
    PlanFeature::Pelt,  PlanFeature::Partition, PlanFeature::PassageMark,
};

}  // namespace

FloorMap floorMap(const PlanCells& plan) {
  FloorMap map;
  const int W = plan.halfWidth, R = plan.halfHeight;
  const int top = kCentreRow - R, bottom = kCentreRow + R;
  const int left = kCentreColumn - W, right = kCentreColumn + W;
  map.building = {cellCentre(top, left).x, cellCentre(top, left).y, cellCentre(bottom, right).x,
                  cellCentre(bottom, right).y};

  LineReader(plan, PlanFeature::Wall).read(map.walls, &map.joints);
  LineReader(plan, PlanFeature::Partition).read(map.partitions, nullptr);

  // The door spans its doorway cells and, in an end wall, the arrow
  // between them.
  map.doorSide = plan.doorSide;
  bool first = true;
  MapBox doorway;
  for (int r = kFirstRow; r <= kLastRow; ++r)
    for (int c = 1; c <= PlanCells::kColumns; ++c)
      if (plan.at(r, c) == PlanFeature::Doorway) {
        const MapBox b = cellBox(r, c);
        doorway = first ? b
                        : MapBox{std::min(doorway.x0, b.x0), std::min(doorway.y0, b.y0),
                                 std::max(doorway.x1, b.x1), std::max(doorway.y1, b.y1)};
        first = false;
      }
  const MapPoint doorCentre = doorway.centre();
  if (plan.doorSide % 2 == 0)
    map.door = {{doorCentre.x, doorway.y0}, {doorCentre.x, doorway.y1}};
  else
    map.door = {{doorway.x0, doorCentre.y}, {doorway.x1, doorCentre.y}};
  constexpr std::array<std::pair<int, int>, 4> kInwards = {{{+1, 0}, {0, -1}, {-1, 0}, {0, +1}}};
  for (const Piece& mark : piecesOf(plan, PlanFeature::DoorMark))
    map.entrance = {mark.box, kInwards[static_cast<size_t>(plan.doorSide)].first,
                    kInwards[static_cast<size_t>(plan.doorSide)].second};

  for (int r = kFirstRow; r <= kLastRow; ++r)
    for (int c = 1; c <= PlanCells::kColumns; ++c) {
      if (plan.at(r, c) == PlanFeature::Window) map.windows.push_back(gapAcross(plan, r, c));
      if (plan.at(r, c) == PlanFeature::Opening) map.openings.push_back(gapAcross(plan, r, c));
    }

  for (PlanFeature f : {PlanFeature::Table, PlanFeature::Seat, PlanFeature::Pelt})
    for (const Piece& piece : piecesOf(plan, f)) {
      const bool round = (f == PlanFeature::Table && pieceHasGlyph(plan, piece, '(')) ||
                         (f == PlanFeature::Seat && pieceHasGlyph(plan, piece, 'o'));
      map.furniture.push_back({f, piece.box, round});
    }

  for (const Piece& piece : piecesOf(plan, PlanFeature::Fire))
    map.fires.push_back({piece.box, false, piece.box.centre()});
  for (const Piece& piece : piecesOf(plan, PlanFeature::Hearth)) {
    // Its light stands half a square inside the wall it is set into.
    MapPoint light = piece.box.centre();
    const auto [r, c] = piece.cells.front();
    const int half = FloorMap::kUnitsPerSquare / 2;
    if (r == top) light.y += half;
    else if (r == bottom) light.y -= half;
    else if (c == left) light.x += half;
    else if (c == right) light.x -= half;
    map.fires.push_back({piece.box, true, light});
  }

  for (const Piece& piece : piecesOf(plan, PlanFeature::PassageMark)) {
    MapMark mark{piece.box, 0, 0};
    for (auto [r, c] : piece.cells) {
      switch (static_cast<unsigned char>(plan.glyph(r, c))) {
        case 0x10: mark.dx = +1; break;  // ►
        case 0x11: mark.dx = -1; break;  // ◄
        case 0x18: mark.dy = -1; break;  // ↑
        case 0x19: mark.dy = +1; break;  // ↓
        default: break;
      }
    }
    map.marks.push_back(mark);
  }

  std::array<bool, kPlanFeatureCount> holds{};
  for (int r = kFirstRow; r <= kLastRow; ++r)
    for (int c = 1; c <= PlanCells::kColumns; ++c) holds[static_cast<size_t>(plan.at(r, c))] = true;
  for (PlanFeature f : kLegendOrder)
    if (holds[static_cast<size_t>(f)]) map.present.push_back(f);
  return map;
}

}  // namespace hostelry
