/*
 * Checks a dependency container that calls an object's Construct method with arguments it finds by
 * type. An argument comes from the extras passed to Instantiate, from a bound instance, from a
 * factory run on first use or from a parent container. The tests bind plain local objects and
 * compare addresses to show that references reach the very object bound. Objects can also be
 * queued for later injection, or reached through a tree of game objects.
 */
#include "engine/core/Container.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace tt {
namespace {

struct Clock {
    long now = 42;
};
struct IAudio {
    virtual ~IAudio() = default;
    virtual int Volume() const = 0;
};
struct Audio : IAudio {
    int Volume() const override { return 7; }
};
struct Ads {};

// A type of its own, so an extra of this type cannot be taken for one of the int parameters.
enum class Pack { NoAds = 101, Golds1 = 50 };

struct Purchase {
    Clock* clock = nullptr;
    const IAudio* audio = nullptr;
    Ads* ads = nullptr;
    Pack pack{};
    int first = 0, second = 0;
    // The parameter list alone tells the container what is needed: a reference must be found, a
    // pointer may stay null, and values are taken from extras or copied from bound instances.
    void Construct(Clock& c, const IAudio& a, Ads* optionalAds, Pack p, int x, int y) {
        clock = &c;
        audio = &a;
        ads = optionalAds;
        pack = p;
        first = x;
        second = y;
    }
};

struct NeedsAds {
    void Construct(Ads&) {}
};

TEST(Container, InstantiatesWithExtrasByTypeInOrderAndTheRestResolved) {
    Container c;
    Clock clock;
    Audio audio;
    c.BindInstance(clock);
    c.BindInstance<IAudio>(audio);
    // The Pack goes to the only parameter of its type, wherever it stands among the extras. The
    // two ints fill x and y in the order given.
    auto p = c.Instantiate<Purchase>(3, Pack::Golds1, 4);
    EXPECT_EQ(p->clock, &clock);
    EXPECT_EQ(p->audio->Volume(), 7);
    EXPECT_EQ(p->ads, nullptr) << "an unbound pointer parameter is null";
    EXPECT_EQ(p->pack, Pack::Golds1);
    EXPECT_EQ(p->first, 3);
    EXPECT_EQ(p->second, 4);
}

TEST(Container, ReportsWhatIsMissingOrLeftOver) {
    Container c;
    try {
        // A missing binding is a runtime_error that names the type, while the misuses below,
        // binding twice and passing a useless extra, are logic_errors.
        c.Instantiate<NeedsAds>();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Ads"), std::string::npos) << e.what();
    }
    Ads ads;
    c.BindInstance(ads);
    EXPECT_THROW(c.BindInstance(ads), std::logic_error) << "bound twice";
    // Ads is bound by now, so only the extra can be at fault: a double matches no parameter and is
    // not silently dropped.
    EXPECT_THROW(c.Instantiate<NeedsAds>(1.5), std::logic_error) << "an extra that fits no parameter";
    EXPECT_NO_THROW(c.Instantiate<NeedsAds>());
}

// Only declared in this file: the container needs no more than that.
struct OnlyDeclared;
struct NeedsDeclared {
    bool injected = false;
    OnlyDeclared* given = nullptr;
    void Construct(OnlyDeclared* maybe) {
        injected = true;
        given = maybe;
    }
};
struct NeedsDeclaredRef {
    void Construct(OnlyDeclared&) {}
};

TEST(Container, InjectsTypesThatAreOnlyDeclared) {
    Container c;
    const auto object = c.Instantiate<NeedsDeclared>();
    EXPECT_TRUE(object->injected);
    EXPECT_EQ(object->given, nullptr) << "an unbound pointer parameter is null";
    EXPECT_FALSE(c.HasBinding<OnlyDeclared>());
    try {
        c.Instantiate<NeedsDeclaredRef>();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // Only the start and end of the name are compared, because compilers spell the unnamed
        // namespace between them differently.
        EXPECT_NE(std::string(e.what()).find("no binding for tt::"), std::string::npos) << e.what();
        EXPECT_TRUE(std::string(e.what()).ends_with("::OnlyDeclared")) << e.what();
    }
}

TEST(Container, FactoryRunsOnceOnFirstResolveAndSeesTheParent) {
    Container program;
    Clock clock;
    program.BindInstance(clock);
    Container scene(&program);
    int made = 0;
    scene.BindFactory<Purchase>([&](Container& c) {
        ++made;
        auto p = std::make_unique<Purchase>();
        p->clock = &c.Resolve<Clock>();
        return p;
    });
    // Binding a factory does not run it; the first Resolve does, and the second returns the same
    // object.
    EXPECT_EQ(made, 0);
    Purchase& a = scene.Resolve<Purchase>();
    Purchase& b = scene.Resolve<Purchase>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a.clock, &clock);
    EXPECT_EQ(program.TryResolve<Purchase>(), nullptr) << "the parent does not see the child's bindings";

    // This factory asks for the type it is making. The container has to notice that, or the calls
    // would nest without end.
    scene.BindFactory<Ads>([](Container& c) {
        c.Resolve<Ads>();
        return std::make_unique<Ads>();
    });
    EXPECT_THROW(scene.Resolve<Ads>(), std::logic_error) << "a factory that needs itself";
}

TEST(Container, QueuedObjectsAreInjectedLater) {
    Container c;
    Purchase p;
    // Only the request is stored here, so p must stay alive until InjectQueued runs.
    c.QueueForInject(p);  // fails if run now: nothing is bound yet
    Clock clock;
    Audio audio;
    c.BindInstance(clock);
    c.BindInstance<IAudio>(audio);
    Pack pack = Pack::NoAds;
    c.BindInstance(pack);
    int number = 9;
    c.BindInstance(number);
    // Ads was never bound, which is no obstacle: that parameter is a pointer and may be null.
    c.InjectQueued();
    EXPECT_EQ(p.clock, &clock);
    EXPECT_EQ(p.pack, Pack::NoAds);
    EXPECT_EQ(p.first, 9);
    EXPECT_EQ(p.second, 9) << "without extras, values are copies of bound instances";
}

class Injected : public Component {
public:
    Clock* clock = nullptr;
    // Counts calls of Construct, so that an injection done twice shows even though the clock would
    // be the same.
    int injections = 0;
    void Construct(Clock& c) {
        clock = &c;
        ++injections;
    }
};

class Plain : public Component {};

class InjectTree : public EngineFixture {};

TEST_F(InjectTree, ReachesInactiveComponentsOnceBeforeTheyWake) {
    Container c;
    Clock clock;
    c.BindInstance(clock);
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    // A component without a Construct method, which the walk through the tree has to pass over.
    root->AddComponent<Plain>();
    GameObject* child = GameObject::Create("child", root);
    child->SetActive(false);
    Injected& injected = child->AddComponent<Injected>();
    c.InjectObjectTree(*root);
    // A second pass must skip what has been injected already; the count below stays at 1.
    c.InjectObjectTree(*root);
    EXPECT_EQ(injected.clock, &clock);
    EXPECT_EQ(injected.injections, 1);
}

}  // namespace
}  // namespace tt
