#pragma once
// The injection container. Services are bound by type, to an existing instance or to a factory
// that makes the instance on the first Resolve. A class that wants services declares one method
//
//   void Construct(GamePlayer& player, AudioManager& audio, IAds* ads);
//
// and the container deduces the parameter types: a reference must be bound (else an error names the
// type), a pointer is null when unbound. Instantiate<T>(extras...) builds a T and calls its Construct,
// taking each parameter from the extra arguments of that type first (in order), then from the bindings.
//
// Components that declare Construct are found by InjectObjectTree. To let Awake see its services,
// build an object tree inactive, inject it, then activate it.
//
// Services are known by a TypeKey, which a type that is only declared has too: a header declaring
// Construct(GamePlayer&) needs no more than `class GamePlayer;`, and neither does the code that adds
// or injects the object.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tt {

class Component;
class GameObject;

template <typename T>
concept HasConstruct = requires {
    &T::Construct;
};

// A readable name of a type for error messages.
std::string TypeName(const std::type_info& type);

// What the container knows a type by: the address of a variable of the type's own, which exists for
// a type that is only declared (typeid needs a complete type, and the type_info of a pointer to an
// incomplete type is not one object across files on every platform). cv-qualifiers are dropped.
class TypeKey {
public:
    template <typename T>
    static TypeKey Of() {
        using U = std::remove_cv_t<T>;
        return TypeKey(&Tag<U>::id, &NameOf<U>);
    }
    bool operator==(const TypeKey& other) const { return id_ == other.id_; }
    // As the compiler spells it: "tt::GamePlayer".
    std::string Name() const { return name_(); }

    struct Hash {
        std::size_t operator()(const TypeKey& key) const { return std::hash<const void*>{}(key.id_); }
    };

private:
    template <typename T>
    struct Tag {
        static constexpr char id = 0;
    };
    template <typename T>
    static std::string NameOf() {
        return NameInSignature(__PRETTY_FUNCTION__);
    }
    // The T of "... NameOf() [with T = tt::GamePlayer; ...]" (or "[T = tt::GamePlayer]").
    static std::string NameInSignature(std::string_view signature);

    TypeKey(const void* id, std::string (*name)()) : id_(id), name_(name) {}
    const void* id_;
    std::string (*name_)();
};

class Container {
public:
    // Types not bound here are looked up in the parent (a scene's container over the program's).
    explicit Container(Container* parent = nullptr) : parent_(parent) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Binding a type twice is an error (std::logic_error naming the type).
    template <typename T>
    void BindInstance(T& instance) {
        Add(TypeKey::Of<T>(), Binding{&instance, nullptr, nullptr});
    }

    // The factory runs once, on the first Resolve; the container owns what it makes.
    template <typename T>
    void BindFactory(std::function<std::unique_ptr<T>(Container&)> factory) {
        Binding binding;
        binding.factory = [factory = std::move(factory)](Container& c) -> std::shared_ptr<void> {
            return std::shared_ptr<T>(factory(c));
        };
        Add(TypeKey::Of<T>(), std::move(binding));
    }

    template <typename T>
    void Unbind() {
        bindings_.erase(TypeKey::Of<T>());
    }

    template <typename T>
    bool HasBinding() const {
        return FindBinding(TypeKey::Of<T>()) != nullptr;
    }

    // Throws std::runtime_error naming the type when nothing is bound.
    template <typename T>
    T& Resolve() {
        if (T* found = TryResolve<T>()) return *found;
        throw std::runtime_error("no binding for " + TypeKey::Of<T>().Name());
    }

    template <typename T>
    T* TryResolve() {
        return static_cast<T*>(Get(TypeKey::Of<T>()));
    }

