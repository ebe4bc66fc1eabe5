// Reading and writing lines in large blocks, for the subcommands that take a
// file of inputs and give a line for each.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numbertext.h"

namespace vantrell::cli {

// Hands every line of a file or pipe to `line`, read in large blocks rather
// than a line at a time; the lines are those std::getline gives.
template <typename OnLine>
bool ForEachLine(int fd, OnLine&& line) {
    std::vector<char> block(1 << 16);
    std::string carry;  // a line begun in an earlier block
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        std::string_view rest(block.data(), static_cast<std::size_t>(got));
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            if (carry.empty()) {
                line(rest.substr(0, end));
            } else {
                carry.append(rest.substr(0, end));
                line(std::string_view(carry));
                carry.clear();
            }
            rest.remove_prefix(end + 1);
        }
        carry.append(rest);
    }
    if (!carry.empty()) line(std::string_view(carry));
    return true;
}

// Collects output and writes it in large blocks; a line at a time only when a
// person is typing at a terminal.
class Writer {
public:
    explicit Writer(bool interactive) : interactive_(interactive) { buffer_.reserve(kBlock + 4096); }
    ~Writer() { Flush(); }

    void Line(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        buffer_.append(a).append(b).append(c).push_back('\n');
        if (interactive_ || buffer_.size() >= kBlock) Flush();
    }
    // A value's general text as a line, formatted straight into the buffer.
    void GeneralLine(double value) {
        AppendGeneralText(buffer_, value);
        buffer_.push_back('\n');
        if (interactive_ || buffer_.size() >= kBlock) Flush();
    }
    // A finished text, written at once.
    void Text(std::string_view text) {
        buffer_.append(text);
        Flush();
    }
    void Flush() {
        if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        if (interactive_) std::fflush(stdout);
        buffer_.clear();
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    bool interactive_;
    std::string buffer_;
};

}  // namespace vantrell::cli
