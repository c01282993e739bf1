/*
 * Gives the scene builders fixed colours as JSON arrays: each named function returns one RGB
 * triple with channels from 0 to 1, and three more pick from small tables by index. Everything
 * goes through Rgb, which rounds to three decimals, so a colour is written the same way wherever
 * it is used.
 */
#pragma once
// The colours of the generated world.
#include "SceneJson.h"

namespace contentgen::palette {

inline Json Asphalt() {
  return Rgb(0.23, 0.23, 0.25);
}
inline Json Paving() {
  return Rgb(0.62, 0.6, 0.56);
}
inline Json Kerb() {
  return Rgb(0.8, 0.8, 0.78);
}
inline Json Marking() {
  return Rgb(0.95, 0.95, 0.92);
}
inline Json Grass() {
  return Rgb(0.36, 0.52, 0.26);
}
inline Json Metal() {
  return Rgb(0.45, 0.46, 0.48);
}
inline Json DarkMetal() {
  return Rgb(0.18, 0.19, 0.2);
}
inline Json Wood() {
  return Rgb(0.45, 0.32, 0.2);
}
inline Json Signal() {
  return Rgb(0.75, 0.05, 0.05);
}
inline Json White() {
  return Rgb(1, 1, 1);
}
inline Json Black() {
  return Rgb(0.05, 0.05, 0.05);
}

// House walls, field crops and car paints to pick from.
inline Json Wall(int i) {
  static const double W[10][3] = {{0.85, 0.8, 0.7}, {0.75, 0.55, 0.45}, {0.9, 0.88, 0.82}, {0.6, 0.62, 0.66},
                                  {0.8, 0.7, 0.5},  {0.55, 0.45, 0.4},  {0.7, 0.75, 0.8},  {0.9, 0.75, 0.6},
                                  {0.65, 0.7, 0.6}, {0.95, 0.9, 0.7}};
  // The double remainder wraps an index of either sign into 0 to 9, because % keeps the sign of a
  // negative left operand: -3 stays -3, then becomes entry 7, while 13 gives entry 3.
  const double* c = W[((i % 10) + 10) % 10];
  return Rgb(c[0], c[1], c[2]);
}
inline Json Crop(int i) {
  static const double C[6][3] = {{0.75, 0.68, 0.3}, {0.42, 0.58, 0.24}, {0.55, 0.45, 0.3},
                                 {0.3, 0.5, 0.2},   {0.8, 0.75, 0.45},  {0.5, 0.62, 0.3}};
  const double* c = C[((i % 6) + 6) % 6];
  return Rgb(c[0], c[1], c[2]);
}
inline Json CarPaint(int i) {
  static const double P[8][3] = {{0.75, 0.08, 0.08}, {0.1, 0.25, 0.6},  {0.9, 0.9, 0.9},   {0.1, 0.1, 0.1},
                                 {0.6, 0.62, 0.65},  {0.15, 0.45, 0.2}, {0.85, 0.65, 0.1}, {0.4, 0.15, 0.45}};
  const double* c = P[((i % 8) + 8) % 8];
  return Rgb(c[0], c[1], c[2]);
}

}  // namespace contentgen::palette
