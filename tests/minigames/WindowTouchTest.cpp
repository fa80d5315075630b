// The window backend's fingers: SDL finger events pushed into a real window
// (a virtual X server in CI, else SDL's dummy video driver) become touches
// with stable ids that drive a board; the mouse SDL makes from a finger is
// ignored, and the mouse counts as touch 0 only while no finger is down.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/Backend.h"
#include "minigames/BoardFixture.h"
#include "minigames/framework/DragObject.h"

using namespace qmhtest;

namespace {
struct Window {
    Board& b;
    std::unique_ptr<eng::Backend> backend;

    explicit Window(Board& board) : b(board) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "none", 1);  // silent: no mixer outlives the window
        backend = eng::MakeWindowBackend();
        if (backend && !backend->Open(b.tw.world(), 1280, 720)) backend.reset();
    }
    // Pumps what was pushed into the world and runs one frame.
    void Frame() {
        backend->PumpEvents(b.tw.world());
        b.tw.Frames(1);
    }
    // SDL's finger coordinates: 0..1 across the window, y from the top.
    static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        const eng::Vec2 px = Board::Screen(x, y);
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = px.x / 1280;
        e.tfinger.y = 1 - px.y / 720;
        SDL_PushEvent(&e);
    }
    static void PushMouse(Uint32 type, Uint32 which, float x, float y) {
        const eng::Vec2 px = Board::Screen(x, y);
        SDL_Event e{};
        e.type = type;
        e.button.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(px.x);
        e.button.y = static_cast<Sint32>(720 - px.y);
        SDL_PushEvent(&e);
    }
};

json OnePiece() {
    return json::array({Piece(20, "Piece", -2, 0, json::array({{{"type", "DragObject"}}})),
                        Piece(30, "Other", 3, 0, json::array({{{"type", "DragObject"}}}))});
}
}  // namespace

TEST(WindowTouch, TwoFingersGetStableIdsAndTheFirstMovesItsPieceWhileTheFingerMouseIsIgnored) {
    Board b(OnePiece());
    Window w(b);
    if (!w.backend) GTEST_SKIP() << "no window backend here";
    const eng::Input& in = b.in();

    Window::PushFinger(SDL_FINGERDOWN, 501, -2, 0);
    Window::PushMouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, -2, 0);  // SDL's echo of the finger
    w.Frame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_TRUE(b.Get<DragObject>("Piece").IsDragging);

    Window::PushFinger(SDL_FINGERDOWN, 502, 3, 0);
    Window::PushMouse(SDL_MOUSEBUTTONDOWN, 0, 3, 0);  // a real mouse while fingers are down: ignored
    w.Frame();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_NE(in.FindTouch(1), nullptr) << "the second finger takes the next free id";
    EXPECT_FALSE(b.Get<DragObject>("Other").IsDragging) << "the second finger presses nothing";

    Window::PushFinger(SDL_FINGERMOTION, 501, 1, 1);
    Window::PushFinger(SDL_FINGERMOTION, 502, 3, -2);
    w.Frame();
    EXPECT_NEAR(b.Pos("Piece").x, 1, 0.02);
    EXPECT_NEAR(b.Pos("Piece").y, 1, 0.02);
    EXPECT_NEAR(b.Pos("Other").x, 3, 1e-3);

    Window::PushFinger(SDL_FINGERUP, 501, 1, 1);
    w.Frame();
    EXPECT_FALSE(b.Get<DragObject>("Piece").IsDragging);
    EXPECT_NE(in.FindTouch(1), nullptr) << "the second finger keeps its id";
    Window::PushFinger(SDL_FINGERUP, 502, 3, -2);
    Window::PushMouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 3, -2);
    w.Frame();
    w.Frame();
    EXPECT_EQ(in.TouchCount(), 0);

    // No finger down: the mouse is touch 0 and drags as a finger does.
    Window::PushMouse(SDL_MOUSEBUTTONDOWN, 0, 3, 0);
    w.Frame();
    ASSERT_NE(in.FindTouch(0), nullptr);
    EXPECT_TRUE(b.Get<DragObject>("Other").IsDragging);
    Window::PushMouse(SDL_MOUSEBUTTONUP, 0, 3, 0);
    w.Frame();
    EXPECT_FALSE(b.Get<DragObject>("Other").IsDragging);
}
