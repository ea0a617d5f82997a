// Reading the model on the grid out of a drawn plan's features and pieces.
//
// Walls: every wall cell stands at the grid point of its column's line and
// its row's line. It reaches to the point of each neighbour that is a wall,
// and up to the edge of a neighbouring gap (doorway, window, opening), so
// the gap is exactly the squares its cells touch. A cell that reaches one
// way only is the end of a wall and reaches across its own square the other
// way too; one that reaches nowhere lies across its square in the way its
// glyph runs. The reaches along one grid line that touch are one wall.
// Partitions are read the same way and reach into the wall they stand on.
//
// Objects: the cells of one kind of object that touch are one object when
// the kind may be drawn in several pieces (a booth's rows), else only the
// cells of one piece; each takes every square its cells touch.
#include "export/floor_map.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

namespace hostelry {

namespace {

constexpr int kFirstRow = 3;
constexpr int kLastRow = 15;
constexpr int kCentreRow = 9;
constexpr int kCentreColumn = 20;

bool isGap(PlanFeature f) {
  return f == PlanFeature::Doorway || f == PlanFeature::Window || f == PlanFeature::Opening;
}

bool isFurniture(PlanFeature f) {
  return f == PlanFeature::Table || f == PlanFeature::Seat || f == PlanFeature::Pelt || f == PlanFeature::Fire ||
         f == PlanFeature::Hearth || f == PlanFeature::PassageMark;
}

// Glyphs that draw an up-and-down line: "|", "│", "║". Only a lone wall
// cell, with no neighbour to say which way it runs, is read by its glyph.
bool isVerticalGlyph(char glyph) {
  const auto byte = static_cast<unsigned char>(glyph);
  return byte == '|' || byte == 179 || byte == 186;
}

enum Direction { Left, Right, Up, Down };
constexpr std::array<int, 4> kRowStep = {0, 0, -1, +1};
constexpr std::array<int, 4> kColumnStep = {-1, +1, 0, 0};

using Spans = std::map<int, std::vector<std::pair<int, int>>>;  // line -> [from, to] along it

std::vector<std::pair<int, int>> joined(std::vector<std::pair<int, int>> spans) {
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

// The lines of a set of cells (walls, or partitions) in plan squares.
class LineReader {
 public:
  LineReader(const PlanCells& plan, PlanFeature feature) : plan_(plan), feature_(feature) {}

  void read(std::vector<GridSegment>& lines, std::vector<GridPoint>* joints) {
    Spans across, upDown;  // y -> x spans; x -> y spans
    for (int r = kFirstRow; r <= kLastRow; ++r)
      for (int c = 1; c <= PlanCells::kColumns; ++c)
        if (isMine(plan_.at(r, c))) readCell(r, c, across, upDown, joints);
    for (auto& [y, spans] : across)
      for (auto [x0, x1] : joined(spans)) lines.push_back({{x0, y}, {x1, y}});
    for (auto& [x, spans] : upDown)
      for (auto [y0, y1] : joined(spans)) lines.push_back({{x, y0}, {x, y1}});
  }

 private:
  bool isMine(PlanFeature f) const { return feature_ == PlanFeature::Wall ? isWallLike(f) : f == feature_; }

  // Where the cell's line reaches towards the neighbour in direction d, in
  // plan squares along the line; none when it does not reach that way.
  std::optional<int> reach(int r, int c, int d) const {
    const int nr = r + kRowStep[d], nc = c + kColumnStep[d];
    const PlanFeature next = plan_.at(nr, nc);
    const bool across = d == Left || d == Right;
    if (isMine(next) || (feature_ != PlanFeature::Wall && isWallLike(next)))
      return across ? gridLineOfColumn(nc) : gridLineOfRow(nr);
    if (feature_ == PlanFeature::Wall && isGap(next)) {
      // The near edge of the gap's square (across) or row (up and down).
      if (across) return d == Left ? squareOfColumn(nc) + 1 : squareOfColumn(nc);
      return d == Up ? squareOfRow(nr) + 1 : squareOfRow(nr);
    }
    return std::nullopt;
  }

  void readCell(int r, int c, Spans& across, Spans& upDown, std::vector<GridPoint>* joints) const {
    const int x = gridLineOfColumn(c), y = gridLineOfRow(r);
    std::array<std::optional<int>, 4> to;
    int arms = 0, lastArm = Left;
    for (int d = Left; d <= Down; ++d)
      if ((to[d] = reach(r, c, d))) {
        ++arms;
        lastArm = d;
      }
    // The cell's own square across and its own row up and down.
    const int squareLeft = squareOfColumn(c), squareRight = squareLeft + 1;
    const int rowTop = squareOfRow(r), rowBottom = rowTop + 1;
    int x0 = x, x1 = x, y0 = y, y1 = y;
    if (to[Left]) x0 = std::min(x0, *to[Left]);
    if (to[Right]) x1 = std::max(x1, *to[Right]);
    if (to[Up]) y0 = std::min(y0, *to[Up]);
    if (to[Down]) y1 = std::max(y1, *to[Down]);
    bool runsAcross = to[Left] || to[Right], runsUpDown = to[Up] || to[Down];
    if (arms == 1) {
      // The end of a wall covers its own square or row beyond its point.
      if (lastArm == Left) x1 = std::max(x1, squareRight);
      if (lastArm == Right) x0 = std::min(x0, squareLeft);
      if (lastArm == Up) y1 = std::max(y1, rowBottom);
      if (lastArm == Down) y0 = std::min(y0, rowTop);
    } else if (arms == 0) {
      runsUpDown = isVerticalGlyph(plan_.glyph(r, c));
      runsAcross = !runsUpDown;
      if (runsUpDown) y0 = rowTop, y1 = rowBottom;
      else x0 = squareLeft, x1 = squareRight;
    }
    if (runsAcross && x1 > x0) across[y].push_back({x0, x1});
    if (runsUpDown && y1 > y0) upDown[x].push_back({y0, y1});
    if (joints && runsAcross && runsUpDown) joints->push_back({x, y});
  }

  const PlanCells& plan_;
  PlanFeature feature_;
};

using Cells = std::vector<std::pair<int, int>>;

GridRect squaresOf(const Cells& cells) {
  GridRect rect{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (auto [r, c] : cells) {
    rect.x0 = std::min(rect.x0, squareOfColumn(c));
    rect.x1 = std::max(rect.x1, squareOfColumn(c) + 1);
    rect.y0 = std::min(rect.y0, squareOfRow(r));
    rect.y1 = std::max(rect.y1, squareOfRow(r) + 1);
  }
  return rect;
}

// The cells of the object (row, column) belongs to.
Cells objectCells(const PlanCells& plan, int row, int column, std::array<std::array<bool, 41>, 18>& taken) {
  const PlanCellPiece first = plan.piece(row, column);
  const bool spans = planObjectRow(first.object).spansPieces;
  auto belongs = [&](int r, int c) {
    if (r < kFirstRow || r > kLastRow || c < 1 || c > PlanCells::kColumns) return false;
    if (taken[static_cast<size_t>(r)][static_cast<size_t>(c)] || !isFurniture(plan.at(r, c))) return false;
    const PlanCellPiece p = plan.piece(r, c);
    return p.object == first.object && (spans || p.number == first.number);
  };
  Cells cells, todo = {{row, column}};
  taken[static_cast<size_t>(row)][static_cast<size_t>(column)] = true;
  while (!todo.empty()) {
    const auto [r, c] = todo.back();
    todo.pop_back();
    cells.push_back({r, c});
    for (int d = Left; d <= Down; ++d) {
      const int nr = r + kRowStep[d], nc = c + kColumnStep[d];
      if (!belongs(nr, nc)) continue;
      taken[static_cast<size_t>(nr)][static_cast<size_t>(nc)] = true;
      todo.push_back({nr, nc});
    }
  }
  std::sort(cells.begin(), cells.end());
  return cells;
}

int sign(int v) { return (v > 0) - (v < 0); }

// A piece of furniture or the passage from its cells; building is the
// inside of the walls, in plan squares.
MapObject furnitureObject(const PlanCells& plan, const Cells& cells, const GridRect& building) {
  MapObject object;
  object.kind = plan.piece(cells.front().first, cells.front().second).object;
  object.squares = squaresOf(cells);
  switch (object.kind) {
    case PlanObject::Booth: {
      Cells seats, table;
      for (auto cell : cells) (plan.at(cell.first, cell.second) == PlanFeature::Seat ? seats : table).push_back(cell);
      if (!seats.empty() && !table.empty()) {
        object.bench = squaresOf(seats);
        const GridRect t = squaresOf(table);
        object.dx = sign((object.bench.x0 + object.bench.x1) - (t.x0 + t.x1));
      }
      break;
    }
    case PlanObject::Fireplace: {
      const int r = cells.front().first;
      object.dy = r < kCentreRow ? +1 : -1;
      const int y = gridLineOfRow(r);
      object.span = {{object.squares.x0, y}, {object.squares.x1, y}};
      break;
    }
    case PlanObject::Passage: {
      // The arrow's squares and every square beyond it, the way it points,
      // to the wall it leads through.
      GridRect& s = object.squares;
      switch (plan.piece(cells.front().first, cells.front().second).heading) {
        case PlanHeading::North: object.dy = -1, s.y0 = building.y0; break;
        case PlanHeading::South: object.dy = +1, s.y1 = building.y1; break;
        case PlanHeading::West: object.dx = -1, s.x0 = building.x0; break;
        case PlanHeading::East: object.dx = +1, s.x1 = building.x1; break;
        case PlanHeading::None: break;
      }
      break;
    }
    default: break;
  }
  return object;
}

// A gap on the line of a side wall: the row's stretch of the column's line,
// with the square inside.
MapObject sideGap(PlanObject kind, int r, int c) {
  MapObject object;
  object.kind = kind;
  const int x = gridLineOfColumn(c), y = squareOfRow(r);
  object.span = {{x, y}, {x, y + 1}};
  object.dx = c < kCentreColumn ? +1 : -1;
  object.squares = object.dx > 0 ? GridRect{x, y, x + 1, y + 1} : GridRect{x - 1, y, x, y + 1};
  return object;
}

// The door: across its doorway cells (and the arrow between them in an
// end wall), on the line of the wall it stands in.
MapObject doorObject(const PlanCells& plan, const Cells& doorway) {
  if (plan.doorSide % 2 == 0) {
    MapObject door = sideGap(PlanObject::Door, doorway.front().first, doorway.front().second);
    return door;
  }
  MapObject door;
  door.kind = PlanObject::Door;
  const GridRect s = squaresOf(doorway);
  const int y = gridLineOfRow(doorway.front().first);
  door.span = {{s.x0, y}, {s.x1, y}};
  door.dy = plan.doorSide == 3 ? +1 : -1;
  door.squares = door.dy > 0 ? GridRect{s.x0, y, s.x1, y + 1} : GridRect{s.x0, y - 1, s.x1, y};
  return door;
}

void shift(GridPoint& p, GridPoint by) { p.x += by.x, p.y += by.y; }
void shift(GridSegment& s, GridPoint by) { shift(s.a, by), shift(s.b, by); }
void shift(GridRect& r, GridPoint by) { r.x0 += by.x, r.x1 += by.x, r.y0 += by.y, r.y1 += by.y; }

}  // namespace

std::vector<const MapObject*> FloorMap::objectsOf(PlanObject kind) const {
  std::vector<const MapObject*> found;
  for (const MapObject& o : objects)
    if (o.kind == kind) found.push_back(&o);
  return found;
}

MapFrame mapFrame(const PlanCells& plan) {
  MapFrame frame;
  const int W = plan.halfWidth, R = plan.halfHeight;
  if (W <= 0 || R <= 0) return frame;  // a plan not drawn yet: bare ground
  // In the plan's squares, then moved so that one square of ground lies
  // round the building.
  const GridRect building{gridLineOfColumn(kCentreColumn - W), gridLineOfRow(kCentreRow - R),
                          gridLineOfColumn(kCentreColumn + W), gridLineOfRow(kCentreRow + R)};
  frame.planOrigin = {1 - building.x0, 1 - building.y0};
  frame.building = {1, 1, 1 + building.width(), 1 + building.height()};
  frame.width = building.width() + 2;
  frame.height = building.height() + 2;
  return frame;
}

FloorMap floorMap(const PlanCells& plan) {
  FloorMap map;
  map.floor = plan.style == 1 ? MapFloor::Earth : MapFloor::Boards;
  map.wallsOf = plan.innClass == 3 ? MapWalls::Stone : MapWalls::Timber;
  map.doorSide = plan.doorSide;
  const MapFrame frame = mapFrame(plan);
  map.width = frame.width;
  map.height = frame.height;
  map.planOrigin = frame.planOrigin;
  map.building = frame.building;
  if (frame.building.width() == 0) return map;
  const GridPoint by = frame.planOrigin;
  const GridRect building{frame.building.x0 - by.x, frame.building.y0 - by.y, frame.building.x1 - by.x,
                          frame.building.y1 - by.y};

  LineReader(plan, PlanFeature::Wall).read(map.walls, &map.joints);
  LineReader(plan, PlanFeature::Partition).read(map.partitions, nullptr);

  std::array<std::array<bool, 41>, 18> taken{};
  Cells doorway;
  for (int r = kFirstRow; r <= kLastRow; ++r)
    for (int c = 1; c <= PlanCells::kColumns; ++c)
      if (plan.at(r, c) == PlanFeature::Doorway) doorway.push_back({r, c});
  bool doorPlaced = false;
  for (int r = kFirstRow; r <= kLastRow; ++r)
    for (int c = 1; c <= PlanCells::kColumns; ++c) {
      const PlanFeature f = plan.at(r, c);
      if (f == PlanFeature::Doorway && !doorPlaced) {
        map.objects.push_back(doorObject(plan, doorway));
        doorPlaced = true;
      } else if (f == PlanFeature::Window) {
        map.objects.push_back(sideGap(PlanObject::Window, r, c));
      } else if (isFurniture(f) && !taken[static_cast<size_t>(r)][static_cast<size_t>(c)] &&
                 plan.piece(r, c).object != PlanObject::None) {
        map.objects.push_back(furnitureObject(plan, objectCells(plan, r, c, taken), building));
      }
    }

  // From the plan's squares to the map's.
  for (GridSegment& s : map.walls) shift(s, by);
  for (GridSegment& s : map.partitions) shift(s, by);
  for (GridPoint& p : map.joints) shift(p, by);
  for (MapObject& o : map.objects) {
    shift(o.squares, by);
    if (o.span.length() > 0) shift(o.span, by);
    if (o.bench.width() > 0) shift(o.bench, by);
  }
  return map;
}

}  // namespace hostelry
