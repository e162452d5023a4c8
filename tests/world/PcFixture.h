/*
 * Builds player characters whose sprite lookups a test can predict and inspect. A test derived
 * from the fixture adds characters to the world, sets the public tables of the looks port, and
 * then compares the file names or recorded questions that come back. Answers are computed from the
 * arguments or read from those tables at call time, so a change to a table shows in the next
 * query. The tables and logs belong to the fixture's own port instance, so its characters share
 * them.
 */
#pragma once
// Dressed characters under test: a looks port that names each layer file
// after its numbers ("body_<job>_<sex>_<style>_<variant>.act") and counts the
// script questions, over the actor world.
#include <array>
#include <map>
#include <vector>
#include <string>

#include "ActorFixture.h"
#include "world/sprites/CharacterLooks.h"
#include "world/actors/Pc.h"
#include "fakes/world/sprites/CharacterLooksFakes.h"

namespace actortest {

class FakeLooks : public FakeCharacterLooks {
 public:
  // Joins the values in list order: Name("body", {4, 1, 2, 0}, kAct) gives "body_4_1_2_0.act". An
  // extension other than kAct ends in ".spr".
  static std::string Name(const char* what, std::initializer_list<int> values, Ext ext) {
    std::string name = what;
    for (int v : values) name += "_" + std::to_string(v);
    return name + (ext == kAct ? ".act" : ".spr");
  }
  std::string BodyPath(Ext e, int32_t job, int32_t sex, int32_t style, int32_t variant) const override {
    return Name("body", {job, sex, style, variant}, e);
  }
  // The job is left out of the name, so two jobs with the same sex and head get the same file.
  std::string HeadPath(Ext e, int32_t job, int32_t sex, int32_t head) const override {
    (void)job;
    return Name("head", {sex, head}, e);
  }
  // Number 0 yields an empty string instead of a name ending in "_0"; the shield lookup does the
  // same, while weapon and robe names are built even for 0.
  std::string AccessoryPath(Ext e, int32_t, int32_t sex, int32_t, int32_t number) const override {
    return number ? Name("acc", {sex, number}, e) : std::string();
  }
  std::string ShieldPath(Ext e, int32_t, int32_t sex, int32_t shield) const override {
    return shield ? Name("shield", {sex, shield}, e) : std::string();
  }
  std::string WeaponPath(Ext e, int32_t job, int32_t sex, int32_t view, int32_t item) const override {
    return Name("weapon", {job, sex, view, item}, e);
  }
  // The job picks the prefix and is still written as the first number: job 329 with 1, 2, 0, 3
  // gives "MEISTER_MADOGEAR1_light_329_1_2_0_3.act".
  std::string WeaponLightPath(Ext e, int32_t job, int32_t sex, int32_t view, int32_t item, int32_t kind) const override {
    // The mado gear's files (jobs 4086, 4087, 4112 and 4279 less 3950) carry
    // the gear's name, which the armour of body variant 2 swaps.
    std::string base = job == 136 || job == 137 || job == 162 ? "마도기어_light"
                       : job == 329                           ? "MEISTER_MADOGEAR1_light"
                                                              : "light";
    return Name(base.c_str(), {job, sex, view, item, kind}, e);
  }
  std::string RobePath(Ext e, int32_t, int32_t sex, int32_t robe) const override { return Name("robe", {sex, robe}, e); }
  std::string MonsterPath(Ext e, int32_t job) const override { return Name("mob", {job}, e); }
  // Matches the whole name, extension included. The set starts empty, so a test must insert each
  // file it wants found.
  bool FileExists(const std::string& name) const override { return existing.count(name) != 0; }
  int32_t ItemViewId(int32_t item) const override {
    auto it = views.find(item);
    return it == views.end() ? 0 : it->second;
  }
  float ShadowFactor(int32_t job, bool) const override {
    auto it = shadowFactors.find(job);
    return it == shadowFactors.end() ? 1.0f : it->second;
  }
  bool IsHelmRobe(int32_t robe) const override {
    ++helmQueries;
    return helmRobes.count(robe) != 0;
  }
  bool IsItemUsingArrow(int32_t view) const override { return view == 11; }
  int AttackMotionKind(int32_t, int32_t, int32_t, int32_t) const override { return attackKind; }
  bool IsHighlightedAccount(uint32_t id) const override { return highlighted.count(id) != 0; }
  bool OtherPlayersFaded() const override { return fadeOthers; }
  // The layer script's priorities by view id (50 for any other view).
  int LayerPriorityFacing(int, int32_t, int32_t view) const override {
    auto it = priorities.find(view);
    return it == priorities.end() ? 50 : it->second;
  }
  bool IsTopLayer(int32_t robe) const override { return topLayers.count(robe) != 0; }
  bool NewLayerTable() const override { return newLayerTable; }
  // A job without an entry maps to itself, so by default no character changes job.
  int32_t AlternateJobId(int32_t job) const override {
    auto it = alternateJobs.find(job);
    return it == alternateJobs.end() ? job : it->second;
  }
  // Logs the job before answering, so a test can tell which job id the caller passed; the answer
  // is the same for every argument.
  bool RobeOnTop(int32_t, int32_t, int32_t job, int32_t, int32_t) const override {
    robeJobsAsked.push_back(job);
    return robeOnTop;
  }
  int ItemAlpha(int32_t item) const override {
    auto it = alphas.find(item);
    return it == alphas.end() ? 255 : it->second;
  }
  // Both outputs are written on every call, so the caller must pass valid pointers.
  bool DoramOffset(int32_t view, int direction, int32_t sex, int32_t* x, int32_t* y) const override {
    doramAsked.push_back({view, direction, sex});
    *x = doramOffset[0], *y = doramOffset[1];
    return true;
  }

  std::set<std::string> existing;
  std::map<int32_t, int> priorities;
  std::set<int32_t> topLayers;
  std::map<int32_t, int> alphas;
  bool robeOnTop = true;
  bool newLayerTable = false;
  std::map<int32_t, int32_t> alternateJobs;
  // Mutable because the const query methods append to it; entries stay in call order and repeats
  // are kept.
  mutable std::vector<int32_t> robeJobsAsked;
  int32_t doramOffset[2] = {0, 0};
  mutable std::vector<std::array<int32_t, 3>> doramAsked;
  std::map<int32_t, int32_t> views;
  std::set<int32_t> helmRobes;
  std::set<uint32_t> highlighted;
  std::map<int32_t, float> shadowFactors;
  // Counts every call, whatever the answer, so a test can check how often the question is asked.
  mutable int helmQueries = 0;
  bool fadeOthers = false;
  int attackKind = 0;  // the weapon's attack motion kind of every character
};

class PcWorld : public ActorWorld {
 protected:
  PcWorld() {
    services.looks = &looks;
    // The fixture's level table is empty: without this every actor of level 0
    // would count as having reached the top level and show its aura.
    client.auraOff = true;
  }
  // The world takes ownership, so the returned pointer is only for access and must not be deleted.
  // It is read before the move, which leaves pc null, and the gid is set before the world receives
  // the actor.
  CPc* AddPc(int32_t gid) {
    auto pc = std::make_unique<CPc>(Context());
    pc->gid = gid;
    CPc* raw = pc.get();
    world->AddActor(std::move(pc));
    return raw;
  }
  FakeLooks looks;
};

}  // namespace actortest
