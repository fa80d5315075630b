/*
 * Reads whole files under a size cap and replaces files by way of a temporary in the same folder.
 * Read opens a path once and does its checks and its reading on that one descriptor; ReadText,
 * ReadBytes and KeepCopy build on it. WriteAtomic skips content that is already there, then
 * creates, writes, syncs, closes and renames in that order, since each step relies on the one
 * before. RemoveStaleTemporaries finds leftovers by the name shape OpenTemporary gives them, so
 * the two must change together.
 */
#include "engine/core/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace eng::files {
namespace fs = std::filesystem;

namespace {

// A temporary for "a.json" looks like "a.json.tmp-k3x9qz": this mark, then kTempSuffix random
// characters.
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempSuffix = 6;

// Closes a descriptor on every way out.
struct Fd {
    // -1 means nothing to close. Code that closes the descriptor itself must put -1 back, or the
    // destructor closes that number again.
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads everything from `fd`, failing once more than `cap` bytes came.
bool ReadAll(int fd, size_t cap, std::string& out, std::string& why) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal arrived before any byte did; the read is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        // Tested on the bytes that really came, because a file can grow after its size was
        // checked. On failure `out` keeps the earlier chunks, so the caller must drop them.
        if (out.size() + size_t(n) > cap) {
            why = "larger than " + std::to_string(cap) + " bytes";
            return false;
        }
        out.append(buf, size_t(n));
    }
}

// True when `path` is a plain file (not a link) holding exactly `bytes`.
bool Holds(const fs::path& path, std::string_view bytes) {
    // O_NOFOLLOW makes a link count as different content, so WriteAtomic goes on and its rename
    // replaces the link itself.
    Fd f{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) != bytes.size()) return false;
    std::string now, why;
    return ReadAll(f.fd, bytes.size(), now, why) && now == bytes;
}

// A fresh temporary beside `path`: a unique name, created exclusively and
// never through a link, readable by this user only.
int OpenTemporary(const fs::path& path, std::string& tmp) {
    static std::mt19937_64 rng{std::random_device{}() ^ (std::uint64_t(::getpid()) << 32)};
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 64; ++attempt) {
        tmp = path.string();
        tmp += kTempMark;
        // The -1 leaves out the literal's closing NUL, so the pick is among 36 characters.
        for (size_t i = 0; i < kTempSuffix; ++i) tmp += kChars[rng() % (sizeof kChars - 1)];
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name clash earns another try. Other errors return at once with errno intact for
        // the caller's log.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() > 4 && name.ends_with(".tmp")) return true;  // the fixed name of earlier builds
    // Something must stand before the mark: 5 + 6 = 11 characters are refused, and "a.tmp-abcdef"
    // with 12 is the shortest match.
    if (name.size() <= kTempMark.size() + kTempSuffix) return false;
    return name.substr(name.size() - kTempSuffix - kTempMark.size(), kTempMark.size()) == kTempMark;
}

}  // namespace

ReadResult Read(const fs::path& path, size_t cap) {
    ReadResult r;
    // Non-blocking, so a pipe planted where a file belongs cannot hang the read.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (f.fd < 0) {
        // ENOTDIR means a parent in the path is itself a file, so nothing can exist at `path`.
        r.status = (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Status::Missing : ReadResult::Status::Damaged;
        r.why = std::strerror(errno);
        return r;
    }
    // Something is there from here on, so each early return below reports Damaged until the whole
    // read has succeeded.
    r.status = ReadResult::Status::Damaged;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        r.why = std::strerror(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        return r;
    }
    if (size_t(st.st_size) > cap) {
        r.why = "larger than " + std::to_string(cap) + " bytes";
        return r;
    }
    r.bytes.reserve(size_t(st.st_size));
    if (!ReadAll(f.fd, cap, r.bytes, r.why)) {
        // A failed read must not hand out the part that came before the failure.
        r.bytes.clear();
        return r;
    }
    r.status = ReadResult::Status::Ok;
    return r;
}

std::optional<std::string> ReadText(const fs::path& path, size_t cap) {
    auto r = Read(path, cap);
    // A missing file gives nothing without a log line; callers may probe for optional files
    // quietly.
    if (r.status == ReadResult::Status::Damaged) log::Warn("cannot read {}: {}", path.string(), r.why);
    if (!r) return std::nullopt;
    return std::move(r.bytes);
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const fs::path& path, size_t cap) {
    auto s = ReadText(path, cap);
    if (!s) return std::nullopt;
    return std::vector<std::uint8_t>(s->begin(), s->end());
}

bool WriteAtomic(const fs::path& path, std::string_view bytes) {
    // Starts that change nothing write nothing.
    if (Holds(path, bytes)) return true;
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, opening the temporary
    // fails and is logged.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::string tmp;
    Fd f{OpenTemporary(path, tmp)};
    if (f.fd < 0) {
        log::Error("cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    auto fail = [&](std::string_view what) {
        ::unlink(tmp.c_str());  // only our own temporary
        log::Error("{} {}", what, path.string());
        return false;
    };
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the next one resumes at `done`.
        ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("short write to");
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete content.
    bool ok = ::fsync(f.fd) == 0;
    // The close stands on the left of && so that it runs even when the sync failed.
    ok = (::close(f.fd) == 0) && ok;
    f.fd = -1;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace");
    // The rename lives in the folder: sync it too, or a power loss may bring back the old name.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // Only a warning, because the new file is already in place under its name.
    if (dir.fd < 0 || ::fsync(dir.fd) != 0) log::Warn("cannot sync the folder of {}", path.string());
    return true;
}

bool WriteAtomic(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int RemoveStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets `ec` at once, so the loop does not run and the result is
    // 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!IsTemporaryName(name)) continue;
        auto type = fs::symlink_status(it->path(), ec).type();
        // A failed status skips just this entry, as the increment resets `ec` before the loop
        // tests it.
        if (ec || (type != fs::file_type::regular && type != fs::file_type::symlink)) continue;
        // A link is removed, never what it points at.
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            log::Info("removed the temporary {} of an interrupted write", it->path().string());
        }
    }
    return removed;
}

fs::path SetAside(const fs::path& path) {
    fs::path aside = path;
    aside += ".bad";
    // One step that replaces an older copy; a folder moves too when nothing blocks it.
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        log::Error("cannot keep {} aside: {}", path.string(), std::strerror(errno));
        return {};
    }
    log::Warn("kept damaged file aside as {}", aside.string());
    return aside;
}

bool KeepCopy(const fs::path& path) {
    // The original stays where it is, unlike in SetAside. A file over kSaveFileCap is not read and
    // gives false.
    auto r = Read(path, kSaveFileCap);
    fs::path aside = path;
    aside += ".bad";
    if (!r || !WriteAtomic(aside, r.bytes)) {
        log::Error("cannot keep a copy of {}", path.string());
        return false;
    }
    log::Warn("kept a copy of {} as {} before it is rewritten", path.string(), aside.string());
    return true;
}

}  // namespace eng::files
