// The layout check: every scene of the pack, and every pop-up of the HUD
// opened in turn, in the four languages at two screen sizes, looked at the
// way a player would: texts that run out of their rects, touch targets that
// half cover each other, text too faint against what is drawn behind it,
// and pictures the pack lacks. Each problem names its scene, object path,
// language and size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "harness/Pixels.h"
#include "services/LocalVideoScreen.h"
#include "ui/AccountPop.h"
#include "ui/LoginPop.h"

using namespace qmhtest;
namespace fs = std::filesystem;

namespace {

struct Finding {
    std::string scene, object, language, size, problem;
    std::string Line() const { return scene + " | " + object + " | " + language + " | " + size + " | " + problem; }
};

std::string PathOf(const eng::Object& o) {
    std::string p;
    for (const eng::Object* at = &o; at; at = at->transform().Parent()) p = "/" + at->name + p;
    return p;
}

// WCAG 2 relative luminance and contrast ratio.
double Luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double ContrastRatio(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

bool Overlap(const eng::Rect& a, const eng::Rect& b, float slack) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height && b.y + slack < a.y + a.height;
}
bool Inside(const eng::Rect& in, const eng::Rect& out, float slack) {
    return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.width <= out.x + out.width + slack &&
           in.y + in.height <= out.y + out.height + slack;
}

// The median colour of a screen box (bottom-left origin), each channel on its own.
bool Median(const Pixels& p, const eng::Rect& box, double out[3]) {
    SDL_Surface* s = p.s;
    if (!s) return false;
    int x0 = std::max(0, int(box.x)), x1 = std::min(s->w, int(box.x + box.width));
    int y0 = std::max(0, int(s->h - (box.y + box.height))), y1 = std::min(s->h, int(s->h - box.y));
    if (x1 <= x0 || y1 <= y0) return false;
    std::vector<int> ch[3];
    int step = std::max(1, int(std::sqrt(double(x1 - x0) * (y1 - y0) / 4000)));
    for (int y = y0; y < y1; y += step)
        for (int x = x0; x < x1; x += step)
            for (int c = 0; c < 3; ++c) ch[c].push_back(p.At(x, y)[c]);
    for (int c = 0; c < 3; ++c) {
        std::nth_element(ch[c].begin(), ch[c].begin() + long(ch[c].size() / 2), ch[c].end());
        out[c] = ch[c][ch[c].size() / 2] / 255.0;
    }
    return true;
}

// Where the laid-out lines of a text sit on screen: its block placed in its rect by alignment.
eng::Rect TextBox(eng::Text& t, const eng::TextBlock& b) {
    eng::Rect r = t.rectTransform()->GetRect();
    int a = static_cast<int>(t.alignment);
    int col = a % 3, row = a / 3;
    float w = std::min(b.width, r.width), h = std::min(b.height, r.height);
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
    float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    eng::Rect screen = t.rectTransform()->ScreenRect();
    float sx = r.width > 0 ? screen.width / r.width : 1, sy = r.height > 0 ? screen.height / r.height : 1;
    return {screen.x + (x - r.x) * sx, screen.y + (y - r.y) * sy, w * sx, h * sy};
}

class Checker {
public:
    Checker(eng::World& w, std::string language, fs::path dir) : w_(w), language_(std::move(language)), dir_(std::move(dir)) {}
    std::vector<Finding> findings;

    void Check(const std::string& scene, int width, int height) {
        scene_ = scene;
        size_ = std::to_string(width) + "x" + std::to_string(height);
        w_.input().screenWidth = width;
        w_.input().screenHeight = height;
        w_.StepFrames(1);
        auto* ui = w_.FindSystem<eng::UISystem>();
        if (ui) ui->UpdateLayout(w_);
        std::vector<Seen> seen = Render(ui, width, height);
        // Drawing without the texts left them out of the draw list.
        if (ui) ui->UpdateLayout(w_);
        Texts(seen);
        Touches(ui);
        OffScreen(width, height);
        Covered(ui, seen);
        Pictures();
        Contrast(seen);
    }

private:
    // A text a player sees: where its lines are, how big, and what is drawn behind it.
    struct Seen {
        eng::Text* t;
        eng::Rect box;
        float px;
        double behind[3];
        double ink[3];  // the text's colour as drawn: its most covered pixel
    };

