#pragma once
// Where the pieces of a window go. A builder says what sits where (a cell of a grid, a band of a column,
// the space above the banner, a padded area) and these containers work out the rectangle: anchors, pivot,
// position and size on the 1080-wide reference canvas. They compute at build time only; the anchors make
// stretched pieces follow the canvas's height afterwards.
#include "engine/Math.h"

namespace engine {
class SceneObject;
}

namespace windowkit {

// The whole rectangle of an object in its parent, as the rect transform holds it. Made by the containers
// below (or from a Place), never from a braced list, so that a list always means a Place.
struct Box {
  constexpr Box() = default;
  [[nodiscard]] static constexpr Box Of(engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                        engine::Vector2 pivot, engine::Vector2 position,
                                        engine::Vector2 size) {
    Box box;
    box.anchorMin = anchorMin;
    box.anchorMax = anchorMax;
    box.pivot = pivot;
    box.position = position;
    box.size = size;
    return box;
  }

  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 position{};
  engine::Vector2 size{};  // the size less the anchors' span: the size itself for a point anchor
};

// Anchored at one point of the parent (0..1 of its rectangle), with the pivot there too, unless one is
// given: the pivot's offset from the anchor, and the size.
struct Place {
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 position{};
  engine::Vector2 size{100, 100};
  engine::Vector2 pivot{-1, -1};  // negative: the anchor

  [[nodiscard]] constexpr Box ToBox() const {
    return Box::Of(anchor, anchor, pivot.x < 0 ? anchor : pivot, position, size);
  }
};

// Room kept free along each side.
struct Padding {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  [[nodiscard]] static constexpr Padding All(float side) { return {side, side, side, side}; }
};

// Stretched over the whole parent.
[[nodiscard]] Box Stretched();
// Stretched over the parent less `padding`.
[[nodiscard]] Box Padded(Padding padding);
// Stretched over the parent and `outset` beyond it on every side.
[[nodiscard]] Box Outset(float outset);
// Stretched over the fraction [min, max] of the parent, less `inset` on every side.
[[nodiscard]] Box Band(engine::Vector2 min, engine::Vector2 max, float inset = 0);
// `box` less `padding` on each side (for a stretched box: what a band leaves to its content).
[[nodiscard]] Box Inside(Box box, Padding padding);
// A strip `height` high across the top of the parent, its top edge `below` units under the parent's: the
// menu bar, a line of text at the top of a card.
[[nodiscard]] Box AcrossTop(float height, float below = 0);
// The same as `box` with another pivot (a dial that grows from its right edge, a scaled picture).
[[nodiscard]] Box WithPivot(Box box, engine::Vector2 pivot);

// Equal cells that share the parent between them: `columns` across and `rows` down, in reading order
// (rows from the top, left to right). Each cell keeps `gap` between it and its neighbours (half on each
// side, as the cells are spans of the parent) and `inset` more on every side.
struct Grid {
  int columns = 1;
  int rows = 1;
  engine::Vector2 gap{};
  float inset = 0;
  float bottom = 0;  // room along the parent's bottom edge that the cells leave free

  [[nodiscard]] Box Cell(int index) const;
};

// Cells of one size in a block of their own, `columns` across and as many rows as `count` needs, in
// reading order, `gap` apart. Size() is the block's size; Cell(i) places cell i in the block, which the
// cells are anchored to at its centre.
struct FixedGrid {
  engine::Vector2 cell{};
  engine::Vector2 gap{};
  int columns = 1;
  int count = 1;

