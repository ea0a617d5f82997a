// Drawing the battle map into a palette image, back to front.
#include "export/map_image.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace hostelry {

namespace {

// The palette: one row per colour, its index the enum's value, with its
// colour in each look. The print look keeps the outlines black and fills
// white or grey, as the SVG draws.
enum Colour : uint8_t {
  kGround, kGroundTuft, kStep,
  kBoardA, kBoardB, kBoardC, kSeam,
  kEarthA, kEarthB, kEarthC,
  kGlowA, kGlowB, kGlowC, kGlowEarth,
  kWarmA, kWarmB, kWarmC, kWarmEarth,
  kGridLine,
  kStone, kStoneLit, kStoneDark,
  kTimber, kTimberLit, kTimberDark,
  kWood, kWoodLight, kWoodDark, kPlank,
  kSeat, kSeatTop,
  kFur, kFurLight, kFurDark,
  kHearth, kHearthDark, kAsh,
  kFlameRed, kFlame, kFlameCore,
  kLeaf, kLeafDark, kBrass,
  kGlass, kGlassLight, kSill,
  kPassage, kArrow,
  kLinen, kLinenShade, kRugRed, kRugEdge, kTread, kTreadEdge,
  kColourCount
};

struct PaletteRow {
  Colour colour;
  MapInk ink;
  Rgb color, print;
};

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kLightGrey{217, 217, 217}, kPaleGrey{238, 238, 238},
    kMidGrey{189, 189, 189}, kDarkGrey{96, 96, 96};

const std::array<PaletteRow, kColourCount> kPaletteRows = {{
    {kGround, MapInk::Ground, {82, 98, 62}, kWhite},
    {kGroundTuft, MapInk::Ground, {70, 86, 52}, kWhite},
    {kStep, MapInk::Door, {150, 144, 132}, kMidGrey},
    {kBoardA, MapInk::Floor, {180, 132, 84}, kWhite},
    {kBoardB, MapInk::Floor, {166, 120, 74}, kWhite},
    {kBoardC, MapInk::Floor, {192, 144, 94}, kWhite},
    {kSeam, MapInk::Floor, {112, 76, 44}, kWhite},
    {kEarthA, MapInk::Floor, {142, 114, 82}, kWhite},
    {kEarthB, MapInk::Floor, {130, 104, 74}, kWhite},
    {kEarthC, MapInk::Floor, {154, 126, 92}, kWhite},
    {kGlowA, MapInk::Floor, {204, 146, 86}, kWhite},
    {kGlowB, MapInk::Floor, {192, 134, 78}, kWhite},
    {kGlowC, MapInk::Floor, {214, 158, 96}, kWhite},
    {kGlowEarth, MapInk::Floor, {170, 128, 84}, kWhite},
    {kWarmA, MapInk::Floor, {192, 139, 85}, kWhite},
    {kWarmB, MapInk::Floor, {179, 127, 76}, kWhite},
    {kWarmC, MapInk::Floor, {203, 151, 95}, kWhite},
    {kWarmEarth, MapInk::Floor, {156, 121, 83}, kWhite},
    {kGridLine, MapInk::Grid, {60, 44, 30}, {200, 200, 200}},
    {kStone, MapInk::Wall, {132, 128, 122}, kBlack},
    {kStoneLit, MapInk::Wall, {184, 180, 172}, kBlack},
    {kStoneDark, MapInk::Wall, {78, 74, 70}, kBlack},
    {kTimber, MapInk::Wall, {104, 70, 42}, kBlack},
    {kTimberLit, MapInk::Wall, {156, 112, 68}, kBlack},
    {kTimberDark, MapInk::Wall, {56, 36, 22}, kBlack},
    {kWood, MapInk::Furniture, {110, 68, 38}, kLightGrey},
    {kWoodLight, MapInk::Furniture, {138, 88, 50}, kLightGrey},
    {kWoodDark, MapInk::Furniture, {52, 32, 18}, kBlack},
    {kPlank, MapInk::Furniture, {146, 116, 80}, kLightGrey},
    {kSeat, MapInk::Furniture, {96, 62, 34}, kBlack},
    {kSeatTop, MapInk::Furniture, {134, 92, 54}, kWhite},
    {kFur, MapInk::Rug, {196, 170, 128}, kPaleGrey},
    {kFurLight, MapInk::Rug, {224, 204, 166}, kWhite},
    {kFurDark, MapInk::Rug, {138, 112, 80}, kBlack},
    {kHearth, MapInk::Fire, {156, 148, 136}, kMidGrey},
    {kHearthDark, MapInk::Fire, {90, 84, 78}, kBlack},
    {kAsh, MapInk::Fire, {48, 42, 38}, kDarkGrey},
    {kFlameRed, MapInk::Fire, {196, 58, 22}, kBlack},
    {kFlame, MapInk::Fire, {242, 130, 34}, kDarkGrey},
    {kFlameCore, MapInk::Fire, {255, 222, 112}, kWhite},
    {kLeaf, MapInk::Door, {150, 96, 48}, kLightGrey},
    {kLeafDark, MapInk::Door, {72, 44, 22}, kBlack},
    {kBrass, MapInk::Door, {226, 186, 64}, kBlack},
    {kGlass, MapInk::Window, {146, 196, 226}, kWhite},
    {kGlassLight, MapInk::Window, {214, 238, 250}, kWhite},
    {kSill, MapInk::Window, {204, 198, 188}, kBlack},
    {kPassage, MapInk::Passage, {104, 84, 64}, kPaleGrey},
    {kArrow, MapInk::Passage, {242, 232, 204}, kBlack},
    {kLinen, MapInk::Furniture, {236, 230, 214}, kWhite},
    {kLinenShade, MapInk::Furniture, {198, 190, 172}, kLightGrey},
    {kRugRed, MapInk::Rug, {142, 52, 44}, kPaleGrey},
    {kRugEdge, MapInk::Rug, {198, 150, 74}, kBlack},
    {kTread, MapInk::Stairs, {160, 124, 84}, kWhite},
    {kTreadEdge, MapInk::Stairs, {84, 58, 34}, kBlack},
}};

// The floor's colours under a fire's glow: warmed at the glow's edge,
// glowing nearer the fire.
std::array<uint8_t, 256> glowRecolouring(bool near) {
  std::array<uint8_t, 256> to{};
  for (int i = 0; i < 256; ++i) to[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  if (near) {
    to[kBoardA] = to[kWarmA] = kGlowA, to[kBoardB] = to[kWarmB] = kGlowB, to[kBoardC] = to[kWarmC] = kGlowC;
    to[kEarthA] = to[kEarthB] = to[kEarthC] = to[kWarmEarth] = kGlowEarth;
  } else {
    to[kBoardA] = kWarmA, to[kBoardB] = kWarmB, to[kBoardC] = kWarmC;
    to[kEarthA] = to[kEarthB] = to[kEarthC] = kWarmEarth;
  }
  return to;
}

const std::vector<MapStyleRow> kMapStyles = {
    {MapStyle::Color, "color", "in colour: boards, stone or timber walls, fires"},
    {MapStyle::Print, "print", "black on white, for printing"},
};

// A small, fixed scramble of a square's place: the tones of boards and
// tufts of ground vary from square to square, the same in every build.
int scramble(int a, int b) {
  unsigned v = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  return static_cast<int>((v ^ (v >> 15)) & 0x7fffffff);
}

class Painter {
 public:
  Painter(PaletteImage& image, const FloorMap& map, const MapLook& look)
      : image_(image), map_(map), n_(look.pixelsPerSquare), look_(look) {}

  void draw() {
    ground();
    floor();
    for (const MapObject& o : map_.objects)
      if (o.isFire()) glow(o);
    for (const MapObject& o : map_.objects)
      if (o.kind == PlanObject::Passage) passage(o);
    if (look_.grid) grid();
    for (const MapObject& o : map_.objects) {
      if (o.kind == PlanObject::Pelt) rug(rect(o.squares), n_ / 10);
      if (o.kind == PlanObject::Rug) wovenRug(rect(o.squares).inset(n_ / 8));
    }
    for (const MapObject& o : map_.objects) furniture(o);
    for (const GridSegment& s : map_.partitions) partition(s);
    // The walls last: where a wall ends beside a window or the door it
    // closes over the frame's end.
    for (const MapObject& o : map_.objects) {
      if (o.kind == PlanObject::Window) window(o);
      if (o.kind == PlanObject::Door) door(o);
    }
    for (const MapObject& o : map_.objects)
      if (o.kind == PlanObject::Passage) arrow(o);
    for (const GridSegment& s : map_.walls) wall(s);
    for (const GridPoint& j : map_.joints) joint(j);
  }

 private:
  struct Box {
    int x0, y0, x1, y1;
    int w() const { return x1 - x0; }
    int h() const { return y1 - y0; }
    Box inset(int d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
  };

  Box rect(const GridRect& r) const { return {r.x0 * n_, r.y0 * n_, r.x1 * n_, r.y1 * n_}; }
  void fill(const Box& b, uint8_t c) { image_.fillRect(b.x0, b.y0, b.x1, b.y1, c); }
  void ellipse(const Box& b, uint8_t c) { image_.fillEllipse(b.x0 + b.x1, b.y0 + b.y1, b.w(), b.h(), c); }
  void disc(int cx, int cy, int r, uint8_t c) { image_.fillCircle(2 * cx, 2 * cy, 2 * r, c); }
  // An outlined box: the edge colour, then the inside.
  void framed(const Box& b, int edge, uint8_t outer, uint8_t inner) {
    fill(b, outer);
    fill(b.inset(edge), inner);
  }
  int edge() const { return std::max(1, n_ / 40); }

  // Grass, a few darker tufts, and a step outside the door.
  void ground() {
    for (int y = 0; y < map_.height; ++y)
      for (int x = 0; x < map_.width; ++x) {
        const int s = scramble(x, y);
        const int cx = x * n_ + n_ / 4 + s % (n_ / 2), cy = y * n_ + n_ / 4 + (s / 7) % (n_ / 2);
        image_.fillEllipse(2 * cx, 2 * cy, n_ / 3, n_ / 5, kGroundTuft);
      }
  }

  void floor() {
    const Box inside = rect(map_.building);
    if (map_.floor == MapFloor::Earth) {
      fill(inside, kEarthA);
      // Trodden patches and lighter dust, one of each a square.
      for (int y = map_.building.y0; y < map_.building.y1; ++y)
        for (int x = map_.building.x0; x < map_.building.x1; ++x) {
          const int s = scramble(x + 101, y + 57);
          const int cx = x * n_ + n_ / 5 + s % (3 * n_ / 5), cy = y * n_ + n_ / 5 + (s / 11) % (3 * n_ / 5);
          image_.fillEllipse(2 * cx, 2 * cy, n_ / 2, n_ / 4, s % 2 ? kEarthB : kEarthC);
        }
      return;
    }
    // Boards along the long side, four to the square, each in one of three
    // tones, their ends staggered from row to row.
    const bool across = map_.building.width() >= map_.building.height();
    const int boardsPerSquare = 4;
    const int length = across ? inside.w() : inside.h();
    const int breadth = across ? inside.h() : inside.w();
    const int seam = edge();
    constexpr std::array<uint8_t, 3> kTones = {kBoardA, kBoardB, kBoardC};
    for (int k = 0; k * n_ < breadth * boardsPerSquare; ++k) {
      const int b0 = k * n_ / boardsPerSquare, b1 = (k + 1) * n_ / boardsPerSquare;
      if (b0 >= breadth) break;
      // Each board is two squares long; the joints shift by half a square a row.
      const int offset = (k % 4) * n_ / 2;
      for (int start = -offset, piece = 0; start < length; start += 2 * n_, ++piece) {
        const int l0 = std::max(start, 0), l1 = std::min(start + 2 * n_, length);
        const uint8_t tone = kTones[static_cast<size_t>(scramble(k, piece) % 3)];
        const int e1 = std::min(b1, breadth);
        if (across)
          fill({inside.x0 + l0, inside.y0 + b0, inside.x0 + l1, inside.y0 + e1}, tone);
        else
          fill({inside.x0 + b0, inside.y0 + l0, inside.x0 + e1, inside.y0 + l1}, tone);
        // The joint at the board's end.
        if (l1 < length) {
          if (across)
            fill({inside.x0 + l1 - seam, inside.y0 + b0, inside.x0 + l1, inside.y0 + e1}, kSeam);
          else
            fill({inside.x0 + b0, inside.y0 + l1 - seam, inside.x0 + e1, inside.y0 + l1}, kSeam);
        }
      }
      // The seam between this board and the next.
      if (b1 < breadth) {
        if (across)
          fill({inside.x0, inside.y0 + b1 - seam, inside.x1, inside.y0 + b1}, kSeam);
        else
          fill({inside.x0 + b1 - seam, inside.y0, inside.x0 + b1, inside.y1}, kSeam);
      }
    }
  }

  // A fire warms the floor around it.
  void glow(const MapObject& o) {
    static const std::array<uint8_t, 256> kWarm = glowRecolouring(false), kGlow = glowRecolouring(true);
    const Box b = rect(o.squares);
    const int cx = (b.x0 + b.x1) / 2 + o.dx * n_ / 2, cy = (b.y0 + b.y1) / 2 + o.dy * n_ / 2;
    const int r = o.kind == PlanObject::Fireplace ? 5 * n_ / 2 : 2 * n_;
    image_.recolourCircle(2 * cx, 2 * cy, 2 * r, kWarm);
    image_.recolourCircle(2 * cx, 2 * cy, 2 * r * 3 / 5, kGlow);
  }

  void grid() {
    const int t = edge();
    for (int x = 1; x < map_.width; ++x) fill({x * n_ - t / 2, 0, x * n_ - t / 2 + t, map_.height * n_}, kGridLine);
    for (int y = 1; y < map_.height; ++y) fill({0, y * n_ - t / 2, map_.width * n_, y * n_ - t / 2 + t}, kGridLine);
  }

  // A pelt laid as a rug: fur with a darker rim and a paler middle.
  void rug(const Box& squares, int inset) {
    const Box b = squares.inset(inset);
    ellipse(b, kFurDark);
    ellipse(b.inset(edge() * 2), kFur);
    ellipse(b.inset(b.w() < b.h() ? b.w() / 3 : b.h() / 3), kFurLight);
  }

  void furniture(const MapObject& o) {
    const Box b = rect(o.squares);
    switch (o.kind) {
      case PlanObject::RicketyTable: ricketyTable(b); break;
      case PlanObject::SmallTable: framed(b.inset(n_ / 6), 2 * edge(), kWoodDark, kWoodLight); break;
      case PlanObject::RoundTable: roundTable(b); break;
      case PlanObject::LongTable: longTable(b); break;
      case PlanObject::Booth: booth(o); break;
      case PlanObject::Stool: stool(b); break;
      case PlanObject::Firepit:
      case PlanObject::CornerFire: firepit(b); break;
      case PlanObject::Fireplace: fireplace(o); break;
      case PlanObject::Stairs: stairs(b); break;
      case PlanObject::Bed: bed(b); break;
      case PlanObject::TableAndChairs: tableAndChairs(b); break;
      default: break;
    }
  }

  // A woven rug: a border round a red field.
  void wovenRug(const Box& b) { framed(b, std::max(2, n_ / 25), kRugEdge, kRugRed); }

  // The stairs: treads across the square, each with its dark nosing.
  void stairs(const Box& squares) {
    const Box b = squares.inset(n_ / 20);
    framed(b, edge(), kTreadEdge, kTread);
    for (int i = 1; i < 5; ++i) {
      const int y = b.y0 + b.h() * i / 5;
      fill({b.x0, y - edge(), b.x1, y + edge()}, kTreadEdge);
    }
  }

  // A bed: the frame, the linen, and the pillow at its head.
  void bed(const Box& squares) {
    const Box b = squares.inset(n_ / 10);
    framed(b, 2 * edge(), kWoodDark, kLinen);
    const Box pillow{b.x0 + n_ / 10, b.y0 + n_ / 10, b.x1 - n_ / 10, b.y0 + n_ * 3 / 10};
    framed(pillow, edge(), kLinenShade, kLinen);
  }

  // A small table with a chair on either side.
  void tableAndChairs(const Box& squares) {
    const int cx = (squares.x0 + squares.x1) / 2, cy = (squares.y0 + squares.y1) / 2;
    const int chair = n_ / 6;
    for (int side : {-1, +1}) {
      const int x = cx + side * n_ * 3 / 10;
      framed({x - chair / 2, cy - chair / 2, x + chair / 2, cy + chair / 2}, edge(), kSeat, kSeatTop);
    }
    disc(cx, cy, n_ / 5, kWoodDark);
    disc(cx, cy, n_ / 5 - 2 * edge(), kWoodLight);
  }

  // Rough planks laid side by side, one of them askew.
  void ricketyTable(const Box& squares) {
    const Box b = squares.inset(n_ / 8);
    fill(b, kWoodDark);
    const int planks = 3, e = edge();
    for (int i = 0; i < planks; ++i) {
      const int y0 = b.y0 + e + i * (b.h() - 2 * e) / planks, y1 = b.y0 + e + (i + 1) * (b.h() - 2 * e) / planks;
      const int shift = i == 1 ? n_ / 20 : 0;
      fill({b.x0 + e + shift, y0 + e / 2, b.x1 - e + shift, y1 - e}, kPlank);
    }
  }

  void roundTable(const Box& squares) {
    const Box b = squares.inset(n_ / 10);
    ellipse(b, kWoodDark);
    ellipse(b.inset(2 * edge()), kWood);
    ellipse(b.inset(n_ / 6), kWoodLight);
  }

  // The table down the middle of its squares, a bench along each long side.
  void longTable(const Box& squares) {
    const bool across = squares.w() >= squares.h();
    const Box b = squares.inset(n_ / 16);
    const int breadth = across ? b.h() : b.w();
    const int bench = breadth / 6, gap = breadth / 14;
    const int end = n_ / 5;  // benches stop short of the table's ends
    if (across) {
      framed({b.x0 + end, b.y0, b.x1 - end, b.y0 + bench}, edge(), kWoodDark, kWood);
      framed({b.x0 + end, b.y1 - bench, b.x1 - end, b.y1}, edge(), kWoodDark, kWood);
      framed({b.x0, b.y0 + bench + gap, b.x1, b.y1 - bench - gap}, 2 * edge(), kWoodDark, kWoodLight);
    } else {
      framed({b.x0, b.y0 + end, b.x0 + bench, b.y1 - end}, edge(), kWoodDark, kWood);
      framed({b.x1 - bench, b.y0 + end, b.x1, b.y1 - end}, edge(), kWoodDark, kWood);
      framed({b.x0 + bench + gap, b.y0, b.x1 - bench - gap, b.y1}, 2 * edge(), kWoodDark, kWoodLight);
    }
  }

  // A booth: its bench with a high back on the bench's side, the table
  // filling the rest.
  void booth(const MapObject& o) {
    const Box b = rect(o.squares).inset(n_ / 16);
    const int bench = n_ * 3 / 10;
    Box seat = b, table = b;
    if (o.dx > 0) seat.x0 = b.x1 - bench, table.x1 = seat.x0 - n_ / 12;
    else seat.x1 = b.x0 + bench, table.x0 = seat.x1 + n_ / 12;
    framed(seat, edge(), kWoodDark, kSeatTop);
    Box back = seat;
    if (o.dx > 0) back.x0 = back.x1 - bench / 3;
    else back.x1 = back.x0 + bench / 3;
    fill(back, kSeat);
    framed(table.inset(n_ / 20), 2 * edge(), kWoodDark, kWoodLight);
  }

  void stool(const Box& squares) {
    if (map_.floor == MapFloor::Earth) rug(squares, n_ / 16);
    const int cx = (squares.x0 + squares.x1) / 2, cy = (squares.y0 + squares.y1) / 2;
    disc(cx, cy, n_ * 22 / 100, kSeat);
    disc(cx, cy, n_ * 16 / 100, kSeatTop);
  }

  // Flames: tongues of red and orange round a bright heart.
  void flames(const Box& b) {
    ellipse(b, kFlameRed);
    ellipse(b.inset(std::min(b.w(), b.h()) / 6), kFlame);
    ellipse(b.inset(std::min(b.w(), b.h()) / 3), kFlameCore);
  }

  // A ring of stones round ashes and a fire.
  void firepit(const Box& squares) {
    const Box ring = squares.inset(n_ / 12);
    ellipse(ring, kHearthDark);
    const int stone = std::max(2, n_ / 9);
    // Stones round the ring, eight to the square of its length.
    const int count = 4 * (ring.w() + ring.h()) / n_ * 2;
    const int cx2 = ring.x0 + ring.x1, cy2 = ring.y0 + ring.y1;
    const int rx = (ring.w() - stone) / 2, ry = (ring.h() - stone) / 2;
    for (int i = 0; i < count; ++i) {
      // Points round the ellipse by a table of sixteenths of a turn.
      static constexpr std::array<int, 16> kCos = {1000, 924, 707, 383, 0, -383, -707, -924,
                                                   -1000, -924, -707, -383, 0, 383, 707, 924};
      const int a = i * 16 / count;
      const int x = cx2 / 2 + rx * kCos[static_cast<size_t>(a)] / 1000;
      const int y = cy2 / 2 + ry * kCos[static_cast<size_t>((a + 12) % 16)] / 1000;
      disc(x, y, stone, kHearth);
    }
    const Box ash = ring.inset(stone * 2);
    ellipse(ash, kAsh);
    flames(ash.inset(std::min(ash.w(), ash.h()) / 8));
  }

  // A fireplace: hearthstones before the wall, the firebox in the wall's
  // face, the fire in it.
  void fireplace(const MapObject& o) {
    const Box b = rect(o.squares);
    const int depth = n_ * 7 / 10;
    Box hearth = b;
    if (o.dy > 0) hearth.y1 = b.y0 + depth;
    else hearth.y0 = b.y1 - depth;
    fill(hearth, kHearthDark);
    // Slabs a half square wide.
    const int e = edge();
    for (int x = hearth.x0; x < hearth.x1; x += n_ / 2)
      fill({x + e, hearth.y0 + e, std::min(x + n_ / 2, hearth.x1) - e, hearth.y1 - e}, kHearth);
    Box box = hearth.inset(n_ / 8);
    if (o.dy > 0) box.y0 = hearth.y0, box.y1 = hearth.y0 + depth * 3 / 5;
    else box.y1 = hearth.y1, box.y0 = hearth.y1 - depth * 3 / 5;
    fill(box, kAsh);
    flames(box.inset(n_ / 14));
  }

  // A wall's stretch of a line, t thick and centred on it, reaching t / 2
  // past its ends so that walls meet squarely.
  Box along(const GridSegment& s, int t) const {
    const int h = t / 2;
    if (s.horizontal()) return {s.a.x * n_ - h, s.a.y * n_ - h, s.b.x * n_ - h + t, s.a.y * n_ - h + t};
    return {s.a.x * n_ - h, s.a.y * n_ - h, s.a.x * n_ - h + t, s.b.y * n_ - h + t};
  }
  int wallThickness() const { return std::max(6, n_ * 3 / 10); }

  // Stone walls in blocks with mortar, timber in beams with their grain;
  // the light falls from the top left, so a wall's top or left face is lit.
  void wall(const GridSegment& s) {
    const bool stone = map_.wallsOf == MapWalls::Stone;
    const uint8_t body = stone ? kStone : kTimber, lit = stone ? kStoneLit : kTimberLit,
                  dark = stone ? kStoneDark : kTimberDark;
    const int t = wallThickness(), e = std::max(1, t / 8);
    const Box b = along(s, t);
    fill(b, dark);
    const Box inner = b.inset(e);
    fill(inner, body);
    if (s.horizontal()) {
      fill({inner.x0, inner.y0, inner.x1, inner.y0 + e}, lit);
      if (stone)
        for (int x = b.x0 + n_ / 2, row = 0; x < b.x1; x += n_ / 2, ++row)
          fill({x, inner.y0, x + e, inner.y1}, dark);
      else
        fill({inner.x0, (inner.y0 + inner.y1) / 2, inner.x1, (inner.y0 + inner.y1) / 2 + e / 2 + 1}, dark);
    } else {
      fill({inner.x0, inner.y0, inner.x0 + e, inner.y1}, lit);
      if (stone)
        for (int y = b.y0 + n_ / 2; y < b.y1; y += n_ / 2) fill({inner.x0, y, inner.x1, y + e}, dark);
      else
        fill({(inner.x0 + inner.x1) / 2, inner.y0, (inner.x0 + inner.x1) / 2 + e / 2 + 1, inner.y1}, dark);
    }
  }

  void joint(const GridPoint& j) {
    const bool stone = map_.wallsOf == MapWalls::Stone;
    const int t = wallThickness(), e = std::max(1, t / 8);
    const Box b{j.x * n_ - t / 2, j.y * n_ - t / 2, j.x * n_ - t / 2 + t, j.y * n_ - t / 2 + t};
    framed(b, e, stone ? kStoneDark : kTimberDark, stone ? kStone : kTimber);
  }

  // A partition: a low wall of boards, half a wall thick.
  void partition(const GridSegment& s) {
    const Box b = along(s, std::max(3, wallThickness() / 2));
    framed(b, edge(), kWoodDark, kTimberLit);
  }

  // A window: a stone sill across the gap, the pane on it with a mullion.
  void window(const MapObject& o) {
    const int t = wallThickness(), e = std::max(1, t / 8);
    const Box sill = gapOf(o.span, t + 2 * e);
    Box pane = sill;
    if (o.span.horizontal()) pane.y0 += t / 4, pane.y1 -= t / 4;
    else pane.x0 += t / 4, pane.x1 -= t / 4;
    framed(sill, e, kStoneDark, kSill);
    framed(pane, e, kWoodDark, kGlass);
    if (o.span.horizontal()) {
      fill({pane.x0 + e, pane.y0 + e, pane.x1 - e, pane.y0 + 2 * e}, kGlassLight);
      fill({(pane.x0 + pane.x1) / 2 - e / 2, pane.y0, (pane.x0 + pane.x1) / 2 - e / 2 + e, pane.y1}, kWoodDark);
    } else {
      fill({pane.x0 + e, pane.y0 + e, pane.x0 + 2 * e, pane.y1 - e}, kGlassLight);
      fill({pane.x0, (pane.y0 + pane.y1) / 2 - e / 2, pane.x1, (pane.y0 + pane.y1) / 2 - e / 2 + e}, kWoodDark);
    }
  }

  // The gap of a window or the door, exactly, t across its line.
  Box gapOf(const GridSegment& s, int t) const {
    const int h = t / 2;
    if (s.horizontal()) return {s.a.x * n_, s.a.y * n_ - h, s.b.x * n_, s.a.y * n_ - h + t};
    return {s.a.x * n_ - h, s.a.y * n_, s.a.x * n_ - h + t, s.b.y * n_};
  }

  // The door: a step outside, the frame's posts at the gap's ends and a
  // closed leaf of planks with its handle, thicker than the wall and in
  // its own colours so that it stands out.
  void door(const MapObject& o) {
    const int t = wallThickness(), e = std::max(1, t / 8);
    const Box gap = gapOf(o.span, t * 3 / 2);
    // The step, in the ground just outside the door.
    const Box in = rect(o.squares);
    Box step{in.x0 - o.dx * n_, in.y0 - o.dy * n_, in.x1 - o.dx * n_, in.y1 - o.dy * n_};
    if (o.dx > 0) step.x0 += n_ / 2;
    if (o.dx < 0) step.x1 -= n_ / 2;
    if (o.dy > 0) step.y0 += n_ / 2;
    if (o.dy < 0) step.y1 -= n_ / 2;
    if (o.dx) step.y0 += n_ / 8, step.y1 -= n_ / 8;
    else step.x0 += n_ / 8, step.x1 -= n_ / 8;
    framed(step, e, kStoneDark, kStep);
    const int post = std::max(2, t / 2);
    Box leaf = gap;
    if (o.span.horizontal()) {
      fill({gap.x0, gap.y0, gap.x0 + post, gap.y1}, kLeafDark);
      fill({gap.x1 - post, gap.y0, gap.x1, gap.y1}, kLeafDark);
      leaf = {gap.x0 + post, gap.y0 + e, gap.x1 - post, gap.y1 - e};
    } else {
      fill({gap.x0, gap.y0, gap.x1, gap.y0 + post}, kLeafDark);
      fill({gap.x0, gap.y1 - post, gap.x1, gap.y1}, kLeafDark);
      leaf = {gap.x0 + e, gap.y0 + post, gap.x1 - e, gap.y1 - post};
    }
    framed(leaf, e, kLeafDark, kLeaf);
    // Plank lines along the leaf and the handle near its far end.
    if (o.span.horizontal()) {
      for (int x = leaf.x0 + n_ / 6; x < leaf.x1 - e; x += n_ / 6) fill({x, leaf.y0, x + e, leaf.y1}, kLeafDark);
      disc(leaf.x1 - n_ / 8, (leaf.y0 + leaf.y1) / 2, std::max(2, t / 5), kBrass);
    } else {
      for (int y = leaf.y0 + n_ / 6; y < leaf.y1 - e; y += n_ / 6) fill({leaf.x0, y, leaf.x1, y + e}, kLeafDark);
      disc((leaf.x0 + leaf.x1) / 2, leaf.y1 - n_ / 8, std::max(2, t / 5), kBrass);
    }
  }

  // The passage: darker floor, the way it leads.
  void passage(const MapObject& o) { fill(rect(o.squares).inset(n_ / 12), kPassage); }

  // An arrow the length of the passage, pointing the way it leads, with a
  // dark opening against the face of the wall it reaches.
  void arrow(const MapObject& o) {
    const Box b = rect(o.squares).inset(wallThickness() / 2 + n_ / 12);
    const int cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    const int shaft = std::max(2, n_ / 10), head = n_ / 3;
    if (o.dx) {
      const int tip = o.dx > 0 ? b.x1 - n_ / 8 : b.x0 + n_ / 8, tail = o.dx > 0 ? b.x0 + n_ / 8 : b.x1 - n_ / 8;
      fill({std::min(tip, tail) + (o.dx < 0 ? head : 0), cy - shaft / 2, std::max(tip, tail) - (o.dx > 0 ? head : 0),
            cy - shaft / 2 + shaft},
           kArrow);
      for (int i = 0; i < head; ++i) {
        const int x = tip - o.dx * i, half = i * 2 / 3;
        fill({std::min(x, x + 1), cy - half, std::max(x, x + 1), cy + half + 1}, kArrow);
      }
      fill({o.dx > 0 ? b.x1 - n_ / 12 : b.x0, b.y0, o.dx > 0 ? b.x1 : b.x0 + n_ / 12, b.y1}, kAsh);
    } else {
      const int tip = o.dy > 0 ? b.y1 - n_ / 8 : b.y0 + n_ / 8, tail = o.dy > 0 ? b.y0 + n_ / 8 : b.y1 - n_ / 8;
      fill({cx - shaft / 2, std::min(tip, tail) + (o.dy < 0 ? head : 0), cx - shaft / 2 + shaft,
            std::max(tip, tail) - (o.dy > 0 ? head : 0)},
           kArrow);
      for (int i = 0; i < head; ++i) {
        const int y = tip - o.dy * i, half = i * 2 / 3;
        fill({cx - half, std::min(y, y + 1), cx + half + 1, std::max(y, y + 1)}, kArrow);
      }
      fill({b.x0, o.dy > 0 ? b.y1 - n_ / 12 : b.y0, b.x1, o.dy > 0 ? b.y1 : b.y0 + n_ / 12}, kAsh);
    }
  }

  PaletteImage& image_;
  const FloorMap& map_;
  int n_;
  MapLook look_;
};

}  // namespace

const std::vector<MapStyleRow>& mapStyleRows() { return kMapStyles; }

std::optional<MapInk> mapInkOf(Rgb colour) {
  for (const PaletteRow& row : kPaletteRows)
    if (row.color.r == colour.r && row.color.g == colour.g && row.color.b == colour.b) return row.ink;
  return std::nullopt;
}

const std::vector<Rgb>& mapPalette(MapStyle style) {
  static const std::vector<Rgb> color = [] {
    std::vector<Rgb> p;
    for (const PaletteRow& row : kPaletteRows) {
      if (row.colour != p.size()) throw std::logic_error("map palette: a row out of its place");
      p.push_back(row.color);
    }
    return p;
  }();
  static const std::vector<Rgb> print = [] {
    std::vector<Rgb> p;
    for (const PaletteRow& row : kPaletteRows) p.push_back(row.print);
    return p;
  }();
  return style == MapStyle::Print ? print : color;
}

PaletteImage mapImage(const FloorMap& map, const MapLook& look) {
  const int n = look.pixelsPerSquare;
  PaletteImage image(map.width * n, map.height * n, kGround);
  if (map.building.width() > 0) Painter(image, map, look).draw();
  return image;
}

std::string mapPng(const FloorMap& map, const MapLook& look) {
  return pngFile(mapImage(map, look), mapPalette(look.style));
}

}  // namespace hostelry
