/*
 * Turns the lesson descriptions of one map into checked Lesson records. ParseLessons goes through
 * the statements in order; a highway lesson takes a stretch of the loop, while on other maps the
 * node names become indices and ResolveRoute derives a turn for each node between the first and
 * the last. The map has to be parsed beforehand, since names, roads, gates and the lesson count
 * are checked against it. Code after a Fail call relies on it not returning.
 */
#include "Lesson.h"

#include <algorithm>

namespace contentgen {

namespace {

void ResolveRoute(Lesson& l, const RoadMap& m, const Statement& s, const std::vector<std::string>& blinkers) {
  if (l.route.size() < 2) s.Fail(l.name + " needs a route of two nodes or more");
  // All pairs are checked first, because the loop below uses RoadBetween's result as an index
  // without testing it.
  for (size_t i = 0; i + 1 < l.route.size(); ++i)
    if (m.RoadBetween(l.route[i], l.route[i + 1]) < 0)
      s.Fail("no road joins " + m.nodes[l.route[i]].name + " and " + m.nodes[l.route[i + 1]].name);
  for (size_t i = 1; i + 1 < l.route.size(); ++i) {
    int node = l.route[i];
    const Road& in = m.roads[m.RoadBetween(l.route[i - 1], node)];
    const Road& out = m.roads[m.RoadBetween(node, l.route[i + 1])];
    RouteTurn t;
    t.node = node;
    t.enter = in.GateAt(node);
    t.exit = out.GateAt(node);
    if (t.enter == t.exit) s.Fail(l.name + " turns back at " + m.nodes[node].name);
    // Gates are numbered round the node, so the difference gives the way taken. The added 4
    // handles a negative remainder: entering by 3 and leaving by 0 gives -3, then 1, which is
    // left. Zero is ruled out by the check above.
    t.direction = ((t.exit - t.enter) % 4 + 4) % 4;
    // A bend with no side road needs no instruction.
    t.judged = m.nodes[node].Degree() >= 3;
    t.blinkersOnly = std::find(blinkers.begin(), blinkers.end(), m.nodes[node].name) != blinkers.end();
    if (t.blinkersOnly && !t.judged) s.Fail(m.nodes[node].name + " is no crossing, so it judges no blinker");
    l.turns.push_back(t);
  }
  // The loop above looks only at nodes on the route, so a misspelt or absent name would go
  // unnoticed without this pass. The search leaves out the route's first and last places, where no
  // turn is made.
  for (const std::string& b : blinkers) {
    int n = m.FindNode(b);
    bool inside = n >= 0 && std::find(l.route.begin() + 1, l.route.end() - 1, n) != l.route.end() - 1;
    if (!inside) s.Fail("blinkers=" + b + " is not a crossing on the route");
  }
}

// Empty pieces are kept, also after a trailing comma: "A,,B" gives three pieces, the middle one
// empty.
std::vector<std::string> SplitCommas(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    out.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

const char* DirectionName(int direction) {
  static const char* NAMES[4] = {"BACK", "LEFT", "FORWARD", "RIGHT"};
  return NAMES[((direction % 4) + 4) % 4];
}

LessonSet ParseLessons(const std::string& text, const std::string& file, const RoadMap& m) {
  LessonSet set;
  set.file = file;
  bool highway = m.style == "highway";
  double loopLength = 2 * m.loop.straight + 2 * 3.14159265358979323846 * m.loop.radius;
  for (const Statement& s : ParseStatements(text, file)) {
    const std::string& k = s.words.front();
    if (k == "map") {
      if (s.Word(1, "the map's name") != m.name) s.Fail("these lessons belong to " + m.name);
      continue;
    }
    if (k != "lesson") s.Fail("unknown statement \"" + k + "\"");
    Lesson l;
    l.line = s.line;
    l.name = s.Word(1, "a name");
    // Lessons are numbered from 0 in file order, so a gap, a duplicate or a swapped pair is
    // refused.
    std::string expected = m.prefix + "L" + std::to_string(set.lessons.size());
    if (l.name != expected) s.Fail("the next lesson is " + expected + ", not " + l.name);
    l.traffic = s.IntegerOption("traffic", 0);
    l.exam = s.Has("exam");
    if (highway) {
      s.OnlyOptions({"from", "to", "checkpoints", "traffic", "exam"});
      l.from = s.NumberOption("from", 0);
      l.to = s.NumberOption("to", 0);
      l.checkpoints = s.IntegerOption("checkpoints", 2);
      // `to` may exceed the loop's length when a lesson passes the loop's starting point: on a
      // 3000 m loop a lesson from 2500 may run to 5400.
      if (l.from < 0 || l.to <= l.from + 200 || l.to > l.from + loopLength - 100)
        s.Fail(l.name + " must drive at least 200 m and less than one lap (from < to)");
      if (l.checkpoints < 1 || l.checkpoints > 20) s.Fail("a highway lesson has 1 to 20 checkpoints");
    } else {
      s.OnlyOptions({"traffic", "blinkers", "exam"});
      // Words 0 and 1 are the keyword and the lesson's name; the nodes follow.
      for (size_t i = 2; i < s.words.size(); ++i) {
        int n = m.FindNode(s.words[i]);
        if (n < 0) s.Fail("no node named " + s.words[i]);
        l.route.push_back(n);
      }
      ResolveRoute(l, m, s,
                   s.Has("blinkers") ? SplitCommas(s.options.at("blinkers")) : std::vector<std::string>{});
    }
    set.lessons.push_back(std::move(l));
  }
  if (static_cast<int>(set.lessons.size()) != m.lessons)
    throw DescriptionError(file + ":1: " + m.name + " has " + std::to_string(m.lessons) +
                           " lessons, the file describes " + std::to_string(set.lessons.size()));
  // Only the last lesson is checked; an exam mark on an earlier one is not refused.
  if (!set.lessons.back().exam)
    throw DescriptionError(file + ":" + std::to_string(set.lessons.back().line) +
                           ": the last lesson is the exam (add exam=1)");
  return set;
}

}  // namespace contentgen