    // Draws the frame twice, with its texts and without: a text is seen
    // where the two differ (a hidden group, a mask or a cover leaves none),
    // and the frame without texts is what each one is read against.
    std::vector<Seen> Render(eng::UISystem* ui, int width, int height) {
        std::vector<Seen> seen;
        std::vector<eng::Text*> texts = VisibleTexts(ui);
        if (texts.empty()) return seen;
        fs::path with = dir_ / "with.png", without = dir_ / "without.png";
        if (!eng::RenderWorldToPng(w_, width, height, with)) return seen;
        for (eng::Text* t : texts) t->SetEnabled(false);
        bool drawn = eng::RenderWorldToPng(w_, width, height, without);
        for (eng::Text* t : texts) t->SetEnabled(true);
        if (!drawn) return seen;
        Pixels a(with), b(without);
        if (!a.s || !b.s) return seen;
        for (eng::Text* t : texts) {
            eng::Rect r = t->rectTransform()->GetRect();
            eng::TextBlock block = t->Layout();
            eng::Rect box = TextBox(*t, block);
            float scale = r.height > 0 ? t->rectTransform()->ScreenRect().height / r.height : 1;
            int x0 = std::max(0, int(box.x)), x1 = std::min(a.s->w, int(box.x + box.width));
            int y0 = std::max(0, int(a.s->h - (box.y + box.height))), y1 = std::min(a.s->h, int(a.s->h - box.y));
            Seen s{t, box, float(t->ResolvedFontSize()) * scale, {0, 0, 0}, {0, 0, 0}};
            int most = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    int d = 0;
                    for (int c = 0; c < 3; ++c) d += std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c]));
                    if (d > most) {
                        most = d;
                        for (int c = 0; c < 3; ++c) s.ink[c] = a.At(x, y)[c] / 255.0;
                    }
                }
            // Not seen: nothing of it shows (a hidden group, a mask, something drawn over it).
            if (most > 24 && Median(b, box, s.behind)) seen.push_back(s);
        }
        return seen;
    }

    void Report(const eng::Object& o, std::string problem) {
        Finding f{scene_, PathOf(o), language_, size_, std::move(problem)};
        for (const Finding& g : findings)
            if (g.scene == f.scene && g.object == f.object && g.language == f.language && g.size == f.size && g.problem == f.problem) return;
        findings.push_back(std::move(f));
    }

    std::vector<eng::Text*> VisibleTexts(eng::UISystem* ui) {
        std::vector<eng::Text*> out;
        if (!ui) return out;
        for (const auto& g : ui->Graphics()) {
            auto* t = dynamic_cast<eng::Text*>(g.get());
            if (!t || !t->Enabled() || !t->object().ActiveInHierarchy() || t->text.empty() || t->color.a < 0.05f) continue;
            out.push_back(t);
        }
        return out;
    }

    void Texts(const std::vector<Seen>& seen) {
        for (const Seen& s : seen) {
            eng::Text* t = s.t;
            eng::Rect r = t->rectTransform()->GetRect();
            eng::TextBlock b = t->Layout();
            const float slack = 1.5f;
            if (b.width <= r.width + slack && b.height <= r.height + slack) continue;
            std::string what = fmt::format("text \"{}\" runs out of its {:.0f}x{:.0f} rect ({:.0f}x{:.0f} at {} px)",
                                           t->text.substr(0, 40), r.width, r.height, b.width, b.height, t->ResolvedFontSize());
            if (t->bestFit && t->ResolvedFontSize() <= t->minSize) what += fmt::format(": best fit needs less than its minimum {}", t->minSize);
            Report(t->object(), what);
        }
    }

    void Touches(eng::UISystem* ui) {
        if (!ui) return;
        // Elements that catch touches and answer a press, and that a touch can still reach.
        struct Target {
            eng::Graphic* g;
            eng::Object* handler;
            eng::Rect box;
        };
        std::vector<Target> targets;
        for (const auto& ref : ui->Graphics()) {
            eng::Graphic* g = ref.get();
            if (!g || !g->catchTouches || !g->Enabled() || !g->object().ActiveInHierarchy()) continue;
            eng::Object* h = eng::FindPointerHandler(&g->object(), eng::kPointerPress);
            if (!h) continue;
            eng::Rect box = g->rectTransform()->ScreenRect();
            if (box.width < 1 || box.height < 1) continue;
            // Reachable where a touch lands on it: its centre, or near the
            // middle of an edge when a neighbour covers the centre.
            const eng::Vec2 c = box.Center();
            const eng::Vec2 probes[] = {c, {box.x + box.width * 0.1f, c.y}, {box.x + box.width * 0.9f, c.y},
                                        {c.x, box.y + box.height * 0.1f}, {c.x, box.y + box.height * 0.9f}};
            bool reachable = false;
            for (eng::Vec2 p : probes) {
                eng::Graphic* top = ui->HitTest(p);
                reachable = reachable || (top && eng::FindPointerHandler(&top->object(), eng::kPointerPress) == h);
            }
            if (!reachable) continue;
            targets.push_back({g, h, box});
        }
        for (size_t i = 0; i < targets.size(); ++i)
            for (size_t j = i + 1; j < targets.size(); ++j) {
                const Target &a = targets[i], &b = targets[j];
                if (a.handler == b.handler || a.handler->transform().IsChildOf(*b.handler) || b.handler->transform().IsChildOf(*a.handler)) continue;
                if (!Overlap(a.box, b.box, 2) || Inside(a.box, b.box, 1) || Inside(b.box, a.box, 1)) continue;
                Report(a.g->object(), "touch area overlaps " + PathOf(b.g->object()) + ", neither inside the other");
            }
    }

    // A control a player can use must be on the screen whole; inside a
    // scroll view's content it may lie beyond an edge the view scrolls
    // towards (a vertical list still has to fit the width).
    void OffScreen(int width, int height) {
        struct Scrolled {
            eng::Object* content;
            bool horizontal, vertical;
        };
        std::vector<Scrolled> scrolled;
        w_.ForEachLiveComponent([&](eng::Component& c) {
            if (auto* sr = dynamic_cast<eng::ScrollRect*>(&c); sr && sr->content) scrolled.push_back({&sr->content->object(), sr->horizontal, sr->vertical});
        });
        const float slack = 2;
        w_.ForEachLiveComponent([&](eng::Component& c) {
            auto* s = dynamic_cast<eng::Selectable*>(&c);
            if (!s || !s->Enabled() || !s->object().ActiveInHierarchy() || !s->IsInteractable()) return;
            auto* rt = s->object().GetComponent<eng::RectTransform>();
            if (!rt) return;
            eng::Rect box = rt->ScreenRect();
            if (box.width < 1 || box.height < 1) return;
            bool freeX = false, freeY = false;
            for (const Scrolled& sc : scrolled)
                if (&s->object() == sc.content || s->object().transform().IsChildOf(*sc.content)) {
                    freeX = freeX || sc.horizontal;
                    freeY = freeY || sc.vertical;
                }
            bool offX = box.x < -slack || box.x + box.width > width + slack;
            bool offY = box.y < -slack || box.y + box.height > height + slack;
            if ((offX && !freeX) || (offY && !freeY))
                Report(s->object(), fmt::format("control at {:.0f},{:.0f} {:.0f}x{:.0f} runs off the {}x{} screen", box.x, height - box.y - box.height,
                                                box.width, box.height, width, height));
        });
    }

    // A text that a control of its own canvas, drawn after it, half covers:
    // the control hides part of it (a title running under a button). The
    // control's own label, or a text on the control's own panel, is meant
    // to be there; a pop-up or overlay canvas over a screen is checked on
    // its own. Only the part of the text its masks let show counts.
    void Covered(eng::UISystem* ui, const std::vector<Seen>& seen) {
        if (!ui) return;
        auto canvasOf = [](const eng::Object& o) -> const eng::Object* {
            const eng::Object* found = nullptr;
            for (const eng::Object* at = &o; at; at = at->transform().Parent())
                if (at->GetComponent<eng::Canvas>()) found = at;
            return found;
        };
        const auto& graphics = ui->Graphics();
        for (const Seen& s : seen) {
            const eng::Object& text = s.t->object();
            eng::Rect shown = s.box;
            for (const eng::Object* at = text.transform().Parent(); at; at = at->transform().Parent())
                if (at->GetComponent<eng::Mask>())
                    if (auto* rt = at->GetComponent<eng::RectTransform>()) {
                        eng::Rect m = rt->ScreenRect();
                        float x0 = std::max(shown.x, m.x), y0 = std::max(shown.y, m.y);
                        float x1 = std::min(shown.x + shown.width, m.x + m.width), y1 = std::min(shown.y + shown.height, m.y + m.height);
                        shown = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                    }
            const eng::Object* canvas = canvasOf(text);
            auto at = std::find_if(graphics.begin(), graphics.end(), [&](const auto& g) { return g.get() == s.t; });
            for (auto it = at; it != graphics.end(); ++it) {
                eng::Graphic* g = it->get();
                if (!g || g == s.t || !g->catchTouches || !g->IsActiveAndEnabled() || g->color.a < 0.05f) continue;
                eng::Object* h = eng::FindPointerHandler(&g->object(), eng::kPointerPress);
                if (!h || canvasOf(g->object()) != canvas) continue;
                if (&text == h || text.transform().IsChildOf(*h) || h->transform().IsChildOf(text) || text.transform().IsChildOf(g->object())) continue;
                if (!Overlap(shown, g->rectTransform()->ScreenRect(), 4)) continue;
                Report(text, fmt::format("text \"{}\" runs under {}", s.t->text.substr(0, 40), PathOf(g->object())));
            }
        }
    }

    void Pictures() {
        w_.ForEachLiveComponent([&](eng::Component& c) {
            if (auto* img = dynamic_cast<eng::Image*>(&c)) {
                if (!img->sprite.empty() && img->object().ActiveInHierarchy() && !img->GetSprite())
                    Report(img->object(), "picture \"" + img->sprite + "\" missing");
            } else if (auto* sr = dynamic_cast<eng::SpriteRenderer*>(&c)) {
                if (!sr->sprite.empty() && sr->object().ActiveInHierarchy() && !sr->GetSprite())
                    Report(sr->object(), "picture \"" + sr->sprite + "\" missing");
            }
        });
    }

    void Contrast(const std::vector<Seen>& seen) {
        for (const Seen& s : seen) {
            const double *bg = s.behind, *fg = s.ink;
            double ratio = ContrastRatio(Luminance(fg[0], fg[1], fg[2]), Luminance(bg[0], bg[1], bg[2]));
            double need = s.px >= 24 ? 3.0 : 4.5;
            if (ratio < need)
                Report(s.t->object(), fmt::format("text \"{}\" contrast {:.2f}:1 against its background (needs {}:1)", s.t->text.substr(0, 40), ratio, need));
        }
    }

    eng::World& w_;
    std::string language_, scene_, size_;
    fs::path dir_;
};

