#pragma once
// The loading scene: a background and a progress bar while the start-up services (trusted time,
// texts, remote configuration) answer or time out, then the game scene is loaded additively;
// once the game scene shows its first screen (isDone) the bar fills, the loading scene fades out
// and unloads itself.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "screencore/ui/LoadingSetup.h"

namespace tt {

template <typename T>
class FieldTable;
class Camera;
class GameObject;
class Graphic;
class Image;
class StartupServices;
class Text;

class Loading : public Component {
public:
    static void Describe(FieldTable<Loading>& table);

    // Set by the game scene's bootstrap when its first screen is shown.
    static bool isDone;

    Loading();
    ~Loading() override;
    void Construct(LoadingSetup& setup);

    std::vector<GameObject*> backs;
    Text* loadingText = nullptr;
    Image* fillImage = nullptr;
    Graphic* topImage = nullptr;
    GameObject* progress = nullptr;

    // Animates the shown progress to endValue (0..100) over `time` seconds, linearly.
    Tween ToProgress(float endValue, float time);
    float CurrentProgress() const { return currentProgress_; }
    // Real milliseconds since the process started (for the start-up timings in the log).
    static std::int64_t MsSinceProgramStart();
    // The percentage text for a progress value: rounded half to even, then "%".
    static std::string ProgressText(float value);

    bool IsInitConfig() const;
    bool IsInitLang() const;
    bool IsInitTime() const;
    // The chosen background (null without backs).
    GameObject* Background() const { return backLoad_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetProgress(float value);
    void StartPlatform();
    void CreateTime();
    Routine LoadGameScene();
    std::int64_t NowMs() const;
    void PaceToRealTime();

    LoadingSetup* setup_ = nullptr;
    std::unique_ptr<StartupServices> services_;
    GameObject* backLoad_ = nullptr;
    float currentProgress_ = 0;
    Tween progressTween_;
    bool isGameSceneLoaded_ = false;
    ConnectionSet timeAnswer_;  // the first answer of the time service releases it
    std::chrono::steady_clock::time_point paceStart_;
    std::int64_t paceFrames_ = 0;
};

}  // namespace tt
