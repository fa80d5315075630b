// Opening a web page in a window: the opener starts without a shell, its
// end is collected, and a start that fails says so.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <thread>

#include "engine/core/Platform.h"
#include "engine/core/Settings.h"

namespace {

// True once no child of this process is left, finished or not.
bool NoChildLeft() {
    for (int i = 0; i < 200; ++i) {
        siginfo_t info{};
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(WebPage, TheOpenerIsReapedAndAFailedStartIsReported) {
    eng::Settings s;
    s.Set("communityUrl", "https://example.org/community");
    eng::Platform p;
    p.launchBrowser = true;
    p.browserCommand = "true";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.OpenURL("https://example.org/community", s));
    EXPECT_TRUE(NoChildLeft());
    p.browserCommand = "/nonexistent/opener";
    EXPECT_FALSE(p.OpenURL("https://example.org/community", s));
    EXPECT_TRUE(NoChildLeft());
}

}  // namespace
