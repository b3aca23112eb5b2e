// SPDX-License-Identifier: MIT
// Replays the fuzz corpus through the public exports alone, on one set of
// buffers with the loops the build chooses (the effect blits on their plain
// path, which every processor has), and prints one SHA-256 per session
// (fuzz/sessions.txt holds the committed output):
//
//   zarn_replay            the seeds and the generated inputs
//   zarn_replay --check    the same, compared with fuzz/sessions.txt as built in
//   zarn_replay FILE...    the given inputs
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "replay.h"
#include "zarn.h"

namespace {

using namespace zarn_fuzz;

// The replay inputs: the seeds, then kGenerated inputs of pseudo-random
// bytes, the same on every build.
constexpr int kGenerated = 256;

struct Input {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<Input> replay_inputs() {
    std::vector<Input> inputs;
    for (const Seed& s : kSeeds) inputs.push_back({s.name, std::vector<uint8_t>(s.bytes, s.bytes + s.size)});
    uint32_t x = 0x2545F491u;
    const auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (int n = 0; n < kGenerated; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "generated-%03d", n);
        Input in{name, std::vector<uint8_t>(24 + next() % 600)};
        for (uint8_t& b : in.bytes) b = static_cast<uint8_t>(next() >> 24);
        inputs.push_back(std::move(in));
    }
    return inputs;
}

std::string replay(const std::vector<uint8_t>& bytes) {
    Session s(Bytes(bytes.data(), bytes.size()), 1);
    SessionHash hash;
    play(s, [&](const Entry& e, int index) {
        s.bind(0);
        const int64_t result = s.skipped() ? 0 : invoke_plain_effects(e, s);
        s.settle(index);
        hash.add(s, 0, e, result);
    });
    return hash.hex();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        out.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

bool read_file(const char* path, std::vector<uint8_t>* bytes) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    uint8_t chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
    std::fclose(f);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // the same bytes as every other build
#endif
    ZARN_Init_Lib();
    const bool check = argc == 2 && std::strcmp(argv[1], "--check") == 0;
    if (argc > 1 && !check) {
        for (int i = 1; i < argc; ++i) {
            std::vector<uint8_t> bytes;
            if (!read_file(argv[i], &bytes)) {
                std::fprintf(stderr, "zarn_replay: cannot read %s\n", argv[i]);
                return 2;
            }
            std::fputs(session_line(replay(bytes), argv[i]).c_str(), stdout);
        }
        return 0;
    }
    const std::vector<Input> inputs = replay_inputs();
    std::string out;
    for (const Input& in : inputs) out += session_line(replay(in.bytes), in.name);
    if (!check) {
        std::fputs(out.c_str(), stdout);
        return 0;
    }
    if (out == kPinned) {
        std::printf("zarn_replay: %zu sessions as pinned\n", inputs.size());
        return 0;
    }
    // The first line that differs, and how to pin the new hashes when the
    // change of the drawing is meant.
    const std::vector<std::string> now = lines(out), pinned = lines(kPinned);
    size_t i = 0;
    while (i < now.size() && i < pinned.size() && now[i] == pinned[i]) ++i;
    std::fprintf(stderr,
                 "zarn_replay: session hashes differ from fuzz/sessions.txt from line %zu:\n  now:    %s\n"
                 "  pinned: %s\nIf the drawing is meant to change, pin the new hashes: zarn_replay > "
                 "fuzz/sessions.txt\n",
                 i + 1, i < now.size() ? now[i].c_str() : "(no more)", i < pinned.size() ? pinned[i].c_str() : "(no more)");
    return 1;
}
