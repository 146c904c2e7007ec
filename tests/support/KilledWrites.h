// A writer is killed again and again at random moments while it replaces a file, and the file
// is checked after every kill: it must hold one whole content, never a torn one. The only other
// entry allowed is the hidden named copy of a write killed between naming its finished file and
// renaming it; the next completed write removes it.
#pragma once
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "support/TestUtil.h"

namespace hvtest {

// write(k) writes content k (0 or 1) to target, which lies alone in its folder; the two
// complete outputs must differ.
inline void ExpectKilledWritesLeaveWholeFiles(const std::string& target, const std::function<bool(int)>& write, int rounds = 16)
{
    const std::filesystem::path file(target);
    const std::string dir = file.parent_path().string();
    const std::string name = file.filename().string();
    const std::string leftover = "." + name + ".hvsave-";
    auto entries = [&] {
        std::set<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    };
    // How long the writes take only spreads the kills over a few of them; no verdict uses it.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(write(1));
    const std::string b = ReadFileBytes(target);
    ASSERT_TRUE(write(0));
    const long long us = std::max<long long>(
        1000, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count() / 2);
    const std::string a = ReadFileBytes(target);
    ASSERT_NE(a, b);
    ASSERT_EQ(entries(), std::set<std::string>{name});

    std::mt19937 rng(86);
    for (int r = 0; r < rounds; r++) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            for (int k = 1;; k ^= 1) write(k);
        ::usleep((useconds_t)(rng() % (unsigned long long)(3 * us)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = ReadFileBytes(target);
        EXPECT_TRUE(now == a || now == b) << "round " << r << ": " << now.size() << " bytes of " << a.size() << " or "
                                          << b.size();
        for (const std::string& e : entries())
            EXPECT_TRUE(e == name || e.compare(0, leftover.size(), leftover) == 0) << "round " << r << ": " << e;
    }
    ASSERT_TRUE(write(0));
    EXPECT_EQ(ReadFileBytes(target), a);
    EXPECT_EQ(entries(), std::set<std::string>{name});
}

}  // namespace hvtest
