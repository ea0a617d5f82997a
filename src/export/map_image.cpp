// Drawing the battle map into a palette image, back to front.
#include "export/map_image.h"

#include <algorithm>

namespace hostelry {

namespace {

// The palette: one row per colour, its index the enum's value.
enum Colour : uint8_t {
  kGround, kFloor, kGrid, kWall, kDoor, kPane, kTable, kSeat, kPelt, kStone, kFlame, kEmber, kPartition,
  kStairs, kRug, kLinen,
};
const std::vector<Rgb> kPalette = {
    {70, 78, 62},     // ground around the building
    {201, 170, 124},  // floor boards
    {184, 152, 108},  // the grid on the floor
    {38, 34, 32},     // walls
    {132, 82, 38},    // the door's leaf
    {164, 208, 232},  // a window's pane
    {122, 80, 44},    // tables
    {94, 62, 36},     // stools and seats
    {168, 140, 104},  // pelts
    {118, 112, 106},  // a fireplace's stones, the firepit's ring
    {232, 112, 28},   // flames
    {255, 214, 96},   // the fire's glowing heart
    {74, 60, 50},     // partitions
    {150, 120, 84},   // the stairs' treads
    {150, 58, 48},    // rugs
    {236, 232, 220},  // bed linen
};

class Painter {
 public:
  Painter(PaletteImage& image, int n) : image_(image), n_(n) {}

  int px(int units) const { return mapPixel(units, n_); }

  void box(const MapBox& b, int inset, uint8_t colour) {
    image_.fillRect(px(b.x0) + inset, px(b.y0) + inset, px(b.x1) - inset, px(b.y1) - inset, colour);
  }
  // A circle in the box, inset from its shorter side.
  void disc(const MapBox& b, int inset, uint8_t colour) {
    const int x0 = px(b.x0), x1 = px(b.x1), y0 = px(b.y0), y1 = px(b.y1);
    const int r2 = std::min(x1 - x0, y1 - y0) - 2 * inset;
    if (r2 > 0) image_.fillCircle(x0 + x1, y0 + y1, r2, colour);
  }
  void discAt(MapPoint centre, int radius, uint8_t colour) {
    image_.fillCircle(2 * px(centre.x), 2 * px(centre.y), 2 * radius, colour);
  }
  // A line of the given thickness along a horizontal or vertical segment.
  void line(const MapSegment& s, int thickness, uint8_t colour) {
    const int half = thickness / 2;
    if (s.a.y == s.b.y)
      image_.fillRect(px(s.a.x), px(s.a.y) - half, px(s.b.x), px(s.a.y) - half + thickness, colour);
    else
      image_.fillRect(px(s.a.x) - half, px(s.a.y), px(s.a.x) - half + thickness, px(s.b.y), colour);
  }
  void square(MapPoint centre, int size, uint8_t colour) {
    const int x = px(centre.x) - size / 2, y = px(centre.y) - size / 2;
    image_.fillRect(x, y, x + size, y + size, colour);
  }

 private:
  PaletteImage& image_;
  int n_;
};

}  // namespace

PaletteImage mapImage(const FloorMap& map, int n) {
  PaletteImage image(FloorMap::kWidthSquares * n, FloorMap::kHeightSquares * n, kGround);
  Painter paint(image, n);
  const int wall = std::max(2, n / 5);
  const int grid = std::max(1, n / 50);

  // The floor and its grid of squares.
  paint.box(map.building, 0, kFloor);
  const int fx0 = paint.px(map.building.x0), fx1 = paint.px(map.building.x1);
  const int fy0 = paint.px(map.building.y0), fy1 = paint.px(map.building.y1);
  for (int x = (fx0 / n + 1) * n; x < fx1; x += n) image.fillRect(x, fy0, x + grid, fy1, kGrid);
  for (int y = (fy0 / n + 1) * n; y < fy1; y += n) image.fillRect(fx0, y, fx1, y + grid, kGrid);

  for (const MapPiece& piece : map.furniture) {
    const uint8_t colour = piece.feature == PlanFeature::Table ? kTable
                           : piece.feature == PlanFeature::Seat ? kSeat
                                                                : kPelt;
    const int inset = piece.feature == PlanFeature::Table ? n / 10 : n / 8;
    if (piece.round)
      paint.disc(piece.box, inset, colour);
    else
      paint.box(piece.box, inset, colour);
  }

  // A floor above's rugs, beds, tables and chairs; the stairs on every floor.
  for (const MapObject& o : map.objects) {
    switch (o.kind) {
      case MapObjectKind::Stairs: {
        paint.box(o.box, 0, kStairs);
        const int y0 = paint.px(o.box.y0), y1 = paint.px(o.box.y1);
        for (int i = 1; i < 4; ++i) {
          const int y = y0 + (y1 - y0) * i / 4;
          image.fillRect(paint.px(o.box.x0), y, paint.px(o.box.x1), y + grid, kWall);
        }
        break;
      }
      case MapObjectKind::Rug: paint.box(o.box, 0, kRug); break;
      case MapObjectKind::Bed: paint.box(o.box, n / 20, kLinen); break;
      case MapObjectKind::Table: paint.disc(o.box, 0, kTable); break;
      case MapObjectKind::Chair: paint.box(o.box, n / 25, kSeat); break;
    }
  }

  // Standing fires: a ring of stones, the flames, a glowing heart.
  for (const MapFire& fire : map.fires) {
    if (fire.inWall) continue;
    const MapPoint c = fire.box.centre();
    paint.discAt(c, n * 9 / 20, kStone);
    paint.discAt(c, n * 7 / 20, kFlame);
    paint.discAt(c, n * 3 / 20, kEmber);
  }

  for (const MapSegment& s : map.walls) paint.line(s, wall, kWall);
  for (const MapPoint& j : map.joints) paint.square(j, wall, kWall);
  for (const MapSegment& s : map.partitions) paint.line(s, std::max(2, wall / 2), kPartition);

  // A fireplace: its stones across the wall, the fire towards the room.
  for (const MapFire& fire : map.fires) {
    if (!fire.inWall) continue;
    paint.box(fire.box, n / 20, kStone);
    const MapBox b = fire.box;
    const MapPoint c = b.centre();
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    const MapPoint flame{c.x + sign(fire.light.x - c.x), c.y + sign(fire.light.y - c.y)};
    const int radius = std::min(n * 3 / 10, (paint.px(b.x1) - paint.px(b.x0)) / 2);
    paint.discAt(flame, radius, kFlame);
    paint.discAt(flame, radius / 2, kEmber);
  }

  for (const MapSegment& s : map.windows) paint.line(s, std::max(2, wall / 3), kPane);
  if (map.hasEntrance) paint.line(map.door, std::max(2, wall / 2), kDoor);
  for (const MapDoor& d : map.roomDoors) paint.line(d.gap, std::max(2, wall / 2), kDoor);
  return image;
}

std::string mapPng(const FloorMap& map, int pixelsPerSquare) {
  return pngFile(mapImage(map, pixelsPerSquare), kPalette);
}

}  // namespace hostelry
