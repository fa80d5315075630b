/*
 * Starts the core and hands over to the title scene. On creation the core either removes itself as
 * a duplicate or registers its managers and waits until they are ready. InitScene polls that
 * readiness, since the services and the first scene load depend on the managers. The device
 * language is applied separately, on the core's first frame.
 */
#include "core/QMCore.h"

#include <set>

#include "core/InputManager.h"
#include "core/QMHelper.h"
#include "core/ResourceManager.h"
#include "core/SceneLoadManager.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "core/ServiceWiring.h"
#include "core/StateHooks.h"
#include "room/TriggerManager.h"

eng::Ref<QMCore> QMCore::instance;

ENG_REGISTER_COMPONENT(QMCore, eng::Component);
ENG_REGISTER_COMPONENT(GameEngine, eng::Component);
ENG_REGISTER_COMPONENT(InitScene, eng::Component);
ENG_REGISTER_COMPONENT(ManagerBase, eng::Component);

StateManager* QMCore::STATE() { return Get<StateManager>(); }
SoundManager* QMCore::SOUND() { return Get<SoundManager>(); }
InputManager* QMCore::INPUT() { return Get<InputManager>(); }
Halv::Resource::ResourceManager* QMCore::RESOURCE() { return Get<Halv::Resource::ResourceManager>(); }

// The set remembers type names for the whole run, so a lookup repeated every frame logs only once.
void QMCore::LogMissing(std::string_view type) {
    static std::set<std::string> said;
    if (said.insert(std::string(type)).second) eng::log::Warn("no {} is registered with the core; skipped", type);
}

namespace {
// Another object (not `self`) carries the tag.
bool OtherCarries(const eng::World& w, std::string_view tag, const eng::Object& self) {
    for (eng::Object* o : w.FindAllWithTag(tag, eng::FindScope::LoadedScenes))
        if (o != &self) return true;
    return false;
}
}  // namespace

void QMCore::OnCreate() {
    eng::Object& self = object();
    if (OtherCarries(world(), "GameEngine", self) || OtherCarries(world(), "GameEngineDev", self)) {
        // A second core: it goes, and so do its scene's manager objects, so
        // no second input, back-key routing or music source ever runs.
        eng::Scene* scene = self.GetScene();
        for (const char* name : {"ResourceManager", "InputManager", "SoundManager"}) {
            eng::Object* o = world().FindObject(name, eng::FindScope::LoadedScenes, true);
            // The scene test spares a manager object of the same name that belongs to another
            // scene.
            if (o && o->GetScene() == scene) eng::Destroy(o);
        }
        eng::log::Info("a core already runs; the core in scene \"{}\" removes itself", scene ? scene->Name() : "");
        eng::Destroy(&self);
        return;
    }
    eng::DontDestroyOnLoad(&self);
    // Set before CoreInit because Get() searches the managers of this instance.
    if (!instance) instance = eng::Ref<QMCore>(this);
    IsReady = false;
    CoreInit();
}

// The first three managers get new child objects; the last three must already sit on active
// objects with these names. One that is missing is logged and not registered, so the core becomes
// ready without it. Managers are waited for in this order.
void QMCore::CoreInit() {
    WireServices();
    eng::Object* self = &object();
    AddManager<StateManager>(self);
    AddManager<SceneLoadManager>(self);
    AddManager<TriggerManager>(self);
    AddManager<Halv::Resource::ResourceManager>("ResourceManager", self);
    AddManager<InputManager>("InputManager", self);
    AddManager<SoundManager>("SoundManager", self);
    StartRoutine(WaitForManagers());
}

eng::Routine QMCore::WaitForManagers() {
    // A copy, because a manager registered while this routine is suspended could move the vector's
    // storage under the loop. Such a late manager is not waited for, and one that was destroyed
    // counts as ready.
    auto list = managers_;
    for (auto& [type, m] : list) {
        eng::Ref<ManagerBase> manager = m;
        co_await eng::Until([manager] { return !manager || manager->IsReady; });
    }
    IsReady = true;
    eng::log::Info("core ready with {} managers", managers_.size());
}

void QMCore::OnFirstFrame() {
    const std::string& dev = world().platform().deviceLanguage;
    // Codes are compared whole, and whatever is neither "ja" nor "ko" gives English, so "zh" does
    // too.
    EGameLanuage lang = dev == "ja" ? EGameLanuage::Japanese : dev == "ko" ? EGameLanuage::Korean : EGameLanuage::English;
    // The options in memory take it; the file gets it with the next options write.
    if (StateManager* state = STATE()) state->userOption().currentLanguage = lang;
    QMHelper::ChangeLanguageSetting(lang);
}

void GameEngine::Init() { world().time().targetFrameRate = gameFramerate; }

eng::Routine InitScene::Run() {
    while (!QMCore::IsCoreReady()) co_await eng::NextFrame();
    // Both hooks are optional and may be empty. They and SyncInit are called before the title is
    // requested.
    auto& hooks = StateHooks::Get();
    if (hooks.initAds) hooks.initAds();
    if (hooks.initSocial) hooks.initSocial();
    if (StateManager* state = QMCore::STATE()) state->SyncInit();
    if (auto* loader = QMCore::Get<SceneLoadManager>())
        loader->SceneLoadNormal(titleSceneName, EGameFlow::Title, ESceneFadeType::None);
    else
        world().LoadScene(titleSceneName);
}
