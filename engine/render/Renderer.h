// Draws a world with an SDL renderer: a window's, or SDL's software
// renderer over an image headless. Every live drawing component hands in
// its items; world items are drawn once per camera (in camera depth
// order, culled by layer mask and view volume, fogged), sorted by sorting
// layer, order, depth (a drawing-order group's member order), then
// farthest first; screen items (the
// UI) follow, sorted by canvas sorting order and then tree order (carried
// in sortingLayer and order). A picture that is missing draws as a box
// with its label. World text sizes are world units, screen ones pixels.
// Sprite effects: a negative item draws its picture's colours inverted; an
// outlined one draws its shape in the outline colour just around it.
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class World;
class Camera;
class SceneFog;
struct DrawItem;

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* r) : r_(r) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(World& world, int width, int height);

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long long used = 0;
    };
    enum class Look { Plain, Negative, Silhouette };
    SDL_Texture* Picture(World& world, const std::string& path, Look look = Look::Plain);
    const TextTexture* TextLine(const std::string& line, int px, int style);
    void DrawItemAt(World& world, const DrawItem& item, const Camera* cam, int width, int height);
    void DrawText(const DrawItem& item, const Camera* cam, int width, int height);
    void DrawMissing(const DrawItem& item, const float* xs, const float* ys, int width, int height);

    SDL_Renderer* r_;
    std::map<std::string, SDL_Texture*> pictures_;
    std::set<std::string> missing_;
    std::map<std::tuple<std::string, int, int>, TextTexture> texts_;
    long long frame_ = 0;
    SceneFog* fog_ = nullptr;
};

// Draws the world into a PNG file with SDL's software renderer; no display is needed.
bool RenderWorldToPng(World& world, int width, int height, const std::filesystem::path& file);

}  // namespace eng
