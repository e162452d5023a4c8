/*
 * Runs a skill effect in a private world and lets a caller step, draw and inspect it. The
 * constructor puts an owner and a target into that world and wires them to services held by the
 * run itself. A launch makes the effect on the owner and remembers it; Process then advances the
 * world, Render draws it, and the query methods read what those calls left behind. They find
 * primitives by a dynamic_cast over the world's object list, so primitives of an earlier launch
 * count too while they remain there. LaunchPrim instead tests one primitive, with its fields set
 * from text through a table of named setters.
 */
#include "SkillRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "3dlib/Renderer.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovEffect.h"
#include "state/status/StatusIconList.h"
#include "world/actors/Pc.h"
#include "world/view/World.h"
#include "fakes/effect/skill/SkillEnvFakes.h"

// The player's statuses as the status packets keep them.
class SkillRun::Statuses : public FakeSkillStatusIcons {
 public:
  // With a count of 3, status 10 ends after 15 s, 11 after 30 s, and 12 is the endless one. A
  // count of 0 leaves the list empty.
  Statuses(int count, int layout, uint32_t nowMs) : layout_(layout) {
    constexpr int32_t kTotalMs = 60000;
    for (int k = 0; k < count; ++k) {
      StatusIcon icon;
      icon.status = 10 + k;
      icon.endless = k == count - 1;
      const int32_t remaining = 15000 * (k + 1);
      icon.endTime = nowMs + static_cast<uint32_t>(remaining);
      icon.total = kTotalMs;
      icon.remaining = remaining;
      list_.Add(icon);
      // The last argument is the time already elapsed: 15 s left of 60 s gives 45000 ms. The max
      // keeps it from going negative once remaining passes kTotalMs, from the fifth status on. The
      // endless icon gets no countdown.
      if (!icon.endless)
        list_.AddCountdown(icon.status, kTotalMs, nowMs, std::max(0, kTotalMs - remaining));
    }
  }
  bool FindStatusEnd(int32_t statusId, uint32_t& endMs, bool& endless) const override {
    for (const StatusIcon& icon : list_.Icons())
      if (icon.status == statusId) {
        // The endless icon carries an end time as well, so a caller has to look at endless before
        // using endMs.
        endMs = icon.endTime, endless = icon.endless;
        return true;
      }
    return false;
  }
  CCooltimer* StatusCountdown(int32_t statusId) const override { return list_.Countdown(statusId); }
  std::vector<int32_t> ActiveStatuses() const override {
    std::vector<int32_t> ids;
    for (const StatusIcon& icon : list_.Icons()) ids.push_back(icon.status);
    return ids;
  }
  // Only kind 0 has an image name; other kinds give an empty string.
  std::string IconImage(int32_t statusId, int kind) const override {
    return kind == 0 ? "status\\" + std::to_string(statusId) + ".bmp" : std::string();
  }
  int IconLayout() const override { return layout_; }

 private:
  // Mutable so that the const StatusCountdown can hand out a countdown pointer that is not const.
  mutable StatusIconList list_;
  int layout_;
};

SkillRun::SkillRun(std::function<CEffectMgr*()> manager) : port_(std::move(manager)) {
  services_.effects = &port_;
  services_.mode = &mode_;
  // The world's context holds the address of serials_, so that member must outlive the world.
  world_ = std::make_unique<CWorld>(WorldContext{nullptr, nullptr, nullptr, nullptr, ObjectContext{&serials_}});
  ObjectContext context = world_->ObjectsContext();
  // This changes the local copy of the context, so both actors have to be built from it to reach
  // the effect port and the mode.
  context.actors = &services_;
  auto owner = std::make_unique<CPc>(context);
  owner->gid = kOwner;
  world_->AddActor(std::move(owner));
  auto target = std::make_unique<CGameActor>(context);
  target->gid = kTarget;
  target->pos = C3dVector(30.0f, 0.0f, 10.0f);
  world_->AddActor(std::move(target));
}

// The world goes first, while the services, ports and serial counter its objects point to still
// exist.
SkillRun::~SkillRun() { world_.reset(); }

void SkillRun::ShowStatuses(int count, int layout, uint32_t nowMs) {
  statuses_ = std::make_unique<Statuses>(count, layout, nowMs);
  // The port gets a plain pointer and statuses_ keeps the ownership, so each replacement must be
  // handed over at once, as here.
  port_.SetStatusIcons(statuses_.get());
}

// The launch vector equals the target's position set in the constructor. A later launch replaces
// effect_, and Alive then follows the new effect only.
bool SkillRun::Launch(int32_t type) {
  CGameActor* owner = world_->GetActor(kOwner);
  if (!owner) return false;
  AttachedEffect* made = owner->LaunchEffect(type, 30.0f, 0.0f, 10.0f, 0.0f);
  // A null result and an effect of another class both end as null here, so either makes the launch
  // fail.
  effect_ = dynamic_cast<CTovEffect*>(made);
  if (!effect_) return false;
  effect_->SendEffectMsg(owner, EffectMsg::Level, 3, 0);
  return true;
}

// The error pointer must not be null, since failures write through it. If a field line is bad, the
// carrier and the primitive stay in the world.
bool SkillRun::LaunchPrim(int32_t kind, const std::string& fields, std::string* error) {
  if (!Launch(105)) {
    *error = "the carrier effect cannot be made";
    return false;
  }
  // A long duration keeps the carrier from running out while its primitive is being watched.
  effect_->duration = 100000;
  CEffectPrim* prim = effect_->LaunchPrim(kind, 0.0f, 0.0f, 0.0f);
  if (!prim) {
    *error = "kind " + std::to_string(kind) + " cannot be made";
    return false;
  }
  // The fields are set after LaunchPrim, so the text overrides whatever values the primitive was
  // made with.
  return SetPrimFields(*prim, fields, error);
}

