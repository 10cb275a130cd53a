/*
 * Tests templates, JSON files that describe a tree of objects with components, from loading
 * through to instantiation. The fixture writes a small asset folder with an atlas and a cat
 * template, and opens an asset database on it. Loading checks the file and resolves the assets it
 * names; Instantiate then builds the objects, sets their fields and injects services from the
 * container before they wake. The tests inspect the built tree, or collect the messages that a
 * faulty file produces.
 */
#include "engine/templates/Template.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/TemplateScenes.h"

namespace tt {
namespace {
namespace fs = std::filesystem;

// A service bound in the container; a Probe that receives it shows that injection took place.
struct Greeter {
    std::string greeting = "hello";
};

struct Walk {
    bool isMove = false;
    float speed = 0;
    GameObject* startPoint = nullptr;
    // A struct used as a field has a table of its own, so its members appear as a nested JSON
    // object and in messages as a path such as walk.startPoint.
    static void Describe(FieldTable<Walk>& t) {
        t.Field("isMove", &Walk::isMove);
        t.Field("speed", &Walk::speed);
        t.Field("startPoint", &Walk::startPoint);
    }
};

// A component with one field of each kind, recording what it saw when it woke.
class Probe : public Component {
public:
    // Ties JSON names to members. The member's type decides how the text is read: a component or
    // object pointer takes a path in the tree, while a template or AssetRef takes an asset path.
    static void Describe(FieldTable<Probe>& t) {
        t.Field("count", &Probe::count);
        t.Field("label", &Probe::label);
        t.Field("camera", &Probe::camera);
        t.Field("target", &Probe::target);
        t.Field("renderers", &Probe::renderers);
        t.Field("walk", &Probe::walk);
        t.Field("prefab", &Probe::prefab);
        t.Field("artwork", &Probe::artwork);
    }
    // The parameter type tells the container what to supply. It runs before Awake, so Awake may
    // already use the pointer.
    void Construct(Greeter& g) { greeter = &g; }

    int count = 0;
    std::string label;
    Camera* camera = nullptr;
    GameObject* target = nullptr;
    std::vector<SpriteRenderer*> renderers;
    Walk walk;
    std::shared_ptr<const Template> prefab;
    // Keeps path and sprite name only. The file must exist when the template is loaded, as the
    // "missing lazy asset" case shows.
    AssetRef artwork;
    Greeter* greeter = nullptr;
    // Stays -1 until Awake runs, which sets an object that never woke apart from one that woke
    // with count 0.
    int countAtAwake = -1;
    bool injectedAtAwake = false;

protected:
    void Awake() override {
        countAtAwake = count;
        injectedAtAwake = greeter != nullptr;
    }
};

class TemplateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs once per test on a global registry, so registering the same type again under the
        // same name has to be accepted.
        ComponentRegistry::Global().Register<Probe>("Probe");
        // Process id and test name keep parallel runs out of each other's folders; the removal
        // below clears what an aborted run may have left.
        root_ = fs::temp_directory_path() / ("tt-templates-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "atlases");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        IMG_SavePNG(s, (root_ / "atlases/shapes.png").string().c_str());
        SDL_FreeSurface(s);
        // Both sprites are 16 pixels at 16 pixels per unit, so one world unit wide. Only the
        // triangle has an outline, and its three points are what the collider test counts.
        Write("atlases/shapes.json", R"({"texture": "shapes.png", "width": 32, "height": 16, "sprites": {
            "box": {"x": 0, "y": 0, "w": 16, "h": 16, "ppu": 16},
            "tri": {"x": 16, "y": 0, "w": 16, "h": 16, "ppu": 16, "outline": [[0, 16], [16, 16], [8, 0]]}}})");
        Write("templates/cat.json",
              R"({"name": "Cat", "components": [{"type": "Probe", "count": 1, "label": "cat"}],
            "children": [{"name": "View", "components": [{"type": "SpriteRenderer", "sprite": "atlases/shapes.json#tri", "order": 1},
                                                         {"type": "PolygonCollider2D"}]}]})");
        // Nothing is looked at on this surface; it is there because a renderer needs a target and
        // textures need a renderer.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        db_ = std::make_unique<AssetDatabase>(std::vector<fs::path>{root_});
        db_->SetRenderer(renderer_);
        // Binds the fixture's own object. It is declared before the container and therefore
        // destroyed after it.
        container_.BindInstance(greeter_);
    }
    void TearDown() override {
        // The database goes before the renderer, since textures it has loaded depend on that
        // renderer, and the renderer before the surface it draws into.
        EngineFixture::TearDown();
        db_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        fs::remove_all(root_);
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be loaded right away.
        std::ofstream(root_ / path) << text;
    }
    // The problems reported for a template, or one line "loaded" when there were none.
    std::vector<std::string> Problems(const std::string& json) {
        // Each call overwrites the same file, so every message starts with the same path. A failed
        // load must leave nothing behind that a later call would get instead of the new text.
        Write("templates/t.json", json);
        try {
            db_->Load<Template>("templates/t.json");
        } catch (const TemplateError& e) {
            // This exception carries a list with one entry per problem; the handler below turns
            // any other runtime error into a list of one.
            return e.Problems();
        } catch (const std::runtime_error& e) {
            return {e.what()};
        }
        return {"loaded"};
    }

    fs::path root_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<AssetDatabase> db_;
    Greeter greeter_;
    Container container_;
};

