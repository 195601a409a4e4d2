// Component lookups by type: a final type is matched by its exact type, any other type through
// its place in the type tree, and both must find the same components (including a final type
// whose Component base is not its first base, whose pointer must be adjusted).
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

class Shape : public Component {
  PG_COMPONENT(Shape)
};
class Circle final : public Shape {
  PG_COMPONENT(Circle)
};
class Square final : public Shape {
  PG_COMPONENT(Square)
};
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
class Badge final : public Tagged, public Component {
  PG_COMPONENT(Badge)
};
class Plain final : public Component {
  PG_COMPONENT(Plain)
};
// Declares no type of its own: it goes by its base's name.
class Ring : public Shape {};

TEST(GetComponentTest, FinalAndOpenTypesFindTheSameComponents) {
  World world;
  GameObject* object = world.CreateObject("Shapes");
  Square* square = object->AddComponent<Square>();
  Badge* badge = object->AddComponent<Badge>();
  Circle* circle = object->AddComponent<Circle>();

  EXPECT_EQ(object->GetComponent<Circle>(), circle);
  EXPECT_EQ(object->GetComponent<Square>(), square);
  EXPECT_EQ(object->GetComponent<Shape>(), square);  // the first of its kind
  Badge* found = object->GetComponent<Badge>();
  ASSERT_EQ(found, badge);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->tag, 7);
  EXPECT_EQ(object->GetComponent<Tagged>(), static_cast<Tagged*>(badge));
  EXPECT_EQ(object->GetComponent<Plain>(), nullptr);

  std::vector<Shape*> shapes;
  object->GetComponents(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{square, circle}));
  std::vector<Circle*> circles;
  object->GetComponents(circles);
  EXPECT_EQ(circles, (std::vector<Circle*>{circle}));
}

// Answers about open types are kept by class: asking across objects of different classes in
// turn must never hand one class's answer to another.
TEST(GetComponentTest, OpenTypeAnswersStayWithTheirClass) {
  World world;
  GameObject* round = world.CreateObject("Round");
  Circle* circle = round->AddComponent<Circle>();
  GameObject* flat = world.CreateObject("Flat");
  flat->AddComponent<Plain>();
  Badge* badge = flat->AddComponent<Badge>();
  GameObject* ringed = world.CreateObject("Ringed");
  ringed->AddComponent<Plain>();
  Ring* ring = ringed->AddComponent<Ring>();
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(round->GetComponent<Shape>(), circle);
    EXPECT_EQ(flat->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(ringed->GetComponent<Shape>(), ring);
    EXPECT_EQ(ringed->GetComponent<Ring>(), ring);
    EXPECT_EQ(round->GetComponent<Ring>(), nullptr);
    EXPECT_EQ(flat->GetComponent<Tagged>(), static_cast<Tagged*>(badge));
    EXPECT_EQ(ringed->GetComponent<Circle>(), nullptr);
  }
  EXPECT_EQ(ring->TypeName(), "Shape");
}

}  // namespace
}  // namespace pigmenta
