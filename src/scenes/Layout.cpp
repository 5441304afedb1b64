/*
 * Turns descriptions of where a piece sits into anchors, pivot, position and size. The functions
 * only calculate: each returns a Box or a Place (which becomes a Box through ToBox), and no object
 * changes until Arrange writes a Box to its transform. Positions are offsets of the pivot from the
 * anchors with y upwards, so distances measured downwards are negated.
 */
#include "scenes/Layout.h"

#include "engine/scene/SceneObject.h"

namespace windowkit {

Box Stretched() {
  return Box::Of({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

Box Padded(Padding p) {
  return Box::Of({0, 0}, {1, 1}, {0.5f, 0.5f}, {(p.left - p.right) / 2, (p.bottom - p.top) / 2},
                 {-(p.left + p.right), -(p.top + p.bottom)});
}

Box Outset(float outset) {
  return Box::Of({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {2 * outset, 2 * outset});
}

Box Band(engine::Vector2 min, engine::Vector2 max, float inset) {
  return Box::Of(min, max, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

// The shift by half the difference assumes a centred pivot, as Stretched and Band give: left 30
// and right 10 take 40 off the width and move the centre 10 right.
Box Inside(Box box, Padding p) {
  box.size.x -= p.left + p.right;
  box.size.y -= p.top + p.bottom;
  box.position.x += (p.left - p.right) / 2;
  box.position.y += (p.bottom - p.top) / 2;
  return box;
}

Box AcrossTop(float height, float below) {
  return Box::Of({0, 1}, {1, 1}, {0.5f, 1}, {0, -below}, {0, height});
}

Box WithPivot(Box box, engine::Vector2 pivot) {
  box.pivot = pivot;
  return box;
}

// Anchors count from the bottom and rows from the top, hence the flip: in 2 columns and 3 rows,
// index 3 spans x 0.5 to 1 and y 1/3 to 2/3.
Box Grid::Cell(int index) const {
  const auto column = static_cast<float>(index % columns);
  const auto row = static_cast<float>(index / columns);
  const auto across = static_cast<float>(columns);
  const auto down = static_cast<float>(rows);
  Box box =
      Band({column / across, (down - 1 - row) / down}, {(column + 1) / across, (down - row) / down}, inset);
  box.size.x -= gap.x;
  box.size.y -= gap.y;
  // Room at the bottom: an edge at fraction f of the parent moves up by bottom * (1 - f).
  const float lower = bottom * (1 - box.anchorMin.y);
  const float upper = bottom * (1 - box.anchorMax.y);
  // With bottom = 90, that middle row's lower edge rises 60 and its upper edge 30: 30 less height,
  // centre 45 higher.
  box.size.y -= lower - upper;
  box.position.y += (lower + upper) / 2;
  return box;
}

engine::Vector2 FixedGrid::Size() const {
  const auto across = static_cast<float>(columns);
  const auto down = static_cast<float>(Rows());
  return {across * cell.x + (across - 1) * gap.x, down * cell.y + (down - 1) * gap.y};
}

// A last row that isn't full stays at the left, since columns are measured from the full block's
// width.
Place FixedGrid::Cell(int index) const {
  const engine::Vector2 block = Size();
  const auto column = static_cast<float>(index % columns);
  const auto row = static_cast<float>(index / columns);
  const engine::Vector2 centre{-block.x / 2 + cell.x / 2 + column * (cell.x + gap.x),
                               block.y / 2 - cell.y / 2 - row * (cell.y + gap.y)};
  return {{0.5f, 0.5f}, centre, cell};
}

Place Row::FromLeft(float centre, engine::Vector2 size) {
  return {{0, 0.5f}, {centre, 0}, size, {0.5f, 0.5f}};
}

Place Row::FromRight(float centre, engine::Vector2 size) {
  return {{1, 0.5f}, {-centre, 0}, size, {0.5f, 0.5f}};
}

Box CentredColumn(float width) {
  return Box::Of({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {width, 0});
}

// The anchors span half the canvas, 960 of the reference 1920, which the size takes off again; at
// 2520 high the span is 1260 and the block gains 300.
Box GrowingContentBlock(engine::Vector2 size) {
  // Bottom edge 240 above the canvas bottom; top edge size.y - 720 above the canvas's middle.
  return Box::Of({0.5f, 0}, {0.5f, 0.5f}, {0.5f, 0}, {0, 240}, {size.x, size.y - 960});
}

Box AboveBanner(float top) {
  return Padded({0, BannerRoom, 0, top});
}

Place FromTop(float below, engine::Vector2 size) {
  return {{0.5f, 1}, {0, -below}, size};
}

Place Down(float top, engine::Vector2 size, float across) {
  return {{0.5f, 1}, {across, -(top + size.y / 2)}, size, {0.5f, 0.5f}};
}

Place Up(float bottom, engine::Vector2 size, float across) {
  return {{0.5f, 0}, {across, bottom + size.y / 2}, size, {0.5f, 0.5f}};
}

// For height 600, top 100, size.y 80 and share 0.5, the centre lies 160 above the anchor, 140
// under the top; in a block grown to 900 it lies 290 under.
Place DownSharing(float top, engine::Vector2 size, float height, float share, float across) {
  // Anchored `share` of the way down the block: the anchor moves down by that share of its growth.
  return {{0.5f, 1 - share}, {across, share * height - (top + size.y / 2)}, size, {0.5f, 0.5f}};
}

Place OnTop(float gap, engine::Vector2 size) {
  return {{0.5f, 1}, {0, gap}, size, {0.5f, 0}};
}

void Arrange(engine::SceneObject& object, const Box& box) {
  engine::RectTransform& t = object.Transform();
  t.AnchorMin = box.anchorMin;
  t.AnchorMax = box.anchorMax;
  t.Pivot = box.pivot;
  t.AnchoredPosition = box.position;
  t.SizeDelta = box.size;
}

}  // namespace windowkit