TEST_F(TemplateTest, BuildsTheTreeSetsFieldsResolvesReferencesAndInjectsBeforeAwake) {
    // The root's Probe refers to objects that are described further down, so references can only
    // be resolved once the whole tree exists. Paths start below the root: "Shelf/Cup" is the Cup
    // inside the Shelf.
    Write("templates/room.json", R"({
      "name": "Room",
      "transform": {"position": [1, 2], "rotation": 90, "scale": [2, 2], "z": -1},
      "components": [{"type": "Probe", "count": 7, "label": "room", "camera": "Eye", "target": "Shelf/Cup",
                      "renderers": ["Shelf/Cup", "Cat/View"], "prefab": "templates/cat.json",
                      "artwork": "atlases/shapes.json#box",
                      "walk": {"isMove": true, "speed": 1.5, "startPoint": "Shelf"}}],
      "children": [
        {"name": "Eye", "components": [{"type": "Camera", "orthographicSize": 3}]},
        {"name": "Shelf", "active": false, "children": [
          {"name": "Cup", "components": [{"type": "SpriteRenderer", "sprite": "atlases/shapes.json#box",
                                          "color": "#ff000080", "sortingLayer": "UI", "flipX": true}]}]},
        {"template": "templates/cat.json", "transform": {"position": [5, 0]},
         "overrides": {"": {"Probe": {"count": 2, "target": "Eye"}}, "View": {"SpriteRenderer": {"order": 9}}}}
      ]})");
    std::shared_ptr<Template> room = db_->Load<Template>("templates/room.json");
    // Room, Eye, Shelf and Cup, plus Cat and View from the nested template.
    EXPECT_EQ(room->ObjectCount(), 6u);
    GameObject* made = room->Instantiate(&container_);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Room");
    EXPECT_EQ(made->GetTransform().LocalPosition(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(made->GetTransform().LocalRotation(), 90);
    EXPECT_FLOAT_EQ(made->GetTransform().LocalZ(), -1);

    Probe* probe = made->GetComponent<Probe>();
    EXPECT_EQ(probe->countAtAwake, 7);    // fields were set before Awake
    EXPECT_TRUE(probe->injectedAtAwake);  // and Construct had run
    EXPECT_EQ(probe->label, "room");
    // The path names an object, but the field's type is Camera, so the component on that object is
    // what gets stored.
    EXPECT_EQ(probe->camera, made->Find("Eye")->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(probe->camera->OrthographicSize(), 3);
    EXPECT_EQ(probe->target, made->Find("Shelf/Cup"));
    ASSERT_EQ(probe->renderers.size(), 2u);
    // The path leads through the nested template, whose objects are ordinary members of the outer
    // tree.
    EXPECT_EQ(probe->renderers[1], made->Find("Cat/View")->GetComponent<SpriteRenderer>());
    EXPECT_TRUE(probe->walk.isMove);
    EXPECT_FLOAT_EQ(probe->walk.speed, 1.5f);
    EXPECT_EQ(probe->walk.startPoint, made->Find("Shelf"));
    // The field shares the template that the database holds instead of a second copy.
    EXPECT_EQ(probe->prefab, db_->Find<Template>("templates/cat.json"));
    // The text is split at the "#" into the file and the name within it.
    EXPECT_EQ(probe->artwork, (AssetRef{"atlases/shapes.json", "box"}));

    SpriteRenderer* cup = made->Find("Shelf/Cup")->GetComponent<SpriteRenderer>();
    // The last two hex digits are alpha: 0x80 is 128.
    EXPECT_EQ(cup->GetColor(), (Color{255, 0, 0, 128}));
    EXPECT_EQ(cup->SortingLayer(), SortingLayers::IdOf("UI"));
    EXPECT_TRUE(cup->FlipX());
    EXPECT_FALSE(made->Find("Shelf")->ActiveSelf());

    // The nested cat: its own fields, then the outer overrides; references in an override are
    // paths of the outer template.
    GameObject* cat = made->Find("Cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->GetTransform().LocalPosition(), (Vec2{5, 0}));
    EXPECT_EQ(cat->GetComponent<Probe>()->count, 2);
    // The override names count and target only, so the label keeps the value from the cat's own
    // file.
    EXPECT_EQ(cat->GetComponent<Probe>()->label, "cat");
    // The cat has no Eye of its own, so this path can only have been looked up in Room.
    EXPECT_EQ(cat->GetComponent<Probe>()->target, made->Find("Eye"));
    // The cat's file says 1 and the outer override 9, and the outer one wins.
    EXPECT_EQ(made->Find("Cat/View")->GetComponent<SpriteRenderer>()->SortingOrder(), 9);
    // A collider without points takes the sprite's outline.
    EXPECT_EQ(made->Find("Cat/View")->GetComponent<PolygonCollider2D>()->Points().size(), 3u);
}

TEST_F(TemplateTest, AnInactiveRootIsBuiltButNotWoken) {
    Write("templates/hidden.json",
          R"({"name": "Hidden", "active": false, "components": [{"type": "Probe", "count": 3}]})");
    GameObject* made = db_->Load<Template>("templates/hidden.json")->Instantiate(&container_);
    EXPECT_FALSE(made->ActiveSelf());
    // The component exists although its object is inactive; only Awake is put off.
    EXPECT_EQ(made->GetComponent<Probe>()->countAtAwake, -1);
    made->SetActive(true);
    // Waking late still finds the field set, since the values were written when the object was
    // built.
    EXPECT_EQ(made->GetComponent<Probe>()->countAtAwake, 3);
}

TEST_F(TemplateTest, ScenesAreTemplates) {
    // The scene is called Room while its root is called Cat: the first name comes from this call,
    // the second from the file. The container is handed over so that scene objects are injected
    // too.
    TemplateScenes::Register("Room", "templates/cat.json", *db_, &container_);
    Scene& scene = SceneManager::LoadScene("Room");
    ASSERT_EQ(scene.RootCount(), 1u);
    EXPECT_EQ(scene.Root(0)->Name(), "Cat");
    EXPECT_TRUE(scene.Root(0)->GetComponent<Probe>()->injectedAtAwake);
}

TEST_F(TemplateTest, ErrorsNameFileObjectAndField) {
    struct Case {
        const char* what;
        std::string json;
        std::string expected;  // a part of the first problem
    };
    // These files are loaded but never instantiated, so dangling references and missing assets
    // must be found while loading. Positions are part of the message: the second point of a
    // polygon is reported as "points[1]".
    const Case cases[] = {
        {"unknown member", R"({"name": "A", "childs": []})",
         R"(templates/t.json: object "/": field "childs": unknown member)"},
        {"unknown component", R"({"name": "A", "components": [{"type": "Sprite"}]})",
         "Sprite: field \"type\": unknown component type"},
        {"unknown field",
         R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Camera", "size": 3}]}]})",
         R"(object "B": Camera: field "size": unknown field of Camera)"},
        {"wrong type", R"({"name": "A", "components": [{"type": "Probe", "count": "seven"}]})",
         R"(Probe: field "count": expected a whole number, got a text "seven")"},
        {"wrong element type",
         R"({"name": "A", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1]]}]})",
         R"(field "points[1]": expected [x, y])"},
        {"bad colour", R"({"name": "A", "components": [{"type": "SpriteRenderer", "color": "red"}]})",
         "expected a colour"},
        {"unknown sorting layer",
         R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingLayer": "Top"}]})",
         "expected a sorting layer (Background, Default"},
        {"dangling object reference",
         R"({"name": "A", "components": [{"type": "Probe", "target": "Nowhere"}]})",
         R"(field "target": dangling reference: no object "Nowhere")"},
        {"reference lacking the component",
         R"({"name": "A", "children": [{"name": "B"}], "components": [{"type": "Probe", "camera": "B"}]})",
         R"(dangling reference: object "B" has no Camera)"},
        {"dangling reference in a struct",
         R"({"name": "A", "components": [{"type": "Probe", "walk": {"startPoint": "X"}}]})",
         R"(field "walk.startPoint": dangling reference)"},
        {"missing sprite",
         R"({"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "atlases/shapes.json#plum"}]})",
         R"(field "sprite": missing sprite "atlases/shapes.json#plum")"},
        {"missing atlas",
         R"({"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "atlases/none.json#a"}]})",
         "atlases/none.json: asset not found"},
        {"missing lazy asset",
         R"({"name": "A", "components": [{"type": "Probe", "artwork": "atlases/none.json#a"}]})",
         R"(field "artwork": missing asset "atlases/none.json")"},
        {"missing nested template", R"({"name": "A", "children": [{"template": "templates/dog.json"}]})",
         "templates/dog.json"},
        {"override of a missing object",
         R"({"name": "A", "children": [{"template": "templates/cat.json", "overrides": {"Tail": {}}}]})",
         R"(field "Tail": no object "Tail" in templates/cat.json)"},
        {"override of a missing component",
         R"({"name": "A", "children": [{"template": "templates/cat.json", "overrides": {"View": {"Camera": {}}}}]})",
         "the object has no Camera to override"},
        {"not JSON", R"({"name": )", "templates/t.json: not valid JSON"},
        {"nested a million deep",
         R"({"name": "A", "x": )" + std::string(1000000, '[') + std::string(1000000, ']') + "}",
         "templates/t.json: not valid JSON: nested deeper than 128 levels"},
        {"long wrong value, cut",
         R"({"name": "A", "components": [{"type": "Probe", "count": ")" + std::string(100000, 'x') +
             R"("}]})",
         R"(expected a whole number, got a text "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...)"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = Problems(c.json);
        // An assertion that stops the test, since front() on an empty list would be undefined. A
        // file that loads gives the entry "loaded", which then fails the search below.
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << c.what << ": " << problems.front();
        // Bounds the message even when the input is huge: the value of 100000 letters has to be
        // cut before it is quoted.
        EXPECT_LT(problems.front().size(), 300u) << c.what;
    }
}

