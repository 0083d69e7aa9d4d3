#pragma once
// Field tables: the names under which data files set a component's values.
//
//   engine::data::Register<BoxCollider>("BoxCollider", [](engine::data::Fields<BoxCollider>& f) {
//     f.Add("size", &BoxCollider::size);
//     f.Enum("mode", &BoxCollider::mode, {{"Off", Mode::Off}, {"On", Mode::On}});
//     f.Records("items", &BoxCollider::items, [](engine::data::Fields<Item>& r) {
//       r.Add("name", &Item::name);
//     });
//     f.Add("prefab", &BoxCollider::prefab);   // TemplateRef<X>: {"template": "Name"}
//     f.Add("target", &BoxCollider::target);   // Ref<X>: {"object": "path/to/child"}
//   });
//
// Register also registers the component name with ComponentTypes. A derived class lists
// its base's fields with f.Inherit<Base>() (the base registered first).
//
// Value kinds and how they are written in JSON:
//   integers (any integral type), float, double       numbers (integers must be whole)
//   bool                                              true / false
//   std::string                                       "text"
//   Vector2 / Vector3 / Vector4                       [x, y] / [x, y, z] / [x, y, z, w]
//   Quaternion                                        Euler degrees [x, y, z] or [x, y, z, w]
//   Color                                             [r, g, b] / [r, g, b, a] or "#rrggbb(aa)"
//   enumerations                                      "Name"
//   TemplateRef<T>                                    {"template": "Name"} or null
//   Ref<T> (T a component or GameObject)              {"object": "path/to/child"} or null
//   std::shared_ptr<T> of a file kind (sounds, pictures)  "sounds/shot.wav" under content/, or null
//   plain records                                     {"field": value, ...}
//   std::vector of any of these                       [value, ...]
//
// Tables are process-wide and immutable once registered (like ComponentTypes): they describe
// C++ types, not the state of any runtime. Registering a name again replaces its table.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/data/template_ref.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/math.h"
#include "engine/runtime/ref.h"

namespace engine::data {

enum class FieldKind {
  Int,
  Float,
  Double,
  Bool,
  String,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Enum,
  List,
  Record,
  Template,
  Object,
  Asset,
};

// "int", "float", ... "list", "record", "template reference", "object reference".
const char* KindName(FieldKind kind);

class FieldTable;

// How one value is stored. A field has one; so does the element of a list.
struct ValueType {
  FieldKind kind = FieldKind::Int;

  // Int and Enum: the member's integer value, and for Int the range it holds.
  void (*setInteger)(void* value, long long v) = nullptr;
  long long (*getInteger)(const void* value) = nullptr;
  long long minimum = 0;
  long long maximum = 0;
  // Enum: the names it accepts.
  std::vector<std::pair<std::string, long long>> enumValues;

  // List: its elements.
  std::shared_ptr<const ValueType> element;
  std::size_t (*listSize)(const void* list) = nullptr;
  void (*listResize)(void* list, std::size_t size) = nullptr;
  void* (*listAt)(void* list, std::size_t index) = nullptr;
  const void* (*listAtConst)(const void* list, std::size_t index) = nullptr;

  // Record: the fields of the plain record.
  std::shared_ptr<const FieldTable> record;

  // Template and Object: the component the target must carry (null: any object).
  const ComponentType* target = nullptr;
  bool (*carries)(const GameObject& object) = nullptr;
  // Object: points the Ref at the object (or its component). False when it lacks the component.
  bool (*setObject)(void* value, GameObject* object) = nullptr;
  GameObject* (*getObject)(const void* value) = nullptr;

  // Asset: the file kind (the class a loader was registered for) and how the member takes it.
  const std::type_info* assetType = nullptr;
  void (*setAsset)(void* value, std::shared_ptr<void> asset) = nullptr;

  // "GameObject" or the registered name of the target component.
  std::string TargetName() const;
};

struct Field {
  std::string name;
  ValueType type;
  // From the owner (the component, or the record) to the member.
  void* (*access)(void* owner, const void* context) = nullptr;
  const void* context = nullptr;  // what `access` needs to find the member
  std::shared_ptr<const void> keep;  // keeps `context` alive

