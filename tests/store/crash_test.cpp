// Kills a writing process at random moments and checks that every write it had seen acknowledged is in the
// file afterwards, and that a file left by a killed writer is never mistaken for a damaged one.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/store/sqlite/sqlite_store.hpp"
#include "tests/store/store_test_support.hpp"

#ifndef STORE_WRITER_PATH
#error "STORE_WRITER_PATH must name the store_writer helper"
#endif

namespace engine::store_testing {
namespace {

using Clock = std::chrono::steady_clock;

// scripts/store_crash_test sets DS_STORE_KILLS for the long run; the tests run a small one.
int rounds() {
    const char* kills = std::getenv("DS_STORE_KILLS");
    return kills ? std::max(1, std::atoi(kills)) : 40;
}
// A round's values are base + i: far more than a killed writer ever acknowledges (a few hundred), and few
// enough that a long run's bases stay within int before they come round again.
constexpr int kValuesPerRound = 100'000;
constexpr int kDistinctBases = 20'000;
constexpr auto kMaxKillDelay = std::chrono::milliseconds(30);
constexpr auto kStartupTimeout = std::chrono::seconds(10);

// A writer process whose stdout is a pipe to us. Everything it wrote before dying stays readable.
class Writer {
public:
    Writer(const std::string& file, int base) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe2 failed";
            return;
        }
        std::string program = STORE_WRITER_PATH;
        std::string fileArg = file;
        std::string baseArg = std::to_string(base);
        char* const argv[] = {program.data(), fileArg.data(), baseArg.data(), nullptr};
        pid_ = fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec.
            dup2(fds[1], STDOUT_FILENO);
            execv(argv[0], argv);
            _exit(127);
        }
        close(fds[1]);
        readFd_ = fds[0];
        if (pid_ < 0) ADD_FAILURE() << "fork failed";
    }
    ~Writer() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (readFd_ >= 0) close(readFd_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Reads acknowledgements until `deadline` or until at least `wanted` of them have arrived.
    void readUntil(Clock::time_point deadline, std::size_t wanted) {
        while (acks_.size() < wanted && !eof_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() < 0) return;
            pollfd pfd{readFd_, POLLIN, 0};
            if (poll(&pfd, 1, static_cast<int>(left.count()) + 1) > 0) readSome();
        }
    }

    // SIGKILL, then everything still in the pipe; returns how the process ended.
    int killAndDrain() {
        kill(pid_, SIGKILL);
        while (!eof_) readSome();
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    const std::vector<long>& acks() const { return acks_; }

private:
    void readSome() {
        char chunk[4096];
        const ssize_t n = read(readFd_, chunk, sizeof chunk);
        if (n <= 0) {
            eof_ = n == 0 || errno != EINTR;
            return;
        }
        pending_.append(chunk, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending_.find('\n')) != std::string::npos) {
            acks_.push_back(std::stol(pending_.substr(0, end)));
            pending_.erase(0, end + 1);
        }
    }

    pid_t pid_ = -1;
    int readFd_ = -1;
    bool eof_ = false;
    std::string pending_;
    std::vector<long> acks_;
};

class CrashTest : public StoreTest {};

TEST_F(CrashTest, AcknowledgedWritesSurviveSigkill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delayUs(0, std::chrono::microseconds(kMaxKillDelay).count());

    std::size_t totalAcks = 0;
    const int kRounds = rounds();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A fresh file every few hundred rounds: a long run's rows would otherwise make every start-up slow.
        const auto file = dir_ / ("settings-" + std::to_string(round / 500) + ".db");
        const int base = round % kDistinctBases * kValuesPerRound;
        std::vector<long> acks;
        {
            Writer writer(file.string(), base);
            // Waiting for the first acknowledgement puts every kill inside the write loop, not in start-up.
            writer.readUntil(Clock::now() + kStartupTimeout, 1);
            ASSERT_FALSE(writer.acks().empty()) << "the writer never acknowledged a write";
            writer.readUntil(Clock::now() + std::chrono::microseconds(delayUs(random)), SIZE_MAX);
            const int status = writer.killAndDrain();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "writer ended by itself: " << status;
            acks = writer.acks();
        }
        for (std::size_t i = 0; i < acks.size(); ++i) ASSERT_EQ(acks[i], static_cast<long>(i));
        totalAcks += acks.size();

        log::clearCapture();
        auto store = openSettingsStore(file);
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        ASSERT_TRUE(loggedErrors().empty()) << loggedErrors().front();
        for (const long i : acks) {
            ASSERT_EQ(store->getInt("k" + std::to_string(i)), base + i)
                << "acknowledged write " << i << " lost";
        }
        EXPECT_GE(store->getInt("Coins"), base + acks.back());
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    std::cout << kRounds << " writers killed after " << totalAcks << " acknowledged writes in all\n";
}

// Kills anywhere from the first start on: creating the file, the schema, the first writes, checkpoints, and
// moving a damaged file aside.
TEST_F(CrashTest, KillsDuringFirstStartLeaveAStoreThatOpensWithEveryAcknowledgedWrite) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delayUs(0, 20'000);
    const std::string damage = garbage(8192);
    const int kRounds = rounds();
    int lost = 0, recoveries = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every fourth round starts again from no file at all, every eighth from a damaged one.
        const auto file = dir_ / ("first-" + std::to_string(round / 4) + ".db");
        const bool damagedFile = round / 4 % 2 == 1;
        const bool damagedStart = damagedFile && round % 4 == 0;
        if (damagedStart) writeBytes(file, damage);
        const int base = round % kDistinctBases * kValuesPerRound;
        std::vector<long> acks;
        {
            Writer writer(file.string(), base);
            writer.readUntil(Clock::now() + std::chrono::microseconds(delayUs(random)), SIZE_MAX);
            writer.killAndDrain();
            acks = writer.acks();
        }
        log::clearCapture();
        auto store = openSettingsStore(file);
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        // A writer killed before it moved the damaged file aside leaves that, and its one line, to this open;
        // a half-made fresh file must never be taken for a second damaged one.
        const auto errors = loggedErrors();
        ASSERT_LE(errors.size(), damagedStart ? 1u : 0u) << errors.front();
        recoveries += damagedStart && errors.empty();
        ASSERT_EQ(asideContents(file),
                  damagedFile ? std::vector<std::string>{damage} : std::vector<std::string>{});
        for (const long i : acks) lost += store->getInt("k" + std::to_string(i)) != base + i;
    }
    EXPECT_EQ(lost, 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos)
            << "left over: " << entry.path();
    std::cout << kRounds << " writers killed from their first start (" << recoveries
              << " after moving a damaged file aside), " << lost << " acknowledged writes lost\n";
}

}  // namespace
}  // namespace engine::store_testing
