/*
 * Provides the storage steps for kept files. Text is sealed with a kind, a version and a checksum
 * line, then checked again on reading. Fields are escaped, and the XDG folders are found and made
 * private. Writes go through a temporary file and a rename, reads stop at a size limit, and
 * damaged files are renamed aside. Callers seal before WriteKeptFile and unseal after
 * ReadKeptFile, and the folder must exist before a write lands in it.
 */
#include "tape/keptfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace vantrell {

namespace {

// FNV-1a, 64 bits: enough to tell a cut or damaged file, not meant against forgery.
std::uint64_t Checksum(std::string_view bytes) {
    // Each byte is XORed into the hash and then multiplied, so the order of the bytes changes the
    // result as well as their values.
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    char text[17];
    // Zero-padded lowercase hex to exactly 16 digits, the fixed width UnsealKeptText compares
    // against.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string SystemReason(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A path without a slash lies in the current folder, and "/name" keeps "/" rather than an
    // empty folder. For example, "a/b/c" gives "a/b".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string XdgFolder(const char* variable, const char* fallback) {
    const char* set = std::getenv(variable);
    // Only an absolute value is used; a relative or empty variable falls through to HOME.
    if (set != nullptr && set[0] == '/') return std::string(set) + "/vantrell";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/" + fallback + "/vantrell";
    // Empty means no usable base folder, which MakePrivateFolder reports as its own reason.
    return std::string();
}

}  // namespace

std::string SealKeptText(std::string_view kind, int version, std::string_view body) {
    std::string text;
    text.reserve(body.size() + 64);
    text.append(kind).append(" ").append(std::to_string(version)).append("\n");
    text.append(body);
    // The checksum covers the header as well as the body, so an altered kind or version also
    // breaks the seal.
    const std::string seal = Hex(Checksum(text));
    text.append("end ").append(seal).append("\n");
    return text;
}

std::variant<std::string, KeptFileProblem> UnsealKeptText(std::string_view text, std::string_view kind,
                                                          int version) {
    const std::size_t firstEnd = text.find('\n');
    // Without even one line end, the header cannot be read at all.
    if (firstEnd == std::string_view::npos) return KeptFileProblem{"文件不完整"};
    const std::string_view first = text.substr(0, firstEnd);
    // The kind must be followed by exactly one space. For kind "tape", "tape 1" passes, but "tapes
    // 1" fails at the 's'.
    if (first.size() <= kind.size() || first.substr(0, kind.size()) != kind || first[kind.size()] != ' ')
        return KeptFileProblem{"不是本程序保存的文件"};
    int found = 0;
    const std::string_view number = first.substr(kind.size() + 1);
    // The version must be the whole rest of the line. from_chars accepts a leading minus, but
    // found < 1 then rejects zero and negatives.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), found);
    if (error != std::errc() || end != number.data() + number.size() || found < 1)
        return KeptFileProblem{"文件版本无法识别"};
    // A newer version gets its own message; any other mismatch is reported as unrecognised.
    if (found > version) return KeptFileProblem{"文件由更新版本的程序写入"};
    if (found != version) return KeptFileProblem{"文件版本无法识别"};
    // The seal is the last line, "end " and 16 hex digits.
    constexpr std::size_t kSealSize = 4 + 16 + 1;
    // The minimum is the header line plus a full seal line, and text not ending in a line end
    // counts as incomplete.
    if (text.size() < firstEnd + 1 + kSealSize || text.back() != '\n') return KeptFileProblem{"文件不完整"};
    const std::size_t sealAt = text.size() - kSealSize;
    // The seal must begin its own line; with an empty body, the byte before it is the header's
    // line end.
    if (text.substr(sealAt, 4) != "end " || (sealAt > 0 && text[sealAt - 1] != '\n'))
        return KeptFileProblem{"文件不完整"};
    // For "tape 1\nx\nend <hex>\n", the checksum is taken over "tape 1\nx\n" and compared as exact
    // text. Uppercase hex digits therefore fail.
    if (text.substr(sealAt + 4, 16) != Hex(Checksum(text.substr(0, sealAt))))
        return KeptFileProblem{"文件已损坏（校验和不符）"};
    // The body is every byte between the header's line end and the seal line, possibly none.
    return std::string(text.substr(firstEnd + 1, sealAt - firstEnd - 1));
}

