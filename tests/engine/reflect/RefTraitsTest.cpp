// Reference fields outside and inside a resolver: the forms they accept, where the
// resolver stores them, and that a list failing part-way leaves nothing queued into it.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"

namespace {

using namespace pigmenta;

// Queues references by id and stores them into the queued slots on demand.
class FakeResolver final : public ReferenceResolver {
 public:
  // Nothing is stored yet: the slot's address and the ID wait until StoreAll. Returning true tells
  // the reader that the value was accepted.
  bool Resolve(const Json& value, void* slot, AssignReference assign, std::string_view, ReadContext&) override {
    queued.push_back({slot, assign, value.at("ref").get<int>()});
    return true;
  }
  // Together with ForgetAfter this forms a mark and a rollback: the count taken before a list is
  // read is the length to cut back to if the list fails.
  size_t QueuedCount() const override { return queued.size(); }
  void ForgetAfter(size_t count) override { queued.resize(count); }
  // IDs index straight into targets, so the vector must cover every queued ID.
  void StoreAll(const std::vector<Object*>& targets) {
    for (const Queued& q : queued) q.assign(q.slot, targets[static_cast<size_t>(q.id)]);
  }

  struct Queued {
    // Must stay valid until StoreAll, so a container may not move its elements once their slots
    // are queued.
    void* slot;
    AssignReference assign;
    int id;
  };
  std::vector<Queued> queued;
};

struct Links {
  Ref<GameObject> One;
  std::vector<Ref<GameObject>> Many;
  std::array<Ref<GameObject>, 2> Pair;
  std::optional<Ref<GameObject>> Maybe;
};
PG_REFLECT(Links, PG_FIELD(One), PG_FIELD(Many), PG_FIELD(Pair), PG_FIELD(Maybe))

TEST(RefTraits, OutsideATemplateReferencesAreRefusedButNullEmpties) {
  World world;
  Links links;
  links.One = world.CreateObject("Kept");
  LogCapture log;
  FromJson(Json::parse(R"({"One": {"ref": 1}})"), links);
  EXPECT_TRUE(log.Contains("[Warning] Links.One: a reference can only be read inside a template"));
  // A refused reference leaves the field as it was; of the three reads here only the explicit null
  // empties it.
  EXPECT_TRUE(links.One);
  FromJson(Json::parse(R"({"One": 3})"), links);
  EXPECT_TRUE(log.Contains("[Warning] Links.One: expected a reference {\"ref\": ID} or null, got 3"));
  FromJson(Json::parse(R"({"One": null})"), links);
  EXPECT_FALSE(links.One);
}

TEST(RefTraits, ResolverStoresIntoTheFieldsWhereTheyEndedUp) {
  World world;
  const std::vector<Object*> targets = {world.CreateObject("A"), world.CreateObject("B"), world.CreateObject("C")};
  Links links;
  FakeResolver resolver;
  ReadContext context("Links", {}, &resolver);
  TypeInfoOf<Links>().Read(
      &links, Json::parse(R"({"One": {"ref": 2}, "Many": [{"ref": 0}, null, {"ref": 1}],
                              "Pair": [{"ref": 1}, {"ref": 0}], "Maybe": {"ref": 2}})"),
      context);
  // Runs after the whole read, when the list, pair and optional have reached their final storage.
  // A slot pointing into a temporary would miss the fields checked below.
  resolver.StoreAll(targets);
  EXPECT_EQ(links.One.Get(), targets[2]);
  ASSERT_EQ(links.Many.size(), 3u);
  EXPECT_EQ(links.Many[0].Get(), targets[0]);
  // A null in a list keeps its place as an empty reference and does not shift the elements after
  // it.
  EXPECT_FALSE(links.Many[1]);
  EXPECT_EQ(links.Many[2].Get(), targets[1]);
  EXPECT_EQ(links.Pair[0].Get(), targets[1]);
  EXPECT_EQ(links.Pair[1].Get(), targets[0]);
  ASSERT_TRUE(links.Maybe.has_value());
  EXPECT_EQ(links.Maybe->Get(), targets[2]);
}

TEST(RefTraits, ListThatFailsPartWayForgetsWhatItQueued) {
  World world;
  Links links;
  FakeResolver resolver;
  ReadContext context("Links", {}, &resolver);
  LogCapture log;
  // Four references are valid on their own: two in Many, one in Pair, and One. "x" and 7 spoil
  // their containers, so three of the four must be dropped again.
  TypeInfoOf<Links>().Read(&links, Json::parse(R"({"Many": [{"ref": 0}, {"ref": 1}, "x"],
                                                   "Pair": [{"ref": 0}, 7], "One": {"ref": 0}})"),
                           context);
  // Only "One" is left: the list and the pair were thrown away with their references.
  ASSERT_EQ(resolver.queued.size(), 1u);
  EXPECT_EQ(resolver.queued[0].slot, &links.One);
  EXPECT_TRUE(links.Many.empty());
  EXPECT_EQ(log.Count("expected a reference"), 2);
}

}  // namespace
