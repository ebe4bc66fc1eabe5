// Files the program keeps for the user under the XDG base folders: written
// whole or not at all (write, fsync, rename), sealed with a checksum so a
// damaged or cut file is never half trusted, and set aside when it fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vantrell {

// Why a kept file was not taken.
struct KeptFileProblem {
    std::string reason;
};

// "<kind> <version>\n" + body + "end <checksum>\n". The body's lines are the
// caller's; the checksum covers every byte before the "end" line.
std::string SealKeptText(std::string_view kind, int version, std::string_view body);
// The body, or why not: another kind, a version this program does not know
// (a newer program wrote it), a missing or wrong checksum (cut or damaged).
std::variant<std::string, KeptFileProblem> UnsealKeptText(std::string_view text, std::string_view kind,
                                                          int version);

// The backslash escapes kept fields use, so a field never holds a tab or a line end.
std::string EscapeKeptField(std::string_view text);
std::optional<std::string> UnescapeKeptField(std::string_view text);

// $XDG_STATE_HOME/vantrell (else ~/.local/state/vantrell) and
// $XDG_CONFIG_HOME/vantrell (else ~/.config/vantrell); empty when neither
// the variable nor HOME names an absolute folder.
std::string KeptStateFolder();
std::string KeptConfigFolder();

// Makes the folder and its parents; the folder itself is made private (0700).
// The reason on failure.
std::optional<std::string> MakePrivateFolder(const std::string& folder);

// Writes `contents` to `path` so that a crash at any instant leaves the old
// file or the new one: a private temporary beside it, fsync, rename, fsync of
// the folder. The reason on failure.
std::optional<std::string> WriteKeptFile(const std::string& path, std::string_view contents);

// The file's bytes; nothing when there is no file. A file larger than
// `limit` or unreadable is a problem.
std::variant<std::monostate, std::string, KeptFileProblem> ReadKeptFile(const std::string& path,
                                                                        std::size_t limit);

// Renames a damaged file to "<path>.damaged-<YYYYmmdd-HHMMSS>" and returns the new name.
std::optional<std::string> SetKeptFileAside(const std::string& path);

// Holds an exclusive lock on a file in the state folder for the life of the
// object, so a second program never writes the same kept tape.
class KeptFileLock {
public:
    explicit KeptFileLock(const std::string& path);
    ~KeptFileLock();
    KeptFileLock(const KeptFileLock&) = delete;
    KeptFileLock& operator=(const KeptFileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace vantrell
