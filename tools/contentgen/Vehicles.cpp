/*
 * Turns a text description of the garage into scene files for the cars and their custom wheels.
 * ParseCars reads the statements into a CarSet and checks them, and BuildCar and BuildWheelList
 * then make one scene each from the specs. BuildCar works in the car's own frame, with x across, y
 * up from the ground and +Z forward, and takes most positions from the spec, so parts follow a
 * change of size. The checks belong to ParseCars; the builders repeat none of them.
 */
#include "Vehicles.h"

#include <algorithm>

#include "Palette.h"

namespace contentgen {

namespace {

// The kinds a description may name. Body compares against these strings, so a new kind without a
// branch there gets the default proportions and the saloon cabin, as "coupe" does now.
const std::vector<std::string> KINDS = {"offroad", "sports",   "supercar", "coupe",
                                        "saloon",  "fastback", "hatch",    "city"};
// The vehicle table's ids, in table order.
const std::vector<std::string> IDS = {"hummer", "corvette", "bmwm3",   "ferrari", "golf",
                                      "r8",     "scoupe",   "porsche", "mini",    "audia7"};

Json HexColor(const Statement& s, const std::string& key) {
  std::string v = s.TextOption(key, "#cccccc");
  // The length and digits are checked before std::stoi, which would throw an exception of its own
  // on other text and knows nothing of the statement.
  if (v.size() != 7 || v[0] != '#' || v.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    s.Fail(key + " is a colour like #aa3300");
  // Reads two hex digits for channel i: in #aa3300 they are aa, 33 and 00, giving 170/255 = 0.667,
  // 51/255 = 0.2 and 0.
  auto part = [&](int i) { return std::stoi(v.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
  return Rgb(part(0), part(1), part(2));
}

// A painted part: it wears the car's paint and takes the garage's.
Obj Painted(const std::string& name, const Json& paint, double x, double y, double z, double sx, double sy,
            double sz) {
  Obj o = Part(name, "Box", paint, x, y, z, sx, sy, sz);
  o.Comp({{"type", "VehicleBody"}});
  return o;
}

// Stacks the car from the ground up: clearance, lower body, then cabin. Parts made with Painted
// carry a VehicleBody component; those made with Part do not.
Obj Body(const CarSpec& c) {
  const Json glass = Rgb(0.14, 0.18, 0.24), trim = Rgb(0.1, 0.1, 0.1);
  const double L = c.length, W = c.width, clear = c.clearance;
  // Lower body and cabin heights from the car's kind.
  double lower = c.kind == "offroad" ? 0.75 : c.kind == "supercar" ? 0.42 : c.kind == "sports" ? 0.48 : 0.55;
  // The cabin takes the height that is left: a car 1.4 high with 0.2 clearance and a 0.55 lower
  // body has a cabin of 0.65.
  double cabinH = c.height - clear - lower;
  double inset = c.kind == "offroad" ? 0.06 : 0.12;
  double cw = W - 2 * inset;
  Obj body("Body");
  // The painted sides start above the wheel centres, so the wheels show beneath them; a narrower
  // floor fills the space between the wheels.
  double sill = std::min(c.wheelRadius * 1.05, clear + lower * 0.5);
  // With a wheel radius of 0.32, a clearance of 0.2 and a lower body of 0.55, the sill is at 0.336
  // and the top at 0.75. The min above caps the sill at mid-height of the lower body, so big
  // wheels cannot squeeze the painted side away.
  double top = clear + lower;
  body.Child(Painted("Lower", c.paint, 0, (sill + top) * 0.5, 0, W, top - sill, L));
  // The floor is 0.31 narrower than the body on each side to leave room for the wheels. The 0.01
  // lift makes it overlap the painted part above instead of just meeting it.
  body.Child(Part("Floor", "Box", trim, 0, (clear + sill) * 0.5 + 0.01, 0, W - 0.62, sill - clear,
                  L - 2.4 * c.wheelRadius));
  // Painted blocks fill the same band at both ends. They are 0.44 long and centred 0.22 inside the
  // end, so their outer faces are flush with the car's length.
  for (int end = -1; end <= 1; end += 2)
    body.Child(Painted(end < 0 ? "Tail" : "Front", c.paint, 0, (clear + sill) * 0.5 + 0.01,
                       end * (L * 0.5 - 0.22), W - 0.04, sill - clear, 0.44));
  // The bonnet and boot sit a little lower than the waist on sports cars: a slope read from the side.
  if (c.kind == "sports" || c.kind == "supercar" || c.kind == "fastback") {
    // The nose piece covers the front 22% of the length, and its centre lies half of that behind
    // the front end.
    double nose = L * 0.22;
    body.Child(Obj("Nose")
                   .Pos(0, clear + lower - 0.06, L * 0.5 - nose * 0.5)
                   .Rot(-6, 0, 0)
                   .Scale(W - 0.04, 0.16, nose)
                   .Mesh("Box", c.paint)
                   .Comp({{"type", "VehicleBody"}}));
  }
  double cy = clear + lower + cabinH * 0.5;
  // The glass leans by the car's kind (shares of the cabin's length, as the art's cabins have them).
  struct Lean {
    // `front` and `back` are the shares of the cabin's length taken up by the sloping glass. They
    // have to fit the named mesh, because the roof is sized from them.
    const char* mesh;
    double front, back;
  };
  const Lean lean = c.kind == "offroad"                          ? Lean{"CabinUpright", 0.12, 0.04}
                    : c.kind == "hatch" || c.kind == "city"      ? Lean{"CabinHatch", 0.28, 0.1}
                    : c.kind == "fastback"                       ? Lean{"CabinFastback", 0.28, 0.38}
                    : c.kind == "sports" || c.kind == "supercar" ? Lean{"CabinSports", 0.34, 0.3}
                                                                 : Lean{"CabinSaloon", 0.28, 0.22};
  body.Child(Part("Cabin", lean.mesh, glass, 0, cy, c.cabinOffset, cw, cabinH, c.cabinLength));
  // The roof covers the cabin's top and overlaps the glass rather than sharing its top face, so the
  // two never fight for depth.
  double roofLength = c.cabinLength * (1 - lean.front - lean.back);
  // Centres the roof on the flat part of the cabin. A hatch cabin 2 m long loses 0.56 in front and
  // 0.2 behind, so the roof part is 1.24 long and its centre moves back by 0.18.
  double roofZ = c.cabinOffset + c.cabinLength * (lean.back - lean.front) * 0.5;
  body.Child(Painted("Roof", c.kind == "city" ? palette::White() : c.paint, 0, clear + lower + cabinH + 0.02,
                     roofZ, cw + 0.04, 0.09, roofLength + 0.04));
  for (int side = -1; side <= 1; side += 2) {
    // Upright pillars between the doors, under the middle of the roof.
    body.Child(Part(side < 0 ? "PillarL" : "PillarR", "Box", c.paint, side * (cw * 0.5 + 0.01), cy, roofZ,
                    0.06, cabinH - 0.02, 0.14));
    // The mirror is 0.16 wide and centred 0.08 outside the body, so its inner face just touches
    // the side.
    body.Child(Part(side < 0 ? "MirrorL" : "MirrorR", "Box", trim, side * (W * 0.5 + 0.08),
                    clear + lower + 0.1, c.cabinOffset + c.cabinLength * 0.5 - 0.15, 0.16, 0.1, 0.08));
    double lx = side * (W * 0.5 - 0.3);
    // Lamps are 0.06 deep and centred 0.015 beyond the car's end, so they stand out by 0.045 while
    // their backs stay sunk in the body.
    body.Child(Part(side < 0 ? "HeadlightL" : "HeadlightR", "Box", Rgb(1, 0.97, 0.85), lx,
                    clear + lower - 0.15, L * 0.5 + 0.015, 0.4, 0.14, 0.06));
    body.Child(Part(side < 0 ? "TaillightL" : "TaillightR", "Box", Rgb(0.7, 0.03, 0.03), lx,
                    clear + lower - 0.12, -L * 0.5 - 0.015, 0.36, 0.14, 0.06));
  }
  body.Child(Part("BumperF", "Box", trim, 0, clear + 0.12, L * 0.5 + 0.03, W + 0.02, 0.2, 0.1));
  body.Child(Part("BumperR", "Box", trim, 0, clear + 0.12, -L * 0.5 - 0.03, W + 0.02, 0.2, 0.1));
  // The spoiler starts in the trim colour but goes through Painted, so unlike the other trim parts
  // it carries VehicleBody.
  if (c.kind == "sports" || c.kind == "supercar")
    body.Child(Painted("Spoiler", trim, 0, clear + lower + 0.28, -L * 0.5 + 0.2, W - 0.2, 0.05, 0.3));
  if (c.kind == "supercar")
    for (int side = -1; side <= 1; side += 2)
      body.Child(Part(side < 0 ? "VentL" : "VentR", "Box", trim, side * (W * 0.5 + 0.01),
                      clear + lower * 0.55, c.cabinOffset - c.cabinLength * 0.5 - 0.2, 0.04, lower * 0.5,
                      0.7));
  if (c.kind == "offroad") {
    // The quarter turn about X lays the cylinder's axis along the car, so the spare wheel's flat
    // side faces backwards.
    body.Child(Part("SpareWheel", "Cylinder", trim, 0, clear + lower * 0.6, -L * 0.5 - 0.16, 0.7, 0.22, 0.7)
                   .Rot(90, 0, 0));
    // These lights sit above c.height, where the collider made in BuildCar ends, so they are
    // outside it.
    body.Child(Part("RoofLights", "Box", trim, 0, c.height + 0.08, c.cabinOffset + c.cabinLength * 0.4,
                    cw * 0.7, 0.08, 0.12));
    body.Child(Part("Guard", "Box", trim, 0, clear + lower * 0.4, L * 0.5 + 0.1, W * 0.7, 0.3, 0.08));
  }
  // The stripes lie on the bonnet from 0.12 to 0.48 of the length ahead of the middle. Centred
  // 0.005 above the waist and 0.02 thick, they show 0.015 above it.
  if (c.kind == "city")
    for (int side = -1; side <= 1; side += 2)
      body.Child(Part(side < 0 ? "StripeL" : "StripeR", "Box", palette::White(), side * 0.2,
                      clear + lower + 0.005, L * 0.3, 0.12, 0.02, L * 0.36));
  return body;
}

// The outer node holds the position and the Stock child the scale, so the node itself stays
// unscaled. Callers pass the radius as `y`, which puts the bottom of the wheel at ground level.
Obj Wheel(const std::string& name, double x, double y, double z, double radius) {
  Obj w(name);
  w.Pos(x, y, z);
  w.Child(Part("Stock", "Wheel", Rgb(0.75, 0.75, 0.78), 0, 0, 0, 0.22, radius * 2, radius * 2));
  return w;
}

// The number is on the plate's -Z side, so the rear plate needs no turn and the front one is
// turned by 180 degrees. The backing reaches 0.01 from its middle, and the face at 0.011 stays 1
// mm clear of it to avoid flicker.
Obj Plate(const std::string& name, double y, double z, double yaw) {
  Obj p(name);
  p.Pos(0, y, z).Yaw(yaw);
  p.Child(Part("Backing", "Box", Rgb(0.95, 0.95, 0.9), 0, 0, 0, 0.52, 0.12, 0.02));
  // The face in front of the backing: the stored plate text, drawn as a picture on first sight.
  p.Child(Obj("Number")
              .Pos(0, 0, -0.011)
              .Scale(0.48, 0.1, 1)
              .Comp({{"type", "MeshRenderer"}, {"mesh", "Quad"}, {"lit", false}})
              .Comp({{"type", "LicencePlate"}}));
  return p;
}

}  // namespace

// Wheel and car statements may be mixed freely, but the order within each sort matters: cars must
// follow IDS, and a wheel's position becomes its index in the garage.
CarSet ParseCars(const std::string& text, const std::string& file) {
  CarSet set;
  for (const Statement& s : ParseStatements(text, file)) {
    const std::string& k = s.words.front();
    if (k == "wheel") {
      s.OnlyOptions({"spokes", "rim", "width"});
      WheelSpec w;
      w.name = s.Word(1, "a name");
      w.spokes = s.IntegerOption("spokes", 5);
      w.rim = HexColor(s, "rim");
      w.width = s.NumberOption("width", 0.21);
      set.wheels.push_back(w);
      continue;
    }
    if (k != "car") s.Fail("unknown statement \"" + k + "\"");
    s.OnlyOptions({"kind", "length", "width", "height", "cabin", "cabin-offset", "wheel", "clearance", "mass",
                   "torque", "brake", "steer", "grip", "drive", "paint"});
    CarSpec c;
    c.line = s.line;
    c.id = s.Word(1, "the vehicle id");
    size_t index = set.cars.size();
    // The n-th car must carry the n-th id: a second car other than "corvette" is refused. The size
    // test comes first, so an eleventh car does not read past the table.
    if (index >= IDS.size() || IDS[index] != c.id)
      s.Fail("the cars follow the vehicle table: expected " +
             (index < IDS.size() ? IDS[index] : std::string("no more")));
    c.kind = s.TextOption("kind", "");
    if (std::find(KINDS.begin(), KINDS.end(), c.kind) == KINDS.end())
      s.Fail("unknown kind \"" + c.kind + "\"");
    // Each spec field is passed as its own default, so an option left out keeps the value CarSpec
    // starts with.
    c.length = s.NumberOption("length", c.length);
    c.width = s.NumberOption("width", c.width);
    c.height = s.NumberOption("height", c.height);
    c.cabinLength = s.NumberOption("cabin", c.cabinLength);
    c.cabinOffset = s.NumberOption("cabin-offset", c.cabinOffset);
    c.wheelRadius = s.NumberOption("wheel", c.wheelRadius);
    c.clearance = s.NumberOption("clearance", c.clearance);
    c.mass = s.NumberOption("mass", c.mass);
    c.torque = s.NumberOption("torque", c.torque);
    c.brake = s.NumberOption("brake", c.brake);
    c.steer = s.NumberOption("steer", c.steer);
    c.grip = s.NumberOption("grip", c.grip);
    std::string drive = s.TextOption("drive", "front");
    if (drive != "front" && drive != "rear") s.Fail("drive is front or rear");
    c.rearDrive = drive == "rear";
    c.paint = HexColor(s, "paint");
    // The limits themselves are allowed: a length of 2.5 or 6 passes. A cabin exactly as long as
    // the car does not pass the next check.
    if (c.length < 2.5 || c.length > 6 || c.width < 1.4 || c.width > 2.5 || c.height < 1 || c.height > 2.3)
      s.Fail("the car's size lies outside 2.5-6 x 1.4-2.5 x 1-2.3 m");
    if (c.cabinLength >= c.length) s.Fail("the cabin is longer than the car");
    // Mass has a floor of 500, while the other handling values need only be above zero.
    if (c.mass < 500 || c.torque <= 0 || c.brake <= 0 || c.steer <= 0 || c.grip <= 0)
      s.Fail("handling values must be positive");
    set.cars.push_back(c);
  }
  // Wrong order and surplus cars are caught in the loop, so this finds a file that stops too
  // early. No single statement is to blame, hence the message names the file's first line.
  if (set.cars.size() != IDS.size())
    throw DescriptionError(file + ":1: the vehicle table has ten cars, the file describes " +
                           std::to_string(set.cars.size()));
  if (set.wheels.empty()) throw DescriptionError(file + ":1: the garage needs custom wheels");
  return set;
}

// Makes one root object named after the id. The controller finds wheels and camera mounts by path,
// such as "golf/WheelFL", so the child names below must match those strings.
SceneFile BuildCar(const CarSpec& c) {
  SceneFile f;
  f.comment =
      "The player's car " + c.id + " (" + c.kind + "), generated from its description; +Z is forward.";
  const std::string& id = c.id;
  // Distance from the car's middle to either axle. A length of 4.2 and a radius of 0.32 give 2.1 -
  // 0.7 = 1.4, as 2.1 * 0.32 = 0.672 is below the minimum overhang; a radius of 0.4 takes 0.84
  // instead.
  const double axle = c.length * 0.5 - std::max(0.7, c.wheelRadius * 2.1);
  // Half the distance between left and right wheels. Stock wheels are 0.22 wide, so their outer
  // faces end 0.03 beyond the body.
  const double track = c.width * 0.5 - 0.08;
  Obj car(id);
  car.Layer("Player");
  car.Comp({{"type", "Rigidbody"},
            {"mass", c.mass},
            {"centerOfMass", Vec(0, c.clearance + 0.35, 0)},
            {"angularDrag", 0.05}});
  // The box starts at the clearance and not at the ground, leaving the space below to the wheels.
  // A height of 1.4 with 0.2 clearance gives a size of 1.2 centred at 0.8.
  car.Comp({{"type", "BoxCollider"},
            {"size", Vec(c.width, c.height - c.clearance, c.length)},
            {"center", Vec(0, c.clearance + (c.height - c.clearance) * 0.5, 0)}});
  car.Comp({{"type", "KVR_CarController"},
            {"frontLeftWheel", id + "/WheelFL"},
            {"frontRightWheel", id + "/WheelFR"},
            {"backLeftWheel", id + "/WheelBL"},
            {"backRightWheel", id + "/WheelBR"},
            {"hoodCameraMount", id + "/HoodCamera"},
            {"wheelCameraMount", id + "/WheelCamera"},
            {"wheelRadius", c.wheelRadius},
            {"frontWheelDrive", !c.rearDrive},
            {"rearWheelDrive", c.rearDrive},
            {"tyreFriction", c.grip},
            {"maxEngineTorque", c.torque},
            {"brakeForce", c.brake},
            {"steerAngle", c.steer}});
  car.Comp({{"type", "Player"}});
  car.Comp({{"type", "BlinkerController"}});
  car.Comp({{"type", "InstructionDetect"}});
  car.Comp({{"type", "StopDetect"}});
  car.Comp({{"type", "SemaphoreDetect"}});
  car.Comp({{"type", "SpeedLimitDetect"}});
  // The blob shadow on a node of its own, which the game's shadow projector keeps on the ground.
  car.Child(Obj("Shadow")
                .Comp({{"type", "BlobShadow"},
                       {"size", Json::array({Round(c.width + 0.3), Round(c.length + 0.4)})},
                       {"opacity", 0.55}})
                .Comp({{"type", "VehicleShadow"}}));
  car.Child(Body(c));
  Obj chassis("Chassis");
  for (int side = -1; side <= 1; side += 2) {
    // Blinker lamps at the rear corners, lit by the blinker controller.
    Obj lamp(side < 0 ? "BlinkerLeftB" : "BlinkerRightB");
    lamp.Pos(side * (c.width * 0.5 - 0.08), c.clearance + 0.42, -c.length * 0.5 - 0.02).Active(false);
    lamp.Child(Part("Lamp", "Box", Rgb(1, 0.55, 0.05), 0, 0, 0, 0.18, 0.1, 0.06));
    // A front lamp hung on the rear one: the node is 0.02 behind the tail, so length + 0.04 puts
    // this one 0.02 ahead of the nose. Switching the single node shows both ends of that side.
    lamp.Child(Part("Front", "Box", Rgb(1, 0.55, 0.05), 0, 0, c.length + 0.04, 0.18, 0.1, 0.06));
    chassis.Child(lamp);
  }
  car.Child(chassis);
  car.Child(Wheel("WheelFL", -track, c.wheelRadius, axle, c.wheelRadius));
  car.Child(Wheel("WheelFR", track, c.wheelRadius, axle, c.wheelRadius));
  car.Child(Wheel("WheelBL", -track, c.wheelRadius, -axle, c.wheelRadius));
  car.Child(Wheel("WheelBR", track, c.wheelRadius, -axle, c.wheelRadius));
  car.Child(Plate("PlateRear", c.clearance + 0.3, -c.length * 0.5 - 0.09, 0));
  car.Child(Plate("PlateFront", c.clearance + 0.3, c.length * 0.5 + 0.09, 180));
  car.Child(Obj("Engine").Pos(0, 0.6, c.length * 0.3).Comp({{"type", "EngineSound"}}));
  car.Child(Obj("Radar").Pos(0, c.clearance + 0.4, c.length * 0.5 + 0.1).Comp({{"type", "OvertakeChecker"}}));
  car.Child(Obj("HoodCamera").Pos(0, c.height + 0.05, c.cabinOffset + c.cabinLength * 0.3));
  car.Child(Obj("WheelCamera").Pos(c.width * 0.5 + 0.2, c.wheelRadius + 0.1, axle - 0.9));
  // Negative x is the left side: the spot lies 1.2 m out from the body, level with the cabin's
  // middle.
  car.Child(Obj("GetOutPosition").Pos(-(c.width * 0.5 + 1.2), 0, c.cabinOffset));
  car.Comp({{"type", "EnterExitVehicle"}});  // it finds GetOutPosition; removes itself outside free ride
  f.Add(car);
  return f;
}

// The order of `wheels` is kept in both the children and the reference list, so moving a wheel in
// the description changes its index.
SceneFile BuildWheelList(const std::vector<WheelSpec>& wheels) {
  SceneFile f;
  f.comment = "The garage's custom wheels: wheel index i is the i-th model.";
  Obj list("KVR_ChangableWheels");
  Json refs = Json::array();
  for (const WheelSpec& w : wheels) {
    Obj model(w.name);
    model.Comp({{"type", "KVR_WheelModel"},
                {"radius", 0.32},
                {"width", w.width},
                {"spokes", w.spokes},
                {"rimColor", w.rim}});
    // 0.64 is the diameter for the radius of 0.32 given to KVR_WheelModel above, so the two must
    // change together.
    model.Child(Part("Mesh", "Wheel", w.rim, 0, 0, 0, w.width, 0.64, 0.64));
    list.Child(model);
    refs.push_back("KVR_ChangableWheels/" + w.name);
  }
  // The component is added after the loop because it takes the finished list of references.
  list.Comp({{"type", "KVR_ChangableWheelsAsset"}, {"wheels", refs}});
  f.Add(list);
  return f;
}

}  // namespace contentgen