namespace {

// Cuts blanks from both ends: "  life " gives a = 2 and b = 5, hence "life". The '\r' is there for
// text with CRLF line ends, as getline removes only the '\n'.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

using Setter = std::function<void(CEffectPrim&, double)>;

// Turns a pointer to a member into a setter taking a double. The cast drops the fraction for
// integer fields, so 12.9 is stored as 12.
template <typename T>
Setter To(T CEffectPrim::*member) {
  return [member](CEffectPrim& p, double v) { p.*member = static_cast<T>(v); };
}

// Built once, on the first call, and shared afterwards. Because each call returns the same map,
// SetPrimFields may compare an iterator from one call with end() from another.
const std::map<std::string, Setter>& PrimSetters() {
  static const std::map<std::string, Setter> setters = [] {
    std::map<std::string, Setter> m;
    m["life"] = To(&CEffectPrim::life);
    m["variant"] = To(&CEffectPrim::variant);
    m["texCount"] = To(&CEffectPrim::texCount);
    m["partCount"] = To(&CEffectPrim::partCount);
    m["frameDelay"] = To(&CEffectPrim::frameDelay);
    m["period"] = To(&CEffectPrim::period);
    m["red"] = To(&CEffectPrim::red);
    m["green"] = To(&CEffectPrim::green);
    m["blue"] = To(&CEffectPrim::blue);
    m["alpha"] = To(&CEffectPrim::alpha);
    m["alphaSpeed"] = To(&CEffectPrim::alphaSpeed);
    m["maxAlpha"] = To(&CEffectPrim::maxAlpha);
    m["size"] = To(&CEffectPrim::size);
    m["sizeSpeed"] = To(&CEffectPrim::sizeSpeed);
    m["radius"] = To(&CEffectPrim::radius);
    m["radiusSpeed"] = To(&CEffectPrim::radiusSpeed);
    m["width"] = To(&CEffectPrim::width);
    m["height"] = To(&CEffectPrim::height);
    m["speed"] = To(&CEffectPrim::speed);
    m["spin"] = To(&CEffectPrim::spin);
    m["spinSpeed"] = To(&CEffectPrim::spinSpeed);
    m["dirAngle"] = To(&CEffectPrim::dirAngle);
    m["dirAngleSpeed"] = To(&CEffectPrim::dirAngleSpeed);
    m["extent"] = To(&CEffectPrim::extent);
    m["extent2"] = To(&CEffectPrim::extent2);
    m["arcStep"] = To(&CEffectPrim::arcStep);
    m["number"] = To(&CEffectPrim::number);
    const char* axes[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
      for (const auto& field : {std::pair{"offset", &CEffectPrim::offset}, std::pair{"velocity", &CEffectPrim::velocity},
                                std::pair{"anchor", &CEffectPrim::anchor}}) {
        // Copied into a local so that the lambda captures it by value; the setter lives on long
        // after the loop variable is gone.
        auto member = field.second;
        m[std::string(field.first) + "." + axes[a]] = [member, a](CEffectPrim& p, double v) {
          // The pointer table picks a component by index without assuming how C3dVector lays out
          // its members.
          float* xyz[3] = {&(p.*member).x, &(p.*member).y, &(p.*member).z};
          *xyz[a] = static_cast<float>(v);
        };
      }
    }
    // Names carry their indices: "ring1.point2.z" is bound to r = 1, k = 2, a = 2. The loop bounds
    // are what keep a name from reaching outside the arrays, so they must not exceed the array
    // sizes.
    for (int r = 0; r < 4; ++r) {
      const std::string ring = "ring" + std::to_string(r) + ".";
      m[ring + "active"] = [r](CEffectPrim& p, double v) { p.ring[r].active = static_cast<uint8_t>(v); };
      m[ring + "alpha"] = [r](CEffectPrim& p, double v) { p.ring[r].alpha = static_cast<int16_t>(v); };
      m[ring + "variant"] = [r](CEffectPrim& p, double v) { p.ring[r].variant = static_cast<int16_t>(v); };
      m[ring + "arcSpan"] = [r](CEffectPrim& p, double v) { p.ring[r].arcSpan = static_cast<int16_t>(v); };
      m[ring + "height"] = [r](CEffectPrim& p, double v) { p.ring[r].height = static_cast<float>(v); };
      m[ring + "startAngle"] = [r](CEffectPrim& p, double v) { p.ring[r].startAngle = static_cast<int16_t>(v); };
      m[ring + "tilt"] = [r](CEffectPrim& p, double v) { p.ring[r].tilt = static_cast<int16_t>(v); };
      m[ring + "radius"] = [r](CEffectPrim& p, double v) { p.ring[r].radius = static_cast<float>(v); };
      for (int k = 0; k < 4; ++k)
        for (int a = 0; a < 3; ++a)
          m[ring + "point" + std::to_string(k) + "." + axes[a]] = [r, k, a](CEffectPrim& p, double v) {
            C3dVector& point = p.ring[r].point[k];
            float* xyz[3] = {&point.x, &point.y, &point.z};
            *xyz[a] = static_cast<float>(v);
          };
      for (int k = 0; k < 21; ++k) {
        const std::string at = "[" + std::to_string(k) + "]";
        m[ring + "pointHeight" + at] = [r, k](CEffectPrim& p, double v) {
          p.ring[r].pointHeight[k] = static_cast<float>(v);
        };
        m[ring + "pointFlag" + at] = [r, k](CEffectPrim& p, double v) {
          p.ring[r].pointFlag[k] = static_cast<uint8_t>(v);
        };
      }
    }
    return m;
  }();
  return setters;
}

}  // namespace