  [[nodiscard]] int Rows() const { return (count + columns - 1) / columns; }
  [[nodiscard]] engine::Vector2 Size() const;
  [[nodiscard]] Place Cell(int index) const;
};

// A row of pieces placed by their centres along the parent's middle line, measured from its left edge
// (`FromLeft`) or, inwards, from its right edge (`FromRight`).
struct Row {
  [[nodiscard]] static Place FromLeft(float centre, engine::Vector2 size);
  [[nodiscard]] static Place FromRight(float centre, engine::Vector2 size);
};

// A column `width` wide, centred across the parent and as high as it: on a canvas wider than the reference
// the layout inside keeps its proportions.
[[nodiscard]] Box CentredColumn(float width);

// Pieces stacked down from the top of a block `height` high, centred across, `gap` apart: each Next() is
// the place of the next piece.
class Stack {
 public:
  Stack(float height, float gap) : _top(height / 2), _gap(gap) {}
  [[nodiscard]] Place Next(engine::Vector2 size) {
    const Place place{{0.5f, 0.5f}, {0, _top - size.y / 2}, size};
    _top -= size.y + _gap;
    return place;
  }

 private:
  float _top;
  float _gap;
};

// The reference canvas's room for the banner advertisement at the bottom (the width of the screen at
// 320 x 50) and a margin above it.
inline constexpr float BannerRoom = 1080.0f * 50 / 320 + 24;

// How far the content blocks below keep their bottom edge above the banner's top on a phone.
inline constexpr float BlockClearance = 240 - 1080.0f * 50 / 320;

// The least room between the titles on the sky and the block under them.
inline constexpr float TitleGap = 24;

// The block of a window's content, centred across: its bottom edge 240 units above the canvas bottom on the
// reference canvas (room for the banner advertisement) and half of any extra height higher on taller
// canvases, so that it keeps to the ground line of the background, which moves the same way. Where the
// banner is taller (a tablet's), KeepClearOfBanner lifts it.
[[nodiscard]] inline Place ContentBlock(engine::Vector2 size) {
  return {{0.5f, 0.5f}, {0, -720}, size, {0.5f, 0}};
}
// The same block grown down to 240 units above the canvas bottom: its top keeps to the ground line and the
// extra height of a tall canvas goes into the block (`size` high on the reference canvas, 300 more on a
// 9:21 one) instead of into a blank band above the banner. Its content spreads through anchors.
[[nodiscard]] Box GrowingContentBlock(engine::Vector2 size);
// The space between the top of the parent (less `top`) and the banner's room at its bottom.
[[nodiscard]] Box AboveBanner(float top);
// A piece centred across the top of the parent, its top edge `below` units under the parent's: the titles on
// the sky, under the menu bar.
[[nodiscard]] Place FromTop(float below, engine::Vector2 size);
// The lines of a card or a panel, by their distance from its top edge (`Down`: the piece's top edge `top`
// units under the parent's) or from its bottom edge (`Up`: its bottom edge `bottom` units over the parent's,
// under it when negative), centred across or `across` units right of the middle. Their pivot is their centre,
// which a button's face moves about and a picture that keeps its proportions shrinks to.
[[nodiscard]] Place Down(float top, engine::Vector2 size, float across = 0);
[[nodiscard]] Place Up(float bottom, engine::Vector2 size, float across = 0);
// A line of a block that grows on a tall screen (GrowingContentBlock, `height` high on the reference canvas):
// where Down(top, size, across) puts it there, and lowered by `share` of whatever the block grows by (0 keeps
// it to the top, 1 to the bottom), so that the gaps between the lines take the extra height.
[[nodiscard]] Place DownSharing(float top, engine::Vector2 size, float height, float share, float across = 0);
// A piece standing on the parent's top edge, `gap` units above it, centred across: a card over a panel.
[[nodiscard]] Place OnTop(float gap, engine::Vector2 size);

// Pieces `width` wide side by side, `gap` apart, the whole row centred on the parent's middle: Centre(i) is
// how far right of the middle the centre of piece i lies (the `across` of Down and Up).
struct Spread {
  int count = 1;
  float width = 0;
  float gap = 0;
  [[nodiscard]] float Centre(int index) const {
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * (width + gap);
  }
};

// Gives `object` the rectangle `box`.
void Arrange(engine::SceneObject& object, const Box& box);

}  // namespace windowkit
