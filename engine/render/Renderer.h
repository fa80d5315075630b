// Draws a world with an SDL renderer: a window's, or SDL's software
// renderer over an image headless. Every live drawing component hands in
// its items; world items are drawn once per camera (in camera depth
// order, culled by layer mask and view volume, fogged), sorted by sorting
// layer, order, depth (a drawing-order group's member order), then
// farthest first; screen items (the
// UI) follow, sorted by canvas sorting order and then tree order (carried
// in sortingLayer and order). A picture that is missing draws as a box
// with its label. SVG pictures are rasterised at the size they are drawn. World text sizes are world units, screen ones pixels.
// Sprite effects: a negative item draws its picture's colours inverted; an
// outlined one draws its shape in the outline colour just around it.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/Math.h"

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
    struct PictureFile {
        std::filesystem::path file;
        int width = 0, height = 0;  // natural size
        bool scalable = false;
    };
    struct PictureTexture {
        SDL_Texture* texture = nullptr;
        long long used = 0;
    };
    // A picture whose whole width and height span `stretch` screen pixels as
    // drawn: an SVG is rasterised near that size, a PNG once.
    SDL_Texture* Picture(World& world, const std::string& path, Look look, Vec2 stretch);
    const TextTexture* TextLine(const std::string& line, int px, int style);
    void DrawItemAt(World& world, const DrawItem& item, const Camera* cam, int width, int height);
    void DrawText(const DrawItem& item, const Camera* cam, int width, int height);
    void DrawMissing(const DrawItem& item, const float* xs, const float* ys, int width, int height);

    SDL_Renderer* r_;
    std::map<std::string, std::optional<PictureFile>> files_;
    std::map<std::string, PictureTexture> pictures_;
    std::set<std::string> missing_;
    std::map<std::tuple<std::string, int, int>, TextTexture> texts_;
    long long frame_ = 0;
    SceneFog* fog_ = nullptr;
};

// Draws the world into a PNG file with SDL's software renderer; no display is needed.
bool RenderWorldToPng(World& world, int width, int height, const std::filesystem::path& file);

}  // namespace eng
