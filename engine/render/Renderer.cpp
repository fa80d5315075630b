#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Draw.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/render/SdlLibs.h"

namespace eng {

namespace {

Uint8 Byte(float v) { return Uint8(std::lround(Clamp01(v) * 255)); }

SDL_Rect ClipRect(const Rect& c, int height) {
    int x0 = int(std::floor(c.x)), x1 = int(std::ceil(c.x + c.width));
    int y0 = int(std::floor(height - (c.y + c.height))), y1 = int(std::ceil(height - c.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// View distance of an item: for sorting, culling and fog.
Bounds BoundsOf(const DrawItem& item) {
    if (!item.text.empty())
        return Bounds::FromMinMax({item.box.x, item.box.y, item.depth}, {item.box.x + item.box.width, item.box.y + item.box.height, item.depth});
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const DrawVertex& v : item.triangles) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    if (item.triangles.empty()) lo = hi = {};
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& [k, t] : pictures_) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
}

SDL_Texture* SceneRenderer::Picture(World& world, const std::string& path, Look look) {
    if (path.empty() || missing_.count(path)) return nullptr;
    std::string key = path + (look == Look::Negative ? "|negative" : look == Look::Silhouette ? "|silhouette" : "");
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    auto file = world.assets().Resolve(path, {".png"});
    SDL_Texture* t = nullptr;
    if (file) {
        const sdllib::Image* img = sdllib::ImageLib();
        if (SDL_Surface* raw = img ? img->IMG_Load(file->c_str()) : nullptr) {
            if (SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0)) {
                // The sprite effects' looks: colours inverted, or one flat colour with the picture's shape.
                if (look != Look::Plain && SDL_LockSurface(s) == 0) {
                    for (int y = 0; y < s->h; ++y) {
                        Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
                        for (int x = 0; x < s->w; ++x)
                            for (int c = 0; c < 3; ++c) row[x * 4 + c] = look == Look::Negative ? Uint8(255 - row[x * 4 + c]) : 255;
                    }
                    SDL_UnlockSurface(s);
                }
                t = SDL_CreateTextureFromSurface(r_, s);
                SDL_FreeSurface(s);
            }
            SDL_FreeSurface(raw);
        }
    }
    if (!t) {
        log::Debug("picture \"{}\" missing; drawn as a labelled box", path);
        missing_.insert(path);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    pictures_[key] = t;
    return t;
}

const SceneRenderer::TextTexture* SceneRenderer::TextLine(const std::string& line, int px, int style) {
    auto key = std::make_tuple(line, px, style);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = frame_;
        return &it->second;
    }
    TTF_Font* f = fonts::Get(px, style);
    if (!f || line.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    TextTexture t{SDL_CreateTextureFromSurface(r_, s), s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return &(texts_[key] = t);
}

void SceneRenderer::DrawText(const DrawItem& item, const Camera* cam, int width, int height) {
    Rect box = item.box;
    float px = item.fontSize;
    if (cam) {
        Vec3 a = cam->WorldToScreenPoint({box.x, box.y, item.depth});
        Vec3 b = cam->WorldToScreenPoint({box.x + box.width, box.y + box.height, item.depth});
        box = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        px = item.fontSize * cam->PixelsPerUnit(std::max(a.z, 1e-3f));
    }
    int size = std::max(1, int(std::lround(px)));
    std::vector<std::string> lines;
    std::istringstream in(item.text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    float lineH = fonts::LineHeight(float(size));
    float blockH = lineH * float(lines.size());
    int a = static_cast<int>(item.align);
    int col = a % 3, row = a / 3;
    // SDL's y grows downwards.
    float top = height - (box.y + box.height);
    float y = row == 0 ? top : row == 1 ? top + (box.height - blockH) / 2 : top + box.height - blockH;
    for (const std::string& l : lines) {
        if (const TextTexture* t = TextLine(l, size, item.fontStyle)) {
            float x = col == 0 ? box.x : col == 1 ? box.x + (box.width - t->w) / 2 : box.x + box.width - t->w;
            SDL_SetTextureColorMod(t->texture, Byte(item.textColor.r), Byte(item.textColor.g), Byte(item.textColor.b));
            SDL_SetTextureAlphaMod(t->texture, Byte(item.textColor.a));
            SDL_Rect dst{int(std::lround(x)), int(std::lround(y + (lineH - t->h) / 2)), t->w, t->h};
            SDL_RenderCopy(r_, t->texture, nullptr, &dst);
        }
        y += lineH;
    }
    (void)width;
}

void SceneRenderer::DrawMissing(const DrawItem& item, const float* xs, const float* ys, int width, int height) {
    float x0 = *std::min_element(xs, xs + item.triangles.size()), x1 = *std::max_element(xs, xs + item.triangles.size());
    float y0 = *std::min_element(ys, ys + item.triangles.size()), y1 = *std::max_element(ys, ys + item.triangles.size());
    float a = item.triangles.empty() ? 1 : item.triangles[0].color.a;
    SDL_SetRenderDrawColor(r_, 255, 255, 255, Byte(a));
    SDL_FRect edge{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderDrawRectF(r_, &edge);
    std::string label = item.label.empty() ? item.texture : item.label;
    DrawItem text;
    text.text = label;
    text.fontSize = std::clamp((y1 - y0) * 0.25f, 8.0f, 20.0f);
    text.textColor = {1, 1, 1, a};
    text.align = TextAlign::MiddleCenter;
    text.box = {x0, float(height) - y1, x1 - x0, y1 - y0};
    DrawText(text, nullptr, width, height);
}

void SceneRenderer::DrawItemAt(World& world, const DrawItem& item, const Camera* cam, int width, int height) {
    if (item.clip) {
        SDL_Rect c = ClipRect(*item.clip, height);
        if (c.w <= 0 || c.h <= 0) return;
        SDL_RenderSetClipRect(r_, &c);
    } else {
        SDL_RenderSetClipRect(r_, nullptr);
    }
    if (!item.text.empty()) {
        DrawText(item, cam, width, height);
        return;
    }
    if (item.triangles.empty()) return;
    SceneFog* fog = cam ? fog_ : nullptr;
    SDL_Texture* tex = item.texture.empty() ? nullptr : Picture(world, item.texture, item.negative ? Look::Negative : Look::Plain);
    bool missing = !item.texture.empty() && !tex;
    std::vector<SDL_Vertex> vs;
    std::vector<float> xs, ys;
    vs.reserve(item.triangles.size());
    for (const DrawVertex& v : item.triangles) {
        Vec3 p = v.position;
        Color c = v.color;
        if (cam) {
            p = cam->WorldToScreenPoint(p);
            if (fog) c = fog->Apply(c, p.z);
        }
        if (missing) c = {c.r * 0.45f, c.g * 0.45f, c.b * 0.5f, c.a};
        if (item.negative && !tex) c = {1 - c.r, 1 - c.g, 1 - c.b, c.a};
        SDL_Vertex out;
        out.position = {p.x, float(height) - p.y};
        out.color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        out.tex_coord = {v.uv.x, 1 - v.uv.y};
        vs.push_back(out);
        xs.push_back(out.position.x);
        ys.push_back(out.position.y);
    }
    if (item.outline) {
        // The outline: the picture's shape in the outline colour, nudged around it, under the picture.
        SDL_Texture* shape = tex ? Picture(world, item.texture, Look::Silhouette) : nullptr;
        SDL_Color oc{Byte(item.outlineColor.r), Byte(item.outlineColor.g), Byte(item.outlineColor.b), Byte(item.outlineColor.a)};
        const float d = 2;
        for (auto [dx, dy] : {std::pair{-d, 0.0f}, {d, 0.0f}, {0.0f, -d}, {0.0f, d}, {-d, -d}, {d, d}, {-d, d}, {d, -d}}) {
            std::vector<SDL_Vertex> moved = vs;
            for (SDL_Vertex& v : moved) {
                v.position.x += dx;
                v.position.y += dy;
                v.color = {oc.r, oc.g, oc.b, Uint8(oc.a * v.color.a / 255)};
            }
            SDL_RenderGeometry(r_, shape, moved.data(), int(moved.size()), nullptr, 0);
        }
    }
    SDL_RenderGeometry(r_, tex, vs.data(), int(vs.size()), nullptr, 0);
    if (missing) DrawMissing(item, xs.data(), ys.data(), width, height);
}

void SceneRenderer::Draw(World& world, int width, int height) {
    ++frame_;
    if (auto* ui = world.FindSystem<UISystem>()) ui->UpdateLayout(world);
    DrawList list;
    world.ForEachLiveComponent([&](Component& c) {
        if (auto* d = ComponentCast<Drawable>(&c)) d->CollectDraw(list);
    });
    std::vector<const DrawItem*> worldItems, screenItems;
    for (const DrawItem& i : list.Items()) (i.space == DrawSpace::World ? worldItems : screenItems).push_back(&i);

    std::vector<Camera*> cams;
    fog_ = nullptr;
    world.ForEachLiveComponent([&](Component& c) {
        if (auto* cam = ComponentCast<Camera>(&c)) cams.push_back(cam);
        if (auto* f = ComponentCast<SceneFog>(&c); f && f->fog && !fog_) fog_ = f;
    });
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    for (Camera* cam : cams) {
        if (cam->clearFlags == ECameraClear::SolidColor) {
            SDL_RenderSetClipRect(r_, nullptr);
            const Color& b = cam->backgroundColor;
            SDL_SetRenderDrawColor(r_, Byte(b.r), Byte(b.g), Byte(b.b), 255);
            SDL_RenderClear(r_);
        }
        struct Entry {
            const DrawItem* item;
            float distance;
        };
        std::vector<Entry> seen;
        for (const DrawItem* i : worldItems) {
            if (!(cam->cullingMask & (1 << (i->objectLayer & 31)))) continue;
            Bounds b = BoundsOf(*i);
            if (!cam->IsVisible(b)) continue;
            seen.push_back({i, cam->WorldToScreenPoint(b.center).z});
        }
        std::stable_sort(seen.begin(), seen.end(), [](const Entry& a, const Entry& b) {
            auto ka = std::make_tuple(a.item->sortingLayer, a.item->order, a.item->depth, -a.distance);
            auto kb = std::make_tuple(b.item->sortingLayer, b.item->order, b.item->depth, -b.distance);
            return ka < kb;
        });
        for (const Entry& e : seen) DrawItemAt(world, *e.item, cam, width, height);
    }
    std::stable_sort(screenItems.begin(), screenItems.end(), [](const DrawItem* a, const DrawItem* b) {
        return std::make_tuple(a->sortingLayer, a->order) < std::make_tuple(b->sortingLayer, b->order);
    });
    for (const DrawItem* i : screenItems) DrawItemAt(world, *i, nullptr, width, height);
    SDL_RenderSetClipRect(r_, nullptr);
    // Drop text pictures not drawn for a while.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.used > 120) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

bool RenderWorldToPng(World& world, int width, int height, const std::filesystem::path& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::Warn("screenshot: no image of {}x{}: {}", width, height, SDL_GetError());
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    bool ok = false;
    if (r) {
        {
            SceneRenderer sr(r);
            sr.Draw(world, width, height);
            SDL_RenderFlush(r);
        }
        const sdllib::Image* img = sdllib::ImageLib();
        ok = img && img->IMG_SavePNG(surface, file.c_str()) == 0;
        if (!ok) log::Warn("screenshot {} not written: {}", file.string(), img ? SDL_GetError() : "no picture library");
        SDL_DestroyRenderer(r);
    } else {
        log::Warn("screenshot: software renderer failed: {}", SDL_GetError());
    }
    SDL_FreeSurface(surface);
    if (ok) log::Info("shot {} written ({}x{})", file.filename().string(), width, height);
    return ok;
}

}  // namespace eng