TEST_F(TemplateTest, EveryProblemIsReportedAtOnce) {
    const auto problems = Problems(
        R"({"name": "A", "components": [{"type": "Probe", "count": true, "label": 5, "target": "Q"}]})");
    // One each for count and label, which have the wrong type, and for target, which names no
    // object. The first mistake must not end the check.
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(TemplateTest, AsyncLoadBringsNestedTemplatesAndArtwork) {
    // The same template is used twice; the second use is given a name of its own, so that a path
    // can tell the two apart.
    Write(
        "templates/two.json",
        R"({"name": "Two", "children": [{"template": "templates/cat.json"}, {"template": "templates/cat.json", "name": "Cat2"}]})");
    AssetRequest<Template> request = db_->LoadAsync<Template>("templates/two.json");
    // Blocks until the request is done, so that its error and result can be read below.
    db_->Wait(request.Load());
    ASSERT_FALSE(request.Failed()) << request.Error();
    // The root plus two cats of two objects each: 1 + 2 * 2 = 5.
    EXPECT_EQ(request.Result()->ObjectCount(), 5u);
    // The request named only two.json; the atlas came along because the cat's View uses a sprite
    // from it.
    EXPECT_NE(db_->Find<Atlas>("atlases/shapes.json"), nullptr);
    GameObject* made = request.Result()->Instantiate(&container_);
    EXPECT_NE(made->Find("Cat2/View"), nullptr);
}

}  // namespace
}  // namespace tt