// Only backslash, tab, newline and carriage return are escaped; every other byte passes through
// unchanged.
std::string EscapeKeptField(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
                break;
        }
    }
    return escaped;
}

std::optional<std::string> UnescapeKeptField(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A raw tab or line end can never come out of EscapeKeptField, so its presence rejects the
        // field.
        if (c == '\t' || c == '\n' || c == '\r') return std::nullopt;
        if (c != '\\') {
            plain += c;
            continue;
        }
        // A lone trailing backslash, or any escape other than the four written, makes the whole
        // field invalid.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                plain += '\\';
                break;
            case 't':
                plain += '\t';
                break;
            case 'n':
                plain += '\n';
                break;
            case 'r':
                plain += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return plain;
}

std::string KeptStateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }
std::string KeptConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::optional<std::string> MakePrivateFolder(const std::string& folder) {
    if (folder.empty()) return std::string("未设置主文件夹");
    // Each prefix is made in turn. The search starts at 1 so a leading slash yields no empty part:
    // "/a/b" makes "/a" and then "/a/b".
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        const bool last = slash == std::string::npos;
        // The umask may narrow these modes, which is why the final folder's mode is checked again
        // below. Parts that already exist are left as they are.
        if (::mkdir(part.c_str(), last ? 0700 : 0755) != 0 && errno != EEXIST) return SystemReason(errno);
        if (last) break;
    }
    struct stat info {};
    // lstat does not follow a symlink, so a link at the final name is refused as not a folder.
    if (::lstat(folder.c_str(), &info) != 0) return SystemReason(errno);
    if (!S_ISDIR(info.st_mode)) return std::string("不是文件夹");
    // An existing folder with any other permission bits is narrowed to 0700.
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return SystemReason(errno);
    return std::nullopt;
}

std::optional<std::string> WriteKeptFile(const std::string& path, std::string_view contents) {
    // The temporary sits beside the target, so the rename stays within one file system.
    const std::string temporary = path + ".new";
    // O_NOFOLLOW refuses a symlink at the temporary name, and O_TRUNC discards leftovers of an
    // earlier failed write.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return SystemReason(errno);
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        // An interrupted write is retried. Any other failure closes and removes the temporary, so
        // no partial file is left behind.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return SystemReason(error);
        }
        written += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the rename, so the final name never points at unwritten
    // contents.
    if (::fdatasync(fd) != 0 || ::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return SystemReason(error);
    }
    // The rename replaces the old file in one step; when it fails, the old file stays as it was.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return SystemReason(error);
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened only skips this fsync; the write is still reported as done,
    // since the rename has happened.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

std::variant<std::monostate, std::string, KeptFileProblem> ReadKeptFile(const std::string& path,
                                                                        std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // A missing file is not a problem: it is reported as no contents.
        if (errno == ENOENT) return std::monostate{};
        return KeptFileProblem{SystemReason(errno)};
    }
    struct stat info {};
    // Anything but a regular file, such as a directory or pipe, is refused before any read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return KeptFileProblem{"不是普通文件"};
    }
    // The size is checked once before reading, to refuse a large file cheaply, and again while
    // reading, since the file may grow.
    if (static_cast<std::size_t>(info.st_size) > limit) {
        ::close(fd);
        return KeptFileProblem{"文件过大"};
    }
    std::string contents;
    // Reading runs to end of file in chunks; the bytes read, not st_size, decide the contents.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return KeptFileProblem{SystemReason(error)};
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<std::size_t>(n));
        if (contents.size() > limit) {
            ::close(fd);
            return KeptFileProblem{"文件过大"};
        }
    }
    ::close(fd);
    return contents;
}

std::optional<std::string> SetKeptFileAside(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The stamp has a fixed 15-character form, well within the buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path + ".damaged-" + stamp;
    // While the candidate name exists, the suffixes -2 through -99 are tried in turn.
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0 && n < 100; ++n)
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    // On failure the damaged file keeps its own name and no new name is returned.
    if (::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    return aside;
}

KeptFileLock::KeptFileLock(const std::string& path) {
    // The file is created if missing; only the lock on it matters here, not its contents.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    // LOCK_NB returns at once instead of waiting. A lock held elsewhere leaves fd_ at -1, so
    // held() reports false.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

KeptFileLock::~KeptFileLock() {
    // Closing the descriptor also releases the flock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vantrell