bool SkillRun::SetPrimFields(CEffectPrim& prim, const std::string& fields, std::string* error) {
  std::istringstream in(fields);
  std::string line;
  // The counter also advances on blank and comment lines, so an error names the line as it stands
  // in the text.
  for (int number = 1; std::getline(in, line); ++number) {
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    // Without a '=', the whole line becomes the name and the value is empty, which the check below
    // rejects.
    const std::string name = Trim(line.substr(0, eq)), valueText = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
    const auto setter = PrimSetters().find(name);
    char* end = nullptr;
    const double value = valueText.empty() ? 0.0 : std::strtod(valueText.c_str(), &end);
    // The order matters: end is still null when the value is empty, so that test comes before
    // *end. A value such as "5x" fails because strtod stops at the x. Infinities, NaN and
    // magnitudes above 1e9 are refused before any cast to a narrower field.
    if (eq == std::string::npos || setter == PrimSetters().end() || valueText.empty() || *end != '\0' ||
        !std::isfinite(value) || std::fabs(value) > 1e9) {
      *error = "line " + std::to_string(number) + ": " +
               (setter == PrimSetters().end() ? "unknown field \"" + name + "\"" : "bad value \"" + valueText + "\"");
      // Fields from earlier lines keep their new values; nothing is rolled back.
      return false;
    }
    setter->second(prim, value);
  }
  return true;
}

// A world without primitives counts as finite.
bool SkillRun::PrimsFinite() const {
  for (CGameObject* object : world_->objects) {
    const auto* prim = dynamic_cast<const CEffectPrim*>(object);
    if (!prim) continue;
    for (const EffectTriangle& t : prim->tri)
      for (const TLVertex& v : t.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.rhw)) return false;
  }
  return true;
}

void SkillRun::Process() { world_->Process(); }

void SkillRun::Render(const C3dMatrix& view) {
  for (CGameObject* object : world_->objects) object->Render(view);
}

bool SkillRun::Alive() const {
  // The pointer is only compared here, not followed, so the test works after the world has dropped
  // the effect.
  return effect_ && std::find(world_->objects.begin(), world_->objects.end(), effect_) != world_->objects.end();
}

size_t SkillRun::PrimCount() const {
  return static_cast<size_t>(std::count_if(world_->objects.begin(), world_->objects.end(),
                                           [](CGameObject* o) { return dynamic_cast<CEffectPrim*>(o) != nullptr; }));
}

// Tells whose triangles are queued by address: a queued entry belongs to a primitive when its
// vertices lie inside that primitive's own tri storage. The result reflects the renderer's lists
// at the moment of the call.
std::string SkillRun::DumpPrims(const CRenderer& renderer) const {
  std::string out;
  for (CGameObject* object : world_->objects) {
    const auto* prim = dynamic_cast<const CEffectPrim*>(object);
    if (!prim) continue;
    const auto* first = reinterpret_cast<const char*>(prim->tri.data());
    // The range is half open, and stays empty when the primitive has no triangle storage, which
    // then reports 0 triangles.
    const auto* last = first ? first + PrimTriangles::kCount * sizeof(EffectTriangle) : first;
    int triangles = 0;
    // Draw lists are numbered from 1, so the last one is kListCount itself.
    for (int list = 1; first && list <= CRenderer::kListCount; ++list) {
      const CRenderer::DrawList& l = renderer.List(static_cast<RenderList>(list));
      auto mine = [&](const RenderPrim* p) {
        const auto* at = reinterpret_cast<const char*>(p->vertices);
        return p->vertices && at >= first && at < last;
      };
      triangles += static_cast<int>(std::count_if(l.prims.begin(), l.prims.end(), mine));
      for (const auto& keyed : l.keyed) triangles += mine(keyed.second) ? 1 : 0;
    }
    // The fixed text is 36 characters and four 32-bit numbers need at most 44, so the line fits.
    char line[128];
    std::snprintf(line, sizeof line, "  prim kind %d age %d alpha %d triangles %d\n", prim->primId, prim->age,
                  static_cast<int>(prim->alpha), triangles);
    out += line;
  }
  return out;
}