  void* Get(void* owner) const { return access(owner, context); }
  const void* Get(const void* owner) const { return access(const_cast<void*>(owner), context); }
};

class FieldTable {
 public:
  FieldTable(std::string name, const std::type_info& type) : name_(std::move(name)), type_(&type) {}

  const std::string& name() const { return name_; }
  const std::type_info& type() const { return *type_; }
  // Base fields first, then the class's own, in the order they were added.
  const std::vector<Field>& fields() const { return fields_; }
  const Field* Find(std::string_view name) const;
  // Read-only visit of every field (tools, tests).
  void Visit(const std::function<void(const Field&)>& visitor) const {
    for (const Field& f : fields_) visitor(f);
  }

  // The owner address of a component of this table's type (null for records).
  void* OwnerOf(Component& component) const { return fromComponent_ ? fromComponent_(&component) : nullptr; }

  // Used while the table is built.
  void AddField(Field field);
  void SetComponentCast(void* (*cast)(Component*)) { fromComponent_ = cast; }

 private:
  std::string name_;
  const std::type_info* type_;
  std::vector<Field> fields_;
  void* (*fromComponent_)(Component*) = nullptr;
};

// Files that fields name (sounds, pictures): the module that reads a kind registers how, with
// the file endings it takes. The loader returns null after logging why a file is unusable.
struct AssetLoader {
  std::string kind;                   // "sound", "picture": for error lines
  std::vector<std::string> endings;   // ".wav"
  std::shared_ptr<void> (*load)(const std::string& path) = nullptr;
};
void RegisterAssetLoader(const std::type_info& type, AssetLoader loader);
const AssetLoader* FindAssetLoader(const std::type_info& type);

// The registered tables.
const FieldTable* FindFields(std::string_view name);
const FieldTable* FindFields(const std::type_info& type);
std::vector<const FieldTable*> AllFields();

namespace detail {
void AddFieldTable(std::shared_ptr<const FieldTable> table);
void ReportFieldProblem(std::string_view table, std::string_view text);

template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {
  using Element = E;
};

template <class T>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<Ref<X>> : std::true_type {
  using Target = X;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class X>
struct IsSharedPtr<std::shared_ptr<X>> : std::true_type {
  using Target = X;
};

template <class T>
struct IsTemplateRef : std::false_type {};
template <class X>
struct IsTemplateRef<TemplateRef<X>> : std::true_type {
  using Target = X;
};

template <class I>
void SetInteger(void* value, long long v) {
  *static_cast<I*>(value) = static_cast<I>(v);
}
template <class I>
long long GetInteger(const void* value) {
  return static_cast<long long>(*static_cast<const I*>(value));
}

template <class X>
const ComponentType* TargetType() {
  if constexpr (std::is_same_v<X, GameObject>) {
    return nullptr;
  } else {
    return &ComponentTypeOf<X>();
  }
}
template <class X>
bool Carries(const GameObject& object) {
  if constexpr (std::is_same_v<X, GameObject>) {
    return true;
  } else {
    return object.GetComponent<X>() != nullptr;
  }
}
template <class X>
bool SetObject(void* value, GameObject* object) {
  auto& ref = *static_cast<Ref<X>*>(value);
  if (!object) {
    ref = nullptr;
    return true;
  }
  if constexpr (std::is_same_v<X, GameObject>) {
    ref = Ref<GameObject>(object);
  } else {
    X* component = object->GetComponent<X>();
    if (!component) return false;
    ref = Ref<X>(component);
  }
  return true;
}
template <class X>
GameObject* GetObject(const void* value) {
  X* target = static_cast<const Ref<X>*>(value)->get();
  if (!target) return nullptr;
  if constexpr (std::is_same_v<X, GameObject>) {
    return target;
  } else {
    return &target->gameObject();
  }
}

template <class V>
void FillList(ValueType& type) {
  type.kind = FieldKind::List;
  type.listSize = [](const void* list) { return static_cast<const V*>(list)->size(); };
  type.listResize = [](void* list, std::size_t size) { static_cast<V*>(list)->resize(size); };
  type.listAt = [](void* list, std::size_t i) -> void* { return &(*static_cast<V*>(list))[i]; };
  type.listAtConst = [](const void* list, std::size_t i) -> const void* {
    return &(*static_cast<const V*>(list))[i];
  };
}

template <class M>
ValueType ValueTypeOf() {
  ValueType type;
  if constexpr (std::is_same_v<M, bool>) {
    type.kind = FieldKind::Bool;
  } else if constexpr (std::is_integral_v<M>) {
    type.kind = FieldKind::Int;
    type.setInteger = &SetInteger<M>;
    type.getInteger = &GetInteger<M>;
    type.minimum = static_cast<long long>(std::numeric_limits<M>::min());
    if constexpr (std::is_unsigned_v<M> && sizeof(M) >= sizeof(long long)) {
      type.maximum = std::numeric_limits<long long>::max();
    } else {
      type.maximum = static_cast<long long>(std::numeric_limits<M>::max());
    }
  } else if constexpr (std::is_same_v<M, float>) {
    type.kind = FieldKind::Float;
  } else if constexpr (std::is_same_v<M, double>) {
    type.kind = FieldKind::Double;
  } else if constexpr (std::is_same_v<M, std::string>) {
    type.kind = FieldKind::String;
  } else if constexpr (std::is_same_v<M, Vector2>) {
    type.kind = FieldKind::Vector2;
  } else if constexpr (std::is_same_v<M, Vector3>) {
    type.kind = FieldKind::Vector3;
  } else if constexpr (std::is_same_v<M, Vector4>) {
    type.kind = FieldKind::Vector4;
  } else if constexpr (std::is_same_v<M, Quaternion>) {
    type.kind = FieldKind::Quaternion;
  } else if constexpr (std::is_same_v<M, Color>) {
    type.kind = FieldKind::Color;
  } else if constexpr (IsTemplateRef<M>::value) {
    using X = typename IsTemplateRef<M>::Target;
    type.kind = FieldKind::Template;
    type.target = TargetType<X>();
    type.carries = &Carries<X>;
  } else if constexpr (IsRef<M>::value) {
    using X = typename IsRef<M>::Target;
    static_assert(std::is_same_v<X, GameObject> || std::is_base_of_v<Component, X>,
                  "a Ref field points at a GameObject or a component");
    type.kind = FieldKind::Object;
    type.target = TargetType<X>();
    type.carries = &Carries<X>;
    type.setObject = &SetObject<X>;
    type.getObject = &GetObject<X>;
  } else if constexpr (IsSharedPtr<M>::value) {
    using X = typename IsSharedPtr<M>::Target;
    type.kind = FieldKind::Asset;
    type.assetType = &typeid(std::remove_const_t<X>);
    type.setAsset = [](void* value, std::shared_ptr<void> asset) {
      *static_cast<M*>(value) = std::static_pointer_cast<X>(asset);
    };
  } else if constexpr (IsStdVector<M>::value) {
    using E = typename IsStdVector<M>::Element;
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> cannot be a field; use std::vector<int>");
    FillList<M>(type);
    type.element = std::make_shared<ValueType>(ValueTypeOf<E>());
  } else if constexpr (std::is_enum_v<M>) {
    static_assert(!std::is_enum_v<M>, "enumerations are added with Enum(name, member, {{\"Name\", value}, ...})");
  } else {
    static_assert(IsStdVector<M>::value, "this member type cannot be a field; records are added with Record/Records");
  }
  return type;
}

template <class E>
ValueType EnumType(std::initializer_list<std::pair<const char*, E>> values) {
  ValueType type;
  type.kind = FieldKind::Enum;
  type.setInteger = &SetInteger<E>;
  type.getInteger = &GetInteger<E>;
  for (const auto& [name, value] : values) type.enumValues.emplace_back(name, static_cast<long long>(value));
  return type;
}

// A member pointer kept alive beside the field.
template <class Owner, class M, class C>
Field MakeField(std::string_view name, M C::*member, ValueType type) {
  using Pointer = M C::*;
  auto holder = std::make_shared<Pointer>(member);
  Field field;
  field.name = std::string(name);
  field.type = std::move(type);
  field.context = holder.get();
  field.keep = holder;
  field.access = [](void* owner, const void* context) -> void* {
    Pointer m = *static_cast<const Pointer*>(context);
    return &(static_cast<Owner*>(owner)->*m);
  };
  return field;
}

// A base class's field reached through a derived owner.
template <class Owner, class Base>
Field RebaseField(const Field& base) {
  struct Context {
    Field field;
  };
  auto holder = std::make_shared<Context>(Context{base});
  Field field;
  field.name = base.name;
  field.type = base.type;
  field.context = holder.get();
  field.keep = holder;
  field.access = [](void* owner, const void* context) -> void* {
    const Field& inner = static_cast<const Context*>(context)->field;
    return inner.Get(static_cast<void*>(static_cast<Base*>(static_cast<Owner*>(owner))));
  };
  return field;
}

}  // namespace detail

// What a registration function adds fields to.
template <class T>
class Fields {
 public:
  explicit Fields(FieldTable& table) : table_(table) {}

