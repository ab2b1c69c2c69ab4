#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"

namespace sw {

class ActorAttribute;
class ActorUI;
class ActorBuff;
class ActorMove;
class ActorSkill;
class ActorRender;
class ActorCollider;

// Everything in a scene that can be touched, hit, damaged or found by position. The actor sits
// on a scene object; its seven optional components sit on that object or below it and are
// found by InitActorComponent. The registry (ActorManager) knows it under InstanceID().
// Template settings: ActorType, ActorCamp, TableID.
class ActorBase : public Component {
 public:
  // The values are fixed: other code tests them by value and by bit masks over them.
  enum class Type {
    Role = 0,
    Monster = 1,
    Grass = 2,
    Stone = 3,
    Wall = 4,
    Weapon = 5,
    Bullet = 6,
    WallVertical = 7,
    RoadSigns = 8,
    Shield = 9,
    Box = 10,
    Final = 11,
    Building = 12,
    None = 999,
  };
  enum class Camp { Friendly = 0, Enemy = 1, Neutral = 2 };
  enum class State { None = 0, Idle = 1, Hit = 2, Die = 3, GameFinish = 4 };

  // Listeners of a death, each called with the dying actor. Adding returns an id to remove it
  // by; a listener added during a call is first called by the next one, one removed is skipped.
  class DieAction {
   public:
    int Add(std::function<void(ActorBase&)> listener);
    void Remove(int id);
    void Clear() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }
    void Invoke(ActorBase& actor);
    DieAction& operator+=(std::function<void(ActorBase&)> listener) {
      Add(std::move(listener));
      return *this;
    }

   private:
    struct Listener {
      int id;
      std::function<void(ActorBase&)> fn;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
  };

  // The seven components, each optional; set by InitActorComponent.
  sw::ActorAttribute* ActorAttribute = nullptr;
  sw::ActorUI* ActorUI = nullptr;
  sw::ActorBuff* ActorBuff = nullptr;
  sw::ActorMove* ActorMove = nullptr;
  sw::ActorSkill* ActorSkill = nullptr;
  sw::ActorRender* ActorRender = nullptr;
  sw::ActorCollider* ActorCollider = nullptr;

  Type ActorType = Type::None;
  Camp ActorCamp = Camp::Friendly;
  State ActorState = State::None;
  // The row of the actor's data table it was built from; 0 when its kind has none.
  int TableID = 0;
  DieAction ActionDie;

  // The actor's own scene node.
  SceneObject& ActorNode() const { return Object(); }

  // Virtual operations, in slot order (the creation hook, OnCreate, comes first).
  // Destroys the actor's object (deferred to the end of the frame), then unregisters.
  virtual void Destroy();
  virtual void EnableShow(bool isShow);
  // The registry key: the engine's id of the actor's object; actors whose collider sits on a
  // child return that child's id instead.
  virtual int InstanceID() const;
  // Finds the seven components on the actor's object and below it, inactive ones included, and
  // points them back at this actor. Call again after the model below the actor changed.
  virtual void InitActorComponent();
  virtual void SetCamp(Camp camp);
  virtual void SetShow(bool isShow);
  virtual void ResetState() {}
  // Ignored when `state` is the current state, so a death fires once.
  virtual void SetState(State state);
  // Reacts to a new state; nothing in the base.
  virtual void DoState() {}
  // Called on every registered actor when the game clock's scale or pause changes.
  virtual void TimeScaleUpdate() {}
  virtual void SetPosition(Vec3 pos);
  virtual Vec3 GetPosition() const;
  // True without a collider component, else whether its collider takes part in physics.
  virtual bool IsCanBeAttack() const;
  // A blow of `damage` at world point `hitPoint`, dealt by something of type `actorType`.
  // A dead actor, or one that has left the fight (GameFinish), ignores it.
  virtual void BeAttack(int damage, Vec3 hitPoint, Type actorType);

  // Registers this actor in the registry under InstanceID(), or takes it out; an entry that
  // another actor has since taken over stays.
  void ManagerAdd();
  void ManagerRemove();
  // Whether the actor's object is active itself.
  bool IsActorShow() const;
  bool IsDie() const { return ActorState == State::Die; }

  // The template settings, for this class and every kind derived from it (the .cpp that
  // registers a kind includes platform/core/Reflect.h); a kind that lists settings of its own
  // calls ActorBase::Reflect(t) from its Reflect.
  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    t.Field("ActorType", &ActorBase::ActorType)
        .Field("ActorCamp", &ActorBase::ActorCamp)
        .Field("TableID", &ActorBase::TableID);
  }

 protected:
  // Registers the actor. Kinds whose registry key exists only after their model is built
  // override it and call ManagerAdd() at the end of their own initialisation.
  void OnCreate() override;
  // An actor going away leaves the registry at once when the entry under its key is its own.
  void OnDestroy() override;

 private:
  friend class ActorManager;
  int _registeredKey = 0;  // the key of the last ManagerAdd, 0 when none
};

template <>
struct EnumInfo<ActorBase::Type> {
  using E = ActorBase::Type;
  static constexpr std::array entries{
      SW_ENUM_ENTRY(E, Role),      SW_ENUM_ENTRY(E, Monster),      SW_ENUM_ENTRY(E, Grass),
      SW_ENUM_ENTRY(E, Stone),     SW_ENUM_ENTRY(E, Wall),         SW_ENUM_ENTRY(E, Weapon),
      SW_ENUM_ENTRY(E, Bullet),    SW_ENUM_ENTRY(E, WallVertical), SW_ENUM_ENTRY(E, RoadSigns),
      SW_ENUM_ENTRY(E, Shield),    SW_ENUM_ENTRY(E, Box),          SW_ENUM_ENTRY(E, Final),
      SW_ENUM_ENTRY(E, Building),  SW_ENUM_ENTRY(E, None)};
};

template <>
struct EnumInfo<ActorBase::Camp> {
  using E = ActorBase::Camp;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, Friendly), SW_ENUM_ENTRY(E, Enemy), SW_ENUM_ENTRY(E, Neutral)};
};

template <>
struct EnumInfo<ActorBase::State> {
  using E = ActorBase::State;
  static constexpr std::array entries{SW_ENUM_ENTRY(E, None), SW_ENUM_ENTRY(E, Idle), SW_ENUM_ENTRY(E, Hit),
                                      SW_ENUM_ENTRY(E, Die), SW_ENUM_ENTRY(E, GameFinish)};
};

}  // namespace sw