    // Builds a T (default-constructed) and injects it.
    template <typename T, typename... Extra>
    std::unique_ptr<T> Instantiate(Extra&&... extra) {
        static_assert(HasConstruct<T> || sizeof...(Extra) == 0,
                      "extra arguments need a Construct(...) method to go to");
        auto object = std::make_unique<T>();
        if constexpr (HasConstruct<T>) Inject(*object, std::forward<Extra>(extra)...);
        return object;
    }

    // Calls object.Construct(...) with its parameters resolved (extras first). Every extra argument
    // must match a parameter, else std::logic_error.
    template <typename T, typename... Extra>
    void Inject(T& object, Extra&&... extra) {
        std::tuple<std::decay_t<Extra>...> stored{std::forward<Extra>(extra)...};
        std::vector<ExtraArg> extras = ListExtras(stored, std::index_sequence_for<Extra...>{});
        CallConstruct(object, &T::Construct, std::span<ExtraArg>(extras));
        for (const ExtraArg& e : extras) {
            if (!e.used) {
                throw std::logic_error("extra argument of type " + e.type.Name() +
                                       " matches no parameter of " + TypeName(typeid(T)) + "::Construct");
            }
        }
    }

    // Remembers an object to inject by InjectQueued (objects that need each other's bindings first).
    template <typename T>
    void QueueForInject(T& object) {
        queue_.push_back([this, &object] { Inject(object); });
    }
    void InjectQueued();

    // Calls Construct on every component in the tree (inactive ones too) that declares one and
    // was not injected yet.
    void InjectObjectTree(GameObject& root);

    // Used by GameObject::AddComponent for types with a Construct method.
    template <typename T>
    static void InjectComponent(Component& component, Container& container) {
        container.Inject(static_cast<T&>(component));
    }

private:
    struct Binding {
        void* instance = nullptr;
        std::function<std::shared_ptr<void>(Container&)> factory;
        std::shared_ptr<void> owned;
        bool creating = false;
    };
    struct ExtraArg {
        TypeKey type;
        void* value;
        bool used = false;
    };

    void Add(TypeKey key, Binding binding);
    const Binding* FindBinding(TypeKey key) const;
    void* Get(TypeKey key);

    template <typename Tuple, std::size_t... I>
    static std::vector<ExtraArg> ListExtras(Tuple& stored, std::index_sequence<I...>) {
        return {ExtraArg{TypeKey::Of<std::tuple_element_t<I, Tuple>>(), &std::get<I>(stored)}...};
    }

    static void* TakeExtra(std::span<ExtraArg> extras, TypeKey key) {
        for (ExtraArg& e : extras) {
            if (!e.used && e.type == key) {
                e.used = true;
                return e.value;
            }
        }
        return nullptr;
    }

    // A reference parameter gives a reference to the extra or the bound service; a pointer
    // parameter gives the extra pointer, the bound service or null; a value parameter is a copy.
    template <typename P>
    decltype(auto) Fetch(std::span<ExtraArg> extras) {
        using V = std::remove_cvref_t<P>;
        static_assert(!std::is_rvalue_reference_v<P>,
                      "Construct parameters are references, pointers or values");
        if constexpr (std::is_pointer_v<V>) {
            void* e = TakeExtra(extras, TypeKey::Of<V>());
            return e ? *static_cast<V*>(e) : TryResolve<std::remove_cv_t<std::remove_pointer_t<V>>>();
        } else {
            if (void* e = TakeExtra(extras, TypeKey::Of<V>())) return *static_cast<V*>(e);
            return Resolve<V>();
        }
    }

    template <typename T, typename C, typename... Args>
    void CallConstruct(T& object, void (C::*construct)(Args...), std::span<ExtraArg> extras) {
        // A braced list evaluates left to right, so extras of one type go to parameters in order.
        std::tuple<Args...> args{Fetch<Args>(extras)...};
        std::apply([&](auto&... a) { (object.*construct)(a...); }, args);
    }

    Container* parent_;
    std::unordered_map<TypeKey, Binding, TypeKey::Hash> bindings_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace tt
