#pragma once
// A map's road network: crossings (nodes) joined by roads. A node has four gates in the order the
// intersection rules use (gate 0 on the node's -Z side, then clockwise from above: 1 on -X, 2 on
// +Z, 3 on +X, all turned by the node's yaw); each road leaves a node through one gate. A node with
// a gate that no road uses is still a four-gate crossing, with that gate closed.
#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "Description.h"

namespace contentgen {

using Vec2 = glm::dvec2;

struct Place {
  std::string name;
  Vec2 pos{0};
  double yaw = 0;
  int line = 0;
};

struct Node {
  enum class Control { PLAIN, SIGNAL, STOP };
  std::string name;
  Vec2 pos{0};
  double yaw = 0;  // degrees; a positive yaw turns +Z towards +X
  Control control = Control::PLAIN;
  int line = 0;
  std::array<int, 4> road{-1, -1, -1, -1};  // road index at each gate, -1 for a closed gate

  int Degree() const;
};

struct Road {
  int a = -1, b = -1;          // node indices
  int gateA = -1, gateB = -1;  // the gate of each end
  std::vector<Vec2> via;       // bends between the two ends
  int limit = 50;              // km/h
  bool zebra = false;          // zebra crossings at both ends
  int line = 0;
  std::vector<Vec2> centre;  // sampled centre line from a's edge to b's edge, about 2 m apart
  double length = 0;

  int Other(int node) const { return node == a ? b : a; }
  int GateAt(int node) const { return node == a ? gateA : gateB; }
};

struct Loop {  // the highway: a closed oval of two straights and two half circles
  double straight = 0, radius = 0;
  int lanes = 3;
  int limit = 100;
};

struct RoadMap {
  std::string file;
  std::string name, style, prefix;
  int lessons = 0;
  unsigned seed = 1;
  double roadWidth = 9;
  int parkedCars = 0;
  std::vector<Node> nodes;
  std::vector<Road> roads;
  std::vector<Place> stations, coins, pois, villages, ramps;
  Loop loop;

  int FindNode(const std::string& name) const;
  int RoadBetween(int a, int b) const;  // -1 when no road joins them
  // Outward direction of a gate in world space.
  Vec2 GateDirection(int node, int gate) const;
  // Middle of a gate's side of the crossing square.
  Vec2 GatePoint(int node, int gate) const;
  double HalfCrossing() const { return roadWidth * 0.5; }
};

// Reads a map description; fails with the statement's file and line.
RoadMap ParseRoadMap(const std::string& text, const std::string& file);

// Helpers shared by the scene builders.
double YawOf(Vec2 direction);  // degrees, 0 along +Z, 90 along +X
Vec2 RightOf(Vec2 direction);  // the right-hand side when heading along `direction`
std::vector<Vec2> SampleCurve(const std::vector<Vec2>& controls, double step);
double PolylineLength(const std::vector<Vec2>& points);
// Point and unit tangent at distance s along a polyline (clamped to its ends).
void PointAt(const std::vector<Vec2>& points, double s, Vec2& point, Vec2& tangent);

}  // namespace contentgen
