#pragma once
// A location built in code over a real camera, input system and event system, driven by
// synthetic mouse and finger events one frame at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SyntheticInput.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/tutorial/TutorialController.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/world/AreaLocationView.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"

namespace tt::test {

// One at a time: it resets the engine when it starts and ends.
class LocationStage {
public:
    static constexpr float kWidth = 720, kHeight = 1280;

    LocationStage() {
        Reset();
        input.SetScreenSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        Camera::SetScreenSize({kWidth, kHeight});
        Canvas::SetScreen({kWidth, kHeight});
        GameObject* cameraObject = GameObject::Create("Main Camera");
        camera = &cameraObject->AddComponent<Camera>();
        camera->SetOrthographicSize(10);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    ~LocationStage() { Reset(); }
    LocationStage(const LocationStage&) = delete;
    LocationStage& operator=(const LocationStage&) = delete;

    static void Reset() {
        SceneManager::Reset();
        MainThreadDispatcher::Clear();
        Time::Reset();
        Time::SetFixedStep(16);
    }

    // The root of a location (inactive until Activate) with bounds and an object set.
    GameObject* NewLocation(Vec2 boundsSize, Vec2 boundsCenter = {0, 0}) {
        root = GameObject::Create("Location");
        root->SetActive(false);
        GameObject* bounds = GameObject::Create("Bounds", root);
        bounds->GetTransform().SetLocalPosition(boundsCenter);
        area = &bounds->AddComponent<AreaLocationView>();
        area->size = boundsSize;
        objects = &GameObject::Create("Objects", root)->AddComponent<LocationObjects>();
        return root;
    }

    // A hidden object: a square collider of half-size `half`, drawn at `order`.
    HiddenLocationObject& AddObject(const std::string& name, Vec2 position, float half, int order,
                                    GameObject* parent = nullptr, int id = 1) {
        GameObject* o = GameObject::Create(name, parent ? parent : &objects->GetGameObject());
        o->GetTransform().SetLocalPosition(position);
        HiddenLocationObject& hidden = o->AddComponent<HiddenLocationObject>();
        hidden.SetId(id);
        o->AddComponent<PolygonCollider2D>().SetPoints(
            {{-half, -half}, {half, -half}, {half, half}, {-half, half}});
        o->AddComponent<SpriteRenderer>().SetSortingOrder(order);
        return hidden;
    }

    Location& Activate(float maxZoom = 8, float minZoom = 4, bool fit = false) {
        location = &root->AddComponent<Location>();
        location->maxZoom = maxZoom;
        location->minZoom = minZoom;
        location->isCanZoom = true;
        location->isFitCamera = fit;
        location->locationBound = area;
        location->locationObjects = objects;
        location->Construct(nullptr, nullptr, &input);
        root->SetActive(true);
        selecting = location->SubscribeSelect([this](HiddenLocationObject& o, bool) {
            selected.push_back(&o);
            return true;
        });
        Frame(2);  // Start: the camera is taken over
        return *location;
    }

    // One frame with these events.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            input.BeginFrame();
            World::RunFrame(0);
        }
    }
    void Send(const SDL_Event& e) { input.HandleEvent(e); }
    void MouseDown(Vec2 p) { Send(synthetic::MouseButton(true, p)), Frame(); }
    void MouseMove(Vec2 p) { Send(synthetic::MouseMove(p)), Frame(); }
    void MouseUp(Vec2 p) { Send(synthetic::MouseButton(false, p)), Frame(); }
    void FingerDown(int f, Vec2 p) { Send(synthetic::FingerDown(f, p, input)), Frame(); }
    void FingerMove(int f, Vec2 p) { Send(synthetic::FingerMove(f, p, input)), Frame(); }
    void FingerUp(int f, Vec2 p) { Send(synthetic::FingerUp(f, p, input)), Frame(); }

    // The screen point of a world point.
    Vec2 Screen(Vec2 world) const { return camera->WorldToScreenPoint(world); }

    InputSystem input;
    Camera* camera = nullptr;
    GameObject* root = nullptr;
    AreaLocationView* area = nullptr;
    LocationObjects* objects = nullptr;
    Location* location = nullptr;
    std::vector<HiddenLocationObject*> selected;
    ScopedConnection selecting;
};

// Tests build a stage per case: LocationStage s; s.NewLocation(...); ...
class LocationFixture : public ::testing::Test {};

}  // namespace tt::test