  // Numbers, bools, texts, vectors, rotations, colours, references, and lists of them.
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  Fields& Add(std::string_view name, M C::*member) {
    table_.AddField(detail::MakeField<T>(name, member, detail::ValueTypeOf<M>()));
    return *this;
  }

  // An enumeration (or a list of one) by name.
  template <class E, class C>
    requires std::is_base_of_v<C, T> && std::is_enum_v<E>
  Fields& Enum(std::string_view name, E C::*member, std::initializer_list<std::pair<const char*, E>> values) {
    table_.AddField(detail::MakeField<T>(name, member, detail::EnumType(values)));
    return *this;
  }
  template <class E, class C>
    requires std::is_base_of_v<C, T> && std::is_enum_v<E>
  Fields& Enum(std::string_view name, std::vector<E> C::*member,
               std::initializer_list<std::pair<const char*, E>> values) {
    ValueType type;
    detail::FillList<std::vector<E>>(type);
    type.element = std::make_shared<ValueType>(detail::EnumType(values));
    table_.AddField(detail::MakeField<T>(name, member, std::move(type)));
    return *this;
  }

  // A plain record (a struct with its own fields), or a list of them.
  template <class R, class C, class Describe>
    requires std::is_base_of_v<C, T>
  Fields& Record(std::string_view name, R C::*member, Describe describe) {
    table_.AddField(detail::MakeField<T>(name, member, RecordType<R>(name, describe)));
    return *this;
  }
  template <class R, class C, class Describe>
    requires std::is_base_of_v<C, T>
  Fields& Records(std::string_view name, std::vector<R> C::*member, Describe describe) {
    ValueType type;
    detail::FillList<std::vector<R>>(type);
    type.element = std::make_shared<ValueType>(RecordType<R>(name, describe));
    table_.AddField(detail::MakeField<T>(name, member, std::move(type)));
    return *this;
  }