struct Language {
    const char* device;  // the device language the game starts in
    const char* name;
};
void PrintTo(const Language& l, std::ostream* os) { *os << l.name; }
const Language kLanguages[] = {{"ko", "Korean"}, {"en", "English"}, {"ja", "Japanese"}, {"zh", "Chinese"}};
const std::pair<int, int> kSizes[] = {{1280, 720}, {1024, 768}};

// Scenes that start the game or only hold another scene's parts.
const std::set<std::string> kNotScreens = {"Start"};

std::vector<std::string> PackScenes() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(QMH_SOURCE_DIR) / "assets" / "Scenes")) {
        std::string n = e.path().filename().string();
        if (n.size() > 11 && n.substr(n.size() - 11) == ".scene.json") {
            n = n.substr(0, n.size() - 11);
            if (!kNotScreens.count(n)) out.push_back(n);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Findings reported but not failed, with the reason; empty for a finding
// that fails the check.
std::string KnownBecause(const Finding& f) {
    // The main menu seen behind a HUD pop-up that this test opens over it:
    // dimmed under the pop-up's blocker, or (the item pop-up, which play
    // opens only in rooms) beside it.
    // A menu text under a menu control is the menu's own fault, pop-up or not.
    if (f.scene.rfind("HUDNew pop-up", 0) == 0 && f.object.rfind("/Canvas/", 0) == 0 && f.problem.find("runs under /Canvas/") == std::string::npos)
        return "main menu behind a pop-up";
    // The engine demo shows the box a missing picture draws as, on purpose.
    if (f.scene == "Demo" && f.problem == "picture \"Demo/Door\" missing") return "demo";
    return "";
}

class LayoutCheck : public ::testing::TestWithParam<Language> {};

}  // namespace

TEST_P(LayoutCheck, EveryScreenAndPopUpReadsWell) {
    const Language& lang = GetParam();
    Booted b(lang.device);
    b.ToTitle();
    Checker check(b.tw.world(), lang.name, b.tw.dataDir());
    // The HUD's pop-ups first, each alone over the main menu, before any
    // room's story starts.
    b.tw.world().LoadScene("MainMenu");
    b.tw.Seconds(1);
    GlobalUI* ui = GlobalUI::instance.get();
    ASSERT_TRUE(ui);
    for (int type = 0; type <= int(EPopUpType::HelpCenter); ++type) {
        auto t = EPopUpType(type);
        if (t == EPopUpType::Unused18 || t == EPopUpType::FadeInOut || t == EPopUpType::AutoSaveLoad) continue;
        ui->CloseAllPopUP();
        b.tw.Frames(2);
        ui->OpenPopUp(t);
        b.tw.Seconds(1);
        for (auto [w, h] : kSizes) check.Check("HUDNew pop-up " + std::string(eng::EnumName(t)), w, h);
    }
    // The account pop-ups' other pages and panels, each as a player reaches it.
    {
        auto pageCheck = [&](EPopUpType t, const char* page, auto show) {
            ui->CloseAllPopUP();
            b.tw.Frames(2);
            if (t == EPopUpType::DataComparePop) ui->OpenDataComparePop();
            else ui->OpenPopUp(t);
            b.tw.Seconds(1);
            show();
            b.tw.Frames(2);
            for (auto [w, h] : kSizes) check.Check("HUDNew pop-up " + std::string(eng::EnumName(t)) + " " + page, w, h);
        };
        auto login = [&] { return ui->Entry(EPopUpType::LoginPop)->GetComponent<LoginPop>(); };
        auto on = [](const eng::Ref<eng::Object>& o) { if (o) o->SetActive(true); };
        pageCheck(EPopUpType::LoginPop, "notice", [&] { login()->SigninNoticeBtnClick(); });
        pageCheck(EPopUpType::LoginPop, "sign-up", [&] { login()->SigninPageBtnClick(); });
        pageCheck(EPopUpType::LoginPop, "sign-up done", [&] {
            login()->SigninNoticeBtnClick();
            login()->LoginPageBtnClick();
            on(login()->objSignCheckPage);
            login()->objLoginPage->SetActive(false);
            if (auto* t = login()->uiEmailAddress->GetComponent<eng::Text>()) t->SetText("player.name@example.org");
        });
        pageCheck(EPopUpType::LoginPop, "log-in done", [&] {
            on(login()->objLoginCheckPage);
            login()->objLoginPage->SetActive(false);
            if (auto* t = login()->uiLoginEmailAddress->GetComponent<eng::Text>()) t->SetText("player.name@example.org");
        });
        pageCheck(EPopUpType::LoginPop, "busy", [&] { on(login()->objSync); });
        pageCheck(EPopUpType::LoginPop, "log-in error", [&] { on(login()->objLoginErr); });
        pageCheck(EPopUpType::LoginPop, "sign-up error", [&] { on(login()->objSignErr); });
        auto compare = [&] { return ui->Entry(EPopUpType::DataComparePop)->GetComponent<DataComparePop>(); };
        pageCheck(EPopUpType::DataComparePop, "cloud to local", [&] { compare()->DBToLocal_N_BtnClick(); });
        pageCheck(EPopUpType::DataComparePop, "local to cloud", [&] { compare()->LocalToDB_N_BtnClick(); });
        auto reset = [&] { return ui->Entry(EPopUpType::PasswordReset)->GetComponent<PasswordResetPop>(); };
        pageCheck(EPopUpType::PasswordReset, "sent", [&] { on(reset()->objCheckForm); reset()->objSendForm->SetActive(false); });
        pageCheck(EPopUpType::PasswordReset, "failed", [&] { on(reset()->objFailForm); reset()->objSendForm->SetActive(false); });
        ui->CloseDataComparePop();
    }
    ui->CloseAllPopUP();
    // The stand-in video's own screen, over the main menu.
    if (auto* video = svc::LocalVideoScreen::Open(3, {})) {
        b.tw.Frames(2);
        for (auto [w, h] : kSizes) check.Check("LocalVideoScreen", w, h);
        eng::Destroy(&video->object());
        b.tw.Frames(1);
    }
    // Then every scene, the rooms last: a room's story goes on over the scenes after it.
    std::vector<std::string> scenes = PackScenes();
    std::stable_partition(scenes.begin(), scenes.end(), [](const std::string& n) { return n.rfind("Chapter", 0) != 0; });
    for (const std::string& scene : scenes) {
        b.tw.world().LoadScene(scene);
        b.tw.Frames(3);
        if (GlobalUI* g = GlobalUI::instance.get()) g->CloseAllPopUP();
        b.tw.Seconds(2);
        // A one-time notice a screen opens as it starts (the gallery's) would
        // cover it whole; the pop-ups were looked at above.
        if (GlobalUI* g = GlobalUI::instance.get()) g->CloseAllPopUP();
        b.tw.Frames(2);
        for (auto [w, h] : kSizes) check.Check(scene, w, h);
    }

    std::ostringstream fail, known;
    int failed = 0, knownCount = 0;
    for (const Finding& f : check.findings) {
        std::string why = KnownBecause(f);
        if (why.empty()) {
            fail << "  " << f.Line() << "\n";
            ++failed;
        } else {
            known << "  [" << why << "] " << f.Line() << "\n";
            ++knownCount;
        }
    }
    if (const char* report = std::getenv("QMH_LAYOUT_REPORT")) {
        std::ofstream out(fs::path(report) / (std::string("layout-") + lang.device + ".txt"));
        for (const Finding& f : check.findings) out << f.Line() << "\n";
    }
    if (knownCount)
        std::cout << "[ KNOWN    ] " << knownCount << " findings that work on other branches mends (drop each exemption once it lands):\n" << known.str();
    EXPECT_EQ(failed, 0) << failed << " layout problems (scene | object | language | size | problem):\n" << fail.str();
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheck, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });
