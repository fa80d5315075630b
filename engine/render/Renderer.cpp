/*
 * Draws a world through an SDL renderer, to a window or to a PNG file. Draw collects items from
 * the live components, draws the world-space ones once per camera in sorted order, then the
 * screen-space ones on top. DrawItemAt turns an item into SDL vertices or text, fetching textures
 * from the caches pictures_ and texts_. Cache entries are stamped with frame_, and Draw ends by
 * dropping those unused for long. Item coordinates have y growing upwards and SDL's grow
 * downwards, so y is flipped on the way.
 */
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
#include "engine/render/Picture.h"
#include "engine/render/SdlLibs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

// Clamping comes first because a value past 1 would wrap in the cast. 0.5 becomes 127.5 and rounds
// to 128.
Uint8 Byte(float v) { return Uint8(std::lround(Clamp01(v) * 255)); }

SDL_Rect ClipRect(const Rect& c, int height) {
    // Edges round outwards, so a partly covered pixel stays drawable. On a screen 720 high, y 10.5
    // with height 20 spans 689.5 to 709.5 from the top and becomes rows 689 up to 710, 21 in all.
    int x0 = int(std::floor(c.x)), x1 = int(std::ceil(c.x + c.width));
    int y0 = int(std::floor(height - (c.y + c.height))), y1 = int(std::ceil(height - c.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// View distance of an item: for sorting, culling and fog.
Bounds BoundsOf(const DrawItem& item) {
    // Text has no triangles to measure, so its box serves, flat at the item's depth.
    if (!item.text.empty())
        return Bounds::FromMinMax({item.box.x, item.box.y, item.depth}, {item.box.x + item.box.width, item.box.y + item.box.height, item.depth});
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const DrawVertex& v : item.triangles) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    // With no vertices the start values would remain, giving a box turned inside out, so both ends
    // are reset.
    if (item.triangles.empty()) lo = hi = {};
    return Bounds::FromMinMax(lo, hi);
}

// SVG rasters come in steps of 1/16 of an octave, so a picture that grows
// or shrinks by a few pixels a frame is not rasterised every frame.
float RasterScale(float scale) {
    if (!std::isfinite(scale) || scale <= 0) return 1;
    // The step is a sixteenth of the power of two at or below the scale, and the result rounds up
    // so the raster is not smaller than drawn. For 1.3 the step is 0.0625, 1.3 / 0.0625 = 20.8
    // goes to 21, and the result is 1.3125. The 1e-4 keeps rounding noise just above a step from
    // costing a whole further step.
    float step = std::exp2(std::floor(std::log2(scale))) / 16;
    return std::ceil(scale / step - 1e-4f) * step;
}

// How many screen pixels a whole texture's width and height span as drawn:
// the map from texture to screen, read off the first triangle.
Vec2 DrawnStretch(const std::vector<SDL_Vertex>& v) {
    if (v.size() < 3) return {0, 0};
    float dx1 = v[1].position.x - v[0].position.x, dy1 = v[1].position.y - v[0].position.y;
    float dx2 = v[2].position.x - v[0].position.x, dy2 = v[2].position.y - v[0].position.y;
    float du1 = v[1].tex_coord.x - v[0].tex_coord.x, dv1 = v[1].tex_coord.y - v[0].tex_coord.y;
    float du2 = v[2].tex_coord.x - v[0].tex_coord.x, dv2 = v[2].tex_coord.y - v[0].tex_coord.y;
    // Solves for the screen movement per unit of u and of v. A quad 100 pixels wide that shows
    // half the texture gives 200 for the width. A zero determinant means the triangle spans no
    // texture area, and {0, 0} then makes Picture use scale 1.
    float det = du1 * dv2 - du2 * dv1;
    if (std::fabs(det) < 1e-9f) return {0, 0};
    float ux = (dx1 * dv2 - dx2 * dv1) / det, uy = (dy1 * dv2 - dy2 * dv1) / det;
    float vx = (dx2 * du1 - dx1 * du2) / det, vy = (dy2 * du1 - dy1 * du2) / det;
    return {std::hypot(ux, uy), std::hypot(vx, vy)};
}

// Draws textured triangles. A picture on a quad (the usual sprite or image:
// two triangles, texture axes along its sides) goes through SDL's copy,
// which scales and turns soundly in every renderer; SDL's software
// renderer misreads scaled textured triangles. A rectangle is one copy; a
// quad seen in perspective is drawn in thin upright slices.
void DrawTextured(SDL_Renderer* r, SDL_Texture* tex, const std::vector<SDL_Vertex>& v) {
    auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
    };
    // The layout accepted is two triangles sharing the diagonal from vertex 0 to vertex 2, with
    // vertex 5 as the fourth corner. The corner pointers below rely on exactly this order.
    bool quad = tex && v.size() == 6 && same(v[3], v[0]) && same(v[4], v[2]);
    // Corners: bottom-left, top-left, top-right, bottom-right of the picture.
    const SDL_Vertex* c[4] = {&v[0], quad ? &v[1] : nullptr, quad ? &v[2] : nullptr, quad ? &v[5] : nullptr};
    // A source rectangle can only cut the texture along its axes, so u must be constant up both
    // sides and the other coordinate constant along bottom and top. Anything else goes to
    // SDL_RenderGeometry.
    quad = quad && std::fabs(c[1]->tex_coord.x - c[0]->tex_coord.x) < 1e-6f && std::fabs(c[3]->tex_coord.y - c[0]->tex_coord.y) < 1e-6f &&
           std::fabs(c[2]->tex_coord.x - c[3]->tex_coord.x) < 1e-6f && std::fabs(c[2]->tex_coord.y - c[1]->tex_coord.y) < 1e-6f;
    if (!quad) {
        SDL_RenderGeometry(r, tex, v.data(), int(v.size()), nullptr, 0);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    auto copy = [&](const SDL_Rect& src, const SDL_FRect& dst, double angle, int flip, SDL_Color col) {
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_RenderCopyExF(r, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    };
    // The ends are sorted because a source rectangle has no negative size; mirroring is left to
    // the flip flags. At least one texel is kept for very thin slices. On a texture 64 wide, u
    // from 0.25 to 0.75 gives x 16 and width 32.
    auto texRect = [&](float u0, float u1, float t0, float t1) {
        return SDL_Rect{int(std::lround(std::min(u0, u1) * float(tw))), int(std::lround(std::min(t0, t1) * float(th))),
                        std::max(1, int(std::lround(std::fabs(u1 - u0) * float(tw)))), std::max(1, int(std::lround(std::fabs(t1 - t0) * float(th))))};
    };
    auto sameColor = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    float ux = c[3]->position.x - c[0]->position.x, uy = c[3]->position.y - c[0]->position.y;  // along the picture's width
    float vx = c[1]->position.x - c[0]->position.x, vy = c[1]->position.y - c[0]->position.y;  // along its height
    float w = std::hypot(ux, uy), h = std::hypot(vx, vy);
    // One rotated copy fits only if the sides meet at a right angle (the cosine stays under
    // 0.001), the fourth corner falls where a parallelogram puts it, and all corners share a
    // colour, since a copy takes a single tint.
    bool rectangle = w > 0 && h > 0 && std::fabs(ux * vx + uy * vy) < 1e-3f * w * h &&
                     std::fabs(c[2]->position.x - (c[1]->position.x + ux)) < 0.01f && std::fabs(c[2]->position.y - (c[1]->position.y + uy)) < 0.01f &&
                     sameColor(c[0]->color, c[1]->color) && sameColor(c[0]->color, c[2]->color) && sameColor(c[0]->color, c[3]->color);
    float u0 = c[0]->tex_coord.x, u1 = c[3]->tex_coord.x, tBottom = c[0]->tex_coord.y, tTop = c[1]->tex_coord.y;
    int flip = SDL_FLIP_NONE;
    // Texture coordinates run downwards here, so an upright picture has tTop below tBottom; the
    // reverse order means it is mirrored top to bottom.
    if (u1 < u0) flip ^= SDL_FLIP_HORIZONTAL;
    if (tTop > tBottom) flip ^= SDL_FLIP_VERTICAL;
    if (rectangle) {
        // The height edge runs up the screen unless the picture is mirrored top to bottom.
        if (ux * vy - uy * vx > 0) flip ^= SDL_FLIP_VERTICAL;
        // The destination is the unrotated rectangle about the quad's centre, which SDL then turns
        // by the angle of the width edge. A quad mirrored left to right has its width edge
        // pointing left: the angle is 180 degrees and the cross product above has toggled the
        // vertical flip, which together make a horizontal mirror.
        float cx = (c[0]->position.x + c[2]->position.x) / 2, cy = (c[0]->position.y + c[2]->position.y) / 2;
        copy(texRect(u0, u1, tTop, tBottom), SDL_FRect{cx - w / 2, cy - h / 2, w, h}, std::atan2(uy, ux) * 180.0 / 3.14159265358979, flip, c[0]->color);
    } else {
        auto lerp = [](SDL_FPoint a, SDL_FPoint b, float t) { return SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
        auto mix = [](SDL_Color a, SDL_Color b, SDL_Color c2, SDL_Color d, float t) {
            // Averages the bottom and top colours of the left and right sides and blends between
            // the sides by t, as a slice can carry only one tint.
            auto m = [t](Uint8 p, Uint8 q, Uint8 s2, Uint8 u) { return Uint8(std::lround(((float(p) + float(q)) * (1 - t) + (float(s2) + float(u)) * t) / 2)); };
            return SDL_Color{m(a.r, b.r, c2.r, d.r), m(a.g, b.g, c2.g, d.g), m(a.b, b.b, c2.b, d.b), m(a.a, b.a, c2.a, d.a)};
        };
        // The longer of the bottom and top edges sets the count, about one slice per 6 pixels: 300
        // pixels give 50.
        int slices = std::clamp(int(std::max(w, std::hypot(c[2]->position.x - c[1]->position.x, c[2]->position.y - c[1]->position.y)) / 6), 1, 256);
        for (int i = 0; i < slices; ++i) {
            float t0 = float(i) / float(slices), t1 = float(i + 1) / float(slices);
            SDL_FPoint p[4] = {lerp(c[0]->position, c[3]->position, t0), lerp(c[1]->position, c[2]->position, t0),
                               lerp(c[1]->position, c[2]->position, t1), lerp(c[0]->position, c[3]->position, t1)};
            // A copy cannot be slanted, so each slice fills the upright box around its four
            // corners, and sloping edges turn into small steps.
            float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
            for (const SDL_FPoint& q : p) {
                x0 = std::min(x0, q.x);
                x1 = std::max(x1, q.x);
                y0 = std::min(y0, q.y);
                y1 = std::max(y1, q.y);
            }
            float mid = (t0 + t1) / 2;
            // Each slice reaches a pixel into the next, so no seam shows between them.
            copy(texRect(u0 + (u1 - u0) * t0, u0 + (u1 - u0) * t1, tTop, tBottom), SDL_FRect{x0, y0, x1 - x0 + 1, y1 - y0}, 0, flip,
                 mix(c[0]->color, c[1]->color, c[3]->color, c[2]->color, mid));
        }
    }
    // The tint belongs to this draw while the texture stays in the cache, so it is handed back
    // neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    // Textures belong to their SDL renderer, so this object must be destroyed before r_ is.
    for (auto& [k, t] : pictures_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
}

SDL_Texture* SceneRenderer::Picture(World& world, const std::string& path, Look look, Vec2 stretch) {
    // A path that failed once is answered from missing_, so the disk is not searched again each
    // frame. The mark is by path alone and covers every look and scale.
    if (path.empty() || missing_.count(path)) return nullptr;
    auto found = files_.find(path);
    if (found == files_.end()) {
        std::optional<PictureFile> pf;
        if (auto file = ResolvePicture(world.assets(), path)) {
            pf = PictureFile{*file, 0, 0, IsScalablePicture(*file)};
            if (!PictureSize(*file, pf->width, pf->height)) pf.reset();
        }
        found = files_.emplace(path, pf).first;
    }
    const std::optional<PictureFile>& pf = found->second;
    // Each look is a separate texture, as its pixels differ. An SVG also gets its raster scale in
    // the key, while another picture keeps one texture per look at its own size.
    std::string key = path + (look == Look::Negative ? "|negative" : look == Look::Silhouette ? "|silhouette" : "");
    // The more stretched side decides, so neither is rasterised too small: a 100x50 SVG drawn
    // 200x150 gives max(2, 3) = 3. A stretch of zero falls back to 1 on the next line.
    float scale = pf && pf->width > 0 && pf->height > 0 ? std::max(stretch.x / float(pf->width), stretch.y / float(pf->height)) : 1.0f;
    float raster = pf && pf->scalable ? RasterScale(scale > 0 ? scale : 1.0f) : 1.0f;
    if (pf && pf->scalable) key += fmt::format("@{}", raster);
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        it->second.used = frame_;
        return it->second.texture;
    }
    SDL_Texture* t = nullptr;
    if (pf) {
        if (SDL_Surface* s = DecodePicture(pf->file, raster)) {
            // The sprite effects' looks: colours inverted, or one flat colour with the picture's shape.
            if (look != Look::Plain && SDL_LockSurface(s) == 0) {
                // RGBA32 puts red, green, blue and alpha in that byte order on any machine. Only
                // the first three change, so alpha keeps the picture's shape. Rows are found by
                // pitch, which can be larger than four bytes per pixel.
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
    }
    if (!t) {
        log::Debug("picture \"{}\" missing; drawn as a labelled box", path);
        missing_.insert(path);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // An SVG raster is usually a little larger than drawn, because RasterScale rounds up, so it is
    // smoothed when shrunk.
    if (pf->scalable) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pictures_[key] = {t, frame_};
    return t;
}

const SceneRenderer::TextTexture* SceneRenderer::TextLine(const std::string& line, int px, int style) {
    // Colour is not in the key: the text is rendered white and DrawText tints it, so one texture
    // serves any colour.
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
    // The pointer leads into texts_, and Draw may erase that entry in a later frame, so use it at
    // once and do not keep it.
    return &(texts_[key] = t);
}

void SceneRenderer::DrawText(const DrawItem& item, const Camera* cam, int width, int height) {
    Rect box = item.box;
    float px = item.fontSize;
    if (cam) {
        // With a camera the box and font size are in world units and are turned into pixels here;
        // without one they are pixels already. The corners are reordered because a turned camera
        // can swap them. A fontSize of 0.5 at 72 pixels per unit gives 36.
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
    // Alignment values count across the columns and then down the rows: 5 gives column 2 and row
    // 1, the right side at middle height.
    int col = a % 3, row = a / 3;
    // SDL's y grows downwards.
    float top = height - (box.y + box.height);
    float y = row == 0 ? top : row == 1 ? top + (box.height - blockH) / 2 : top + box.height - blockH;
    for (const std::string& l : lines) {
        // A line without a texture, such as a blank one, draws nothing, but y still moves on below
        // and keeps its place.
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
    // The item must have at least one triangle vertex, since the ends of an empty range cannot be
    // read; DrawItemAt returns before this for empty items. xs and ys are SDL coordinates, one per
    // vertex.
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
    // DrawText expects y growing upwards, so the lower edge is flipped back: y1 300 on a screen
    // 720 high becomes 420. The null camera tells it the box is in pixels.
    text.box = {x0, float(height) - y1, x1 - x0, y1 - y0};
    DrawText(text, nullptr, width, height);
}

void SceneRenderer::DrawItemAt(World& world, const DrawItem& item, const Camera* cam, int width, int height) {
    // The clip rectangle stays set in the renderer, so an item without one has to clear what the
    // previous item left. An empty clip ends the draw before any texture is fetched.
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
    // Fog depends on distance from a camera, so screen-space items have none.
    SceneFog* fog = cam ? fog_ : nullptr;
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
        SDL_Vertex out;
        out.position = {p.x, float(height) - p.y};
        out.color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        out.tex_coord = {v.uv.x, 1 - v.uv.y};
        vs.push_back(out);
        xs.push_back(out.position.x);
        ys.push_back(out.position.y);
    }
    // Measured before the texture is fetched, because the size on screen decides the scale at
    // which an SVG is rasterised.
    Vec2 stretch = DrawnStretch(vs);
    SDL_Texture* tex = item.texture.empty() ? nullptr : Picture(world, item.texture, item.negative ? Look::Negative : Look::Plain, stretch);
    bool missing = !item.texture.empty() && !tex;
    for (SDL_Vertex& v : vs) {
        if (missing) v.color = {Uint8(v.color.r * 0.45f), Uint8(v.color.g * 0.45f), Uint8(v.color.b * 0.5f), v.color.a};
        // With a texture the inversion is already in its pixels, and doing it to the vertex
        // colours too would spoil the tint. Without one the colours are inverted here, 200
        // becoming 55.
        if (item.negative && !tex) v.color = {Uint8(255 - v.color.r), Uint8(255 - v.color.g), Uint8(255 - v.color.b), v.color.a};
    }
    if (item.outline) {
        // The outline: the picture's shape in the outline colour, nudged around it, under the picture.
        SDL_Texture* shape = tex ? Picture(world, item.texture, Look::Silhouette, stretch) : nullptr;
        SDL_Color oc{Byte(item.outlineColor.r), Byte(item.outlineColor.g), Byte(item.outlineColor.b), Byte(item.outlineColor.a)};
        const float d = 2;
        for (auto [dx, dy] : {std::pair{-d, 0.0f}, {d, 0.0f}, {0.0f, -d}, {0.0f, d}, {-d, -d}, {d, d}, {-d, d}, {d, -d}}) {
            std::vector<SDL_Vertex> moved = vs;
            for (SDL_Vertex& v : moved) {
                v.position.x += dx;
                v.position.y += dy;
                // The two alphas multiply, so the outline fades with the picture: 128 and 128 give
                // 16384 / 255 = 64.
                v.color = {oc.r, oc.g, oc.b, Uint8(oc.a * v.color.a / 255)};
            }
            if (shape) DrawTextured(r_, shape, moved);
            else SDL_RenderGeometry(r_, nullptr, moved.data(), int(moved.size()), nullptr, 0);
        }
    }
    if (tex) DrawTextured(r_, tex, vs);
    else SDL_RenderGeometry(r_, nullptr, vs.data(), int(vs.size()), nullptr, 0);
    if (missing) DrawMissing(item, xs.data(), ys.data(), width, height);
}

void SceneRenderer::Draw(World& world, int width, int height) {
    // Advanced before any drawing, so textures fetched below carry this frame's number and the
    // clean-up at the end spares them.
    ++frame_;
    // Layout has to be current before items are collected from the components.
    if (auto* ui = world.FindSystem<UISystem>()) ui->UpdateLayout(world);
    DrawList list;
    world.ForEachLiveComponent([&](Component& c) {
        if (auto* d = ComponentCast<Drawable>(&c)) d->CollectDraw(list);
    });
    std::vector<const DrawItem*> worldItems, screenItems;
    // These are pointers into the list, so nothing may be added to it after this point.
    for (const DrawItem& i : list.Items()) (i.space == DrawSpace::World ? worldItems : screenItems).push_back(&i);

    std::vector<Camera*> cams;
    // Looked up afresh each frame, so no pointer to a removed component is carried over. The first
    // component with fog switched on wins.
    fog_ = nullptr;
    world.ForEachLiveComponent([&](Component& c) {
        if (auto* cam = ComponentCast<Camera>(&c)) cams.push_back(cam);
        if (auto* f = ComponentCast<SceneFog>(&c); f && f->fog && !fog_) fog_ = f;
    });
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r_, nullptr);
    // Black lies under everything, so a frame without a SolidColor camera does not show the
    // previous one.
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    for (Camera* cam : cams) {
        // The other two clear modes both keep what earlier cameras drew, which lets a camera of
        // greater depth be laid over them.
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
            // The & 31 keeps the shift within the mask's 32 bits. Layer 3 tests the bit of value
            // 8, and a mask of -1 passes every layer.
            if (!(cam->cullingMask & (1 << (i->objectLayer & 31)))) continue;
            Bounds b = BoundsOf(*i);
            if (!cam->IsVisible(b)) continue;
            seen.push_back({i, cam->WorldToScreenPoint(b.center).z});
        }
        std::stable_sort(seen.begin(), seen.end(), [](const Entry& a, const Entry& b) {
            // Distance is negated so that, with the other keys equal, farther items come first and
            // nearer ones paint over them: 9 sorts before 4 because -9 < -4. Full ties keep the
            // order of collection.
            auto ka = std::make_tuple(a.item->sortingLayer, a.item->order, a.item->depth, -a.distance);
            auto kb = std::make_tuple(b.item->sortingLayer, b.item->order, b.item->depth, -b.distance);
            return ka < kb;
        });
        for (const Entry& e : seen) DrawItemAt(world, *e.item, cam, width, height);
    }
    // Screen items are drawn once, after all the cameras, so they cover the world. Depth plays no
    // part in their order.
    std::stable_sort(screenItems.begin(), screenItems.end(), [](const DrawItem* a, const DrawItem* b) {
        return std::make_tuple(a->sortingLayer, a->order) < std::make_tuple(b->sortingLayer, b->order);
    });
    for (const DrawItem* i : screenItems) DrawItemAt(world, *i, nullptr, width, height);
    SDL_RenderSetClipRect(r_, nullptr);
    // Drop rasters not drawn for a while (an SVG's old sizes after a resize).
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // The age counts calls to Draw. The texture is destroyed before its entry goes, as the
        // entry holds the only handle to it.
        if (frame_ - it->second.used > 600) {
            SDL_DestroyTexture(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    // Drop text pictures not drawn for a while.
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Text is kept for a shorter time, since a changing number leaves a new texture behind for
        // every value it showed.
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
            // The inner block ends the SceneRenderer, and with it the cached textures, while the
            // SDL renderer still exists.
            SceneRenderer sr(r);
            sr.Draw(world, width, height);
            // SDL may queue draw commands, so they are carried out now, before the surface is read
            // for saving.
            SDL_RenderFlush(r);
        }
        const sdllib::Image* img = sdllib::ImageLib();
        ok = img && img->IMG_SavePNG(surface, file.c_str()) == 0;
        if (!ok) log::Warn("screenshot {} not written: {}", file.string(), img ? SDL_GetError() : "no picture library");
        // The renderer draws into the surface, so it goes first and the surface is freed after it.
        SDL_DestroyRenderer(r);
    } else {
        log::Warn("screenshot: software renderer failed: {}", SDL_GetError());
    }
    SDL_FreeSurface(surface);
    if (ok) log::Info("shot {} written ({}x{})", file.filename().string(), width, height);
    return ok;
}

}  // namespace eng