  // Every field of a registered base class.
  template <class Base>
    requires std::is_base_of_v<Base, T>
  Fields& Inherit() {
    const FieldTable* base = FindFields(typeid(Base));
    if (!base) {
      detail::ReportFieldProblem(table_.name(), "its base class has no registered fields yet");
      return *this;
    }
    for (const Field& f : base->fields()) table_.AddField(detail::RebaseField<T, Base>(f));
    return *this;
  }

 private:
  template <class R, class Describe>
  ValueType RecordType(std::string_view name, Describe& describe) {
    auto table = std::make_shared<FieldTable>(table_.name() + "." + std::string(name), typeid(R));
    Fields<R> record(*table);
    describe(record);
    ValueType type;
    type.kind = FieldKind::Record;
    type.record = std::move(table);
    return type;
  }

  FieldTable& table_;
};

// Field table of a type without a component name (a base class or a shared record).
template <class T, class Describe>
const FieldTable& RegisterFields(std::string_view name, Describe describe) {
  auto table = std::make_shared<FieldTable>(std::string(name), typeid(T));
  if constexpr (std::is_base_of_v<Component, T>) {
    table->SetComponentCast([](Component* c) -> void* { return static_cast<T*>(c); });
  }
  Fields<T> fields(*table);
  describe(fields);
  const FieldTable& result = *table;
  detail::AddFieldTable(std::move(table));
  return result;
}

// Registers a component under `name` with its fields.
template <class T, class Describe>
  requires std::is_base_of_v<Component, T>
const ComponentType& Register(std::string_view name, Describe describe) {
  RegisterFields<T>(name, describe);
  return ComponentTypes::Register<T>(name);
}
template <class T>
  requires std::is_base_of_v<Component, T>
const ComponentType& Register(std::string_view name) {
  return Register<T>(name, [](Fields<T>&) {});
}

}  // namespace engine::data
