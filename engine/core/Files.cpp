#include "engine/core/Files.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"

namespace eng::files {
namespace fs = std::filesystem;

bool WriteAtomic(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::Error("cannot write {}", path.string());
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            log::Error("short write to {}", path.string());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        log::Error("cannot replace {}", path.string());
        return false;
    }
    // The rename lives in the folder: sync it too, or a power loss may bring back the old name.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) log::Warn("cannot sync the folder of {}", path.string());
    if (dir >= 0) ::close(dir);
    return true;
}

bool WriteAtomic(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return s;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& path) {
    auto s = ReadText(path);
    if (!s) return std::nullopt;
    return std::vector<std::uint8_t>(s->begin(), s->end());
}

fs::path SetAside(const fs::path& path) {
    fs::path aside = path;
    aside += ".bad";
    std::error_code ec;
    fs::rename(path, aside, ec);  // replaces an older one in the same step
    if (ec) {
        log::Error("cannot keep {} aside: {}", path.string(), ec.message());
        return {};
    }
    log::Warn("kept damaged file aside as {}", aside.string());
    return aside;
}

}  // namespace eng::files
