/*
 * Declares plain data holders for the data tests, covering numbers, text, vectors, enums, nested
 * records, lists and references. The member initialisers are the values a field has before content
 * is applied. A new member can be set from a file only after it is also added in
 * RegisterSampleComponents.
 */
#pragma once
// Components with every kind of field, registered under test names.
#include <string>
#include <vector>

#include "engine/data/fields.h"
#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"

namespace engine::data::testing {

enum class Mode { Off, On, Auto };

struct Part {
  std::string name;
  int count = 0;
  Vector3 offset{0};
  Ref<GameObject> anchor;
};

struct Group {
  std::string title;
  std::vector<Part> parts;
  Mode mode = Mode::Off;
};

class Marker : public Component {
 public:
  int id = 0;
};

class Sample : public Component {
 public:
  int count = 0;
  unsigned char small = 0;
  long long big = 0;
  float speed = 0;
  double precise = 0;
  bool flag = false;
  std::string label;
  Vector2 size2{0};
  Vector3 size3{0};
  Vector4 size4{0};
  Quaternion turn{1, 0, 0, 0};
  Color tint;
  Mode mode = Mode::Off;
  std::vector<Mode> modes;
  std::vector<int> numbers;
  std::vector<std::string> words;
  std::vector<Vector3> points;
  std::vector<Group> groups;
  Part main;
  // The type argument limits which templates answer: one whose object has no Marker gives null
  // from Get.
  TemplateRef<Marker> prefab;
  TemplateRef<GameObject> anything;
  std::vector<TemplateRef<Marker>> prefabs;
  Ref<GameObject> target;
  Ref<Marker> marker;
  std::vector<Ref<Marker>> markers;
};

class Base : public Component {
 public:
  float health = 100;
};

class Derived : public Base {
 public:
  int armour = 0;
};

void RegisterSampleComponents();

}  // namespace engine::data::testing
