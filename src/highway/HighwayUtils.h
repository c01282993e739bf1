#pragma once
// Waypoint arithmetic of the highway's looped road.
namespace pv {

class HighwayUtils {
 public:
  // currentWp + delta, wrapped into 0..wpCount-1; meant for |delta| < wpCount. 0 when wpCount is
  // not above 0.
  static int GetCircularIndex(int wpCount, int currentWp, int delta);
  // Waypoints between a and b around a loop of wpCount, the shorter way (0..wpCount/2).
  static int CircularDistance(int wpCount, int a, int b);
};

}  // namespace pv
