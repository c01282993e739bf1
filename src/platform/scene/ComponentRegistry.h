#pragma once
// Component types by name, with their fields. A type registers once:
//
//   ComponentRegistry::Get().Register<SpeedLimit>("SpeedLimit")
//       .Field("speedLimit", &SpeedLimit::speedLimit)
//       .EnumField("mode", &SpeedLimit::mode, {{"CITY", SpeedLimit::Mode::CITY}});
//
// and the scene loader, the template loader and Instantiate need nothing else for it.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace pv {

// A registered field: its name and how it is read and copied. The member it stands for is kept as
// bytes and given back its type by the functions made for it, so registering a field allocates
// nothing (an enumeration's names excepted).
struct FieldInfo {
  std::string_view name;  // a literal: fields are named by the code that registers them
  bool (*read)(const FieldInfo&, Component&, const nlohmann::json&, FieldContext&) = nullptr;
  void (*copy)(const FieldInfo&, const Component&, Component&, const CloneMap&) = nullptr;
  unsigned char member[sizeof(int FieldInfo::*)] = {};
  std::shared_ptr<const void> names;  // an enumeration's value names

  bool Read(Component& c, const nlohmann::json& j, FieldContext& ctx) const { return read(*this, c, j, ctx); }
  void Copy(const Component& from, Component& to, const CloneMap& map) const { copy(*this, from, to, map); }

  template <class T, class F>
  void SetMember(F T::*m) {
    static_assert(sizeof(m) == sizeof(member), "a data member pointer is one offset");
    std::memcpy(member, &m, sizeof(m));
  }
  template <class T, class F>
  F T::*Member() const {
    F T::*m;
    std::memcpy(&m, member, sizeof(m));
    return m;
  }
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  uint8_t callbacks = 0;
  std::unique_ptr<Component> (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(std::string_view fieldName) const;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type(type) {}

  // The name is a literal (an array, so a pointer into a passing string does not compile).
  template <class F, size_t N>
  ComponentTypeBuilder& Field(const char (&name)[N], F T::*member) {
    static_assert(!std::is_enum_v<F>,
                  "an enumeration registers through EnumField, which refuses numbers outside its set");
    FieldInfo& f = type.fields.emplace_back();
    f.name = name;
    f.SetMember(member);
    f.read = [](const FieldInfo& field, Component& c, const nlohmann::json& j, FieldContext& ctx) {
      return FieldCodec<F>::Read(j, static_cast<T&>(c).*field.Member<T, F>(), ctx);
    };
    f.copy = [](const FieldInfo& field, const Component& s, Component& d, const CloneMap& m) {
      const auto member = field.Member<T, F>();
      FieldCodec<F>::Copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, m);
    };
    return *this;
  }

  // An enum read from its name (or its number).
  template <class E, size_t N>
  ComponentTypeBuilder& EnumField(const char (&name)[N], E T::*member,
                                  std::vector<std::pair<std::string, E>> names) {
    using Names = std::vector<std::pair<std::string, E>>;
    FieldInfo& f = type.fields.emplace_back();
    f.name = name;
    f.SetMember(member);
    f.names = std::make_shared<const Names>(std::move(names));
    f.read = [](const FieldInfo& field, Component& c, const nlohmann::json& j, FieldContext& ctx) {
      const Names& names = *static_cast<const Names*>(field.names.get());
      E& out = static_cast<T&>(c).*field.Member<T, E>();
      if (j.is_string()) {
        for (const auto& [n, v] : names)
          if (n == j.get<std::string>()) return (out = v), true;
        return ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
      }
      // A number must be one of the named values, so no code meets a member the enum lacks.
      E read{};
      if (!FieldCodec<E>::Read(j, read, ctx)) return false;
      for (const auto& [n, v] : names)
        if (v == read) return (out = v), true;
      return ctx.Fail("enumeration value " + std::to_string(static_cast<int64_t>(read)) + " out of range");
    };
    f.copy = [](const FieldInfo& field, const Component& s, Component& d, const CloneMap&) {
      const auto member = field.Member<T, E>();
      static_cast<T&>(d).*member = static_cast<const T&>(s).*member;
    };
    return *this;
  }

 private:
  ComponentType& type;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();
  ComponentRegistry();

  // Registering a name again replaces its fields (idempotent registration functions).
  template <class T>
  ComponentTypeBuilder<T> Register(const std::string& name) {
    static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
    ComponentType& t = Slot(name, typeid(T));
    t.callbacks = GameObject::CallbackMask<T>();
    t.create = []() -> std::unique_ptr<Component> { return std::unique_ptr<Component>(new T()); };
    t.fields.clear();
    return ComponentTypeBuilder<T>(t);
  }

  const ComponentType* Find(const std::string& name) const;
  // The registered type of a component's dynamic type (every attached component asks once).
  const ComponentType* Find(const std::type_info& type) const;
  // Adds a component of a registered type to an object (Awake/OnEnable as for AddComponent).
  Component* Add(GameObject& object, const ComponentType& type) const;
  // Copies the registered fields of one component onto another of the same type.
  void CopyFields(const Component& from, Component& to, const CloneMap& map) const;

 private:
  ComponentType& Slot(const std::string& name, std::type_index type);
  std::vector<std::unique_ptr<ComponentType>> types;
  std::unordered_map<std::string_view, ComponentType*> byName;  // the names of `types`
  std::unordered_map<std::type_index, ComponentType*> byType;
  // Answers of Find by the address of the type's info, which is cheaper to hash than its name.
  // Emptied whenever a registration changes.
  mutable std::unordered_map<const std::type_info*, const ComponentType*> found;
};

}  // namespace pv
