#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/Eventually.h"
#include "tests/support/Pipe.h"
#include "tests/support/SaverProgram.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/XvfbServer.h"

namespace kit::test {

namespace {

using namespace std::chrono_literals;

/// The saver host, and the peer it waits on that no longer answers.
struct StuckHost {
    std::unique_ptr<XvfbServer> server;  ///< stopped with SIGSTOP, when there is one
    int listener = -1;  ///< a socket that takes connections and never answers or resets them
    int connection = -1;
    std::thread resetter;         ///< resets every connection to the listener
    std::atomic<int> resets = 0;  ///< connections it reset
    std::unique_ptr<Pipe> pipe;   ///< standard output's pipe, never read
    ScratchDirectory scratch;
    std::unique_ptr<Subprocess> host;

    StuckHost() = default;
    StuckHost(const StuckHost&) = delete;
    StuckHost& operator=(const StuckHost&) = delete;
    ~StuckHost() {
        host.reset();
        if (server) kill(server->pid(), SIGCONT);
        if (connection >= 0) close(connection);
        if (listener >= 0) shutdown(listener, SHUT_RDWR);  // ends the resetter's accept
        if (resetter.joinable()) resetter.join();
        if (listener >= 0) close(listener);
    }

    /// Starts the host on the server, waits for its first passes, then stops the server.
    void stopServerMidRun(std::vector<std::string> arguments) {
        server = std::make_unique<XvfbServer>();
        host = startSaverProgram(SAVER_HOST, std::move(arguments),
                                 {{"DISPLAY", server->displayName()}});
        ASSERT_TRUE(eventually(10s, [&] { return host->standardOutput().size() > 1000; }))
            << host->standardError();
        kill(server->pid(), SIGSTOP);
        // The host runs into the server's silence within a frame or two.
        std::this_thread::sleep_for(300ms);
    }
};

/// A way for the host to end up waiting on a peer that never answers.
struct StuckPeer {
    std::string id;
    std::function<void(StuckHost&)> start;
};

void PrintTo(const StuckPeer& peer, std::ostream* out) {
    *out << peer.id;
}

// Starts the host with `arguments` on an X server that is a listening TCP socket on the
// loopback, at display number port - 6000.
void startOnListener(StuckHost& stuck, std::vector<std::string> arguments) {
    stuck.listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(stuck.listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(stuck.listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(stuck.listener, 4), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(stuck.listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    ASSERT_GT(port, 6000);
    stuck.host = startSaverProgram(SAVER_HOST, std::move(arguments),
                                   {{"DISPLAY", "127.0.0.1:" + std::to_string(port - 6000)}});
}

// An X server that takes the connection and never sends its setup.
void serverThatNeverAnswers(StuckHost& stuck, std::vector<std::string> arguments) {
    startOnListener(stuck, std::move(arguments));
    if (::testing::Test::HasFatalFailure()) return;
    pollfd waiting{stuck.listener, POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 10000), 1) << "the host never connected";
    stuck.connection = accept4(stuck.listener, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(stuck.connection, 0);
    // Its setup request, which will never be answered.
    pollfd request{stuck.connection, POLLIN, 0};
    ASSERT_EQ(poll(&request, 1, 10000), 1) << "the host sent no setup request";
}

// An X server resetting itself after its last client left, as one does unless told not to:
// it closes every connection, and a client is to try again a moment later. It listens
// on the abstract socket of a display number of its own, where an X client looks first.
void serverThatResetsEveryConnection(StuckHost& stuck, std::vector<std::string> arguments) {
    stuck.listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(stuck.listener, 0);
    int display = 900;
    for (;; ++display) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(display);
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (bind(stuck.listener, reinterpret_cast<sockaddr*>(&address), length) == 0) break;
        ASSERT_EQ(errno, EADDRINUSE);
    }
    ASSERT_EQ(listen(stuck.listener, 4), 0);
    stuck.resetter = std::thread([&stuck] {
        for (int connection;
             (connection = accept4(stuck.listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            // Closed once the setup request is in, the client reads a reset; closed before, it
            // may write into a closed connection, which is no reset.
            pollfd request{connection, POLLIN, 0};
            poll(&request, 1, 10000);
            close(connection);
            ++stuck.resets;
        }
    });
    stuck.host = startSaverProgram(SAVER_HOST, std::move(arguments),
                                   {{"DISPLAY", ":" + std::to_string(display)}});
    ASSERT_TRUE(eventually(10s, [&] { return stuck.resets >= 3; }))
        << "the host never tried again: " << stuck.host->standardError();
}

// The recording on standard output, into a pipe whose reader never reads: once the pipe is
// full, the host waits in its next write.
void readerThatNeverReads(StuckHost& stuck) {
    stuck.pipe = std::make_unique<Pipe>();
    const int end = stuck.pipe->writeEnd;
    stuck.host = startSaverProgram(
        SAVER_HOST, {"--headless", "--frames", "1000000000", "--record", "-", "quenridge"}, {},
        {"bash", "-c", "exec \"$0\" \"$@\" >&" + std::to_string(end)}, {end});
    stuck.pipe->closeWriteEnd();
    // The system call the host waits in, and its first argument, the descriptor.
    const std::string syscallFile = "/proc/" + std::to_string(stuck.host->pid()) + "/syscall";
    ASSERT_TRUE(eventually(10s,
                           [&] {
                               const std::string call = readFile(syscallFile);
                               return call.starts_with(std::to_string(SYS_write) + " 0x1 ") ||
                                      call.starts_with(std::to_string(SYS_writev) + " 0x1 ");
                           }))
        << "the host never waited to write: " << outcome(*stuck.host, 0ms) << " "
        << stuck.host->standardError();
    std::this_thread::sleep_for(100ms);
}

const StuckPeer stuckPeers[] = {
    {"AServerThatNeverAnswersTheConnection",
     [](StuckHost& stuck) { serverThatNeverAnswers(stuck, {"mirvane"}); }},
    {"TheX11RenderersServerResetsEveryConnection",
     [](StuckHost& stuck) {
         serverThatResetsEveryConnection(
             stuck, {"--headless", "--renderer", "x11", "--frames", "1000000000", "--record",
                     (stuck.scratch / "run.json").string(), "--png",
                     (stuck.scratch / "last.png").string(), "quenridge"});
     }},
    {"AServerStoppedMidRun",
     [](StuckHost& stuck) {
         stuck.stopServerMidRun({"--record", "-", "quenridge"});
     }},
    {"TheX11RenderersServerStoppedMidRun",
     [](StuckHost& stuck) {
         // Only a headless run that writes a picture paints passes.
         stuck.stopServerMidRun({"--headless", "--renderer", "x11", "--frames", "1000000000",
                                 "--record", "-", "--png", (stuck.scratch / "last.png").string(),
                                 "quenridge"});
     }},
    {"AReaderThatNeverReadsTheRecording", readerThatNeverReads},
};

class StuckPeers : public ::testing::TestWithParam<std::tuple<StuckPeer, int>> {};

// A stop signal ends the host within a second wherever it waits, as a stop: status 0 and no
// line, whatever teardown can still be done done, no temporary file of an output left.
TEST_P(StuckPeers, AStopSignalEndsTheHostWithinASecond) {
    const auto& [peer, signal] = GetParam();
    StuckHost stuck;
    peer.start(stuck);
    if (HasFatalFailure()) return;
    ASSERT_EQ(outcome(*stuck.host, 0ms), "running") << stuck.host->standardError();
    stuck.host->sendSignal(signal);
    EXPECT_EQ(outcome(*stuck.host, 1s), "exit 0");
    EXPECT_EQ(stuck.host->standardError(), "");
    for (const auto& entry : std::filesystem::directory_iterator(stuck.scratch.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "run.json" || name == "last.png") << name << " is left";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPeerAndSignal, StuckPeers,
                         ::testing::Combine(::testing::ValuesIn(stuckPeers),
                                            ::testing::Values(SIGTERM, SIGINT, SIGHUP)),
                         [](const auto& info) {
                             return std::get<0>(info.param).id + "_" +
                                    sigabbrev_np(std::get<1>(info.param));
                         });

// --seconds ends a run whose server stopped answering as well.
TEST(StuckPeer, TheSecondsLimitEndsARunWhoseServerStopped) {
    StuckHost stuck;
    stuck.stopServerMidRun({"--seconds", "1", "--record", "-", "quenridge"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(outcome(*stuck.host, 2s), "exit 0");
    EXPECT_EQ(stuck.host->standardError(), "");
}

// A reader that is slow but reads is no stuck peer: after the stop it gets the whole recording,
// however long it takes to read the rest.
TEST(StuckPeer, ASlowReaderOfTheRecordingGetsAllOfItAfterTheStop) {
    Pipe pipe;
    const int end = pipe.writeEnd;
    auto host = startSaverProgram(
        SAVER_HOST, {"--headless", "--frames", "1000000000", "--record", "-", "quenridge"}, {},
        {"bash", "-c", "exec \"$0\" \"$@\" >&" + std::to_string(end)}, {end});
    pipe.closeWriteEnd();
    std::string recording;
    char chunk[4096];
    bool signalled = false;
    for (ssize_t n; (n = read(pipe.readEnd, chunk, sizeof chunk)) > 0;) {
        recording.append(chunk, static_cast<std::size_t>(n));
        if (!signalled && recording.size() > 200000) {
            host->sendSignal(SIGTERM);
            signalled = true;
        }
        // A few kilobytes every 20 ms: the rest of a full pipe takes about a third of a second.
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(outcome(*host), "exit 0");
    EXPECT_EQ(host->standardError(), "");
    EXPECT_TRUE(recording.ends_with("]]}\n"))
        << "the last pass is cut short: " << recording.substr(recording.size() - 100);
}

}  // namespace

}  // namespace kit::test
